/*
 * Tests whether a user meets a mission condition, and files, counts and rebuilds that user's six
 * sets of mission records. Every test passes through ReadCondition, which yields one reading from
 * which the public checks take the verdict and the progress pair. Game events come in through the
 * Apply methods, which share one loop that adds to a record's MISSION_VALUE; counted kinds later
 * compare that value. Records from the builders, the store and the client's answers all go through
 * AddMission, so an id sits in at most one set. The two reset dates decide when the daily and
 * weekly sets are rebuilt, while the refresh methods only top up the other four.
 */
#include "missions/MissionInstanceManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/SkillInstanceData.h"
#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/RecordFields.h"
#include "data/UserData.h"
#include "missions/MissionLiveRecords.h"
#include "missions/MissionTemplateManager.h"
#include "platform/common/DateTime.h"

namespace {

// A user without the info manager reads as 0, so a condition that requires 0 still holds.
double GetInfoValue(const UserData& user, eInfoDataType eType) {
  const InfoInstanceManager* pInfo = user.GetManager<InfoInstanceManager>();
  return pInfo ? pInfo->GetInstanceDataValue(eType) : 0;
}

// The level, enhance or rank of one character; false without that component.
bool GetCharacterGrade(const CharacterInstanceData& character, eInstanceComponentType eType, int32_t& nGrade) {
  // The casts below are unchecked: each relies on the component stored under a type being of the
  // matching class, so a new case needs its own pair. nGrade is left untouched whenever the result
  // is false.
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

// What one condition reads for a user: whether it holds, and the pair a screen shows. m_bRead is
// false when the record the condition is about is missing (or the kind has no rule).
struct stConditionReading {
  // Braced returns fill these fields by position. Swapping the two flags or the two numbers would
  // still compile and silently change every reading, so new fields belong at the end.
  bool m_bHolds = false;
  bool m_bRead = true;
  double m_dCurrent = 0;
  double m_dRequired = 0;
};

// The current value against the required one, held when it reaches it.
stConditionReading AtLeast(double dCurrent, double dRequired) {
  // Reaching the requirement is enough: 10 against 10 holds, 9 against 10 does not.
  return {dCurrent >= dRequired, true, dCurrent, dRequired};
}
// A reading of a record that is missing: shown as 0, never held.
stConditionReading Missing(double dRequired) { return {false, false, 0, dRequired}; }

stConditionReading ReadCharacterGrade(const MissionConditionData& condition, const UserData& user,
                                      eInstanceComponentType eType) {
  // The condition's TID names the character. A missing manager, character or component all end in
  // the same unread result, which still carries the required grade for the screen.
  const CharacterInstanceManager* pCharacters = user.GetManager<CharacterInstanceManager>();
  const CharacterInstanceData* pCharacter = pCharacters ? pCharacters->GetCharacter(condition.TID()) : nullptr;
  int32_t nGrade = 0;
  if (!pCharacter || !GetCharacterGrade(*pCharacter, eType, nGrade)) return Missing(condition.RANK_ENHANCE_LEVEL());
  return AtLeast(nGrade, condition.RANK_ENHANCE_LEVEL());
}

stConditionReading ReadCharacterGradeTotal(const MissionConditionData& condition, const UserData& user,
                                           eInstanceComponentType eType) {
  // Two thresholds are at work: RANK_ENHANCE_LEVEL is the grade a character must reach, COUNT is
  // how many must reach it. With grade 5, COUNT 3 and characters at 4, 5 and 6, the reading is 2
  // of 3 and does not hold. Characters without the component are passed over, and a user without
  // characters reads 0.
  double dCount = 0;
  if (const CharacterInstanceManager* pCharacters = user.GetManager<CharacterInstanceManager>()) {
    for (const auto& [lID, pCharacter] : pCharacters->DIC_CHARACTER_INSTANCE_DATA()) {
      int32_t nGrade = 0;
      if (pCharacter && GetCharacterGrade(*pCharacter, eType, nGrade) && nGrade >= condition.RANK_ENHANCE_LEVEL()) {
        ++dCount;
      }
    }
  }
  return AtLeast(dCount, condition.COUNT());
}

stConditionReading ReadAchievement(const MissionConditionData& condition, const UserData& user) {
  const MissionInstanceManager* pMissions = user.GetManager<MissionInstanceManager>();
  const MissionInstanceData* pAchievement = pMissions ? pMissions->GetAchievement(condition.TID()) : nullptr;
  // No record yet is a valid reading of no completed steps, so it is marked as read, unlike a
  // missing character or item.
  if (!pAchievement) return {false, true, 0, static_cast<double>(condition.RANK_ENHANCE_LEVEL())};
  // A record stands on the step after the ones it completed.
  const int32_t nCompleted = std::max(pAchievement->MISSION_LEVEL() - 1, 0);
  // For a required step of 3, a record at MISSION_LEVEL 3 has completed 2 and shows 2 of 3, not
  // held; at level 4 it shows 3 of 3 and holds. The strict comparison is on the level, not on the
  // completed count, which is one lower.
  return {pAchievement->MISSION_LEVEL() > condition.RANK_ENHANCE_LEVEL(), true, static_cast<double>(nCompleted),
          static_cast<double>(condition.RANK_ENHANCE_LEVEL())};
}

stConditionReading ReadStageClearCount(const MissionConditionData& condition, const UserData& user) {
  // The clear count comes from a provider that may be absent. No provider and no count for this
  // episode and act are treated alike, as unread.
  const IMissionLiveRecords* pRecords = MissionLiveRecords::Get();
  int32_t nClearCount = 0;
  if (!pRecords || !pRecords->GetStageClearCount(user, condition.EPISODE(), condition.ACT(), nClearCount)) {
    return Missing(condition.COUNT());
  }
  return AtLeast(nClearCount, condition.COUNT());
}

// An altar's storage level (bMake false) or make level; a missing altar shows level 1.
stConditionReading ReadAltarLevel(const MissionConditionData& condition, const UserData& user, bool bMake) {
  const IMissionLiveRecords* pRecords = MissionLiveRecords::Get();
  int32_t nStorageLevel = 1;
  int32_t nMakeLevel = 1;
  const double dRequired = condition.RANK_ENHANCE_LEVEL();
  // One call fills both levels, and bMake only picks which is compared. When it fails, the
  // condition is refused whatever level is asked, yet the reading counts as read so that a screen
  // can show level 1.
  if (!pRecords || !pRecords->GetAltarLevels(user, condition.TID(), nStorageLevel, nMakeLevel)) {
    return {false, true, 1, dRequired};
  }
  return AtLeast(bMake ? nMakeLevel : nStorageLevel, dRequired);
}

stConditionReading ReadSkillLevel(const MissionConditionData& condition, const UserData& user) {
  // An unknown skill is unread with 0 of 0. This is tested first so that it stays apart from a
  // known skill the character has not learned, which is a valid reading of 0 against the required
  // level.
  if (!SkillManager::Instance()->GetSkillData(condition.TID())) return {false, false, 0, 0};
  const double dRequired = condition.RANK_ENHANCE_LEVEL();
  const CharacterInstanceManager* pCharacters = user.GetManager<CharacterInstanceManager>();
  const CharacterInstanceData* pCharacter = pCharacters ? pCharacters->GetCharacter(condition.CHAR_ID()) : nullptr;
  const SkillInstanceManager* pSkills = user.GetManager<SkillInstanceManager>();
  // Skills are looked up by the character's own UNIQUE_ID, not by the CHAR_ID in the condition, so
  // the character has to be found first.
  const SkillInstanceData* pSkill =
      pCharacter && pSkills ? pSkills->GetSkill(pCharacter->UNIQUE_ID(), condition.TID()) : nullptr;
  if (!pSkill) return {false, true, 0, dRequired};
  return AtLeast(pSkill->SKILL_LEVEL(), dRequired);
}

// Turns a condition into a reading. dValue matters only to the counted group that starts at
// ITEM_GET; the other kinds look at the user's current records, so their result can change with no
// counting at all. The switch has no default, which lets a compiler warn about an enum value
// without a case; such a value ends in the unread reading at the bottom.
stConditionReading ReadCondition(const MissionConditionData& condition, double dValue, const UserData& user) {
  using C = eMissionConditionType;
  switch (condition.CONDITION_TYPE()) {
    case C::NONE:
      return {true, true, 0, 0};

    // These kinds have no record to look up: their progress exists only as the amount the Apply
    // methods added to the mission, passed in here as dValue.
    case C::ITEM_GET:
    case C::ITEM_USE:
    case C::ITEM_GROUP_GET:
    case C::ITEM_GROUP_USE:
    case C::ITEM_EQUIP:
    case C::CHARACTER_LEVELUP_SUM:
    case C::MONSTER_KILL:
    case C::MONSTER_GROUP_KILL:
    case C::MONSTER_KILL_TOTAL:
    case C::MISSION_COMPLETE:
    case C::BATTLE_SOUL_CLEAR_COUNT:
    case C::REBIRTH_COUNT_RESET:
    case C::REBIRTH_COUNT_NORMAL:
    case C::REBIRTH_COUNT_DOUBLE:
    case C::REBIRTH_COUNT_TRIPLE:
    case C::TOMB_GET:
    case C::TOMB_GET_TOTAL:
    case C::TOMB_PILLAGE_RANK:
    case C::TOMB_PILLAGE_RANK_TOTAL:
    case C::TOMB_START:
    case C::REFINERY_START:
    case C::PLAY_ON_TIME:
    case C::SKILL_USE:
      return AtLeast(dValue, condition.COUNT());

    // The requirement here is the item's level, so it is compared with RANK_ENHANCE_LEVEL; the
    // three kinds after it count things and use COUNT.
    case C::ITEM_LEVEL: {
      const ItemInstanceManager* pItems = user.GetManager<ItemInstanceManager>();
      const ItemInstanceData* pItem = pItems ? pItems->GetItem(condition.TID()) : nullptr;
      if (!pItem) return Missing(condition.RANK_ENHANCE_LEVEL());
      return AtLeast(pItem->ITEM_LEVEL(), condition.RANK_ENHANCE_LEVEL());
    }
    case C::ITEM_EQUIP_GROUP:
      return AtLeast(GetInfoValue(user, eInfoDataType::INFO_EQUIP_COUNT), condition.COUNT());
    case C::ITEM_GET_COUNT:
      return AtLeast(GetInfoValue(user, eInfoDataType::INFO_GET_COUNT), condition.COUNT());
    case C::ITEM_USE_COUNT:
      return AtLeast(GetInfoValue(user, eInfoDataType::INFO_USE_COUNT), condition.COUNT());

    case C::CHARACTER_LEVEL:
      return ReadCharacterGrade(condition, user, eInstanceComponentType::CHARACTER_LEVEL);
    case C::CHARACTER_RANK:
      return ReadCharacterGrade(condition, user, eInstanceComponentType::CHARACTER_RANK);
    case C::CHARACTER_ENHANCE:
      return ReadCharacterGrade(condition, user, eInstanceComponentType::CHARACTER_ENHANCE);
    case C::CHARACTER_ENHANCE_TOTAL:
      return ReadCharacterGradeTotal(condition, user, eInstanceComponentType::CHARACTER_ENHANCE);
    case C::CHARACTER_RANK_TOTAL:
      return ReadCharacterGradeTotal(condition, user, eInstanceComponentType::CHARACTER_RANK);

    case C::MISSION_ACHIEVEMENT_COMPLETE:
      return ReadAchievement(condition, user);

    case C::STAGE_MAX: {
      // The verdict uses the rounded stage but the screen gets the raw one. In the default
      // rounding mode 10.5 becomes 10 and misses a STAGE of 11, while 11.5 becomes 12 and meets a
      // STAGE of 12.
      const double dStage = GetInfoValue(user, eInfoDataType::INFO_MAX_STAGE);
      // Halves to even, as the account level reads the same value.
      return {std::nearbyint(dStage) >= condition.STAGE(), true, dStage, static_cast<double>(condition.STAGE())};
    }
    case C::STAGE_CLEAR_COUNT:
      return ReadStageClearCount(condition, user);
    case C::REBIRTH_COUNT:
      return AtLeast(GetInfoValue(user, eInfoDataType::INFO_TOTAL_REBIRTH_COUNT), condition.COUNT());

    case C::ALTAR_LEVEL:
      return ReadAltarLevel(condition, user, false);
    case C::ACOLYTE_LEVEL:
      return ReadAltarLevel(condition, user, true);

    case C::ACCOUNT_LEVEL:
      return AtLeast(user.GetAccountLevel(), condition.RANK_ENHANCE_LEVEL());
    // An upper limit, the reverse of AtLeast: with a limit of 30, level 30 holds and level 31 does
    // not. AtLeast would turn the gate around.
    case C::MAX_ACCOUNT_LEVEL: {
      const double dLevel = user.GetAccountLevel();
      const double dLimit = condition.RANK_ENHANCE_LEVEL();
      return {dLevel <= dLimit, true, dLevel, dLimit};
    }

    case C::SKILL_LEVEL_UP:
      return ReadSkillLevel(condition, user);

    // Only the client's guild model knows the guild; the local game server reads level 0.
    case C::GUILD_LEVEL:
      return AtLeast(user.GetMyGuildLevel(), condition.RANK_ENHANCE_LEVEL());
    // No raid clears are counted on the device.
    case C::GUILD_RAID_INDEX_CLEAR:
      return AtLeast(0, condition.COUNT());
  }
  // Reached by kinds without a case above. They never hold and are reported as unread.
  return {false, false, 0, 0};
}

}  // namespace

bool MissionInstanceManager::MissionCompleteCheck(const MissionConditionData* pCondition, double dValue,
                                                  const UserData& user) {
  // A null condition is met here, while the record overload below refuses it. Callers that gate
  // content depend on this side of the difference.
  return !pCondition || ReadCondition(*pCondition, dValue, user).m_bHolds;
}

bool MissionInstanceManager::MissionCompleteCheck(const MissionInstanceData* pMission, const UserData* pUser) {
  // A condition is fetched only when both pointers are given, so a non-null pCondition also proves
  // that the record and the user can be dereferenced below.
  const MissionConditionData* pCondition = pMission && pUser ? pMission->GetCurrentCondition() : nullptr;
  return pCondition && ReadCondition(*pCondition, pMission->MISSION_VALUE(), *pUser).m_bHolds;
}

bool MissionInstanceManager::GetMissionCurrentCount(const MissionInstanceData* pMission, const UserData* pUser,
                                                    double& dCurrent, double& dRequired) {
  dCurrent = 0;
  dRequired = 0;
  const MissionConditionData* pCondition = pMission && pUser ? pMission->GetCurrentCondition() : nullptr;
  if (!pCondition) return false;
  // The pair is written even when the reading is unread. A step asking level 10 of a character the
  // user lacks gives 0 and 10 and returns false, so callers should go by the result and not by a
  // zero requirement.
  const stConditionReading reading = ReadCondition(*pCondition, pMission->MISSION_VALUE(), *pUser);
  dCurrent = reading.m_dCurrent;
  dRequired = reading.m_dRequired;
  return reading.m_bRead;
}

bool IsMissionConditionKeyComplete(const std::string& strMissionConditionKey, double dCount, const UserData& user) {
  // A null lookup result is passed on as it is, and the check then counts the condition as met.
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
  // The pointers are borrowed: the sets keep ownership, so the list must not outlive a removal or
  // rebuild.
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
  // A linear scan in filing order, so with duplicate keys the earliest record wins. Records are
  // dereferenced without a null test because AddMission never files a null one.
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
  // The id is looked up in all six sets, not just the target one. That keeps ids unique across the
  // manager, which the lookup and removal by id depend on when they stop at the first hit.
  if (!pSet || GetInstanceData(pMission->UNIQUE_ID())) return nullptr;
  const int64_t lUniqueID = pMission->UNIQUE_ID();
  // Both the id and the raw pointer are taken before the move, which leaves pMission empty. A
  // refused record is destroyed with its owner, so the caller must not keep a pointer to it.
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
    // The deletion is recorded only when a set really held the id, so an unknown id leaves no
    // trace. Stopping here is enough because no second set can hold the same id.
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
  // An event mission whose template no longer resolves could never be completed or counted, so its
  // id is recorded as deleted, which clears it from the store too. This must come before
  // AddMission, which would file it by type alone.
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
  // Reading starts at column 1, leaving the row's first column out. The record is then turned into
  // text and sent through ReadData, so file rows meet the same template, type and duplicate-id
  // rules as stored records.
  return MissionInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadData(data.ToString()) != nullptr;
}

BaseInstanceData* MissionInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pMission = std::make_unique<MissionInstanceData>(lUniqueID);
  (void)pMission->Parse(value);
  // The id is settled after Parse, which may have read another one from the answer, and before
  // AddMission, which files the record under its UNIQUE_ID.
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
      if (!pCondition || pCondition->CONDITION_TYPE() != eType || !fnMatch(*pCondition, *pMission)) continue;
      // Asked only whether one matches: the first answers it.
      if (!bApply) return true;
      bMatched = true;
      // Nothing here caps the sum or moves the mission to its next step: a value of 9 plus 5
      // becomes 14 even for a COUNT of 10. Completion is decided by MissionCompleteCheck.
      pMission->MISSION_VALUE(pMission->MISSION_VALUE() + dCount);
    }
  }
  return bMatched;
}

