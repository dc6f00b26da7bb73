#pragma once
// The prices of every paid growth step: level-up curves ("UPGRADE_COST", a geometric cost per
// level in up to two items) and fixed cost rows by rank, enhance and awakening level
// ("CONSTANT_UPGRADE_COST"). The local game server charges with these numbers and the growth
// screens show the same numbers before the player confirms.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"

struct stCheckUpgradeCostResult {
  int32_t ADJUST_ADD_LEVEL = 0;  // the number of levels the costs are for
  double COST_COUNT_1 = 0;
  double COST_COUNT_2 = 0;
};

// One level-up curve. A single level-up from level k costs seed x b^k with b = 1 + per; levels
// start at 1. The growth factors are single-precision, as the data was tuned with them.
struct stUpgradeCost {
  int32_t MAX = 0;  // highest level, before any limit bonus
  std::string REQUIRE_ITEM_ID;
  double REQUIRE_ITEM_SEED_COUNT = 0;
  float PER = 0;
  std::string REQUIRE_ITEM_ID_2;
  double REQUIRE_ITEM_SEED_COUNT_2 = 0;
  float PER_2 = 0;

  void Parse(const json::NodePtr& nodeData);

  // First-item cost of nAddLevel levels from nCurrentLevel, rounded up; 0 without a first item.
  double GetRequireCount(int32_t nCurrentLevel, int32_t nAddLevel) const;
  // The same for the second item, not rounded up; 0 without a second item.
  double GetRequireCount_2(int32_t nCurrentLevel, int32_t nAddLevel) const;

  // The cost of a step cut to the cap (MAX + nAddLimitLevel), rounded up, then divided by
  // 1 + dDecreasePer percent. nAdjustAddLevel receives the levels the cost is for; 0 and cost 0 at
  // the cap, for a step of no levels, and (first item only) for a row without a first item.
  double GetAdjustRequireCount(int32_t& nAdjustAddLevel, int32_t nCurrentLevel, double dDecreasePer,
                               int32_t nAddLimitLevel, int32_t nAddLevel) const;
  // The same for the second item. The step is cut to the cap even for a row without a second
  // item, whose cost is then 0, so it never blocks a step of the first item.
  double GetAdjustRequireCount_2(int32_t& nAdjustAddLevel, int32_t nCurrentLevel, double dDecreasePer,
                                 int32_t nAddLimitLevel, int32_t nAddLevel) const;

  // The largest step of at most nAddLevel levels whose first-item cost is covered by
  // dCurrentCostCount. False, with step 0 and cost 0, when not even one level is affordable or no
  // level was asked for; true with step 0 and cost 0 at the cap (callers test IsMax first).
  bool CheckLevelUp(int32_t& nAdjustAddLevel, double& dCostCount, int32_t nCurrentLevel, int32_t nAddLevel,
                    double dDecreasePer, int32_t nAddLimitLevel, double dCurrentCostCount) const;
  // The largest step affordable in both items. False when no level was asked for (outResult
  // untouched) or when not even one level is affordable (outResult holds the one-level costs).
  bool CheckEnhanceUp(stCheckUpgradeCostResult& outResult, int32_t nCurrentLevel, int32_t nAddLevel,
                      double dDecreasePer, int32_t nAddLimitLevel, double dCurrentCostCount1,
                      double dCurrentCostCount2) const;

  bool IsMax(int32_t nAddLimitLevel, int32_t nCurrentLevel) const;
  bool IsValidRequireItem1() const { return !REQUIRE_ITEM_ID.empty(); }
  bool IsValidRequireItem2() const { return !REQUIRE_ITEM_ID_2.empty(); }
};

// One fixed cost row; a cleared row (all 0 or empty) is what the lookups give when they find none.
struct stConstantUpgradeCost {
  int32_t ENHANCE = 0;
  int32_t RANK = 0;
  int32_t AWAKE = 0;
  std::string REQUIRE_ITEM_ID;
  double REQUIRE_ITEM_COUNT = 0;
  std::string REQUIRE_ITEM_ID_2;
  double REQUIRE_ITEM_COUNT_2 = 0;
  std::string REQUIRE_ITEM_ID_3;
  double REQUIRE_ITEM_COUNT_3 = 0;

  void Parse(const json::NodePtr& nodeData);
};

// The fixed cost rows of one owner: by rank, then enhance; and by awakening level.
class ConstantUpgradeCost {
 public:
  using EnhanceDictionary = std::map<int32_t, stConstantUpgradeCost>;

  const std::string& KEY() const { return m_Key; }

  // Files every element in index order. A second row of the same rank and enhance is logged and
  // skipped; the first stays and the rest of the array still loads.
  void Load(const std::string& strKey, const json::NodePtr& arrData);

  bool GetUpgradeCost(int32_t nCurrentEnhance, int32_t nCurrentRank, stConstantUpgradeCost& upgradeCost) const;
  // The next enhance step of the rank, else the rank-up step at the same enhance.
  bool GetNextUpgradeCost(int32_t nCurrentEnhance, int32_t nCurrentRank, stConstantUpgradeCost& nextUpgradeCost) const;
  // The lowest-enhance row of the next rank.
  bool GetNextRankUpgradeCost(int32_t nCurrentRank, stConstantUpgradeCost& nextUpgradeCost) const;
  bool GetAwakeCost(int32_t nAwake, stConstantUpgradeCost& upgradeCost) const;
  // Null when the rank has no rows.
  const EnhanceDictionary* _GetRankUpgradeCost(int32_t nRank) const;

 private:
  std::string m_Key;
  std::map<int32_t, EnhanceDictionary> m_dicConstantUpgradeCost;
  std::map<int32_t, stConstantUpgradeCost> m_dicConstantAwake;
};

class UpgradeCostManager : public BaseManager<UpgradeCostManager> {
 public:
  void InitData() override;

  // A copy of the row; false with a cleared row for "" and for keys not loaded.
  bool GetUpgradeCost(std::string_view strKey, stUpgradeCost& upgradeCost) const;
  // Null for "" and for keys not loaded.
  const ConstantUpgradeCost* GetConstantUpgradeCost(std::string_view strKey) const;

  // The table readers. Text that is empty, not JSON or without an object root adds nothing. A
  // sheet of "UPGRADE_COST" that is not an object, and a key met a second time, are logged and
  // skipped; the first row stays and reading goes on.
  void _LoadUpgradeCostComplete(const std::string& textAsset);
  void _LoadConstantUpgradeCost(const std::string& textAsset);

 private:
  std::map<std::string, stUpgradeCost, std::less<>> m_dicUpgradeCost;
  std::map<std::string, std::unique_ptr<ConstantUpgradeCost>, std::less<>> m_dicConstantUpgradeCost;
};
