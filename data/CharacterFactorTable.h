#pragma once
// The stat table a fighting character carries: its template's sheet table read at the
// character's level, enhance and rank, the item and skill tables added during play, and the
// current HP kept as a fraction of maximum HP. Totals are rebuilt only when a change marked them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CalcStatType.h"
#include "data/FactorTable.h"
#include "data/FactorTableTarget.h"
#include "platform/engine/Delegate.h"

// Raised after every change of a character's HP fraction; HP boards re-read it.
using HPRefresh = engine::Delegate<void()>;

class CharacterFactorTable {
 public:
  // bTargetCharacterUpdate: whether HP gains act (clones used for previews leave them off).
  explicit CharacterFactorTable(bool bTargetCharacterUpdate);

  FactorTableTarget* TARGET_CHARACTER() const { return m_pTargetCharacter; }
  void TARGET_CHARACTER(FactorTableTarget* pTarget) { m_pTargetCharacter = pTarget; }

  // The character sheet table: normally the template's, shared by every character of it.
  const std::shared_ptr<FactorTable>& CHAR_FACTOR_TABLE() const { return m_pCharFactorTable; }
  void SetCharacterFactorTable(std::shared_ptr<FactorTable> pTable) { m_pCharFactorTable = std::move(pTable); }
  // Stores the levels the sheet table is read at; nothing is recomputed.
  void SetChange(int32_t nLevel, int32_t nEnhance, int32_t nRank) {
    m_nLevel = nLevel;
    m_nEnhance = nEnhance;
    m_nRank = nRank;
  }
  int32_t LEVEL() const { return m_nLevel; }
  int32_t ENHANCE() const { return m_nEnhance; }
  int32_t RANK() const { return m_nRank; }

  // ---- item and skill tables (held by reference, never copied) ----
  void AddItemFactorTable(const std::string& strKey, std::shared_ptr<FactorTable> pTable);
  // Marks item totals and team stats in any case.
  void RemoveItemFactorTable(std::string_view strKey);
  // Removes every item table whose key contains strText; marks only when one went.
  void RemoveItemFactorTablePrefix(std::string_view strText);
  const FactorTable* GetItemFactorTable(std::string_view strKey) const;
  void AddSkillFactorTable(const std::string& strKey, std::shared_ptr<FactorTable> pTable);
  // Marks only when a table went.
  void RemoveSkillFactorTable(std::string_view strKey);
  void RemoveSkillFactorTablePrefix(std::string_view strText);
  bool HasSkillFactorTable(std::string_view strKey) const;
  FactorTable* GetSkillFactorTable(std::string_view strKey) const;
  void RefreshSkillFactor() { m_bRefreshSkillFactor = true; }
  // Forgets the sheet table and every item and skill table; fixed values and flags stay.
  void ClearFactorTable();

  // ---- reads ----
  // The stat summed over the sheet table's sheets at the character's levels.
  double GetCharacterFactorData(eStatType eStat) const;
  // From the "CHAR_SHEET" sheet; 0 without one.
  double GetSeedFactorData(eStatType eStat) const;
  float GetStatPerFactorData(eStatType eStat) const;
  float GetEnhanceStatPerFactorData(eStatType eStat) const;
  float GetRankStatPerFactorData(eStatType eStat) const;
  // Brings the totals up to date first.
  double GetItemAndSkillFactorData(eStatType eStat);

  // ---- HP ----
  double CURRENT_HP_PER() const { return m_dCurrentHPPer; }
  // Stores the fraction and brings the character back to life.
  void InitHP(double dFraction);
  // Does nothing on a table without HP gains. Both forms start from the current HP rounded to
  // 3 decimals, clamp to [0, max HP], and kill the character at 0.
  void IncreaseCurrentHP(double dAmount);
  void DecreaseCurrentHP(double dAmount);
  void RefreshDelegate() const { m_RefreshHP.Invoke(); }
  engine::MulticastDelegate<void()>& REFRESH_HP() { return m_RefreshHP; }

  // ---- team stats ----
  bool REFRESH_TEAM_STAT() const { return m_bRefreshTeamStat; }
  void REFRESH_TEAM_STAT(bool bRefresh) { m_bRefreshTeamStat = bRefresh; }
  void CompleteRefreshTeamStat() { m_bRefreshTeamStat = false; }
  // Adds this character's share of its side's team stats (29 to 85) into table: heroes and
  // unbound tables pass their item and skill totals, others also their sheets' values.
  void ExportTeamStat(FactorTable& table);
  // Adds the item and skill totals of stats 0 to 28, 98 and 99 into table.
  void ExportExcludeTeamStat(FactorTable& table);

  // ---- derived values ----
  // Brings the totals up to date and marks the side's team table when this table changed, then
  // derives the value; 0 for an unknown type. pAdditional adds its item and skill percentages
  // (a skill's or a preview's extra stats). The dark spell's capacity, regain and use never take
  // team stats here. Never infinite or NaN: a value that cannot be derived reads 0.
  double GetCalcFactorData(eCalcStatType eType, bool bTeamStat, CharacterFactorTable* pAdditional = nullptr);
  // The same with the team stats of the side as it would be in that equipment set.
  double GetCalcSimulationFactorData(eCalcStatType eType, eItemStorageType eStorageType, bool bTeamStat,
                                     CharacterFactorTable* pAdditional = nullptr);

