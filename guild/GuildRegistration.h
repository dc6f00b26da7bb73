#pragma once
// Makes the guild model known to the data model, so the client's user copy is given one.

void RegisterGuildInstanceTypes();
// Hands the guild requests to the local game server's handler table.
void RegisterGuildPacketHandlers();
