#pragma once
// Makes the missions feature's record managers known to the data model, so users can be given them,
// and gives the local game server's grants the mailbox and the drop event.

void RegisterMissionsInstanceTypes();

// Hands the missions feature's request handlers (the mission claims) to the local game server.
void RegisterMissionsPacketHandlers();
