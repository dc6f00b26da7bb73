#include "stage/StageRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageInstanceManager.h"

void RegisterStageInstanceTypes() {
  InstanceManagerRegistry::Register<StageInstanceManager>("StageInstanceManager");
  InstanceManagerRegistry::Register<AutoInstanceManager>("AutoInstanceManager");
}
