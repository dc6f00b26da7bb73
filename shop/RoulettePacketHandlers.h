#pragma once
// The local game server's loot requests: which prize wheel is in force, one spin or many spins of
// it, and opening every chest of one kind at once. The shop's own handler list takes these in.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetRoulettePacketHandlers();
