#include "battle/RewardFormulaBattle.h"

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "data/CharacterTemplateData.h"
#include "data/RewardFormula.h"

void InstallBattleRewardFormula() {
  stRewardFormulaServices& services = RewardFormula::_Services();
  services.GetPlayerTeamStat = [] { return CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1); };
  services.GetCharacterType = [](const GameCharacter* pCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
    return pTemplate ? pTemplate->CHARACTER_TYPE() : eCharacterType{};
  };
}
