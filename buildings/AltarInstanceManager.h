#pragma once
// One user's altar records and the equipment preset chosen for the altar.

#include "buildings/EquipPresetInstanceManager.h"

class AltarInstanceManager : public EquipPresetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::ALTAR_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::ALTAR_DATA; }
};
