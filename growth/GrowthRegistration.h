#pragma once
// Makes the growth feature's record managers known to the data model, so users can be given them.

void RegisterGrowthInstanceTypes();

// Hands the growth feature's request handlers (the team, character growth and weapon requests) to
// the local game server.
void RegisterGrowthPacketHandlers();
