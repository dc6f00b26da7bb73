#pragma once
// One user's wraith-tower records and the time of their last daily reset.

#include "modes/DailyResetInstanceManager.h"

class WraithTowerInstanceManager : public DailyResetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::WRAITH_TOWER_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::WRAITH_TOWER_DATA; }
};
