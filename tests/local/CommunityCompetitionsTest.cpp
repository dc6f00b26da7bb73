// The local community server's mission competitions, driven directly with a stepped clock on an
// in-memory store: states by the clock, counted reports, ranks, rankings and rewards as mail.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityCompetitions.h"
#include "local/community/CommunityDispatcher.h"
#include "platform/common/DateTime.h"
#include "platform/json/Json.h"

namespace {

using community::CommunityCompetitions;

constexpr int64_t kContestStart = DateTime::FromDate(2026, 1, 1).Ticks();
constexpr int64_t kContestEnd = DateTime::FromDate(2026, 1, 10).Ticks();
// One day into the run, so the competitions are open and counting.
constexpr int64_t kContestRunning = kContestStart + CommunityCompetitions::kDayTicks;
// Midnight after the end date, when counting is over and the results are being worked out.
constexpr int64_t kContestCalc = kContestEnd + CommunityCompetitions::kDayTicks;
constexpr int64_t kContestSecond = CommunityCompetitions::kTicksPerSecond;

json::NodePtr ContestJson(const std::string& strText) { return json::Parse(strText).m_Node; }

// Builds an event report of type 202. The key names the target of the event and is empty for one
// without a target. Whole counts are printed without a fraction.
std::string Kill(double dCount, const std::string& strKey = "") {
  return R"({"MISSION_CONDITION":202,"DATA":{"INT":0,"COUNT":)" + json::Node::MakeDouble(dCount)->ToString() +
         R"(,"STRING":")" + strKey + R"("}})";
}

class CommunityCompetitionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string strError;
    ASSERT_TRUE(m_Server.OpenStore("", strError)) << strError;
    // KILLS names no target and BOSS_KILLS names BOSS, so one report with the key BOSS counts for
    // both.
    ASSERT_TRUE(m_Contest.LoadTable("MISSION_CONDITION", R"({"A":{"KILLS":{"TYPE":202},
        "BOSS_KILLS":{"TYPE":202,"ITEM_TKEY":"BOSS"},"GOLD":{"TYPE":1,"ITEM_TKEY":"GOLD"}}})"));
    // Each package has a single entry with MIN equal to MAX, so a draw has one possible outcome
    // and the mail can be compared exactly.
    ASSERT_TRUE(m_Contest.LoadTable("ITEM_PACKAGE_TEMPLATE", R"({
        "P_GEM":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"GEM","MIN":5,"MAX":5}],
        "P_GOLD":[{"TYPE":3,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":100,"MAX":100}],
        "P_BONE":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"BONE","MIN":1,"MAX":1}]})"));
    // KILL and BOSS share the same dates, LATER starts a year on, and the stray 7 must not make
    // the load fail. Only KILL names a reward list. In it, type 0 pays by rank, type 1 by share of
    // the field and type 2 by score.
    ASSERT_TRUE(m_Contest.LoadTable("BREEZE_MISSION_TEMPLATE", R"({
        "BREEZE_MISSION_TEMPLATE":[
          {"TEMPLATE_KEY":"KILL","CONDITION_KEY":"KILLS","START_DATE":"2026-01-01","END_DATE":"2026-01-10","REWARD_TKEY":"R"},
          {"TEMPLATE_KEY":"BOSS","CONDITION_KEY":"BOSS_KILLS","START_DATE":"2026-01-01","END_DATE":"2026-01-10"},
          {"TEMPLATE_KEY":"LATER","CONDITION_KEY":"KILLS","START_DATE":"2027-01-01","END_DATE":"2027-01-10"}, 7],
        "R":[{"REWARD_TYPE":0,"RANKING":1,"REWARD_PACKAGE":"P_GEM","REWARD_PACKAGE_COUNT":2,"POST_TITLE":"T","POST_DESC":"D"},
             {"REWARD_TYPE":1,"MIN_PER":0,"MAX_PER":0.5,"REWARD_PACKAGE":"P_GOLD","REWARD_PACKAGE_COUNT":1},
             {"REWARD_TYPE":1,"MIN_PER":0.5,"MAX_PER":0.7,"REWARD_PACKAGE":"P_BONE","REWARD_PACKAGE_COUNT":1},
             {"REWARD_TYPE":2,"MIN_SCORE":0,"MAX_SCORE":1000,"REWARD_PACKAGE":"P_BONE","REWARD_PACKAGE_COUNT":3}]})"));
  }

  // Gives value and rank as one text, such as "5#1", or "none" when the user has no standing in
  // that competition.
  std::string Rank(const std::string& strKey, int64_t lUserId) {
    double dValue = 0;
    int64_t lRank = 0;
    if (!m_Contest.Standing(strKey, lUserId, dValue, lRank)) return "none";
    return json::Node::MakeDouble(dValue)->ToString() + "#" + std::to_string(lRank);
  }

  // The summary comes as the account feature takes it, from the user's own connection.
  void SyncAccount(int64_t lUserId, const std::string& strSummary) {
    community::stCommunitySession session{true, lUserId};
    community::stCommunityFrame frame{33, strSummary, ContestJson(strSummary)};
    // A missing answer makes at() throw, which fails the test instead of reading past the end.
    ASSERT_EQ(m_Server.Handle(session, frame).m_listAnswer.at(0).m_strBody, R"({"PACKET_RESULT":{"RESULT":0}})");
  }

  // The competitions beside the accounts, whose summaries the rankings read.
  CommunityCompetitions& AddContest() {
    auto pContest = std::make_unique<CommunityCompetitions>(m_Server.Env());
    // The reference is taken before the pointer moves into the dispatcher, which owns the feature
    // from then on.
    CommunityCompetitions& contest = *pContest;
    std::string strError;
    EXPECT_TRUE(m_Server.AddFeature(std::make_unique<community::CommunityAccounts>(m_Server.Env()), strError));
    EXPECT_TRUE(m_Server.AddFeature(std::move(pContest), strError));
    return contest;
  }

  community::CommunityDispatcher m_Server;
  // Must stay below m_Server: members are initialised in the order they are declared, and
  // AddContest needs a finished dispatcher.
  CommunityCompetitions& m_Contest = AddContest();
};

