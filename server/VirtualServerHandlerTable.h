#pragma once
// The local game server's handler table: every message type it serves, the folder whose handler
// list serves it and, for requests the community server answers, the community packet type they
// travel as. Feature folders hand their handlers in as one list each; a type of the table that no
// list serves is refused with UNSERVED_REQUEST until its folder lands.

#include <vector>

#include "core/PacketTypes.h"
#include "server/PacketHandler.h"

struct stHandlerTableRow {
  ePacketMessageType m_eType;
  const char* m_szHandler;
  // The folder whose handler list serves the type.
  const char* m_szFolder;
  // NONE for a request the local game server answers itself.
  eCommunityPacketType m_eForward;
};

// The 147 served types in number order.
const std::vector<stHandlerTableRow>& GetHandlerTable();
const stHandlerTableRow* FindHandlerTableRow(ePacketMessageType eType);
// The type a community request is answered as: GUILD_UPDATE and GUILD_CHECK_DUPLICATE_NAME
// travel as the recommendation and are answered as GUILD_RECOMMEND; every other type as itself.
ePacketMessageType GetCommunityAnswerType(ePacketMessageType eType);
// The maintenance requests that add and take items and add tombs: no screen sends them and
// nothing checks who asks, so only developer builds serve them.
bool IsDeveloperOnlyType(ePacketMessageType eType);

// The feature folders' handler lists, handed in by the game's wiring; the runtime reset drops
// them.
class PacketHandlerRegistry {
 public:
  PacketHandlerRegistry() = delete;
  static void AddList(std::vector<stPacketHandlerEntry> listEntry);
  static const std::vector<stPacketHandlerEntry>& GetEntries();
};

// The claim of the last offline payout's gold once more.
PacketHandlerPtr MakeOffLineGoldHandler();

// The server's own handlers: the echo, the offline-gold claim and the maintenance item requests.
const std::vector<stPacketHandlerEntry>& GetServerPacketHandlers();
