#include "missions/MissionInstanceManager.h"

#include <cmath>
#include <string>

#include "core/VornaGlobal.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "missions/MissionTemplateManager.h"

namespace {

double GetInfoValue(const UserData& user, eInfoDataType eType) {
  const InfoInstanceManager* pInfo = user.GetManager<InfoInstanceManager>();
  return pInfo ? pInfo->GetInstanceDataValue(eType) : 0;
}

// The level, enhance or rank of one character; false without that component.
bool GetCharacterGrade(const CharacterInstanceData& character, eInstanceComponentType eType, int32_t& nGrade) {
  const InstanceComponent* pComponent = character.GetComponent(eType);
  if (!pComponent) return false;
  switch (eType) {
    case eInstanceComponentType::CHARACTER_LEVEL:
      nGrade = static_cast<const CharacterLevelComponent*>(pComponent)->LEVEL();
      return true;
    case eInstanceComponentType::CHARACTER_ENHANCE:
      nGrade = static_cast<const CharacterEnhanceComponent*>(pComponent)->ENHANCE();
      return true;
    case eInstanceComponentType::CHARACTER_RANK:
      nGrade = static_cast<const CharacterRankComponent*>(pComponent)->RANK();
      return true;
    default:
      return false;
  }
}

bool CheckCharacterGrade(const MissionConditionData& condition, const UserData& user, eInstanceComponentType eType) {
  const CharacterInstanceManager* pCharacters = user.GetManager<CharacterInstanceManager>();
  const CharacterInstanceData* pCharacter = pCharacters ? pCharacters->GetCharacter(condition.TID()) : nullptr;
  int32_t nGrade = 0;
  return pCharacter && GetCharacterGrade(*pCharacter, eType, nGrade) && nGrade >= condition.RANK_ENHANCE_LEVEL();
}

bool CheckCharacterGradeTotal(const MissionConditionData& condition, const UserData& user,
                              eInstanceComponentType eType) {
  double dCount = 0;
  if (const CharacterInstanceManager* pCharacters = user.GetManager<CharacterInstanceManager>()) {
    for (const auto& [lID, pCharacter] : pCharacters->DIC_CHARACTER_INSTANCE_DATA()) {
      int32_t nGrade = 0;
      if (pCharacter && GetCharacterGrade(*pCharacter, eType, nGrade) && nGrade >= condition.RANK_ENHANCE_LEVEL()) {
        ++dCount;
      }
    }
  }
  return dCount >= condition.COUNT();
}

}  // namespace

