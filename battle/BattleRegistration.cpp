#include "battle/BattleRegistration.h"

#include "battle/CharacterManager.h"
#include "battle/SkillInstanceManager.h"
#include "data/CharacterInstanceData.h"
#include "data/InstanceManagerRegistry.h"
#include "data/UserData.h"

void RegisterBattleInstanceTypes() {
  InstanceManagerRegistry::Register<SkillInstanceManager>("SkillInstanceManager");
  CharacterInstanceData::GET_TEMPLATE() = [](std::string_view strTemplateKey) {
    return CharacterManager::Instance()->GetTemplate(strTemplateKey);
  };
  UserData::GET_TEAM_STAT() = [](eTeamType eTeam) -> const FactorTable* {
    return CharacterManager::Instance()->GetTeamStat(eTeam);
  };
}
