/*
 * Reads the two tables into maps and answers lookups from them. Stage rows become templates
 * grouped by episode in table order, while game info values stay as text and are turned into
 * numbers at each request. Reward keys are kept as names when a row is read and are resolved to
 * packages on first use, so the stage table itself does not need the packages loaded. The
 * templates stay owned here; callers receive plain pointers.
 */
#include "stage/StageManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/RewardPackageManager.h"
#include "data/TableLog.h"
#include "data/TableRows.h"
#include "stage/TypedRowTable.h"

namespace {

// A name's position is its eGameInfoData number: "BOSS_MULTIPLE" stands at index 4 and the enum
// value is 4. _LoadGameInfo casts the index straight to the enum, so both lists must keep the same
// order.
constexpr std::array<std::string_view, 12> kGameInfoNames = {
    "STAGE_NORMAL_MON_COUNT", "STAGE_ELITE_MON_COUNT", "STAGE_SUPER_ELITE_MON_COUNT",
    "STAGE_BOSS_MON_COUNT",   "BOSS_MULTIPLE",         "SUPER_ELITE_MULTIPLE",
    "ELITE_MULTIPLE",         "NORMAL_MON_SIZE",       "ELITE_MON_SIZE",
    "SUPER_ELITE_MON_SIZE",   "BOSS_MON_SIZE",         "COUNT"};

// A missing array gives an empty list, and null or empty elements are dropped, so the result may
// be shorter than the array.
std::vector<std::string> ReadKeyList(const json::NodePtr& nodeData, std::string_view strKey) {
  std::vector<std::string> listKey;
  const json::NodePtr arrKey = VornaGlobal::GetArray(nodeData, strKey);
  if (!arrKey) return listKey;
  for (const json::NodePtr& element : arrKey->Elements()) {
    std::string strValue = element ? element->AsString() : std::string();
    if (!strValue.empty()) listKey.push_back(std::move(strValue));
  }
  return listKey;
}

// The whole text must be one number, otherwise the answer is zero. As an integer "12" gives 12,
// while "12a", " 12", "+12", an empty text and a value too large for the type give 0. The end
// check is needed because from_chars accepts "12a" and merely stops at the "a".
template <class TNumber>
TNumber ParseNumber(const std::string& strText) {
  TNumber number{};
  const char* pEnd = strText.data() + strText.size();
  const auto [ptr, ec] = std::from_chars(strText.data(), pEnd, number);
  return ec == std::errc{} && ptr == pEnd ? number : TNumber{};
}

}  // namespace

// ---- StageTemplateData ----

StageTemplateData::StageTemplateData(const json::NodePtr& nodeData) {
  m_nEpisodeId = VornaGlobal::GetInteger(nodeData, VornaString::EPISODE_ID);
  m_nActId = VornaGlobal::GetInteger(nodeData, VornaString::ACT_ID);
  m_nStageLevelMin = VornaGlobal::GetInteger(nodeData, "LEVEL_MIN");
  m_nStageLevelMax = VornaGlobal::GetInteger(nodeData, "LEVEL_MAX");
  m_strSpawnKey = VornaGlobal::GetString(nodeData, VornaString::PHASE_SPAWN_KEY);
  m_strFirstItemTKey = VornaGlobal::GetString(nodeData, "FIRST_ITEM_TKEY");
  m_nFirstItemCount = VornaGlobal::GetInteger(nodeData, "FIRST_ITEM_COUNT");
  m_strJoinCostItemTKey = VornaGlobal::GetString(nodeData, "COST_ITEM_TKEY");
  m_nJoinCostItemCount = VornaGlobal::GetInteger(nodeData, "COST_ITEM_COUNT");
  m_strFindTombTKey = VornaGlobal::GetString(nodeData, VornaString::FIND_TOMB_TKEY);
  m_strFindWraithTowerTKey = VornaGlobal::GetString(nodeData, "FIND_WRAITH_TOWER_TKEY");
  const int32_t nTeamType = VornaGlobal::GetInteger(nodeData, "TEAM_INSTANCE_TYPE");
  const IStageTeamTypeCheck* pCheck = TeamTypeCheck::Get();
  // With no check registered, 99 is kept as read; with one that does not know 99, it becomes 0.
  m_nTeamInstanceType = !pCheck || pCheck->IsTeamInstanceType(nTeamType) ? nTeamType : 0;
  m_arrRewardPackage = ReadKeyList(nodeData, "REWARD_PACKAGE");
  m_arrClearRewardPackage = ReadKeyList(nodeData, "CLEAR_REWARD_PACKAGE");
  m_arrFailRewardPackage = ReadKeyList(nodeData, "FAIL_REWARD_PACKAGE");
  m_arrMopupRewardPackage = ReadKeyList(nodeData, "MOPUP_REWARD_PACKAGE");
}

