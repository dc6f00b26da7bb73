#pragma once
// One user's speed-up timers.

#include "data/BaseInstanceManager.h"

class SpeedInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::SPEED_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::SPEED_DATA; }
};
