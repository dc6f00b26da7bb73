#pragma once
// The local game server's pet requests: opening an incubator slot, putting an incubator and then
// an egg into it, collecting a hatched egg with its new pet characters, finishing an egg at once,
// and placing a pet in an equipment preset. The game's wiring hands the list to the server's
// handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetPetPacketHandlers();
