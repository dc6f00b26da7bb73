#pragma once
// The account's community request: the withdrawal of the player's community presence, which the
// community server carries out and answers. The local game server only forwards it.

#include <vector>

#include "server/PacketHandler.h"

// WITH_DRAW: an empty community body; the community answer reaches the client unchanged.
const std::vector<stPacketHandlerEntry>& GetWithDrawPacketHandlers();
// Hands the withdrawal to the local game server.
void RegisterWithDrawPacketHandlers();
