#pragma once
// One user's daily-dungeon records and the time of their last daily reset.

#include "modes/DailyResetInstanceManager.h"

class DailyDungeonInstanceManager : public DailyResetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::DAILY_DUNGEON_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::DAILY_DUNGEON_DATA; }
};
