/*
 * Registers the guild model under its class name and adds the guild packet handlers to the packet
 * registry's list.
 */
#include "guild/GuildRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildPacketHandlers.h"
#include "server/VirtualServerHandlerTable.h"

void RegisterGuildInstanceTypes() { InstanceManagerRegistry::Register<GuildInstanceManager>("GuildInstanceManager"); }

void RegisterGuildPacketHandlers() { PacketHandlerRegistry::AddList(GetGuildPacketHandlers()); }
