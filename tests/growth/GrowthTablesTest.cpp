/*
 * Feeds small hand-written JSON tables to the rebirth, artifact and set-item managers and checks
 * what they keep, what they drop and what they compute from it. Each table test calls LoadTables
 * before it asks for the manager's Instance(), so the manager answers from that test's rows. The
 * bad rows are deliberate: a test looks for the log line they leave and then checks that the good
 * rows around them can still be used as expected. The last two tests need no table, as they cover
 * the level average and the check for defined team kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/RewardFormula.h"
#include "growth/ArtifactTableManager.h"
#include "growth/GrowthRewardFormula.h"
#include "growth/RebirthFactory.h"
#include "growth/SetItemTemplateManager.h"

namespace {

class GrowthTablesTest : public DataFixture {
 protected:
};

TEST_F(GrowthTablesTest, RebirthRulesReadAndLookUpAtOrBelow) {
  // Numbers come both as JSON numbers and as quoted text, and both must read alike: STAGE_PER is
  // 0.1 while REWARD_STAGE_MULTIPLE is "5". The unknown SEED_X row must not disturb SEED, and
  // OTHER is a section that isn't even an array.
  LoadTables({{"REBIRTH_FACTORY", R"({
      "PUBLIC":[{"TYPE":"SEED","VALUE":"2.5"},{"TYPE":"STAGE_PER","VALUE":0.1},{"TYPE":"REWARD_STAGE_MULTIPLE","VALUE":"5"},
                {"TYPE":"DESC_1","VALUE":"REBIRTH_DESC_1"},{"TYPE":"SEED_X","VALUE":9},{"TYPE":"SEED","VALUE":"3"}],
      "REBIRTH":[{"REBIRTH_TYPE":1,"MULTIPLE":2,"COST_COUNT":100,"COST_TKEY":"GEM"},{"REBIRTH_TYPE":1,"MULTIPLE":7}],
      "REBIRTH_LEVEL_BUFF":[{"ACCOUNT_LEVEL":1,"PER":5},{"ACCOUNT_LEVEL":10,"PER":20}],
      "REBIRTH_PET_BUFF":[{"STAGE":100,"ITEM_KEY":"PET_EGG"}], "OTHER":7})"}});
  const RebirthFactory* pRebirth = RebirthFactory::Instance();
  EXPECT_TRUE(LoggedContaining("REBIRTH"));
  EXPECT_FLOAT_EQ(pRebirth->SEED(), 3) << "a later PUBLIC row overwrites";
  EXPECT_FLOAT_EQ(pRebirth->STAGE_PER(), 0.1f);
  EXPECT_EQ(pRebirth->REWARD_STAGE_MULTIPLE(), 5);
  EXPECT_EQ(pRebirth->DESC_1(), "REBIRTH_DESC_1");

  stRebirthInfo info;
  ASSERT_TRUE(pRebirth->GetRebirthInfo(eRebirthType::DOUBLE, info));
  // Repeats are settled differently per section: here the later MULTIPLE of 7 is ignored, while in
  // PUBLIC the later SEED of 3 replaces 2.5.
  EXPECT_EQ(info.MULTIPLE, 2) << "the first of a repeated type is kept";
  EXPECT_FALSE(pRebirth->GetRebirthInfo(eRebirthType::TRIPLE, info));

  // The row with the highest level not above the asked one wins. With rows at 1 and 10, level 9
  // still gets 5, level 99 gets 20, and level 0 lies below the first row and gets 0.
  for (const auto& [nLevel, dPer] : {std::pair{0, 0.0}, {1, 5.0}, {9, 5.0}, {10, 20.0}, {99, 20.0}}) {
    EXPECT_DOUBLE_EQ(pRebirth->GetRebirthBuff(nLevel), dPer) << nLevel;
  }
  stRebirthPetBuff pet;
  // Same at-or-below rule with a single row at stage 100: 99 finds nothing and reports false, 150
  // falls back to the row at 100.
  EXPECT_FALSE(pRebirth->GetRebirthPetPackage(99, pet));
  ASSERT_TRUE(pRebirth->GetRebirthPetPackage(150, pet));
  EXPECT_EQ(pet.ITEM_KEY, "PET_EGG");
  // A stage applies when it is a multiple of REWARD_STAGE_MULTIPLE, here 5.
  EXPECT_TRUE(pRebirth->IsApplyStage(10));
  EXPECT_FALSE(pRebirth->IsApplyStage(11));

  // The offline stone formula reads the same rule.
  stRebirthRewardRule rule;
  ASSERT_TRUE(GrowthRebirthRule(rule));
  EXPECT_FLOAT_EQ(rule.m_fSeed, 3);
  EXPECT_EQ(rule.m_RewardStageMultiple, 5);
}

TEST_F(GrowthTablesTest, AClearedStagePaysStonesOnlyOnItsMultiple) {
  LoadTables({{"REBIRTH_FACTORY", R"({"PUBLIC":[{"TYPE":"SEED","VALUE":2},{"TYPE":"STAGE_PER","VALUE":0.5},
      {"TYPE":"REWARD_STAGE_MULTIPLE","VALUE":5}]})"}});
  const RebirthFactory* pRebirth = RebirthFactory::Instance();
  // ceil(stage x 0.5 + 2); 0.5 is exact in single precision, so 7 stays 7.
  for (const auto& [nStage, dStones] : {std::pair{10, 7.0}, {11, 0.0}, {15, 10.0}, {5, 5.0}}) {
    // Stage 15 shows the rounding up: 15 x 0.5 + 2 = 9.5 pays 10. Stage 11 would come to 7.5 but
    // is no multiple of 5, so it pays 0.
    EXPECT_DOUBLE_EQ(pRebirth->GetCurrentStageRebirthCount(nStage), dStones) << nStage;
  }
}

TEST_F(GrowthTablesTest, WithoutAStoneMultipleOnlyStageZeroPays) {
  LoadTables({{"REBIRTH_FACTORY", "not json"}});
  const RebirthFactory* pRebirth = RebirthFactory::Instance();
  EXPECT_TRUE(LoggedContaining("REBIRTH_FACTORY"));
  // The text doesn't parse, so no multiple was read; the lookup must still give an answer for
  // every stage instead of failing on the missing divisor.
  EXPECT_TRUE(pRebirth->IsApplyStage(0));
  EXPECT_FALSE(pRebirth->IsApplyStage(5));
}

TEST_F(GrowthTablesTest, ArtifactSectionsAreKeptApart) {
  // The first row is complete, the second has no ITEM_TKEY, the third repeats ART_1 and the fourth
  // is valid but stands behind the repeat. The cost of 5000000000 doesn't fit 32 bits, so it also
  // proves that the count is held in a wider type.
  LoadTables({{"ARTIFACT_TABLE", R"({
      "ARTIFACT_TABLE":[{"ITEM_TKEY":"ART_1","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":5000000000,
                         "ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1.5,"MISSION_CONDITION_KEY":"M_1"},
                        {"PURCHASE_ITEM_TKEY":"GEM"},{"ITEM_TKEY":"ART_1"},{"ITEM_TKEY":"ART_2"}],
      "GUILD_ARTIFACT_TABLE":[{"ITEM_TKEY":"GART_1"}], "NOTE":"x"})"}});
  const ArtifactTableManager* pManager = ArtifactTableManager::Instance();
  EXPECT_TRUE(LoggedContaining("ART_1"));
  const ArtifactTableData* pArtifact = pManager->GetTableData("ART_1");
  ASSERT_NE(pArtifact, nullptr);
  // The column is PURCHASE_ITEM_COST, the accessor PURCHASE_ITEM_COUNT.
  EXPECT_EQ(pArtifact->PURCHASE_ITEM_COUNT(), 5000000000);
  EXPECT_DOUBLE_EQ(pArtifact->ITEM_REWARD_COUNT(), 1.5);
  EXPECT_EQ(pArtifact->MISSION_CONDITION_KEY(), "M_1");
  EXPECT_EQ(pManager->DIC_ARTIFACT_TABLE_DATA().Size(), 1u) << "a repeated key stops the section";
  // ART_2 is lost because reading stopped at the repeated ART_1. The stop ends that section only:
  // GART_1 in the next one is still read, and only the guild lookup finds it.
  EXPECT_EQ(pManager->GetTableData("ART_2"), nullptr);
  EXPECT_EQ(pManager->GetTableData("GART_1"), nullptr);
  EXPECT_NE(pManager->GetGuildTableData("GART_1"), nullptr);
  EXPECT_EQ(pManager->GetGuildTableData(""), nullptr);
}

TEST_F(GrowthTablesTest, SetBonusRowsGroupBySetIndex) {
  // Index 2 comes up again after index 3, so its rows must be gathered by value and not by
  // adjacency. The result is two groups: 2 with ATTACK_PER and HP_PER, then 3 with HP_PER.
  LoadTables({{"SET_ITEM_TEMPLATE", R"({
      "SET_A":[{"STAT_NAME":"ATTACK_PER","SET_INDEX":2,"SEED":1,"CORRECTION":0.5},
               {"STAT_NAME":"NOT_A_STAT","SET_INDEX":2},
               {"STAT_NAME":"HP_PER","SET_INDEX":3,"SEED":2},
               {"STAT_NAME":"HP_PER","SET_INDEX":2,"SEED":3}],
      "SET_EMPTY":{}})"}});
  const SetItemTemplateManager* pManager = SetItemTemplateManager::Instance();
  EXPECT_TRUE(LoggedContaining("NOT_A_STAT"));
  const SetItemTemplateData* pSet = pManager->GetTemplateData("SET_A");
  ASSERT_NE(pSet, nullptr);
  ASSERT_EQ(pSet->DIC_STAT_VALUE().size(), 2u);
  EXPECT_EQ(pSet->DIC_STAT_VALUE()[0].first, 2) << "first-met order";
  const auto* pTwo = pSet->GetSetIndexStat(2);
  ASSERT_NE(pTwo, nullptr);
  // Two and not three: the NOT_A_STAT row is logged and left out, and the row behind it is still
  // read.
  ASSERT_EQ(pTwo->size(), 2u);
  EXPECT_EQ(pTwo->at(0).STAT_TYPE, eStatType::ATTACK_PER);
  EXPECT_DOUBLE_EQ(pTwo->at(0).CORRECTION, 0.5);
  EXPECT_EQ(pTwo->at(1).STAT_TYPE, eStatType::HP_PER);
  EXPECT_EQ(pSet->GetSetIndexStat(4), nullptr);
  // A set whose value holds no rows is still a known set with no steps, so a null result means an
  // unknown key, not a set without bonuses.
  ASSERT_NE(pManager->GetTemplateData("SET_EMPTY"), nullptr);
  EXPECT_TRUE(pManager->GetTemplateData("SET_EMPTY")->DIC_STAT_VALUE().empty());
  EXPECT_EQ(pManager->GetTemplateData(""), nullptr);
}

TEST_F(GrowthTablesTest, SetBonusUsesTheMeanOfTheBestWeaponsOfEachReachedStep) {
  LoadTables({{"SET_ITEM_TEMPLATE", R"({
      "SET_A":[{"STAT_NAME":"ATTACK_PER","SET_INDEX":2,"SEED":1,"CORRECTION":0.5},
               {"STAT_NAME":"HP_PER","SET_INDEX":3,"SEED":2,"CORRECTION":1}],
      "SET_THREE":[{"STAT_NAME":"HP_PER","SET_INDEX":3,"SEED":2,"CORRECTION":1}]})"}});
  const SetItemTemplateManager* pManager = SetItemTemplateManager::Instance();
  struct stCase {
    const char* m_pSet;
    stSetItemInfo m_Info;
    bool m_bAdded;
    double m_dAttack;
    double m_dHP;
  };
  // Every step that the item count reaches adds SEED x CORRECTION x mean level, each with its own
  // mean over as many weapons as the step asks for. The first case lists its levels unsorted on
  // purpose: taking the first two as they stand would give (4 + 10) / 2 = 7 and an attack of 3.5
  // instead of 4.
  const std::vector<stCase> listCase = {
      // Step 2: (10 + 7) / 2 rounded down to 8; step 3: (10 + 7 + 4) / 3 = 7.
      {"SET_A", {3, {4, 10, 7}}, true, 1 * 0.5 * 8, 2 * 1 * 7},
      {"SET_A", {2, {10, 7}}, true, 1 * 0.5 * 8, 0},
      {"SET_A", {1, {10}}, false, 0, 0},
      {"SET_THREE", {2, {10, 7}}, false, 0, 0},
  };
  // Taken by value, so the call gets an info it may reorder while listCase stays as written.
  for (stCase c : listCase) {
    SCOPED_TRACE(std::string(c.m_pSet) + " x" + std::to_string(c.m_Info.SET_ITEM_COUNT));
    FactorTable table;
    // False means that no step was reached, as with two pieces of a set whose only step is 3; the
    // table then reads 0 for both stats.
    EXPECT_EQ(pManager->GetTemplateData(c.m_pSet)->GetMakeFactorTable(c.m_Info, table), c.m_bAdded);
    EXPECT_DOUBLE_EQ(table.GetFactorData(eStatType::ATTACK_PER), c.m_dAttack);
    EXPECT_DOUBLE_EQ(table.GetFactorData(eStatType::HP_PER), c.m_dHP);
  }
}

TEST_F(GrowthTablesTest, SetAverageNeedsAsManyLevelsAsAsked) {
  stSetItemInfo info{3, {4, 10, 7}};
  // Sorts from the highest level down, which is what makes the first n levels the best n.
  info.Sort();
  EXPECT_EQ(info.LIST_WEAPON_LEVEL, (std::vector<int32_t>{10, 7, 4}));
  EXPECT_EQ(info.GetAvgLevel(0), 0);
  EXPECT_EQ(info.GetAvgLevel(-1), 0);
  // Four levels are asked of three: the answer is 0, not a mean over the three there are.
  EXPECT_EQ(info.GetAvgLevel(4), 0);
  EXPECT_EQ(info.GetAvgLevel(2), 8);
  EXPECT_EQ(stSetItemInfo{}.GetAvgLevel(1), 0);
  // Enough levels, but all zero: a result of 0 therefore doesn't tell a missing level from a true
  // mean of 0.
  EXPECT_EQ((stSetItemInfo{2, {0, 0}}.GetAvgLevel(2)), 0);
}

TEST_F(GrowthTablesTest, OnlyDefinedNumbersAreTeamKinds) {
  // Values just past a defined one, such as 3, 116 and 601, must be refused, so a plain range
  // check from the lowest to the highest kind would not do.
  for (const auto& [nValue, bDefined] : {std::pair{0, true},
                                         {2, true},
                                         {3, false},
                                         {115, true},
                                         {116, false},
                                         {600, true},
                                         {601, false},
                                         {700, true},
                                         {1000, true},
                                         {-1, false}}) {
    EXPECT_EQ(IsTeamInstanceTypeValue(nValue), bDefined) << nValue;
  }
}

}  // namespace
