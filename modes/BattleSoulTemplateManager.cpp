/*
 * Reads the battle-soul table and answers lookups in it. InitData binds _LoadTextAsset as the
 * loader's callback, and that parses the text and sorts its sheets by name: the info sheet gives
 * the ladder rows, and every other array sheet becomes a stage list under its own name. A ladder
 * row names its stage list by key, so a caller gets the ladder first and then passes that key to
 * the stage lookup. Until the callback has run, the lookups return null.
 */
#include "modes/BattleSoulTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "data/TableRows.h"

void BattleSoulTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_strRequireCondition = VornaGlobal::GetString(nodeData, "REQUIRE_CONDITION");
  m_strBattleSoulStageListKey = VornaGlobal::GetString(nodeData, "BATTLE_SOUL_STAGE_LIST_KEY");
  m_strReturnItemTKey = VornaGlobal::GetString(nodeData, "BATTLE_SOUL_RETURN_ITEM_TKEY");
  m_dReturnItemCount = VornaGlobal::GetDouble(nodeData, "BATTLE_SOUL_RETURN_ITEM_COUNT");
  m_strRecoveryItemTKey = VornaGlobal::GetString(nodeData, "CHAR_RECOVERY_ITEM_TKEY");
  m_dRecoveryItemCount = VornaGlobal::GetDouble(nodeData, "CHAR_RECOVERY_ITEM_COUNT");
  m_strReviveItemTKey = VornaGlobal::GetString(nodeData, "CHAR_REVIVE_ITEM_TKEY");
  m_dReviveItemCount = VornaGlobal::GetDouble(nodeData, "CHAR_REVIVE_ITEM_COUNT");
  // The next five values come from the HORN columns, though the members leave that word out: how
  // often horns can be bought, what is paid and what is given.
  m_nBuyCount = VornaGlobal::GetInteger(nodeData, "HORN_BUY_COUNT");
  m_strCostTKey = VornaGlobal::GetString(nodeData, "HORN_COST_TKEY");
  m_dCostCount = VornaGlobal::GetDouble(nodeData, "HORN_COST_COUNT");
  m_strRewardTKey = VornaGlobal::GetString(nodeData, "HORN_REWARD_TKEY");
  m_dRewardCount = VornaGlobal::GetDouble(nodeData, "HORN_REWARD_COUNT");
  m_nRefreshCount = VornaGlobal::GetInteger(nodeData, "BATTLE_SOUL_REFRESH_COUNT");
  // The members called reset are read from the REFRESH_BUY and REFRESH_COST columns.
  // m_nRefreshCount above is the separate count of the re-rolls themselves.
  m_nResetCount = VornaGlobal::GetInteger(nodeData, "BATTLE_SOUL_REFRESH_BUY_COUNT");
  m_strResetCostTKey = VornaGlobal::GetString(nodeData, "BATTLE_SOUL_REFRESH_COST_TKEY");
  m_dResetCostCount = VornaGlobal::GetDouble(nodeData, "BATTLE_SOUL_REFRESH_COST_COUNT");
}

void BattleSoulStageTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_nStageNumber = VornaGlobal::GetInteger(nodeData, "STAGE");
  m_nRelativeDecreaseLevel = VornaGlobal::GetInteger(nodeData, "RELATIVE_DECREASE_LEVEL");
  m_nRelativeIncreaseLevel = VornaGlobal::GetInteger(nodeData, "RELATIVE_INCREASE_LEVEL");
  m_strClearPackage = VornaGlobal::GetString(nodeData, "CLEAR_PACKAGE");
  m_nClearPackageCount = VornaGlobal::GetInteger(nodeData, "CLEAR_PACKAGE_COUNT");
  m_strBonusPackage = VornaGlobal::GetString(nodeData, "BONUS_PACKAGE");
  m_nBonusPackageCount = VornaGlobal::GetInteger(nodeData, "BONUS_PACKAGE_COUNT");
}

void BattleSoulTemplateManager::InitData() {
  LoadDataFile(VornaString::BATTLE_SOUL_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &BattleSoulTemplateManager::_LoadTextAsset));
}

// Text that yields no root leaves both dictionaries as they were. A member that is not an array is
// skipped without a log entry.
void BattleSoulTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::BATTLE_SOUL_TEMPLATE);
  if (!root) return;
  for (const auto& member : root->Members()) {
    // Named references, not bindings: the row visitors capture them.
    const std::string& strSheet = member.first;
    const json::NodePtr& sheet = member.second;
    if (!sheet->IsArray()) continue;
    if (strSheet == VornaString::BATTLE_SOUL_INFO) {
      ForEachRow(sheet, [&](const json::NodePtr& row) {
        const std::string strKey = VornaGlobal::GetString(row, VornaString::TEMPLATE_KEY);
        // Checked before the row is built, so a repeated key is logged and the earlier row, with
        // any pointer handed out to it, stays untouched. The return leaves only this visitor call,
        // not the loader.
        if (m_dicBattleSoulTemplateData.Contains(strKey)) {
          LogTableError(VornaString::BATTLE_SOUL_TEMPLATE, strKey, "listed twice; the first row is kept");
          return;
        }
        auto pData = std::make_unique<BattleSoulTemplateData>();
        pData->LoadData(strKey, row);
        m_dicBattleSoulTemplateData.Add(strKey, std::move(pData));
      });
      // Keeps the info sheet from also being stored as a stage list below.
      continue;
    }
    // Any other array sheet counts as a stage list, whatever its name. A name already present gets
    // the new rows appended to its list.
    StageList* pList = m_dicBattleSoulStageTemplateData.Find(strSheet);
    if (!pList) {
      // The list holds unique_ptr and cannot be copied, so it goes in empty and is filled in place
      // through the pointer found again here. A sheet without rows therefore still leaves an empty
      // list behind, not a missing one.
      m_dicBattleSoulStageTemplateData.Add(strSheet, StageList{});
      pList = m_dicBattleSoulStageTemplateData.Find(strSheet);
    }
    ForEachRow(sheet, [&](const json::NodePtr& row) {
      auto pStage = std::make_unique<BattleSoulStageTemplateData>();
      // Stages get an empty key because they are found by index. The order of the rows in the
      // sheet is the order of the list; STAGE is stored but never used for sorting.
      pStage->LoadData(std::string(), row);
      pList->push_back(std::move(pStage));
    });
  }
}

// Null until a ladder row has been loaded, so callers must check it.
const BattleSoulTemplateData* BattleSoulTemplateManager::GetDefaultTemplateData() const {
  return m_dicBattleSoulTemplateData.Empty() ? nullptr : m_dicBattleSoulTemplateData.begin()->second.get();
}

const BattleSoulTemplateData* BattleSoulTemplateManager::GetBattleSoulTemplateData(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicBattleSoulTemplateData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

// strListKey is a sheet name, normally taken from a ladder's BATTLE_SOUL_STAGE_LIST_KEY. Null
// means no such sheet; a list that is returned can still be empty, so check its size before
// indexing.
const BattleSoulTemplateManager::StageList* BattleSoulTemplateManager::GetBattleSoulStageTemplateData(
    std::string_view strListKey) const {
  if (strListKey.empty()) return nullptr;
  return m_dicBattleSoulStageTemplateData.Find(strListKey);
}
