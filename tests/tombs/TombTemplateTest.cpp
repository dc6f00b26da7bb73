/*
 * Loads small hand-written tables and checks what the template managers answer from them: tomb
 * kinds and public values, the rules that decide whether a stage finds a tomb, and the search
 * choices kept on the device. Each table test calls LoadTables first and only then asks the
 * managers, which are shared instances. The tables contain faulty rows on purpose, such as
 * repeated keys, wrong types and wrong spelling, to fix which row is kept, what is logged and
 * which default is read. For the draws, a test puts its own number source into the find manager
 * and takes it out again before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/DataFixture.h"
#include "tombs/FindTombTemplateManager.h"
#include "tombs/TombSearchManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

class TombTemplateTest : public DataFixture {};

// One load covers the kinds, the public values, a formula and a reward seed, because the last
// three share the TOMB_PUBLIC table.
TEST_F(TombTemplateTest, KindsPublicValuesAndSeedsReadWithTheirFields) {
  // Faults are mixed in: T_A twice, MAX_TOMB_COUNT twice and once in small letters, an INT value
  // that is no number, and a bare 7 among the rows. None of them may disturb the good rows around
  // it.
  LoadTables({{"TOMB_TEMPLATE", R"({"S1":{
      "T_A":{"GROUP":1,"RANK":2,"RANK_GROUP":3,"TIME":30,"ICON":"icon_a","REWARD_SEED":"SEED_T","NAME":"N_A"},
      "T_B":{"GROUP":1,"RANK":1,"RANK_GROUP":1,"ICON":"icon_b"},
      "T_LONE":{"GROUP":0,"ICON":"icon_c"},
      "T_A":{"GROUP":2}}})"},
              {"TOMB_PUBLIC", R"({"TOMB_PUBLIC":[
      {"TYPE":"MAX_TOMB_COUNT","VALUE":"12","DATA_TYPE":"INT"},
      {"TYPE":"MAX_TIME_CUT","VALUE":"abc","DATA_TYPE":"INT"},
      {"TYPE":"L_PER","VALUE":"0.25","DATA_TYPE":"DOUBLE"},
      {"TYPE":"REWARD_WEAPON_D","VALUE":"WEAPON_D","DATA_TYPE":"STRING"},
      {"TYPE":"max_tomb_count","VALUE":"99","DATA_TYPE":"INT"},
      {"TYPE":"MAX_TOMB_COUNT","VALUE":"50","DATA_TYPE":"INT"}, 7],
    "TOMB_FORMULA":[{"TYPE":"FIND_RATE","MULTIPLE":2,"SEED_1":10,"CORRECTION_6":0.5}],
    "TOMB_PUBLIC_DATA":[{"MANAGER_BUY_COST_ITEM_TKEY":"GEM","MANAGER_BUY_COST_ITEM_COUNT":300}],
    "SEED_T":[{"RANK":1,"D":0.5,"SSS":0.5,"BONE":4}]})"}});
  const TombTemplateManager* pManager = TombTemplateManager::Instance();
  EXPECT_TRUE(LoggedContaining("T_A")) << "the second T_A row";
  EXPECT_TRUE(LoggedContaining("MAX_TOMB_COUNT")) << "the second MAX_TOMB_COUNT value";

  const TombTemplateData* pTomb = pManager->GetTemplateData("T_A");
  ASSERT_NE(pTomb, nullptr);
  EXPECT_EQ(pTomb->GROUP(), 1) << "the first row is kept";
  EXPECT_EQ(pTomb->RANK_GROUP(), 3);
  EXPECT_DOUBLE_EQ(pTomb->TIME_MINUTE(), 30);
  EXPECT_EQ(pTomb->ICON(), "icon_a");
  EXPECT_EQ(pManager->GetTemplateData("missing"), nullptr);
  EXPECT_EQ(pManager->GetTemplateData(""), nullptr);

  // Kinds without a group are found by key only.
  const auto* pGroup = pManager->GetTemplateGroupList(1);
  ASSERT_NE(pGroup, nullptr);
  // T_A and T_B. The second T_A row, which names group 2, adds nothing.
  ASSERT_EQ(pGroup->size(), 2u);
  EXPECT_EQ(pGroup->at(0)->KEY(), "T_A");
  EXPECT_EQ(pManager->GetTemplateGroupList(0), nullptr);
  EXPECT_NE(pManager->GetTemplateData("T_LONE"), nullptr);
  // Rank groups run from 1 to 6; a number outside that range answers 0.
  EXPECT_EQ(TombTemplateManager::GetTombRankGroup(0), 0);
  EXPECT_EQ(TombTemplateManager::GetTombRankGroup(6), 6);
  EXPECT_EQ(TombTemplateManager::GetTombRankGroup(7), 0);

  const TombPublicData* pPublic = pManager->GetTombPublicData();
  ASSERT_NE(pPublic, nullptr);
  // The first row counts: neither the repeated row's 50 nor the 99 under the small-letter name
  // replaces the 12.
  EXPECT_EQ(pPublic->GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT), 12);
  // "abc" under INT reads as 0.
  EXPECT_EQ(pPublic->GetPublicDataInt(eTombPublicDataType::MAX_TIME_CUT), 0);
  EXPECT_DOUBLE_EQ(pPublic->GetPublicDataDouble(eTombPublicDataType::L_PER), 0.25);
  EXPECT_EQ(pPublic->GetPublicDataString(eTombPublicDataType::REWARD_WEAPON_D), "WEAPON_D");
  // Each kind of value has its own map.
  EXPECT_DOUBLE_EQ(pPublic->GetPublicDataDouble(eTombPublicDataType::MAX_TOMB_COUNT), 0);
  EXPECT_EQ(pPublic->MANAGER_OPEN_DATA().BUY_COST_TKEY, "GEM");

  stTombFormulaData formula;
  // FIND_RATE has a row and is filled in; PILLAGE_TIME has none and answers false.
  ASSERT_TRUE(pPublic->GetFormulaData(eTombFormulaType::FIND_RATE, formula));
  EXPECT_DOUBLE_EQ(formula.GetSeed(1), 10);
  EXPECT_DOUBLE_EQ(formula.GetCorrection(6), 0.5);
  // There is no seed 7, and asking for it gives 0 instead of an error.
  EXPECT_DOUBLE_EQ(formula.GetSeed(7), 0);
  EXPECT_FALSE(pPublic->GetFormulaData(eTombFormulaType::PILLAGE_TIME, formula));

  stTombRewardSeed seed;
  ASSERT_TRUE(pPublic->GetRewardSeed("SEED_T", 1, seed));
  // The limits differ by grade: both seeds are 0.5, yet grade 0 needs at least 1 and grade 6 only
  // more than 0.
  EXPECT_FALSE(seed.IsValid(0)) << "a D seed below 1 pays nothing";
  EXPECT_TRUE(seed.IsValid(6)) << "an SSS seed above 0 pays";
  EXPECT_FALSE(seed.IsValid(7));
  // The record still holds BONE 4 from rank 1, so the 0 read next proves that a failed lookup
  // clears it.
  EXPECT_FALSE(pPublic->GetRewardSeed("SEED_T", 2, seed));
  EXPECT_DOUBLE_EQ(seed.BONE, 0) << "a missing rank answers an all-zero record";
}

TEST_F(TombTemplateTest, WithoutTablesThereAreNoKindsAndEmptyPublicData) {
  // The table is an array where an object is expected: it is logged and treated as missing.
  LoadTables({{"TOMB_PUBLIC", "[1,2]"}});
  const TombTemplateManager* pManager = TombTemplateManager::Instance();
  EXPECT_TRUE(LoggedContaining("TOMB_PUBLIC"));
  // Every tomb rule reads the public data: without the table it is there, every value 0.
  const TombPublicData* pPublic = pManager->GetTombPublicData();
  ASSERT_NE(pPublic, nullptr);
  EXPECT_EQ(pPublic->GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT), 0);
  EXPECT_EQ(pPublic->GetPublicDataString(eTombPublicDataType::REWARD_WEAPON_SSS), "");
  EXPECT_EQ(pPublic->MANAGER_OPEN_DATA().BUY_COST_COUNT, 0);
  EXPECT_EQ(pManager->GetTemplateData("T_A"), nullptr);
  // The draw must also cope with a group that does not exist.
  EXPECT_EQ(pManager->GetTemplateGroupRandom(1, 1), nullptr);
}

TEST_F(TombTemplateTest, FindRulesChooseByClearedStageAndByDivisibleStage) {
  // Rules are told apart by MAX_CLEAR_STAGE: 0, 100 and 200. The rows for 100 belong to one rule
  // with the search groups 3 and 1, and the last of them repeats group 1. FIND_BAD is an object
  // instead of a list.
  LoadTables({{"TOMB_FIND_TEMPLATE", R"({
      "FIND_A":[{"MULTIPLE":0,"MAX_CLEAR_STAGE":0,"SEARCH_GROUP":9,"RATE":1},
                {"MULTIPLE":5,"MAX_CLEAR_STAGE":100,"SEARCH_GROUP":3,"RATE":2},
                {"MULTIPLE":5,"MAX_CLEAR_STAGE":100,"SEARCH_GROUP":1,"RATE":3},
                {"MULTIPLE":5,"MAX_CLEAR_STAGE":100,"SEARCH_GROUP":1,"RATE":3},
                {"MULTIPLE":2,"MAX_CLEAR_STAGE":200,"SEARCH_GROUP":4,"RATE":1}],
      "FIND_BAD":{"MULTIPLE":1}})"}});
  const FindTombTemplateManager* pManager = FindTombTemplateManager::Instance();
  EXPECT_TRUE(LoggedContaining("FIND_A")) << "the repeated search group";
  EXPECT_TRUE(LoggedContaining("FIND_BAD"));

  struct stCase {
    int32_t m_nMaxClearStage;
    int32_t m_nMultiple;  // -1: no rule
  };
  // A rule applies once the highest cleared stage is above its MAX_CLEAR_STAGE, and the highest
  // such rule wins: 150 takes rule 100, 201 takes rule 200, but 100 is not above 100 and falls
  // back to rule 0. A cleared stage of 0 is above none.
  for (const stCase& c : {stCase{150, 5}, {100, 0}, {201, 2}, {0, -1}}) {
    const auto listDetail = pManager->GetFindTombDetailData("FIND_A", c.m_nMaxClearStage);
    ASSERT_TRUE(listDetail.has_value());
    if (c.m_nMultiple < 0) {
      // A known key without a fitting rule gives an empty list; an unknown key gives no list at
      // all.
      EXPECT_TRUE(listDetail->empty()) << c.m_nMaxClearStage;
      continue;
    }
    ASSERT_EQ(listDetail->size(), 1u) << c.m_nMaxClearStage;
    EXPECT_EQ(listDetail->front()->MULTIPLE, c.m_nMultiple) << c.m_nMaxClearStage;
  }
  EXPECT_FALSE(pManager->GetFindTombDetailData("NO_SUCH_KEY", 150).has_value());
  const auto listRule = pManager->GetFindTombDetailData("FIND_A", 150);
  // 2 for group 3 plus 3 for group 1. The repeated row's 3 is not added.
  EXPECT_EQ(listRule->front()->TOTAL_RATE, 5);

  // This lookup goes by divisibility: 10 divides by both 5 and 2 and the rule with 5 answers, 4
  // divides only by 2, 7 by neither, and 0 counts as divisible by 5. The rule with MULTIPLE 0 does
  // not answer here.
  for (const auto& [nStage, nGroup] : {std::pair{10, 3}, {4, 4}, {7, 0}, {0, 3}}) {
    EXPECT_EQ(pManager->GetFindRandomTombTemplateKey("FIND_A", 1, nStage), nGroup) << nStage;
  }
  EXPECT_EQ(pManager->GetFindRandomTombTemplateKey("NO_SUCH_KEY", 1, 10), 0);
}

TEST_F(TombTemplateTest, TheChosenRuleDecidesWhetherAStageFindsAndDrawsItsGroupByRate) {
  LoadTables({{"TOMB_FIND_TEMPLATE", R"({
      "FIND_R":[{"MULTIPLE":0,"MAX_CLEAR_STAGE":0,"SEARCH_GROUP":9,"RATE":1},
                {"MULTIPLE":5,"MAX_CLEAR_STAGE":100,"SEARCH_GROUP":3,"RATE":2},
                {"MULTIPLE":5,"MAX_CLEAR_STAGE":100,"SEARCH_GROUP":1,"RATE":3},
                {"MULTIPLE":-1,"MAX_CLEAR_STAGE":200,"SEARCH_GROUP":4,"RATE":1}]})"}});
  const FindTombTemplateManager* pManager = FindTombTemplateManager::Instance();
  // Keeps the bounds of each draw, so the test can check the range asked for as well as the
  // result.
  std::vector<std::pair<int32_t, int32_t>> listRange;
  int32_t nNext = 0;
  // The number source captures locals by reference and is held statically, so it has to be removed
  // before this test returns.
  FindTombTemplateManager::SetRandom([&](int32_t nMin, int32_t nMax) {
    listRange.emplace_back(nMin, nMax);
    return nNext;
  });
  struct stCase {
    int32_t m_nMaxClearStage;
    int32_t m_nStage;
    int32_t m_nDraw;
    bool m_bFinds;
    int32_t m_nGroup;
  };
  // Rule 0 (MULTIPLE 0) finds on every stage; rule 100 only on multiples of 5; rule 200 on all.
  for (const stCase& c : {stCase{50, 7, 0, true, 9},
                          {150, 10, 0, true, 3},
                          {150, 10, 2, true, 3},
                          {150, 10, 3, true, 1},
                          {150, 10, 4, true, 1},
                          {150, 7, 0, false, 0},
                          {250, 7, 0, true, 4},
                          {0, 10, 0, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.m_nMaxClearStage << " " << c.m_nStage << " " << c.m_nDraw);
    // Rule 100 has a total of 5. Draws up to 2, the rate of group 3, take group 3; 3 and 4 take
    // group 1.
    nNext = c.m_nDraw;
    EXPECT_EQ(pManager->IsCurrentStageFindTomb("FIND_R", c.m_nMaxClearStage, c.m_nStage), c.m_bFinds);
    EXPECT_EQ(pManager->GetRandomGroup("FIND_R", c.m_nMaxClearStage, c.m_nStage), c.m_nGroup);
  }
  EXPECT_EQ(listRange.front(), (std::pair<int32_t, int32_t>{0, 1}));
  // The second entry already belongs to the second case, so one case makes one draw.
  EXPECT_EQ(listRange[1], (std::pair<int32_t, int32_t>{0, 5})) << "the draw runs over the rule's total rate";
  EXPECT_FALSE(pManager->IsCurrentStageFindTomb("NO_SUCH_KEY", 150, 10));
  EXPECT_EQ(pManager->GetRandomGroup("NO_SUCH_KEY", 150, 10), 0);

  // The manager's own generator stays within the total rate.
  FindTombTemplateManager::SetRandom(nullptr);
  // With real random numbers the group can't be foretold, so only the two groups of the rule are
  // accepted.
  for (int i = 0; i < 20; ++i) {
    const int32_t nGroup = pManager->GetRandomGroup("FIND_R", 150, 10);
    EXPECT_TRUE(nGroup == 3 || nGroup == 1) << nGroup;
  }
}

TEST_F(TombTemplateTest, SearchChoicesLiveInTheDevicePreferences) {
  TombSearchManager* pManager = TombSearchManager::Instance();
  // The keys are stored on devices as they are spelt here.
  EXPECT_EQ(pManager->LIST_KEY(), (std::vector<std::string>{"GROUP_NORMAL", "GROUP_ELETE", "GROUP_RARE",
                                                            "GROUP_VERY_RARE", "GROUP_LEGEND", "GROUP_ANCIENT"}));
  // A choice not made yet reads 0.
  for (const std::string& strKey : pManager->LIST_KEY()) EXPECT_EQ(pManager->GetInteger(strKey), 0) << strKey;
  EXPECT_EQ(pManager->GetInteger("REVERSE_PILLAGER"), 0);
  EXPECT_FALSE(pManager->GROUP_RARE());
  EXPECT_FALSE(pManager->REVERSE_PILLAGER());
  // Set as a number; the getter of the same name answers whether it is on.
  pManager->REVERSE_PILLAGER(1);
  EXPECT_EQ(pManager->GetInteger("REVERSE_PILLAGER"), 1);
  pManager->GROUP_RARE(1);
  EXPECT_TRUE(pManager->GROUP_RARE());
  // The named setter and the list of keys must reach the same entry; GROUP_RARE is the third key.
  EXPECT_EQ(pManager->GetInteger(pManager->LIST_KEY()[2]), 1);
  pManager->GROUP_RARE(0);
  EXPECT_FALSE(pManager->GROUP_RARE());
}

}  // namespace
