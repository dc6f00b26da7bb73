#pragma once
// What the derived character values need to know of the running game that the data model cannot
// reach itself: whether a guild-raid run is going (the stage run owns that) and the arena's HP
// factor (the arena rules own that). The game registers one source at start-up; without one no
// raid is running and the factor is 0. The source is dropped with the rest of the runtime.

#include "core/RegisteredInterface.h"

class ICalcStatSource {
 public:
  virtual ~ICalcStatSource() = default;
  virtual bool IsRaidRunning() const { return false; }
  // The arena's public INCREASE_HP_PER.
  virtual double GetArenaIncreaseHPPer() const { return 0; }
};

class CalcStatSource {
 public:
  CalcStatSource() = delete;

  using Registered = RegisteredInterface<ICalcStatSource>;

  static bool IsRaidRunning();
  static double GetArenaIncreaseHPPer();
};
