#pragma once
// One user's refinery records and the equipment preset chosen for the refinery.

#include "buildings/EquipPresetInstanceManager.h"

class RefineryInstanceManager : public EquipPresetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::REFINERY_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::REFINERY_DATA; }
};
