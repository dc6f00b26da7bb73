#include "missions/MissionInstanceManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/RecordFields.h"
#include "data/UserData.h"
#include "missions/MissionTemplateManager.h"
#include "platform/common/DateTime.h"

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

// ---- the six sets ----

InstanceDictionary<MissionInstanceData>* MissionInstanceManager::_FindSet(eMissionInfoType eType) {
  switch (eType) {
    case eMissionInfoType::DAILY:
      return &m_arrSet[kDailySet];
    case eMissionInfoType::WEEKLY:
      return &m_arrSet[kWeekSet];
    case eMissionInfoType::ACHIEVEMENT:
      return &m_arrSet[kAchievementSet];
    case eMissionInfoType::PORTRAIT:
      return &m_arrSet[kPortraitSet];
    case eMissionInfoType::EVENT_MISSION:
      return &m_arrSet[kEventMissionSet];
    case eMissionInfoType::GUIDE:
      return &m_arrSet[kGuideSet];
    default:
      return nullptr;
  }
}

std::vector<BaseInstanceData*> MissionInstanceManager::GetInstanceDataList() const {
  std::vector<BaseInstanceData*> listData;
  for (const InstanceDictionary<MissionInstanceData>& dicSet : m_arrSet) {
    for (const auto& [lUniqueID, pMission] : dicSet) listData.push_back(pMission.get());
  }
  return listData;
}

std::unique_ptr<MissionInstanceData> MissionInstanceManager::CreateInstanceData(const MissionTemplateData* pTemplate) {
  auto pMission = std::make_unique<MissionInstanceData>();
  pMission->MISSION_TEMPLATE(pTemplate);
  return pMission;
}

std::unique_ptr<MissionInstanceData> MissionInstanceManager::CreateInstanceData(const std::string& strTemplateKey) {
  auto pMission = std::make_unique<MissionInstanceData>();
  pMission->MISSION_TEMPLATE_KEY(strTemplateKey);
  return pMission;
}

std::unique_ptr<MissionInstanceData> MissionInstanceManager::CreateInstanceData(int64_t lUniqueID,
                                                                                const MissionTemplateData* pTemplate) {
  auto pMission = std::make_unique<MissionInstanceData>(lUniqueID);
  pMission->MISSION_TEMPLATE(pTemplate);
  return pMission;
}

std::unique_ptr<MissionInstanceData> MissionInstanceManager::CreateInstanceData(int64_t lUniqueID,
                                                                                const std::string& strTemplateKey) {
  auto pMission = std::make_unique<MissionInstanceData>(lUniqueID);
  pMission->MISSION_TEMPLATE_KEY(strTemplateKey);
  return pMission;
}

MissionInstanceData* MissionInstanceManager::_FindByKey(const InstanceDictionary<MissionInstanceData>& dicSet,
                                                        std::string_view strTemplateKey) {
  for (const auto& [lUniqueID, pMission] : dicSet) {
    if (pMission->MISSION_TEMPLATE_KEY() == strTemplateKey) return pMission.get();
  }
  return nullptr;
}

MissionInstanceData* MissionInstanceManager::GetAchievement(std::string_view strTemplateKey) const {
  return strTemplateKey.empty() ? nullptr : _FindByKey(m_arrSet[kAchievementSet], strTemplateKey);
}

MissionInstanceData* MissionInstanceManager::GetPortrait(std::string_view strTemplateKey) const {
  return _FindByKey(m_arrSet[kPortraitSet], strTemplateKey);
}

MissionInstanceData* MissionInstanceManager::GetGuideMission(std::string_view strTemplateKey) const {
  return strTemplateKey.empty() ? nullptr : _FindByKey(m_arrSet[kGuideSet], strTemplateKey);
}

MissionInstanceData* MissionInstanceManager::AddMission(std::unique_ptr<MissionInstanceData> pMission) {
  InstanceDictionary<MissionInstanceData>* pSet = pMission ? _FindSet(pMission->MISSION_TYPE()) : nullptr;
  if (!pSet || GetInstanceData(pMission->UNIQUE_ID())) return nullptr;
  const int64_t lUniqueID = pMission->UNIQUE_ID();
  MissionInstanceData* pAdded = pMission.get();
  return pSet->Add(lUniqueID, std::move(pMission)) ? pAdded : nullptr;
}

MissionInstanceData* MissionInstanceManager::GetInstanceData(int64_t lUniqueID) const {
  for (const InstanceDictionary<MissionInstanceData>& dicSet : m_arrSet) {
    if (MissionInstanceData* pMission = dicSet.Find(lUniqueID)) return pMission;
  }
  return nullptr;
}

void MissionInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (lUniqueID == 0) return;
  for (InstanceDictionary<MissionInstanceData>& dicSet : m_arrSet) {
    if (dicSet.Remove(lUniqueID)) {
      _AddDeleteData(lUniqueID);
      return;
    }
  }
}

MissionInstanceData* MissionInstanceManager::ReadData(const std::string& strJsonData) {
  auto pMission = std::make_unique<MissionInstanceData>();
  if (!pMission->Parse(strJsonData)) return nullptr;
  pMission->FRESH_DATA(false);
  if (pMission->MISSION_TYPE() == eMissionInfoType::EVENT_MISSION && !pMission->MISSION_TEMPLATE()) {
    _AddDeleteData(pMission->UNIQUE_ID());
    return nullptr;
  }
  return AddMission(std::move(pMission));
}

bool MissionInstanceManager::ReadStoreRecord(const std::string& strJsonData) {
  // A record of a type outside the sets is left out without failing the load.
  (void)ReadData(strJsonData);
  return true;
}

bool MissionInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  MissionInstanceData data(0);
  return MissionInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadData(data.ToString()) != nullptr;
}

BaseInstanceData* MissionInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pMission = std::make_unique<MissionInstanceData>(lUniqueID);
  (void)pMission->Parse(value);
  KeepAnswerID(*pMission, lUniqueID);
  return AddMission(std::move(pMission));
}

// ---- counting ----

template <class TMatch>
bool MissionInstanceManager::_Apply(eMissionConditionType eType, double dCount, bool bApply, const TMatch& fnMatch) {
  bool bMatched = false;
  for (InstanceDictionary<MissionInstanceData>& dicSet : m_arrSet) {
    for (const auto& [lUniqueID, pMission] : dicSet) {
      const MissionConditionData* pCondition = pMission->GetCurrentCondition();
      if (!pCondition || pCondition->CONDITION_TYPE() != eType || !fnMatch(*pCondition)) continue;
      bMatched = true;
      if (bApply) pMission->MISSION_VALUE(pMission->MISSION_VALUE() + dCount);
    }
  }
  return bMatched;
}

bool MissionInstanceManager::ApplyCondition(eMissionConditionType eType, const std::string& strKey, double dCount,
                                            bool bApply) {
  return _Apply(eType, dCount, bApply, [&strKey](const MissionConditionData& condition) {
    return strKey.empty() || strKey == condition.TID();
  });
}

bool MissionInstanceManager::ApplyGroupCondition(eMissionConditionType eType, const std::string& strGroup,
                                                 double dCount, bool bApply) {
  return _Apply(eType, dCount, bApply, [&strGroup](const MissionConditionData& condition) {
    return strGroup.empty() || strGroup == condition.GROUP();
  });
}

bool MissionInstanceManager::ApplyRankCondition(eMissionConditionType eType, int32_t nRank, double dCount,
                                                bool bApply) {
  return _Apply(eType, dCount, bApply, [nRank](const MissionConditionData& condition) {
    return nRank == 0 || nRank == condition.RANK_ENHANCE_LEVEL();
  });
}

// ---- building the sets ----

bool MissionInstanceManager::DailyInitTimeCheck() const {
  if (m_lDailyInitDate == 0) return false;
  return VornaTimeManager::Instance()->CURRENT_TICKS() <= m_lDailyInitDate + DateTime::kTicksPerDay;
}

bool MissionInstanceManager::WeekInitTimeCheck() const {
  if (m_lWeekInitDate == 0) return false;
  return VornaTimeManager::Instance()->CURRENT_TICKS() <= m_lWeekInitDate + 7 * DateTime::kTicksPerDay;
}

void MissionInstanceManager::DailyMissionMake() {
  const VornaTimeManager* pTime = VornaTimeManager::Instance();
  const int64_t lAnchor = pTime->TODAY_DATE_TICKS() + VornaGlobal::INIT_HOUR * DateTime::kTicksPerHour;
  m_lDailyInitDate = pTime->CURRENT_TICKS() >= lAnchor ? lAnchor : lAnchor - DateTime::kTicksPerDay;
  MODIFIER(true);
  _CreateMissionInfo(eMissionInfoType::DAILY, true);
}

void MissionInstanceManager::WeekMissionMake() {
  const VornaTimeManager* pTime = VornaTimeManager::Instance();
  const int nDayOfWeek = pTime->NOW().DayOfWeek();  // Sunday 0
  const int64_t lDaysBack = nDayOfWeek == 0 ? 6 : nDayOfWeek - 1;
  m_lWeekInitDate =
      pTime->TODAY_DATE_TICKS() + VornaGlobal::INIT_HOUR * DateTime::kTicksPerHour - lDaysBack * DateTime::kTicksPerDay;
  MODIFIER(true);
  _CreateMissionInfo(eMissionInfoType::WEEKLY, true);
}

