#pragma once
// The arena's loop as far as the stage screen's quick start needs it: whether the arena is idle,
// and the start against an opponent's profile. The arena's own battlefield and its run take the
// start from READY; until a run does, a start stays pending.

#include <cstdint>
#include <string>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"
#include "social/ArenaInstanceData.h"

enum class eArenaGameState : int32_t { NONE = 0, READY = 1, BATTLE = 2, END = 3 };

class ArenaGameManager : public BaseManager<ArenaGameManager> {
 public:
  void InitData() override {}

  eArenaGameState ARENA_GAME_STATE() const { return m_eState; }
  void ARENA_GAME_STATE(eArenaGameState eState) { m_eState = eState; }
  const json::NodePtr& ENEMY_PROFILE() const { return m_EnemyProfile; }
  bool REVENGE() const { return m_bRevenge; }
  bool GAME_END() const { return m_eState == eArenaGameState::END; }

  // Ignored unless the arena is idle (no battle, no pending start) and the profile is an object;
  // otherwise the profile is kept and the start is pending.
  bool StartArena(const json::NodePtr& dicEnemyProfile, bool bRevenge);

 private:
  eArenaGameState m_eState = eArenaGameState::NONE;
  json::NodePtr m_EnemyProfile;
  bool m_bRevenge = false;
};
