#include "battle/BattleHost.h"

#include "platform/engine/Engine.h"

namespace {

IBattleHost* s_pHost = nullptr;
const engine::ResetHook s_resetHost([] { s_pHost = nullptr; });

}  // namespace

namespace battle_host {

void Register(IBattleHost* pHost) { s_pHost = pHost; }
IBattleHost* Get() { return s_pHost; }
bool IsEcoMode() { return s_pHost && s_pHost->IsEcoMode(); }
bool IsGameEnd(eTeamType eTeam) {
  if (!s_pHost) return false;
  return s_pHost->IsGameEnd(eTeam == eTeamType::ARENA_SELF || eTeam == eTeamType::ARENA_ENEMY);
}

}  // namespace battle_host
