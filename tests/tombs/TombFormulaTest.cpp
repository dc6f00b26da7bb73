// The tomb set of the formula registry: excavation minutes, find weights, cost counts and reward
// counts, from inline tables and a pillager and team with known stats.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "battle/GameCharacter.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/FormulaManager.h"
#include "data/StatType.h"
#include "tombs/TombFormula.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

// This is 0.01 in single precision, widened to double. Percent stats are multiplied by it, so 50
// gives 0.49999999 and not 0.5; expected values must use k too, or they miss by more than
// EXPECT_DOUBLE_EQ allows.
constexpr double k = 0.009999999776482582;

class TombFormulaTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterTombsInstanceTypes();
  }
  void TearDown() override {
    // With no factory the tomb calculations return false, so each test depends on SetUp
    // registering it anew.
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
    DataFixture::TearDown();
  }
  // Kinds T1, T2 and T3 (rank groups 1-3, TIME 0), T90 (TIME 90), T7 (rank group 7), the rows of
  // the formula sheet from strFormula, and seed table SEED with rank 1 from strSeed.
  static void Load(const std::string& strFormula, const std::string& strSeed, const std::string& strPublic = "") {
    // The arguments are pasted into the JSON as they stand. strFormula and strPublic are whole
    // rows separated by commas and may be empty; strSeed is the rest of a row that already ends in
    // a comma, so it needs at least one field.
    LoadTables({{"TOMB_TEMPLATE", R"({"S":{"T1":{"RANK_GROUP":1,"REWARD_SEED":"SEED"},
                                           "T2":{"RANK_GROUP":2},"T3":{"RANK_GROUP":3},
                                           "T90":{"RANK_GROUP":1,"TIME":90},
                                           "T7":{"RANK_GROUP":7,"REWARD_SEED":"SEED"}}})"},
                {"TOMB_PUBLIC", R"({"TOMB_FORMULA":[)" + strFormula + R"(],"SEED":[{"RANK":1,)" + strSeed +
                                    R"(}],"TOMB_PUBLIC":[)" + strPublic + "]}"},
                {"STAT_SHEET", R"({"DIGGER":[{"STAT_NAME":"CONTENT_TOMB_TIME_PER","STAT":30},
                                             {"STAT_NAME":"CONTENT_TOMB_PET_BONE_DECREASE_PER","STAT":150}]})"}});
  }
  static const TombTemplateData* Kind(const std::string& strKey) {
    return TombTemplateManager::Instance()->GetTemplateData(strKey);
  }
  // A calculation that doesn't apply fails the test but still returns VALUE. Leaving out the
  // pillager or the team leaves out their stats.
  static double Time(const std::string& strKind, int32_t nLevel, GameCharacter* pPillager = nullptr,
                     FactorTable* pTeam = nullptr) {
    stFormulaReturnValue result;
    EXPECT_TRUE(FormulaManager::Instance()->GetTombTime(result, Kind(strKind), pPillager, nLevel, pTeam));
    return result.VALUE;
  }
};

TEST_F(TombFormulaTest, ExcavationMinutesComeFromTheFixedTimeOrTheRankGroupsCurve) {
  Load(R"({"TYPE":"PILLAGE_TIME","MULTIPLE":1.5,"SEED_1":10,"CORRECTION_1":0.5})", R"("D":1)");
  FactorTable team;
  team.SetData(eStatType::CONTENT_TEAM_TOMB_TIME_PER, 20);
  const json::NodePtr nodeDigger = json::Parse(R"({"SHEET":"DIGGER"})").m_Node;
  const CharacterTemplateData diggerTemplate("CHAR_DIGGER", nodeDigger);
  GameCharacter digger;
  digger.SetTemplate(&diggerTemplate);

  // The pillager's 30 and the team's 20 shorten a fixed 90 minutes by 1 + 50 k, never rounded.
  EXPECT_DOUBLE_EQ(Time("T90", 4, &digger, &team), 90 / (1 + 50 * k));
  // The quotient is about 60.00000045. Rounding it, or using an exact 0.01, would give 60 and fail
  // here.
  EXPECT_GT(Time("T90", 4, &digger, &team), 60.0000004);
  EXPECT_DOUBLE_EQ(Time("T90", 4), 90);
  // R(10 × 1.5 + 4^0.5) = 17, then the stats divide.
  EXPECT_DOUBLE_EQ(Time("T1", 4), 17);
  // About 14.17 minutes: the curve is rounded to 17 first, and the division by the stats is left
  // unrounded.
  EXPECT_DOUBLE_EQ(Time("T1", 4, nullptr, &team), 17 / (1 + 20 * k));
  EXPECT_DOUBLE_EQ(Time("T7", 4), 1) << "no seed or correction outside rank groups 1-6: R(0 + 4^0)";
}

