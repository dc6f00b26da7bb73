#pragma once
// One user's mission progress, and the unlock test every gated thing asks.

#include "data/BaseInstanceManager.h"

class MissionConditionData;
class UserData;

class MissionInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::MISSION_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::MISSION_DATA; }

  // Whether the user meets the condition. No condition, or kind NONE, is met. Counted kinds
  // compare dValue with the condition's COUNT; the other kinds read the user's records and
  // ignore dValue. Gates pass 0, so for them a counted kind holds only with a COUNT of 0 or less.
  static bool MissionCompleteCheck(const MissionConditionData* pCondition, double dValue, const UserData& user);
};

// The unlock test above for the mission condition of that key (counted value as given): what the
// contents gate asks of the missions.
bool IsMissionConditionKeyComplete(const std::string& strMissionConditionKey, double dCount, const UserData& user);
