#pragma once
// One user's six mission sets (built and reset on the local game server, filled from answers on
// the client), and the unlock test every gated thing asks.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "missions/MissionInstanceData.h"

class MissionConditionData;
class UserData;

class MissionInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::MISSION_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::MISSION_DATA; }

  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }
  // The six sets in their fixed order: daily, weekly, achievement, portrait, event, guide.
  std::vector<BaseInstanceData*> GetInstanceDataList() const override;

  // New records at the first step with nothing counted, of a new id or the given one; the key
  // forms bind the key's template (none for a key no template has).
  static std::unique_ptr<MissionInstanceData> CreateInstanceData(const MissionTemplateData* pTemplate);
  static std::unique_ptr<MissionInstanceData> CreateInstanceData(const std::string& strTemplateKey);
  static std::unique_ptr<MissionInstanceData> CreateInstanceData(int64_t lUniqueID,
                                                                 const MissionTemplateData* pTemplate);
  static std::unique_ptr<MissionInstanceData> CreateInstanceData(int64_t lUniqueID, const std::string& strTemplateKey);

  // Files the record in the set of its MISSION_TYPE; null for null, an id already held or a type
  // outside the six sets.
  MissionInstanceData* AddMission(std::unique_ptr<MissionInstanceData> pMission);
  // The record from the first set holding the id, or null.
  MissionInstanceData* GetInstanceData(int64_t lUniqueID) const;
  // Removed from the first set that holds it; the id is owed to the store and the client as deleted.
  void RemoveInstanceData(int64_t lUniqueID);
  // A stored record: read, not owed to the store again, filed by its type. An event mission whose
  // template is gone is dropped and owed as deleted; other types outside the sets are skipped.
  MissionInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override;
  // A file row, read as a stored record is; false for one left out (a set outside the six, an
  // event mission whose template is gone) so the load counts it.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // The six sets, each in the order its records were filed.
  const InstanceDictionary<MissionInstanceData>& DIC_DAILY() const { return m_arrSet[kDailySet]; }
  const InstanceDictionary<MissionInstanceData>& DIC_WEEK() const { return m_arrSet[kWeekSet]; }
  const InstanceDictionary<MissionInstanceData>& DIC_ACHIEVEMENT() const { return m_arrSet[kAchievementSet]; }
  const InstanceDictionary<MissionInstanceData>& DIC_PORTRAIT() const { return m_arrSet[kPortraitSet]; }
  const InstanceDictionary<MissionInstanceData>& DIC_EVENT_MISSION() const { return m_arrSet[kEventMissionSet]; }
  const InstanceDictionary<MissionInstanceData>& DIC_GUIDE_MISSION() const { return m_arrSet[kGuideSet]; }
  // The record of that id in one set, or null.
  MissionInstanceData* GetDailyMission(int64_t lUniqueID) const { return m_arrSet[kDailySet].Find(lUniqueID); }
  MissionInstanceData* GetWeekMission(int64_t lUniqueID) const { return m_arrSet[kWeekSet].Find(lUniqueID); }
  MissionInstanceData* GetAchievement(int64_t lUniqueID) const { return m_arrSet[kAchievementSet].Find(lUniqueID); }
  MissionInstanceData* GetPortrait(int64_t lUniqueID) const { return m_arrSet[kPortraitSet].Find(lUniqueID); }
  MissionInstanceData* GetEventMission(int64_t lUniqueID) const { return m_arrSet[kEventMissionSet].Find(lUniqueID); }
  MissionInstanceData* GetGuideMission(int64_t lUniqueID) const { return m_arrSet[kGuideSet].Find(lUniqueID); }
  // The first record of the set following that template, or null; "" finds nothing, except among
  // the portraits, where it finds a record without a key.
  MissionInstanceData* GetAchievement(std::string_view strTemplateKey) const;
  MissionInstanceData* GetPortrait(std::string_view strTemplateKey) const;
  MissionInstanceData* GetGuideMission(std::string_view strTemplateKey) const;
  // Portraits are paid by the local game server's own pass; nothing to do here.
  void CheckPortrait() {}

  // ---- Building the sets (the local game server's copy) ----
  // The daily rebuild when it is due, then the weekly one; true when either ran. A rebuild marks
  // the manager, so the new period's start is saved.
  bool RefreshMission();
  // Top-ups: the achievements, then the portraits; the event missions; the guide missions.
  void RefreshEternalMission();
  void RefreshEventMission();
  void RefreshGuideMission();
  // One top-up each; true when a record was added.
  bool AchievementMake();
  bool PortraitMake();
  bool EventMissionMake();
  bool GuideMissionMake();
  // The rebuilds: the period's start anchored at today (the daily) or this week's Monday (the
  // weekly), every old record of the set owed as deleted, the set built anew.
  void DailyMissionMake();
  void WeekMissionMake();
  // True while the current daily or weekly period still runs (not due for a rebuild).
  bool DailyInitTimeCheck() const;
  bool WeekInitTimeCheck() const;
  // Builds (bClear: from empty, the old ids owed as deleted) or tops up the set of the kind from
  // its make-up: every static mission it lacks, then one draw per group. True when a record was
  // added; false for a kind without make-up or without a set.
  bool _CreateMissionInfo(eMissionInfoType eKind, bool bClear);

  // Counting: the amount is added to every unfinished mission of the six sets whose current
  // step's condition is of the kind and matches. An empty key or group matches every condition
  // of the kind, else it must equal the condition's TID or GROUP; a rank of 0 matches every rank.
  // True when a mission matched; with bApply false nothing is counted, only matched.
  bool ApplyCondition(eMissionConditionType eType, const std::string& strKey, double dCount, bool bApply = true);
  bool ApplyGroupCondition(eMissionConditionType eType, const std::string& strGroup, double dCount, bool bApply = true);
  bool ApplyRankCondition(eMissionConditionType eType, int32_t nRank, double dCount, bool bApply = true);
  // MISSION_COMPLETE: the condition's INFO_TYPE must be the completed mission's set kind, and a
  // non-empty target key must be the counting mission's own template key.
  bool ApplyMissionCompleteCondition(eMissionInfoType eKind, const std::string& strTargetKey, double dCount,
                                     bool bApply = true);
  // A stage clear: episode, act and stage each match when 0 or equal to the condition's.
  bool ApplyStageCondition(eMissionConditionType eType, int32_t nEpisode, int32_t nAct, int32_t nStage, double dCount,
                           bool bApply = true);

  // The monster gold waiting for the run's statistics; memory only.
  void AddGoldMission(double dGold) { m_dGoldMission += dGold; }
  double GetGoldAndInit() {
    const double dGold = m_dGoldMission;
    m_dGoldMission = 0;
    return dGold;
  }
  // Server-clock ticks of the last daily and weekly mission resets; 0 before the first.
  int64_t DAILY_INIT_DATE() const { return m_lDailyInitDate; }
  void DAILY_INIT_DATE(int64_t lTicks) { m_lDailyInitDate = lTicks; }
  int64_t WEEK_INIT_DATE() const { return m_lWeekInitDate; }
  void WEEK_INIT_DATE(int64_t lTicks) { m_lWeekInitDate = lTicks; }
  // The manager's store row {"DAILY_INIT_DATE", "WEEKLY_INIT_DATE"} (ticks as numbers, 0 when
  // missing); never part of an answer.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  // The manager's file row: the user id, then the daily and the weekly reset ticks.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  void ReadManager(const std::vector<AnyValue>& listRow) override;

  // Whether the user meets the condition. No condition, or kind NONE, is met. Counted kinds
  // compare dValue with the condition's COUNT; the other kinds read the user's records and
  // ignore dValue. Gates pass 0, so for them a counted kind holds only with a COUNT of 0 or less.
  static bool MissionCompleteCheck(const MissionConditionData* pCondition, double dValue, const UserData& user);
  // The same for a record's current step with its counted value. Unlike a gate, a step is not met
  // without a condition: false for a null record or user, a record without template, a finished
  // record or a step whose condition key names no condition.
  static bool MissionCompleteCheck(const MissionInstanceData* pMission, const UserData* pUser);
  // The progress pair a screen shows for the record's current step: the counted value or the
  // live reading, and what the condition requires. False with 0 / 0 in the cases the overload
  // above fails for (and for a skill step whose skill does not exist).
  static bool GetMissionCurrentCount(const MissionInstanceData* pMission, const UserData* pUser, double& dCurrent,
                                     double& dRequired);

 private:
  static constexpr size_t kSetCount = 6;
  static constexpr size_t kDailySet = 0;
  static constexpr size_t kWeekSet = 1;
  static constexpr size_t kAchievementSet = 2;
  static constexpr size_t kPortraitSet = 3;
  static constexpr size_t kEventMissionSet = 4;
  static constexpr size_t kGuideSet = 5;
  static MissionInstanceData* _FindByKey(const InstanceDictionary<MissionInstanceData>& dicSet,
                                         std::string_view strTemplateKey);
  // A new record of the template filed in the set of the kind; false when it is not filed.
  bool _AddNewMission(eMissionInfoType eKind, const std::string& strTemplateKey);
  // The set a type is filed in; null for the types outside the six.
  InstanceDictionary<MissionInstanceData>* _FindSet(eMissionInfoType eType);
  template <class TMatch>
  bool _Apply(eMissionConditionType eType, double dCount, bool bApply, const TMatch& fnMatch);

  std::array<InstanceDictionary<MissionInstanceData>, kSetCount> m_arrSet;
  double m_dGoldMission = 0;
  int64_t m_lDailyInitDate = 0;
  int64_t m_lWeekInitDate = 0;
};

// The unlock test above for the mission condition of that key (counted value as given): what the
// contents gate asks of the missions.
bool IsMissionConditionKeyComplete(const std::string& strMissionConditionKey, double dCount, const UserData& user);
