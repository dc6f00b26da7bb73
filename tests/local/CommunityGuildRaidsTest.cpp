// The community server's guild raids on a store of their own, with a stepped clock: the start's
// refusals, the phases in minutes, the mission reports, the joins and their one report each with
// the damage held to what the boss has left, the lists, a reopened store and the withdrawal.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityDispatcher.h"
#include "local/community/CommunityGuildFeature.h"
#include "local/community/CommunityGuilds.h"
#include "platform/common/DateTime.h"

namespace {

using community::CommunityGuilds;
using G = CommunityGuilds;

// A Wednesday, 10:00 UTC.
constexpr int64_t kRaidNow = DateTime::FromDate(2026, 6, 3, 10).Ticks();
// The raid table gives its limits in minutes, so the expected end times are multiples of this: 10
// for the mission, 120 for the fight, 1440 after a kill.
constexpr int64_t kRaidMinute = DateTime::kTicksPerMinute;

// Raid 1 is free to start; 2 needs guild level 2; 3 has no stage; 201 a boss without a template;
// 202 no mission set; 4 needs a clear of raid 1. The boss's HP at level 1, enhance 1, rank 8000
// is 1000 x 1.5^2 = 2250.
constexpr const char* kRaidGuildTable = R"({
  "GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":5,"EXP":0,"SUB_MASTER":1},{"LEVEL":2,"MEMBER":5,"EXP":100,"SUB_MASTER":1}],
  "GUILD_RAID":[
    {"INDEX":1,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"BOSS","CLEAR_GXP":100,"CONDITION_KEY":"MC_NONE",
     "SPAWN_TIME_LIMIT":10,"RAID_TIME_LIMIT":120,"COMPLETE_TIME_LIMIT":1440},
    {"INDEX":2,"EPISODE_ID":8000,"ACT_ID":2,"BOSS_TEMPLATE":"BOSS","CONDITION_KEY":"MC_GUILD_2",
     "SPAWN_TIME_LIMIT":10,"RAID_TIME_LIMIT":120,"COMPLETE_TIME_LIMIT":1440},
    {"INDEX":3,"EPISODE_ID":9999,"ACT_ID":1,"BOSS_TEMPLATE":"BOSS","CONDITION_KEY":"MC_NONE"},
    {"INDEX":4,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"BOSS","CONDITION_KEY":"MC_CLEAR_1",
     "SPAWN_TIME_LIMIT":10,"RAID_TIME_LIMIT":120,"COMPLETE_TIME_LIMIT":1440},
    {"INDEX":201,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"NO_SUCH","CONDITION_KEY":"MC_NONE"},
    {"INDEX":202,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"BOSS","CONDITION_KEY":"MC_NONE"}]})";

// The ASSERTs return from this helper alone, so a caller goes on after a table fails to load. The
// guild and raid rows come from one text under the name GUILD_TEMPLATE.
void LoadRaidRules(CommunityGuilds& guilds) {
  ASSERT_TRUE(guilds.LoadTable("GUILD_TEMPLATE", kRaidGuildTable));
  // Only acts 1 and 2 of episode 8000 have a stage, which is why raid 3 with episode 9999 cannot
  // be fought.
  ASSERT_TRUE(guilds.LoadTable("STAGE_TEMPLATE", R"({"GUILD_RAID":[{"EPISODE_ID":8000,"ACT_ID":1},
      {"EPISODE_ID":8000,"ACT_ID":2}]})"));
  ASSERT_TRUE(guilds.LoadTable("CHARACTER_TEMPLATE", R"({"MONSTER":{"BOSS":{"SHEET":"SHEET_BOSS"}}})"));
  // The HP row is picked by name from behind the ATTACK row. Its rank factor is 0, so the exponent
  // is 1 for enhance plus 1 for level, giving 1000 x 1.5 x 1.5 = 2250.
  ASSERT_TRUE(guilds.LoadTable("STAT_SHEET", R"({"SHEET_BOSS":[{"STAT_NAME":"ATTACK","TYPE":0,"STAT":5},
      {"STAT_NAME":"HP","TYPE":0,"STAT":1000,"L_STAT_PER":0.5,"E_STAT_PER":1,"R_STAT_PER":0}]})"));
  ASSERT_TRUE(guilds.LoadTable("MISSION_INFO", R"({"RAID_1":[{"MISSION_TKEY":"RAID_KILL"}]})"));
  ASSERT_TRUE(guilds.LoadTable("MISSION_TEMPLATE", R"({"RAID_KILL":[{"CONDITION_KEY":"MC_RAID_KILL"}]})"));
  // The mission counts reports of type 202 up to 30. The other two conditions make raid 2 wait for
  // guild level 2 and raid 4 for one clear of raid 1.
  ASSERT_TRUE(guilds.LoadTable("MISSION_CONDITION", R"({"CONDITION":{"MC_NONE":{"TYPE":0},
      "MC_RAID_KILL":{"TYPE":202,"COUNT":30},"MC_GUILD_2":{"TYPE":7000,"LEVEL":2},
      "MC_CLEAR_1":{"TYPE":7001,"INDEX":1,"COUNT":1}}})"));
}

class CommunityGuildRaidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string strError;
    ASSERT_TRUE(m_Guilds.Open("", strError)) << strError;
    LoadRaidRules(m_Guilds);
    m_Guilds.SetAccountSource([](int64_t lUserId) { return R"({"NICK_NAME":"P)" + std::to_string(lUserId) + R"("})"; });
    // The four users log in before the guild is made. User 1 then founds it, 2 and 3 join as plain
    // members, and 4 stays outside to play the stranger or the founder of a second guild.
    for (int64_t lUser = 1; lUser <= 4; ++lUser) Login(lUser);
    const json::NodePtr made = Send(G::GUILD_MAKE, 1, R"({"GUILD_NAME":"Owls","JOIN_CONDITION":0})");
    ASSERT_EQ(Result(made), 0);
    m_lGuild = made->Get("GUILD_UPDATE")->Get("ID")->AsLong();
    // With JOIN_CONDITION 0 the request alone makes the user a member; no officer has to accept
    // it.
    for (const int64_t lUser : {2, 3}) {
      ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, lUser, R"({"GUILD_ID":)" + std::to_string(m_lGuild) + "}"), 0);
    }
  }
  json::NodePtr Login(int64_t lUser, int64_t lNow = kRaidNow) {
    json::NodePtr answer = json::Node::MakeObject();
    m_Guilds.AddLogin(lUser, *answer, lNow);
    return answer;
  }
  // Runs one frame against the guilds directly, without a dispatcher. So a mission report has an
  // answer to read here, though the server sends none for it.
  json::NodePtr Send(int32_t nPacket, int64_t lActor, const std::string& strBody, int64_t lNow = kRaidNow) {
    const json::stParseResult body = json::Parse(strBody);
    const json::stParseResult answer = json::Parse(m_Guilds.Handle(nPacket, lActor, body.m_Node, lNow));
    EXPECT_TRUE(answer.Ok());
    return answer.m_Node;
  }
  static int32_t Result(const json::NodePtr& answer) { return answer->Get("PACKET_RESULT")->Get("RESULT")->AsInt(); }
  int32_t Code(int32_t nPacket, int64_t lActor, const std::string& strBody, int64_t lNow = kRaidNow) {
    return Result(Send(nPacket, lActor, strBody, lNow));
  }
  // The guild's current raid as the login's guild shows it, or null.
  json::NodePtr CurrentRaid(int64_t lNow = kRaidNow) {
    // Reads the raid by logging in user 1, so it works only while user 1 is in the guild. Without
    // a guild or a raid the result is null.
    const json::NodePtr guild = Login(1, lNow)->Get("GUILD_UPDATE");
    const json::NodePtr listRaid = guild ? guild->Get("RAID") : nullptr;
    return listRaid && listRaid->Size() > 0 ? listRaid->At(0) : nullptr;
  }
  // The actor is always user 1, the guild's founder, who has the rank a start needs. A refused
  // start fails the test here.
  json::NodePtr Start(int32_t nIndex = 1, int64_t lNow = kRaidNow) {
    const json::NodePtr answer = Send(G::GUILD_RAID_START, 1, R"({"INDEX":)" + std::to_string(nIndex) + "}", lNow);
    EXPECT_EQ(Result(answer), 0);
    return answer->Get("REFRESH_RAID");
  }
  // Result 0 says that the frame was served, not that it counted: a report of the wrong type or
  // with a negative count gets 0 as well. Tests must look at M_V for the effect.
  void Kill(int64_t lUser, double dCount, int64_t lNow = kRaidNow, int nType = 202) {
    EXPECT_EQ(Code(G::GUILD_RAID_MISSION, lUser,
                   R"({"MISSION_CONDITION":)" + std::to_string(nType) + R"(,"DATA":{"INT":0,"COUNT":)" +
                       std::to_string(dCount) + R"(,"STRING":"MON_A"}})",
                   lNow),
              0);
  }
  // Starts raid 1 and completes its mission at kRaidNow: the boss is up.
  void BossUp() {
    // Thirty kills in one report reach the mission's whole count, so the raid moves to its fight
    // at kRaidNow and ends 120 minutes later. User 2 gets the mission share and so the first raid
    // row.
    Start();
    Kill(2, 30);
  }
  // The damage is pasted in as raw JSON, so a test can send quoted text or null as well as a
  // number.
  json::NodePtr JoinEnd(int64_t lUser, const std::string& strDamage, int64_t lNow = kRaidNow) {
    return Send(G::GUILD_RAID_JOIN_END, lUser, R"({"INDEX":1,"DAMAGE":)" + strDamage + "}", lNow);
  }
  json::NodePtr Refresh(int64_t lRaid, int64_t lNow = kRaidNow) {
    // The id goes out as a JSON string here and as a number in other tests; the server has to
    // accept both.
    return Send(G::GUILD_RAID_REFRESH, 1, R"({"ID":")" + std::to_string(lRaid) + R"("})", lNow)->Get("REFRESH_RAID");
  }
  static int64_t RaidId(const json::NodePtr& raid) { return raid->Get("ID")->AsLong(); }

  CommunityGuilds m_Guilds;
  int64_t m_lGuild = 0;
};

