/*
 * Forwards the battle's questions and notices to one registered host, held in a single pointer
 * that all the functions here share. Questions hand back the host's answer, notices just pass the
 * call on. Without a host the answers fall back to false, nullopt or null and the notices do
 * nothing, so battle code can call these at any time without checking for a host first.
 */
#include "battle/BattleHost.h"

#include "platform/engine/Engine.h"

namespace {

// Not owned: nothing here deletes the host, so it has to outlive its registration or be taken out
// with Register(nullptr).
IBattleHost* s_pHost = nullptr;
const engine::ResetHook s_resetHost([] { s_pHost = nullptr; });

}  // namespace

namespace battle_host {

// A later call replaces the earlier host, and null puts every function back to its fallback
// answer.
void Register(IBattleHost* pHost) { s_pHost = pHost; }
IBattleHost* Get() { return s_pHost; }
bool IsEcoMode() { return s_pHost && s_pHost->IsEcoMode(); }
bool IsGameEnd(eTeamType eTeam) {
  if (!s_pHost) return false;
  // The side is reduced to one flag: ARENA_SELF and ARENA_ENEMY both ask with true, any other team
  // with false.
  return s_pHost->IsGameEnd(eTeam == eTeamType::ARENA_SELF || eTeam == eTeamType::ARENA_ENEMY);
}

std::optional<stStageLevel> GetStageLevel(bool bRaid) { return s_pHost ? s_pHost->GetStageLevel(bRaid) : std::nullopt; }

std::unique_ptr<FactorTable> MakeSetFactorTable(std::string_view strSetKey, int32_t nCount,
                                                const std::vector<int32_t>& listLevels) {
  return s_pHost ? s_pHost->MakeSetFactorTable(strSetKey, nCount, listLevels) : nullptr;
}

std::optional<std::vector<std::pair<std::string, int32_t>>> GetGuildArtifacts() {
  return s_pHost ? s_pHost->GetGuildArtifacts() : std::nullopt;
}

bool IsJump() { return s_pHost && s_pHost->IsJump(); }
bool IsCampaignRunning() { return s_pHost && s_pHost->IsCampaignRunning(); }
void AddSkillUse(std::string_view strSkillKey) {
  if (s_pHost) s_pHost->AddSkillUse(strSkillKey);
}

bool IsSkillActionOff() { return s_pHost && s_pHost->IsSkillActionOff(); }
void ShowSamuraiBackground() {
  if (s_pHost) s_pHost->ShowSamuraiBackground();
}
void HideSamuraiBackground() {
  if (s_pHost) s_pHost->HideSamuraiBackground();
}
void SetOffsetSpeed(float fOffset) {
  if (s_pHost) s_pHost->SetOffsetSpeed(fOffset);
}
void AddDamage(double dDamage, const GameCharacter* pAttacker, bool bAccumulation) {
  if (s_pHost) s_pHost->AddDamage(dDamage, pAttacker, bAccumulation);
}
void MonsterDieReward(const GameCharacter* pCharacter) {
  if (s_pHost) s_pHost->MonsterDieReward(pCharacter);
}
std::optional<double> GetRaidBossRestHP(std::string_view strTemplateKey) {
  return s_pHost ? s_pHost->GetRaidBossRestHP(strTemplateKey) : std::nullopt;
}
bool IsPelluxBuff() { return s_pHost && s_pHost->IsPelluxBuff(); }
std::optional<std::string> GetCostumeSkin(std::string_view strCostumeKey) {
  return s_pHost ? s_pHost->GetCostumeSkin(strCostumeKey) : std::nullopt;
}
bool IsArenaScreenMade() { return s_pHost && s_pHost->IsArenaScreenMade(); }

}  // namespace battle_host
