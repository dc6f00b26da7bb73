#pragma once
// What a character stat table needs of the battle character it belongs to. The battle engine's
// characters implement it, so the data model reaches its character without depending on the
// battle engine.

#include <memory>

#include "data/CharacterTypes.h"

class CharacterTemplateData;
class FactorTable;
enum class eItemStorageType : int32_t;

class FactorTableTarget {
 public:
  virtual ~FactorTableTarget() = default;

  // Null while the character has no template yet.
  virtual const CharacterTemplateData* CHARACTER_TEMPLATE() const = 0;
  virtual eTeamType TEAM_TYPE() const = 0;
  virtual eBaseObjectState OBJECT_STATE() const = 0;
  // Notifies the character's listeners.
  virtual void OBJECT_STATE(eBaseObjectState eState) = 0;
  // Marks the team table of the character's side for rebuild.
  virtual void RefreshTeamStat() = 0;
  // The team table of the character's side, or null when the side has none.
  virtual FactorTable* GetTeamStat() = 0;
  // The passive buffs active on the character as one new stat table, or null for none.
  virtual std::shared_ptr<FactorTable> GetBuffFactorTable() = 0;
  // The side's team table as it would be with every member in that equipment set, reused for
  // dCacheSeconds; null when the side has none. Characters outside the battle have none.
  virtual FactorTable* GetTeamStatSimulation(eItemStorageType /*eStorageType*/, double /*dCacheSeconds*/) {
    return nullptr;
  }
};
