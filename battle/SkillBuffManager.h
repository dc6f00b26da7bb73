#pragma once
// The buffs that skills put on characters. Of them the stat tables need one thing: the stats of
// the passive buffs active on a character, as one table.

#include <memory>

#include "core/ManagerBase.h"
#include "data/FactorTable.h"

class CharacterInstanceData;

class SkillBuffManager : public BaseManager<SkillBuffManager> {
 public:
  // A new table holding every passive buff active on that character; empty, never null, when
  // it has none. Passive buffs start with the skills, so no character has one yet.
  std::shared_ptr<FactorTable> GetBuffFactorTable(const CharacterInstanceData* pCharacter) const;
};
