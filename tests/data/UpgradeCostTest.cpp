#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "data/UpgradeCostManager.h"

namespace {

// The single-precision whole percent the discount is applied with.
constexpr double kFloatPercent = 0.009999999776482582;

// Seed 100 growing 10 % a level in the first item, seed 50 growing 5 % in the second, cap 15.
stUpgradeCost WeaponRow(int32_t nMax = 15) {
  stUpgradeCost cost;
  cost.MAX = nMax;
  cost.REQUIRE_ITEM_ID = "GOLD";
  cost.REQUIRE_ITEM_SEED_COUNT = 100;
  cost.PER = 0.1f;
  cost.REQUIRE_ITEM_ID_2 = "MAT";
  cost.REQUIRE_ITEM_SEED_COUNT_2 = 50;
  cost.PER_2 = 0.05f;
  return cost;
}

TEST(UpgradeCostCurve, SumsLevelsWithTheSinglePrecisionGrowth) {
  const stUpgradeCost cost = WeaponRow(100);
  EXPECT_EQ(cost.GetRequireCount(10, 0), 0);
  EXPECT_EQ(cost.GetRequireCount(10, 1), 260);  // 100 x b^10 = 259.37...
  EXPECT_EQ(cost.GetRequireCount(10, 5), 1584);
  // b = 1.100000023841858 lifts this one over the integer that an exact 1.1 stays below (1311).
  EXPECT_EQ(cost.GetRequireCount(27, 1), 1312);

  // The second item's sum is shown as it is, not rounded up.
  EXPECT_NEAR(cost.GetRequireCount_2(10, 5), 450.0333053929, 1e-9);

  stUpgradeCost none;
  none.REQUIRE_ITEM_SEED_COUNT = 100;
  none.PER = 0.1f;
  EXPECT_EQ(none.GetRequireCount(10, 5), 0);
  EXPECT_EQ(none.GetRequireCount_2(10, 5), 0);
}

TEST(UpgradeCostCurve, ARowWithoutGrowthCostsOneSeedPerLevel) {
  stUpgradeCost cost;
  cost.MAX = 50;
  cost.REQUIRE_ITEM_ID = "GOLD";
  cost.REQUIRE_ITEM_SEED_COUNT = 10;
  EXPECT_EQ(cost.GetRequireCount(5, 3), 30);
  int32_t nStep = 0;
  double dCost = 0;
  EXPECT_TRUE(cost.CheckLevelUp(nStep, dCost, 5, 3, 0, 0, 25));
  EXPECT_EQ(nStep, 2);
  EXPECT_EQ(dCost, 20);
}

TEST(UpgradeCostCurve, ClampsToTheCapAndDividesByTheDiscount) {
  const stUpgradeCost cost = WeaponRow();
  struct stCase {
    int32_t m_nLevel, m_nAdd, m_nLimit;
    double m_dDecrease;
    int32_t m_nStep;
    double m_dCost;
  };
  for (const stCase& c : {stCase{10, 5, 0, 0, 5, 1584},
                          {10, 5, 0, 10, 5, 1584 / (1 + 10 * kFloatPercent)},
                          {13, 5, 0, 0, 2, 725},
                          {13, 5, 2, 0, 4, 1603},
                          {15, 5, 0, 0, 0, 0},
                          {10, 0, 0, 0, 0, 0},
                          {10, -3, 0, 0, 0, 0}}) {
    int32_t nStep = -1;
    EXPECT_DOUBLE_EQ(cost.GetAdjustRequireCount(nStep, c.m_nLevel, c.m_dDecrease, c.m_nLimit, c.m_nAdd), c.m_dCost)
        << c.m_nLevel << " +" << c.m_nAdd;
    EXPECT_EQ(nStep, c.m_nStep) << c.m_nLevel << " +" << c.m_nAdd;
  }
  // The discount leaves a fraction: it is compared with the owned count as it is.
  int32_t nStep = 0;
  EXPECT_GT(cost.GetAdjustRequireCount(nStep, 10, 10, 0, 5), 1440.0);

  // The second item is rounded up before the discount.
  EXPECT_DOUBLE_EQ(cost.GetAdjustRequireCount_2(nStep, 10, 0, 0, 5), 451);
  EXPECT_EQ(nStep, 5);

  // Without a first item nothing is asked; without a second the step is still cut to the cap.
  stUpgradeCost onlyFirst = WeaponRow();
  onlyFirst.REQUIRE_ITEM_ID_2.clear();
  EXPECT_EQ(onlyFirst.GetAdjustRequireCount_2(nStep, 13, 0, 0, 5), 0);
  EXPECT_EQ(nStep, 2);
  stUpgradeCost onlySecond = WeaponRow();
  onlySecond.REQUIRE_ITEM_ID.clear();
  EXPECT_EQ(onlySecond.GetAdjustRequireCount(nStep, 10, 0, 0, 5), 0);
  EXPECT_EQ(nStep, 0);
}

TEST(UpgradeCostCurve, IsMaxCountsTheLimitBonus) {
  const stUpgradeCost cost = WeaponRow();
  EXPECT_TRUE(cost.IsMax(0, 15));
  EXPECT_FALSE(cost.IsMax(2, 15));
  EXPECT_TRUE(cost.IsMax(2, 17));
  EXPECT_FALSE(cost.IsMax(INT_MAX, 15));  // a bonus near the integer limit does not wrap round
}

TEST(UpgradeCostCurve, CheckLevelUpFindsTheLargestAffordableStep) {
  const stUpgradeCost cost = WeaponRow(100);
  int32_t nStep = -1;
  double dCost = -1;
  EXPECT_TRUE(cost.CheckLevelUp(nStep, dCost, 10, 5, 0, 0, 1000));  // 5 cost 1584, 4 cost 1204
  EXPECT_EQ(nStep, 3);
  EXPECT_EQ(dCost, 859);

  EXPECT_FALSE(cost.CheckLevelUp(nStep, dCost, 10, 5, 0, 0, 0));
  EXPECT_EQ(nStep, 0);
  EXPECT_EQ(dCost, 0);

  EXPECT_FALSE(cost.CheckLevelUp(nStep, dCost, 10, -2, 0, 0, 1e12));
  EXPECT_EQ(nStep, 0);

  // At the cap the answer is true with nothing to pay; a damaged negative count cannot loop it.
  EXPECT_TRUE(cost.CheckLevelUp(nStep, dCost, 100, 5, 0, 0, 0));
  EXPECT_EQ(nStep, 0);
  EXPECT_EQ(dCost, 0);
  EXPECT_FALSE(cost.CheckLevelUp(nStep, dCost, 100, 5, 0, 0, -1));

  // A discount of 10 makes 1584 into 1440.0000029..., which 1440 owned does not cover.
  EXPECT_TRUE(cost.CheckLevelUp(nStep, dCost, 10, 5, 10, 0, 1440));
  EXPECT_EQ(nStep, 4);
  EXPECT_TRUE(cost.CheckLevelUp(nStep, dCost, 10, 5, 10, 0, 1441));
  EXPECT_EQ(nStep, 5);
}

TEST(UpgradeCostCurve, CheckEnhanceUpLowersTheStepUntilBothItemsAreCovered) {
  const stUpgradeCost cost = WeaponRow(100);
  stCheckUpgradeCostResult result;
  // Plenty of the first item; the second item (5 levels 451, 4 levels 352, 3 levels 257) limits.
  EXPECT_TRUE(cost.CheckEnhanceUp(result, 10, 5, 0, 0, 1e9, 300));
  EXPECT_EQ(result.ADJUST_ADD_LEVEL, 3);
  EXPECT_EQ(result.COST_COUNT_1, 859);
  EXPECT_EQ(result.COST_COUNT_2, 257);

  // Nothing affordable: false, holding the one-level costs for the screen.
  EXPECT_FALSE(cost.CheckEnhanceUp(result, 10, INT_MAX, 0, 0, 0, 0));
  EXPECT_EQ(result.ADJUST_ADD_LEVEL, 1);
  EXPECT_EQ(result.COST_COUNT_1, 260);

  // No level asked: false, the result untouched.
  result = {7, 1, 2};
  EXPECT_FALSE(cost.CheckEnhanceUp(result, 10, 0, 0, 0, 1e9, 1e9));
  EXPECT_EQ(result.ADJUST_ADD_LEVEL, 7);

  // At the cap: true with nothing to pay.
  EXPECT_TRUE(cost.CheckEnhanceUp(result, 100, 3, 0, 0, 0, 0));
  EXPECT_EQ(result.ADJUST_ADD_LEVEL, 0);
  EXPECT_EQ(result.COST_COUNT_1, 0);
  EXPECT_EQ(result.COST_COUNT_2, 0);

  // A row without a second item is limited by the first item only.
  stUpgradeCost onlyFirst = WeaponRow(100);
  onlyFirst.REQUIRE_ITEM_ID_2.clear();
  EXPECT_TRUE(onlyFirst.CheckEnhanceUp(result, 10, 5, 0, 0, 1000, 0));
  EXPECT_EQ(result.ADJUST_ADD_LEVEL, 3);
  EXPECT_EQ(result.COST_COUNT_2, 0);
}

// ---- Fixed cost rows ----

std::string Row(int nRank, int nEnhance, int nAwake, int nCount) {
  return R"({"RANK":)" + std::to_string(nRank) + R"(,"ENHANCE":)" + std::to_string(nEnhance) + R"(,"AWAKE":)" +
         std::to_string(nAwake) + R"(,"REQUIRE_ITEM_ID":"MAT","REQUIRE_ITEM_COUNT":)" + std::to_string(nCount) +
         R"(,"REQUIRE_ITEM_ID_2":"GOLD","REQUIRE_ITEM_SEED_2":)" + std::to_string(nCount * 10) +
         R"(,"REQUIRE_ITEM_ID_3":"SOUL","REQUIRE_ITEM_SEED_3":)" + std::to_string(nCount * 100) + "}";
}

class ConstantUpgradeCostTest : public DataFixture {
 protected:
  void Load(const std::string& strArray) {
    json::stParseResult parsed = json::Parse(strArray);
    ASSERT_TRUE(parsed.Ok());
    m_cost.Load("CUC", parsed.m_Node);
  }
  ConstantUpgradeCost m_cost;
};

TEST_F(ConstantUpgradeCostTest, NextStepIsTheNextEnhanceElseTheRankUp) {
  Load("[" + Row(2, 3, 0, 1) + "," + Row(2, 4, 0, 2) + "," + Row(3, 3, 0, 3) + "," + Row(3, 1, 0, 4) + "," +
       Row(3, 4, 0, 5) + "," + Row(3, 999999, 0, 6) + "," + Row(4, 1000000, 0, 7) + "]");
  EXPECT_EQ(m_cost.KEY(), "CUC");

  stConstantUpgradeCost row;
  ASSERT_TRUE(m_cost.GetNextUpgradeCost(3, 2, row));  // the next enhance (rank 2, enhance 4)
  EXPECT_EQ(row.REQUIRE_ITEM_ID, "MAT");
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 2);
  EXPECT_EQ(row.REQUIRE_ITEM_ID_2, "GOLD");
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT_2, 20);  // the data names this count "REQUIRE_ITEM_SEED_2"
  EXPECT_EQ(row.REQUIRE_ITEM_ID_3, "SOUL");
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT_3, 200);
  ASSERT_TRUE(m_cost.GetNextUpgradeCost(4, 2, row));  // no (2, 5): the rank-up (3, 4)
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 5);
  row.REQUIRE_ITEM_COUNT = 99;
  EXPECT_FALSE(m_cost.GetNextUpgradeCost(5, 2, row));  // neither (2, 6) nor (3, 5)
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 0);
  EXPECT_FALSE(m_cost.GetNextUpgradeCost(1, 9, row));

  // The rank-up to the lowest enhance of the next rank; an enhance from 999999 on is never chosen.
  ASSERT_TRUE(m_cost.GetNextRankUpgradeCost(2, row));
  EXPECT_EQ(row.ENHANCE, 1);
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 4);
  EXPECT_FALSE(m_cost.GetNextRankUpgradeCost(3, row));
  EXPECT_FALSE(m_cost.GetNextRankUpgradeCost(4, row));
  EXPECT_FALSE(m_cost.GetNextRankUpgradeCost(INT_MAX, row));

  ASSERT_TRUE(m_cost.GetUpgradeCost(3, 2, row));
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 1);
  EXPECT_FALSE(m_cost.GetUpgradeCost(9, 2, row));
  EXPECT_TRUE(row.REQUIRE_ITEM_ID.empty());
  ASSERT_NE(m_cost._GetRankUpgradeCost(3), nullptr);
  EXPECT_EQ(m_cost._GetRankUpgradeCost(3)->size(), 4u);
  EXPECT_EQ(m_cost._GetRankUpgradeCost(5), nullptr);
}

