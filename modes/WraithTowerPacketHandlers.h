#pragma once
// The local game server's wraith-tower requests: mopping up the highest cleared floor, starting a
// floor of a sequential run and buying back the day's sequential starts; and the two tower steps
// the stage handlers reach through the grants' content.

#include <cstdint>
#include <string>
#include <vector>

#include "server/PacketHandler.h"

class StageTemplateData;

const std::vector<stPacketHandlerEntry>& GetWraithTowerPacketHandlers();

// On a tower floor: the player's tower record of the episode, made with count 0 when missing,
// goes with the answer. False on any other floor.
bool MakeWraithTowerRecord(PacketChangeSet& changes, int32_t nEpisode, int32_t nFloor);
// The stage's floor-reward package when the won floor earns it; empty otherwise.
std::string GetWraithTowerRewardKey(const StageTemplateData& stageTemplate, int32_t nFloor);
