#pragma once
// The local game server's mission claims: one step of one mission, or every reachable step of a
// whole set at once, paid in items, tombs or drawn packages; and the attendance check-ins, whose
// rewards go to the mailbox; the daily quiz answer; coupon codes, answered once the coupon service
// has replied. The missions feature's registration
// hands the list to the server's handler registry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetMissionPacketHandlers();
