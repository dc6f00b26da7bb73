#pragma once
// The local game server's character growth requests: buying levels and skill levels, and one
// enhance or rank step. Each re-reads the cost tables, refuses with the first failed check and
// otherwise pays and changes the records.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetCharacterPacketHandlers();
