#pragma once
// The local game server's stage requests: starting, clearing, failing, jumping and setting a
// stage, with the clear rule that pays a cleared stage and the rule for results that write no
// leaderboard (tower failures and mop-ups, daily-dungeon clears).

#include <cstdint>
#include <vector>

#include "platform/json/Json.h"
#include "server/PacketHandler.h"

class FactorTable;
class PacketChangeSet;
class StageTemplateData;

// Which packages of the stage row a result that writes no leaderboard pays.
enum class eNotRecordRankingStageRewardType : int32_t {
  WRAITH_TOWER_MOPUP = 0,
  WRAITH_TOWER_FAILED = 1,
  DAILY_DUNGEON_DUNGEON_CLEAR = 2,
};

// Pays the packages of that kind for stage nStage (and the first item when bFirst) and answers
// the reward entries; a daily-dungeon clear without bReward pays nothing. Neither the stage nor
// any counter moves.
json::NodePtr _NotRecordRankingStageReward(PacketChangeSet& changes, int32_t nStage,
                                           const StageTemplateData& stageTemplate, bool bFirst, bool bReward,
                                           eNotRecordRankingStageRewardType eKind, const FactorTable* pTeamStat);

// REBIRTH: the campaign restarts at a share of the stage reached for rebirth stones.
PacketHandlerPtr MakeRebirthPacketHandler();

// The stage requests and the rebirth.
const std::vector<stPacketHandlerEntry>& GetStagePacketHandlers();