TEST_F(CommunityCompetitionsTest, ALoginJoinsTheRunningCompetitionsAndHearsTheirStates) {
  // One tick before the start the login still answers with both sections, their lists empty.
  EXPECT_EQ(m_Contest.Login(1, kContestStart - 1),
            R"({"BREEZE_STATE_UPDATE":{"NEW":[]},"BREEZE_MISSION_UPDATE":{"NEW":[]}})")
      << "nothing before the start";
  const json::NodePtr login = ContestJson(m_Contest.Login(1, kContestRunning));
  ASSERT_NE(login, nullptr);
  const json::NodePtr listState = login->Get("BREEZE_STATE_UPDATE")->Get("NEW");
  ASSERT_EQ(listState->Size(), 2u);
  EXPECT_EQ(listState->At(0)->Get("TKEY")->AsString(), "KILL");
  EXPECT_EQ(listState->At(0)->Get("STATE")->AsInt(), CommunityCompetitions::kStateRunning);
  // The end sent to the player includes the time for working out the results, not just the run.
  EXPECT_EQ(listState->At(0)->Get("END_TICKS")->AsLong(), kContestEnd + CommunityCompetitions::kCalcEndTicks);
  const json::NodePtr listStanding = login->Get("BREEZE_MISSION_UPDATE")->Get("NEW");
  ASSERT_EQ(listStanding->Size(), 2u);
  // Joining gives a standing at once, with value 0. As the only entrant the user has rank 1 of 1,
  // so the share PER is 1/1.
  EXPECT_EQ(listStanding->At(0)->ToString(),
            R"({"USER_ID":"1","TKEY":"KILL","VALUE":0,"STATE":1,"PER":1,"RANKING":1})");
  EXPECT_EQ(Rank("LATER", 1), "none");
}

