/*
 * Loads growth prices from two tables and works out what a step costs and how large a step a
 * balance covers. The manager reads each table into its own map; lookups then hand out a copied
 * curve or a pointer to a set of fixed rows. Curve prices come from one geometric sum: the Adjust
 * methods cut the step to the cap, round up and discount, and the Check methods call them with
 * ever smaller steps until the balance suffices. Until a table is loaded, its lookups find
 * nothing.
 */
#include "data/UpgradeCostManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

namespace {

// The whole percent as the tables were tuned: the single-precision 0.01, widened.
constexpr double kPercent = static_cast<double>(0.01f);
// GetNextRankUpgradeCost searches below this enhance.
constexpr int32_t kEnhanceSearchStart = 999999;

// seed x b^level x (b^add - 1) / (b - 1), multiplied in this order; b is formed in single
// precision and then widened.
double GeometricSum(double dSeed, float fPer, int32_t nLevel, int32_t nAdd) {
  // With seed 100, growth 0.5, level 1 and 2 levels, b is 1.5 and the result is 100 x 1.5 x (2.25
  // - 1) / 0.5 = 375, the same as 150 + 225 for the two levels one by one.
  const float fBase = 1.0f + fPer;
  const double dBase = static_cast<double>(fBase);
  // Without growth the series degenerates to 0 / 0; its limit is one seed per level.
  const double dSeries = dBase == 1.0 ? static_cast<double>(nAdd) : (std::pow(dBase, nAdd) - 1.0) / (dBase - 1.0);
  return dSeed * std::pow(dBase, nLevel) * dSeries;
}

// Divides by the raised factor instead of subtracting a share: a cost of 300 with 50 percent
// becomes about 200, not 150.
double Discount(double dCost, double dDecreasePer) { return dCost / (1.0 + dDecreasePer * kPercent); }

}  // namespace

// ---- stUpgradeCost ----

void stUpgradeCost::Parse(const json::NodePtr& nodeData) {
  MAX = VornaGlobal::GetInteger(nodeData, "MAX");
  REQUIRE_ITEM_ID = VornaGlobal::GetString(nodeData, "REQUIRE_ITEM_ID");
  // The seed is the price at b^0, so the first step, taken from level 1, already costs seed x b:
  // 150 for seed 100 and growth 0.5.
  REQUIRE_ITEM_SEED_COUNT = VornaGlobal::GetDouble(nodeData, "REQUIRE_ITEM_SEED");
  PER = VornaGlobal::GetFloat(nodeData, "PER");
  REQUIRE_ITEM_ID_2 = VornaGlobal::GetString(nodeData, "REQUIRE_ITEM_ID_2");
  REQUIRE_ITEM_SEED_COUNT_2 = VornaGlobal::GetDouble(nodeData, "REQUIRE_ITEM_SEED_2");
  PER_2 = VornaGlobal::GetFloat(nodeData, "PER_2");
}

double stUpgradeCost::GetRequireCount(int32_t nCurrentLevel, int32_t nAddLevel) const {
  if (!IsValidRequireItem1()) return 0;
  // Rounded once over the whole sum, not per level: with seed 1 and growth 0.5, two levels from
  // level 1 cost 1.5 + 2.25 = 3.75, so 4 and not 2 + 3. No cap or discount is applied here.
  return std::ceil(GeometricSum(REQUIRE_ITEM_SEED_COUNT, PER, nCurrentLevel, nAddLevel));
}

double stUpgradeCost::GetRequireCount_2(int32_t nCurrentLevel, int32_t nAddLevel) const {
  if (!IsValidRequireItem2()) return 0;
  return GeometricSum(REQUIRE_ITEM_SEED_COUNT_2, PER_2, nCurrentLevel, nAddLevel);
}

namespace {

// The levels of a step cut to the cap; 0 at the cap and for a step of no (or fewer than no) levels.
int32_t ClampStep(int32_t nCurrentLevel, int32_t nAddLevel, int64_t lCap) {
  if (nCurrentLevel >= lCap || nAddLevel <= 0) return 0;
  // At level 95 with cap 100, a step of 10 becomes 5. The result never exceeds nAddLevel, so the
  // narrowing cast loses nothing.
  return static_cast<int32_t>(std::min<int64_t>(nAddLevel, lCap - nCurrentLevel));
}

}  // namespace

