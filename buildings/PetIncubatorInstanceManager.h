#pragma once
// One user's pet incubator slots.

#include "data/BaseInstanceManager.h"

class PetIncubatorInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::PET_INCUBATOR_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::PET_INCUBATOR_DATA; }
};