TEST_F(CommunityGuildRaidsTest, TheStartNeedsAnOfficerAFightableRaidAMetConditionAndNoCurrentRaid) {
  // The login answer is kept as text, so a change to anything it shows of the guild, even by a
  // refused frame, makes the comparison fail.
  const std::string strBefore = Login(1)->ToString();
  struct stCase {
    int64_t m_lActor;
    int32_t m_nIndex;
    int32_t m_nResult;
  };
  // User 2 lacks the rank and user 4 has no guild. The other rows are sent by the founder and
  // differ in the raid alone, so each one meets a different reason to refuse: unknown, condition
  // not met, no stage, no boss, no missions.
  for (const stCase& c : std::vector<stCase>{{2, 1, G::NOT_ENOUGH_RANK},
                                             {4, 1, G::INVALID_GUILD},
                                             {1, 99, G::INVALID_RAID},
                                             {1, 2, G::INVALID_RAID},
                                             {1, 3, G::INVALID_RAID},
                                             {1, 4, G::INVALID_RAID},
                                             {1, 201, G::INVALID_RAID},
                                             {1, 202, G::INVALID_RAID}}) {
    EXPECT_EQ(Code(G::GUILD_RAID_START, c.m_lActor, R"({"INDEX":)" + std::to_string(c.m_nIndex) + "}"), c.m_nResult)
        << c.m_lActor << " starting " << c.m_nIndex;
  }
  EXPECT_EQ(Login(1)->ToString(), strBefore) << "a refused start changes nothing";

  const json::NodePtr raid = Start();
  EXPECT_EQ(raid->Get("STATUS")->AsInt(), 1) << "MISSION";
  EXPECT_EQ(raid->Get("INDEX")->AsInt(), 1);
  // REST_HP is a share of the full HP, not points, so 1 is an unhurt boss.
  EXPECT_DOUBLE_EQ(raid->Get("REST_HP")->AsDouble(), 1);
  EXPECT_EQ(raid->Get("M_D")->AsString(), "RAID_KILL");
  EXPECT_EQ(raid->Get("START_TICKS")->AsLong(), kRaidNow);
  // The first phase ends after the raid's SPAWN_TIME_LIMIT of 10 minutes.
  EXPECT_EQ(raid->Get("END_TICKS")->AsLong(), kRaidNow + 10 * kRaidMinute);
  EXPECT_FALSE(raid->Get("END")->AsBool());
  EXPECT_EQ(Code(G::GUILD_RAID_START, 1, R"({"INDEX":1})"), G::ALREADY_RAID_START);
  EXPECT_EQ(CurrentRaid()->Get("ID")->AsString(), raid->Get("ID")->AsString()) << "the guild lists its raid";
}

