/*
 * Loads stat bonus sheets from JSON text and adds their bonuses to a set of stats. InitData
 * registers _LoadLevelBonusSheet as the reader, and that makes one LevelBonusSheet per key. The
 * sheet's constructor works out which steps overlap; ApplyBonus relies on that and on the map's
 * largest-first order. GetLevelBonusSheet lends out a sheet that the table keeps owning.
 */
#include "data/LevelBonusTable.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

LevelBonusSheet::LevelBonusSheet(std::string strKey, const json::NodePtr& nodeData) : m_strKey(std::move(strKey)) {
  if (!nodeData || !nodeData->IsArray()) return;
  for (const json::NodePtr& row : nodeData->Elements()) {
    if (row->IsNull()) continue;
    eStatType eStat{};
    // Skipped before its step is stored, so a later row with the same step can still be taken.
    if (!TryParseStatType(VornaGlobal::GetString(row, "STAT_NAME"), eStat)) continue;
    stLevelBonusData data;
    data.MULTIPLE = VornaGlobal::GetInteger(row, "MULTIPLE");
    data.STAT_TYPE = eStat;
    data.STAT_VALUE = VornaGlobal::GetFloat(row, VornaString::VALUE);
    if (!m_dicLevelBonusData.emplace(data.MULTIPLE, data).second) {
      LogTableError(VornaString::LEVEL_BONUS_SHEET, m_strKey,
                    "step " + std::to_string(data.MULTIPLE) + " listed twice; the first row is kept");
    }
  }
  // Largest step first: each row learns the larger steps it divides, so a level they count is
  // not counted again by it.
  std::vector<int32_t> listWalked;
  // With steps 20, 10 and 5, row 10 gets {20} and row 5 gets {20, 10}.
  for (auto& [nStep, data] : m_dicLevelBonusData) {
    if (nStep != 0) {
      for (const int32_t nLarger : listWalked) {
        if (static_cast<int64_t>(nLarger) % nStep == 0) data.LIST_DUPLICATE_MULTIPLE.push_back(nLarger);
      }
    }
    listWalked.push_back(nStep);
  }
}

// At level 23 with steps 10 and 5, step 10 counts 2 levels (10, 20), and step 5 counts 23 / 5 = 4
// less those 2, so 2 (5, 15). The counts pass through m_dicTemp, a member, so calls on one sheet
// must not overlap.
void LevelBonusSheet::ApplyBonus(StatDictionary& dicData, int32_t nLevel) {
  for (const auto& [nStep, data] : m_dicLevelBonusData) {
    // In 64 bits: a hostile step of -1 must not overflow the division.
    int64_t lCount = nStep != 0 ? static_cast<int64_t>(nLevel) / nStep : 0;
    for (const int32_t nLarger : data.LIST_DUPLICATE_MULTIPLE) {
      const auto it = m_dicTemp.find(nLarger);
      if (it != m_dicTemp.end()) lCount -= it->second;
    }
    if (lCount < 1) continue;
    double dValue = 0;
    if (dicData.TryGet(data.STAT_TYPE, dValue)) {
      dicData.Set(data.STAT_TYPE, dValue + static_cast<double>(data.STAT_VALUE * static_cast<float>(lCount)));
    }
    // Stored even when dicData lacks the stat: the larger step still claims its levels.
    m_dicTemp[nStep] = lCount;
  }
  m_dicTemp.clear();
}

void LevelBonusTable::InitData() {
  LoadDataFile(VornaString::LEVEL_BONUS_SHEET, DataFileLoaderFunc::Bind(this, &LevelBonusTable::_LoadLevelBonusSheet));
}

void LevelBonusTable::_LoadLevelBonusSheet(const std::string& strText) {
  if (strText.empty()) return;
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    LogTableError(
        VornaString::LEVEL_BONUS_SHEET, {},
        parsed.Ok() ? "root is not an object; nothing read" : "not JSON (" + parsed.m_strError + "); nothing read");
    return;
  }
  for (const auto& [strKey, node] : parsed.m_Node->Members()) {
    if (m_dicBonusSheet.Contains(strKey)) {
      LogTableError(VornaString::LEVEL_BONUS_SHEET, strKey, "sheet listed twice; the first is kept");
      continue;
    }
    // A node that is no array still gets a sheet, with no rows, so its name is found.
    m_dicBonusSheet.Add(strKey, std::make_unique<LevelBonusSheet>(strKey, node));
  }
}

LevelBonusSheet* LevelBonusTable::GetLevelBonusSheet(std::string_view strLevelBonusSheetName) const {
  if (strLevelBonusSheetName.empty()) return nullptr;
  const std::unique_ptr<LevelBonusSheet>* ppSheet = m_dicBonusSheet.Find(strLevelBonusSheetName);
  return ppSheet ? ppSheet->get() : nullptr;
}
