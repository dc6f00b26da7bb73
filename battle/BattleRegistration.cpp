/*
 * Connects the battle to the data model, which reaches it through registries and small source
 * interfaces. One call registers the skill record manager, the damage formula and two adapters
 * that pass lookups on to CharacterManager.
 */
#include "battle/BattleRegistration.h"

#include "battle/CharacterManager.h"
#include "battle/CombatDamageFormula.h"
#include "battle/SkillInstanceManager.h"
#include "data/CharacterInstanceData.h"
#include "data/InstanceManagerRegistry.h"
#include "data/UserData.h"

void RegisterBattleInstanceTypes() {
  InstanceManagerRegistry::Register<SkillInstanceManager>("SkillInstanceManager");
  RegisterCombatDamageFormula();
  // The adapters hold no state and fetch CharacterManager at each lookup, so registering them does
  // not touch the manager yet.
  struct stBattleCharacterTemplates : ICharacterTemplateSource {
    const CharacterTemplateData* GetTemplate(std::string_view strTemplateKey) const override {
      return CharacterManager::Instance()->GetTemplate(strTemplateKey);
    }
  };
  // The registry takes ownership of the adapter through the unique_ptr.
  CharacterInstanceData::TemplateSource::Register(std::make_unique<stBattleCharacterTemplates>());
  // The player's records read the team stat tables the battle keeps.
  struct stBattleTeamStats : ITeamStatSource {
    const FactorTable* GetTeamStat(eTeamType eTeam) const override {
      return CharacterManager::Instance()->GetTeamStat(eTeam);
    }
    const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType ePreset,
                                             double dCacheSeconds) const override {
      return CharacterManager::Instance()->GetTeamStatSimulation(eTeam, ePreset, dCacheSeconds);
    }
  };
  UserData::TeamStats::Register(std::make_unique<stBattleTeamStats>());
}
