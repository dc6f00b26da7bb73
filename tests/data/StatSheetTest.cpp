/*
 * Checks how stat sheets are read from JSON and how a row's value grows with level, enhance, rank
 * and super. Each test loads its tables through the fixture and then asks StatSheetTable for a
 * sheet, which answers single stats or walks its rows through one of two enumerators. The
 * enumerators differ in how they treat unmet requirements and in which stats they list. The last
 * test covers the separate formula table, which decides whether a stat adds or multiplies.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/DataFixture.h"
#include "data/StatSheetTable.h"

namespace {

// The growth examples, each on its own stat so one sheet holds them all.
constexpr const char* kExampleSheets = R"({
  "EXAMPLES": [
    {"STAT_NAME":"ATTACK","STAT":100,"L_STAT_PER":0.05,"E_STAT_PER":0.1,"R_STAT_PER":0.5,"S_STAT_PER":2,"REQUIRE_ENHANCE":3,"ADD_E_STAT_PER":0.2},
    {"STAT_NAME":"HP","STAT":10,"L_STAT_PER":1.1,"E_STAT_PER":0.01,"R_STAT_PER":3,"TYPE":1},
    {"STAT_NAME":"HP_PER","STAT":10,"L_STAT_PER":0,"E_STAT_PER":0.01,"R_STAT_PER":3,"TYPE":1},
    {"STAT_NAME":"ATTACK_SPEED","STAT":3,"L_STAT_PER":0.1,"E_STAT_PER":0.2,"TYPE":2},
    {"STAT_NAME":"MOVE_SPEED","STAT":5,"E_STAT_PER":0.5,"TYPE":2},
    {"STAT_NAME":"TEAM_ATTACK_PER","STAT":100,"L_STAT_PER":0.05,"E_STAT_PER":0.1,"R_STAT_PER":0.5,"S_STAT_PER":2,"REQUIRE_ENHANCE":3,"ADD_E_STAT_PER":0.2},
    {"STAT_NAME":"EVADE_PER","STAT":100,"L_STAT_PER":0.05,"R_STAT_PER":0.5,"REQUIRE_RANK":3},
    {"STAT_NAME":"ACCURACY_PER","STAT":7,"TYPE":5}
  ],
  "EMPTY": [],
  "NOT_AN_ARRAY": {"STAT_NAME":"HP"}
})";

class StatSheetTest : public DataFixture {
 protected:
  // The key must belong to a loaded sheet. GetStatSheet answers null for an unknown key, which the
  // reference returned here cannot express.
  const BaseStatSheet& Sheet(const char* pKey) {
    const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet(pKey);
    EXPECT_NE(pSheet, nullptr) << pKey;
    return *pSheet;
  }
};

TEST_F(StatSheetTest, RowValuesFollowTheGrowthFormulasInSinglePrecision) {
  LoadTables({{"STAT_SHEET", kExampleSheets}});
  const BaseStatSheet& sheet = Sheet("EXAMPLES");
  // For type 0 the exponent of 1 + L_STAT_PER is level + E_STAT_PER * enhance + R_STAT_PER * (rank
  // - 1), and S_STAT_PER * super is added at the end. ATTACK at enhance 3 gives 100 * 1.05^(10 +
  // 0.3 + 0.5) + 2 = 171.3730. Enhance beyond the required 3 also earns ADD_E_STAT_PER per step:
  // enhance 5 gives the exponent 10 + 0.5 + 0.2 * 2 + 0.5 = 11.4 and the value 176.4045. Below a
  // required enhance or rank the answer is 0.
  struct stCase {
    const char* m_pName;
    eStatType m_eStat;
    int m_nLevel, m_nEnhance, m_nRank, m_nSuper;
    eFactorTableType m_eTable;
    double m_dExpected;
  };
  // Within 5e-5: each value rounds to the expected four decimals; the double-precision
  // arithmetic of the same row would miss 176.4045 and 171.3730.
  const std::vector<stCase> listCases = {
      {"type 0 with extra enhance", eStatType::ATTACK, 10, 5, 2, 1, eFactorTableType::NORMAL, 176.4045},
      {"type 0 at the required enhance", eStatType::ATTACK, 10, 3, 2, 1, eFactorTableType::NORMAL, 171.3730},
      {"type 0 below the required enhance", eStatType::ATTACK, 10, 2, 2, 1, eFactorTableType::NORMAL, 0},
      {"required rank reached", eStatType::EVADE_PER, 2, 0, 3, 0, eFactorTableType::NORMAL, 115.7625},
      {"required rank missed", eStatType::EVADE_PER, 2, 0, 2, 0, eFactorTableType::NORMAL, 0},
      {"type 1 polynomial", eStatType::HP, 12, 4, 0, 0, eFactorTableType::NORMAL, 53.3843},
      {"type 1 without level power", eStatType::HP_PER, 12, 4, 0, 0, eFactorTableType::NORMAL, 22.0},
      {"type 2 compound", eStatType::ATTACK_SPEED, 2, 1, 0, 0, eFactorTableType::NORMAL, 11.88},
      {"type 2 at enhance 0", eStatType::ATTACK_SPEED, 2, 0, 0, 0, eFactorTableType::NORMAL, 3},
      {"skill table", eStatType::MOVE_SPEED, 4, 9, 9, 9, eFactorTableType::SKILL, 7},
      {"skill table ignores the row type", eStatType::ATTACK_SPEED, 4, 0, 0, 0, eFactorTableType::SKILL, 3.8},
      {"unknown formula", eStatType::ACCURACY_PER, 50, 5, 5, 5, eFactorTableType::NORMAL, 7},
      {"unknown table kind", eStatType::ATTACK, 10, 5, 2, 1, static_cast<eFactorTableType>(4), 100},
      {"no row", eStatType::GOLD_COST, 10, 5, 2, 1, eFactorTableType::NORMAL, 0},
  };
  // The skill table uses STAT + E_STAT_PER * level and leaves enhance, rank and super out: 5 + 0.5
  // * 4 = 7 and 3 + 0.2 * 4 = 3.8. An unknown row type or table kind falls back to the plain STAT,
  // whereas a stat without a row gives 0.
  for (const stCase& c : listCases) {
    // The two type 1 rows differ just in L_STAT_PER. With 1.1 the level term is 10 * 1.1^12 =
    // 31.3843, which is the gap between 53.3843 and 22; with 0 it vanishes.
    EXPECT_NEAR(sheet.GetStat(c.m_eStat, c.m_nLevel, c.m_nEnhance, c.m_nRank, c.m_nSuper, c.m_eTable), c.m_dExpected,
                5e-5)
        << c.m_pName;
  }
}

TEST_F(StatSheetTest, RankZeroLowersAType0Row) {
  LoadTables({{"STAT_SHEET", R"({"S":[{"STAT_NAME":"HP","STAT":100,"L_STAT_PER":0.1,"R_STAT_PER":1}]})"}});
  const BaseStatSheet& sheet = Sheet("S");
  // Rank 0 makes the factor rank - 1 negative, so the exponent drops from 1 to 0 and the level's
  // growth is cancelled. Callers that mean "no rank bonus" have to pass rank 1.
  const double dRank0 = sheet.GetStat(eStatType::HP, 1, 0, 0, 0, eFactorTableType::NORMAL);
  const double dRank1 = sheet.GetStat(eStatType::HP, 1, 0, 1, 0, eFactorTableType::NORMAL);
  EXPECT_NEAR(dRank1, 110.0, 1e-4);  // exponent = level only
  EXPECT_NEAR(dRank0, 100.0, 1e-4);  // exponent = level - rank coefficient
}

TEST_F(StatSheetTest, OnlyTheTeamEnumeratorSkipsRequirementsAndKeepsTeamStats) {
  LoadTables({{"STAT_SHEET", R"({"PET":[
      {"STAT_NAME":"ATTACK","STAT":5},
      {"STAT_NAME":"TEAM_ATTACK_PER","STAT":10,"REQUIRE_RANK":3},
      {"STAT_NAME":"CONTENT_TOMB_TIME_PER","STAT":1},
      {"STAT_NAME":"CUTENESS","STAT":2},
      {"STAT_NAME":"LUCKY_COIN","STAT":3,"REQUIRE_ENHANCE":4}]})"}});
  const BaseStatSheet& sheet = Sheet("PET");
  EXPECT_EQ(sheet.GetStat(eStatType::TEAM_ATTACK_PER, 1, 0, 2, 0, eFactorTableType::NORMAL), 0);

  std::vector<std::pair<eStatType, double>> listAll;
  // This enumerator keeps row order and lists rows with unmet requirements as 0 instead of leaving
  // them out. Rank 2 misses the required 3 and enhance 0 misses the required 4.
  for (const auto entry : sheet.GetEnumerator(1, 0, 2, 0, eFactorTableType::NORMAL)) listAll.push_back(entry);
  EXPECT_EQ(listAll, (std::vector<std::pair<eStatType, double>>{{eStatType::ATTACK, 5},
                                                                {eStatType::TEAM_ATTACK_PER, 0},
                                                                {eStatType::CONTENT_TOMB_TIME_PER, 1},
                                                                {eStatType::CUTENESS, 2},
                                                                {eStatType::LUCKY_COIN, 0}}));
  std::vector<std::pair<eStatType, double>> listTeam;
  // The same arguments now give 10 and 3 for the rows that were 0 above, since requirements are
  // not checked here. ATTACK and CONTENT_TOMB_TIME_PER drop out, while CUTENESS and LUCKY_COIN
  // count as team stats without TEAM in their names.
  for (const auto entry : sheet.GetTeamStatEnumerator(1, 0, 2, 0, eFactorTableType::NORMAL)) listTeam.push_back(entry);
  EXPECT_EQ(listTeam, (std::vector<std::pair<eStatType, double>>{
                          {eStatType::TEAM_ATTACK_PER, 10}, {eStatType::CUTENESS, 2}, {eStatType::LUCKY_COIN, 3}}));
}

TEST_F(StatSheetTest, TeamPreviewOfTheWorkedRowBelowItsRequirement) {
  LoadTables({{"STAT_SHEET", kExampleSheets}});
  double dValue = -1;
  // Enhance 2 is below the required 3, where GetStat would answer 0. The preview still applies the
  // growth: 100 * 1.05^(10 + 0.2 + 0.5) + 2 = 170.5487. The start value of -1 would remain if the
  // row were not listed.
  for (const auto [eStat, dRow] : Sheet("EXAMPLES").GetTeamStatEnumerator(10, 2, 2, 1, eFactorTableType::NORMAL)) {
    if (eStat == eStatType::TEAM_ATTACK_PER) dValue = dRow;
  }
  EXPECT_NEAR(dValue, 170.5487, 5e-5);
}

TEST_F(StatSheetTest, SheetsWithoutRowsExistAndAnswerZero) {
  LoadTables({{"STAT_SHEET", kExampleSheets}});
  for (const char* pKey : {"EMPTY", "NOT_AN_ARRAY"}) {
    // A sheet whose value is not an array is kept as an empty sheet, so callers get a valid object
    // and zeros, not the null of an absent key.
    const BaseStatSheet& sheet = Sheet(pKey);
    EXPECT_TRUE(sheet.ROWS().empty());
    EXPECT_EQ(sheet.GetStat(eStatType::HP, 10, 1, 1, 1, eFactorTableType::NORMAL), 0);
    EXPECT_EQ(sheet.GetSeedStat(eStatType::HP), 0);
    // HP and -1 differ from what a failed GetFirstStat writes, so the checks prove that both
    // outputs are reset to ATTACK and 0.
    eStatType eStat = eStatType::HP;
    double dValue = -1;
    EXPECT_FALSE(sheet.GetFirstStat(1, 0, 1, 0, eStat, dValue));
    EXPECT_EQ(eStat, eStatType::ATTACK);
    EXPECT_EQ(dValue, 0);
  }
  eStatType eStat{};
  double dValue = 0;
  EXPECT_TRUE(Sheet("EXAMPLES").GetFirstStat(10, 3, 2, 1, eStat, dValue));
  EXPECT_EQ(eStat, eStatType::ATTACK);
  EXPECT_NEAR(dValue, 171.3730, 5e-5);
  EXPECT_EQ(StatSheetTable::Instance()->GetStatSheet(""), nullptr);
  EXPECT_EQ(StatSheetTable::Instance()->GetStatSheet("ABSENT"), nullptr);
}

TEST_F(StatSheetTest, RowsAreReadForgivinglyAndDuplicatesKeepTheFirst) {
  // Sheet A mixes rows that are dropped with rows that count. Names are case-sensitive, so "hp" is
  // no stat, while the text "12.5" is still read as a number. A second row or sheet of the same
  // name loses to the first, and reading goes on, so B is still loaded.
  LoadTables({{"STAT_SHEET", R"({
      "A":[null,{"STAT_NAME":"hp","STAT":1},{"STAT_NAME":"HP","STAT":"12.5","A_STAT_PER":0.2,"REQUIRE_RANK":2},
           {"STAT_NAME":"HP","STAT":99},7,{"STAT_NAME":"ATTACK"}],
      "A":[{"STAT_NAME":"HP","STAT":1000}],
      "B":[{"STAT_NAME":"GOLD_COST","STAT":3}]})"}});
  const BaseStatSheet& sheet = Sheet("A");
  ASSERT_EQ(sheet.ROWS().size(), 2u);
  EXPECT_EQ(sheet.GetSeedStat(eStatType::HP), 12.5);
  EXPECT_EQ(sheet.GetStatPer(eStatType::HP), 0.2f);
  EXPECT_EQ(sheet.GetStatRequireRank(eStatType::HP), 2);
  // A row with just a name is kept, with STAT and TYPE at 0.
  EXPECT_EQ(sheet.GetSeedStat(eStatType::ATTACK), 0);
  EXPECT_EQ(sheet.ROWS()[1].TYPE, 0);
  EXPECT_EQ(Sheet("B").GetSeedStat(eStatType::GOLD_COST), 3);
  EXPECT_TRUE(Logged("Data table STAT_SHEET, key A: second row of HP skipped; the first counts"));
  EXPECT_TRUE(Logged("Data table STAT_SHEET, key A: a row that is not an object was skipped"));
  EXPECT_TRUE(Logged("Data table STAT_SHEET, key A: sheet listed twice; the first is kept"));
  EXPECT_EQ(StatSheetTable::Instance()->GetStatSheetCount(), 2u);
}

TEST_F(StatSheetTest, OnlyTypeAOfTheFormulaTableMultiplies) {
  // The array root of STAT_SHEET is rejected on its own; STAT_FORMULA is still read. Stats are
  // unique across groups, so TEAM_ATTACK_PER keeps the type A from G1 although G2 lists it as B.
  LoadTables({{"STAT_SHEET", "[]"}, {"STAT_FORMULA", R"({"G1":{"TEAM_ATTACK_PER":{"TYPE":"A"},"ATTACK_PER":{"TYPE":"B"},
                                     "HP_PER":{},"":{"TYPE":"A"},"NOT_A_STAT":{"TYPE":"A"},"EVADE_PER":null},
                                "G2":{"TEAM_HP_PER":{"TYPE":"a"},"TEAM_ATTACK_PER":{"TYPE":"B"},"GOLD_COST":{"TYPE":"A"}},
                                "G3":[1]})"}});
  const StatSheetTable* pTable = StatSheetTable::Instance();
  struct stCase {
    eStatType m_eStat;
    eStatFormulaType m_eExpected;
  };
  // PLUS is the default for type B, a missing type, a lower-case "a", a null entry and a stat that
  // is not listed, such as HP.
  for (const stCase& c : std::vector<stCase>{{eStatType::TEAM_ATTACK_PER, eStatFormulaType::MULTIPLE},
                                             {eStatType::ATTACK_PER, eStatFormulaType::PLUS},
                                             {eStatType::HP_PER, eStatFormulaType::PLUS},
                                             {eStatType::TEAM_HP_PER, eStatFormulaType::PLUS},
                                             {eStatType::GOLD_COST, eStatFormulaType::MULTIPLE},
                                             {eStatType::EVADE_PER, eStatFormulaType::PLUS},
                                             {eStatType::HP, eStatFormulaType::PLUS}}) {
    EXPECT_EQ(pTable->GetStatFormulaType(c.m_eStat), c.m_eExpected) << GetStatTypeName(c.m_eStat);
  }
  EXPECT_TRUE(Logged("Data table STAT_FORMULA, key TEAM_ATTACK_PER: stat listed twice; the first is kept"));
  EXPECT_TRUE(Logged("Data table STAT_FORMULA, key G3: group is not an object; skipped"));
  EXPECT_TRUE(Logged("Data table STAT_SHEET: root is not an object; nothing read"));
}

}  // namespace
