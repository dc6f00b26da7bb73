/*
 * Checks how the JSON tables of the game modes are parsed into their managers and what the lookups
 * then answer. Most tests load a small table through the fixture and question the manager's
 * singleton, while a few fill or leave empty a manager of their own. They pin down which row wins
 * when a key repeats, what becomes of null, mistyped or missing entries, and which order is kept.
 * The weekday test also sets the shared clock, and the last test loads the packed content and
 * fails on any line the fixture has logged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "modes/BattleSoulTemplateManager.h"
#include "modes/DailyDungeonInfoManager.h"
#include "modes/WraithInfoManager.h"
#include "modes/WraithTowerTemplateManager.h"
#include "platform/common/DateTime.h"
#include "platform/device/Files.h"
#include "stage/StageManager.h"
#include "support/PackedContent.h"

namespace {

class ModeTemplatesTest : public DataFixture {};

TEST_F(ModeTemplatesTest, WraithSettingsAndEpisodes) {
  // Each repeated or odd row in this table backs one of the checks below. The sheets matter by
  // position too, since the repeated episode 1000 cuts off what follows it.
  LoadTables({{"WRAITH_INFO", R"({
      "PUBLIC":[{"TYPE":"MAX_JOIN_COUNT","VALUE":3},{"TYPE":"INIT_COST_ITEM_TKEY","VALUE":"CASH"},
                {"TYPE":"INIT_COST_ITEM_COUNT","ARR_VALUE":[50,100]},{"TYPE":"INIT_COST_ITEM_COUNT"},null,
                {"TYPE":"GRADE_1","VALUE":"G1"},{"TYPE":"GRADE_2","VALUE":"G2"},{"TYPE":"GRADE_2","VALUE":"LATER"},
                {"TYPE":"GRADE_6","VALUE":"G6"},{"TYPE":"GRADE_7","VALUE":"G7"},{"TYPE":"max_join_count","VALUE":9},
                {"TYPE":"MAX_JOIN_COUNT","VALUE":4}],
      "EPISODES":[{"EPISODE":1000,"TITLE":"T","DESC_2":"D2","CHARACTER_TKEY":"CHAR_RACHEL"},
                  {"EPISODE":1001,"TITLE":"RAUL"},
                  {"EPISODE":1000,"TITLE":"SECOND"},
                  {"EPISODE":1002,"TITLE":"AFTER THE REPEAT"}],
      "NOT_A_SHEET":{"EPISODE":1003},
      "LATER_SHEET":[{"EPISODE":1004}]})"}});
  const WraithInfoManager* pManager = WraithInfoManager::Instance();
  EXPECT_EQ(pManager->MAX_JOIN_COUNT(), 4) << "a later row overwrites; an unknown TYPE is skipped";
  EXPECT_EQ(pManager->INIT_ITEM_COST_TKEY(), "CASH");
  EXPECT_EQ(pManager->ARR_INIT_ITEM_COST_COUNT(), (std::vector<double>{50, 100}))
      << "a row without values changes nothing";
  // Derived from the cost list and not read from a row of its own: two costs, 50 and 100, mean two
  // possible resets.
  EXPECT_EQ(pManager->MAX_INIT_COUNT(), 2);
  // The index counts from 0 while the rows count from 1, so 0 reads GRADE_1 and 5 reads GRADE_6.
  // Index 6 is out of range and gives an empty string, although the table has a GRADE_7 row.
  EXPECT_EQ(pManager->GetGradeString(0), "G1");
  EXPECT_EQ(pManager->GetGradeString(1), "G2") << "the first row of a grade wins";
  EXPECT_EQ(pManager->GetGradeString(5), "G6");
  EXPECT_EQ(pManager->GetGradeString(6), "");
  // WRAITH_RACHEL is episode 1000, so this finds the first of the two rows with that number.
  const WraithInfo* pInfo = pManager->GetWraithInfo(eEpisodeType::WRAITH_RACHEL);
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->TITLE, "T") << "the repeat replaces nothing";
  EXPECT_EQ(pInfo->DESC2, "D2");
  EXPECT_EQ(pInfo->CHAR_TKEY, "CHAR_RACHEL");
  EXPECT_NE(pManager->GetWraithInfo(1001), nullptr);
  // A repeated episode ends the load at that row: nothing after it, in that sheet or later ones.
  EXPECT_EQ(pManager->GetWraithInfo(1002), nullptr);
  EXPECT_EQ(pManager->GetWraithInfo(1004), nullptr);
  EXPECT_EQ(pManager->GetWraithInfo(1003), nullptr);
  EXPECT_TRUE(LoggedContaining("listed twice"));
}

TEST_F(ModeTemplatesTest, WraithMissingTableAndEmptyCostList) {
  // Loads a different table, so that a load has run but this manager's table was not in it. Counts
  // then stay 0, texts empty and lookups null.
  LoadTables({{"DAILY_DUNGEON_INFO", "{}"}});
  const WraithInfoManager* pMissing = WraithInfoManager::Instance();
  EXPECT_EQ(pMissing->MAX_JOIN_COUNT(), 0);
  EXPECT_EQ(pMissing->MAX_INIT_COUNT(), 0);
  EXPECT_EQ(pMissing->INIT_ITEM_COST_TKEY(), "");
  EXPECT_EQ(pMissing->GetGradeString(0), "");
  EXPECT_EQ(pMissing->GetWraithInfo(eEpisodeType::WRAITH_RACHEL), nullptr);

  // A manager of its own, fed directly, so the singleton checked above plays no part.
  WraithInfoManager emptied;
  // An ARR_VALUE that is present but empty replaces the earlier [5], and the reset count falls
  // from 1 to 0. A row with no ARR_VALUE, as in the test before, leaves the list alone.
  emptied._LoadTextAsset(R"({"PUBLIC":[{"TYPE":"INIT_COST_ITEM_COUNT","ARR_VALUE":[5]},
                                       {"TYPE":"INIT_COST_ITEM_COUNT","ARR_VALUE":[]}]})");
  EXPECT_EQ(emptied.MAX_INIT_COUNT(), 0);
}

TEST_F(ModeTemplatesTest, DailyDungeonsAndTheirSettings) {
  // LIST_GRADE_STRING is given in two rows on purpose: the list grows across rows and drops empty
  // entries, so ["A","","B"] and ["C"] give A, B, C. Single values are overwritten instead, as the
  // next test shows.
  LoadTables({{"DAILY_DUNGEON_INFO", R"({
      "PUBLIC":[{"KEY":"MAX_JOIN_COUNT","VALUE":2},{"KEY":"INIT_COST_ITEM_COUNT","VALUE":12.5},
                {"KEY":"LIST_GRADE_STRING","ARR_VALUE":["A","","B"]},{"KEY":"LIST_GRADE_STRING","ARR_VALUE":["C"]}],
      "DAILY_DUNGEON_INFO":[{"EPISODE":7000,"TITLE":"GOLD","ITEM_TKEY":"GOLD","ENTER_DAY":[1,3,5]},{"EPISODE":7001}]})"}});
  const DailyDungeonInfoManager* pManager = DailyDungeonInfoManager::Instance();
  EXPECT_EQ(pManager->DAILY_DUNGEON_PUBLIC().MAX_JOIN_COUNT, 2);
  EXPECT_EQ(pManager->DAILY_DUNGEON_PUBLIC().INIT_COST_ITEM_COUNT, 12.5);
  EXPECT_EQ(pManager->DAILY_DUNGEON_PUBLIC().LIST_GRADE_STRING, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(pManager->IsDailyDungeon(7000));
  EXPECT_TRUE(pManager->IsDailyDungeon(7001));
  EXPECT_FALSE(pManager->IsDailyDungeon(7002));
  EXPECT_EQ(pManager->GetDailyDungeonInfo(7000)->LIST_ENTER_DAY, (std::vector<int32_t>{1, 3, 5}));
  // A missing ENTER_DAY leaves the list empty, and the episode still counts as a daily dungeon.
  EXPECT_TRUE(pManager->GetDailyDungeonInfo(7001)->LIST_ENTER_DAY.empty());
}

TEST_F(ModeTemplatesTest, DailyDungeonPublicRowsOverwriteAndSkipWhatTheyDoNotKnow) {
  // The bare 7 and "ROW" are not objects and the KEY "UNKNOWN" has no setting; none of them stops
  // the rows after it from being read.
  LoadTables({{"DAILY_DUNGEON_INFO", R"({
      "PUBLIC":[{"KEY":"MAX_JOIN_COUNT","VALUE":2},{"KEY":"MAX_JOIN_COUNT","VALUE":4},7,"ROW",
                {"KEY":"MAX_INIT_COUNT","VALUE":1},{"KEY":"INIT_ITEM_TKEY","VALUE":"CASH"},
                {"KEY":"VIEW_ADS_MULTIPLE","VALUE":2.5},{"KEY":"UNKNOWN","VALUE":9},{"KEY":"LIST_GRADE_STRING"}],
      "DAILY_DUNGEON_INFO":[{"EPISODE":7002,"ENTER_DAY":[]}]})"}});
  const DailyDungeonInfoManager* pManager = DailyDungeonInfoManager::Instance();
  const DailyDungeonPublicData& data = pManager->DAILY_DUNGEON_PUBLIC();
  EXPECT_EQ(data.MAX_JOIN_COUNT, 4) << "a later row overwrites";
  EXPECT_EQ(data.MAX_INIT_COUNT, 1);
  EXPECT_EQ(data.INIT_ITEM_TKEY, "CASH");
  EXPECT_EQ(data.VIEW_ADS_MULTIPLE, 2.5);
  EXPECT_TRUE(data.LIST_GRADE_STRING.empty());
  // An empty weekday list is never open.
  EXPECT_FALSE(pManager->IsPossibleDungeon(pManager->GetDailyDungeonInfo(eEpisodeType::DAILY_DUNGEON_PET_FEED)));
  // A null is answered as closed, so the result of a failed GetDailyDungeonInfo can be passed
  // straight in.
  EXPECT_FALSE(pManager->IsPossibleDungeon(nullptr));
}

TEST_F(ModeTemplatesTest, WithoutTheTableNoEpisodeIsADailyDungeon) {
  // No table is loaded here, so the zeros hold just as long as the singleton carries nothing over
  // from another test.
  const DailyDungeonInfoManager* pManager = DailyDungeonInfoManager::Instance();
  EXPECT_EQ(pManager->DAILY_DUNGEON_PUBLIC().MAX_JOIN_COUNT, 0);
  EXPECT_EQ(pManager->DAILY_DUNGEON_PUBLIC().INIT_COST_ITEM_COUNT, 0);
  EXPECT_TRUE(pManager->DIC_DAILY_DUNGEON_INFO().empty());
  EXPECT_FALSE(pManager->IsDailyDungeon(7000));
  EXPECT_EQ(pManager->GetDailyDungeonInfo(eEpisodeType::DAILY_DUNGEON_BONE), nullptr);
  // A null dungeon gives an empty text, in line with IsPossibleDungeon.
  EXPECT_EQ(pManager->GetStringPossibleDay(nullptr), "");
}

// The weekday is the server clock's UTC one, turning at 00:00.
TEST_F(ModeTemplatesTest, ADailyDungeonIsOpenOnItsUtcWeekdaysOnly) {
  // Weekdays run from 0 for Sunday to 6 for Saturday. The 7 in the second row matches no named day
  // and is there for the text check at the end.
  LoadTables({{"DAILY_DUNGEON_INFO", R"({"DAILY_DUNGEON_INFO":[{"EPISODE":7001,"ENTER_DAY":[1,3,5]},
      {"EPISODE":7003,"ENTER_DAY":[0,6,7]}]})"}});
  const DailyDungeonInfoManager* pManager = DailyDungeonInfoManager::Instance();
  const DailyDungeonInfo* pInfo = pManager->GetDailyDungeonInfo(7001);
  ASSERT_NE(pInfo, nullptr);
  // 2026-01-02 is a Friday.
  struct stCase {
    DateTime m_At;
    bool m_bOpen;
  };
  // The first dungeon is open on 1, 3 and 5. Friday's last second is still 5 and open; midnight
  // makes it 6 and closed. Sunday is 0 and closed, Monday 1 and open, Tuesday's last second 2 and
  // closed, and Wednesday 3 and open.
  for (const stCase& c : {stCase{DateTime::FromDate(2026, 1, 2, 23, 59, 59), true},
                          {DateTime::FromDate(2026, 1, 3), false},
                          {DateTime::FromDate(2026, 1, 4, 12), false},
                          {DateTime::FromDate(2026, 1, 5), true},
                          {DateTime::FromDate(2026, 1, 6, 23, 59, 59), false},
                          {DateTime::FromDate(2026, 1, 7), true}}) {
    // IsPossibleDungeon takes the day from this clock and not from an argument, so the time is set
    // before each call.
    VornaTimeManager::Instance()->_RefreshTime(c.m_At.Ticks());
    EXPECT_EQ(pManager->IsPossibleDungeon(pInfo), c.m_bOpen) << c.m_At.Ticks();
  }

  // Table order, not week order; a weekday without a name adds no comma.
  StringTableManager::Instance()->_LoadStringTable(
      R"([{"KEY":"STRING_DAY_SUN","ENGLISH":"Sun"},{"KEY":"STRING_DAY_SAT","ENGLISH":"Sat"}])");
  EXPECT_EQ(pManager->GetStringPossibleDay(pManager->GetDailyDungeonInfo(7003)), "Sun,Sat");
}

TEST_F(ModeTemplatesTest, ADailyDungeonCardShowsItsItemsIconAndName) {
  LoadTables({{"ITEM_TEMPLATE", R"({"S": {"GOLD": {"TYPE": 1001, "ICON": "icon_gold", "NAME": "ITEM_NAME_GOLD"}}})"}});
  const DailyDungeonInfoManager* pManager = DailyDungeonInfoManager::Instance();
  const std::optional<DailyDungeonItemInfo> item = pManager->GetDailyDungeonItemInfo("GOLD");
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->ITEM_ICON, "icon_gold");
  EXPECT_EQ(item->ITEM_NAME, "ITEM_NAME_GOLD");
  // An empty key and an unknown one both give no value, so callers have to test the optional
  // before reading it.
  EXPECT_FALSE(pManager->GetDailyDungeonItemInfo("").has_value());
  EXPECT_FALSE(pManager->GetDailyDungeonItemInfo("NOPE").has_value());
}

TEST_F(ModeTemplatesTest, TowerFloorsCycleOverAllButTheLastRowAndRewardEveryMultiple) {
  // Five rows, of which the last is left out of the cycle, and two FIND_WRAITH_TOWER rows whose
  // periods, 3 and 5, can be told apart by a floor of 6.
  LoadTables({{"WRAITH_TOWER_TEMPLATE", R"({
      "WRAITH_TOWER_INFO":[{"INDEX":0,"CHARACTER_TKEY":"C0","CHARACTER_SYMBOL_IMAGE":"S0"},{"INDEX":1,"CHARACTER_TKEY":"C1"},
                           {"INDEX":2,"CHARACTER_TKEY":"C2"},{"INDEX":3,"CHARACTER_TKEY":"C3"},{"INDEX":4,"CHARACTER_TKEY":"C4"}],
      "PUBLIC":[{"KEY":"SEQUENTIAL_WAIT_TIME","VALUE":3},{"KEY":"SEQUENTIAL_INIT_COUNT","VALUE":1.5}],
      "FIND_WRAITH_TOWER":[{"MULTIPLE":3},{"MULTIPLE":5,"SEARCH_ITEM_TKEY":"RANDOM_BOX_1"}]})"}});
  const WraithTowerTemplateManager* pManager = WraithTowerTemplateManager::Instance();
  EXPECT_EQ(pManager->GetCharacterCount(), 5);
  // Floors count from 1 and repeat every four: (floor - 1) % 4 gives row 0 for floors 1 and 5, and
  // row 3 for floors 4 and 8. C4 is not reached, and floor 0 lies before the first floor and finds
  // nothing.
  for (const auto& [nFloor, pExpected] :
       std::vector<std::pair<int32_t, const char*>>{{1, "C0"}, {4, "C3"}, {5, "C0"}, {8, "C3"}, {0, nullptr}}) {
    const WraithTowerTemplateData* pData = pManager->GetWraithTowerTemplateData(nFloor);
    if (!pExpected) {
      EXPECT_EQ(pData, nullptr) << nFloor;
      continue;
    }
    ASSERT_NE(pData, nullptr) << nFloor;
    EXPECT_EQ(pData->CHARACTER_TKEY, pExpected) << nFloor;
  }
  EXPECT_EQ(pManager->GetWraithTowerTemplateData(1)->CHARACTER_SYMBOL_IMAGE, "S0");
  // With two arguments the first is the episode and the second the floor.
  EXPECT_NE(pManager->GetWraithTowerTemplateData(6000, 1), nullptr);
  EXPECT_EQ(pManager->GetWraithTowerTemplateData(1, 1), nullptr) << "only the tower's episode has floors";
  EXPECT_EQ(pManager->WRAITH_TOWER_PUBLIC().SEQUENTIAL_WAIT_TIME, 3);
  EXPECT_EQ(pManager->WRAITH_TOWER_PUBLIC().SEQUENTIAL_INIT_COUNT, 1.5);
  EXPECT_EQ(pManager->WRAITH_TOWER_FIND().SEARCH_ITEM_TKEY, "RANDOM_BOX_1") << "the last row wins";
  // The period is 5, from the last row: 10 is a multiple of it and 6 is not. A true for 6 would
  // mean the first row's 3 was still in use.
  EXPECT_TRUE(pManager->HaveRewardWraithTower("", 10));
  EXPECT_FALSE(pManager->HaveRewardWraithTower("", 6));

  // Without rows or a reward period nothing is found and no floor is rewarded.
  WraithTowerTemplateManager empty;
  EXPECT_EQ(empty.GetWraithTowerTemplateData(1), nullptr);
  // With no period set, a plain remainder would divide by zero, so this has to be answered before
  // any division.
  EXPECT_FALSE(empty.HaveRewardWraithTower("", 0));
  empty._LoadTextAsset(R"({"FIND_WRAITH_TOWER":[{"MULTIPLE":-1}]})");
  // The smallest int with a period of -1 is the one remainder that overflows. The value is written
  // as a subtraction because 2147483648 does not fit an int before the minus is applied.
  EXPECT_FALSE(empty.HaveRewardWraithTower("", -2147483647 - 1));
}

TEST_F(ModeTemplatesTest, TheFirstBattleSoulTemplateIsTheDefaultAndLaddersKeepTheirOrder) {
  // The null in front does not count as the first template, so BS_1 becomes the default. Its
  // second row, with a horn count of 9, is dropped.
  LoadTables({{"BATTLE_SOUL_TEMPLATE", R"({
      "BATTLE_SOUL_INFO":[null,{"TEMPLATE_KEY":"BS_1","BATTLE_SOUL_STAGE_LIST_KEY":"LADDER","HORN_BUY_COUNT":3,
                                "CHAR_REVIVE_ITEM_TKEY":"CASH","BATTLE_SOUL_REFRESH_BUY_COUNT":2},
                          {"TEMPLATE_KEY":"BS_2"},{"TEMPLATE_KEY":"BS_1","HORN_BUY_COUNT":9}],
      "LADDER":[{"STAGE":7,"RELATIVE_DECREASE_LEVEL":5,"CLEAR_PACKAGE":"IP_CHEST_NORMAL"},{"STAGE":1,"BONUS_PACKAGE_COUNT":2}],
      "NOT_A_LADDER":{"STAGE":1}})"}});
  const BattleSoulTemplateManager* pManager = BattleSoulTemplateManager::Instance();
  const BattleSoulTemplateData* pDefault = pManager->GetDefaultTemplateData();
  ASSERT_NE(pDefault, nullptr);
  EXPECT_EQ(pDefault->KEY(), "BS_1");
  EXPECT_EQ(pDefault->BUY_COUNT(), 3) << "a key listed twice keeps its first row";
  EXPECT_EQ(pDefault->REVIVE_ITEM_TKEY(), "CASH");
  EXPECT_EQ(pDefault->RESET_COUNT(), 2);
  EXPECT_NE(pManager->GetBattleSoulTemplateData("BS_2"), nullptr);
  EXPECT_EQ(pManager->GetBattleSoulTemplateData(""), nullptr);
  // The template holds the name of a sheet, and that name is the key to its ladder.
  const auto* pLadder = pManager->GetBattleSoulStageTemplateData(pDefault->BATTLE_SOUL_STAGE_LIST_KEY());
  ASSERT_NE(pLadder, nullptr);
  ASSERT_EQ(pLadder->size(), 2u);
  // The row order of the sheet decides the position: the row numbered 7 comes first and stays at
  // index 0, with no sorting by STAGE.
  EXPECT_EQ((*pLadder)[0]->STAGE_NUMBER(), 7) << "stages are found by position";
  EXPECT_EQ((*pLadder)[0]->RELATIVE_DECREASE_LEVEL(), 5);
  EXPECT_EQ((*pLadder)[1]->BONUS_PACKAGE_COUNT(), 2);
  // This sheet is an object and not an array of rows, so no ladder is made for it.
  EXPECT_EQ(pManager->GetBattleSoulStageTemplateData("NOT_A_LADDER"), nullptr);

  BattleSoulTemplateManager empty;
  EXPECT_EQ(empty.GetDefaultTemplateData(), nullptr);
}

TEST_F(ModeTemplatesTest, ABattleSoulRowWithoutKeyCanBeTheDefaultAndANullIsNoStage) {
  // The first row has no TEMPLATE_KEY. It still becomes the default, but a lookup by an empty key
  // does not lead back to it.
  LoadTables({{"BATTLE_SOUL_TEMPLATE", R"({
      "BATTLE_SOUL_INFO":[{"BATTLE_SOUL_STAGE_LIST_KEY":"LADDER"},{"TEMPLATE_KEY":"BS_2"}],
      "LADDER":[{"STAGE":1},null,{"STAGE":3}]})"}});
  const BattleSoulTemplateManager* pManager = BattleSoulTemplateManager::Instance();
  const BattleSoulTemplateData* pDefault = pManager->GetDefaultTemplateData();
  ASSERT_NE(pDefault, nullptr);
  EXPECT_EQ(pDefault->KEY(), "");
  EXPECT_EQ(pManager->GetBattleSoulTemplateData(""), nullptr) << "a run naming it has no template";
  const auto* pLadder = pManager->GetBattleSoulStageTemplateData("LADDER");
  ASSERT_NE(pLadder, nullptr);
  // Three entries with a null between them leave two stages, so STAGE 3 sits at index 1. Code that
  // indexes a ladder has to go by this size and not by the rows in the table.
  ASSERT_EQ(pLadder->size(), 2u);
  EXPECT_EQ((*pLadder)[1]->STAGE_NUMBER(), 3) << "the stage after the null moves up";
}

// The game's own tables, as the build packs them.
TEST_F(ModeTemplatesTest, ThePackedContentLoadsWithoutTableErrors) {
  // Fatal, since each check below reads tables that this call loads.
  ASSERT_TRUE(LoadPackedGameData());
  EXPECT_GT(WraithInfoManager::Instance()->MAX_JOIN_COUNT(), 0);
  EXPECT_TRUE(DailyDungeonInfoManager::Instance()->IsDailyDungeon(7000));
  EXPECT_EQ(DailyDungeonInfoManager::Instance()->DAILY_DUNGEON_PUBLIC().INIT_COST_ITEM_COUNT, 50);
  // Each act of a dungeon is a stage of its episode, entered for a daily ticket.
  for (const auto& [nEpisode, nAct] : std::vector<std::pair<int32_t, int32_t>>{{7000, 1}, {7000, 6}, {7001, 1}}) {
    const StageTemplateData* pAct = StageManager::Instance()->GetStage(nEpisode, nAct);
    ASSERT_NE(pAct, nullptr) << nEpisode << " " << nAct;
    EXPECT_EQ(pAct->TEAM_INSTANCE_TYPE(), 700);
    EXPECT_EQ(pAct->JOIN_COST_ITEM_TKEY(), "TICKET_DAILY_DUNGEON");
  }
  EXPECT_NE(WraithTowerTemplateManager::Instance()->GetWraithTowerTemplateData(6000, 1), nullptr);
  const BattleSoulTemplateManager* pBattleSoul = BattleSoulTemplateManager::Instance();
  ASSERT_NE(pBattleSoul->GetDefaultTemplateData(), nullptr);
  const auto* pLadder =
      pBattleSoul->GetBattleSoulStageTemplateData(pBattleSoul->GetDefaultTemplateData()->BATTLE_SOUL_STAGE_LIST_KEY());
  ASSERT_NE(pLadder, nullptr);
  // The ladder pays item entries only, every row something: its package has no losing entry.
  EXPECT_EQ(pLadder->size(), 3u);
  // Each rung's CLEAR_PACKAGE has to name a package that exists. The key is printed on failure, so
  // a mistyped one can be found in the table.
  for (const auto& pRow : *pLadder) {
    const ItemPackageTemplate* pPackage =
        RewardPackageManager::Instance()->GetItemPackageTemplate(pRow->CLEAR_PACKAGE());
    ASSERT_NE(pPackage, nullptr) << pRow->CLEAR_PACKAGE();
    for (const stItemPackageInfo* pInfo : pPackage->LIST_TOTAL_PACKAGE_INFO())
      EXPECT_EQ(pInfo->PACKAGE_TYPE, eItemPackageType::E_ITEM_PACKAGE_ITEM);
  }
  // The horn a revive costs is the horn a purchase gives.
  const BattleSoulTemplateData* pDefault = pBattleSoul->GetDefaultTemplateData();
  EXPECT_EQ(pDefault->REVIVE_ITEM_TKEY(), pDefault->REWARD_TKEY());
  // The shared key also has to lead to a real item of the horn type; two equal but unknown keys
  // would pass the comparison above.
  const BaseItemTemplate* pHorn = ItemTemplateManager::Instance()->GetItemTemplate(pDefault->REWARD_TKEY());
  ASSERT_NE(pHorn, nullptr);
  EXPECT_EQ(pHorn->ITEM_TYPE(), eItemType::ITEM_TYPE_DRAGON_HORN);
  const StageTemplateData* pSheet = StageManager::Instance()->GetStage(4000, 1);
  ASSERT_NE(pSheet, nullptr);
  EXPECT_EQ(pSheet->TEAM_INSTANCE_TYPE(), 400);
  // Comes last so that lines logged during the lookups count as well as those from loading. Each
  // line becomes a failure of its own, and the output names every complaint at once.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
}

}  // namespace
