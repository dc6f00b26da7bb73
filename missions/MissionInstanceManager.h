#pragma once
// One user's mission progress, and the unlock test every gated thing asks.

#include <cstdint>
#include <vector>

#include "data/BaseInstanceManager.h"

class MissionConditionData;
class UserData;

class MissionInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::MISSION_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::MISSION_DATA; }

  // Server-clock ticks of the last daily and weekly mission resets; 0 before the first.
  int64_t DAILY_INIT_DATE() const { return m_lDailyInitDate; }
  void DAILY_INIT_DATE(int64_t lTicks) { m_lDailyInitDate = lTicks; }
  int64_t WEEK_INIT_DATE() const { return m_lWeekInitDate; }
  void WEEK_INIT_DATE(int64_t lTicks) { m_lWeekInitDate = lTicks; }
  // The manager's file row: the user id, then the daily and the weekly reset ticks.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  void ReadManager(const std::vector<AnyValue>& listRow) override;

  // Whether the user meets the condition. No condition, or kind NONE, is met. Counted kinds
  // compare dValue with the condition's COUNT; the other kinds read the user's records and
  // ignore dValue. Gates pass 0, so for them a counted kind holds only with a COUNT of 0 or less.
  static bool MissionCompleteCheck(const MissionConditionData* pCondition, double dValue, const UserData& user);

 private:
  int64_t m_lDailyInitDate = 0;
  int64_t m_lWeekInitDate = 0;
};

// The unlock test above for the mission condition of that key (counted value as given): what the
// contents gate asks of the missions.
bool IsMissionConditionKeyComplete(const std::string& strMissionConditionKey, double dCount, const UserData& user);