  // One value each. They do not mark the side's team table after a change of this table first;
  // GetCalcFactorData does.
  // Maximum HP; heroes' is log10-scaled in raid, arena and battle-soul runs (0 for an HP of 0).
  double _CalcStatHP(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcStatDamage(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcDPS(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcAttackSpeed(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcAttackCooltime(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcAccuracy(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcEvade(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcMoveSpeed(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcCriticalRate(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcCriticalDamage(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcCombat(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcDarkSpellMax(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcDarkSpellRPS(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcDarkSpellConsume(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcDarkSpellRpsTime(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcDarkSpellConsumeTime(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcMimicEncounter(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcMimicGoldPer(bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcMimicRebithStonePer(bool bTeamStat, CharacterFactorTable* pAdditional);

  // HP takes team stats only for a real equipment set (not INVENTORY); the dark spell values and
  // the stone-mimic bonus do take them.
  double _CalcSimulationStatHP(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationStatDamage(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationDPS(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationAttackSpeed(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationAttackCooltime(bool bTeamStat, eItemStorageType eStorageType,
                                       CharacterFactorTable* pAdditional);
  double _CalcSimulationAccuracy(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationEvade(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationMoveSpeed(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationCriticalRate(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationCriticalDamage(bool bTeamStat, eItemStorageType eStorageType,
                                       CharacterFactorTable* pAdditional);
  double _CalcSimulationCombat(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationDarkSpellMax(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationDarkSpellRPS(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationDarkSpellConsume(bool bTeamStat, eItemStorageType eStorageType,
                                         CharacterFactorTable* pAdditional);
  double _CalcSimulationDarkSpellRpsTime(bool bTeamStat, eItemStorageType eStorageType,
                                         CharacterFactorTable* pAdditional);
  double _CalcSimulationDarkSpellConsumeTime(bool bTeamStat, eItemStorageType eStorageType,
                                             CharacterFactorTable* pAdditional);
  double _CalcSimulationMimicEncounter(bool bTeamStat, eItemStorageType eStorageType,
                                       CharacterFactorTable* pAdditional);
  double _CalcSimulationMimicGoldPer(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  double _CalcSimulationMimicRebithStonePer(bool bTeamStat, eItemStorageType eStorageType,
                                            CharacterFactorTable* pAdditional);

  // Switches to fixed values for good: the named stats (others skipped) stand in for the item
  // totals at the next totals rebuild. Does nothing for a null map.
  void SetDicStat(const std::map<std::string, double>* pDicStat);
  bool IsFixedValues() const { return m_bFixedValues; }

  // No HP gains, same character, levels, item and skill tables, a private copy of the sheet
  // table, everything marked for rebuild; no HP, listeners or fixed values.
  std::unique_ptr<CharacterFactorTable> Clone() const;

 protected:
  void _RefreshTotalFactor();
  void _RefreshTeamStat();

 private:
  using TableList = std::vector<std::pair<std::string, std::shared_ptr<FactorTable>>>;
  static void _Put(TableList& list, const std::string& strKey, std::shared_ptr<FactorTable> pTable);
  static bool _RemoveContaining(TableList& list, std::string_view strText);
  void _ChangeHP(double dAmount);

  // Where the bound character fights: only heroes have a mode.
  enum class eCalcModeType { NONE, RAID, ARENA, BATTLE_SOUL };
  // What one derivation reads besides this table.
  struct stCalcContext {
    const FactorTable* TEAM = nullptr;  // null: no team stats
    CharacterFactorTable* ADDITIONAL = nullptr;
    eCalcModeType MODE = eCalcModeType::NONE;
  };
  eCalcModeType _GetCalcMode() const;
  // Reading the team table may rebuild it.
  stCalcContext _LiveContext(bool bTeamStat, CharacterFactorTable* pAdditional);
  stCalcContext _SimulationContext(bool bTeamStat, eItemStorageType eStorageType, CharacterFactorTable* pAdditional);
  // Sheet value grown by (1 + A)^(percent x 0.01): the common core of HP and damage.
  double _GrownStat(const stCalcContext& context, eStatType eBase, eStatType ePer, eStatType ePvpPer,
                    eStatType eRaidPer, eStatType eTeamPer, eStatType ePvpTeamPer, eStatType eRaidTeamPer);
  double _HP(const stCalcContext& context);
  double _AttackSpeed(const stCalcContext& context);
  double _MoveSpeed(const stCalcContext& context);
  // Sheet + item + team + additional of a flat percentage.
  double _FlatPercent(const stCalcContext& context, eStatType eStat, eStatType eTeamStat);
  double _CriticalDamage(const stCalcContext& context);
  double _DarkSpellMax(const stCalcContext& context, bool bDoubleBase);
  double _DarkSpellRate(const stCalcContext& context, eStatType eBase, eStatType ePer);
  double _CalcFactorData(eCalcStatType eType, bool bTeamStat, CharacterFactorTable* pAdditional);
  double _CalcSimulationFactorData(eCalcStatType eType, eItemStorageType eStorageType, bool bTeamStat,
                                   CharacterFactorTable* pAdditional);
  double _MimicEncounter(const stCalcContext& context);

  bool m_bTargetCharacterUpdate;
  FactorTableTarget* m_pTargetCharacter = nullptr;
  bool m_bFixedValues = false;
  engine::MulticastDelegate<void()> m_RefreshHP;
  std::shared_ptr<FactorTable> m_pCharFactorTable;
  TableList m_listItemFactorTable;
  TableList m_listSkillFactorTable;
  FactorTable m_ItemTotalFactorTable;
  FactorTable m_SkillTotalFactorTable;
  FactorTable m_ItemAndSkillTotalFactorTable;
  FactorTable m_FixedFactorTable;
  double m_dCurrentHPPer = 0;
  bool m_bRefreshSkillFactor = false;
  bool m_bRefreshItemFactor = false;
  bool m_bRefreshTeamStat = false;
  int32_t m_nLevel = 1;
  int32_t m_nEnhance = 0;
  int32_t m_nRank = 0;
};