TEST_F(ConstantUpgradeCostTest, AwakeningTakesTheFirstRowOfItsLevelAndDuplicatesAreSkipped) {
  Load("[" + Row(1, 0, 0, 1) + "," + Row(1, 1, 2, 2) + "," + Row(1, 2, 2, 3) + "," + Row(1, 1, 3, 4) + ", null]");
  stConstantUpgradeCost row;
  ASSERT_TRUE(m_cost.GetAwakeCost(2, row));
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 2);
  EXPECT_FALSE(m_cost.GetAwakeCost(0, row));  // AWAKE 0 is no awakening
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 0);
  // (rank 1, enhance 1) came twice: the first stays, and the second is not filed for awakening.
  EXPECT_FALSE(m_cost.GetAwakeCost(3, row));
  EXPECT_TRUE(LoggedContaining("CUC rank 1 enhance 1"));
  ASSERT_TRUE(m_cost.GetUpgradeCost(1, 1, row));
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 2);
  // The null element is a row of zeros, filed like any other and read after the duplicate.
  ASSERT_TRUE(m_cost.GetUpgradeCost(0, 0, row));
  EXPECT_TRUE(row.REQUIRE_ITEM_ID.empty());
}

// ---- The manager ----

TEST_F(DataFixture, UpgradeCostManagerReadsBothTables) {
  LoadTables({{VornaString::UPGRADE_COST, R"({
      "CHAR": {"UC_LEVEL": {"MAX": 100, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_SEED": 100, "PER": 0.1},
               "": {"MAX": 1}, "UC_NULL": null},
      "BAD": [1, 2],
      "ITEM": {"UC_LEVEL": {"MAX": 7}, "UC_WEAPON": {"MAX": 15, "REQUIRE_ITEM_ID_2": "MAT", "REQUIRE_ITEM_SEED_2": 50,
                                                     "PER_2": 0.05}}})"},
              {VornaString::CONSTANT_UPGRADE_COST,
               R"({"CUC_A": [{"RANK": 1, "ENHANCE": 0, "REQUIRE_ITEM_ID": "MAT", "REQUIRE_ITEM_COUNT": 3}],
                   "CUC_SKIP": {"RANK": 1}, "CUC_A": [], "CUC_EMPTY": []})"}});
  const UpgradeCostManager* pManager = UpgradeCostManager::Instance();

  stUpgradeCost cost;
  ASSERT_TRUE(pManager->GetUpgradeCost("UC_LEVEL", cost));
  EXPECT_EQ(cost.MAX, 100);  // the first sheet's row stays
  EXPECT_EQ(cost.GetRequireCount(10, 5), 1584);
  EXPECT_TRUE(LoggedContaining("UPGRADE_COST, key UC_LEVEL"));
  EXPECT_TRUE(LoggedContaining("UPGRADE_COST, key BAD"));
  ASSERT_TRUE(pManager->GetUpgradeCost("UC_WEAPON", cost));  // read after the damaged sheet
  EXPECT_FALSE(cost.IsValidRequireItem1());
  EXPECT_TRUE(cost.IsValidRequireItem2());
  EXPECT_FLOAT_EQ(cost.PER_2, 0.05f);
  EXPECT_FALSE(pManager->GetUpgradeCost("UC_NULL", cost));
  EXPECT_FALSE(pManager->GetUpgradeCost("", cost));
  EXPECT_EQ(cost.MAX, 0);
  EXPECT_TRUE(cost.REQUIRE_ITEM_ID_2.empty());

  const ConstantUpgradeCost* pConstant = pManager->GetConstantUpgradeCost("CUC_A");
  ASSERT_NE(pConstant, nullptr);
  stConstantUpgradeCost row;
  ASSERT_TRUE(pConstant->GetUpgradeCost(0, 1, row));  // the first row set stays
  EXPECT_EQ(row.REQUIRE_ITEM_COUNT, 3);
  EXPECT_TRUE(LoggedContaining("CONSTANT_UPGRADE_COST, key CUC_A"));
  EXPECT_EQ(pManager->GetConstantUpgradeCost("CUC_SKIP"), nullptr);
  ASSERT_NE(pManager->GetConstantUpgradeCost("CUC_EMPTY"), nullptr);
  EXPECT_EQ(pManager->GetConstantUpgradeCost(""), nullptr);
  EXPECT_EQ(pManager->GetConstantUpgradeCost("CUC_NONE"), nullptr);
}

TEST_F(DataFixture, UpgradeCostManagerWithoutTablesAnswersNothing) {
  LoadTables({{VornaString::UPGRADE_COST, "[1]"}});
  const UpgradeCostManager* pManager = UpgradeCostManager::Instance();
  stUpgradeCost cost;
  EXPECT_FALSE(pManager->GetUpgradeCost("UC_LEVEL", cost));
  EXPECT_EQ(pManager->GetConstantUpgradeCost("CUC_A"), nullptr);
  EXPECT_TRUE(LoggedContaining("root is not an object"));
}

}  // namespace
