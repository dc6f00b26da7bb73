/*
 * Moves the arena from NONE to READY; a call in another state or without an object profile changes
 * nothing.
 */
#include "social/ArenaGameManager.h"

bool ArenaGameManager::StartArena(const json::NodePtr& dicEnemyProfile, bool bRevenge) {
  if (m_eState != eArenaGameState::NONE || !dicEnemyProfile || !dicEnemyProfile->IsObject()) return false;
  m_EnemyProfile = dicEnemyProfile;
  m_bRevenge = bRevenge;
  m_eState = eArenaGameState::READY;
  return true;
}
