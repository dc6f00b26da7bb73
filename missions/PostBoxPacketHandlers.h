#pragma once
// The local game server's mailbox requests: one mail received, or every mail that can be paid
// without a rule of its own. The missions feature's registration hands the list to the server's
// handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetPostBoxPacketHandlers();
