#pragma once
// What the battle asks of the game above it: the device's eco mode and whether the running game
// (the arena's, or the stage's) has ended. The game registers one host; the runtime reset clears
// it, and without one the eco mode is off and no game has ended.

#include "data/CharacterTypes.h"

class IBattleHost {
 public:
  virtual ~IBattleHost() = default;
  virtual bool IsEcoMode() const = 0;
  // bArena: the arena game manager's end flag, else the stage game manager's.
  virtual bool IsGameEnd(bool bArena) const = 0;
};

namespace battle_host {
void Register(IBattleHost* pHost);
IBattleHost* Get();
bool IsEcoMode();
// The arena's flag for the arena sides, the stage's for every other side.
bool IsGameEnd(eTeamType eTeam);
}  // namespace battle_host
