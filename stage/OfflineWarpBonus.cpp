/*
 * Walks the campaign line-up and stops at the first god hero with an available skill, joining two
 * sources: the player's records say who is in the line-up, the running battle supplies the stats.
 * Lower and upper warp bounds are summed separately over the skill, the hero, its dependency
 * skills and the team, and their midpoint is the answer.
 */
#include "stage/OfflineWarpBonus.h"

#include <cmath>
#include <string_view>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/UserData.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "stage/StageInstanceManager.h"

namespace {

// Each value is taken to the nearest whole number, halves to even, before it is added.
int32_t RoundToInt(double dValue) { return static_cast<int32_t>(std::nearbyint(dValue)); }

}  // namespace

// Both outputs are written only on success; a false return leaves the caller's values as they
// were.
bool GetOfflineWarpBonus(const UserData& user, int32_t& nWarp, int32_t& nCool) {
  const auto* pStages = user.GetManager<StageInstanceManager>();
  const auto* pTeams = user.GetManager<TeamInstanceManager>();
  const auto* pCharacters = user.GetManager<CharacterInstanceManager>();
  const TeamInstanceData* pLineUp =
      pStages && pTeams
          ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pStages->CAMPAIGN_TEAM_INSTANCE_TYPE()))
          : nullptr;
  if (!pLineUp || !pCharacters) return false;
  CharacterManager* pBattle = CharacterManager::Instance();
  for (const CharacterInstanceData* pMember : pLineUp->GetCharacterList(pCharacters)) {
    const CharacterTemplateData* pTemplate = pMember ? pMember->TEMPLATE_DATA() : nullptr;
    if (!pTemplate || pTemplate->CHARACTER_TYPE() != eCharacterType::GOD_G) continue;
    // The server's record is not the one the battle runs: the hero is found by its template.
    GameCharacter* pHero = pBattle->GetGameCharacter(std::string_view(pTemplate->KEY()));
    GameCharacterSkillData* pSkill = pHero ? pHero->GetAvailableSkill() : nullptr;
    // A hero that is off the field or has no available skill does not end the search; a later
    // member may still qualify.
    if (!pSkill) continue;
    const FactorTable* pTeam = pBattle->GetTeamStat(eTeamType::TEAM_1);
    const CharacterFactorTable& own = pHero->CHARACTER_FACTOR();
    int32_t nMin = 0;
    int32_t nMax = 0;
    // Rounding comes before the sum: two bonuses of 2.5 add 2 + 2 = 4, where rounding their total
    // would give 5.
    auto add = [&](double dMin, double dMax) {
      nMin += RoundToInt(dMin);
      nMax += RoundToInt(dMax);
    };
    auto addTable = [&](const FactorTable* pTable) {
      if (pTable)
        add(pTable->GetFactorData(eStatType::CONTENT_WARP_MIN), pTable->GetFactorData(eStatType::CONTENT_WARP_MAX));
    };
    for (const auto& [strKey, pTable] : pSkill->DIC_TEMPLATE_FACTOR_TABLE()) addTable(pTable.get());
    add(own.GetCharacterFactorData(eStatType::CONTENT_WARP_MIN),
        own.GetCharacterFactorData(eStatType::CONTENT_WARP_MAX));
    for (const GameCharacterSkillData& dependency : pHero->LIST_DEPENDENCY_SKILL()) {
      if (!dependency.m_SkillInstanceData || dependency.IsDependencyStartSkill()) continue;
      for (const auto& [strKey, pTable] : dependency.DIC_TEMPLATE_FACTOR_TABLE()) addTable(pTable.get());
    }
    nCool = 9999;
    if (pTeam) {
      addTable(pTeam);
      nCool = RoundToInt(own.GetCharacterFactorData(eStatType::CONTENT_WARP_COOL_TIME)) +
              RoundToInt(pTeam->GetFactorData(eStatType::CONTENT_WARP_COOL_TIME));
    }
    // The integer halving drops the fraction: bounds 10 and 15 give 10 + 5 / 2 = 12.
    nWarp = nMin + (nMax - nMin) / 2;
    return true;
  }
  return false;
}
