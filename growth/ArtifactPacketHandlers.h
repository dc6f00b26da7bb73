#pragma once
// The local game server's artifact purchase: a personal artifact is granted once, free when its
// mission condition is complete, otherwise for its price. The game's wiring hands the list to the
// server's handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetArtifactPacketHandlers();
