#pragma once
// The local game server's exchange requests: trading one item into another at its exchange
// row's ratio, and buying an exchange shop's item for its price item. Each exchanged pair keeps
// a counter. The shop's registration hands the list to the server's handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetExchangePacketHandlers();
