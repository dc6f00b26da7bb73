/*
 * Checks how an account summary is filled, from a live user with a stat table or from JSON, and
 * what it writes back out. Most expectations compare the complete JSON text, so member order,
 * omitted entries and number format all count. The last test covers a separate lookup that reads a
 * shared static list and puts it back to unset when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "account/UserDataGlobal.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "social/AccountData.h"
#include "support/CoreFixture.h"

namespace {

class AccountDataTest : public CoreFixture {
 protected:
  static json::NodePtr Json(const std::string& strText) { return json::Parse(strText).m_Node; }
};

TEST_F(AccountDataTest, AFreshSummaryAndItsShortForm) {
  AccountData summary;
  EXPECT_EQ(summary.ToSimpleDictionary()->ToString(),
            R"({"NICK_NAME":"","PORTRAIT":"","ACCOUNT_LEVEL":1,"TOTAL_COMBAT":0})");
  // The long form writes STAT and INFO_DATA even when they are empty. The level starts at 1 here,
  // whereas JSON without a level reads as 0.
  EXPECT_EQ(summary.ToDictionary()->ToString(),
            R"({"NICK_NAME":"","PORTRAIT":"","ACCOUNT_LEVEL":1,"TOTAL_COMBAT":0,"STAT":{},"INFO_DATA":{}})");
}

TEST_F(AccountDataTest, BuiltFromAUserWithTheTeamStatsAndTheFirstStatistics) {
  UserData user;
  user.USER_INSTANCE().NICK_NAME("Ada");
  user.USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");
  auto* pInfo = user.AddManager<InfoInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  pInfo->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 450);  // account level 4
  pInfo->SetInstanceDataValue(eInfoDataType::INFO_TOTAL_GOLD, 12.5);
  // Set but absent from the expected text: building from a user does not copy this statistic,
  // though reading it from JSON does.
  pInfo->SetInstanceDataValue(eInfoDataType::INFO_EQUIP_COUNT, 9);
  FactorTable team;
  // Filled in a different order from the expected output, which shows that the stats are not
  // written in insertion order.
  team.SetData(eStatType::BOSS_DECREASE_HP_PER, 3);
  team.SetData(eStatType::TEAM_ATTACK_PER, 20);
  team.SetData(eStatType::MIMIC_ENCOUNTER_RATE_PER, 99);  // the Dark Mage's own rate stands instead
  team.SetData(eStatType::PVP_ATTACK_PER, 5);             // not a team stat
  AccountData summary;
  summary.Parse(&user, &team, nullptr, 1234.5);
  EXPECT_EQ(summary.ToDictionary()->ToString(),
            R"({"NICK_NAME":"Ada","PORTRAIT":"PORTRAIT_1","ACCOUNT_LEVEL":4,"TOTAL_COMBAT":1234.5,)"
            R"("STAT":{"TEAM_ATTACK_PER":20,"MIMIC_ENCOUNTER_RATE_PER":0,"BOSS_DECREASE_HP_PER":3},)"
            R"("INFO_DATA":{"INFO_MAX_STAGE":450,"INFO_TOTAL_GOLD":12.5}})");

  // All team stats 0: the mimic rate is still there.
  FactorTable empty;
  summary.Parse(&user, &empty, nullptr, 0);
  // The same summary is parsed again, so a size of 1 also proves that the earlier values 20 and 3
  // were dropped and not merged.
  ASSERT_EQ(summary.DIC_STAT_VALUE().Size(), 1u);
  EXPECT_TRUE(summary.DIC_STAT_VALUE().Contains(eStatType::MIMIC_ENCOUNTER_RATE_PER));
  EXPECT_EQ(summary.DIC_STAT_VALUE().Get(eStatType::MIMIC_ENCOUNTER_RATE_PER), 0);

  // Without a user nothing changes.
  summary.Parse(nullptr, &team, nullptr, 5);
  EXPECT_EQ(summary.NICKNAME(), "Ada");
  // The 0 comes from the second parse, which replaced 1234.5; the 5 passed along with the null
  // user was ignored.
  EXPECT_EQ(summary.TOTAL_COMBAT(), 0);
}

TEST_F(AccountDataTest, ReadFromJson) {
  struct stCase {
    const char* m_szWhat;
    const char* m_szJson;
    const char* m_szExpected;  // ToDictionary after reading into a summary whose combat is 100
  };
  // In the first case the lower-case key does not overwrite the 4, so names match by exact case;
  // the unknown names and the stat given as a string are dropped.
  const std::vector<stCase> listCases = {
      {"every member",
       R"({"NICK_NAME":"Bo","PORTRAIT":"P","ACCOUNT_LEVEL":7,"TOTAL_COMBAT":250,
           "STAT":{"TEAM_HP_PER":4,"team_hp_per":5,"NOT_A_STAT":6,"TEAM_ATTACK_PER":"7"},
           "INFO_DATA":{"INFO_MAX_WRAITH_TOWER":30,"INFO_EQUIP_COUNT":2,"NOPE":1}})",
       R"({"NICK_NAME":"Bo","PORTRAIT":"P","ACCOUNT_LEVEL":7,"TOTAL_COMBAT":250,"STAT":{"TEAM_HP_PER":4},)"
       R"("INFO_DATA":{"INFO_MAX_WRAITH_TOWER":30,"INFO_EQUIP_COUNT":2}})"},
      {"a lower combat keeps the current one; a missing level is 0", R"({"TOTAL_COMBAT":50})",
       R"({"NICK_NAME":"","PORTRAIT":"","ACCOUNT_LEVEL":0,"TOTAL_COMBAT":100,"STAT":{},"INFO_DATA":{}})"},
      {"members of other types read as missing",
       R"({"NICK_NAME":3,"PORTRAIT":null,"ACCOUNT_LEVEL":"9","TOTAL_COMBAT":"900","STAT":[1],"INFO_DATA":"x"})",
       R"({"NICK_NAME":"","PORTRAIT":"","ACCOUNT_LEVEL":0,"TOTAL_COMBAT":100,"STAT":{},"INFO_DATA":{}})"},
  };
  for (const stCase& test : listCases) {
    AccountData summary;
    // Starting from 100 makes the combat rule visible: 250 replaces it, 50 does not, and the
    // string "900" counts as missing, so 100 stays.
    summary.Parse(Json(R"({"TOTAL_COMBAT":100})"));
    summary.Parse(Json(test.m_szJson));
    EXPECT_EQ(summary.ToDictionary()->ToString(), test.m_szExpected) << test.m_szWhat;
  }
  // Not an object, or none: nothing changes.
  AccountData summary;
  summary.Parse(Json(R"({"NICK_NAME":"Cy","TOTAL_COMBAT":8})"));
  summary.Parse(Json("[1]"));
  summary.Parse(nullptr);
  EXPECT_EQ(summary.NICKNAME(), "Cy");
  summary.Clear();
  // The JSON above had no level, which reads as 0, so this also shows that Clear brings back the
  // starting level of 1.
  EXPECT_EQ(summary.ToSimpleDictionary()->ToString(), AccountData().ToSimpleDictionary()->ToString());
}

TEST_F(AccountDataTest, PartnerHeroIdsAreKnownOnlyOnceTheListCame) {
  EXPECT_FALSE(UserDataGlobal::IsNFT(7001));
  CharacterNFTData hero;
  hero.UNIQUE_ID = 7001;
  // The empty entry comes first, so the lookup has to step over it to reach 7001; the check for 0
  // shows that it does not match as id 0 either.
  UserDataGlobal::nftData = RecordList<CharacterNFTData>{std::nullopt, hero};
  EXPECT_TRUE(UserDataGlobal::IsNFT(7001));
  EXPECT_FALSE(UserDataGlobal::IsNFT(0));
  // The list is static and would outlive this test, so it is reset here, and the lookup must then
  // answer false again.
  UserDataGlobal::nftData.reset();
  EXPECT_FALSE(UserDataGlobal::IsNFT(7001));
}

}  // namespace
