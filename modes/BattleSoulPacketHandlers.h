#pragma once
// The local game server's battle-soul requests: starting and returning a run, starting, failing
// and clearing a stage, healing and reviving heroes, buying horns, and the opponent: asked of the
// community server on a start, a clear, a re-roll and a plain request, then taken, refused or its
// re-rolls bought back.

#include <vector>

#include "server/PacketHandler.h"

const std::vector<stPacketHandlerEntry>& GetBattleSoulPacketHandlers();