TEST_F(TombFormulaTest, ExactHalvesGoToTheEvenNeighbour) {
  // Correction 0: the power adds 1, so the seeds land on 2.5, 3.5 and 3.4.
  Load(R"({"TYPE":"PILLAGE_TIME","MULTIPLE":1,"SEED_1":1.5,"SEED_2":2.5,"SEED_3":2.4})", R"("D":1)");
  // T1 is the telling case: 2.5 goes to 2, where rounding halves up would give 3. For T2 both ways
  // give 4, and T3 is no half at all. The level doesn't matter, since 9^0 is 1.
  for (const auto& [strKind, dExpected] : {std::pair{"T1", 2.0}, {"T2", 4.0}, {"T3", 3.0}}) {
    EXPECT_DOUBLE_EQ(Time(strKind, 9), dExpected) << strKind;
  }
}

TEST_F(TombFormulaTest, WithoutItsRowTheTimeIsOneMinute) {
  // Every value is 0: R(0 + L^0), also at level 0.
  Load(R"({"TYPE":"FIND_RATE"})", R"("D":1)");
  EXPECT_DOUBLE_EQ(Time("T1", 7), 1);
  // 0^0 counts as 1, as std::pow defines it, so level 0 needs no case of its own and the time
  // doesn't drop to zero.
  EXPECT_DOUBLE_EQ(Time("T1", 0), 1);
}

TEST_F(TombFormulaTest, WeightsAndCostCountsAddOrSubtractTheLevelTermOfTheirRow) {
  // In these rows the level is multiplied by the correction, not raised to it as in the time
  // curve: at level 3 the first row gives 10 × 2 and 3 × 1.5.
  Load(R"({"TYPE":"FIND_RATE","MULTIPLE":2,"SEED_1":10,"CORRECTION_1":1.5},
          {"TYPE":"DECREASE_TIME_COST","MULTIPLE":1,"SEED_1":3,"CORRECTION_1":0.1},
          {"TYPE":"ENHANCE_REWARD","MULTIPLE":3,"SEED_1":1,"CORRECTION_1":2})",
       R"("D":1)");
  FormulaManager* pFormula = FormulaManager::Instance();
  stFormulaReturnValue result;
  const TombTemplateData* pKind = Kind("T1");
  // Level 3: 20 + 4.5 and 20 - 4.5 are exact halves.
  ASSERT_TRUE(pFormula->GetTombRate(result, pKind, 3));
  // 24.5 goes down to 24 and, below, 15.5 goes up to 16, each to its even neighbour. The upper
  // rate adds the level term just as the plain rate does.
  EXPECT_DOUBLE_EQ(result.VALUE, 24);
  ASSERT_TRUE(pFormula->GetTombRate_Lower(result, pKind, 3));
  EXPECT_DOUBLE_EQ(result.VALUE, 16);
  ASSERT_TRUE(pFormula->GetTombRate_Upper(result, pKind, 3));
  EXPECT_DOUBLE_EQ(result.VALUE, 24);
  // 3 + 25 × 0.1 in single precision is 5.5000001, above the half.
  ASSERT_TRUE(pFormula->GetTomb_TimeCutCount(result, pKind, 25));
  EXPECT_DOUBLE_EQ(result.VALUE, 6);
  ASSERT_TRUE(pFormula->GetTomb_ReinforceCount(result, pKind, 5));
  // 1 × 3 + 5 × 2 = 13.
  EXPECT_DOUBLE_EQ(result.VALUE, 13);
  ASSERT_TRUE(pFormula->GetTombRate(result, Kind("T7"), 3));
  // Rank group 7 has no seed or correction, yet the call succeeds: the weight is 0, not a refusal.
  EXPECT_DOUBLE_EQ(result.VALUE, 0);
}

