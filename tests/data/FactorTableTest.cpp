/*
 * Checks how a FactorTable turns stat sheets, levels and values set by code into one number per
 * stat. SetUp loads two small sheets, MAIN and SUB, and the cases add them to tables, set levels
 * through SetChange and read the sums back. The sums are refreshed by a rebuild, through SetChange
 * or InitData, and a rebuild drops the values set by code. The later cases cover locked levels and
 * the different ways to copy a table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/StatSheetTable.h"

namespace {

class FactorTableTest : public DataFixture {
 protected:
  // The tables must be loaded before the sheets are fetched. Only TEAM_HP_PER is given a formula
  // entry here; ATTACK has none and is combined by adding.
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"STAT_SHEET", R"({
        "MAIN":[{"STAT_NAME":"ATTACK","STAT":10,"L_STAT_PER":0.1},{"STAT_NAME":"HP","STAT":0},
                {"STAT_NAME":"TEAM_HP_PER","STAT":4,"REQUIRE_RANK":2}],
        "SUB":[{"STAT_NAME":"ATTACK","STAT":5},{"STAT_NAME":"CRITICAL_RATE_PER","STAT":3}]})"},
                {"STAT_FORMULA", R"({"G":{"TEAM_HP_PER":{"TYPE":"A"}}})"}});
    m_pMain = StatSheetTable::Instance()->GetStatSheet("MAIN");
    m_pSub = StatSheetTable::Instance()->GetStatSheet("SUB");
  }
  const BaseStatSheet* m_pMain = nullptr;
  const BaseStatSheet* m_pSub = nullptr;
};

TEST_F(FactorTableTest, IncreaseDataCombinesByFormula) {
  FactorTable table;
  table.IncreaseData(eStatType::ATTACK, 0.5, eStatFormulaType::MULTIPLE);
  EXPECT_EQ(table.GetFactorData(eStatType::ATTACK), 0.5);  // absent: the bare value, not 1.5
  // MULTIPLE on a present value scales it by one plus the amount: 0.5 x (1 + 0.1) = 0.55. Without
  // a formula argument, the next call adds: 0.55 + 2 = 2.55.
  table.IncreaseData(eStatType::ATTACK, 0.1, eStatFormulaType::MULTIPLE);
  EXPECT_DOUBLE_EQ(table.GetFactorData(eStatType::ATTACK), 0.55);
  table.IncreaseData(eStatType::ATTACK, 2);
  EXPECT_DOUBLE_EQ(table.GetFactorData(eStatType::ATTACK), 2.55);
  // A formula value that is neither of the known ones leaves the stat as it was, so the 100 has no
  // effect.
  table.IncreaseData(eStatType::ATTACK, 100, static_cast<eStatFormulaType>(2));
  EXPECT_DOUBLE_EQ(table.GetFactorData(eStatType::ATTACK), 2.55);
  // Decreasing an absent stat stores the negative amount. After RemoveData the key is gone, and
  // reading it gives 0.
  table.DecreaseData(eStatType::HP, 3);
  EXPECT_EQ(table.GetFactorData(eStatType::HP), -3);
  EXPECT_TRUE(table.DIC_DATA().Contains(eStatType::HP));
  table.RemoveData(eStatType::HP);
  EXPECT_FALSE(table.DIC_DATA().Contains(eStatType::HP));
  EXPECT_EQ(table.GetFactorData(eStatType::HP), 0);
}

TEST_F(FactorTableTest, RebuildSumsSheetsAndKeepsZerosOutOfTheValues) {
  FactorTable table;
  table.AddSheet("MAIN", m_pMain);
  table.AddSheet("SUB", m_pSub);
  table.SetData(eStatType::GOLD_COST, 9);  // code-added values go at every rebuild
  // Level 2 and rank 1: MAIN gives ATTACK 10 x 1.1 x 1.1 = 12.1 and SUB adds 5, so 17.1 in all.
  table.SetChange(2, 0, 1, 0);
  EXPECT_NEAR(table.GetFactorData(eStatType::ATTACK), 10 * 1.1 * 1.1 + 5, 1e-5);
  EXPECT_EQ(table.GetFactorData(eStatType::CRITICAL_RATE_PER), 3);
  EXPECT_FALSE(table.DIC_DATA().Contains(eStatType::HP));
  EXPECT_FALSE(table.DIC_DATA().Contains(eStatType::TEAM_HP_PER));  // rank 1 < 2
  EXPECT_FALSE(table.DIC_DATA().Contains(eStatType::GOLD_COST));
  const stFactorBaseStatSheet& entry = table.SHEETS()[0].second;
  EXPECT_EQ(entry.LAST_LEVEL, 2);
  EXPECT_EQ(entry.CALC_VALUE.size(), 3u);  // zeros are cached too

  const double dAttack = table.GetFactorData(eStatType::ATTACK);
  // A second rebuild at the same levels must start afresh: adding onto the old sums would double
  // ATTACK.
  table.InitData();
  EXPECT_EQ(table.GetFactorData(eStatType::ATTACK), dAttack);
  EXPECT_EQ(table.DIC_DATA().Size(), 2u);
  // Asking with rank 2 meets TEAM_HP_PER's REQUIRE_RANK and gives 4, though the table itself
  // stands at rank 1. The form without levels, on the next line, still answers for the table's
  // own.
  EXPECT_NEAR(table.GetSheetStatData(eStatType::TEAM_HP_PER, 1, 0, 2, 0), 4, 1e-9);
  EXPECT_NEAR(table.GetSheetStatData(eStatType::ATTACK), dAttack, 1e-9);
}

TEST_F(FactorTableTest, AnEntryWithoutSheetIsLoggedOnceAndTheOthersStillCount) {
  FactorTable table;
  table.AddSheet("MISSING", nullptr);
  table.AddSheet("SUB", m_pSub);
  table.SetChange(3, 0, 0, 0);
  EXPECT_EQ(table.GetFactorData(eStatType::ATTACK), 5);
  table.InitData();  // cached at these levels: the empty entry is not reported again
  EXPECT_EQ(table.GetFactorData(eStatType::ATTACK), 5);
  EXPECT_EQ(std::count(m_listLog.begin(), m_listLog.end(), "Null CMNR"), 1);
  // A null from GetSheet does not tell a missing key from an entry without a sheet; IsSheet does.
  EXPECT_EQ(table.GetSheet("MISSING"), nullptr);
  EXPECT_TRUE(table.IsSheet("MISSING"));
}

TEST_F(FactorTableTest, ASheetAddedToATableAtLevelZeroIsComputed) {
  FactorTable table;
  // The levels are all zero before the sheet arrives, so a new entry must not pass for one already
  // calculated at level 0; ATTACK would then miss its 5.
  table.SetChange(0, 0, 0, 0);
  table.AddSheet("SUB", m_pSub);
  table.InitData();
  EXPECT_EQ(table.GetFactorData(eStatType::ATTACK), 5);
}

TEST_F(FactorTableTest, AddSheetReplacesInPlaceAndRemovingDoesNotRebuild) {
  FactorTable table;
  table.AddSheet("A", m_pMain);
  table.AddSheet("B", m_pSub);
  // Reusing key A swaps its sheet and keeps its position, so both entries now hold SUB and ATTACK
  // is 5 + 5 = 10.
  table.AddSheet("A", m_pSub);
  ASSERT_EQ(table.GetSheetCount(), 2);
  EXPECT_EQ(table.SHEETS()[0].first, "A");
  EXPECT_EQ(table.GetSheet("A"), m_pSub);
  table.InitData();
  EXPECT_EQ(table.GetFactorData(eStatType::ATTACK), 10);
  EXPECT_TRUE(table.RemoveSheet("B"));
  EXPECT_FALSE(table.RemoveSheet("B"));
  // Still 10 although B is gone: the sum stays until the next rebuild.
  EXPECT_EQ(table.GetFactorData(eStatType::ATTACK), 10);
}

TEST_F(FactorTableTest, LockedLevelsOverrideTheLevelsAsked) {
  FactorTable table;
  table.AddSheet("MAIN", m_pMain);
  table.SetChange(1, 0, 0, 0);
  table.LOCK_LEVEL(true);
  // Level 5 is asked, but the lock holds the table at level 1, so the answer is 10 x 1.1 = 11.
  // Unlocked, the same call gives about 16.105.
  EXPECT_NEAR(table.GetSheetStatData(eStatType::ATTACK, 5, 0, 0, 0), 11, 1e-5);
  table.LOCK_LEVEL(false);
  EXPECT_NEAR(table.GetSheetStatData(eStatType::ATTACK, 5, 0, 0, 0), 10 * std::pow(1.1, 5), 1e-4);
}

TEST_F(FactorTableTest, CopyFormsCarryWhatTheyShould) {
  FactorTable source;
  source.AddSheet("MAIN", m_pMain);
  source.SetChange(1, 0, 2, 0);  // ATTACK 11, TEAM_HP_PER 4
  source.IncreaseData(eStatType::ATTACK, 100);

  FactorTable values;
  // CopyFactorData takes the finished values, including those added by code: 11 + 100 = 111.
  values.CopyFactorData(source);
  EXPECT_NEAR(values.GetFactorData(eStatType::ATTACK), 111, 1e-5);

  FactorTable sheetsOnly;
  sheetsOnly.SetChange(2, 0, 2, 0);
  sheetsOnly.Copy(source);  // source's sheets at this table's level 2, code-added values dropped
  EXPECT_NEAR(sheetsOnly.GetFactorData(eStatType::ATTACK), 12.1, 1e-5);
  // With the source locked, Copy takes over its levels as well. The target's level 5 and rank 0
  // give way to level 1 and rank 2, hence 11 and 4.
  source.LOCK_LEVEL(true);
  FactorTable atSourceLevels;
  atSourceLevels.SetChange(5, 0, 0, 0);
  atSourceLevels.Copy(source);
  EXPECT_NEAR(atSourceLevels.GetFactorData(eStatType::ATTACK), 11, 1e-5);
  EXPECT_EQ(atSourceLevels.GetFactorData(eStatType::TEAM_HP_PER), 4);

  FactorTable formula;
  formula.SetData(eStatType::TEAM_HP_PER, 10);
  formula.SetData(eStatType::ATTACK, 1);
  // FormulaCopy merges the source's values into the existing ones by each stat's own formula, so
  // ATTACK becomes 1 + 111 = 112.
  formula.FormulaCopy(source);
  EXPECT_NEAR(formula.GetFactorData(eStatType::TEAM_HP_PER), 50, 1e-9);  // MULTIPLE: 10 x (1 + 4)
  EXPECT_NEAR(formula.GetFactorData(eStatType::ATTACK), 112, 1e-5);      // PLUS
}

TEST_F(FactorTableTest, CloneKeepsSheetsAndLevelsButNotCodeValues) {
  FactorTable source(eFactorTableType::SKILL);
  source.AddSheet("MAIN", m_pMain);
  source.SetChange(3, 1, 2, 0);
  source.IncreaseData(eStatType::GOLD_COST, 7);
  // The clone has its own sheet list, so a sheet added to it does not show up in the source, and
  // its type is NORMAL even when the source is SKILL.
  const std::unique_ptr<FactorTable> pClone = source.Clone();
  EXPECT_EQ(pClone->FACTOR_TABLE_TYPE(), eFactorTableType::NORMAL);
  EXPECT_EQ(pClone->LEVEL(), 3);
  EXPECT_EQ(pClone->RANK(), 2);
  EXPECT_EQ(pClone->GetSheet("MAIN"), m_pMain);
  EXPECT_FALSE(pClone->DIC_DATA().Contains(eStatType::GOLD_COST));
  EXPECT_NEAR(pClone->GetFactorData(eStatType::ATTACK), 10 * std::pow(1.1, 3), 1e-4);
  pClone->AddSheet("SUB", m_pSub);
  EXPECT_FALSE(source.IsSheet("SUB"));

  // Clear puts the level back to 1, not 0, and the rank to 0, but leaves the table type alone.
  source.Clear();
  EXPECT_EQ(source.GetSheetCount(), 0);
  EXPECT_TRUE(source.DIC_DATA().Empty());
  EXPECT_EQ(source.LEVEL(), 1);
  EXPECT_EQ(source.RANK(), 0);
  EXPECT_EQ(source.FACTOR_TABLE_TYPE(), eFactorTableType::SKILL);
}

}  // namespace
