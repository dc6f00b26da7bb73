/*
 * Checks how the arena rule table is read and how its lookups answer. One group of tests goes
 * through the shared manager, which is made the first time the HP factor is asked for; the others
 * load text straight into a local manager, so no state passes between them. Most lookups walk rows
 * in table order, and where rows overlap the order decides the answer. A lookup that finds nothing
 * gives a blank row, and damaged text or sections read as empty or zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CalcStatSource.h"
#include "data/DataFixture.h"
#include "social/ArenaTemplateManager.h"

namespace {

class ArenaTemplateManagerTest : public DataFixture {};

TEST_F(ArenaTemplateManagerTest, TheFirstPublicRowGivesTheArenaHPFactor) {
  LoadTables({{"ARENA_TEMPLATE", R"({"LEAGUE_TYPE":[],
      "PUBLIC":[{"DEFAULT_SCORE":1000,"INCREASE_WIN_SCORE":20,"DECREASE_LOSE_SCORE":15,"INCREASE_HP_PER":1.5},
                {"INCREASE_HP_PER":9}]})"}});
  // Nothing is read until the factor is asked for.
  EXPECT_EQ(CalcStatSource::GetArenaIncreaseHPPer(), 0);
  // These checks must come before the call below, which creates the manager and loads the table.
  // The answer is then 1.5 from the first row, not 9 from the second.
  EXPECT_FALSE(ArenaTemplateManager::HasInstance());
  EXPECT_EQ(ArenaIncreaseHPPer(), 1.5);
  const stArenaPublicData& data = ArenaTemplateManager::Instance()->PUBLIC_DATA();
  EXPECT_EQ(data.DEFAULT_SCORE, 1000);
  EXPECT_EQ(data.INCREASE_WIN_SCORE, 20);
  EXPECT_EQ(data.DECREASE_LOSE_SCORE, 15);
}

TEST_F(ArenaTemplateManagerTest, AMissingOrDamagedPublicRowReadsAsZero) {
  // The second text has a null first row, and the good row after it does not stand in for it. The
  // others are an empty list, an object in place of the list, an array at the root and text that
  // is not JSON.
  for (const std::string strTable : {R"({"PUBLIC":[]})", R"({"PUBLIC":[null,{"INCREASE_HP_PER":2}]})",
                                     R"({"PUBLIC":{"INCREASE_HP_PER":2}})", R"([{"INCREASE_HP_PER":2}])", "not json"}) {
    // A new manager for each text keeps a value from an earlier one from hiding a failure.
    ArenaTemplateManager manager;
    manager._LoadTextAsset(strTable);
    EXPECT_EQ(manager.PUBLIC_DATA().INCREASE_HP_PER, 0) << strTable;
  }
  // No table at all: the manager is made and answers 0.
  EXPECT_EQ(ArenaIncreaseHPPer(), 0);
}

// Leagues and reward types may be given as a number or a name, and the league numbers start at 0:
// LEAGUE_TYPE_2 is 1. Several ranges overlap or share a bound on purpose, so that the row order
// shows in the results.
constexpr const char* kArenaRules = R"({
  "LEAGUE_TYPE":[{"LEAGUE_TYPE":0,"MIN_ACCOUNT_LEVEL":1,"MAX_ACCOUNT_LEVEL":99,"LEAGUE_NAME":"L1","ICON":"I1"},
                 {"LEAGUE_TYPE":"LEAGUE_TYPE_2","MIN_ACCOUNT_LEVEL":50,"MAX_ACCOUNT_LEVEL":200,"LEAGUE_NAME":"L2"},
                 null],
  "RANKING_REWARD":[
    {"ARENA_REWARD_TYPE":0,"RANKING":1,"LEAGUE_TYPE":0,"REWARD_PACKAGE":"R1","POST_TITLE":"T","POST_DESC":"D"},
    {"ARENA_REWARD_TYPE":0,"RANKING":1,"LEAGUE_TYPE":1,"REWARD_PACKAGE":"R1_L2"},
    {"ARENA_REWARD_TYPE":"PER","MIN_PER":0,"MAX_PER":0.1,"LEAGUE_TYPE":0,"REWARD_PACKAGE":"P10"},
    {"ARENA_REWARD_TYPE":1,"MIN_PER":0.1,"MAX_PER":0.3,"LEAGUE_TYPE":0,"REWARD_PACKAGE":"P30"},
    {"ARENA_REWARD_TYPE":2,"MIN_SCORE":1000,"MAX_SCORE":1999,"LEAGUE_TYPE":0,"REWARD_PACKAGE":"S1000"}],
  "JOIN_REWARD":[{"REWARD_TYPE":1,"REWARD_PACKAGE":"WIN","REWARD_PACKAGE_COUNT":2},null,
                 {"REWARD_TYPE":2,"REWARD_PACKAGE":"DRAW","REWARD_PACKAGE_COUNT":1}],
  "TICKET_REFRESH":{"REFRESH_ITEM_TKEY":"TICKET_PVP","REFRESH_ITEM_COUNT":10,"COST_ITEM_TKEY":"CASH","COST_ITEM_COUNT":50},
  "CHATTING":[{"LEAGUE_TYPE":0,"MIN_SCORE":0,"MAX_SCORE":999,"ICON":"C_LOW"},
              {"LEAGUE_TYPE":0,"MIN_SCORE":1000,"MAX_SCORE":1999,"ICON":"C_MID"},
              {"LEAGUE_TYPE":0,"MIN_SCORE":0,"MAX_SCORE":5000,"ICON":"C_ANY"}]})";

TEST_F(ArenaTemplateManagerTest, LeaguesAreFoundByInclusiveLevelBoundsAndTheFirstRowWins) {
  ArenaTemplateManager rules;
  rules._LoadTextAsset(kArenaRules);
  ASSERT_EQ(rules.LIST_ARENA_LEAGUE().size(), 2u);
  stArenaLeague league;
  struct stCase {
    int32_t m_nLevel;
    bool m_bFound;
    eArenaLeagueType m_eLeague;
  };
  // Level 99 lies in both leagues, 1 to 99 and 50 to 200, and the first row takes it. Level 100
  // fits only the second, and 201 fits none.
  for (const stCase& c :
       {stCase{1, true, eArenaLeagueType::LEAGUE_TYPE_1}, stCase{99, true, eArenaLeagueType::LEAGUE_TYPE_1},
        stCase{100, true, eArenaLeagueType::LEAGUE_TYPE_2}, stCase{200, true, eArenaLeagueType::LEAGUE_TYPE_2},
        stCase{201, false, eArenaLeagueType::LEAGUE_TYPE_1}, stCase{0, false, eArenaLeagueType::LEAGUE_TYPE_1}}) {
    EXPECT_EQ(rules.GetLeagueType(c.m_nLevel, league), c.m_bFound) << c.m_nLevel;
    // The same league variable serves all the cases, so a failed lookup has to blank it. After 200
    // it holds L2; 201 must reset it. The type alone cannot show a failure, as its default equals
    // LEAGUE_TYPE_1, so the name is checked too.
    EXPECT_EQ(league.LEAGUE_TYPE, c.m_eLeague) << c.m_nLevel;
    if (!c.m_bFound) {
      EXPECT_EQ(league.LEAGUE_NAME, "") << c.m_nLevel;
    }
  }
  EXPECT_TRUE(rules.GetLeagueType(eArenaLeagueType::LEAGUE_TYPE_2, league));
  EXPECT_EQ(league.LEAGUE_NAME, "L2");
  EXPECT_EQ(league.MIN_ACCOUNT_LEVEL, 50);
}

TEST_F(ArenaTemplateManagerTest, RankingRewardsGoByExactRankOrTheLastFractionRowInSinglePrecision) {
  ArenaTemplateManager rules;
  rules._LoadTextAsset(kArenaRules);
  stArenaRankingReward reward;
  // The argument type picks the overload: int64_t means an exact rank, double a fraction. A plain
  // int would convert equally well to either and not compile.
  EXPECT_TRUE(rules.GetRankingReward(0, int64_t{1}, reward));
  EXPECT_EQ(reward.REWARD_PACKAGE, "R1");
  EXPECT_EQ(reward.POST_TITLE, "T");
  EXPECT_TRUE(rules.GetRankingReward(1, int64_t{1}, reward));
  EXPECT_EQ(reward.REWARD_PACKAGE, "R1_L2");
  // No row has rank 2, and the output loses the R1_L2 it held.
  EXPECT_FALSE(rules.GetRankingReward(0, int64_t{2}, reward));
  EXPECT_EQ(reward.REWARD_PACKAGE, "");
  // 0.1 is held as a float; the double 0.1 is a little below it and still matches both rows.
  EXPECT_TRUE(rules.GetRankingReward(0, 0.1, reward));
  // Both rows include the shared bound, and unlike the league lookup the last match wins. Compared
  // in double precision, the value would fall below the float lower bound of P30, and P10 would be
  // returned.
  EXPECT_EQ(reward.REWARD_PACKAGE, "P30");
  EXPECT_TRUE(rules.GetRankingReward(0, 0.05, reward));
  EXPECT_EQ(reward.REWARD_PACKAGE, "P10");
  EXPECT_FALSE(rules.GetRankingReward(0, 0.5, reward));
  // League 1 has only an exact rank row, so no fraction matches there.
  EXPECT_FALSE(rules.GetRankingReward(1, 0.05, reward));
}

TEST_F(ArenaTemplateManagerTest, JoinRewardsAndChatIconsAnswerEmptyRowsWhenNothingMatches) {
  ArenaTemplateManager rules;
  rules._LoadTextAsset(kArenaRules);
  // The null entry is skipped, and the other two are keyed by their reward type, not by position.
  // Type 0 has no entry and gives a blank row.
  EXPECT_EQ(rules.DIC_JOIN_REWARD().size(), 2u);
  EXPECT_EQ(rules.GetRewardResultData(1).REWARD_PACKAGE, "WIN");
  EXPECT_EQ(rules.GetRewardResultData(1).REWARD_PACKAGE_COUNT, 2);
  EXPECT_EQ(rules.GetRewardResultData(0).REWARD_PACKAGE, "");
  EXPECT_EQ(rules.TICKET_REFRESH().COST_ITEM_COUNT, 50);
  EXPECT_EQ(rules.GetArenaChatIcon(0, 999).ICON, "C_LOW");
  EXPECT_EQ(rules.GetArenaChatIcon(0, 1000).ICON, "C_MID");
  // C_ANY covers this score too but comes last, so the narrower row wins. From 2000 to 5000 only
  // C_ANY is left.
  EXPECT_EQ(rules.GetArenaChatIcon(0, 1999).ICON, "C_MID");
  EXPECT_EQ(rules.GetArenaChatIcon(0, 2000).ICON, "C_ANY");
  EXPECT_EQ(rules.GetArenaChatIcon(0, 6000).ICON, "");
  EXPECT_EQ(rules.GetArenaChatIcon(1, 0).ICON, "");
}

TEST_F(ArenaTemplateManagerTest, SectionsOfTheWrongKindLoadNothing) {
  ArenaTemplateManager rules;
  // Each section is checked by itself, so one of the wrong kind does not stop the later ones from
  // loading.
  rules._LoadTextAsset(R"({"LEAGUE_TYPE":{"a":1},"RANKING_REWARD":7,"JOIN_REWARD":[1,"x"],"TICKET_REFRESH":[],
                           "CHATTING":[[],{"LEAGUE_TYPE":"none","ICON":"I"}]})");
  EXPECT_TRUE(rules.LIST_ARENA_LEAGUE().empty());
  EXPECT_TRUE(rules.LIST_ARENA_RANKING_REWARD().empty());
  EXPECT_TRUE(rules.DIC_JOIN_REWARD().empty());
  EXPECT_EQ(rules.TICKET_REFRESH().REFRESH_ITEM_TKEY, "");
  // An unknown league name reads as league 0 and missing bounds read as 0, so the row still
  // matches league 0 at score 0.
  EXPECT_EQ(rules.GetArenaChatIcon(0, 0).ICON, "I");
}

}  // namespace
