#pragma once
// The records the unlock test reads that belong to folders above the missions: the campaign's
// stage progress and the altars. The game's wiring registers the reader; while none is
// registered, neither kind of record exists.

#include <cstdint>
#include <string>

#include "core/RegisteredInterface.h"

class UserData;

class IMissionLiveRecords {
 public:
  virtual ~IMissionLiveRecords() = default;
  // The CLEAR_COUNT of the user's stage progress record of (episode, act); false without one.
  virtual bool GetStageClearCount(const UserData& user, int32_t nEpisode, int32_t nAct, int32_t& nClearCount) const = 0;
  // The storage and make levels of the user's altar of that template; false when the template
  // or the user's altar of it is missing.
  virtual bool GetAltarLevels(const UserData& user, const std::string& strAltarKey, int32_t& nStorageLevel,
                              int32_t& nMakeLevel) const = 0;
};

using MissionLiveRecords = RegisteredInterface<IMissionLiveRecords>;
