#pragma once
// One user's battle-soul records.

#include "data/BaseInstanceManager.h"

class BattleSoulInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::BATTLE_SOUL_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::BATTLE_SOUL_DATA; }
};
