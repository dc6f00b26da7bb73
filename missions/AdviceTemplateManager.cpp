/*
 * Loads the tips table into an ordered dictionary and answers lookups from it. InitData hands the
 * file to _LoadTextAsset, which makes one AdviceTemplateData per row; the manager owns these, and
 * the lists it gives out only borrow pointers to them. GetAdviceFindData needs no loaded table, as
 * it works from the mission step alone.
 */
#include "missions/AdviceTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "data/TableRows.h"
#include "missions/MissionTemplateManager.h"

void AdviceTemplateData::LoadData(const json::NodePtr& nodeData) {
  m_eTabType = static_cast<eAdviceType>(VornaGlobal::GetInteger(nodeData, "TAB_TYPE"));
  m_strAdviceTKey = VornaGlobal::GetString(nodeData, "ADVICE_TKEY");
  m_strName = VornaGlobal::GetString(nodeData, "NAME");
  m_strDesc = VornaGlobal::GetString(nodeData, "DESC");
  m_strDesc1 = VornaGlobal::GetString(nodeData, "DESC_1");
  m_strIcon = VornaGlobal::GetString(nodeData, "ICON");
}

void AdviceTemplateManager::InitData() {
  LoadDataFile(VornaString::ADVICE_TEMPLATE, DataFileLoaderFunc::Bind(this, &AdviceTemplateManager::_LoadTextAsset));
}

void AdviceTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::ADVICE_TEMPLATE);
  // A text without a usable root or sheet adds no tips and leaves those already held in place.
  if (!root) return;
  const json::NodePtr sheet = VornaGlobal::GetArray(root, VornaString::ADVICE_TEMPLATE);
  if (!sheet) return;
  ForEachRow(sheet, [&](const json::NodePtr& row) {
    auto pData = std::make_unique<AdviceTemplateData>();
    pData->LoadData(row);
    // Copied, not referenced: pData is moved away in the next call, while the key is still needed
    // for the log line.
    const std::string strKey = pData->ADVICE_TKEY();
    if (!m_dicAdviceTemplate.Add(strKey, std::move(pData))) {
      LogTableError(VornaString::ADVICE_TEMPLATE, strKey, "listed twice; the first row is kept");
    }
  });
}

std::vector<stAdviceData> AdviceTemplateManager::GetListAdviceTemplateData(eAdviceType eType,
                                                                           std::string_view strFindKey) const {
  std::vector<stAdviceData> listData;
  // Stays null when the key is not on this tab; the second pass then lists every tip of the tab
  // unselected. With tips a, b, c on the tab and find key b, the result is b (selected), a, c.
  const AdviceTemplateData* pSelect = nullptr;
  for (const auto& [strKey, pData] : m_dicAdviceTemplate) {
    if (pData->TAB_TYPE() == eType && strKey == strFindKey) {
      pSelect = pData.get();
      listData.push_back({true, pSelect});
      break;
    }
  }
  for (const auto& [strKey, pData] : m_dicAdviceTemplate) {
    if (pData->TAB_TYPE() == eType && pData.get() != pSelect) listData.push_back({false, pData.get()});
  }
  return listData;
}

std::unique_ptr<AdviceFindData> AdviceTemplateManager::GetAdviceFindData(const stMissionTemplateData& step) {
  if (step.REWARD_ITEM_TKEY.empty()) return nullptr;
  auto pFind = std::make_unique<AdviceFindData>();
  // The key is not looked up here, so it may name a tip the table lacks.
  pFind->ADVICE_KEY = step.ADVICE_TKEY.empty() ? step.REWARD_ITEM_TKEY : step.ADVICE_TKEY;
  pFind->TAB_INDEX = step.ADVICE_TYPE;
  return pFind;
}
