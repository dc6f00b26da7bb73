#pragma once
// What the derived character values need to know of the running game that the data model cannot
// reach itself: whether a guild-raid run is going (the stage run owns that) and the arena's HP
// factor (the arena rules own that). Those folders register their sources at start-up; until
// then no raid is running and the factor is 0. Sources are dropped with the rest of the runtime.

#include <functional>

class CalcStatSource {
 public:
  CalcStatSource() = delete;

  static void SetRaidRunningSource(std::function<bool()> fnSource);
  static void SetArenaIncreaseHPPerSource(std::function<double()> fnSource);

  static bool IsRaidRunning();
  // The arena's public INCREASE_HP_PER.
  static double GetArenaIncreaseHPPer();
};