TEST_F(CommunityGuildRaidsTest, MatchingMissionReportsCountUntilTheBossIsUpAndAMissedMissionEndsTheRaid) {
  const json::NodePtr raid = Start();
  const int64_t lRaid = RaidId(raid);
  EXPECT_EQ(Code(G::GUILD_RAID_JOIN, 2, R"({"INDEX":1})"), G::INVALID_RAID) << "no fight before the boss is up";
  // Neither report may count: the first has type 203 where the mission wants 202, the second a
  // negative count.
  Kill(2, 10, kRaidNow, 203);
  Kill(2, -5);
  EXPECT_DOUBLE_EQ(Refresh(lRaid)->Get("M_V")->AsDouble(), 0) << "another kind or no count counts nothing";
  Kill(2, 10);
  Kill(3, 12);
  json::NodePtr now = Refresh(lRaid);
  // 10 from user 2 and 12 from user 3 make 22, still short of 30, so the raid stays in its mission
  // phase.
  EXPECT_DOUBLE_EQ(now->Get("M_V")->AsDouble(), 22);
  EXPECT_EQ(now->Get("STATUS")->AsInt(), 1);
  EXPECT_EQ(now->Get("MEMBER_COUNT")->AsInt(), 2);
  const int64_t lLater = kRaidNow + 5 * kRaidMinute;
  Kill(2, 8, lLater);
  now = Refresh(lRaid, lLater);
  EXPECT_EQ(now->Get("STATUS")->AsInt(), 2) << "RAID once the mission's count is reached";
  // The fight's 120 minutes run from the report that completed the mission, five minutes in, and
  // not from the start of the raid.
  EXPECT_EQ(now->Get("END_TICKS")->AsLong(), lLater + 120 * kRaidMinute);
  // User 2 reported 10 and then 8. The share adds up over the reports of one member.
  EXPECT_DOUBLE_EQ(now->Get("RAID_USERS")->At(0)->Get("T_M_V")->AsDouble(), 18) << "the member's share";

  // A second guild's raid whose mission is not done in ten minutes ends.
  ASSERT_EQ(Code(G::GUILD_MAKE, 4, R"({"GUILD_NAME":"Larks"})"), 0);
  const json::NodePtr other = Send(G::GUILD_RAID_START, 4, R"({"INDEX":1})")->Get("REFRESH_RAID");
  const int64_t lOther = RaidId(other);
  // Asked exactly at the ten minute limit, the raid is already over. Its STATUS keeps the phase it
  // failed in, so END has to be read to tell a failed raid from a running one.
  const json::NodePtr ended =
      Send(G::GUILD_RAID_REFRESH, 4, R"({"ID":)" + std::to_string(lOther) + "}", kRaidNow + 10 * kRaidMinute)
          ->Get("REFRESH_RAID");
  EXPECT_TRUE(ended->Get("END")->AsBool());
  EXPECT_EQ(ended->Get("STATUS")->AsInt(), 1);
  EXPECT_EQ(Code(G::GUILD_RAID_START, 4, R"({"INDEX":1})", kRaidNow + 10 * kRaidMinute), 0) << "a new raid may start";
  // User 4 asks with an id that exists but belongs to the first guild, and gets the same answer as
  // for an unknown one.
  EXPECT_EQ(Code(G::GUILD_RAID_REFRESH, 4, R"({"ID":)" + std::to_string(lRaid) + "}"), G::INVALID_RAID)
      << "another guild's raid";
}