TEST_F(CommunityCompetitionsTest, ReportsCountOnMatchingRunningCompetitionsAndBadCountsAreDropped) {
  m_Contest.Login(1, kContestRunning);
  EXPECT_TRUE(m_Contest.AddValue(1, ContestJson(Kill(3)), kContestRunning));
  EXPECT_TRUE(m_Contest.AddValue(1, ContestJson(Kill(2, "BOSS")), kContestRunning));
  // The report without a target adds 3 and the one for BOSS adds 2, which makes 5.
  EXPECT_EQ(Rank("KILL", 1), "5#1") << "an empty target counts every event of the type";
  EXPECT_EQ(Rank("BOSS", 1), "2#1") << "a target counts only its own";
  // Refused are counts of zero, below zero, written as text or beyond the range of a double, then
  // a missing condition, DATA that is not an object and a body that is not one.
  for (const std::string& strBody :
       {Kill(0), Kill(-1), std::string(R"({"MISSION_CONDITION":202,"DATA":{"COUNT":"7"}})"),
        std::string(R"({"MISSION_CONDITION":202,"DATA":{"COUNT":1e999}})"), std::string(R"({"DATA":{"COUNT":1}})"),
        std::string(R"({"MISSION_CONDITION":202,"DATA":[1]})"), std::string("[]")}) {
    EXPECT_FALSE(m_Contest.AddValue(1, ContestJson(strBody), kContestRunning)) << strBody;
  }
  // No Tick has run here, so the refusal follows from the time passed in with the report.
  EXPECT_FALSE(m_Contest.AddValue(1, ContestJson(Kill(4)), kContestCalc)) << "counting ends with the run";
  EXPECT_EQ(Rank("KILL", 1), "5#1");
}

TEST_F(CommunityCompetitionsTest, RanksGoByValueWithTiesToWhoeverReachedItFirst) {
  for (const int64_t lUser : {1, 2, 3}) m_Contest.Login(lUser, kContestRunning);
  // Only user 2 has a summary, so only that row can show a name, portrait, level and guild.
  SyncAccount(2, R"({"NICK_NAME":"Bo","PORTRAIT":"PORTRAIT_A","ACCOUNT_LEVEL":12,"GUILD_NAME":"Ace"})");
  // Users 2 and 3 reach 5 at the same tick, so the time cannot separate them; user 2 leads by the
  // earlier call.
  m_Contest.AddValue(2, ContestJson(Kill(5)), kContestRunning);
  m_Contest.AddValue(3, ContestJson(Kill(5)), kContestRunning);
  m_Contest.AddValue(1, ContestJson(Kill(1)), kContestRunning);
  EXPECT_EQ(Rank("KILL", 2), "5#1");
  EXPECT_EQ(Rank("KILL", 3), "5#2");
  EXPECT_EQ(Rank("KILL", 1), "1#3");

  const json::NodePtr answer = ContestJson(m_Contest.Ranking(ContestJson(R"({"TKEY":"KILL"})")));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->Get("PACKET_RESULT")->Get("RESULT")->AsInt(), 0);
  const json::NodePtr listRow = answer->Get("BREEZE_RANKING")->Get("RANKING");
  ASSERT_EQ(listRow->Size(), 3u);
  EXPECT_EQ(
      listRow->At(0)->ToString(),
      R"({"USER_ID":"2","RANKING":1,"VALUE":5,"PORTRAIT":"PORTRAIT_A","A_L":12,"NICKNAME":"Bo","GUILD_NAME":"Ace"})");
  EXPECT_EQ(listRow->At(2)->Get("USER_ID")->AsString(), "1");
  // An unknown key, a missing key and a body that is not an object get the same result.
  for (const char* pBody : {R"({"TKEY":"NOPE"})", "{}", "[]"}) {
    EXPECT_EQ(m_Contest.Ranking(ContestJson(pBody)), R"({"PACKET_RESULT":{"RESULT":7}})") << pBody;
  }
}

TEST_F(CommunityCompetitionsTest, StandingChangesArePushedAtMostOncePerSecond) {
  m_Contest.Login(1, kContestRunning);
  m_Contest.Login(2, kContestRunning);
  // User 2 moves to the lead with 1 against 0, which also pushes user 1 down. Both standings have
  // therefore changed.
  m_Contest.AddValue(2, ContestJson(Kill(1)), kContestRunning);
  EXPECT_EQ(m_Contest.Tick(kContestRunning + kContestSecond / 2, {1, 2}).size(), 2u)
      << "within a second of the login only the running states are announced";
  // A full second after the logins the standings held back so far go out, one push for each user.
  const std::vector<community::stCompetitionPush> listPush = m_Contest.Tick(kContestRunning + kContestSecond, {1, 2});
  ASSERT_EQ(listPush.size(), 2u) << "both ranks moved";
  EXPECT_NE(listPush[0].m_strBody.find(R"("BREEZE_MISSION_UPDATE":{"CHANGE":[)"), std::string::npos);
  m_Contest.AddValue(1, ContestJson(Kill(1)), kContestRunning + kContestSecond);
  // The last standings went out at one second. At one and a half the new report still waits, and
  // at two it is sent.
  EXPECT_TRUE(m_Contest.Tick(kContestRunning + kContestSecond * 3 / 2, {1, 2}).empty());
  EXPECT_EQ(m_Contest.Tick(kContestRunning + kContestSecond * 2, {1, 2}).size(), 2u);
}

