#pragma once
// The local game server's arena requests. Matchmaking, scores, leagues, seasons and history are
// the community server's; these handlers decide only what the player's own records can: the
// arena ticket (tested before a fight is asked for, paid once the community server accepted it),
// the join reward drawn after each reported fight, and the saved team other players fight (made
// from the campaign team the first time). Every other answer is handed on as it came.

#include <string>
#include <vector>

#include "core/RegisteredInterface.h"
#include "server/PacketHandler.h"

// The arena ticket is the join cost of the arena stage, whose rows the stage folder above holds.
class IArenaStageCost {
 public:
  virtual ~IArenaStageCost() = default;
  // The arena stage's join cost item and count; false when the stage row is missing, and then
  // nothing is tested or paid.
  virtual bool GetArenaTicket(std::string& strItemKey, double& dCount) const = 0;
};
using ArenaStageCost = RegisteredInterface<IArenaStageCost>;

// ARENA_START to ARENA_REVENGE_START.
const std::vector<stPacketHandlerEntry>& GetArenaPacketHandlers();
