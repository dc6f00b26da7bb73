/*
 * Registers the altar, refinery and pet incubator managers by name and adds the altar, pet and
 * refinery handler lists to the packet registry. The two functions work on separate registries.
 */
#include "buildings/BuildingsRegistration.h"

#include "buildings/AltarInstanceManager.h"
#include "buildings/AltarPacketHandlers.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetPacketHandlers.h"
#include "buildings/RefineryInstanceManager.h"
#include "buildings/RefineryPacketHandlers.h"
#include "data/InstanceManagerRegistry.h"
#include "server/VirtualServerHandlerTable.h"

void RegisterBuildingsInstanceTypes() {
  // The name is a string of its own, so renaming the class does not change it.
  InstanceManagerRegistry::Register<AltarInstanceManager>("AltarInstanceManager");
  InstanceManagerRegistry::Register<RefineryInstanceManager>("RefineryInstanceManager");
  InstanceManagerRegistry::Register<PetIncubatorInstanceManager>("PetIncubatorInstanceManager");
}

void RegisterBuildingsPacketHandlers() {
  PacketHandlerRegistry::AddList(GetAltarPacketHandlers());
  PacketHandlerRegistry::AddList(GetPetPacketHandlers());
  PacketHandlerRegistry::AddList(GetRefineryPacketHandlers());
}