double stUpgradeCost::GetAdjustRequireCount(int32_t& nAdjustAddLevel, int32_t nCurrentLevel, double dDecreasePer,
                                            int32_t nAddLimitLevel, int32_t nAddLevel) const {
  // Cleared before the first exit, so a row without a first item does not leave the caller's old
  // step standing.
  nAdjustAddLevel = 0;
  if (!IsValidRequireItem1()) return 0;
  // Widened before adding, as MAX plus the limit bonus may pass the int32 range.
  nAdjustAddLevel = ClampStep(nCurrentLevel, nAddLevel, static_cast<int64_t>(MAX) + nAddLimitLevel);
  if (nAdjustAddLevel == 0) return 0;
  // The discount comes after rounding up, so the cost may have a fraction: a sum of 3.75 rounds to
  // 4, and 50 percent off that leaves about 2.67.
  return Discount(std::ceil(GeometricSum(REQUIRE_ITEM_SEED_COUNT, PER, nCurrentLevel, nAdjustAddLevel)), dDecreasePer);
}

double stUpgradeCost::GetAdjustRequireCount_2(int32_t& nAdjustAddLevel, int32_t nCurrentLevel, double dDecreasePer,
                                              int32_t nAddLimitLevel, int32_t nAddLevel) const {
  // Unlike the first-item method, this sets the step before looking at the item. CheckEnhanceUp
  // relies on that to get a usable step from rows without a second item.
  nAdjustAddLevel = ClampStep(nCurrentLevel, nAddLevel, static_cast<int64_t>(MAX) + nAddLimitLevel);
  if (nAdjustAddLevel == 0 || !IsValidRequireItem2()) return 0;
  return Discount(std::ceil(GeometricSum(REQUIRE_ITEM_SEED_COUNT_2, PER_2, nCurrentLevel, nAdjustAddLevel)),
                  dDecreasePer);
}

bool stUpgradeCost::CheckLevelUp(int32_t& nAdjustAddLevel, double& dCostCount, int32_t nCurrentLevel, int32_t nAddLevel,
                                 double dDecreasePer, int32_t nAddLimitLevel, double dCurrentCostCount) const {
  int32_t nStep = nAddLevel;
  while (nStep > 0) {
    // For a flat price of 100 per level, a balance of 250 and 5 levels asked, the passes price
    // 500, 400, 300 and 200, and the step ends at 2.
    dCostCount = GetAdjustRequireCount(nAdjustAddLevel, nCurrentLevel, dDecreasePer, nAddLimitLevel, nStep);
    // A balance equal to the cost is enough.
    if (!(dCostCount > dCurrentCostCount)) return true;
    // Goes on from the cut step, not the asked one: every step beyond the cap is priced the same,
    // so asking for 1000 levels with 5 left tries 5 and then 4.
    nStep = nAdjustAddLevel - 1;
  }
  nAdjustAddLevel = 0;
  dCostCount = 0;
  return false;
}

bool stUpgradeCost::CheckEnhanceUp(stCheckUpgradeCostResult& outResult, int32_t nCurrentLevel, int32_t nAddLevel,
                                   double dDecreasePer, int32_t nAddLimitLevel, double dCurrentCostCount1,
                                   double dCurrentCostCount2) const {
  // Walked as a loop, not by recursion: the asked step comes from a request body.
  int32_t nStep = nAddLevel;
  while (nStep > 0) {
    int32_t nStep1 = 0;
    int32_t nStep2 = 0;
    outResult.COST_COUNT_1 = GetAdjustRequireCount(nStep1, nCurrentLevel, dDecreasePer, nAddLimitLevel, nStep);
    outResult.COST_COUNT_2 = GetAdjustRequireCount_2(nStep2, nCurrentLevel, dDecreasePer, nAddLimitLevel, nStep);
    // Taken from the second item because its step is valid with or without that item, while nStep1
    // is 0 for a row without a first item. When both items exist the two steps are equal.
    outResult.ADJUST_ADD_LEVEL = nStep2;
    if (!(dCurrentCostCount2 < outResult.COST_COUNT_2) && !(dCurrentCostCount1 < outResult.COST_COUNT_1)) return true;
    nStep = nStep2 - 1;
  }
  // When even one level was too dear, ADJUST_ADD_LEVEL is left at 1, so callers have to go by the
  // return value and not by the step.
  return false;
}

bool stUpgradeCost::IsMax(int32_t nAddLimitLevel, int32_t nCurrentLevel) const {
  // The same cap as in the Adjust methods, so a level at which this holds is one where ClampStep
  // gives 0.
  return nCurrentLevel >= static_cast<int64_t>(MAX) + nAddLimitLevel;
}

// ---- stConstantUpgradeCost ----

