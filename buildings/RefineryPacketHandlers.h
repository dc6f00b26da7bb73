#pragma once
// The local game server's refinery requests: opening a line, choosing the equipment preset whose
// team stats apply, switching the boost mode, starting runs, receiving what they made (early
// receipt refunds the material of the runs not made) and enhancing a line. The game's wiring
// hands the list to the server's handler registry.

#include <string_view>
#include <vector>

#include "server/PacketHandler.h"

class BaseDataBase;
class FactorTable;

const std::vector<stPacketHandlerEntry>& GetRefineryPacketHandlers();

// The line every player is given: made idle at level 1, filed with the request's refinery changes,
// when the player holds no line of that key.
inline constexpr std::string_view kFirstRefineryKey = "REFINERY_1";
void MakeRefinery(PacketChangeSet& changes);

// The campaign team's stats under the refinery's chosen preset; null without a table.
const FactorTable* GetRefineryTeamStat(const BaseDataBase& user);
