#pragma once
// The local game server's purchase of the auto level-up pass: a day or a week of automatic hero
// level-ups, paid with the product row's item and added to the player's one pass record.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetAutoLevelUpPacketHandlers();

// Hands the list to the server's handler registry.
void RegisterAutoLevelUpPacketHandlers();
