#pragma once
// The local game server's weapon requests: putting a weapon or costume on a hero in one preset,
// levelling a weapon (or an artifact) along its cost curve, and the one-time super upgrade that
// opens the second curve. The game's wiring hands the list to the server's handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetWeaponPacketHandlers();
