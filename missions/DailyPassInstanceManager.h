#pragma once
// One user's daily-pass records.

#include "data/BaseInstanceManager.h"

class DailyPassInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::DAILY_PASS_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::DAILY_PASS_DATA; }
};
