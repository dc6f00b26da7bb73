/*
 * Loads the refinery table into two keyed dictionaries, one for lines and one for recipes, plus a
 * list that gives recipes an index. InitData hands the file to _LoadTextAsset, which sorts rows by
 * the section they stand in. The dictionaries own the templates; the list and all lookups give out
 * plain pointers into them. Lookups answer null for what they cannot find, so callers have to test
 * the result.
 */
#include "buildings/RefineryTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

void RefineryTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_strUpgradeCostTKey = VornaGlobal::GetString(nodeData, "UPGRADE_COST");
  m_strCostItemTKey = VornaGlobal::GetString(nodeData, "COST_ITEM_TKEY");
  m_dCostItemCount = VornaGlobal::GetDouble(nodeData, "COST_ITEM_COUNT");
  // The column is in minutes, and REFINERY_TIME() returns it unconverted.
  m_dRefineryTime = VornaGlobal::GetDouble(nodeData, "MINUTE");
  m_dLevelAdd = VornaGlobal::GetDouble(nodeData, "ADD");
  m_dLevelAddUp = VornaGlobal::GetDouble(nodeData, "ADD_UP");
  m_dDecreasePer = VornaGlobal::GetDouble(nodeData, "DECREASE_PER");
  m_strOpenCondition = VornaGlobal::GetString(nodeData, "CONDITION_KEY");
  m_strBuyCostTKey = VornaGlobal::GetString(nodeData, "BUY_COST_TKEY");
  m_dBuyCostCount = VornaGlobal::GetDouble(nodeData, "BUY_COST_COUNT");
  m_strName = VornaGlobal::GetString(nodeData, "NAME");
}

void RefineTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_strMakeItemTKey = VornaGlobal::GetString(nodeData, "REFINE_ITEM_TKEY");
  m_dMakeItemCount = VornaGlobal::GetDouble(nodeData, "REFINE_ITEM_COUNT");
  m_dMakeItemCountUp = VornaGlobal::GetDouble(nodeData, "REFINE_ITEM_COUNT_UP");
}

void RefineryTemplateManager::InitData() {
  LoadDataFile(VornaString::REFINERY_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &RefineryTemplateManager::_LoadTextAsset));
}

void RefineryTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::REFINERY_TEMPLATE);
  if (!root) return;
  // Sections may come in any order, since no row needs another one while loading. A section that
  // fits none of the branches is passed over without a log entry.
  for (const auto& [strSection, section] : root->Members()) {
    if (strSection == "REFINERY" && section->IsObject()) {
      for (const auto& [strKey, row] : section->Members()) {
        auto pData = std::make_unique<RefineryTemplateData>();
        pData->LoadData(strKey, row);
        if (!m_dicRefineryTemplateData.Add(strKey, std::move(pData))) {
          LogTableError(VornaString::REFINERY_TEMPLATE, strKey, "listed twice; the first row is kept");
        }
      }
    } else if (strSection == "REFINE" && section->IsObject()) {
      for (const auto& [strKey, row] : section->Members()) {
        auto pData = std::make_unique<RefineTemplateData>();
        pData->LoadData(strKey, row);
        // Taken before the move, as pData is empty afterwards. The address stays good because the
        // dictionary holds the template through a unique_ptr, whatever happens to its own storage.
        const RefineTemplateData* pRaw = pData.get();
        if (!m_dicRefineTemplateData.Add(strKey, std::move(pData))) {
          LogTableError(VornaString::REFINERY_TEMPLATE, strKey, "listed twice; the first row is kept");
          // Must skip the push below: the refused duplicate is destroyed, and the list would keep
          // a dangling pointer to it. It also keeps the list and the dictionary equal in length.
          continue;
        }
        m_listRefineTemplateData.push_back(pRaw);
      }
    } else if (section->IsArray()) {
      for (const json::NodePtr& row : section->Elements()) {
        if (VornaGlobal::GetString(row, VornaString::KEY) == "DECREASE_LEVEL_START") {
          m_PublicData.DECREASE_LEVEL_START = VornaGlobal::GetInteger(row, VornaString::VALUE);
        }
      }
    }
  }
}

const RefineryTemplateData* RefineryTemplateManager::GetRefineryTemplateData(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicRefineryTemplateData.Find(strKey);
  // Find gives the address of the stored unique_ptr, or null, so a hit has to be unwrapped once
  // more to reach the template.
  return ppData ? ppData->get() : nullptr;
}

const RefineTemplateData* RefineryTemplateManager::GetRefineTemplateData(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicRefineTemplateData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

const RefineTemplateData* RefineryTemplateManager::GetRefineTemplateData(int32_t nIndex) const {
  // With three recipes the valid indexes are 0 to 2. The negative test must come before the cast,
  // which would turn -1 into a huge size_t.
  if (nIndex < 0 || nIndex >= GetRefineCount()) return nullptr;
  return m_listRefineTemplateData[static_cast<size_t>(nIndex)];
}

double RefineryTemplateManager::GetMakeItemCount(eBoostMode eMode, const RefineTemplateData* pRefine) {
  if (!pRefine) return 0;
  switch (eMode) {
    case eBoostMode::OFF:
      return pRefine->MAKE_ITEM_COUNT();
    case eBoostMode::ON:
      return pRefine->MAKE_ITEM_COUNT_UP();
  }
  // Reached when eMode holds a number other than the two named modes, which an enum with a fixed
  // underlying type can do after a cast.
  return 0;
}
