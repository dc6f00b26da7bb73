/*
 * Loads two JSON tables, the stat sheets by key and the rule by which a stat's added values
 * combine, then answers lookups from memory. InitData binds one reader to each file; a lookup made
 * before its reader has run finds no sheet, or the PLUS default set in the constructor.
 */
#include "data/StatSheetTable.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

StatSheetTable::StatSheetTable() { m_arrFormulaType.fill(eStatFormulaType::PLUS); }

void StatSheetTable::InitData() {
  LoadDataFile(VornaString::STAT_SHEET, DataFileLoaderFunc::Bind(this, &StatSheetTable::_LoadSheetData));
  LoadDataFile(VornaString::STAT_FORMULA, DataFileLoaderFunc::Bind(this, &StatSheetTable::_LoadStatFormula));
}

void StatSheetTable::_LoadSheetData(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::STAT_SHEET);
  if (!root) return;
  m_dicStatSheet.Reserve(m_dicStatSheet.Size() + root->Size());
  for (const auto& [strKey, node] : root->Members()) {
    if (m_dicStatSheet.Contains(strKey)) {
      LogTableError(VornaString::STAT_SHEET, strKey, "sheet listed twice; the first is kept");
      continue;
    }
    m_dicStatSheet.Add(strKey, std::make_unique<BaseStatSheet>(strKey, node));
  }
}

void StatSheetTable::_LoadStatFormula(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::STAT_FORMULA);
  if (!root) return;
  for (const auto& [strGroup, group] : root->Members()) {
    if (!group->IsObject()) {
      // A null group is passed over silently; other non-objects are logged.
      if (!group->IsNull()) LogTableError(VornaString::STAT_FORMULA, strGroup, "group is not an object; skipped");
      continue;
    }
    for (const auto& [strStat, entry] : group->Members()) {
      if (strStat.empty() || entry->IsNull()) continue;
      eStatType eStat{};
      // Names that match no stat are skipped without a log entry.
      if (!TryParseStatType(strStat, eStat)) continue;
      // A separate flag is needed because PLUS is both the default and a listed value. The flags
      // span groups, so a stat under two groups counts as listed twice.
      if (m_arrFormulaListed[StatIndex(eStat)]) {
        LogTableError(VornaString::STAT_FORMULA, strStat, "stat listed twice; the first is kept");
        continue;
      }
      m_arrFormulaListed[StatIndex(eStat)] = true;
      // Exactly "A" selects MULTIPLE; other texts give PLUS.
      m_arrFormulaType[StatIndex(eStat)] =
          VornaGlobal::GetString(entry, VornaString::TYPE) == "A" ? eStatFormulaType::MULTIPLE : eStatFormulaType::PLUS;
    }
  }
}

const BaseStatSheet* StatSheetTable::GetStatSheet(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  // The table keeps ownership; callers get a borrowed pointer.
  const std::unique_ptr<BaseStatSheet>* ppSheet = m_dicStatSheet.Find(strKey);
  return ppSheet ? ppSheet->get() : nullptr;
}

eStatFormulaType StatSheetTable::GetStatFormulaType(eStatType eStat) const {
  return IsStatType(eStat) ? m_arrFormulaType[StatIndex(eStat)] : eStatFormulaType::PLUS;
}