const StageTemplateData::RewardList& StageTemplateData::_Resolve(std::optional<RewardList>& listCache,
                                                                 const std::vector<std::string>& arrKey) {
  // The optional tells "not resolved yet" from "resolved to nothing", so a list whose keys were
  // all unknown is not looked up again. The first result is kept for good, so the first use must
  // come after the reward packages are loaded.
  if (listCache) return *listCache;
  listCache.emplace();
  const RewardPackageManager* pRewards = RewardPackageManager::Instance();
  for (const std::string& strKey : arrKey) {
    if (const RewardPackageTemplate* pPackage = pRewards->GetPackageTemplate(strKey)) listCache->push_back(pPackage);
  }
  return *listCache;
}

// ---- StageManager ----

void StageManager::InitData() {
  // The two loads fill separate maps and neither reads the other's data.
  LoadDataFile(VornaString::GAME_INFO, DataFileLoaderFunc::Bind(this, &StageManager::_LoadGameInfo));
  LoadDataFile(VornaString::STAGE_TEMPLATE, DataFileLoaderFunc::Bind(this, &StageManager::_LoadStageTemplate));
}

void StageManager::_LoadStageTemplate(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::STAGE_TEMPLATE);
  if (!root) return;
  ForEachSheetRow(
      root,
      [&](const std::string&, const json::NodePtr& row) {
        auto pStage = std::make_unique<StageTemplateData>(row);
        // The first row of an episode creates its list. Rows repeating an act are kept too, and
        // GetStage answers the earliest. Holding each template by unique_ptr keeps its address
        // fixed while the list grows, which matters because progress records store the plain
        // pointer.
        m_dicStageTemplate[pStage->EPISODE_ID()].push_back(std::move(pStage));
      },
      VornaString::STAGE_TEMPLATE, "a row is not an object; skipped");
}

void StageManager::_LoadGameInfo(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::GAME_INFO);
  if (!root) return;
  ForEachTypedRow(root, kGameInfoNames, [this](const json::NodePtr& row, size_t nIndex, const std::string& strType) {
    // emplace never overwrites, so a repeated type keeps its first value and reports false in
    // second. Returning true goes on to the next row.
    if (m_dicGameInfo.emplace(static_cast<eGameInfoData>(nIndex), VornaGlobal::GetString(row, "VALUE")).second) {
      return true;
    }
    // A repeated type ends the table's read; what was read before stays.
    LogTableError(VornaString::GAME_INFO, strType, "listed twice; the rest of the table is not read");
    return false;
  });
}

const StageManager::StageList* StageManager::GetStageList(int32_t nEpisode) const {
  const auto it = m_dicStageTemplate.find(nEpisode);
  // An entry is created only together with a row, so IsValidEpisode can take a found list as proof
  // that the episode exists.
  return it == m_dicStageTemplate.end() ? nullptr : &it->second;
}

const StageTemplateData* StageManager::GetStage(int32_t nEpisode, int32_t nAct) const {
  const StageList* pList = GetStageList(nEpisode);
  if (!pList) return nullptr;
  for (const auto& pStage : *pList) {
    if (pStage->ACT_ID() == nAct) return pStage.get();
  }
  return nullptr;
}

int32_t StageManager::GetStageMaxActID(int32_t nEpisode) const {
  const StageList* pList = GetStageList(nEpisode);
  if (!pList || pList->empty()) return 0;
  // Starts from a real act rather than 0, so the answer is always an act of the list: acts 3, 7
  // and 5 give 7.
  int32_t nMax = pList->front()->ACT_ID();
  for (const auto& pStage : *pList) nMax = std::max(nMax, pStage->ACT_ID());
  return nMax;
}

std::string StageManager::GetDataString(eGameInfoData eType) const {
  const auto it = m_dicGameInfo.find(eType);
  // An absent type gives an empty text, which the number readers below turn into 0.
  return it == m_dicGameInfo.end() ? std::string() : it->second;
}

int32_t StageManager::GetDataInteger(eGameInfoData eType) const { return ParseNumber<int32_t>(GetDataString(eType)); }

float StageManager::GetDataFloat(eGameInfoData eType) const { return ParseNumber<float>(GetDataString(eType)); }