void stConstantUpgradeCost::Parse(const json::NodePtr& nodeData) {
  ENHANCE = VornaGlobal::GetInteger(nodeData, "ENHANCE");
  RANK = VornaGlobal::GetInteger(nodeData, "RANK");
  AWAKE = VornaGlobal::GetInteger(nodeData, "AWAKE");
  REQUIRE_ITEM_ID = VornaGlobal::GetString(nodeData, "REQUIRE_ITEM_ID");
  REQUIRE_ITEM_COUNT = VornaGlobal::GetDouble(nodeData, "REQUIRE_ITEM_COUNT");
  // The game data names the counts of the second and third items "SEED".
  REQUIRE_ITEM_ID_2 = VornaGlobal::GetString(nodeData, "REQUIRE_ITEM_ID_2");
  REQUIRE_ITEM_COUNT_2 = VornaGlobal::GetDouble(nodeData, "REQUIRE_ITEM_SEED_2");
  REQUIRE_ITEM_ID_3 = VornaGlobal::GetString(nodeData, "REQUIRE_ITEM_ID_3");
  REQUIRE_ITEM_COUNT_3 = VornaGlobal::GetDouble(nodeData, "REQUIRE_ITEM_SEED_3");
}

// ---- ConstantUpgradeCost ----

void ConstantUpgradeCost::Load(const std::string& strKey, const json::NodePtr& arrData) {
  m_Key = strKey;
  if (!arrData || !arrData->IsArray()) return;
  for (const json::NodePtr& element : arrData->Elements()) {
    stConstantUpgradeCost cost;
    // A JSON null is handed on as a null pointer, so Parse meets one form of missing row, not two.
    cost.Parse(element && element->IsNull() ? nullptr : element);
    EnhanceDictionary& dicEnhance = m_dicConstantUpgradeCost[cost.RANK];
    // Claims the slot with a cleared row. The parsed row is moved in only at the end, since the
    // log text and the awakening copy still read it.
    auto [itEnhance, bAdded] = dicEnhance.try_emplace(cost.ENHANCE);
    if (!bAdded) {
      LogTableError(VornaString::CONSTANT_UPGRADE_COST,
                    strKey + " rank " + std::to_string(cost.RANK) + " enhance " + std::to_string(cost.ENHANCE),
                    "listed twice; the first row is kept");
      continue;
    }
    // Copied only for the awakening index; the rank index takes the row itself.
    if (cost.AWAKE >= 1) m_dicConstantAwake.emplace(cost.AWAKE, cost);
    itEnhance->second = std::move(cost);
  }
}

const ConstantUpgradeCost::EnhanceDictionary* ConstantUpgradeCost::_GetRankUpgradeCost(int32_t nRank) const {
  const auto it = m_dicConstantUpgradeCost.find(nRank);
  // Points into the map, so it is good only as long as this object lives.
  return it == m_dicConstantUpgradeCost.end() ? nullptr : &it->second;
}

bool ConstantUpgradeCost::GetUpgradeCost(int32_t nCurrentEnhance, int32_t nCurrentRank,
                                         stConstantUpgradeCost& upgradeCost) const {
  // Cleared first, so that every false return leaves a cleared row and nothing from an earlier
  // lookup.
  upgradeCost = stConstantUpgradeCost{};
  const EnhanceDictionary* pRank = _GetRankUpgradeCost(nCurrentRank);
  if (!pRank) return false;
  const auto it = pRank->find(nCurrentEnhance);
  if (it == pRank->end()) return false;
  upgradeCost = it->second;
  return true;
}

bool ConstantUpgradeCost::GetNextUpgradeCost(int32_t nCurrentEnhance, int32_t nCurrentRank,
                                             stConstantUpgradeCost& nextUpgradeCost) const {
  nextUpgradeCost = stConstantUpgradeCost{};
  const EnhanceDictionary* pRank = _GetRankUpgradeCost(nCurrentRank);
  // A current rank without rows ends the search, even if the next rank has some.
  if (!pRank) return false;
  // Widened so that the last representable rank or enhance has no next step instead of wrapping.
  const int64_t lNextEnhance = static_cast<int64_t>(nCurrentEnhance) + 1;
  if (lNextEnhance <= INT32_MAX) {
    const auto it = pRank->find(static_cast<int32_t>(lNextEnhance));
    if (it != pRank->end()) {
      nextUpgradeCost = it->second;
      return true;
    }
  }
  // The rank-up step keeps the enhance: from rank 2, enhance 5, the search tries rank 2, enhance 6
  // and then rank 3, enhance 5.
  const int64_t lNextRank = static_cast<int64_t>(nCurrentRank) + 1;
  if (lNextRank > INT32_MAX) return false;
  const EnhanceDictionary* pNextRank = _GetRankUpgradeCost(static_cast<int32_t>(lNextRank));
  if (!pNextRank) return false;
  const auto it = pNextRank->find(nCurrentEnhance);
  if (it == pNextRank->end()) return false;
  nextUpgradeCost = it->second;
  return true;
}

