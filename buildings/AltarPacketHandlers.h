#pragma once
// The local game server's altar requests: raising an altar's storage and make levels, collecting
// what it produced, opening a further altar and choosing the equipment preset whose team stats
// feed the altars. The game's wiring hands the list to the server's handler registry.

#include <string>
#include <vector>

#include "server/PacketHandler.h"

class AltarInstanceData;
class AltarTemplateData;
class BaseDataBase;

const std::vector<stPacketHandlerEntry>& GetAltarPacketHandlers();

// The altar of that kind, both levels 1, its accumulation starting now, filed with the request's
// altar changes. Nothing for a kind without template ("ALTAR Null" in the device log) or one the
// player already owns: a player holds one altar of each kind.
void MakeAltar(PacketChangeSet& changes, const std::string& strAltarKey);

// The team-stat percentages of the player's campaign team under the altars' chosen preset: the
// storage bonus (stat 45) and the make bonus (stat 44); both 0 without a table.
struct stAltarBonus {
  double m_dStoragePer = 0;
  double m_dMakePer = 0;
};
stAltarBonus GetAltarBonus(const BaseDataBase& user);

// What collecting now would pay: the rate over the elapsed minutes, at most the capacity; never
// negative, and 0 for numbers that are no finite amount.
double GetAltarRecvAmount(const AltarInstanceData& altar, const AltarTemplateData& altarTemplate,
                          const stAltarBonus& bonus);
