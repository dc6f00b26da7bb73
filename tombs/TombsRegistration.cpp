/*
 * Registers the tomb instance manager under its name along with the tomb formulas, and adds the
 * two tomb packet handler lists to the handler registry, in separate calls.
 */
#include "tombs/TombsRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "server/VirtualServerHandlerTable.h"
#include "tombs/TombFormula.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombManagerPacketHandlers.h"
#include "tombs/TombPacketHandlers.h"

void RegisterTombsInstanceTypes() {
  InstanceManagerRegistry::Register<TombInstanceManager>("TombInstanceManager");
  RegisterTombFormula();
}

void RegisterTombsPacketHandlers() {
  PacketHandlerRegistry::AddList(GetTombPacketHandlers());
  PacketHandlerRegistry::AddList(GetTombManagerPacketHandlers());
}