bool MissionInstanceManager::MissionCompleteCheck(const MissionConditionData* pCondition, double dValue,
                                                  const UserData& user) {
  if (!pCondition) return true;
  const MissionConditionData& condition = *pCondition;
  switch (condition.CONDITION_TYPE()) {
    case eMissionConditionType::NONE:
      return true;

    case eMissionConditionType::ITEM_GET:
    case eMissionConditionType::ITEM_USE:
    case eMissionConditionType::ITEM_GROUP_GET:
    case eMissionConditionType::ITEM_GROUP_USE:
    case eMissionConditionType::ITEM_EQUIP:
    case eMissionConditionType::CHARACTER_LEVELUP_SUM:
    case eMissionConditionType::MONSTER_KILL:
    case eMissionConditionType::MONSTER_GROUP_KILL:
    case eMissionConditionType::MONSTER_KILL_TOTAL:
    case eMissionConditionType::MISSION_COMPLETE:
    case eMissionConditionType::BATTLE_SOUL_CLEAR_COUNT:
    case eMissionConditionType::REBIRTH_COUNT_RESET:
    case eMissionConditionType::REBIRTH_COUNT_NORMAL:
    case eMissionConditionType::REBIRTH_COUNT_DOUBLE:
    case eMissionConditionType::REBIRTH_COUNT_TRIPLE:
    case eMissionConditionType::TOMB_GET:
    case eMissionConditionType::TOMB_GET_TOTAL:
    case eMissionConditionType::TOMB_PILLAGE_RANK:
    case eMissionConditionType::TOMB_PILLAGE_RANK_TOTAL:
    case eMissionConditionType::TOMB_START:
    case eMissionConditionType::REFINERY_START:
    case eMissionConditionType::PLAY_ON_TIME:
    case eMissionConditionType::SKILL_USE:
      return dValue >= condition.COUNT();

    case eMissionConditionType::ITEM_LEVEL: {
      const ItemInstanceManager* pItems = user.GetManager<ItemInstanceManager>();
      const ItemInstanceData* pItem = pItems ? pItems->GetItem(condition.TID()) : nullptr;
      return pItem && pItem->ITEM_LEVEL() >= condition.RANK_ENHANCE_LEVEL();
    }
    case eMissionConditionType::ITEM_EQUIP_GROUP:
      return GetInfoValue(user, eInfoDataType::INFO_EQUIP_COUNT) >= condition.COUNT();
    case eMissionConditionType::ITEM_GET_COUNT:
      return GetInfoValue(user, eInfoDataType::INFO_GET_COUNT) >= condition.COUNT();
    case eMissionConditionType::ITEM_USE_COUNT:
      return GetInfoValue(user, eInfoDataType::INFO_USE_COUNT) >= condition.COUNT();

    case eMissionConditionType::CHARACTER_LEVEL:
      return CheckCharacterGrade(condition, user, eInstanceComponentType::CHARACTER_LEVEL);
    case eMissionConditionType::CHARACTER_RANK:
      return CheckCharacterGrade(condition, user, eInstanceComponentType::CHARACTER_RANK);
    case eMissionConditionType::CHARACTER_ENHANCE:
      return CheckCharacterGrade(condition, user, eInstanceComponentType::CHARACTER_ENHANCE);
    case eMissionConditionType::CHARACTER_ENHANCE_TOTAL:
      return CheckCharacterGradeTotal(condition, user, eInstanceComponentType::CHARACTER_ENHANCE);
    case eMissionConditionType::CHARACTER_RANK_TOTAL:
      return CheckCharacterGradeTotal(condition, user, eInstanceComponentType::CHARACTER_RANK);

    case eMissionConditionType::STAGE_MAX:
      // Halves to even, as the account level reads the same value.
      return std::nearbyint(GetInfoValue(user, eInfoDataType::INFO_MAX_STAGE)) >= condition.STAGE();
    case eMissionConditionType::REBIRTH_COUNT:
      return GetInfoValue(user, eInfoDataType::INFO_TOTAL_REBIRTH_COUNT) >= condition.COUNT();
    case eMissionConditionType::ACCOUNT_LEVEL:
      return user.GetAccountLevel() >= condition.RANK_ENHANCE_LEVEL();
    case eMissionConditionType::MAX_ACCOUNT_LEVEL:
      return user.GetAccountLevel() <= condition.RANK_ENHANCE_LEVEL();

    // A user without a guild has guild level 0 and no raid clears.
    case eMissionConditionType::GUILD_LEVEL:
      return 0 >= condition.RANK_ENHANCE_LEVEL();
    case eMissionConditionType::GUILD_RAID_INDEX_CLEAR:
      return 0 >= condition.COUNT();

    // These read records this user copy does not hold (achievement steps, stage progress,
    // altars, skills), so they are not met.
    case eMissionConditionType::MISSION_ACHIEVEMENT_COMPLETE:
    case eMissionConditionType::STAGE_CLEAR_COUNT:
    case eMissionConditionType::ALTAR_LEVEL:
    case eMissionConditionType::ACOLYTE_LEVEL:
    case eMissionConditionType::SKILL_LEVEL_UP:
      return false;
  }
  return false;
}

bool IsMissionConditionKeyComplete(const std::string& strMissionConditionKey, double dCount, const UserData& user) {
  const MissionConditionData* pCondition =
      MissionTemplateManager::Instance()->GetMissionConditionData(strMissionConditionKey);
  return MissionInstanceManager::MissionCompleteCheck(pCondition, dCount, user);
}

stDBStatement MissionInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?,?)";
  statement.PARAMS = {AnyValue(lUserID), AnyValue(m_lDailyInitDate), AnyValue(m_lWeekInitDate)};
  return statement;
}

void MissionInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  m_lDailyInitDate = VornaGlobal::GetLong(_RowColumn(listRow, 1));
  m_lWeekInitDate = VornaGlobal::GetLong(_RowColumn(listRow, 2));
}