TEST_F(CommunityGuildRaidsTest, AJoinOpensOneFightWhoseOneReportIsHeldToWhatTheBossHasLeft) {
  BossUp();
  const int64_t lRaid = RaidId(CurrentRaid());
  EXPECT_EQ(Result(JoinEnd(2, "100")), G::INVALID_RAID) << "no report without a join";
  json::NodePtr join = Send(G::GUILD_RAID_JOIN, 2, R"({"INDEX":1})");
  ASSERT_EQ(Result(join), 0);
  EXPECT_EQ(join->Get("INDEX")->AsInt(), 1);
  // J_C counts the joins of the day and T_J_C all joins. The count goes up at the join, before
  // there is a report.
  EXPECT_EQ(join->Get("SELF_MEMBER")->Get("RAID_DATA")->Get("J_C")->AsInt(), 1);
  EXPECT_EQ(join->Get("SELF_MEMBER")->Get("RAID_DATA")->Get("T_J_C")->AsInt(), 1);

  // 225 of 2250 is a tenth.
  json::NodePtr end = JoinEnd(2, "225");
  ASSERT_EQ(Result(end), 0);
  EXPECT_EQ(end->Get("INDEX")->AsInt(), 1);
  EXPECT_EQ(end->Get("SELF_RAID_USER")->Get("USER_ID")->AsString(), "2");
  // Damage is kept as a share of the full HP: 225 / 2250 = 0.1, which leaves the boss at 0.9.
  EXPECT_NEAR(end->Get("SELF_RAID_USER")->Get("T_D_P")->AsDouble(), 0.1, 1e-12);
  EXPECT_EQ(end->Get("SELF_RAID_USER")->Get("T_J_C")->AsInt(), 1);
  EXPECT_NEAR(end->Get("REFRESH_RAID")->Get("REST_HP")->AsDouble(), 0.9, 1e-12);
  // The first report closed the fight, so repeating it must not take another tenth.
  EXPECT_EQ(Result(JoinEnd(2, "225")), G::INVALID_RAID) << "one report per join";

  // Bad numbers count as nothing; an inflated one only kills.
  for (const char* pDamage : {"-50", "\"many\"", "null"}) {
    // Each round needs its own join, since even a report worth nothing uses up the fight. The boss
    // stays at 0.9 through all three.
    ASSERT_EQ(Code(G::GUILD_RAID_JOIN, 3, R"({"INDEX":1})"), 0);
    EXPECT_NEAR(JoinEnd(3, pDamage)->Get("REFRESH_RAID")->Get("REST_HP")->AsDouble(), 0.9, 1e-12) << pDamage;
  }
  ASSERT_EQ(Code(G::GUILD_RAID_JOIN, 3, R"({"INDEX":1})"), 0);
  end = JoinEnd(3, "1e300");
  ASSERT_EQ(Result(end), 0);
  EXPECT_DOUBLE_EQ(end->Get("REFRESH_RAID")->Get("REST_HP")->AsDouble(), 0);
  EXPECT_EQ(end->Get("REFRESH_RAID")->Get("STATUS")->AsInt(), 3) << "RAID_COMPLETE";
  EXPECT_EQ(end->Get("REFRESH_RAID")->Get("END_TICKS")->AsLong(), kRaidNow + 1440 * kRaidMinute);
  // The report is cut to what was left, so the members' shares add up to one full boss: 0.1 + 0.9.
  EXPECT_NEAR(end->Get("SELF_RAID_USER")->Get("T_D_P")->AsDouble(), 0.9, 1e-12) << "only what was left";
  // Three joins with worthless reports and the one that killed.
  EXPECT_EQ(end->Get("SELF_RAID_USER")->Get("T_J_C")->AsInt(), 4);
  const json::NodePtr guild = end->Get("GUILD_UPDATE");
  ASSERT_NE(guild, nullptr);
  // The clear's 100 points are just what level 2 needs, so the kill also raises the guild's level
  // and adds a second history entry.
  EXPECT_EQ(guild->Get("EXP")->AsLong(), 100) << "CLEAR_GXP";
  EXPECT_EQ(guild->Get("R_C")->Get("C_C")->Get("1")->AsInt(), 1);
  EXPECT_EQ(guild->Get("HISTORY")->At(0)->Get("TYPE")->AsInt(), 20) << "GUILD_RAID_COMPLETE";
  EXPECT_EQ(guild->Get("HISTORY")->At(1)->Get("TYPE")->AsInt(), 12) << "and the level it reached";

  // A killed boss takes no more damage, and the raid stays current until its time is over.
  ASSERT_EQ(Code(G::GUILD_RAID_JOIN, 2, R"({"INDEX":1})"), G::INVALID_RAID);
  // The clear already meets raid 4's condition, but the killed raid is still the current one and
  // blocks a new start.
  EXPECT_EQ(Code(G::GUILD_RAID_START, 1, R"({"INDEX":4})"), G::ALREADY_RAID_START);
  const int64_t lOver = kRaidNow + 1440 * kRaidMinute;
  const json::NodePtr over = Refresh(lRaid, lOver);
  EXPECT_TRUE(over->Get("END")->AsBool());
  // One join by user 2 and four by user 3. MEMBER_COUNT counts the two of them once each.
  EXPECT_EQ(over->Get("JOIN_COUNT")->AsInt(), 5);
  EXPECT_EQ(over->Get("MEMBER_COUNT")->AsInt(), 2);
  EXPECT_EQ(Code(G::GUILD_RAID_START, 1, R"({"INDEX":4})", lOver), 0) << "the clear meets raid 4's condition";
}