bool MissionInstanceManager::ApplyCondition(eMissionConditionType eType, const std::string& strKey, double dCount,
                                            bool bApply) {
  // The key is captured by reference, which is enough because _Apply runs the matcher before this
  // call returns.
  return _Apply(eType, dCount, bApply, [&strKey](const MissionConditionData& condition, const MissionInstanceData&) {
    return strKey.empty() || strKey == condition.TID();
  });
}

bool MissionInstanceManager::ApplyGroupCondition(eMissionConditionType eType, const std::string& strGroup,
                                                 double dCount, bool bApply) {
  return _Apply(eType, dCount, bApply, [&strGroup](const MissionConditionData& condition, const MissionInstanceData&) {
    return strGroup.empty() || strGroup == condition.GROUP();
  });
}

bool MissionInstanceManager::ApplyRankCondition(eMissionConditionType eType, int32_t nRank, double dCount,
                                                bool bApply) {
  return _Apply(eType, dCount, bApply, [nRank](const MissionConditionData& condition, const MissionInstanceData&) {
    return nRank == 0 || nRank == condition.RANK_ENHANCE_LEVEL();
  });
}

bool MissionInstanceManager::ApplyMissionCompleteCondition(eMissionInfoType eKind, const std::string& strTargetKey,
                                                           double dCount, bool bApply) {
  return _Apply(eMissionConditionType::MISSION_COMPLETE, dCount, bApply,
                [eKind, &strTargetKey](const MissionConditionData& condition, const MissionInstanceData& mission) {
                  // The only matcher that also looks at the mission itself: the target key is
                  // compared with the counting mission's template key, not with the condition's
                  // TID.
                  return condition.INFO_TYPE() == eKind &&
                         (strTargetKey.empty() || strTargetKey == mission.MISSION_TEMPLATE_KEY());
                });
}

