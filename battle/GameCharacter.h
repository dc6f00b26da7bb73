#pragma once
// The battle engine: its runtime characters, the character manager with the character tables
// and the team stat tables, and the buffs that feed characters' stats. This header: one runtime
// character, the battle's model of a character apart from its scene object.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
class SkillInstanceData;
class SkillInstanceManager;

enum class eGameCharacterSkillDataType : int32_t { NORMAL_ATTACK = 0, ACTIVE = 1, DEPENDENCY = 2 };

// One normal attack, active skill or dependency (passive) skill of a fighting character, with
// the stat tables of its skill templates at the skill's level.
class GameCharacterSkillData {
 public:
  using TemplateTableList = std::vector<std::pair<std::string, std::shared_ptr<FactorTable>>>;

  eGameCharacterSkillDataType m_GameCharacterSkillDataType = eGameCharacterSkillDataType::NORMAL_ATTACK;
  // The place in the character's list when added.
  int32_t m_nSkillIndex = 0;
  // The player's record (its level); null for unowned characters and unlearned skills.
  SkillInstanceData* m_SkillInstanceData = nullptr;
  const SkillData* SKILL_DATA = nullptr;
  // A skill without a record counts as learned at level 1 (monsters and display copies).
  bool m_bLearned = true;
  bool m_bBlock = false;
  // Game time of the last use; never used yet when below 0.
  double m_dLastUseTime = -1;
  int32_t m_nComboCount = 0;

  int32_t SKILL_LEVEL() const;
  // Rebuilds one table per skill template of combos A, B, C (a template named twice keeps one)
  // from the template's sheet, at the skill's level; a template without a sheet gets none.
  void RefreshFactorTable();
  const TemplateTableList& DIC_TEMPLATE_FACTOR_TABLE() const { return m_dicTemplateFactorTable; }
  FactorTable* GetFactorTable(std::string_view strTemplateKey) const;
  std::shared_ptr<FactorTable> GetFactorTablePtr(std::string_view strTemplateKey) const;
  bool IsDependencyStartSkill() const;
  // Puts every template table, at the skill's level, into pTarget as skill tables named
  // strPrefix + k + "_" + template key, k counting the tables in the order they were made.
  void Apply(const std::string& strPrefix, CharacterFactorTable* pTarget) const;
  void UseSkill(double dNow);
  // Learned (a record of level 0 never is), not blocked and past its cool-down at game time
  // dNow, strictly.
  bool IsAvailable(double dNow) const;
  bool AVAILABLE() const;

 private:
  TemplateTableList m_dicTemplateFactorTable;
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

  // Normal attacks, active skills and dependency skills from the template's lists: a key
  // without a skill row is skipped, a passive of data type NORMAL gives no dependency skill.
  // Records come from pSkills (the player's, by this character's unique id; none when null).
  // Selection is cleared.
  void InitSkills(const SkillInstanceManager* pSkills = nullptr);
  void AddNormalSkill(SkillInstanceData* pRecord, const SkillData* pSkillData);
  void AddSkill(SkillInstanceData* pRecord, const SkillData* pSkillData);
  void AddDependencySkill(SkillInstanceData* pRecord, const SkillData* pSkillData);
  // A record arriving later: the first active and the first dependency skill of its skill row
  // take it and rebuild their tables. Null does nothing.
  void SetSkillInstanceData(SkillInstanceData* pRecord);
  // A record about to be dropped: every attack and skill holding it lets go of it.
  void ForgetSkillInstanceData(const SkillInstanceData* pRecord);
  const std::vector<GameCharacterSkillData>& LIST_NORMAL_ATTACK() const { return m_listNormalAttack; }
  std::vector<GameCharacterSkillData>& LIST_ACTIVE_SKILL() { return m_listActiveSkill; }
  std::vector<GameCharacterSkillData>& LIST_SKILL() { return m_listActiveSkill; }
  std::vector<GameCharacterSkillData>& LIST_DEPENDENCY_SKILL() { return m_listDependencySkill; }
  const GameCharacterSkillData* GetNormalAttack(int32_t nIndex) const;
  GameCharacterSkillData* GetNormalSkillByIndex(int32_t nIndex);
  GameCharacterSkillData* GetSkillByIndex(int32_t nIndex);
  GameCharacterSkillData* GetDependencySkill(int32_t nIndex);
  // Position in the active list, -1 when absent.
  int32_t GetSkillIndex(const GameCharacterSkillData* pSkill) const;
  // Below 1000: normal attack n; from 1000: active skill n - 1000. Out of range selects nothing.
  void SelectSkill(int32_t nValue);
  GameCharacterSkillData* SELECT_SKILL() const { return m_pSelectSkill; }
  void SELECT_SKILL(GameCharacterSkillData* pSkill) { m_pSelectSkill = pSkill; }
  // The first active skill in list order that is learned, not blocked and off cool-down; null
  // when there is none.
  GameCharacterSkillData* GetAvailableSkill();
  // Spawn area; effects use it for their drawing order. TOP_AREA (1000) until the spawner sets it.
  int32_t PHASE_AREA_TYPE() const { return m_nAreaType; }
  void PHASE_AREA_TYPE(int32_t nAreaType) { m_nAreaType = nAreaType; }
  // The partner-brand heroes (types 14 to 21).
  bool IsNftCharacter() const;