bool MissionInstanceManager::RefreshMission() {
  bool bRebuilt = false;
  if (!DailyInitTimeCheck()) {
    DailyMissionMake();
    bRebuilt = true;
  }
  if (!WeekInitTimeCheck()) {
    WeekMissionMake();
    bRebuilt = true;
  }
  return bRebuilt;
}

bool MissionInstanceManager::AchievementMake() { return _CreateMissionInfo(eMissionInfoType::ACHIEVEMENT, false); }
bool MissionInstanceManager::PortraitMake() { return _CreateMissionInfo(eMissionInfoType::PORTRAIT, false); }
bool MissionInstanceManager::EventMissionMake() { return _CreateMissionInfo(eMissionInfoType::EVENT_MISSION, false); }
bool MissionInstanceManager::GuideMissionMake() { return _CreateMissionInfo(eMissionInfoType::GUIDE, false); }

void MissionInstanceManager::RefreshEternalMission() {
  AchievementMake();
  PortraitMake();
}

void MissionInstanceManager::RefreshEventMission() { EventMissionMake(); }
void MissionInstanceManager::RefreshGuideMission() { GuideMissionMake(); }

bool MissionInstanceManager::_AddNewMission(eMissionInfoType eKind, const std::string& strTemplateKey) {
  std::unique_ptr<MissionInstanceData> pMission =
      CreateInstanceData(MissionTemplateManager::Instance()->GetMissionTemplateData(strTemplateKey));
  pMission->MISSION_TYPE(eKind);
  pMission->MODIFIER(true);
  return AddMission(std::move(pMission)) != nullptr;
}

bool MissionInstanceManager::_CreateMissionInfo(eMissionInfoType eKind, bool bClear) {
  const MissionTemplateManager* pTemplates = MissionTemplateManager::Instance();
  stMissionPublicInfo publicInfo;
  pTemplates->GetMissionPublicInfo(eKind, publicInfo);
  const MissionInfoData* pInfo = pTemplates->GetMissionInfoData(eKind);
  InstanceDictionary<MissionInstanceData>* pSet = _FindSet(eKind);
  if (!pInfo || !pSet) return false;
  if (bClear) {
    for (const auto& [lUniqueID, pMission] : *pSet) _AddDeleteData(lUniqueID);
    pSet->Clear();
  }
  bool bAdded = false;
  for (const std::string& strKey : pInfo->LIST_STATIC_MISSION) {
    if (!_FindByKey(*pSet, strKey)) bAdded = _AddNewMission(eKind, strKey) || bAdded;
  }

  // Groups 1 .. G, each the run of equal numbers at the head of the sorted list; a number that
  // does not follow on ends the groups there.
  std::vector<stDynamicMissionData> listDynamic = pInfo->LIST_DYNAMIC_MISSION;
  std::stable_sort(listDynamic.begin(), listDynamic.end(),
                   [](const stDynamicMissionData& a, const stDynamicMissionData& b) { return a.DYNAMIC < b.DYNAMIC; });
  const int32_t nGroups = publicInfo.MISSION_MAX_COUNT - static_cast<int32_t>(pInfo->LIST_STATIC_MISSION.size());
  size_t nHead = 0;
  for (int32_t nGroup = 1; nGroup <= nGroups; ++nGroup) {
    std::vector<const std::string*> listCandidate;
    while (nHead < listDynamic.size() && listDynamic[nHead].DYNAMIC == nGroup) {
      listCandidate.push_back(&listDynamic[nHead].MISSION_TKEY);
      ++nHead;
    }
    if (listCandidate.empty()) continue;
    const auto nCount = static_cast<int32_t>(listCandidate.size());
    for (int32_t i = 0; i < nCount; ++i) {
      std::swap(listCandidate[static_cast<size_t>(i)],
                listCandidate[static_cast<size_t>(VornaGlobal::IntRandom(i, nCount))]);
    }
    const std::string& strDrawn = *listCandidate[static_cast<size_t>(VornaGlobal::IntRandom(0, nCount))];
    // A candidate already held takes the group's turn: no second draw.
    if (!_FindByKey(*pSet, strDrawn)) bAdded = _AddNewMission(eKind, strDrawn) || bAdded;
  }
  return bAdded;
}

// ---- the manager row ----

json::NodePtr MissionInstanceManager::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("DAILY_INIT_DATE", json::Node::MakeInt(m_lDailyInitDate));
  node->Set("WEEKLY_INIT_DATE", json::Node::MakeInt(m_lWeekInitDate));
  return node;
}

bool MissionInstanceManager::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  m_lDailyInitDate = VornaGlobal::GetLong(nodeData, "DAILY_INIT_DATE");
  m_lWeekInitDate = VornaGlobal::GetLong(nodeData, "WEEKLY_INIT_DATE");
  return true;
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
