/*
 * Plugs the growth feature into the shared registries: one function registers the team record
 * manager, the other adds four lists of request handlers.
 */
#include "growth/GrowthRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "growth/ArtifactPacketHandlers.h"
#include "growth/CharacterPacketHandlers.h"
#include "growth/TeamInstanceManager.h"
#include "growth/TeamPacketHandlers.h"
#include "growth/WeaponPacketHandlers.h"
#include "server/VirtualServerHandlerTable.h"

void RegisterGrowthInstanceTypes() { InstanceManagerRegistry::Register<TeamInstanceManager>("TeamInstanceManager"); }

void RegisterGrowthPacketHandlers() {
  // A new handler list takes effect only once it is added here.
  PacketHandlerRegistry::AddList(GetTeamPacketHandlers());
  PacketHandlerRegistry::AddList(GetCharacterPacketHandlers());
  PacketHandlerRegistry::AddList(GetWeaponPacketHandlers());
  PacketHandlerRegistry::AddList(GetArtifactPacketHandlers());
}
