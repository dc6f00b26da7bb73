/*
 * Loads small INIT_DATA tables through the fixture and checks the lists that InitItemManager fills
 * from them. Each test calls LoadTables before it asks for Instance(), because the lists are
 * expected to hold that test's rows. One test also feeds text straight into a separate manager
 * through _LoadInitData to see what an unusable root leaves behind. The lines gathered in
 * m_listLog separate rows that are dropped silently from input that is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/InitItemManager.h"

namespace {

class InitDataTest : public DataFixture {};

TEST_F(InitDataTest, EverySheetFillsItsListInTableOrder) {
  LoadTables({{"INIT_DATA", R"({
    "INIT_PORTRAIT": [{"PORTRAIT_TEMPLATE_TKEY": "PORTRAIT_A"}, null, {"PORTRAIT_TEMPLATE_TKEY": "PORTRAIT_B"}],
    "INIT_CHARACTER": [{"CHARACTER_TEMPLATE_ID": "CHAR_A", "RANK": 0, "ENHANCE": 2, "LEVEL": 5}],
    "INIT_ITEM": [{"ITEM_TEMPLATE_ID": "GOLD", "COUNT": 1000.5, "ITEM_LEVEL": 1, "ITEM_SUPER_LEVEL": 2},
                  {"ITEM_TEMPLATE_ID": "NO_SUCH_ITEM", "COUNT": 1}],
    "INIT_TEAM": [{"TEAM_TYPE": 400, "CHAR_LIST": ["CHAR_A", "", "CHAR_B"]}, {"TEAM_TYPE": 1}],
    "INIT_SPEED": [{"SPEED_ID": "double", "MINUTE": 5}, {"SPEED_ID": "TRIPLE", "MINUTE": 12.5}],
    "INIT_POST_BOX": [{"TITLE": "T", "DESC": "D", "ITEM_TEMPLATE_ID": "CASH", "COUNT": 300, "TYPE": 1}],
    "INIT_TOMB": [{"TOMB_TKEY": "TOMB_1", "ACCOUNT_LEVEL": 3}],
    "INIT_OTHER": [{"X": 1}]
  })"}});
  const InitItemManager* pInit = InitItemManager::Instance();

  // Three array elements give two rows: the null is dropped and the later row closes up to index
  // 1.
  ASSERT_EQ(pInit->LIST_INIT_PORTRAIT().size(), 2u);
  EXPECT_EQ(pInit->LIST_INIT_PORTRAIT()[1].PORTRAIT_ITEM_TEMPLATE_TKEY, "PORTRAIT_B");

  ASSERT_EQ(pInit->LIST_INIT_CHARACTER().size(), 1u);
  const stInitCharacterData& character = pInit->LIST_INIT_CHARACTER()[0];
  EXPECT_EQ(character.CHARACTER_TEMPLATE_KEY, "CHAR_A");
  EXPECT_EQ(character.CHARACTER_RANK, 0);
  EXPECT_EQ(character.CHARACTER_ENHANCE, 2);
  EXPECT_EQ(character.CHARACTER_LEVEL, 5);

  // Rows naming no template stay; the new-account set-up skips them.
  ASSERT_EQ(pInit->LIST_INIT_ITEM().size(), 2u);
  EXPECT_EQ(pInit->LIST_INIT_ITEM()[0].COUNT, 1000.5);
  EXPECT_EQ(pInit->LIST_INIT_ITEM()[0].ITEM_SUPER_LEVEL, 2);
  EXPECT_EQ(pInit->LIST_INIT_ITEM()[1].ITEM_TEMPLATE_KEY, "NO_SUCH_ITEM");

  ASSERT_EQ(pInit->LIST_INIT_TEAM().size(), 2u);
  EXPECT_EQ(pInit->LIST_INIT_TEAM()[0].TEAM_INSTANCE_TYPE, 400);
  // The empty name in the middle is left out, so three entries become two neighbours.
  EXPECT_EQ(pInit->LIST_INIT_TEAM()[0].LIST_CHARACTER_TEMPLATE, (std::vector<std::string>{"CHAR_A", "CHAR_B"}));
  // A team row without CHAR_LIST is still kept, with no characters.
  EXPECT_TRUE(pInit->LIST_INIT_TEAM()[1].LIST_CHARACTER_TEMPLATE.empty());

  // Only exact value names are speed keys.
  ASSERT_EQ(pInit->LIST_INIT_SPEED().size(), 1u);
  EXPECT_EQ(pInit->LIST_INIT_SPEED()[0].SPEED_KEY, eSpeedInfoKey::TRIPLE);
  // 12.5 has an exact float value, so plain equality holds here.
  EXPECT_EQ(pInit->LIST_INIT_SPEED()[0].MINUTES, 12.5f);

  ASSERT_EQ(pInit->LIST_INIT_POSTBOX().size(), 1u);
  EXPECT_EQ(pInit->LIST_INIT_POSTBOX()[0].DESC, "D");
  EXPECT_EQ(pInit->LIST_INIT_POSTBOX()[0].COUNT, 300);
  EXPECT_EQ(pInit->LIST_INIT_POSTBOX()[0].POST_TYPE, 1);

  ASSERT_EQ(pInit->LIST_INIT_TOMB().size(), 1u);
  EXPECT_EQ(pInit->LIST_INIT_TOMB()[0].ACCOUNT_LEVEL, 3);
  // The null row, the unknown sheet INIT_OTHER, the unmatched speed name and the item without a
  // template all pass without a log line.
  EXPECT_TRUE(m_listLog.empty());
}

TEST_F(InitDataTest, SheetsOfAnotherShapeAreSkippedAndABadRootReadsNothing) {
  LoadTables({{"INIT_DATA",
               R"({"INIT_ITEM": {"ITEM_TEMPLATE_ID": "GOLD"}, "INIT_PORTRAIT": [{"PORTRAIT_TEMPLATE_TKEY": "P"}]})"}});
  const InitItemManager* pInit = InitItemManager::Instance();
  // A sheet holding an object instead of an array is ignored whole, and the sheets beside it are
  // still read.
  EXPECT_TRUE(pInit->LIST_INIT_ITEM().empty());
  EXPECT_EQ(pInit->LIST_INIT_PORTRAIT().size(), 1u);
  EXPECT_TRUE(m_listLog.empty());

  InitItemManager manager;
  // The first text is valid JSON with an array as its root, the second is not JSON at all; neither
  // may add a row.
  manager._LoadInitData("[1, 2]");
  manager._LoadInitData("{not json");
  EXPECT_TRUE(manager.LIST_INIT_PORTRAIT().empty());
  EXPECT_TRUE(LoggedContaining("INIT_DATA"));
}

TEST_F(InitDataTest, WithoutTheTableANewAccountGetsNothing) {
  LoadTables({});
  const InitItemManager* pInit = InitItemManager::Instance();
  EXPECT_TRUE(pInit->LIST_INIT_PORTRAIT().empty());
  EXPECT_TRUE(pInit->LIST_INIT_CHARACTER().empty());
  EXPECT_TRUE(pInit->LIST_INIT_TOMB().empty());
}

}  // namespace