bool ConstantUpgradeCost::GetNextRankUpgradeCost(int32_t nCurrentRank, stConstantUpgradeCost& nextUpgradeCost) const {
  nextUpgradeCost = stConstantUpgradeCost{};
  const int64_t lNextRank = static_cast<int64_t>(nCurrentRank) + 1;
  if (lNextRank > INT32_MAX) return false;
  // Looks at the next rank alone; the current rank needs no rows of its own, unlike in
  // GetNextUpgradeCost.
  const EnhanceDictionary* pNextRank = _GetRankUpgradeCost(static_cast<int32_t>(lNextRank));
  // The rows are sorted by enhance, so the first is the lowest.
  if (!pNextRank || pNextRank->empty() || pNextRank->begin()->first >= kEnhanceSearchStart) return false;
  nextUpgradeCost = pNextRank->begin()->second;
  return true;
}

bool ConstantUpgradeCost::GetAwakeCost(int32_t nAwake, stConstantUpgradeCost& upgradeCost) const {
  // Levels below 1 find nothing, as Load indexes only rows with AWAKE of 1 or more.
  const auto it = m_dicConstantAwake.find(nAwake);
  upgradeCost = it == m_dicConstantAwake.end() ? stConstantUpgradeCost{} : it->second;
  return it != m_dicConstantAwake.end();
}

// ---- UpgradeCostManager ----

void UpgradeCostManager::InitData() {
  // The two readers fill separate maps and do not use each other's data, so it does not matter
  // which table is read first.
  LoadDataFile(VornaString::UPGRADE_COST,
               DataFileLoaderFunc::Bind(this, &UpgradeCostManager::_LoadUpgradeCostComplete));
  LoadDataFile(VornaString::CONSTANT_UPGRADE_COST,
               DataFileLoaderFunc::Bind(this, &UpgradeCostManager::_LoadConstantUpgradeCost));
}

void UpgradeCostManager::_LoadUpgradeCostComplete(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::UPGRADE_COST);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet || !sheet->IsObject()) {
      LogTableError(VornaString::UPGRADE_COST, strSheet, "sheet is not an object; skipped");
      continue;
    }
    // The sheet name is not part of the key: all sheets share one map, and a key repeated in
    // another sheet counts as listed twice.
    for (const auto& [strKey, node] : sheet->Members()) {
      if (strKey.empty() || !node || node->IsNull()) continue;
      stUpgradeCost cost;
      cost.Parse(node);
      if (!m_dicUpgradeCost.emplace(strKey, std::move(cost)).second) {
        LogTableError(VornaString::UPGRADE_COST, strKey, "listed twice; the first row is kept");
      }
    }
  }
}

void UpgradeCostManager::_LoadConstantUpgradeCost(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::CONSTANT_UPGRADE_COST);
  if (!root) return;
  for (const auto& [strKey, arrData] : root->Members()) {
    // Members that are not arrays are passed over without a log line, unlike the sheets of the
    // other table.
    if (!arrData || !arrData->IsArray()) continue;
    // Tested before the set is built, so a repeated key costs no parsing and logs one line instead
    // of one per row.
    if (m_dicConstantUpgradeCost.contains(strKey)) {
      LogTableError(VornaString::CONSTANT_UPGRADE_COST, strKey, "listed twice; the first row set is kept");
      continue;
    }
    auto pCost = std::make_unique<ConstantUpgradeCost>();
    pCost->Load(strKey, arrData);
    m_dicConstantUpgradeCost.emplace(strKey, std::move(pCost));
  }
}

bool UpgradeCostManager::GetUpgradeCost(std::string_view strKey, stUpgradeCost& upgradeCost) const {
  const auto it = m_dicUpgradeCost.find(strKey);
  if (it == m_dicUpgradeCost.end()) {
    // The cleared row has MAX 0, which UserData::GetDarkMageLevel counts on when it ignores the
    // return value.
    upgradeCost = stUpgradeCost{};
    return false;
  }
  upgradeCost = it->second;
  return true;
}

const ConstantUpgradeCost* UpgradeCostManager::GetConstantUpgradeCost(std::string_view strKey) const {
  // The reader files a row set even under an empty key, so this test is what makes an empty key
  // find nothing.
  if (strKey.empty()) return nullptr;
  const auto it = m_dicConstantUpgradeCost.find(strKey);
  // The manager keeps ownership; callers must not delete the set or hold it longer than the
  // manager.
  return it == m_dicConstantUpgradeCost.end() ? nullptr : it->second.get();
}
