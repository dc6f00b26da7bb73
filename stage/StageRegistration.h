#pragma once
// Makes the stage run's record managers (stage progress, subscriptions) known to the data model,
// so users can be given them.

void RegisterStageInstanceTypes();
// Hands the stage run's request handlers (start, clear, failure, jump, set) to the local game server.
void RegisterStagePacketHandlers();
// Lets the arena requests test and pay the arena stage's join cost.
void RegisterArenaStageCost();
