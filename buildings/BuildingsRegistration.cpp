#include "buildings/BuildingsRegistration.h"

#include "buildings/AltarInstanceManager.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/RefineryInstanceManager.h"
#include "data/InstanceManagerRegistry.h"

void RegisterBuildingsInstanceTypes() {
  InstanceManagerRegistry::Register<AltarInstanceManager>("AltarInstanceManager");
  InstanceManagerRegistry::Register<RefineryInstanceManager>("RefineryInstanceManager");
  InstanceManagerRegistry::Register<PetIncubatorInstanceManager>("PetIncubatorInstanceManager");
}
