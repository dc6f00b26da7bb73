/*
 * Keeps a total per stat, summed from a list of keyed sheets at the table's four levels. SetChange
 * stores the levels and calls InitData, which rebuilds the totals and reuses each sheet's cached
 * values while its levels are unchanged. Other methods add to the totals directly or merge in
 * another table, and those additions last only until the next rebuild.
 */
#include "data/FactorTable.h"

#include "data/StatSheetTable.h"
#include "platform/engine/Log.h"

void FactorTable::AddSheet(const std::string& strKey, const BaseStatSheet* pSheet) {
  stFactorBaseStatSheet entry;
  entry.BASE_STAT_SHEET = pSheet;
  for (auto& [strEntryKey, existing] : m_listSheets) {
    if (strEntryKey == strKey) {
      // Replaces in place, so the entry keeps its position, and the fresh cache forces a
      // recalculation at the next InitData.
      existing = std::move(entry);
      return;
    }
  }
  m_listSheets.emplace_back(strKey, std::move(entry));
}

// The totals still include the removed sheet until InitData runs.
bool FactorTable::RemoveSheet(std::string_view strKey) {
  for (auto it = m_listSheets.begin(); it != m_listSheets.end(); ++it) {
    if (it->first == strKey) {
      m_listSheets.erase(it);
      return true;
    }
  }
  return false;
}

// The pointer refers into the vector, so adding or removing a sheet can invalidate it.
const stFactorBaseStatSheet* FactorTable::_FindEntry(std::string_view strKey) const {
  for (const auto& [strEntryKey, entry] : m_listSheets) {
    if (strEntryKey == strKey) return &entry;
  }
  return nullptr;
}

// Null means either no such key or an entry with a null sheet; IsSheet tells the two apart.
const BaseStatSheet* FactorTable::GetSheet(std::string_view strKey) const {
  const stFactorBaseStatSheet* pEntry = _FindEntry(strKey);
  return pEntry ? pEntry->BASE_STAT_SHEET : nullptr;
}

void FactorTable::SetChange(int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper) {
  m_nLevel = nLevel;
  m_nEnhance = nEnhance;
  m_nRank = nRank;
  m_nSuper = nSuper;
  InitData();
}

void FactorTable::InitData() {
  m_dicData.Clear();
  for (auto& [strKey, entry] : m_listSheets) {
    if (entry.CALCULATED && entry.LAST_LEVEL == m_nLevel && entry.LAST_ENHANCE == m_nEnhance &&
        entry.LAST_RANK == m_nRank && entry.LAST_SUPER == m_nSuper) {
      for (const auto& [eStat, dValue] : entry.CALC_VALUE) {
        if (dValue != 0) IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
      }
      continue;
    }
    entry.LAST_LEVEL = m_nLevel;
    entry.LAST_ENHANCE = m_nEnhance;
    entry.LAST_RANK = m_nRank;
    entry.LAST_SUPER = m_nSuper;
    // Stamped before the null check below, so a missing sheet is logged once and then, at the same
    // levels, passes as an empty cache.
    entry.CALCULATED = true;
    entry.CALC_VALUE.clear();
    if (!entry.BASE_STAT_SHEET) {
      // A sheet key the data does not know: that entry adds nothing, the others still count.
      engine::Log("Null CMNR");
      continue;
    }
    entry.CALC_VALUE.reserve(entry.BASE_STAT_SHEET->ROWS().size());
    for (const auto [eStat, dValue] :
         entry.BASE_STAT_SHEET->GetEnumerator(m_nLevel, m_nEnhance, m_nRank, m_nSuper, m_eFactorTableType)) {
      // A zero is cached but not added, which keeps the stat absent. That matters to IncreaseData,
      // which treats an absent stat differently from one at 0.
      if (dValue != 0) IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
      entry.CALC_VALUE.emplace_back(eStat, dValue);
    }
  }
}