TEST_F(CommunityCompetitionsTest, ClosingPaysByRankThenShareThenScoreOnceAsMailUntilAcknowledged) {
  for (const int64_t lUser : {1, 2, 3}) {
    m_Contest.Login(lUser, kContestRunning);
    // The values are 9, 8 and 7, so the user ids are also the ranks.
    m_Contest.AddValue(lUser, ContestJson(Kill(10.0 - static_cast<double>(lUser))), kContestRunning);
  }
  // Ticks during the run with nobody connected, so the next tick is the one that meets the end.
  m_Contest.Tick(kContestRunning, {});
  // Only user 1 is connected, yet all three are paid, as the mail checks below show.
  const std::vector<community::stCompetitionPush> listPush = m_Contest.Tick(kContestCalc, {1});
  bool bStateChange = false;
  for (const auto& push : listPush) {
    // The closing push is searched for because its place among the other pushes is not fixed by
    // this test.
    bStateChange =
        bStateChange || push.m_strBody.find(R"("BREEZE_STATE_UPDATE":{"CHANGE":[{"ID":"1","TKEY":"KILL","STATE":3)") !=
                            std::string::npos;
  }
  EXPECT_TRUE(bStateChange);
  // Rank 1 the rank row drawn twice; rank 2 (2/3) the later share row; rank 3 (share 1) the score band.
  EXPECT_EQ(
      m_Contest.PendingMail(1),
      R"({"COMMUNITY_POST":[{"TKEY":"GEM","COUNT":5,"TITLE":"T","DESC":"D"},{"TKEY":"GEM","COUNT":5,"TITLE":"T","DESC":"D"}],"COMMUNITY_POST_LT":2})");
  // The share 2/3 is about 0.67, past the 0.5 of the gold row and within 0.5 to 0.7.
  EXPECT_NE(m_Contest.PendingMail(2).find(R"("TKEY":"BONE","COUNT":1)"), std::string::npos);
  EXPECT_EQ(m_Contest.PendingMail(3).find(R"("TKEY":"GEM")"), std::string::npos);
  EXPECT_NE(m_Contest.PendingMail(3).find(R"("TKEY":"BONE")"), std::string::npos);

  // The client names the last mail it has received. Acknowledging 1 leaves the second mail
  // pending, and only 2 empties the box.
  m_Contest.Acknowledge(1, ContestJson(R"({"COMMUNITY_POST_LT":1})"));
  EXPECT_NE(m_Contest.PendingMail(1).find(R"("COMMUNITY_POST_LT":2)"), std::string::npos);
  m_Contest.Acknowledge(1, ContestJson(R"({"COMMUNITY_POST_LT":2})"));
  EXPECT_EQ(m_Contest.PendingMail(1), "");
  // Later states pay nobody twice, and a week after the end the competition goes.
  m_Contest.Tick(kContestEnd + CommunityCompetitions::kCalcEndTicks, {});
  EXPECT_EQ(m_Contest.PendingMail(1), "");
  const std::vector<community::stCompetitionPush> listGone =
      m_Contest.Tick(kContestEnd + CommunityCompetitions::kCalcEndTicks + 7 * CommunityCompetitions::kDayTicks, {1});
  ASSERT_FALSE(listGone.empty());
  // Both finished competitions leave in one push. LATER is not in the list, as it has not even
  // started.
  EXPECT_NE(listGone[0].m_strBody.find(R"("DELETE":["KILL","BOSS"])"), std::string::npos);
}

}  // namespace
