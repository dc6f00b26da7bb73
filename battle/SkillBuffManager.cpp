#include "battle/SkillBuffManager.h"

std::shared_ptr<FactorTable> SkillBuffManager::GetBuffFactorTable(const CharacterInstanceData* pCharacter) const {
  (void)pCharacter;
  return std::make_shared<FactorTable>();
}