TEST_F(CommunityGuildRaidsTest, TheDailyJoinCountStartsAgainAndARaidOutOfTimeTakesNoReport) {
  BossUp();
  ASSERT_EQ(Code(G::GUILD_RAID_JOIN, 2, R"({"INDEX":1})"), 0);
  // Half an hour past midnight, less than a day after the first join. The daily count must follow
  // the calendar day and not a span of 24 hours.
  const int64_t lNextDay = DateTime::FromDate(2026, 6, 4, 0, 30).Ticks();
  // The boss is up until 12:00; the next day's join finds the raid over.
  EXPECT_EQ(Result(JoinEnd(2, "10", kRaidNow + 120 * kRaidMinute)), G::INVALID_RAID);
  ASSERT_EQ(Code(G::GUILD_RAID_START, 1, R"({"INDEX":1})", lNextDay), 0);
  Kill(2, 30, lNextDay);
  const json::NodePtr join = Send(G::GUILD_RAID_JOIN, 2, R"({"INDEX":1})", lNextDay);
  ASSERT_EQ(Result(join), 0);
  const json::NodePtr data = join->Get("SELF_MEMBER")->Get("RAID_DATA");
  EXPECT_EQ(data->Get("J_C")->AsInt(), 1);
  // The total goes on from the day before, although that fight was never reported and its raid is
  // over, while the daily count is back at 1.
  EXPECT_EQ(data->Get("T_J_C")->AsInt(), 2);
  // The stored date is the start of the day, not the 00:30 of the join.
  EXPECT_EQ(data->Get("DATE")->AsLong(), DateTime::FromDate(2026, 6, 4).Ticks());
}

TEST_F(CommunityGuildRaidsTest, TheListsShowTheOwnGuildsEndedRaidsNewestFirstWithEveryRow) {
  // Two kills of the thirty needed leave each raid to run out in its mission phase. By the next
  // day it has ended, so the following start is accepted.
  for (int64_t lDay = 0; lDay < 3; ++lDay) {
    const int64_t lNow = kRaidNow + lDay * DateTime::kTicksPerDay;
    ASSERT_EQ(Code(G::GUILD_RAID_START, 1, R"({"INDEX":1})", lNow), 0);
    Kill(2, 1, lNow);
    Kill(3, 1, lNow);
  }
  // One more day on, so that the third raid has ended too and all three belong in the history.
  const int64_t lLater = kRaidNow + 3 * DateTime::kTicksPerDay;
  const json::NodePtr history =
      Send(G::GUILD_RAID_HISTORY_LIST, 2, R"({"GUILD_ID":)" + std::to_string(m_lGuild) + "}", lLater);
  ASSERT_EQ(Result(history), 0);
  const json::NodePtr listRaid = history->Get("RAID_HISTORY");
  ASSERT_EQ(listRaid->Size(), 3u);
  // Raids get rising ids, so a larger id at the front means the newest comes first.
  EXPECT_GT(RaidId(listRaid->At(0)), RaidId(listRaid->At(1)));
  EXPECT_TRUE(listRaid->At(0)->Get("END")->AsBool());
  EXPECT_EQ(Code(G::GUILD_RAID_HISTORY_LIST, 2, R"({"GUILD_ID":12345})", lLater), G::INVALID_GUILD);

  // The last entry is the oldest raid, which shows that the details of a raid are still there
  // after later ones have been played.
  const std::string strId = std::to_string(RaidId(listRaid->At(2)));
  // Both frames answer with the same DETAIL_RAID field, holding a row each for users 2 and 3, and
  // both refuse an id that no raid has.
  for (const int32_t nPacket : {G::GUILD_RAID_DETAIL_HISTORY, G::GUILD_RAID_RANKING}) {
    const json::NodePtr detail = Send(nPacket, 3, R"({"ID":)" + strId + "}", lLater)->Get("DETAIL_RAID");
    ASSERT_NE(detail, nullptr) << nPacket;
    EXPECT_EQ(detail->Get("RAID_USERS")->Size(), 2u);
    EXPECT_EQ(Code(nPacket, 3, R"({"ID":0})", lLater), G::INVALID_RAID);
  }
  // User 2 belongs to the guild and is served; user 4 has no guild and is refused for that reason.
  EXPECT_EQ(Code(G::GUILD_RAID_REWARD, 2, R"({"INDEX":1})", lLater), 0);
  EXPECT_EQ(Code(G::GUILD_RAID_REWARD, 4, R"({"INDEX":1})", lLater), G::INVALID_GUILD);
}

