#include "battle/RewardFormulaBattle.h"

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "data/CharacterTemplateData.h"

FactorTable* BattlePlayerTeamStat() { return CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1); }

std::optional<eCharacterType> BattleCharacterType(const GameCharacter* pCharacter) {
  const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
  // A character without a template reads as the default kind, as the calculations always had it.
  return pTemplate ? pTemplate->CHARACTER_TYPE() : eCharacterType{};
}
