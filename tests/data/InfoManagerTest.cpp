/*
 * Feeds small hand-written JSON tables to InfoManager and checks which rows survive loading and
 * what each lookup hands out. The tables mix good rows with repeated keys, wrong letter case,
 * nulls and sheets of the wrong shape. A repeated key keeps its first row and logs the table and
 * key, which the tests confirm through the fixture's log. The last test covers broken and absent
 * tables, where lookups must fail quietly with empty results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "data/InfoManager.h"

namespace {

class InfoManagerTest : public DataFixture {
 protected:
  // The tables go in before the manager is asked for, so a test must pass all the tables it needs
  // in one call. Each pair is a table name and its JSON text.
  const InfoManager* Make(const std::vector<std::pair<std::string, std::string>>& listTables) {
    LoadTables(listTables);
    return InfoManager::Instance();
  }
};

TEST_F(InfoManagerTest, SpeedRowsByKeyAndByName) {
  // Sheet A holds a lower case key and an empty key, NOT_A_SHEET is an array where an object is
  // expected, and B repeats DOUBLE before a new key. Loading has to get past all of these to reach
  // WEEKEND.
  const InfoManager* pInfo = Make({{VornaString::SPEED_INFO, R"({
      "A": {"DEFAULT": {"SPEED": 1},
            "DOUBLE": {"TITLE": "T2", "DESC": "D2", "COST_TYPE": 2, "COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": 50.5,
                       "SPEED": 2.5, "MINUTE": 30, "ICON": "i2", "PACKAGE": ["P_SHORT", "P_LONG"]},
            "triple": {"SPEED": 3}, "": {"SPEED": 9}},
      "NOT_A_SHEET": [1],
      "B": {"DOUBLE": {"SPEED": 7}, "WEEKEND": {"SPEED": 4}}})"}});

  stSpeedInfo info;
  ASSERT_TRUE(pInfo->GetDefaultSpeedInfo(info));
  EXPECT_EQ(info.KEY, "DEFAULT");
  EXPECT_FLOAT_EQ(info.SPEED, 1);
  EXPECT_TRUE(info.LIST_SPEED_PACKAGE.empty());  // no "PACKAGE": an empty list, never absent

  ASSERT_TRUE(pInfo->GetSpeedInfo(eSpeedInfoKey::DOUBLE, info));
  EXPECT_EQ(info.TITLE, "T2");
  EXPECT_EQ(info.DESC, "D2");
  EXPECT_EQ(info.COST_TYPE, 2);
  EXPECT_EQ(info.COST_ITEM_TKEY, "CASH");
  // The count keeps its fraction; reading it as an integer would give 50.
  EXPECT_EQ(info.COST_ITEM_COUNT, 50.5);
  EXPECT_FLOAT_EQ(info.SPEED, 2.5f);  // the first "DOUBLE" stays
  EXPECT_EQ(info.MINUTE, 30);
  EXPECT_EQ(info.ICON, "i2");
  EXPECT_EQ(info.LIST_SPEED_PACKAGE, (std::vector<std::string>{"P_SHORT", "P_LONG"}));
  // The row with speed 7 in sheet B is the one dropped, and the log names its table and key.
  EXPECT_TRUE(LoggedContaining("SPEED_INFO, key DOUBLE"));

  // Keys are case-sensitive; a failed lookup hands out an empty row.
  EXPECT_FALSE(pInfo->GetSpeedInfo(eSpeedInfoKey::TRIPLE, info));
  // The variable still held the DOUBLE row from the lookup above, so an empty KEY shows that the
  // failed call cleared it.
  EXPECT_TRUE(info.KEY.empty());
  EXPECT_TRUE(pInfo->GetSpeedInfo("triple", info));
  // The table does have a row under the empty key, with speed 9, but it cannot be found.
  EXPECT_FALSE(pInfo->GetSpeedInfo("", info));
  EXPECT_TRUE(pInfo->GetSpeedInfo("WEEKEND", info));  // rows after the duplicate still load
}

TEST_F(InfoManagerTest, TopContentsKeepTheirLoadOrder) {
  // Sheets here are arrays of rows, so the object sheet S is passed over, as is the null in A.
  // STAGE appears in both A and B with different BACK_MODE values, which tells the two rows apart.
  const InfoManager* pInfo = Make({{VornaString::UI_TOP_CONTENTS, R"({
      "S": {"NOT": "AN ARRAY"},
      "A": [{"CONTENTS_TYPE": "STAGE", "BACK_MODE": 0, "WEALTH_ITEM_TKEY_1": "GOLD"},
            null,
            {"CONTENTS_TYPE": "WRAITH", "BACK_MODE": 1, "TITLE_NAME": "T", "ICON": "I",
             "WEALTH_ITEM_TKEY_1": "K1", "WEALTH_ITEM_TKEY_2": "K2", "WEALTH_ITEM_TKEY_3": "K3", "WEALTH_ITEM_TKEY_4": "K4",
             "WEALTH_BUTTON_EVENT_1": "E1", "WEALTH_BUTTON_EVENT_2": "E2", "WEALTH_BUTTON_EVENT_3": "E3",
             "WEALTH_BUTTON_EVENT_4": "E4"},
            {"BACK_MODE": 5}],
      "B": [{"CONTENTS_TYPE": "STAGE", "BACK_MODE": 9}]})"}});

  stTopContents contents;
  // The default is the first row loaded, here STAGE from sheet A with BACK_MODE 0, not the later
  // one with 9.
  ASSERT_TRUE(pInfo->GetDefaultTopContents(contents));
  EXPECT_EQ(contents.CONTENTS_TYPE, "STAGE");
  EXPECT_EQ(contents.BACK_MODE, 0);
  EXPECT_EQ(contents.ITEM_TKEY_1, "GOLD");

  ASSERT_TRUE(pInfo->GetTopContents("WRAITH", contents));
  EXPECT_EQ(contents.BACK_MODE, 1);
  EXPECT_EQ(contents.TITLE, "T");
  EXPECT_EQ(contents.ICON, "I");
  // Joining the texts checks the order as well: two swapped columns would give "K3K2K4".
  EXPECT_EQ(contents.ITEM_TKEY_2 + contents.ITEM_TKEY_3 + contents.ITEM_TKEY_4, "K2K3K4");
  EXPECT_EQ(contents.ITEM_EVENT_1 + contents.ITEM_EVENT_2 + contents.ITEM_EVENT_3 + contents.ITEM_EVENT_4, "E1E2E3E4");

  // The row with BACK_MODE 5 has no CONTENTS_TYPE, so it is stored under the empty text. Speed and
  // auto rows differ: there an empty key is not found.
  ASSERT_TRUE(pInfo->GetTopContents("", contents));  // the empty text is a valid key
  EXPECT_EQ(contents.BACK_MODE, 5);
  EXPECT_TRUE(LoggedContaining("UI_TOP_CONTENTS, key STAGE"));
  EXPECT_FALSE(pInfo->GetTopContents("ALTAR", contents));
  EXPECT_TRUE(contents.CONTENTS_TYPE.empty());
}

TEST_F(InfoManagerTest, UserInfoRulesAndTheFirstNicknameCost) {
  // One table carries two kinds of data: the nickname cost sheet and the rule rows. OBJECT_SHEET
  // holds a well-formed rule directly instead of in an array, so it must not load.
  const InfoManager* pInfo = Make({{VornaString::USER_INFO, R"({
      "USER_NICKNAME_COST": [{"FREE_COUNT": 2, "REQUIRE_ITEM_TKEY": "CASH", "REQUIRE_ITEM_COUNT": 100},
                             {"FREE_COUNT": 9, "REQUIRE_ITEM_TKEY": "GOLD", "REQUIRE_ITEM_COUNT": 1}],
      "INFO": [{"DATA_TYPE": "INFO_MAX_STAGE", "VALUE_TYPE": "MAX", "GROUP": 3},
               {"DATA_TYPE": "INFO_TOTAL_GOLD", "VALUE_TYPE": "SUM", "GROUP": 1},
               {"DATA_TYPE": "info_use_count", "VALUE_TYPE": "ADD"},
               {"DATA_TYPE": "INFO_MAX_STAGE", "VALUE_TYPE": "ADD"},
               null,
               {"DATA_TYPE": "INFO_USE_COUNT", "VALUE_TYPE": "ADD"}],
      "OBJECT_SHEET": {"DATA_TYPE": "INFO_JOIN_TIME", "VALUE_TYPE": "ADD"},
      "USER_NICKNAME_COST_2": []})"}});

  // Only the first row of the sheet counts, so the result is 2 free changes and 100 CASH, not 9
  // and 1 GOLD.
  const stUserNickNameCost& cost = pInfo->GetNickNameCost();
  EXPECT_EQ(cost.FREE_COUNT, 2);
  EXPECT_EQ(cost.REQUIRE_ITEM_TKEY, "CASH");
  EXPECT_EQ(cost.REQUIRE_ITEM_COUNT, 100);

  struct stCase {
    eInfoDataType m_eType;
    bool m_bFound;
    eInfoValueType m_eValue;
    int32_t m_nGroup;
  };
  // "SUM" names no value rule, yet its row is kept with NONE and its group 1. For INFO_USE_COUNT
  // the lower case row is skipped without taking the key, so the later row loads with ADD, and its
  // absent GROUP reads as 0.
  for (const stCase& c : {stCase{eInfoDataType::INFO_MAX_STAGE, true, eInfoValueType::MAX, 3},  // first row stays
                          {eInfoDataType::INFO_TOTAL_GOLD, true, eInfoValueType::NONE, 1},      // no value name
                          {eInfoDataType::INFO_USE_COUNT, true, eInfoValueType::ADD, 0},        // lower case skipped
                          {eInfoDataType::INFO_JOIN_TIME, false, eInfoValueType::NONE, 0}}) {   // not an array
    // Declared inside the loop so that values left from the previous case cannot make a check
    // pass.
    stInfoData info;
    EXPECT_EQ(pInfo->GetInfoData(c.m_eType, info), c.m_bFound) << static_cast<int>(c.m_eType);
    EXPECT_EQ(info.VALUE_TYPE, c.m_eValue) << static_cast<int>(c.m_eType);
    EXPECT_EQ(info.GROUP, c.m_nGroup) << static_cast<int>(c.m_eType);
  }
  EXPECT_TRUE(LoggedContaining("USER_INFO, key INFO_MAX_STAGE"));
}

TEST_F(InfoManagerTest, AutoProductsAndTheAutoBuffStats) {
  // AUTO_INFO is keyed by product, while AUTO_BUFF is a list in which a stat may appear more than
  // once.
  const InfoManager* pInfo = Make({{VornaString::AUTO_INFO, R"({
      "AUTO_INFO": {"DAY": {"TITLE": "T", "DESC": "D", "COST_TYPE": 2, "COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": 100,
                            "DAYS": 1},
                    "WEEK": {"DAYS": 7}, "": {"DAYS": 99}},
      "AUTO_BUFF": [{"STAT_NAME": "ATTACK_PER", "STAT_VALUE": 5}, {"STAT_NAME": "ATTACK_PER", "STAT_VALUE": 7},
                    {"STAT_NAME": "attack_per", "STAT_VALUE": 100}, {"STAT_NAME": "NO_STAT", "STAT_VALUE": 1},
                    {"STAT_NAME": "HP_PER", "STAT_VALUE": 2.5}],
      "OTHER": {"MONTH": {"DAYS": 30}}})"}});

  stAutoInfo info;
  ASSERT_TRUE(pInfo->GetAutoInfo(eAutoInfoKey::DAY, info));
  EXPECT_EQ(info.KEY, "DAY");
  EXPECT_EQ(info.TITLE + info.DESC + info.COST_ITEM_TKEY, "TDCASH");
  EXPECT_EQ(info.COST_TYPE, 2);
  EXPECT_EQ(info.COST_ITEM_COUNT, 100);
  EXPECT_EQ(info.DAYS, 1);
  ASSERT_TRUE(pInfo->GetAutoInfo(eAutoInfoKey::WEEK, info));
  EXPECT_EQ(info.DAYS, 7);
  EXPECT_FALSE(pInfo->GetAutoInfo("MONTH", info));  // only the two named sheets are read
  EXPECT_FALSE(pInfo->GetAutoInfo("", info));

  const FactorTable& table = pInfo->AUTO_FACTOR_TABLE();
  // Rows for the same stat add up: 5 + 7 = 12. The lower case row is ignored; counted in, it would
  // make 112.
  EXPECT_EQ(table.GetFactorData(eStatType::ATTACK_PER), 12);
  EXPECT_EQ(table.GetFactorData(eStatType::HP_PER), 2.5);
  // Two stats remain, ATTACK_PER and HP_PER; NO_STAT leaves no entry behind.
  EXPECT_EQ(table.DIC_DATA().Size(), 2u);
}

TEST_F(InfoManagerTest, ContentsSwitchesOffWhenMissingOrDisabled) {
  // The 5 and the null stand between the two WHEEL rows, so entries that are not objects must be
  // skipped without ending the sheet.
  const InfoManager* pInfo = Make({{VornaString::CONTENTS_ON_OFF, R"({
      "A": [{"TYPE": "PET", "ENABLED": 0}, {"TYPE": "secret", "ENABLED": 1}, {"TYPE": "NONE", "ENABLED": 1},
            {"TYPE": "WHEEL", "ENABLED": 2}, 5, null, {"TYPE": "WHEEL", "ENABLED": 0}],
      "B": [{"TYPE": "SOUL_STONE", "ENABLED": 1}]})"}});

  // Valid means that a row was loaded for the type; on also needs its flag set. PET shows the
  // difference: its row exists with ENABLED 0, so it is valid but off.
  struct stCase {
    eContentsOnOffType m_eType;
    bool m_bValid, m_bOn;
  };
  // WHEEL is on with ENABLED 2, so the flag need not be exactly 1. A row naming NONE is not kept,
  // even with ENABLED 1.
  for (const stCase& c : {stCase{eContentsOnOffType::PET, true, false},
                          {eContentsOnOffType::COUPON, false, false},
                          {eContentsOnOffType::SECRET, false, false},  // names are case-sensitive
                          {eContentsOnOffType::WHEEL, true, true},     // the first row stays
                          {eContentsOnOffType::SOUL_STONE, true, true},
                          {eContentsOnOffType::NONE, false, false}}) {
    EXPECT_EQ(pInfo->IsValidContents(c.m_eType), c.m_bValid) << GetContentsOnOffTypeName(c.m_eType);
    EXPECT_EQ(pInfo->IsContentsOn(c.m_eType), c.m_bOn) << GetContentsOnOffTypeName(c.m_eType);
  }
  EXPECT_TRUE(LoggedContaining("CONTENTS_ON_OFF, key WHEEL"));

  stContentOnOff row;
  // Parsing a null node is allowed and leaves the type at NONE.
  row.Parse(nullptr);
  EXPECT_EQ(row.TYPE, eContentsOnOffType::NONE);
  row.Parse(json::Parse(R"({"TYPE": "Coupon", "ENABLED": 1})").m_Node);
  // "Coupon" does not match the exact name, so the flag is not taken over either, although the
  // text says 1.
  EXPECT_EQ(row.ENABLED, 0);
}

TEST_F(InfoManagerTest, WithoutTablesEveryLookupFails) {
  // Two different failures: text that does not parse, and valid JSON whose root is an array. Each
  // has its own log message, checked at the end; the other tables are simply not given.
  const InfoManager* pInfo = Make({{VornaString::SPEED_INFO, "not json"}, {VornaString::USER_INFO, "[]"}});
  stSpeedInfo speed;
  stTopContents contents;
  stInfoData info;
  stAutoInfo autoInfo;
  EXPECT_FALSE(pInfo->GetDefaultSpeedInfo(speed));
  EXPECT_FALSE(pInfo->GetDefaultTopContents(contents));
  EXPECT_FALSE(pInfo->GetInfoData(eInfoDataType::INFO_MAX_STAGE, info));
  EXPECT_FALSE(pInfo->GetAutoInfo(eAutoInfoKey::DAY, autoInfo));
  EXPECT_FALSE(pInfo->IsContentsOn(eContentsOnOffType::PET));
  // This getter has no success flag, so without a table the caller sees a zero count and an empty
  // item name.
  EXPECT_EQ(pInfo->GetNickNameCost().FREE_COUNT, 0);
  EXPECT_TRUE(pInfo->GetNickNameCost().REQUIRE_ITEM_TKEY.empty());
  EXPECT_EQ(pInfo->AUTO_FACTOR_TABLE().DIC_DATA().Size(), 0u);
  EXPECT_TRUE(LoggedContaining("SPEED_INFO: not JSON"));
  EXPECT_TRUE(LoggedContaining("USER_INFO: root is not an object"));
}

}  // namespace
