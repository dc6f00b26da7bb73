#include "tombs/TombsRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "tombs/TombFormula.h"
#include "tombs/TombInstanceManager.h"

void RegisterTombsInstanceTypes() {
  InstanceManagerRegistry::Register<TombInstanceManager>("TombInstanceManager");
  RegisterTombFormula();
}
