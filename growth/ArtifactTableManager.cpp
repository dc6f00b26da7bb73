/*
 * Loads the personal and the guild artifacts from one table text into two separate dictionaries
 * and looks rows up by item key. InitData binds the loader, which parses the root and passes each
 * section to the same reading routine. The dictionaries own the rows; lookups hand out plain
 * pointers that callers must not delete.
 */
#include "growth/ArtifactTableManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

namespace {

// Find yields a pointer to the owning unique_ptr, or null, so a hit is unwrapped once more to
// reach the row.
const ArtifactTableData* FindRow(const ArtifactTableManager::ArtifactDictionary& dicData, std::string_view strKey) {
  if (strKey.empty()) return nullptr;
  const auto* ppData = dicData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

}  // namespace

// The row's identity for lookups is ITEM_TKEY, not strKey. The price is read from the column
// PURCHASE_ITEM_COST, though its getter says COUNT.
void ArtifactTableData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  m_strkey = strKey;
  m_strItemTKey = VornaGlobal::GetString(nodeData, "ITEM_TKEY");
  m_strMissionConditionKey = VornaGlobal::GetString(nodeData, "MISSION_CONDITION_KEY");
  m_strPurchaseItemTKey = VornaGlobal::GetString(nodeData, "PURCHASE_ITEM_TKEY");
  m_lPurchaseItemCount = VornaGlobal::GetLong(nodeData, "PURCHASE_ITEM_COST");
  m_strDescCondition = VornaGlobal::GetString(nodeData, "DESC_CONDITION");
  m_strItemRewardTKey = VornaGlobal::GetString(nodeData, "ITEM_REWARD_TKEY");
  m_dItemRewardCount = VornaGlobal::GetDouble(nodeData, "ITEM_REWARD_COUNT");
}

void ArtifactTableManager::InitData() {
  LoadDataFile(VornaString::ARTIFACT_TABLE, DataFileLoaderFunc::Bind(this, &ArtifactTableManager::_LoadArtifactTable));
}

void ArtifactTableManager::_LoadArtifactTable(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::ARTIFACT_TABLE);
  if (!root) return;
  // The sections do not affect each other: a repeated key ends only its own section, and one key
  // may stand in both.
  _LoadSection(VornaGlobal::GetArray(root, "ARTIFACT_TABLE"), m_dicArtifactTableData);
  _LoadSection(VornaGlobal::GetArray(root, "GUILD_ARTIFACT_TABLE"), m_dicGuildArtifactTableData);
}

void ArtifactTableManager::_LoadSection(const json::NodePtr& section, ArtifactDictionary& dicData) {
  if (!section) return;
  for (const json::NodePtr& row : section->Elements()) {
    // Entries that are no objects are passed over without a log line.
    if (!row || !row->IsObject()) continue;
    auto pData = std::make_unique<ArtifactTableData>();
    pData->LoadData(std::string(), row);
    // A copy, because the row is moved into the dictionary while the key is still needed for the
    // log.
    const std::string strItemKey = pData->ITEM_TKEY();
    if (strItemKey.empty()) {
      LogTableError(VornaString::ARTIFACT_TABLE, strItemKey, "no item key; skipped");
      continue;
    }
    // A repeated key means the section is out of order: the rows after it are not trusted.
    if (!dicData.Add(strItemKey, std::move(pData))) {
      LogTableError(VornaString::ARTIFACT_TABLE, strItemKey, "listed twice; the rest of the section is not read");
      // Rows already filed stay: keys A, B, A, C leave A and B, and C is never reached.
      return;
    }
  }
}

const ArtifactTableData* ArtifactTableManager::GetTableData(std::string_view strItemKey) const {
  return FindRow(m_dicArtifactTableData, strItemKey);
}

const ArtifactTableData* ArtifactTableManager::GetGuildTableData(std::string_view strItemKey) const {
  return FindRow(m_dicGuildArtifactTableData, strItemKey);
}
