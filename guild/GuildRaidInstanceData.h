#pragma once
// A guild raid the player's guild takes part in, as far as the client screens read it so far:
// which row of "GUILD_RAID" it runs.

#include <cstdint>

class GuildRaidInstanceData {
 public:
  int32_t m_nGuildRaidIndex = 0;
};
