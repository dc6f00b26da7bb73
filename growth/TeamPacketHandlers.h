#pragma once
// The local game server's team requests: saving edited teams, choosing the campaign team and
// naming an equipment preset. The game's wiring hands the list to the server's handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetTeamPacketHandlers();
