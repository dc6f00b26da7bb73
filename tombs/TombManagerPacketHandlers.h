#pragma once
// The local game server's requests of the automatic tomb manager: buying it, handing every
// allowed waiting tomb to the pillagers, collecting every finished excavation at once, and taking
// a queued tomb back. They share the single-tomb requests' start rule and collection payout.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetTombManagerPacketHandlers();
