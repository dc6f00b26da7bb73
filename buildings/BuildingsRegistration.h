#pragma once
// Makes the production buildings' record managers (altar, refinery, pet incubator) known to the
// data model, so a user's manager list can make them.

void RegisterBuildingsInstanceTypes();

// Hands the production buildings' request handlers (the altar, pet and refinery requests) to the
// local game server.
void RegisterBuildingsPacketHandlers();
