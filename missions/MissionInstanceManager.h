#pragma once
// One user's mission progress.

#include "data/BaseInstanceManager.h"

class MissionInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::MISSION_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::MISSION_DATA; }
};
