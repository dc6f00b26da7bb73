#pragma once
// The battle engine: its runtime characters, the character manager with the character tables
// and the team stat tables, and the buffs that feed characters' stats. This header: one runtime
// character, the battle's model of a character apart from its scene object.

#include <cstdint>
#include <memory>
#include <optional>

#include "data/CharacterFactorTable.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTypes.h"
#include "data/FactorTableTarget.h"
#include "platform/engine/Delegate.h"

// The owned character record of the player's data; the record type comes with the player's
// records, the battle only points at it.
class CharacterInstanceData;

class BaseCharacter : public FactorTableTarget {
 public:
  bool DESTROY_CHARACTER() const { return m_bDestroy; }
  void DESTROY_CHARACTER(bool bDestroy) { m_bDestroy = bDestroy; }

  // Kept on the character itself until scene objects carry the state.
  eBaseObjectState OBJECT_STATE() const override { return m_ObjectState; }
  // Every write raises StateChangeAction, also when the state does not change.
  void OBJECT_STATE(eBaseObjectState eState) override {
    m_ObjectState = eState;
    StateChangeAction.Invoke(this, eState);
  }
  engine::MulticastDelegate<void(BaseCharacter*, eBaseObjectState)> StateChangeAction;

 protected:
  bool m_bDestroy = false;
  eBaseObjectState m_ObjectState = eBaseObjectState::STATE_NORMAL;
};

// The growth components of a character record; an absent one keeps the stat table's value.
struct stCharacterGrowth {
  std::optional<int32_t> LEVEL;
  std::optional<int32_t> ENHANCE;
  std::optional<int32_t> RANK;
};

class GameCharacter : public BaseCharacter {
 public:
  // A new stat table with HP gains, bound to this character.
  GameCharacter();
  GameCharacter(const GameCharacter&) = delete;
  GameCharacter& operator=(const GameCharacter&) = delete;

  CharacterInstanceData* CHARACTER_INSTANCE_DATA() const { return m_charInstanceData; }
  void CHARACTER_INSTANCE_DATA(CharacterInstanceData* pRecord) { m_charInstanceData = pRecord; }
  const CharacterTemplateData* CHARACTER_TEMPLATE() const override { return m_TemplateData; }
  CharacterFactorTable& CHARACTER_FACTOR() { return m_CharacterFactorTable; }
  const CharacterFactorTable& CHARACTER_FACTOR() const { return m_CharacterFactorTable; }
  eTeamType TEAM_TYPE() const override { return m_TeamType; }
  void TEAM_TYPE(eTeamType eTeam) { m_TeamType = eTeam; }
  // Fight at level 1 whatever the owned level (side modes set it, the campaign clears it).
  bool FORCE_LEVEL_ONE() const { return m_bForceLevelOne; }
  void FORCE_LEVEL_ONE(bool bForce) { m_bForceLevelOne = bForce; }

  // Stores the template; the first character of a template puts the template's own sheet into
  // the template's shared stat table under "CHAR_SHEET"; that table becomes this character's.
  void SetTemplate(const CharacterTemplateData* pTemplate);
  // Sets the stat table's level, enhance and rank from the record's growth components, the
  // level raised by nLevelAdd (the team's CONTENT_TEAM_LEVEL_ADD). Nothing without a record.
  void Refresh(int32_t nLevelAdd);
  // The rule Refresh applies to the components it read.
  void RefreshLevels(const stCharacterGrowth& growth, int32_t nLevelAdd);

  // FactorTableTarget
  void RefreshTeamStat() override;
  FactorTable* GetTeamStat() override;
  std::shared_ptr<FactorTable> GetBuffFactorTable() override;
  FactorTable* GetTeamStatSimulation(eItemStorageType eStorageType, double dCacheSeconds) override;

 private:
  stCharacterGrowth _ReadGrowth() const;

  CharacterInstanceData* m_charInstanceData = nullptr;
  const CharacterTemplateData* m_TemplateData = nullptr;
  CharacterFactorTable m_CharacterFactorTable{true};
  eTeamType m_TeamType = eTeamType::TEAM_1;
  bool m_bForceLevelOne = false;
};
