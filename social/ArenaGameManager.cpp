#include "social/ArenaGameManager.h"

#include "core/VornaGlobal.h"

bool stArenaRankingData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  USER_ID = VornaGlobal::GetLong(nodeData, "ID");
  NICK_NAME = VornaGlobal::GetString(nodeData, "NICK_NAME");
  SCORE = VornaGlobal::GetDouble(nodeData, "SCORE");
  return true;
}

bool ArenaGameManager::StartArena(const json::NodePtr& dicEnemyProfile, bool bRevenge) {
  if (m_eState != eArenaGameState::NONE || !dicEnemyProfile || !dicEnemyProfile->IsObject()) return false;
  m_EnemyProfile = dicEnemyProfile;
  m_bRevenge = bRevenge;
  m_eState = eArenaGameState::READY;
  return true;
}