TEST_F(CommunityGuildRaidsTest, AWithdrawalRemovesTheUsersRaidRowsAndABrokenGuildItsRaids) {
  BossUp();
  ASSERT_EQ(Code(G::GUILD_RAID_JOIN, 3, R"({"INDEX":1})"), 0);
  // More than one row, since user 3 has rows from the raid join besides the membership. Otherwise
  // the zero below would say nothing about the raid tables.
  ASSERT_GT(m_Guilds.CountRowsOf(3), 1);
  ASSERT_TRUE(m_Guilds.Withdraw(3, kRaidNow));
  EXPECT_EQ(m_Guilds.CountRowsOf(3), 0);
  // User 3 had a raid row from the join. It goes with the user, while the raid itself carries on
  // for the guild.
  EXPECT_EQ(CurrentRaid()->Get("RAID_USERS")->Size(), 1u) << "user 2's mission share stays";
  // With 3 already gone, the withdrawal of 1 and 2 leaves the guild without members. The new guild
  // below must not inherit its raid or its clears.
  for (const int64_t lUser : {1, 2}) ASSERT_TRUE(m_Guilds.Withdraw(lUser, kRaidNow));
  // A new guild starts with no raid and no clears of the old one.
  ASSERT_EQ(Code(G::GUILD_MAKE, 4, R"({"GUILD_NAME":"Larks"})"), 0);
  const json::NodePtr guild = Login(4)->Get("GUILD_UPDATE");
  EXPECT_EQ(guild->Get("RAID")->Size(), 0u);
  EXPECT_EQ(guild->Get("R_C")->Get("C_C")->Size(), 0u);
  EXPECT_EQ(Code(G::GUILD_RAID_REFRESH, 4, R"({"ID":1})"), G::INVALID_RAID);
}

TEST(CommunityGuildRaidsStoreTest, ARaidAndItsOpenFightOutliveAReopenedStore) {
  const std::string strPath = ::testing::TempDir() + "community_guild_raids.db";
  // Clears away a file left by a run that stopped before its end. An old guild in it would upset
  // the founding of this one.
  std::remove(strPath.c_str());
  const auto send = [](CommunityGuilds& guilds, int32_t nPacket, int64_t lActor, const char* pBody) {
    return json::Parse(guilds.Handle(nPacket, lActor, json::Parse(pBody).m_Node, kRaidNow)).m_Node;
  };
  {
    // The scope destroys the first object, so whatever the second one knows of the guild and the
    // raid has to come from the file.
    CommunityGuilds guilds;
    std::string strError;
    ASSERT_TRUE(guilds.Open(strPath, strError)) << strError;
    LoadRaidRules(guilds);
    json::NodePtr login = json::Node::MakeObject();
    guilds.AddLogin(1, *login, kRaidNow);
    ASSERT_EQ(send(guilds, G::GUILD_MAKE, 1, R"({"GUILD_NAME":"Owls"})")->Get("PACKET_RESULT")->Get("RESULT")->AsInt(),
              0);
    ASSERT_NE(send(guilds, G::GUILD_RAID_START, 1, R"({"INDEX":1})")->Get("REFRESH_RAID"), nullptr);
    (void)send(guilds, G::GUILD_RAID_MISSION, 1, R"({"MISSION_CONDITION":202,"DATA":{"COUNT":30}})");
    // The join is left without a report on purpose: this open fight is what has to outlive the
    // reopening.
    ASSERT_EQ(send(guilds, G::GUILD_RAID_JOIN, 1, R"({"INDEX":1})")->Get("PACKET_RESULT")->Get("RESULT")->AsInt(), 0);
  }
  CommunityGuilds guilds;
  std::string strError;
  ASSERT_TRUE(guilds.Open(strPath, strError)) << strError;
  // The rules are loaded again into the new object; the damage below is measured against the
  // boss's HP worked out from them.
  LoadRaidRules(guilds);
  // No join is sent in this half, so the report is accepted only if the open fight was stored.
  // 1125 of 2250 leaves the boss at 0.5.
  const json::NodePtr end = send(guilds, G::GUILD_RAID_JOIN_END, 1, R"({"INDEX":1,"DAMAGE":1125})");
  ASSERT_EQ(end->Get("PACKET_RESULT")->Get("RESULT")->AsInt(), 0);
  EXPECT_NEAR(end->Get("REFRESH_RAID")->Get("REST_HP")->AsDouble(), 0.5, 1e-12);
  std::remove(strPath.c_str());
}