bool MissionInstanceManager::ApplyStageCondition(eMissionConditionType eType, int32_t nEpisode, int32_t nAct,
                                                 int32_t nStage, double dCount, bool bApply) {
  return _Apply(eType, dCount, bApply,
                [nEpisode, nAct, nStage](const MissionConditionData& condition, const MissionInstanceData&) {
                  // The three parts are tested independently, and a 0 in the call is the wildcard.
                  // Episode 2, act 0, stage 5 matches stage 5 of episode 2 in whichever act the
                  // condition names. A 0 in the condition is no wildcard: it matches only a 0
                  // passed in.
                  return (nEpisode == 0 || nEpisode == condition.EPISODE()) && (nAct == 0 || nAct == condition.ACT()) &&
                         (nStage == 0 || nStage == condition.STAGE());
                });
}

// ---- building the sets ----

bool MissionInstanceManager::DailyInitTimeCheck() const {
  // A date of 0 means no reset has happened yet, so the first refresh builds the set at once.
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
  // Before today's reset hour the running period began at yesterday's. One hour ahead of the
  // reset, the start is therefore 23 hours ago, and the next rebuild comes due just after today's
  // reset hour instead of a day later.
  m_lDailyInitDate = pTime->CURRENT_TICKS() >= lAnchor ? lAnchor : lAnchor - DateTime::kTicksPerDay;
  MODIFIER(true);
  _CreateMissionInfo(eMissionInfoType::DAILY, true);
}