  // ---- skill tables on stat tables ----
  // Active use: the skill's template table under "ACTIVE_USE_SKILL_" + S + "_" + T and the
  // tables of this character's dependency skills that belong to it.
  void PushFactor(const GameCharacterSkillData* pSkill, std::string_view strTemplateKey);
  // The combat formula's working table: start dependencies skipped; kind from the skill's own
  // place.
  static void PushFactor(CharacterFactorTable* pTable, GameCharacter* pOwner, const GameCharacterSkillData* pSkill,
                         std::string_view strTemplateKey);
  // Party buffs: into pTarget's table, with pOwner's dependency skills.
  static void PushFactor(GameCharacter* pOwner, GameCharacter* pTarget, const GameCharacterSkillData* pSkill,
                         std::string_view strTemplateKey);
  // Removes the tables pushed for this skill and only those: another skill whose key starts
  // with this one's and "_" keeps its tables.
  void PopFactor(const GameCharacterSkillData* pSkill);
  void PushStartFactor(const GameCharacterSkillData* pSkill);
  void PopStartFactor(const GameCharacterSkillData* pSkill);

  // Stats as the battle reads them (team stats included), in single precision.
  float ATTACK_SPEED();
  float MOVE_SPEED();

  // Forwarded to the linked scene character; nothing while not linked.
  std::any GetData(std::string_view strKey, const ObjectArgs& args) override;
  void ThrowEventObject(std::string_view strKey, const ObjectArgs& args) override;
  void ThrowEventInt(std::string_view strKey, int32_t nValue) override;
  // The named bone of the linked scene character; null while not linked.
  engine::Transform* GetChild(std::string_view strName) const;

  // FactorTableTarget
  void RefreshTeamStat() override;
  FactorTable* GetTeamStat() override;
  std::shared_ptr<FactorTable> GetBuffFactorTable() override;
  FactorTable* GetTeamStatSimulation(eItemStorageType eStorageType, double dCacheSeconds) override;

 private:
  stCharacterGrowth _ReadGrowth() const;
  // 1 for the first active skill, 2 for the second, else 0.
  int32_t _TargetKind(const GameCharacterSkillData* pSkill) const;
  // Applies the dependency skills of kind nKind into pTable and notes the keys in dicKeys.
  void _ApplyDependencies(int32_t nKind, const std::string& strPrefix, CharacterFactorTable* pTable,
                          bool bStartIncluded, bool bStartOnly, std::vector<std::string>* pKeys) const;
  void _NoteKey(std::map<std::string, std::vector<std::string>, std::less<>>& dic, const std::string& strSkill,
                const std::string& strKey);
  static void _PopKeys(std::map<std::string, std::vector<std::string>, std::less<>>& dic, const std::string& strSkill,
                       CharacterFactorTable& table);

  CharacterInstanceData* m_charInstanceData = nullptr;
  const CharacterTemplateData* m_TemplateData = nullptr;
  CharacterFactorTable m_CharacterFactorTable{true};
  eTeamType m_TeamType = eTeamType::TEAM_1;
  bool m_bForceLevelOne = false;
  std::vector<GameCharacterSkillData> m_listNormalAttack;
  std::vector<GameCharacterSkillData> m_listActiveSkill;
  std::vector<GameCharacterSkillData> m_listDependencySkill;
  GameCharacterSkillData* m_pSelectSkill = nullptr;
  int32_t m_nAreaType = 1000;
  // Skill table keys put into this character's table, by skill key: what Pop removes exactly.
  std::map<std::string, std::vector<std::string>, std::less<>> m_dicActiveUseKey;
  std::map<std::string, std::vector<std::string>, std::less<>> m_dicStartKey;
};
