#pragma once
// The local game server's daily-dungeon requests: starting a run of an act, clearing its
// sub-stages, failing it, mopping up a cleared act and buying back an entry.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetDailyDungeonPacketHandlers();
