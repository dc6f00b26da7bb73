#pragma once
// Where a player's daily pass stands today; the stage run and the mail of the day's package both
// ask it.

#include <cstdint>

enum class eDailyPassStatus : int32_t {
  AVAILABLE = 0,
  TODAY_COMPLETE = 1,
  END = 2,
};
