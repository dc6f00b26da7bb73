/*
 * Reads the bonus rows of each weapon set and turns them into team stats. LoadData groups valid
 * rows by SET_INDEX, and GetMakeFactorTable later adds the groups that the worn count reaches to
 * the caller's factor table.
 */
#include "growth/SetItemTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

void SetItemTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  m_strkey = strKey;
  // A set whose value is not an array has no bonuses.
  if (!nodeData || !nodeData->IsArray()) return;
  for (const json::NodePtr& row : nodeData->Elements()) {
    if (!row || !row->IsObject()) continue;
    stSetItemStat stat;
    const std::string strStat = VornaGlobal::GetString(row, "STAT_NAME");
    if (!TryParseStatType(strStat, stat.STAT_TYPE)) {
      LogTableError(VornaString::SET_ITEM_TEMPLATE, strKey, "unknown stat \"" + strStat + "\"; row skipped");
      continue;
    }
    stat.SET_INDEX = VornaGlobal::GetInteger(row, "SET_INDEX");
    stat.SEED = VornaGlobal::GetDouble(row, "SEED");
    stat.CORRECTION = VornaGlobal::GetDouble(row, "CORRECTION");
    // A linear search over a vector keeps the groups in the order of the table, which a sorted map
    // would lose.
    auto it = m_dicStatValue.begin();
    while (it != m_dicStatValue.end() && it->first != stat.SET_INDEX) ++it;
    if (it == m_dicStatValue.end()) it = m_dicStatValue.emplace(it, stat.SET_INDEX, StatList{});
    it->second.push_back(stat);
  }
}

const SetItemTemplateData::StatList* SetItemTemplateData::GetSetIndexStat(int32_t nSetIndex) const {
  for (const auto& [nIndex, listStat] : m_dicStatValue) {
    if (nIndex == nSetIndex) return &listStat;
  }
  return nullptr;
}

bool SetItemTemplateData::GetMakeFactorTable(stSetItemInfo& setItemInfo, FactorTable& factorTable) const {
  // Sorting comes before the GetAvgLevel calls, which average a step's best weapons.
  setItemInfo.Sort();
  bool bAdded = false;
  for (const auto& [nSetIndex, listStat] : m_dicStatValue) {
    // Steps add up: with 4 worn, steps 2 and 4 both count and step 6 is skipped.
    if (setItemInfo.SET_ITEM_COUNT < nSetIndex || listStat.empty()) continue;
    const int32_t nAvgLevel = setItemInfo.GetAvgLevel(nSetIndex);
    for (const stSetItemStat& stat : listStat) {
      // SEED 2, CORRECTION 0.5 and mean level 10 add 2 x 0.5 x 10 = 10.
      factorTable.IncreaseData(stat.STAT_TYPE, stat.GetCalcStat(nAvgLevel), eStatFormulaType::PLUS);
      bAdded = true;
    }
  }
  return bAdded;
}

void SetItemTemplateManager::InitData() {
  LoadDataFile(VornaString::SET_ITEM_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &SetItemTemplateManager::_LoadSetItemTemplate));
}
