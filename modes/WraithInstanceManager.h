#pragma once
// One user's wraith-mode records and the time of their last daily reset.

#include "modes/DailyResetInstanceManager.h"

class WraithInstanceManager : public DailyResetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::WRAITH_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::WRAITH_DATA; }
};
