#pragma once
// Server-wide mission competitions as the client sees them; the client copy only.

#include "data/BaseInstanceManager.h"

class BreezeMissionInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::BREEZE_MISSION_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::BREEZE_MISSION_DATA; }
};