// With 100 stored, MULTIPLE 0.2 gives 100 * 1.2 = 120; with nothing stored it gives 0.2. The order
// of calls therefore changes the result.
void FactorTable::IncreaseData(eStatType eStat, double dValue, eStatFormulaType eFormula, double dDefault) {
  (void)dDefault;
  double dCurrent = 0;
  if (!m_dicData.TryGet(eStat, dCurrent)) {
    m_dicData.Set(eStat, dValue);
    return;
  }
  switch (eFormula) {
    case eStatFormulaType::PLUS:
      m_dicData.Set(eStat, dCurrent + dValue);
      break;
    case eStatFormulaType::MULTIPLE:
      m_dicData.Set(eStat, dCurrent * (1.0 + dValue));
      break;
    default:
      break;
  }
}

double FactorTable::_GetSheetStat(eStatType eStat, int32_t nLevel, int32_t nEnhance, int32_t nRank,
                                  int32_t nSuper) const {
  double dSum = 0;
  for (const auto& [strKey, entry] : m_listSheets) {
    if (entry.BASE_STAT_SHEET) {
      dSum += entry.BASE_STAT_SHEET->GetStat(eStat, nLevel, nEnhance, nRank, nSuper, m_eFactorTableType);
    }
  }
  return dSum;
}

double FactorTable::GetSheetStatData(eStatType eStat, int32_t nLevel, int32_t nEnhance, int32_t nRank,
                                     int32_t nSuper) const {
  if (m_bLockLevel) return _GetSheetStat(eStat, m_nLevel, m_nEnhance, m_nRank, m_nSuper);
  return _GetSheetStat(eStat, nLevel, nEnhance, nRank, nSuper);
}

void FactorTable::CopyFactorData(const FactorTable& other) {
  if (&other == this) {
    // IncreaseData writes to the dictionary being read, so adding a table to itself walks a
    // snapshot. Each value doubles: 5 becomes 10.
    const StatDictionary dicCopy = other.m_dicData;
    for (const auto& [eStat, dValue] : dicCopy) IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
    return;
  }
  for (const auto& [eStat, dValue] : other.m_dicData) IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
}

void FactorTable::Copy(const FactorTable& other) {
  const bool bOtherLevels = other.m_bLockLevel;
  const int32_t nLevel = bOtherLevels ? other.m_nLevel : m_nLevel;
  const int32_t nEnhance = bOtherLevels ? other.m_nEnhance : m_nEnhance;
  const int32_t nRank = bOtherLevels ? other.m_nRank : m_nRank;
  const int32_t nSuper = bOtherLevels ? other.m_nSuper : m_nSuper;
  std::vector<eStatType> listStats;
  listStats.reserve(other.m_dicData.Size());
  // The stats are collected first because other may be this table, whose dictionary the next loop
  // modifies.
  for (const auto& entry : other.m_dicData) listStats.push_back(entry.first);
  for (const eStatType eStat : listStats) {
    IncreaseData(eStat, other._GetSheetStat(eStat, nLevel, nEnhance, nRank, nSuper), eStatFormulaType::PLUS);
  }
}

void FactorTable::FormulaCopy(const FactorTable& other) {
  const StatSheetTable* pSheets = StatSheetTable::Instance();
  const StatDictionary dicCopy = other.m_dicData;  // other may be this table
  for (const auto& [eStat, dValue] : dicCopy) IncreaseData(eStat, dValue, pSheets->GetStatFormulaType(eStat));
}

// The sheets are shared by pointer, not duplicated. InitData comes last because it needs both the
// entries and the levels, and since it computes from sheets alone, values added by code do not
// reach the clone.
std::unique_ptr<FactorTable> FactorTable::Clone() const {
  auto pClone = std::make_unique<FactorTable>();
  for (const auto& [strKey, entry] : m_listSheets) pClone->AddSheet(strKey, entry.BASE_STAT_SHEET);
  pClone->m_bLockLevel = m_bLockLevel;
  pClone->m_nLevel = m_nLevel;
  pClone->m_nEnhance = m_nEnhance;
  pClone->m_nRank = m_nRank;
  pClone->m_nSuper = m_nSuper;
  pClone->InitData();
  return pClone;
}

// Drops only the pointers to the sheets; the sheets themselves belong to the stat-sheet table.
void FactorTable::Clear() {
  m_dicData.Clear();
  m_listSheets.clear();
  m_pBonusSheet = nullptr;
  m_bLockLevel = false;
  m_nLevel = 1;
  m_nEnhance = 0;
  m_nRank = 0;
  m_nSuper = 0;
}
