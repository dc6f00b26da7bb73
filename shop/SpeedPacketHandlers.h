#pragma once
// The local game server's speed-boost requests: buying boosted time into a bank, and taking over
// what the client's battle drained from its banks. The shop's registration hands the list to the
// server's handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetSpeedPacketHandlers();
