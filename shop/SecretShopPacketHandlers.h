#pragma once
// The local game server's secret shop requests: rolling the lists for a reset ticket or the
// refresh price, buying one listed product once, and clearing the shop's badge. The shop's own
// handler list takes these in.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetSecretShopPacketHandlers();
