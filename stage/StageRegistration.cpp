#include "stage/StageRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StagePacketHandlers.h"

void RegisterStageInstanceTypes() {
  InstanceManagerRegistry::Register<StageInstanceManager>("StageInstanceManager");
  InstanceManagerRegistry::Register<AutoInstanceManager>("AutoInstanceManager");
}

void RegisterStagePacketHandlers() { PacketHandlerRegistry::AddList(GetStagePacketHandlers()); }
