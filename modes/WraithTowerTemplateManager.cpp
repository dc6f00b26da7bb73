/*
 * Loads the wraith-tower table and answers questions about its floors. InitData hands the file to
 * _LoadTextAsset, which sorts the rows of each sheet into the character map, the public rules or
 * the find rule. The lookups then turn a floor number into a map key by cycling through the rows,
 * so they depend on a finished load; before it, no floor has a row and none earns a reward.
 */
#include "modes/WraithTowerTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "data/TableRows.h"

namespace {
constexpr const char* kFindWraithTower = "FIND_WRAITH_TOWER";
}

void WraithTowerTemplateData::LoadData(const json::NodePtr& nodeData) {
  // A missing or null node leaves the default values in place.
  if (!nodeData || nodeData->IsNull()) return;
  INDEX = VornaGlobal::GetInteger(nodeData, "INDEX");
  EPISODE_TYPE = VornaGlobal::GetInteger(nodeData, "EPISODE");
  CHARACTER_TKEY = VornaGlobal::GetString(nodeData, "CHARACTER_TKEY");
  DESC = VornaGlobal::GetString(nodeData, "DESC");
  BUFF = VornaGlobal::GetString(nodeData, "BUFF");
  BUFF_CHARACTER_IMAGE = VornaGlobal::GetString(nodeData, "BUFF_CHARACTER_IMAGE");
  CHARACTER_SYMBOL_IMAGE = VornaGlobal::GetString(nodeData, "CHARACTER_SYMBOL_IMAGE");
}

void WraithTowerTemplateManager::InitData() {
  LoadDataFile(VornaString::WRAITH_TOWER_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &WraithTowerTemplateManager::_LoadTextAsset));
}

void WraithTowerTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::WRAITH_TOWER_TEMPLATE);
  if (!root) return;
  for (const auto& member : root->Members()) {
    // Named references, not bindings: the row visitors capture them.
    const std::string& strSheet = member.first;
    const json::NodePtr& sheet = member.second;
    // Members that are not arrays are passed over, so other values beside the sheets do no harm.
    if (!sheet->IsArray()) continue;
    ForEachRow(sheet, [&](const json::NodePtr& row) {
      if (strSheet == VornaString::WRAITH_TOWER_INFO) {
        WraithTowerTemplateData data;
        data.LoadData(row);
        // Copied out because the log text still needs the index after data has been moved from.
        const int32_t nIndex = data.INDEX;
        // emplace does not overwrite, so a repeated index keeps its first row and the load carries
        // on.
        if (!m_dicWraithTowerTemplateData.emplace(nIndex, std::move(data)).second) {
          LogTableError(VornaString::WRAITH_TOWER_TEMPLATE, strSheet,
                        "index " + std::to_string(nIndex) + " listed twice; the first row is kept");
        }
      } else if (strSheet == VornaString::PUBLIC) {
        // This sheet has one setting per row, as a key and a value. A key that is absent leaves
        // its default, an unknown one is ignored, and a repeated one takes the last value.
        WraithTowerPublicData& data = m_WraithTowerPublicData;
        const std::string strKey = VornaGlobal::GetString(row, VornaString::KEY);
        if (strKey == "SEQUENTIAL_INIT_TKEY")
          data.SEQUENTIAL_INIT_TKEY = VornaGlobal::GetString(row, VornaString::VALUE);
        if (strKey == "SEQUENTIAL_INIT_COUNT")
          data.SEQUENTIAL_INIT_COUNT = VornaGlobal::GetDouble(row, VornaString::VALUE);
        if (strKey == "SEQUENTIAL_WAIT_TIME")
          data.SEQUENTIAL_WAIT_TIME = VornaGlobal::GetInteger(row, VornaString::VALUE);
        if (strKey == "MAX_SEQUENTIAL_COUNT")
          data.MAX_SEQUENTIAL_COUNT = VornaGlobal::GetInteger(row, VornaString::VALUE);
        if (strKey == "MAX_REWARD_COUNT") data.MAX_REWARD_COUNT = VornaGlobal::GetInteger(row, VornaString::VALUE);
        if (strKey == "VIEW_ADS_MULTIPLE") data.VIEW_ADS_MULTIPLE = VornaGlobal::GetDouble(row, VornaString::VALUE);
      } else if (strSheet == kFindWraithTower) {
        // There is a single find rule, so with several rows the last one stands.
        m_WraithTowerFindData.MULTIPLE = VornaGlobal::GetInteger(row, "MULTIPLE");
        m_WraithTowerFindData.SEARCH_ITEM_TKEY = VornaGlobal::GetString(row, "SEARCH_ITEM_TKEY");
      }
    });
  }
}

const WraithTowerTemplateData* WraithTowerTemplateManager::GetWraithTowerTemplateData(int32_t nFloor) const {
  // With 8 rows the cycle is 7: floor 1 gives key 0, floor 7 key 6, and floor 8 key 0 again. The
  // 64-bit values keep the subtraction from overflowing at the lowest floor number.
  const int64_t lCycle = static_cast<int64_t>(GetCharacterCount()) - 1;
  const int64_t lStep = static_cast<int64_t>(nFloor) - 1;
  // A single row makes the cycle 0, and the remainder would divide by zero; the step is then used
  // as it is, so only floor 1 reaches key 0.
  const int64_t lKey = lCycle == 0 ? lStep : lStep % lCycle;
  const auto it = m_dicWraithTowerTemplateData.find(static_cast<int32_t>(lKey));
  return it == m_dicWraithTowerTemplateData.end() ? nullptr : &it->second;
}

const WraithTowerTemplateData* WraithTowerTemplateManager::GetWraithTowerTemplateData(int32_t nEpisode,
                                                                                      int32_t nFloor) const {
  return nEpisode == kWraithTowerEpisode ? GetWraithTowerTemplateData(nFloor) : nullptr;
}

bool WraithTowerTemplateManager::HaveRewardWraithTower(std::string_view strFindKey, int32_t nFloor) const {
  (void)strFindKey;
  const int32_t nMultiple = m_WraithTowerFindData.MULTIPLE;
  // The test for above 0 must come first, as it guards the remainder. The find key has no
  // influence: a MULTIPLE of 5 rewards floors 5, 10 and 15 for any key.
  return nMultiple > 0 && nFloor % nMultiple == 0;
}
