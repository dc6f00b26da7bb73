#pragma once
// The local game server's shop requests: buying a product, buying back a used-up purchase limit,
// unlocking a costume, and paying a reward's extra share after a rewarded video; the list takes
// in the secret shop's and the loot requests too. The game's wiring hands it to the server's
// handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetShopPacketHandlers();