TEST_F(TombFormulaTest, TheLevelCurveSlowsPast140) {
  struct stCase {
    int32_t m_nLevel;
    double m_dExponent;
  };
  // Up to 140 each level adds 1 to the exponent; past it a level adds only 1/5.5. Level 151 is 11
  // levels past, and 11 / 5.5 = 2, hence 142.
  for (const stCase& c : {stCase{139, 139}, {140, 140}, {145, 140 + 5 / 5.5}, {151, 142}}) {
    EXPECT_DOUBLE_EQ(TombFormula::_CalcCount(3, 0.01, c.m_nLevel), 3 * std::pow(1.01, c.m_dExponent)) << c.m_nLevel;
  }
  // Growth multiplies the seed, so a grade with seed 0 stays at 0 however high the level.
  EXPECT_DOUBLE_EQ(TombFormula::_CalcCount(0, 0.01, 150), 0);
}

TEST_F(TombFormulaTest, RewardCountsGrowWithLevelAndStatsAndTheTopGradePaysAFractionAsOne) {
  // No formula rows are needed: reward counts come from the seed row and from L_PER, whose 0.5
  // makes each level multiply the count by 1.5.
  Load("", R"("D":2,"S":0.3,"SSS":0.3,"BONE":10,"PET_BONE":2)",
       R"({"TYPE":"L_PER","VALUE":"0.5","DATA_TYPE":"DOUBLE"})");
  FormulaManager* pFormula = FormulaManager::Instance();
  FactorTable team;
  team.SetData(eStatType::CONTENT_TEAM_TOMB_WEAPON_PER, 10);
  team.SetData(eStatType::CONTENT_TEAM_TOMB_BONE_PER, 50);
  stFormulaReturnValue result;
  const TombTemplateData* pKind = Kind("T1");

  ASSERT_TRUE(pFormula->GetTombWeaponD_RewardCount(result, pKind, nullptr, 1, 2, &team));
  EXPECT_DOUBLE_EQ(result.VALUE, 2 * 2.25 * (1 + 10 * k)) << "seed × 1.5^2, then the weapon stat";
  // S and SSS share the seed 0.3 and level 0 adds no growth, so the grade alone explains why S
  // stays 0.3 while SSS becomes 1.
  ASSERT_TRUE(pFormula->GetTombWeaponS_RewardCount(result, pKind, nullptr, 1, 0, nullptr));
  EXPECT_DOUBLE_EQ(result.VALUE, 0.3);
  ASSERT_TRUE(pFormula->GetTombWeaponSSS_RewardCount(result, pKind, nullptr, 1, 0, nullptr));
  EXPECT_DOUBLE_EQ(result.VALUE, 1);
  ASSERT_TRUE(pFormula->GetTombWeaponA_RewardCount(result, pKind, nullptr, 1, 0, nullptr));
  EXPECT_DOUBLE_EQ(result.VALUE, 0);
  ASSERT_TRUE(pFormula->GetTombWeaponSSS_RewardCount(result, pKind, nullptr, 2, 0, nullptr));
  EXPECT_DOUBLE_EQ(result.VALUE, 0) << "a rank without a seed row pays nothing, not even the top grade's one";
  ASSERT_TRUE(pFormula->GetTombBone_RewardCount(result, pKind, nullptr, 1, 0, &team));
  // Only the bone stat counts here, giving about 15; the team's weapon stat of 10 plays no part.
  EXPECT_DOUBLE_EQ(result.VALUE, 10 * (1 + 50 * k));

  // The decrease works on the raised count and may take it below zero.
  const json::NodePtr nodeDigger = json::Parse(R"({"SHEET":"DIGGER"})").m_Node;
  const CharacterTemplateData diggerTemplate("CHAR_DIGGER", nodeDigger);
  GameCharacter digger;
  digger.SetTemplate(&diggerTemplate);
  ASSERT_TRUE(pFormula->GetTombPetBone_RewardCount(result, pKind, &digger, 1, 0, nullptr));
  // The stat of 150 takes about 1.5 times the count away: 2 - 3 is close to -1.
  EXPECT_DOUBLE_EQ(result.VALUE, 2 - 150 * 2 * k);
  // k leaves the result some 7e-8 short of -1, and the tolerance of 1e-8 is fine enough to tell
  // the two apart.
  EXPECT_NEAR(result.VALUE, -0.99999993, 1e-8);
}

TEST_F(TombFormulaTest, WithoutTheRegistrationNoTombCalculationApplies) {
  // Undoes the registration from SetUp. The FIND_RATE row loaded next is complete, so the missing
  // factory is the only reason for the refusal.
  FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
  Load(R"({"TYPE":"FIND_RATE","MULTIPLE":1,"SEED_1":10})", R"("D":1)");
  stFormulaReturnValue result;
  EXPECT_FALSE(FormulaManager::Instance()->GetTombRate(result, Kind("T1"), 1));
}

}  // namespace
