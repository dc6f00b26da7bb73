#include "growth/GrowthRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "growth/TeamInstanceManager.h"

void RegisterGrowthInstanceTypes() { InstanceManagerRegistry::Register<TeamInstanceManager>("TeamInstanceManager"); }
