/*
 * Feeds small JSON sheets through LoadTables and checks the sheets that LevelBonusTable then hands
 * out by name. Most checks run ApplyBonus on a StatDictionary, which adds a step's value once for
 * each level up to the given one that the step is credited with. The rest read the rows' own lists
 * or the log lines that loading leaves. The table is reached through Instance(), so each test
 * loads its own sheets before asking for one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/LevelBonusTable.h"

namespace {

class LevelBonusTest : public DataFixture {};

// Each sheet gives its steps values 100, 10, 1 in step order, so the sum spells the counts.
TEST_F(LevelBonusTest, EachLevelIsCountedOnceByTheLargestStepDividingIt) {
  LoadTables({{"LEVEL_BONUS_SHEET", R"({
      "TEN_FIFTY":[{"STAT_NAME":"ATTACK_PER","MULTIPLE":10,"VALUE":1},{"STAT_NAME":"ATTACK_PER","MULTIPLE":50,"VALUE":5}],
      "TWENTY_TEN_FIVE":[{"STAT_NAME":"ATTACK_PER","MULTIPLE":20,"VALUE":100},{"STAT_NAME":"ATTACK_PER","MULTIPLE":5,"VALUE":1},
                         {"STAT_NAME":"ATTACK_PER","MULTIPLE":10,"VALUE":10}],
      "TEN_FOUR":[{"STAT_NAME":"ATTACK_PER","MULTIPLE":10,"VALUE":10},{"STAT_NAME":"ATTACK_PER","MULTIPLE":4,"VALUE":1}],
      "ZERO":[{"STAT_NAME":"ATTACK_PER","MULTIPLE":0,"VALUE":1000}]})"}});
  struct stCase {
    const char* m_pSheet;
    int m_nLevel;
    double m_dExpected;
  };
  // At level 120, step 50 takes 50 and 100 (2 * 5) and step 10 keeps the other ten multiples (10 *
  // 1), giving 20. A larger step takes a level away from a smaller one only if it is a multiple of
  // it: 10 is no multiple of 4, so level 20 counts for both steps of TEN_FOUR. A step of 0 adds
  // nothing.
  for (const stCase& c : std::vector<stCase>{{"TEN_FIFTY", 120, 20},
                                             {"TWENTY_TEN_FIVE", 45, 2 * 100 + 2 * 10 + 5},
                                             {"TEN_FOUR", 20, 2 * 10 + 5},
                                             {"TEN_FIFTY", 9, 0},
                                             {"ZERO", 100, 0}}) {
    StatDictionary dic;
    // The stat must be present first, because ApplyBonus does not add missing ones.
    dic.Set(eStatType::ATTACK_PER, 0);
    LevelBonusTable::Instance()->GetLevelBonusSheet(c.m_pSheet)->ApplyBonus(dic, c.m_nLevel);
    EXPECT_EQ(dic.Get(eStatType::ATTACK_PER), c.m_dExpected) << c.m_pSheet << " at " << c.m_nLevel;
  }
  const auto& dicRows = LevelBonusTable::Instance()->GetLevelBonusSheet("TWENTY_TEN_FIVE")->DIC_LEVEL_BONUS_DATA();
  // Each row lists the larger steps that are multiples of its own, largest first, whatever the row
  // order in the JSON.
  EXPECT_EQ(dicRows.at(5).LIST_DUPLICATE_MULTIPLE, (std::vector<int32_t>{20, 10}));
  EXPECT_EQ(dicRows.at(10).LIST_DUPLICATE_MULTIPLE, (std::vector<int32_t>{20}));
  EXPECT_TRUE(dicRows.at(20).LIST_DUPLICATE_MULTIPLE.empty());
  EXPECT_EQ(dicRows.begin()->first, 20);  // largest step first
}

TEST_F(LevelBonusTest, StatsMissingFromTheDictionaryAreNotAdded) {
  LoadTables({{"LEVEL_BONUS_SHEET", R"({"S":[{"STAT_NAME":"HP_PER","MULTIPLE":10,"VALUE":2.5}]})"}});
  StatDictionary dic;
  dic.Set(eStatType::ATTACK, 7);
  LevelBonusTable::Instance()->GetLevelBonusSheet("S")->ApplyBonus(dic, 30);
  EXPECT_FALSE(dic.Contains(eStatType::HP_PER));
  EXPECT_EQ(dic.Get(eStatType::ATTACK), 7);
  // Once the stat exists, the same call adds 3 * 2.5 to the 1 already there.
  dic.Set(eStatType::HP_PER, 1);
  LevelBonusTable::Instance()->GetLevelBonusSheet("S")->ApplyBonus(dic, 30);
  EXPECT_EQ(dic.Get(eStatType::HP_PER), 8.5);
}

TEST_F(LevelBonusTest, DamagedRowsAreSkippedAndDuplicatesKeepTheFirst) {
  LoadTables({{"LEVEL_BONUS_SHEET", R"({
      "S":[{"STAT_NAME":"attack_per","MULTIPLE":5,"VALUE":9},null,{"STAT_NAME":"HP_PER","MULTIPLE":10,"VALUE":1},
           {"STAT_NAME":"HP_PER","MULTIPLE":10,"VALUE":50}],
      "S":[{"STAT_NAME":"HP_PER","MULTIPLE":1,"VALUE":1}],
      "NOT_ROWS":{"STAT_NAME":"HP_PER"}})"}});
  LevelBonusSheet* pSheet = LevelBonusTable::Instance()->GetLevelBonusSheet("S");
  ASSERT_NE(pSheet, nullptr);
  // Only step 10 survives: the lower-case stat name and the null row are dropped without losing
  // the rows after them.
  ASSERT_EQ(pSheet->DIC_LEVEL_BONUS_DATA().size(), 1u);
  EXPECT_EQ(pSheet->DIC_LEVEL_BONUS_DATA().at(10).STAT_VALUE, 1.f);
  EXPECT_TRUE(pSheet->DIC_LEVEL_BONUS_DATA().contains(10));
  // A sheet whose value is no array still exists, but empty; only an unlisted name gives null.
  EXPECT_TRUE(LevelBonusTable::Instance()->GetLevelBonusSheet("NOT_ROWS")->DIC_LEVEL_BONUS_DATA().empty());
  EXPECT_EQ(LevelBonusTable::Instance()->GetLevelBonusSheet(""), nullptr);
  EXPECT_EQ(LevelBonusTable::Instance()->GetLevelBonusSheet("ABSENT"), nullptr);
  EXPECT_TRUE(Logged("Data table LEVEL_BONUS_SHEET, key S: step 10 listed twice; the first row is kept"));
  EXPECT_TRUE(Logged("Data table LEVEL_BONUS_SHEET, key S: sheet listed twice; the first is kept"));
}

TEST_F(LevelBonusTest, ARootThatIsNoObjectLoadsNothing) {
  LoadTables({{"LEVEL_BONUS_SHEET", R"([{"STAT_NAME":"HP_PER","MULTIPLE":10,"VALUE":1}])"}});
  // Array positions must not turn into sheet names.
  EXPECT_EQ(LevelBonusTable::Instance()->GetLevelBonusSheet("0"), nullptr);
  EXPECT_TRUE(Logged("Data table LEVEL_BONUS_SHEET: root is not an object; nothing read"));
}

}  // namespace
