/*
 * Loads the competition table and answers lookups in it. InitData passes the table's text to
 * _LoadTextAsset, which walks the root's members as sheets: the sheet that carries the table's own
 * name gives one template per row, and each other array sheet becomes one reward table filed under
 * the sheet's name. Two dictionaries own the results and the lookups lend plain pointers into
 * them, so a lookup finds nothing before the text has been loaded. A template's condition is
 * fetched from another manager on first use, not during the load.
 */
#include "missions/BreezeMissionTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "data/TableRows.h"
#include "missions/MissionTemplateManager.h"
#include "platform/engine/Log.h"

void BreezeMissionTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_nPriority = VornaGlobal::GetInteger(nodeData, "PRIORITY");
  m_nType = VornaGlobal::GetInteger(nodeData, "TYPE");
  m_strConditionTKey = VornaGlobal::GetString(nodeData, "CONDITION_KEY");
  // Drops a condition resolved for an earlier key, so the next CONDITION_DATA call looks up the
  // key just read.
  m_pConditionData = nullptr;
  m_lStartDate = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "START_DATE"));
  m_lEndDate = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "END_DATE"));
  m_strRewardTKey = VornaGlobal::GetString(nodeData, "REWARD_TKEY");
  m_strName = VornaGlobal::GetString(nodeData, "NAME");
  m_strDesc = VornaGlobal::GetString(nodeData, "DESC");
  m_strTitle = VornaGlobal::GetString(nodeData, "TITLE");
}

const MissionConditionData* BreezeMissionTemplateData::CONDITION_DATA() const {
  // The member is mutable, so this const getter can store what it finds. A miss leaves it null and
  // the next call searches again; an empty key never reaches the other manager.
  if (!m_pConditionData && !m_strConditionTKey.empty()) {
    m_pConditionData = MissionTemplateManager::Instance()->GetMissionConditionData(m_strConditionTKey);
  }
  return m_pConditionData;
}

void BreezeMissionRewardData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  // The base part has been read by now; a sheet that is no array adds no rows.
  if (!nodeData || !nodeData->IsArray()) return;
  ForEachRow(nodeData, [&](const json::NodePtr& row) {
    stBreezeRankingReward reward;
    // The cast does not check the number. A type outside the enum, such as 7, is stored as it is
    // and then matches neither of the two lookups.
    reward.BREEZE_REWARD_TYPE = static_cast<eBreezeReward>(VornaGlobal::GetInteger(row, "REWARD_TYPE"));
    reward.RANKING = VornaGlobal::GetInteger(row, "RANKING");
    reward.MIN_PER = VornaGlobal::GetFloat(row, "MIN_PER");
    reward.MAX_PER = VornaGlobal::GetFloat(row, "MAX_PER");
    reward.MIN_SCORE = VornaGlobal::GetLong(row, "MIN_SCORE");
    reward.MAX_SCORE = VornaGlobal::GetLong(row, "MAX_SCORE");
    reward.REWARD_PACKAGE = VornaGlobal::GetString(row, "REWARD_PACKAGE");
    reward.REWARD_PACKAGE_COUNT = VornaGlobal::GetInteger(row, "REWARD_PACKAGE_COUNT");
    reward.POST_TITLE = VornaGlobal::GetString(row, "POST_TITLE");
    reward.POST_DESC = VornaGlobal::GetString(row, "POST_DESC");
    // Rows are appended in table order, and both lookups depend on that order when several rows
    // match.
    m_listReward.push_back(std::move(reward));
  });
}

bool BreezeMissionRewardData::GetRankingReward(int32_t nRank, stBreezeRankingReward& reward) const {
  reward = {};
  for (const stBreezeRankingReward& row : m_listReward) {
    // The type is tested too, because rows of the other types also carry a RANKING field, which
    // may hold the same number.
    if (row.BREEZE_REWARD_TYPE == eBreezeReward::RANKING && row.RANKING == nRank) {
      reward = row;
      return true;
    }
  }
  return false;
}

bool BreezeMissionRewardData::GetRankingReward(float fPer, stBreezeRankingReward& reward) const {
  reward = {};
  bool bFound = false;
  for (const stBreezeRankingReward& row : m_listReward) {
    // Both ends of a band are inclusive, and the loop runs on after a match. With bands 0 to 0.1
    // and 0.1 to 0.3, a value equal to the shared bound fits both and the later row wins. The
    // negated test also skips a NaN, for which every comparison is false.
    if (row.BREEZE_REWARD_TYPE != eBreezeReward::PER || !(row.MIN_PER <= fPer && fPer <= row.MAX_PER)) continue;
    reward = row;
    bFound = true;
  }
  return bFound;
}

void BreezeMissionTemplateManager::InitData() {
  LoadDataFile(VornaString::BREEZE_MISSION_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &BreezeMissionTemplateManager::_LoadTextAsset));
}

void BreezeMissionTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::BREEZE_MISSION_TEMPLATE);
  // Text that gives no root leaves both dictionaries as they were.
  if (!root) return;
  for (const auto& member : root->Members()) {
    // Named references, not bindings: the row visitors capture them.
    const std::string& strSheet = member.first;
    const json::NodePtr& sheet = member.second;
    if (strSheet.empty() || !sheet->IsArray()) continue;
    if (strSheet == VornaString::BREEZE_MISSION_TEMPLATE) {
      ForEachRow(sheet, [&](const json::NodePtr& row) {
        const std::string strKey = VornaGlobal::GetString(row, "TEMPLATE_KEY");
        if (strKey.empty()) engine::Log("Error BREEZE KEY");
        if (m_dicTemplateData.Contains(strKey)) {
          LogTableError(VornaString::BREEZE_MISSION_TEMPLATE, strKey, "listed twice; the first row is kept");
          return;
        }
        auto pData = std::make_unique<BreezeMissionTemplateData>();
        pData->LoadData(strKey, row);
        m_dicTemplateData.Add(strKey, std::move(pData));
      });
      continue;
    }
    if (m_dicRewardData.Contains(strSheet)) continue;  // the first sheet of a name is kept
    auto pReward = std::make_unique<BreezeMissionRewardData>();
    pReward->LoadData(strSheet, sheet);
    m_dicRewardData.Add(strSheet, std::move(pReward));
  }
}

const BreezeMissionTemplateData* BreezeMissionTemplateManager::GetMissionTemplateData(std::string_view strKey) const {
  // Find yields a pointer to the stored unique_ptr, or null for an absent key, hence the two
  // steps. The dictionary keeps ownership, so callers must not delete the result.
  const auto* ppData = m_dicTemplateData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

const BreezeMissionRewardData* BreezeMissionTemplateManager::GetMissionRewardData(std::string_view strKey) const {
  const auto* ppData = m_dicRewardData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}