void MissionInstanceManager::WeekMissionMake() {
  const VornaTimeManager* pTime = VornaTimeManager::Instance();
  const int nDayOfWeek = pTime->NOW().DayOfWeek();  // Sunday 0
  // Counts back to Monday with Sunday as the last day of the week: Monday gives 0, Wednesday (3)
  // gives 2, and Sunday (0) needs its own case to give 6.
  const int64_t lDaysBack = nDayOfWeek == 0 ? 6 : nDayOfWeek - 1;
  m_lWeekInitDate =
      pTime->TODAY_DATE_TICKS() + VornaGlobal::INIT_HOUR * DateTime::kTicksPerHour - lDaysBack * DateTime::kTicksPerDay;
  MODIFIER(true);
  _CreateMissionInfo(eMissionInfoType::WEEKLY, true);
}

bool MissionInstanceManager::RefreshMission() {
  bool bRebuilt = false;
  // The two periods are tested separately, since either can run out alone. Building also stamps
  // the new start date, so a second call within the same period does nothing.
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

// These four pass bClear false, so records already held keep their progress and only missing ones
// are added.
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
  // The type is set after the template is bound and before AddMission, because AddMission picks
  // the set from it. This guarantees that the record lands in the set being built.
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
  // Leaving before the clear means a kind without make-up keeps its old records.
  if (!pInfo || !pSet) return false;
  if (bClear) {
    // The ids are recorded as deleted before Clear, since afterwards there is nothing left to read
    // them from. Pointers to these records must not be used after this point.
    for (const auto& [lUniqueID, pMission] : *pSet) _AddDeleteData(lUniqueID);
    pSet->Clear();
  }
  bool bAdded = false;
  for (const std::string& strKey : pInfo->LIST_STATIC_MISSION) {
    // The call stands before the || on purpose: with bAdded first, short-circuiting would skip
    // every mission after the first one added.
    if (!_FindByKey(*pSet, strKey)) bAdded = _AddNewMission(eKind, strKey) || bAdded;
  }

  // Groups 1 .. G, each the run of equal numbers at the head of the sorted list; a number that
  // does not follow on ends the groups there.
  std::vector<stDynamicMissionData> listDynamic = pInfo->LIST_DYNAMIC_MISSION;
  // A sorted copy, because the template's list is shared and const. The candidates below point
  // into its strings, so it must not change again before the draws are done.
  std::stable_sort(listDynamic.begin(), listDynamic.end(),
                   [](const stDynamicMissionData& a, const stDynamicMissionData& b) { return a.DYNAMIC < b.DYNAMIC; });
  // The static missions use up part of the maximum: 5 with 2 static ones leaves 3 groups, one draw
  // each. A result of 0 or less skips the loop.
  const int32_t nGroups = publicInfo.MISSION_MAX_COUNT - static_cast<int32_t>(pInfo->LIST_STATIC_MISSION.size());
  size_t nHead = 0;
  for (int32_t nGroup = 1; nGroup <= nGroups; ++nGroup) {
    std::vector<const std::string*> listCandidate;
    // nHead only moves forward, so each entry is looked at for one group. With numbers 1, 1, 3 and
    // three groups, the turns see two, none and one candidates. An entry numbered below 1 sorts to
    // the front and is never passed, which leaves every group empty.
    while (nHead < listDynamic.size() && listDynamic[nHead].DYNAMIC == nGroup) {
      listCandidate.push_back(&listDynamic[nHead].MISSION_TKEY);
      ++nHead;
    }
    if (listCandidate.empty()) continue;
    const auto nCount = static_cast<int32_t>(listCandidate.size());
    for (int32_t i = 0; i < nCount; ++i) {
      // Shuffles the pointers only, by swapping each place with a random one from i onward. This
      // relies on IntRandom leaving out its upper bound, as index nCount is past the end.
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
  // Anything but an object is refused before the dates are touched, so a failed parse keeps the
  // current ones.
  if (!nodeData || !nodeData->IsObject()) return false;
  m_lDailyInitDate = VornaGlobal::GetLong(nodeData, "DAILY_INIT_DATE");
  m_lWeekInitDate = VornaGlobal::GetLong(nodeData, "WEEKLY_INIT_DATE");
  return true;
}

stDBStatement MissionInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  // The table name is joined into the text because SQL placeholders can stand only for values.
  // VALUES names no columns, so the parameters must keep the table's column order: user id, daily
  // date, weekly date.
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?,?)";
  statement.PARAMS = {AnyValue(lUserID), AnyValue(m_lDailyInitDate), AnyValue(m_lWeekInitDate)};
  return statement;
}

void MissionInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  // Column 0 is the user id written by GetSaveQuery and is not read back; columns 1 and 2 must
  // stay in step with the order there.
  m_lDailyInitDate = VornaGlobal::GetLong(_RowColumn(listRow, 1));
  m_lWeekInitDate = VornaGlobal::GetLong(_RowColumn(listRow, 2));
}
