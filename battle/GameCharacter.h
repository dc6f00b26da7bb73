#pragma once
// The battle engine: its runtime characters, the character manager with the character tables
// and the team stat tables, and the buffs that feed characters' stats. This header: one runtime
// character, the battle's model of a character apart from its scene object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BaseObject.h"
#include "data/CharacterFactorTable.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTypes.h"
#include "data/FactorTableTarget.h"
#include "platform/engine/Delegate.h"

// The owned character record of the player's data; the record type comes with the player's
// records, the battle only points at it.
class CharacterInstanceData;
class SkillData;

// One normal attack or active skill a fighting character can use.
class GameCharacterSkillData {
 public:
  const SkillData* SKILL_DATA = nullptr;
  // The place in the character's list: normal attack n, or active skill n.
  int32_t m_nSkillIndex = 0;
  bool m_bLearned = true;
  bool m_bBlock = false;
  // Game time of the last use; never used yet when below 0.
  double m_dLastUseTime = -1;
  int32_t m_nComboCount = 0;

  // Learned, not blocked and past its cool-down at game time dNow.
  bool IsAvailable(double dNow) const;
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

  // Normal attacks and active skills from the template's lists, with their skill rows (a key
  // without a row keeps a null SKILL_DATA). Selection is cleared.
  void InitSkills();
  const std::vector<GameCharacterSkillData>& LIST_NORMAL_ATTACK() const { return m_listNormalAttack; }
  std::vector<GameCharacterSkillData>& LIST_ACTIVE_SKILL() { return m_listActiveSkill; }
  const GameCharacterSkillData* GetNormalAttack(int32_t nIndex) const;
  // Below 1000: normal attack n; from 1000: active skill n - 1000. Out of range selects nothing.
  void SelectSkill(int32_t nValue);
  GameCharacterSkillData* SELECT_SKILL() const { return m_pSelectSkill; }
  // The first active skill in list order that is learned, not blocked and off cool-down; null
  // when there is none.
  GameCharacterSkillData* GetAvailableSkill();
  // Stats as the battle reads them (team stats included), in single precision.
  float ATTACK_SPEED();
  float MOVE_SPEED();

  // Forwarded to the linked scene character; nothing while not linked.
  std::any GetData(std::string_view strKey, const ObjectArgs& args) override;
  void ThrowEventObject(std::string_view strKey, const ObjectArgs& args) override;
  void ThrowEventInt(std::string_view strKey, int32_t nValue) override;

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
  std::vector<GameCharacterSkillData> m_listNormalAttack;
  std::vector<GameCharacterSkillData> m_listActiveSkill;
  GameCharacterSkillData* m_pSelectSkill = nullptr;
};
