/*
 * Fills two separate registries, instance managers under a name text and packet handlers as whole
 * lists. Each function only adds entries and reads nothing the other sets, so neither needs the
 * other first.
 */
#include "social/SocialRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "server/VirtualServerHandlerTable.h"
#include "social/ArenaInstanceManager.h"
#include "social/ArenaPacketHandlers.h"
#include "social/ChatInfoInstanceManager.h"
#include "social/ProfilePacketHandlers.h"

void RegisterSocialInstanceTypes() {
  InstanceManagerRegistry::Register<ArenaInstanceManager>("ArenaInstanceManager");
  InstanceManagerRegistry::Register<ChatInfoInstanceManager>("ChatInfoInstanceManager");
}

void RegisterSocialPacketHandlers() {
  PacketHandlerRegistry::AddList(GetProfilePacketHandlers());
  PacketHandlerRegistry::AddList(GetArenaPacketHandlers());
}
