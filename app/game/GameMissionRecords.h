#pragma once
// The stage progress and altar records the missions' unlock test reads, from the stage and
// buildings folders.

#include <cstdint>
#include <string>

#include "missions/MissionLiveRecords.h"

class GameMissionRecords final : public IMissionLiveRecords {
 public:
  bool GetStageClearCount(const UserData& user, int32_t nEpisode, int32_t nAct, int32_t& nClearCount) const override;
  bool GetAltarLevels(const UserData& user, const std::string& strAltarKey, int32_t& nStorageLevel,
                      int32_t& nMakeLevel) const override;
};

void RegisterGameMissionRecords();
