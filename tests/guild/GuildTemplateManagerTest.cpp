/*
 * Feeds small hand-written tables to the guild template manager and checks what its lookups
 * answer, both for rows that exist and for missing, malformed or repeated ones. The table tests
 * load first and only then read the shared manager, so every expectation rests on the load just
 * before it. Two tests differ: one passes a guild founding record through its dictionary form
 * without loading a table, the other loads the packed content and fails on whatever that logs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "data/DataFixture.h"
#include "guild/GuildTemplateManager.h"
#include "platform/common/DateTime.h"
#include "platform/device/Files.h"
#include "server/ClientNetworkManager.h"
#include "support/PackedContent.h"

namespace {

class GuildTemplateManagerTest : public DataFixture {};

TEST_F(GuildTemplateManagerTest, TheLevelIsTheHighestThresholdReached) {
  // Rows are out of order and include a null, so the result can't depend on sheet order or on
  // every element being an object. The second level 3 row has EXP 1: if it counted, 99 would
  // already give level 3 instead of no row.
  LoadTables({{"GUILD_TEMPLATE", R"({"GUILD_TEMPLATE":[
      {"LEVEL":2,"MEMBER":25,"EXP":1000,"GUILD_ANCIENT_TABLET_PER":5},
      {"LEVEL":1,"MEMBER":20,"EXP":100},
      {"LEVEL":3,"MEMBER":30,"EXP":5000},
      {"LEVEL":3,"MEMBER":99,"EXP":1},
      null]})"}});
  const GuildTemplateManager* pManager = GuildTemplateManager::Instance();
  struct stCase {
    int64_t m_lExp;
    int32_t m_nLevel;  // 0: no row
    int32_t m_nNextLevel;
  };
  // Thresholds are inclusive: 999 is still level 1, while 1000 is level 2. Below the first
  // threshold there is no current row, yet the next row is level 2, not level 1. At the top level
  // there is no next row.
  for (const stCase& c : {stCase{0, 0, 2}, {99, 0, 2}, {100, 1, 2}, {999, 1, 2}, {1000, 2, 3}, {1'000'000, 3, 0}}) {
    const GuildTemplateData* pData = pManager->GetGuildTemplateData(c.m_lExp);
    EXPECT_EQ(pData ? pData->GUILD_LEVEL : 0, c.m_nLevel) << c.m_lExp;
    const GuildTemplateData* pNext = pManager->NextGuildTemplateData(c.m_lExp);
    EXPECT_EQ(pNext ? pNext->GUILD_LEVEL : 0, c.m_nNextLevel) << c.m_lExp;
  }
  EXPECT_EQ(pManager->GetGuildTemplateDataByLevel(3)->MAX_MEMBER_COUNT, 30)
      << "a level listed twice keeps its first row";
  // Dropping the repeated row must leave a trace in the log; the check depends on this wording.
  EXPECT_TRUE(LoggedContaining("listed twice"));
  EXPECT_EQ(pManager->GetGuildTemplateDataByLevel(2)->GUILD_ANCIENT_TABLET_PER, 5);
}

TEST_F(GuildTemplateManagerTest, RulesEmblemsFunctionsAndRaidsReadByTheirSheet) {
  LoadTables({{"GUILD_TEMPLATE", R"({
      "GUILD_BACK":[{"INDEX":1,"ICON":"back_1"}],
      "GUILD_COLOR":[{"INDEX":2,"R":255,"G":0,"B":51}],
      "GUILD_MAKE":[{"TYPE":"REQUIRE_TKEY_1","VALUE":"CASH"},{"TYPE":"REQUIRE_COUNT_1","VALUE":500},
                    {"TYPE":"require_level","VALUE":9}],
      "GUILD_CHEST_PUBLIC":[{"KEY":"DAILY_OPEN_COUNT","VALUE":2},{"KEY":"ITEM_LIST_PACKAGE","VALUE":"IP_WEAPONS"},
                            {"KEY":"REWARD_TIME","VALUE":90.5}],
      "GUILD_PUBLIC":[{"KEY":"CHANGE_ITEM_COUNT","VALUE":100}],
      "GUILD_FUNCTION_EXP":[{"TYPE":"ATTEND_2","HONOR":20,"START_TIME":"12:00","END_TIME":"14:30","REQUIRE_ITEM_COUNT":7},
                            {"TYPE":"NOT_A_FUNCTION","HONOR":1}],
      "GUILD_RAID":[{"INDEX":4,"EPISODE_ID":5000,"ACT_ID":2,"BOSS_TEMPLATE":"MON_BOSS_BONE_DRAGON","ICON":"raid_4"},
                    {"INDEX":1,"EPISODE_ID":5000,"ACT_ID":2,"ICON":"raid_1"}],
      "GUILD_SYMBOL":{"INDEX":1}})"}});
  const GuildTemplateManager* pManager = GuildTemplateManager::Instance();
  EXPECT_EQ(pManager->GetGuildFrameIndex(1).BACK_ICON, "back_1");
  // An unknown index yields a record with empty fields, so callers get no null to test for here,
  // unlike the level and function lookups.
  EXPECT_EQ(pManager->GetGuildFrameIndex(7).BACK_ICON, "");
  EXPECT_FLOAT_EQ(pManager->GetGuildColorIndex(2).GetColor().r, 1.f);
  // Channels are written as 0 to 255 and read as 0 to 1: 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(pManager->GetGuildColorIndex(2).GetColor().b, 0.2f);
  EXPECT_EQ(pManager->GetGuildSymbolIndex(1).INDEX, 0) << "a sheet that is not an array is skipped";
  EXPECT_EQ(pManager->GetGuildMakeCondition().REQUIRE_TKEY_1, "CASH");
  EXPECT_EQ(pManager->GetGuildMakeCondition().REQUIRE_COUNT_1, 500);
  EXPECT_EQ(pManager->GetGuildMakeCondition().REQUIRE_LEVEL, 0) << "type names match exactly";
  EXPECT_EQ(pManager->CHEST_PUBLIC_DATA().DAILY_OPEN_COUNT, 2);
  EXPECT_EQ(pManager->CHEST_PUBLIC_DATA().ITEM_LIST_PACKAGE_TKEY, "IP_WEAPONS");
  EXPECT_EQ(pManager->CHEST_PUBLIC_DATA().REWARD_TIME, 90.5);
  EXPECT_EQ(pManager->PUBLIC_DATA().CHANGE_ITEM_COUNT, 100);

  const GuildFunctionData* pAttend = pManager->GetGuildFunctionData(eGuildFunctionType::ATTEND_2);
  ASSERT_NE(pAttend, nullptr);
  EXPECT_EQ(pAttend->HONOR, 20);
  // Times of day become ticks since midnight, so "14:30" is 14 hours plus 30 minutes of ticks.
  EXPECT_EQ(pAttend->START_TIME_TICKS, 12 * DateTime::kTicksPerHour);
  EXPECT_EQ(pAttend->END_TIME_TICKS, 14 * DateTime::kTicksPerHour + 30 * DateTime::kTicksPerMinute);
  EXPECT_EQ(pManager->GetGuildFunctionData(eGuildFunctionType::ATTEND_1), nullptr);

  stGuildRaidInfo raid;
  // Both raid rows share episode 5000 and act 2. The one with INDEX 4 stands first in the sheet
  // and wins over INDEX 1; the lookup by index below still reaches the other.
  ASSERT_TRUE(pManager->GetGuildRaidInfo(5000, 2, raid));
  EXPECT_EQ(raid.INDEX, 4) << "the first raid of the stage in table order";
  EXPECT_EQ(raid.BOSS_TEMPLATE, "MON_BOSS_BONE_DRAGON");
  ASSERT_TRUE(pManager->GetGuildRaidInfo(1, raid));
  EXPECT_EQ(raid.ICON, "raid_1");
  // The record still holds raid_1 from the call before, so the next two checks prove that a failed
  // lookup clears its output rather than leaving old values in it.
  EXPECT_FALSE(pManager->GetGuildRaidInfo(5000, 3, raid));
  EXPECT_EQ(raid.INDEX, 0);
  EXPECT_TRUE(raid.ICON.empty());
  EXPECT_FALSE(pManager->GetGuildRaidInfo(2, raid));
}

TEST_F(GuildTemplateManagerTest, ThresholdsThatDoNotGrowWithTheLevelStillGiveTheHighestLevelReached) {
  struct stCase {
    const char* m_szRows;
    int64_t m_lExp;
    int32_t m_nLevel;
    int32_t m_nNextLevel;  // 0: none
  };
  constexpr const char* kRising = R"([{"LEVEL":1,"EXP":0},{"LEVEL":2,"EXP":100},{"LEVEL":3,"EXP":300}])";
  constexpr const char* kFalling = R"([{"LEVEL":2,"EXP":500},{"LEVEL":3,"EXP":400}])";
  // With falling thresholds, 450 misses level 2 (500) but reaches level 3 (400). A search that
  // stopped at the first unreached level would find nothing here.
  for (const stCase& c : {stCase{kRising, 0, 1, 2},
                          {kRising, 299, 2, 3},
                          {kRising, 300, 3, 0},
                          {kRising, 10'000, 3, 0},
                          {kFalling, 450, 3, 0}}) {
    // The case holds only the array of rows; it is wrapped here in the sheet name the loader looks
    // for.
    LoadTables({{"GUILD_TEMPLATE", std::string(R"({"GUILD_TEMPLATE":)") + c.m_szRows + "}"}});
    const GuildTemplateManager* pManager = GuildTemplateManager::Instance();
    const GuildTemplateData* pData = pManager->GetGuildTemplateData(c.m_lExp);
    ASSERT_NE(pData, nullptr) << c.m_lExp;
    EXPECT_EQ(pData->GUILD_LEVEL, c.m_nLevel) << c.m_lExp;
    const GuildTemplateData* pNext = pManager->NextGuildTemplateData(c.m_lExp);
    EXPECT_EQ(pNext ? pNext->GUILD_LEVEL : 0, c.m_nNextLevel) << c.m_lExp;
  }
}

TEST_F(GuildTemplateManagerTest, TimesNeedTheColonAndChestKeysMatchTheirRowNameExactly) {
  LoadTables({{"GUILD_TEMPLATE", R"({
      "GUILD_FUNCTION_EXP":[{"TYPE":"ATTEND_1","START_TIME":"9:30","END_TIME":"930"},
                            {"TYPE":"MAKE_WEAPON","START_TIME":"9:30:00","END_TIME":":"}],
      "GUILD_CHEST_PUBLIC":[{"KEY":"ITEM_LIST_PACKAGE_TKEY","VALUE":"IP_WRONG"}],
      "GUILD_COLOR":[{"INDEX":3,"R":255,"G":128,"B":0}]})"}});
  const GuildTemplateManager* pManager = GuildTemplateManager::Instance();
  const GuildFunctionData* pAttend = pManager->GetGuildFunctionData(eGuildFunctionType::ATTEND_1);
  ASSERT_NE(pAttend, nullptr);
  // 9:30 is 34,200 seconds, at 10,000,000 ticks each.
  EXPECT_EQ(pAttend->START_TIME_TICKS, 342'000'000'000);
  // A time without a colon reads as 0, the same value as midnight.
  EXPECT_EQ(pAttend->END_TIME_TICKS, 0);
  const GuildFunctionData* pMake = pManager->GetGuildFunctionData(eGuildFunctionType::MAKE_WEAPON);
  ASSERT_NE(pMake, nullptr);
  EXPECT_EQ(pMake->START_TIME_TICKS, 0) << "three parts are not a time";
  EXPECT_EQ(pMake->END_TIME_TICKS, 0);
  // The row is named after the field, but the sheet's key is ITEM_LIST_PACKAGE, so the value is
  // ignored.
  EXPECT_EQ(pManager->CHEST_PUBLIC_DATA().ITEM_LIST_PACKAGE_TKEY, "");
  const engine::Color color = pManager->GetGuildColorIndex(3).GetColor();
  EXPECT_FLOAT_EQ(color.r, 1.f);
  // 128 / 255 is about 0.50196, hence the tolerance. The row gives no alpha, and the color comes
  // out opaque.
  EXPECT_NEAR(color.g, 0.50196, 1e-5);
  EXPECT_FLOAT_EQ(color.b, 0.f);
  EXPECT_FLOAT_EQ(color.a, 1.f);
}

TEST_F(GuildTemplateManagerTest, WithoutTheTableEveryLookupIsEmpty) {
  LoadTables({});
  const GuildTemplateManager* pManager = GuildTemplateManager::Instance();
  EXPECT_EQ(pManager->GetGuildTemplateData(0), nullptr);
  EXPECT_EQ(pManager->GetGuildTemplateData(1'000'000), nullptr);
  EXPECT_EQ(pManager->NextGuildTemplateData(0), nullptr);
  EXPECT_EQ(pManager->GetGuildFunctionData(eGuildFunctionType::ATTEND_1), nullptr);
  EXPECT_TRUE(pManager->DIC_FRAME_INDEX().empty());
  // Without a table the rule record still exists, with an empty key and a zero count.
  EXPECT_TRUE(pManager->GetGuildMakeCondition().REQUIRE_TKEY_1.empty());
  EXPECT_EQ(pManager->GetGuildMakeCondition().REQUIRE_COUNT_1, 0);
  stGuildRaidInfo raid;
  EXPECT_FALSE(pManager->GetGuildRaidInfo(1, raid));
}

TEST_F(GuildTemplateManagerTest, TheMakeRecordReadsBackWhatItWrites) {
  const stGuildMakeData made{"Owls", 1, 2, 3, 1, 20};
  const stGuildMakeData read = stGuildMakeData::Parse(made.ToDictionary());
  // Comparing the written text covers every field the dictionary holds, not just the two checked
  // by name below.
  EXPECT_EQ(read.ToDictionary()->ToString(), made.ToDictionary()->ToString());
  EXPECT_EQ(read.GUILD_NAME, "Owls");
  EXPECT_EQ(read.JOIN_LEVEL, 20);
  // Null or a node of the wrong kind parses to a default record instead of failing.
  EXPECT_EQ(stGuildMakeData::Parse(nullptr).ToDictionary()->ToString(), stGuildMakeData{}.ToDictionary()->ToString());
  EXPECT_EQ(stGuildMakeData::Parse(json::Node::MakeArray()).GUILD_NAME, "");
}

// The game's own tables, as the build packs them.
TEST_F(GuildTemplateManagerTest, ThePackedContentLoadsWithoutTableErrors) {
  ASSERT_TRUE(LoadPackedGameData());
  const GuildTemplateManager* pManager = GuildTemplateManager::Instance();
  // Each logged line becomes its own non-fatal failure, so one run shows them all.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
  ASSERT_NE(pManager->GetGuildTemplateData(0), nullptr);
  // A guild with no experience must already have level 1 in the real table, unlike in the first
  // test's rows.
  EXPECT_EQ(pManager->GetGuildTemplateData(0)->GUILD_LEVEL, 1);
  EXPECT_NE(pManager->GetGuildFunctionData(eGuildFunctionType::ATTEND_1), nullptr);
}

}  // namespace
