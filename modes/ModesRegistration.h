#pragma once
// Makes the side modes' record types known to the data model: the wraith-stage component, so
// stored stage records that carry it can be read, and the managers of the wraith, wraith-tower,
// daily-dungeon and battle-soul records.

void RegisterModesInstanceTypes();
// Hands the side modes' request handlers (the daily dungeons' runs, clears, failures, mop-ups
// and bought-back entries; the wraith tower's mop-ups, sequential starts and their resets; the
// battle-soul ladder's runs, stages, heals, horns and opponents) to the local game server.
void RegisterModesPacketHandlers();
