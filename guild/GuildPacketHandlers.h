#pragma once
// The local game server's guild requests. Guilds live on the community server, which decides
// membership, ranks and every guild value; these handlers decide only what the player's own
// records can: the item costs of founding a guild, of an emblem change, of a paid attendance and
// of a forced chest refresh. Each forwards its request to the community server and, when the
// answer is a success, pays those costs and grants the two guild rewards held as items (scrolls
// of honour, a weapon from an opened chest), lists the community-side gains for display and hands
// the community answer to the client with the changed records added. The raid requests add a
// raid stage's join cost, taken once a join was accepted, and its participation rewards, paid
// once a fight's damage was accepted.

#include <cstddef>
#include <vector>

#include "server/PacketHandler.h"

// The longest guild name, in letters: the founding page's input limit and the community server's
// own rule.
inline constexpr size_t kMaxGuildNameLetters = 16;

// The 27 guild requests from GUILD_UPDATE to GUILD_RANKING_ALL and the 8 raid requests.
const std::vector<stPacketHandlerEntry>& GetGuildPacketHandlers();
