#pragma once
// A stat table: one number per stat kind, rebuilt from the sheets it holds at its level, enhance
// level, rank and super level, plus numbers that code adds directly. Equipment, owned items,
// skills, buffs and team bonuses all hand their stats around in this form.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/BaseStatSheet.h"
#include "data/StatType.h"

class LevelBonusSheet;

// How a stat table holds one sheet, with that table's cache of the sheet's values.
struct stFactorBaseStatSheet {
  const BaseStatSheet* BASE_STAT_SHEET = nullptr;  // shared, owned by the stat-sheet table
  int32_t LAST_LEVEL = 0;
  int32_t LAST_ENHANCE = 0;
  int32_t LAST_RANK = 0;
  int32_t LAST_SUPER = 0;
  std::vector<std::pair<eStatType, double>> CALC_VALUE;  // every row's value at the stamps, row order
  // False until the first rebuild after the entry was added: fresh stamps of 0 must not pass
  // for a cache of a table at level 0.
  bool CALCULATED = false;
};

class FactorTable {
 public:
  static constexpr const char* CHAR_SHEET = "CHAR_SHEET";
  static constexpr const char* EQUIP_CHAR_SHEET = "EQUIP_CHAR_SHEET";

  FactorTable() = default;
  explicit FactorTable(eFactorTableType eType) : m_eFactorTableType(eType) {}

  // When set, sheet lookups given a level use the table's own levels instead.
  bool LOCK_LEVEL() const { return m_bLockLevel; }
  void LOCK_LEVEL(bool bLock) { m_bLockLevel = bLock; }
  eFactorTableType FACTOR_TABLE_TYPE() const { return m_eFactorTableType; }
  void FACTOR_TABLE_TYPE(eFactorTableType eType) { m_eFactorTableType = eType; }
  const StatDictionary& DIC_DATA() const { return m_dicData; }
  // Held and cleared, never consulted by a computation yet.
  LevelBonusSheet* BONUS_SHEET() const { return m_pBonusSheet; }
  void BONUS_SHEET(LevelBonusSheet* pSheet) { m_pBonusSheet = pSheet; }
  int32_t LEVEL() const { return m_nLevel; }
  int32_t ENHANCE() const { return m_nEnhance; }
  int32_t RANK() const { return m_nRank; }
  int32_t SUPER() const { return m_nSuper; }

  // A new entry with an empty cache, in place of any entry of that key. Values are not rebuilt.
  void AddSheet(const std::string& strKey, const BaseStatSheet* pSheet);
  bool RemoveSheet(std::string_view strKey);
  bool IsSheet(std::string_view strKey) const { return _FindEntry(strKey) != nullptr; }
  int GetSheetCount() const { return static_cast<int>(m_listSheets.size()); }
  const BaseStatSheet* GetSheet(std::string_view strKey) const;
  const std::vector<std::pair<std::string, stFactorBaseStatSheet>>& SHEETS() const { return m_listSheets; }

  // Stores the four levels and rebuilds.
  void SetChange(int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper);
  // Rebuilds the values from the sheets; a sheet whose cache matches the levels is not asked again.
  void InitData();

  double GetFactorData(eStatType eStat) const { return m_dicData.Get(eStat); }
  // Absent: stores the bare value whatever the formula. PLUS sums, MULTIPLE scales by (1 + value),
  // any other formula leaves the stat unchanged. dDefault is kept for callers and not used.
  void IncreaseData(eStatType eStat, double dValue, eStatFormulaType eFormula = eStatFormulaType::PLUS,
                    double dDefault = 0);
  void DecreaseData(eStatType eStat, double dValue) { m_dicData.Set(eStat, m_dicData.Get(eStat) - dValue); }
  void SetData(eStatType eStat, double dValue) { m_dicData.Set(eStat, dValue); }
  void RemoveData(eStatType eStat) { m_dicData.Remove(eStat); }

  // The stat summed over every sheet at the given levels (the table's own when LOCK_LEVEL).
  double GetSheetStatData(eStatType eStat, int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper) const;
  double GetSheetStatData(eStatType eStat) const {
    return _GetSheetStat(eStat, m_nLevel, m_nEnhance, m_nRank, m_nSuper);
  }

  // Every value of other added with PLUS.
  void CopyFactorData(const FactorTable& other);
  // For each stat other holds, other's sheet sum of it at this table's levels (other's own when
  // other is LOCK_LEVEL) added with PLUS; values code added to other are not carried.
  void Copy(const FactorTable& other);
  // Every value of other added with the stat's "STAT_FORMULA" rule.
  void FormulaCopy(const FactorTable& other);
  // Same sheets (fresh caches), LOCK_LEVEL and levels, type NORMAL, no bonus sheet, rebuilt.
  std::unique_ptr<FactorTable> Clone() const;
  // No values, no sheets, no bonus sheet, unlocked, level 1 and the rest 0; the type stays.
  void Clear();

 protected:
  double _GetSheetStat(eStatType eStat, int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper) const;

 private:
  const stFactorBaseStatSheet* _FindEntry(std::string_view strKey) const;

  bool m_bLockLevel = false;
  eFactorTableType m_eFactorTableType = eFactorTableType::NORMAL;
  StatDictionary m_dicData;
  std::vector<std::pair<std::string, stFactorBaseStatSheet>> m_listSheets;  // insertion order, few entries
  LevelBonusSheet* m_pBonusSheet = nullptr;
  int32_t m_nLevel = 1;
  int32_t m_nEnhance = 0;
  int32_t m_nRank = 0;
  int32_t m_nSuper = 0;
};