TEST(CommunityGuildRulesTest, TheBossesFullHPFollowsTheSheetAtLevelOneTheActAndTheEpisode) {
  community::CommunityGuildRules rules;
  ASSERT_TRUE(rules.LoadTable("GUILD_TEMPLATE", kRaidGuildTable));
  ASSERT_TRUE(rules.LoadTable("CHARACTER_TEMPLATE", R"({"MONSTER":{"BOSS":{"SHEET":"S"}}})"));
  // Unlike the fixture's sheet, this one has a rank factor, so the episode number enters the
  // result: 0.001 x 7999 = 7.999.
  ASSERT_TRUE(rules.LoadTable("STAT_SHEET", R"({"S":[{"STAT_NAME":"HP","TYPE":0,"STAT":1000,"L_STAT_PER":0.5,
      "E_STAT_PER":1,"R_STAT_PER":0.001}]})"));
  // Exponent: enhance 1 x 1 + rank 0.001 x (8000 - 1) + level 1, in single precision.
  const float fExponent = 1.f * 1.f + 0.001f * 7999.f + 1.f;
  // The exponent is about 9.999. It is computed as a float and then widened, because its rounding
  // shows in the result and the comparison allows just a few units in the last place.
  EXPECT_DOUBLE_EQ(rules.BossFullHP(*rules.Raid(1)), 1000 * std::pow(1.5, static_cast<double>(fExponent)));
  // A raid whose boss cannot be found has 0 HP, and an unknown index gives a null raid, which a
  // caller must test before it passes the raid on.
  EXPECT_DOUBLE_EQ(rules.BossFullHP(*rules.Raid(201)), 0) << "no template";
  EXPECT_EQ(rules.Raid(77), nullptr);
}

}  // namespace

namespace {

TEST(CommunityGuildRaidsDispatchTest, AMissionReportIsCountedWithoutAnAnswerAndTheRaidFramesAreServed) {
  community::CommunityDispatcher server;
  server.SetClock([] { return kRaidNow; });
  auto pAccounts = std::make_unique<community::CommunityAccounts>(server.Env());
  // The guild feature is given the account feature by reference, so that one must stay alive
  // beside it. Moving the pointers into the server below does not move the objects.
  auto pGuilds = std::make_unique<community::CommunityGuildFeature>(server.Env(), *pAccounts, 5489);
  // Taken before the feature moves into the server. The rules are loaded through it once the store
  // is open.
  CommunityGuilds& guilds = pGuilds->Guilds();
  std::string strError;
  ASSERT_TRUE(server.AddFeature(std::move(pAccounts), strError)) << strError;
  ASSERT_TRUE(server.AddFeature(std::move(pGuilds), strError)) << strError;
  ASSERT_TRUE(server.OpenStore("", strError)) << strError;
  LoadRaidRules(guilds);
  // The session is logged in from the start, so user 1 founds the guild without sending a login
  // frame.
  community::stCommunitySession session{true, 1};
  const auto send = [&](int nPacket, const char* pBody) {
    return server.Handle(session, {nPacket, pBody, json::Parse(pBody).m_Node});
  };
  ASSERT_EQ(send(G::GUILD_MAKE, R"({"GUILD_NAME":"Owls"})").m_nResult, 0);
  const community::stCommunityOutgoing start = send(G::GUILD_RAID_START, R"({"INDEX":1})");
  ASSERT_EQ(start.m_nResult, 0);
  ASSERT_EQ(start.m_listAnswer.size(), 1u);
  EXPECT_EQ(start.m_listAnswer[0].m_nPacket, G::GUILD_RAID_START);
  const community::stCommunityOutgoing report =
      send(G::GUILD_RAID_MISSION, R"({"MISSION_CONDITION":202,"DATA":{"INT":0,"COUNT":30,"STRING":""}})");
  EXPECT_EQ(report.m_nResult, 0);
  // The report is served with result 0 but sends nothing back, so a client cannot wait for an
  // answer to it.
  EXPECT_TRUE(report.m_listAnswer.empty());
  // A join is refused until the boss is up, so this success shows that the thirty kills were
  // counted and their transaction kept.
  EXPECT_EQ(send(G::GUILD_RAID_JOIN, R"({"INDEX":1})").m_nResult, 0) << "the report was counted and kept";
}

}  // namespace
