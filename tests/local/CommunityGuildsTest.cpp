// The community server's guilds on an in-memory store: the guild rules as tables of cases, each
// refusal checked to change nothing, the login's contribution, the withdrawal and the season.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "local/community/CommunityGuilds.h"
#include "platform/common/DateTime.h"
#include "platform/device/SqlDatabase.h"

namespace {

using community::CommunityGuilds;
using G = CommunityGuilds;

// A Wednesday, 10:00 UTC.
constexpr int64_t kGuildNow = DateTime::FromDate(2026, 6, 3, 10).Ticks();
constexpr int64_t kHour = DateTime::kTicksPerHour;

// All the guild tables sit in one JSON document, which SetUp loads under the name GUILD_TEMPLATE.
// The numbers are small so that the tests reach each limit in a few steps: level 1 holds three
// members, level 2 needs 100 EXP, and the two attendances bring 60 + 50 = 110. ATTEND_1 has no
// hours, while ATTEND_2 runs from 12:00 to 14:00. Changing a value here moves the expected numbers
// in several tests at once.
constexpr const char* kGuildRules = R"({
  "GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":3,"EXP":0,"SUB_MASTER":1},
                    {"LEVEL":2,"MEMBER":4,"EXP":100,"SUB_MASTER":1,"ADD_DAILY_OPEN_COUNT":1}],
  "GUILD_FUNCTION_EXP":[{"TYPE":"ATTEND_1","EXP":60,"HONOR":10,"GUILD_POINT":5},
                        {"TYPE":"ATTEND_2","EXP":50,"ANCIENT_TABLET":2,"GUILD_POINT":3,"START_TIME":"12:00","END_TIME":"14:00"},
                        {"TYPE":"MAKE_WEAPON","GUILD_POINT":4},{"TYPE":"SUPPORT_WEAPON","GUILD_POINT":2},
                        {"TYPE":"NO_SUCH","GUILD_POINT":9}],
  "GUILD_CHEST_PUBLIC":[{"KEY":"DAILY_OPEN_COUNT","VALUE":1},{"KEY":"DAILY_TOUCH_COUNT","VALUE":1},
                        {"KEY":"DAILY_REFRESH_COUNT","VALUE":2},{"KEY":"ITEM_LIST_PACKAGE","VALUE":"P"},
                        {"KEY":"CHEST_TIME","VALUE":60},{"KEY":"REWARD_TIME","VALUE":1440},
                        {"KEY":"REFRESH_MINUTE","VALUE":10},{"KEY":"SELECT_MINUTE","VALUE":10},{"KEY":"TOUCH_MINUTE","VALUE":10}]})";

// GoogleTest builds a new fixture for each TEST_F, so no guild, member or chest carries over from
// one test to another. Users 1 to 9 are logged in before the test body starts, and none of them
// has a guild yet.
class CommunityGuildsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string strError;
    ASSERT_TRUE(m_Guilds.Open("", strError)) << strError;
    ASSERT_TRUE(m_Guilds.LoadTable("GUILD_TEMPLATE", kGuildRules));
    // The package has two rows a chest may offer, at index 0 and index 3. Index 1 is null and
    // index 2 has TYPE 100, and the chest test checks that neither turns up in an offer. The
    // indexes count the null, so the last row is 3 and not 2.
    ASSERT_TRUE(m_Guilds.LoadTable("ITEM_PACKAGE_TEMPLATE",
                                   R"({"P":[{"TYPE":1,"RATE":50},null,{"TYPE":100,"RATE":50},{"TYPE":1,"RATE":50}]})"));
    // The artifact points to its sheet through SUB_SHEET, and S14 in STAT_SHEET gives GUILD_MEMBER
    // a STAT of 1.5. Both tables are needed for the artifact to raise the member cap. GOLD is an
    // item of another type, there for the case where it is refused as an artifact.
    ASSERT_TRUE(m_Guilds.LoadTable(
        "ITEM_TEMPLATE", R"({"GUILD":{"GUILD_ARTIFACT_14":{"TYPE":2100,"SUB_SHEET":["S14"]},"GOLD":{"TYPE":1}}})"));
    ASSERT_TRUE(m_Guilds.LoadTable("STAT_SHEET", R"({"S14":[{"STAT_NAME":"GUILD_MEMBER","TYPE":0,"STAT":1.5}]})"));
    // The callback looks the summary up when it is called, so the map entry has to be written
    // before the user's login. An id without an entry gives an empty string, because operator[]
    // inserts one.
    m_Guilds.SetAccountSource([this](int64_t lUserId) { return m_dicSummary[lUserId]; });
    for (int64_t lUser = 1; lUser <= 9; ++lUser) {
      // The account level is ten times the user id, so a level rule can be read off the id: P4 has
      // level 40 and P5 has level 50. Nick names follow the same pattern, P1 to P9.
      m_dicSummary[lUser] =
          R"({"NICK_NAME":"P)" + std::to_string(lUser) + R"(","ACCOUNT_LEVEL":)" + std::to_string(lUser * 10) + "}";
      Login(lUser);
    }
  }

  // AddLogin writes its sections into an answer that the caller made, so the helper starts with an
  // empty object. A test passes a later lNow to move the clock; without it the login happens at
  // kGuildNow.
  json::NodePtr Login(int64_t lUser, int64_t lNow = kGuildNow) {
    json::NodePtr answer = json::Node::MakeObject();
    m_Guilds.AddLogin(lUser, *answer, lNow);
    return answer;
  }
  // The request body's parse result is not checked here, as malformed bodies are a valid test
  // input. The server's answer, however, must always be JSON. That check is an EXPECT because an
  // ASSERT can only stand in a function that returns void.
  json::NodePtr Send(int32_t nPacket, int64_t lActor, const std::string& strBody, int64_t lNow = kGuildNow) {
    const json::stParseResult body = json::Parse(strBody);
    const json::stParseResult answer = json::Parse(m_Guilds.Handle(nPacket, lActor, body.m_Node, lNow));
    EXPECT_TRUE(answer.Ok());
    return answer.m_Node;
  }
  // PACKET_RESULT is read without a null check, so an answer that lacks the section crashes the
  // test instead of failing it softly. Code 0 means success.
  static int32_t Result(const json::NodePtr& answer) { return answer->Get("PACKET_RESULT")->Get("RESULT")->AsInt(); }
  int32_t Code(int32_t nPacket, int64_t lActor, const std::string& strBody, int64_t lNow = kGuildNow) {
    return Result(Send(nPacket, lActor, strBody, lNow));
  }
  // Founds a guild of the actor and returns its id.
  int64_t Found(int64_t lActor, const std::string& strName, int nCondition = 0, int nLevel = 0) {
    // With nCondition 0 a join is admitted at once, and with 1 it becomes a request for an officer
    // to decide. nLevel is the account level that a joining user must have.
    const json::NodePtr answer =
        Send(G::GUILD_MAKE, lActor,
             R"({"GUILD_NAME":")" + strName + R"(","FRAME":1,"SYMBOL":2,"COLOR":1,"JOIN_CONDITION":)" +
                 std::to_string(nCondition) + R"(,"JOIN_LEVEL":)" + std::to_string(nLevel) + "}");
    EXPECT_EQ(Result(answer), 0) << strName;
    // An answer without GUILD_UPDATE gives the id 0, so a caller can test for success with
    // EXPECT_NE(Found(...), 0).
    return answer->Get("GUILD_UPDATE") ? answer->Get("GUILD_UPDATE")->Get("ID")->AsLong() : 0;
  }
  // This is the opening minute of ATTEND_2, two hours after kGuildNow on the same date.
  static int64_t TodayNoon() { return DateTime::FromDate(2026, 6, 3, 12).Ticks(); }
  std::string Id(int64_t lId) const { return std::to_string(lId); }
  // The user asks about themselves, and the question is sent at kGuildNow even when the test has
  // moved its clock on. A test that needs the state as seen at a later time has to send the packet
  // itself with that time.
  json::NodePtr Member(int64_t lUser) {
    return Send(G::GUILD_MEMBER_DETAIL_INFO, lUser, R"({"USER_ID":)" + Id(lUser) + "}")->Get("GUILD_MEMBER");
  }
  // The values met in these tests are 0 for no guild, 1 for a pending request, 2 for a new member,
  // 3 for the rank above it, 100 for the sub master and 1000 for the master.
  int32_t Status(int64_t lUser) { return Member(lUser)->Get("STATUS")->AsInt(); }
  // What every reader shows of the store, to check that a refusal changed nothing.
  std::string Snapshot(int64_t lGuild) {
    // The parts are joined as JSON text, so a single changed field in any of them makes two
    // snapshots differ. The nine logins run at kGuildNow, which keeps the stamp they write equal
    // in both snapshots, even when the refused calls in between used a later clock.
    std::string strAll = Send(G::GUILD_RANKING_ALL, 1, "{}")->ToString();
    strAll += Send(G::GUILD_MEMBER_LIST, 1, R"({"GUILD_ID":)" + Id(lGuild) + "}")->ToString();
    strAll += Send(G::GUILD_ARTIFACT_LIST, 1, R"({"GUILD_ID":)" + Id(lGuild) + "}")->ToString();
    for (int64_t lUser = 1; lUser <= 9; ++lUser) {
      const json::NodePtr login = Login(lUser);
      strAll += login->ToString();
    }
    return strAll;
  }

  // SetUp opens it with an empty path, which keeps the store in memory and leaves no file behind.
  CommunityGuilds m_Guilds;
  // Account summaries as JSON text, keyed by user id. It stands in for the account data that the
  // guild module asks for through its account source.
  std::map<int64_t, std::string> m_dicSummary;
};

TEST_F(CommunityGuildsTest, FoundingChecksTheNameAndTheFounderAndAnswersTheWholeGuild) {
  const json::NodePtr answer = Send(
      G::GUILD_MAKE, 1, R"({"GUILD_NAME":"Owls","FRAME":1,"SYMBOL":2,"COLOR":3,"JOIN_CONDITION":1,"JOIN_LEVEL":5})");
  ASSERT_EQ(Result(answer), 0);
  const json::NodePtr guild = answer->Get("GUILD_UPDATE");
  EXPECT_EQ(guild->Get("NAME")->AsString(), "Owls");
  EXPECT_EQ(guild->Get("C_I")->AsInt(), 3);
  EXPECT_EQ(guild->Get("CONDITION")->Get("CONDITION")->AsInt(), 1);
  EXPECT_EQ(guild->Get("CONDITION")->Get("REQUIRE_LEVEL")->AsInt(), 5);
  ASSERT_EQ(guild->Get("MEMBER")->Size(), 1u);
  EXPECT_EQ(guild->Get("MEMBER")->At(0)->Get("STATUS")->AsInt(), 1000);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("GUILD_ID")->AsLong(), guild->Get("ID")->AsLong());
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("CHEST_DATA")->Get("ITEM_LIST")->Size(), G::kChestOfferCount);

  const int64_t lOwls = guild->Get("ID")->AsLong();
  // One refused founding: who asks, under which name, and the code expected. The bodies carry
  // nothing but the name.
  struct stCase {
    int64_t m_lActor;
    std::string m_strName;
    int32_t m_nResult;
  };
  const std::string strSnapshot = Snapshot(lOwls);
  // User 1 fails for already having a guild, even though the name is free. User 2 has none, so
  // there the name decides: taken, with a space, with punctuation, empty, 17 characters long,
  // accented Latin letters, and last a Hangul syllable cut off after two of its three bytes.
  for (const stCase& c : std::vector<stCase>{{1, "Hawks", G::ALREADY_GUILD_MEMBER},
                                             {2, "Owls", G::DUPLICATE_GUILD_NAME},
                                             {2, "Night Owls", G::CONDITION_FAILED},
                                             {2, "Owls!", G::CONDITION_FAILED},
                                             {2, "", G::CONDITION_FAILED},
                                             {2, "ABCDEFGHIJKLMNOPQ", G::CONDITION_FAILED},
                                             {2, "\xC3\xA9t\xC3\xA9", G::CONDITION_FAILED},
                                             {2, "\xEA\xB0", G::CONDITION_FAILED}}) {
    EXPECT_EQ(Code(G::GUILD_MAKE, c.m_lActor, R"({"GUILD_NAME":")" + c.m_strName + R"("})"), c.m_nResult)
        << c.m_strName;
  }
  EXPECT_EQ(Snapshot(lOwls), strSnapshot) << "a refused founding changes nothing";
  // Sixteen characters, letters, digits and Hangul syllables are allowed.
  EXPECT_NE(Found(2, "ABCDEFGHIJKLMNOP"), 0);
  // The bytes are U+AC00 and U+D7A3, the first and the last Hangul syllable, so both ends of the
  // range are tried. The digit stands in a literal of its own because a hex escape takes every hex
  // digit that follows: written together, \xA39 would be one escape too large for a char.
  EXPECT_NE(Found(3,
                  "\xEA\xB0\x80\xED\x9E\xA3"
                  "9"),
            0);
}

TEST_F(CommunityGuildsTest, JoiningFollowsTheConditionTheLevelTheCapAndTheRejoinWait) {
  const int64_t lAuto = Found(1, "Auto");
  // Condition 1 and level 50 make this guild ask for a request and turn away P4, whose level is
  // 40, while P5 just meets the limit.
  const int64_t lConfirm = Found(2, "Confirm", 1, 50);
  // Auto: admitted at once; the guild comes whole with its history line.
  json::NodePtr answer = Send(G::GUILD_JOIN_REQUEST, 3, R"({"GUILD_ID":)" + Id(lAuto) + "}");
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("STATUS")->AsInt(), 2);
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("MEMBER")->Size(), 2u);
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("HISTORY")->At(0)->Get("T_S_1")->AsString(), "P3");
  // Confirm: a request, which the level must allow (P4 is level 40, P5 level 50).
  EXPECT_EQ(Code(G::GUILD_JOIN_REQUEST, 4, R"({"GUILD_ID":)" + Id(lConfirm) + "}"), G::CONDITION_FAILED);
  answer = Send(G::GUILD_JOIN_REQUEST, 5, R"({"GUILD_ID":)" + Id(lConfirm) + "}");
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("STATUS")->AsInt(), 1);

  struct stCase {
    int64_t m_lActor;
    std::string m_strBody;
    int32_t m_nResult;
  };
  // Both guilds are captured, because a refused join could have touched either the guild that was
  // asked or the one the user already belongs to.
  const std::string strSnapshot = Snapshot(lAuto) + Snapshot(lConfirm);
  // User 3 is a member of Auto and user 5 has a request pending at Confirm, and either state
  // blocks a join elsewhere. For user 6 only the id is at fault: an unknown or absent GUILD_ID is
  // INVALID_GUILD, while one of the wrong kind is CONDITION_FAILED.
  for (const stCase& c : std::vector<stCase>{
           {3, R"({"GUILD_ID":)" + Id(lConfirm) + "}", G::ALREADY_GUILD_MEMBER},
           {5, R"({"GUILD_ID":)" + Id(lAuto) + "}", G::ALREADY_GUILD_REQUEST},
           {6, R"({"GUILD_ID":999})", G::INVALID_GUILD},
           {6, R"({"GUILD_ID":"x"})", G::CONDITION_FAILED},
           {6, R"({"GUILD_ID":[1]})", G::CONDITION_FAILED},
           {6, "{}", G::INVALID_GUILD},
       }) {
    EXPECT_EQ(Code(G::GUILD_JOIN_REQUEST, c.m_lActor, c.m_strBody), c.m_nResult) << c.m_lActor << " " << c.m_strBody;
  }
  EXPECT_EQ(Snapshot(lAuto) + Snapshot(lConfirm), strSnapshot);

  // The cap: three at level 1; the member artifact adds its floor of 1.5.
  ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, 6, R"({"GUILD_ID":)" + Id(lAuto) + "}"), 0);
  // Users 1, 3 and 6 fill the three places, so 7 is turned away. The artifact lifts the cap to 3 +
  // 1 = 4, which lets 7 in and stops 8. Had 1.5 been rounded up, the cap would be 5 and 8 would
  // get in.
  EXPECT_EQ(Code(G::GUILD_JOIN_REQUEST, 7, R"({"GUILD_ID":)" + Id(lAuto) + "}"), G::FULL_GUILD_MEMBER);
  ASSERT_EQ(Code(G::GUILD_ARTIFACT_BUY_UPGRADE, 1, R"({"ITEM_TKEY":"GUILD_ARTIFACT_14"})"), 0);
  EXPECT_EQ(Code(G::GUILD_JOIN_REQUEST, 7, R"({"GUILD_ID":)" + Id(lAuto) + "}"), 0);
  EXPECT_EQ(Code(G::GUILD_JOIN_REQUEST, 8, R"({"GUILD_ID":)" + Id(lAuto) + "}"), G::FULL_GUILD_MEMBER);

  // Leaving starts the rejoin wait; it ends 24 h later.
  ASSERT_EQ(Code(G::GUILD_MEMBER_LEAVE, 7, "{}"), 0);
  // The field holds the moment the wait ends, not the moment of leaving.
  EXPECT_EQ(Member(7)->Get("LAST_LEAVE_TICKS")->AsLong(), kGuildNow + 24 * kHour);
  EXPECT_EQ(Code(G::GUILD_JOIN_REQUEST, 7, R"({"GUILD_ID":)" + Id(lAuto) + "}", kGuildNow + 23 * kHour),
            G::GUILD_REJOIN_TIME);
  // The end itself is already free: at 23 h the join is refused, and at exactly 24 h it succeeds.
  EXPECT_EQ(Code(G::GUILD_JOIN_REQUEST, 7, R"({"GUILD_ID":)" + Id(lAuto) + "}", kGuildNow + 24 * kHour), 0);
}

TEST_F(CommunityGuildsTest, RequestsArePermittedRejectedCancelledOrLapseAfterADay) {
  const int64_t lGuild = Found(1, "Gate", 1);
  // Who hears of a request at once, and what: the guild with its requests, or the request's end.
  const auto pushes = [this] {
    // Builds one short text from the pushes of the last handled packet, with a part for each
    // recipient, such as "1:requests 3;" when user 1 is sent three open requests. An empty text
    // means that nobody was told anything.
    std::string strAll;
    for (const auto& [lTo, strBody] : m_Guilds.LastPushes()) {
      const json::NodePtr body = json::Parse(strBody).m_Node;
      const json::NodePtr update = body->Get("GUILD_UPDATE");
      const json::NodePtr drop = body->Get("GUILD_DELETE");
      strAll += Id(lTo) + (update ? ":requests " + Id(static_cast<int64_t>(update->Get("REQUEST")->Size())) : "") +
                (drop ? ":dropped " + Id(static_cast<int64_t>(drop->Get("DELETE_REQUEST")->Size())) : "") + ";";
    }
    return strAll;
  };
  for (int64_t lUser : {2, 3, 4, 5}) {
    ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, lUser, R"({"GUILD_ID":)" + Id(lGuild) + "}"), 0);
    // Users 2 to 5 ask in turn, so the list the master receives holds lUser - 1 requests: one
    // after user 2 and four after user 5. The push carries the whole list and not just the new
    // request.
    EXPECT_EQ(pushes(), "1:requests " + Id(lUser - 1) + ";") << "the master alone decides";
  }
  EXPECT_EQ(Code(G::GUILD_JOIN_REQUEST, 5, R"({"GUILD_ID":)" + Id(lGuild) + "}"), G::ALREADY_GUILD_REQUEST);
  EXPECT_EQ(pushes(), "");
  const json::NodePtr list = Send(G::GUILD_REQUEST_MEMBER_INFO_LIST, 1, "{}")->Get("MEMBER_INFO_LIST");
  EXPECT_EQ(list->Size(), 4u);
  // The open requests also reach the master through the login, so a master who was away when the
  // push went out still gets them.
  EXPECT_EQ(Login(1)->Get("GUILD_UPDATE")->Get("REQUEST")->Size(), 4u);

  json::NodePtr answer = Send(G::GUILD_JOIN_PERMIT, 1, R"({"USER_ID":2})");
  ASSERT_EQ(Result(answer), 0);
  // User 2 is the first entry although the master belongs to the guild too, since this update
  // brings the admitted member and not the whole list with the master at its head.
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("MEMBER")->At(0)->Get("STATUS")->AsInt(), 2);
  EXPECT_EQ(answer->Get("GUILD_DELETE")->Get("DELETE_REQUEST")->Size(), 1u);
  EXPECT_EQ(Status(2), 2);
  ASSERT_EQ(Code(G::GUILD_JOIN_REJECT, 1, R"({"USER_ID":3})"), 0);
  EXPECT_EQ(Status(3), 0);
  // Rejecting user 3 ended the request, so there is nothing left to permit. The user would have to
  // ask again.
  EXPECT_EQ(Code(G::GUILD_JOIN_PERMIT, 1, R"({"USER_ID":3})"), G::NOT_REQUEST_STATUS);
  EXPECT_EQ(pushes(), "") << "a decision is the deciding officer's own answer";
  // User 2 becomes sub master before user 4 cancels, which is why the cancellation below reaches
  // two officers where the earlier requests reached only one.
  ASSERT_EQ(Code(G::GUILD_RANK_CHANGE, 1, R"({"USER_ID":2,"MEMBER":100})"), 0);
  ASSERT_EQ(Code(G::GUILD_JOIN_CANCEL_REQUEST, 4, "{}"), 0);
  EXPECT_EQ(pushes(), "1:dropped 1;2:dropped 1;") << "the master and the sub master";
  EXPECT_EQ(Code(G::GUILD_JOIN_CANCEL_REQUEST, 4, "{}"), G::NOT_REQUEST_STATUS);
  EXPECT_EQ(Status(4), 0);
  // 5's request lapses after 24 h: the status goes with it.
  EXPECT_EQ(Status(5), 1);
  // The clock stands at exactly 24 h after the request, which is enough for it to lapse.
  Login(1, kGuildNow + 24 * kHour);
  EXPECT_EQ(Send(G::GUILD_REQUEST_MEMBER_INFO_LIST, 1, "{}", kGuildNow + 24 * kHour)->Get("MEMBER_INFO_LIST")->Size(),
            0u);
  // Status asks at kGuildNow again, a time at which the request was still valid. Reading 0 here
  // shows that the lapse was written to the store and is not worked out anew from the clock of
  // each question.
  EXPECT_EQ(Status(5), 0);
}

TEST_F(CommunityGuildsTest, OfficerActionsNeedTheirRankAndNameMembersOfTheActorsGuild) {
  const int64_t lGuild = Found(1, "Ranks");
  // The artifact raises the cap from three to four, so users 1 to 4 can all belong to the guild
  // and fill it exactly.
  ASSERT_EQ(Code(G::GUILD_ARTIFACT_BUY_UPGRADE, 1, R"({"ITEM_TKEY":"GUILD_ARTIFACT_14"})"), 0);
  for (int64_t lUser : {2, 3}) {
    ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, lUser, R"({"GUILD_ID":)" + Id(lGuild) + "}"), 0);
  }
  ASSERT_EQ(Code(G::GUILD_RANK_CHANGE, 1, R"({"USER_ID":2,"MEMBER":100})"), 0);
  // The second guild gives user 7 a home elsewhere, so the cases can name someone who exists but
  // is no member of the actor's guild.
  const int64_t lOther = Found(6, "Other");
  ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, 7, R"({"GUILD_ID":)" + Id(lOther) + "}"), 0);
  // The condition is switched to 1 just long enough for user 5's request to stay pending. Back at
  // 0, user 4 is admitted at once and takes the last place, which is what makes permitting user 5
  // fail with FULL_GUILD_MEMBER.
  ASSERT_EQ(Code(G::GUILD_CONDITION_CHANGE, 1, R"({"CONDITION_TYPE":1,"REQUIRE_LEVEL":0})"), 0);
  // 5 asks while there is room; 4 then fills the guild.
  ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, 5, R"({"GUILD_ID":)" + Id(lGuild) + "}"), 0);
  ASSERT_EQ(Code(G::GUILD_CONDITION_CHANGE, 1, R"({"CONDITION_TYPE":0,"REQUIRE_LEVEL":0})"), 0);
  ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, 4, R"({"GUILD_ID":)" + Id(lGuild) + "}"), 0);

  struct stCase {
    int32_t m_nPacket;
    int64_t m_lActor;  // 1 master, 2 sub master, 3 and 4 juniors, 8 no guild
    std::string m_strBody;
    int32_t m_nResult;
  };
  const std::string strSnapshot = Snapshot(lGuild);
  // The codes show which rule decides. A sub master who gives out rank 100 lacks the rank, while
  // the master who does so fails because user 2 holds the only place. Forcing out the master is
  // MASTER_MEMBER, but the master naming themselves is INVALID_GUILD_MEMBER. All rows share one
  // starting state, which works only as long as every one of them is refused.
  for (const stCase& c : std::vector<stCase>{
           {G::GUILD_JOIN_PERMIT, 3, R"({"USER_ID":5})", G::NOT_ENOUGH_RANK},
           {G::GUILD_JOIN_REJECT, 3, R"({"USER_ID":5})", G::NOT_ENOUGH_RANK},
           {G::GUILD_MEMBER_FORCE_LEAVE, 3, R"({"USER_ID":4})", G::NOT_ENOUGH_RANK},
           {G::GUILD_CONDITION_CHANGE, 3, R"({"CONDITION_TYPE":1})", G::NOT_ENOUGH_RANK},
           {G::GUILD_NOTICE_CHANGE, 3, R"({"NOTICE":"hi"})", G::NOT_ENOUGH_RANK},
           {G::GUILD_EMBLEM_CHANGE, 3, R"({"FRAME":2})", G::NOT_ENOUGH_RANK},
           {G::GUILD_ARTIFACT_BUY_UPGRADE, 3, R"({"ITEM_TKEY":"GUILD_ARTIFACT_14"})", G::NOT_ENOUGH_RANK},
           {G::GUILD_BREAK, 2, "{}", G::NOT_ENOUGH_RANK},
           {G::GUILD_RANK_CHANGE, 2, R"({"USER_ID":3,"MEMBER":1000})", G::NOT_ENOUGH_RANK},
           {G::GUILD_RANK_CHANGE, 2, R"({"USER_ID":3,"MEMBER":100})", G::NOT_ENOUGH_RANK},
           {G::GUILD_RANK_CHANGE, 3, R"({"USER_ID":4,"MEMBER":3})", G::NOT_ENOUGH_RANK},
           {G::GUILD_RANK_CHANGE, 1, R"({"USER_ID":3,"MEMBER":100})", G::CONDITION_FAILED},  // one sub master
           {G::GUILD_RANK_CHANGE, 1, R"({"USER_ID":3,"MEMBER":7})", G::CONDITION_FAILED},
           {G::GUILD_RANK_CHANGE, 1, R"({"USER_ID":7,"MEMBER":3})", G::INVALID_GUILD_MEMBER},
           {G::GUILD_MEMBER_FORCE_LEAVE, 2, R"({"USER_ID":1})", G::MASTER_MEMBER},
           {G::GUILD_MEMBER_FORCE_LEAVE, 1, R"({"USER_ID":7})", G::INVALID_GUILD_MEMBER},
           {G::GUILD_MEMBER_FORCE_LEAVE, 1, R"({"USER_ID":1})", G::INVALID_GUILD_MEMBER},
           {G::GUILD_JOIN_PERMIT, 1, R"({"USER_ID":7})", G::NOT_REQUEST_STATUS},
           {G::GUILD_JOIN_PERMIT, 1, R"({"USER_ID":5})", G::FULL_GUILD_MEMBER},
           {G::GUILD_MEMBER_LEAVE, 1, "{}", G::MASTER_LEAVE_FAILED},
           {G::GUILD_EMBLEM_CHANGE, 8, R"({"FRAME":2})", G::INVALID_GUILD},
           {G::GUILD_NOTICE_CHANGE, 1, R"({"NOTICE":")" + std::string(1025, 'n') + R"("})", G::CONDITION_FAILED},
           {G::GUILD_CONDITION_CHANGE, 1, R"({"CONDITION_TYPE":2})", G::CONDITION_FAILED},
           {G::GUILD_CONDITION_CHANGE, 1, R"({"CONDITION_TYPE":"0"})", G::CONDITION_FAILED},
           {G::GUILD_ARTIFACT_BUY_UPGRADE, 1, R"({"ITEM_TKEY":"GOLD"})", G::CONDITION_FAILED},
       }) {
    // The message cuts the body at 40 characters, which keeps the notice of 1025 letters out of a
    // failure report.
    EXPECT_EQ(Code(c.m_nPacket, c.m_lActor, c.m_strBody), c.m_nResult)
        << c.m_nPacket << " by " << c.m_lActor << " " << c.m_strBody.substr(0, 40);
  }
  EXPECT_EQ(Snapshot(lGuild), strSnapshot) << "a refusal changes nothing";

  // What the sub master may do, and the master's hand-over.
  ASSERT_EQ(Code(G::GUILD_RANK_CHANGE, 2, R"({"USER_ID":3,"MEMBER":3})"), 0);
  EXPECT_EQ(Status(3), 3);
  json::NodePtr answer = Send(G::GUILD_NOTICE_CHANGE, 2, R"({"NOTICE":"Welcome"})");
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("NOTICE")->Get("WRITER")->AsLong(), 2);
  ASSERT_EQ(Code(G::GUILD_MEMBER_FORCE_LEAVE, 2, R"({"USER_ID":4})"), 0);
  EXPECT_EQ(Status(4), 0);
  // Giving rank 1000 away is a swap. User 3 had rank 3 and becomes master, and user 1 falls to 3,
  // so the guild has one master before and after. Only then may user 1 leave, which was refused as
  // MASTER_LEAVE_FAILED above.
  answer = Send(G::GUILD_RANK_CHANGE, 1, R"({"USER_ID":3,"MEMBER":1000})");
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(Status(3), 1000);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("STATUS")->AsInt(), 3) << "the former master takes the heir's rank";
  EXPECT_EQ(Code(G::GUILD_MEMBER_LEAVE, 1, "{}"), 0);
  answer = Send(G::GUILD_BREAK, 3, "{}");
  ASSERT_EQ(Result(answer), 0);
  // Users 2 and 3 are the members left, since 4 was forced out and 1 has gone.
  EXPECT_EQ(answer->Get("GUILD_DELETE")->Get("DELETE_MEMBER")->Size(), 2u);
  EXPECT_EQ(Status(2), 0);
  EXPECT_EQ(Code(G::GUILD_MEMBER_LIST, 3, R"({"GUILD_ID":)" + Id(lGuild) + "}"), G::INVALID_GUILD);
}

TEST_F(CommunityGuildsTest, AttendanceIsOncePerWindowADayAndPaysTheFunctionRow) {
  const int64_t lGuild = Found(1, "Attend");
  EXPECT_EQ(Code(G::GUILD_ATTEND, 2, R"({"ATTEND":0})"), G::INVALID_GUILD);
  // ATTEND counts from 0 while the table's types count from 1, so 0 pays the ATTEND_1 row: 60 EXP,
  // 10 HONOR and 5 points. That row has no ANCIENT_TABLET, and the answer reports A_T as 0.
  json::NodePtr answer = Send(G::GUILD_ATTEND, 1, R"({"ATTEND":0})");
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("G_EXP")->AsInt(), 60);
  EXPECT_EQ(answer->Get("A_T")->AsInt(), 0);
  EXPECT_EQ(answer->Get("G_P")->AsInt(), 5);
  EXPECT_EQ(answer->Get("ATTEND")->AsInt(), 0);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("HONOR")->AsInt(), 10);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("W_G_P")->AsInt(), 5);
  // The week is stored beside the points, which makes it possible to tell points of an earlier
  // week from those of the current one.
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("W_G_P_S")->AsInt(), DateTime(kGuildNow).SeasonWeek());
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("EXP")->AsInt(), 60);

  const int64_t lNoon = TodayNoon();
  struct stCase {
    std::string m_strBody;
    int64_t m_lNow;
    int32_t m_nResult;
  };
  const std::string strSnapshot = Snapshot(lGuild);
  // The first row tries the same attendance again an hour later on the same day. The next two miss
  // the hours of ATTEND_2 by one second on either side, at 11:59:59 and 14:00:01. The indexes 2, 3
  // and -1 have no attendance row, and 0.5 is not a whole number, which gives a different code.
  for (const stCase& c :
       std::vector<stCase>{{R"({"ATTEND":0})", kGuildNow + kHour, G::ALREADY_GUILD_ATTEND},
                           {R"({"ATTEND":1})", lNoon - DateTime::kTicksPerSecond, G::ATTEND_TIME_OVER},
                           {R"({"ATTEND":1})", lNoon + 2 * kHour + DateTime::kTicksPerSecond, G::ATTEND_TIME_OVER},
                           {R"({"ATTEND":2})", kGuildNow, G::INVALID_GUILD_ATTEND},
                           {R"({"ATTEND":3})", kGuildNow, G::INVALID_GUILD_ATTEND},
                           {R"({"ATTEND":-1})", kGuildNow, G::INVALID_GUILD_ATTEND},
                           {R"({"ATTEND":0.5})", kGuildNow, G::CONDITION_FAILED}}) {
    EXPECT_EQ(Code(G::GUILD_ATTEND, 1, c.m_strBody, c.m_lNow), c.m_nResult) << c.m_strBody;
  }
  EXPECT_EQ(Snapshot(lGuild), strSnapshot);
  // The window holds both ends; the guild's level rises past 100 EXP and the history says so.
  answer = Send(G::GUILD_ATTEND, 1, R"({"ATTEND":1})", lNoon + 2 * kHour);
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("A_T")->AsInt(), 2);
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("HISTORY")->At(0)->Get("TYPE")->AsInt(), 12);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("W_G_P")->AsInt(), 8);
  // The next day the window opens again; the next week's points start from none.
  EXPECT_EQ(Code(G::GUILD_ATTEND, 1, R"({"ATTEND":0})", kGuildNow + 24 * kHour), 0);
  // Thursday belongs to the same week as Wednesday, so the points add up: 8 + 5 = 13.
  EXPECT_EQ(Member(1)->Get("W_G_P")->AsInt(), 13);
  const int64_t lNextWeek = kGuildNow + 7 * 24 * kHour;
  Login(1, lNextWeek);
  // The packet is sent by hand because Member would ask at kGuildNow, in the old week. Seven days
  // later the points read 0 without any new attendance.
  EXPECT_EQ(
      Send(G::GUILD_MEMBER_DETAIL_INFO, 1, R"({"USER_ID":1})", lNextWeek)->Get("GUILD_MEMBER")->Get("W_G_P")->AsInt(),
      0);
}

TEST(CommunityGuildRulesTest, AbsurdTableNumbersHoldTheTotalsAtTheirEnd) {
  CommunityGuilds guilds;
  std::string strError;
  ASSERT_TRUE(guilds.Open("", strError));
  // MEMBER and the negative EXP lie far outside int64_t, where a plain cast from double is
  // undefined in C++. GUILD_POINT is a number written as a string, and it must count like the
  // others.
  ASSERT_TRUE(guilds.LoadTable("GUILD_TEMPLATE", R"({"GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":1e99,"EXP":-1e99}],
      "GUILD_FUNCTION_EXP":[{"TYPE":"ATTEND_1","EXP":9e18,"HONOR":9e18,"GUILD_POINT":"9000000000000000000"}]})"));
  json::NodePtr login = json::Node::MakeObject();
  guilds.AddLogin(1, *login, kGuildNow);
  ASSERT_EQ(json::Parse(guilds.Handle(G::GUILD_MAKE, 1, json::Parse(R"({"GUILD_NAME":"Big"})").m_Node, kGuildNow))
                .m_Node->Get("PACKET_RESULT")
                ->Get("RESULT")
                ->AsInt(),
            0);
  json::NodePtr answer;
  // Two attendances on two days of the same week add 9e18 twice. The sum of 1.8e19 is beyond
  // INT64_MAX, about 9.22e18, so the totals must stop there and not wrap to a negative number. The
  // second one has to wait a day, as the same attendance counts once a day.
  for (int64_t lDay = 0; lDay < 2; ++lDay) {
    answer = json::Parse(guilds.Handle(G::GUILD_ATTEND, 1, json::Parse(R"({"ATTEND":0})").m_Node,
                                       kGuildNow + lDay * 24 * kHour))
                 .m_Node;
    ASSERT_EQ(guilds.LastResult(), 0);
  }
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("EXP")->AsLong(), INT64_MAX);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("HONOR")->AsLong(), INT64_MAX);
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("W_G_P")->AsLong(), INT64_MAX);
}

TEST_F(CommunityGuildsTest, ChestsAreMadeSupportedAndOpenedByTheirRules) {
  const int64_t lGuild = Found(1, "Chests");
  ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, 2, R"({"GUILD_ID":)" + Id(lGuild) + "}"), 0);
  const json::NodePtr offer = Member(1)->Get("CHEST_DATA")->Get("ITEM_LIST");
  ASSERT_EQ(offer->Size(), G::kChestOfferCount);
  for (const json::NodePtr& index : offer->Elements()) {
    EXPECT_TRUE(index->AsInt() == 0 || index->AsInt() == 3) << "neither the blank entry nor a null is offered";
  }
  const int32_t nIndex = offer->At(0)->AsInt();
  // Index 2 is the package row of TYPE 100. It exists in the table but the loop above has shown
  // that it is not in the offer, so the offer decides and not the table.
  EXPECT_EQ(Code(G::GUILD_CHEST_SELECT, 1, R"({"INDEX":2})"), G::INVALID_CHEST_SELECT) << "not offered";
  json::NodePtr answer = Send(G::GUILD_CHEST_SELECT, 1, R"({"INDEX":)" + std::to_string(nIndex) + "}");
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("G_P")->AsInt(), 4);
  const json::NodePtr chest = answer->Get("GUILD_UPDATE")->Get("CHEST")->At(0);
  // CHEST_TIME is given in minutes, so its 60 make one hour.
  EXPECT_EQ(chest->Get("END_TICKS")->AsLong(), kGuildNow + kHour) << "the chest ends CHEST_TIME after the select";
  const std::string strChest = R"({"CHEST_ID":)" + Id(chest->Get("ID")->AsLong()) + "}";
  EXPECT_EQ(answer->Get("SELF_MEMBER")->Get("CHEST_DATA")->Get("ITEM_LIST")->Size(), G::kChestOfferCount - 1);
  // The other member learns of the chest at once; the actor's own member section is not theirs.
  const auto pushedTo = [this](int64_t lUser) {
    // Looks for the first push to the user among those of the last handled packet. The null
    // pointer it returns when there is none is itself something to assert on, so check it before
    // reading a field.
    for (const auto& [lTo, strBody] : m_Guilds.LastPushes()) {
      if (lTo == lUser) return json::Parse(strBody).m_Node;
    }
    return json::NodePtr();
  };
  // The guild has two members and the actor gets an answer instead of a push, which leaves one.
  // This has to be checked before the next packet is sent, as LastPushes speaks of the last one
  // only.
  ASSERT_EQ(m_Guilds.LastPushes().size(), 1u);
  const json::NodePtr pushed = pushedTo(2);
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(pushed->Get("GUILD_UPDATE")->Get("CHEST")->At(0)->Get("ID")->AsLong(), chest->Get("ID")->AsLong());
  EXPECT_EQ(pushed->Get("SELF_MEMBER"), nullptr);

  struct stCase {
    int32_t m_nPacket;
    int64_t m_lActor;
    std::string m_strBody;
    int64_t m_lNow;
    int32_t m_nResult;
  };
  const std::string strSnapshot = Snapshot(lGuild);
  // The first row takes an index from the offer and waits until the first chest has ended, so only
  // the daily count of one can refuse it. Support is already refused at the very tick the chest
  // ends. User 3 is in no guild, and FORCE allows no 2.
  for (const stCase& c : std::vector<stCase>{
           {G::GUILD_CHEST_SELECT, 1, R"({"INDEX":)" + std::to_string(offer->At(1)->AsInt()) + "}", kGuildNow + kHour,
            G::INVALID_CHEST_SELECT},                                                   // one a day at level 1
           {G::GUILD_CHEST_SUPPORT, 1, strChest, kGuildNow, G::INVALID_CHEST_SUPPORT},  // one's own
           {G::GUILD_CHEST_SUPPORT, 2, R"({"CHEST_ID":999})", kGuildNow, G::INVALID_CHEST_SUPPORT},
           {G::GUILD_CHEST_SUPPORT, 2, strChest, kGuildNow + kHour, G::INVALID_CHEST_SUPPORT},  // ended
           {G::GUILD_CHEST_SUPPORT, 3, strChest, kGuildNow, G::INVALID_GUILD},
           {G::GUILD_CHEST_OPEN, 1, strChest, kGuildNow + kHour, G::INVALID_CHEST_OPEN},  // nobody supported it
           {G::GUILD_CHEST_REFRESH, 1, R"({"FORCE":2})", kGuildNow, G::CONDITION_FAILED},
       }) {
    EXPECT_EQ(Code(c.m_nPacket, c.m_lActor, c.m_strBody, c.m_lNow), c.m_nResult) << c.m_nPacket << " " << c.m_strBody;
    EXPECT_TRUE(m_Guilds.LastPushes().empty()) << "a refusal tells nobody";
  }
  EXPECT_EQ(Snapshot(lGuild), strSnapshot);

  answer = Send(G::GUILD_CHEST_SUPPORT, 2, strChest);
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("G_P")->AsInt(), 2);
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("CHEST")->At(0)->Get("TOUCH_USER_ID")->AsLong(), 2);
  EXPECT_EQ(Code(G::GUILD_CHEST_OPEN, 1, strChest, kGuildNow + kHour - 1), G::INVALID_CHEST_OPEN) << "not ended";
  // Opening starts at the end tick itself; one tick earlier it was refused. Support closes at that
  // same tick, so there is no moment when both are allowed.
  answer = Send(G::GUILD_CHEST_OPEN, 1, strChest, kGuildNow + kHour);
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("W_INDEX")->AsInt(), nIndex);
  EXPECT_EQ(Code(G::GUILD_CHEST_OPEN, 1, strChest, kGuildNow + kHour), G::INVALID_CHEST_OPEN) << "taken";
  // REWARD_TIME is 1440 minutes. Counted from the chest's end at 1 h, that runs to 25 h after the
  // select, so 26 h is too late. The refusal does not use up user 2's turn, which succeeds below
  // at 2 h.
  EXPECT_EQ(Code(G::GUILD_CHEST_OPEN, 2, strChest, kGuildNow + 26 * kHour), G::INVALID_CHEST_OPEN)
      << "reward time over";
  answer = Send(G::GUILD_CHEST_OPEN, 2, strChest, kGuildNow + 2 * kHour);
  ASSERT_EQ(Result(answer), 0);
  // Owner and supporter have both opened the chest now, so nobody is left to take from it and it
  // is deleted. After the owner's opening alone it had to stay.
  EXPECT_EQ(answer->Get("GUILD_DELETE")->Get("DELETE_CHEST")->At(0)->AsLong(), chest->Get("ID")->AsLong());
  ASSERT_NE(pushedTo(1), nullptr);
  EXPECT_EQ(pushedTo(1)->Get("GUILD_DELETE")->Get("DELETE_CHEST")->At(0)->AsLong(), chest->Get("ID")->AsLong())
      << "the owner's list drops the finished chest";

  // Refreshes: the cool-down is skipped only by forcing, which the answer reports.
  answer = Send(G::GUILD_CHEST_REFRESH, 1, R"({"FORCE":0})");
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("FORCE")->AsInt(), 0);
  // No time has passed since the first refresh, so the ten minutes of REFRESH_MINUTE are still
  // running. This refused try does not count towards the two a day, or the forced one after it
  // would fail as well.
  EXPECT_EQ(Code(G::GUILD_CHEST_REFRESH, 1, R"({"FORCE":0})"), G::INVALID_CHEST_SELECT);
  answer = Send(G::GUILD_CHEST_REFRESH, 1, R"({"FORCE":1})");
  ASSERT_EQ(Result(answer), 0);
  EXPECT_EQ(answer->Get("FORCE")->AsInt(), 1);
  EXPECT_EQ(Code(G::GUILD_CHEST_REFRESH, 1, R"({"FORCE":1})"), G::INVALID_CHEST_SELECT) << "two a day";
}

TEST_F(CommunityGuildsTest, TheHistoryKeepsThirtyLinesAndTheAnswerDropsTheOldest) {
  const int64_t lGuild = Found(1, "Talk");
  json::NodePtr answer;
  // A notice change writes a history line, so the 31st goes one past the limit. Only the last
  // answer is kept, as that is the one that must name the dropped line.
  for (int i = 0; i < 31; ++i)
    answer = Send(G::GUILD_NOTICE_CHANGE, 1, R"({"NOTICE":"n)" + std::to_string(i) + R"("})");
  ASSERT_EQ(Result(answer), 0);
  ASSERT_NE(answer->Get("GUILD_DELETE"), nullptr);
  EXPECT_EQ(answer->Get("GUILD_DELETE")->Get("DELETE_HISTORY")->Size(), 1u);
  const json::NodePtr history = Login(1)->Get("GUILD_UPDATE")->Get("HISTORY");
  ASSERT_EQ(history->Size(), G::kHistoryKept);
  // The id reported as deleted must no longer head the list that the next login gets. A client
  // that applies the deletion then agrees with the server.
  EXPECT_NE(history->At(0)->Get("ID")->AsLong(), answer->Get("GUILD_DELETE")->Get("DELETE_HISTORY")->At(0)->AsLong());
  (void)lGuild;
}

TEST_F(CommunityGuildsTest, TheLoginAnswersTheMemberAndTheGuildAndEveryFrameStampsTheUser) {
  json::NodePtr login = Login(1, kGuildNow + 5);
  EXPECT_EQ(login->Get("SELF_MEMBER")->Get("STATUS")->AsInt(), 0);
  EXPECT_EQ(login->Get("SELF_MEMBER")->Get("LAST_REQUEST_TICKS")->AsLong(), kGuildNow + 5);
  // A user without a guild gets the member section alone. The guild section is absent altogether,
  // not empty.
  EXPECT_EQ(login->Get("GUILD_UPDATE"), nullptr);
  const int64_t lGuild = Found(1, "Home");
  ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, 2, R"({"GUILD_ID":)" + Id(lGuild) + "}"), 0);
  login = Login(2);
  ASSERT_NE(login->Get("GUILD_UPDATE"), nullptr);
  EXPECT_EQ(login->Get("GUILD_UPDATE")->Get("MEMBER")->Size(), 2u);
  EXPECT_EQ(login->Get("GUILD_UPDATE")->Get("MEMBER")->At(0)->Get("ACCOUNT_DATA")->Get("NICK_NAME")->AsString(), "P1")
      << "the master first";
  m_Guilds.Touch(2, kGuildNow + 77);
  // Member asks at kGuildNow and still reads the later stamp, so the value comes from Touch and
  // not from the question.
  EXPECT_EQ(Member(2)->Get("LAST_REQUEST_TICKS")->AsLong(), kGuildNow + 77);
  // The actor is never someone named in the body, and no one without a login acts at all.
  EXPECT_EQ(Code(G::GUILD_MEMBER_LEAVE, 0, R"({"USER_ID":2})"), G::INVALID_USER);
  // User 3 has no guild, and that is what the answer is about. If the body's USER_ID were taken as
  // the actor, user 2 would leave the guild here, which the status check below would catch.
  EXPECT_EQ(Code(G::GUILD_MEMBER_LEAVE, 3, R"({"USER_ID":2})"), G::INVALID_GUILD);
  EXPECT_EQ(Status(2), 2);
}

TEST_F(CommunityGuildsTest, AWithdrawalLeavesNoRowAndAMasterHandsTheGuildOn) {
  const int64_t lGuild = Found(1, "Heirs");
  for (int64_t lUser : {2, 3}) ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, lUser, R"({"GUILD_ID":)" + Id(lGuild) + "}"), 0);
  // User 3 gets a higher rank than user 2, so the rank alone picks the heir here and the order of
  // joining does not come into it.
  ASSERT_EQ(Code(G::GUILD_RANK_CHANGE, 1, R"({"USER_ID":3,"MEMBER":3})"), 0);
  const int64_t lOther = Found(4, "Other", 1);
  ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, 5, R"({"GUILD_ID":)" + Id(lOther) + "}"), 0);

  m_Guilds.Withdraw(1, kGuildNow);
  EXPECT_EQ(m_Guilds.CountRowsOf(1), 0);
  EXPECT_EQ(Status(3), 1000) << "the highest status before the earlier joined";
  // The new master comes first in the list, ahead of user 2, who has the lower id.
  EXPECT_EQ(m_Guilds.MemberIds(lGuild), (std::vector<int64_t>{3, 2}));
  m_Guilds.Withdraw(5, kGuildNow);
  EXPECT_EQ(m_Guilds.CountRowsOf(5), 0);
  // User 5 was only a requester at guild Other. The withdrawal must take the pending request along
  // too, or user 4 would be shown a request from nobody.
  EXPECT_EQ(Send(G::GUILD_REQUEST_MEMBER_INFO_LIST, 4, "{}")->Get("MEMBER_INFO_LIST")->Size(), 0u);
  // A master alone breaks the guild; its name is free again.
  m_Guilds.Withdraw(4, kGuildNow);
  EXPECT_EQ(Code(G::GUILD_MEMBER_LIST, 2, R"({"GUILD_ID":)" + Id(lOther) + "}"), G::INVALID_GUILD);
  EXPECT_NE(Found(6, "Other"), 0);
  // After the withdrawal user 4 is unknown to the store, so the answer is INVALID_USER and not
  // merely that of a user without a guild.
  EXPECT_EQ(Code(G::GUILD_MEMBER_DETAIL_INFO, 2, R"({"USER_ID":4})"), G::INVALID_USER);
}

TEST_F(CommunityGuildsTest, TheRankingAndTheListsOrderAndLimitTheGuilds) {
  EXPECT_EQ(Send(G::GUILD_RANKING_ALL, 1, "{}")->Get("GUILD_RANKING")->Size(), 0u);
  const int64_t lFirst = Found(1, "First");
  const int64_t lSecond = Found(2, "Second");
  const int64_t lThird = Found(3, "Third");
  // The attendance lifts Third to 60 EXP while the other two stay at 0. It therefore leads
  // although it was founded last, and First and Second are left to show the tie.
  ASSERT_EQ(Code(G::GUILD_ATTEND, 3, R"({"ATTEND":0})"), 0);
  const json::NodePtr ranking = Send(G::GUILD_RANKING_ALL, 1, "{}")->Get("GUILD_RANKING");
  ASSERT_EQ(ranking->Size(), 3u);
  std::vector<int64_t> listOrder;
  for (const json::NodePtr& text : ranking->Elements()) {
    ASSERT_TRUE(text->IsString());
    // A ranking entry is a string that holds JSON, not an object, so it has to be parsed a second
    // time before its fields can be read.
    const json::NodePtr form = json::Parse(text->StringView()).m_Node;
    listOrder.push_back(form->Get("ID")->AsLong());
  }
  EXPECT_EQ(listOrder, (std::vector<int64_t>{lThird, lFirst, lSecond})) << "by EXP, ties by id";
  const json::NodePtr first = json::Parse(ranking->At(0)->StringView()).m_Node;
  EXPECT_EQ(first->Get("MASTER")->AsString(), "P3");
  EXPECT_EQ(first->Get("MAX_MEMBER")->AsInt(), 3);
  EXPECT_EQ(first->Get("MEMBER_COUNT")->AsInt(), 1);

  // The recommendation leaves out the actor's own guild and full guilds; a search matches names.
  for (int64_t lUser : {4, 5}) ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, lUser, R"({"GUILD_ID":)" + Id(lFirst) + "}"), 0);
  // User 2 owns Second, and First is full with users 1, 4 and 5, so Third is the only one left.
  // The section is an object with the keys "0", "1" and so on, not an array.
  json::NodePtr section = Send(G::GUILD_RECOMMEND, 2, "{}")->Get("GUILD_RECOMMEND");
  ASSERT_EQ(section->Size(), 1u);
  EXPECT_EQ(section->Get("0")->Get("ID")->AsLong(), lThird);
  // Both First and Third contain "ir", but First is full, so the search leaves out full guilds as
  // the recommendation does.
  section = Send(G::GUILD_SEARCH, 9, R"({"GUILD_NAME":"ir"})")->Get("GUILD_RECOMMEND");
  ASSERT_EQ(section->Size(), 1u);
  EXPECT_EQ(section->Get("0")->Get("NAME")->AsString(), "Third");
  // The percent sign is SQL's wildcard in LIKE. It has to be matched as an ordinary character, or
  // this search would list every guild with room.
  EXPECT_EQ(Send(G::GUILD_SEARCH, 9, R"({"GUILD_NAME":"%"})")->Get("GUILD_RECOMMEND")->Size(), 0u);
  // The id is sent as a string here and is accepted, while CONDITION_TYPE refuses "0" as a string.
  const json::NodePtr detail = Send(G::GUILD_MEMBER_DETAIL_INFO, 9, R"({"USER_ID":"4"})");
  EXPECT_EQ(detail->Get("GUILD_NAME")->AsString(), "First");
  EXPECT_EQ(Send(G::GUILD_MEMBER_LIST, 9, R"({"GUILD_ID":)" + Id(lFirst) + "}")->Get("GUILD_MEMBER_MANY")->Size(), 3u);
}

TEST_F(CommunityGuildsTest, BadBodiesGetACodeAndChangeNothing) {
  const int64_t lGuild = Found(1, "Sturdy");
  ASSERT_EQ(Code(G::GUILD_JOIN_REQUEST, 2, R"({"GUILD_ID":)" + Id(lGuild) + "}"), 0);
  const std::string strSnapshot = Snapshot(lGuild);
  const std::vector<int32_t> listPacket = {8,  9,  10, 11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                           30, 31, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};
  const std::string strWrongKinds = R"({"GUILD_ID":{},"USER_ID":[],"INDEX":"1","FORCE":true,"CHEST_ID":1.5,
      "ATTEND":"0","NOTICE":5,"GUILD_NAME":7,"MEMBER":"1000","ITEM_TKEY":[],"FRAME":"a","REQUIRE_LEVEL":{}})";
  // The whole list is compared, so a packet added to or taken from the server fails here until the
  // list above follows. That keeps the loop below covering all packets served.
  EXPECT_EQ(G::Packets(), listPacket);
  for (const int32_t nPacket : listPacket) {
    ASSERT_TRUE(G::Serves(nPacket));
    // The master breaking the guild is no bad input: the junior sends that one.
    const int64_t lActor = nPacket == G::GUILD_BREAK ? 2 : 1;
    // The first two are no JSON at all, and the others are valid JSON but not an object. Handle
    // has to answer all of them with a code, whatever node the parser gives back.
    for (const char* szGarbage : {"", "not json", "[1,2]", "7", "null"}) {
      EXPECT_NE(Result(json::Parse(m_Guilds.Handle(nPacket, lActor, json::Parse(szGarbage).m_Node, kGuildNow)).m_Node),
                0)
          << nPacket << " " << szGarbage;
    }
    const json::NodePtr answer = Send(nPacket, lActor, strWrongKinds);
    // Only the readers that take no slots answer 0, and they change nothing; so do the raid's reward
    // and a mission report that matches no raid.
    if (nPacket != 12 && nPacket != 19 && nPacket != 48 && nPacket != 41 && nPacket != 42) {
      EXPECT_NE(Result(answer), 0) << nPacket;
    }
  }
  struct stCase {
    int32_t m_nPacket;
    std::string m_strBody;
    int32_t m_nResult;
  };
  // These bodies are well formed, but the ids and keys name nothing that fits. The exception is
  // user 2, who exists but is a member already and so has no request to decide on.
  for (const stCase& c : std::vector<stCase>{{8, R"({"GUILD_ID":99999})", G::INVALID_GUILD},
                                             {9, R"({"GUILD_ID":-1})", G::INVALID_GUILD},
                                             {10, R"({"USER_ID":99999})", G::INVALID_USER},
                                             {20, R"({"GUILD_ID":99999})", G::INVALID_GUILD},
                                             {22, R"({"USER_ID":99999})", G::NOT_REQUEST_STATUS},
                                             {23, R"({"USER_ID":2})", G::NOT_REQUEST_STATUS},
                                             {26, R"({"USER_ID":99999})", G::INVALID_GUILD_MEMBER},
                                             {31, R"({"USER_ID":99999,"MEMBER":3})", G::INVALID_GUILD_MEMBER},
                                             {34, R"({"INDEX":99999})", G::INVALID_CHEST_SELECT},
                                             {35, R"({"CHEST_ID":99999})", G::INVALID_CHEST_SUPPORT},
                                             {36, R"({"CHEST_ID":99999})", G::INVALID_CHEST_OPEN},
                                             {46, R"({"ITEM_TKEY":"GUILD_ARTIFACT_99"})", G::CONDITION_FAILED}}) {
    EXPECT_EQ(Code(c.m_nPacket, 1, c.m_strBody), c.m_nResult) << c.m_nPacket << " " << c.m_strBody;
  }
  EXPECT_FALSE(G::Serves(5));
  EXPECT_EQ(Snapshot(lGuild), strSnapshot);
}

TEST_F(CommunityGuildsTest, GuildsSurviveAReopenedStoreFile) {
  const std::string strPath = ::testing::TempDir() + "community_guilds_test.db";
  // A run that stopped at a failed ASSERT never reached the removal at the end, so a file left
  // over from it is cleared first. Otherwise the name Kept could already be taken.
  std::remove(strPath.c_str());
  std::string strError;
  {
    // The inner scope destroys the first instance before the second one opens the file. What the
    // second finds can then only come from the file and not from shared memory.
    CommunityGuilds guilds;
    ASSERT_TRUE(guilds.Open(strPath, strError)) << strError;
    json::NodePtr answer = json::Node::MakeObject();
    guilds.AddLogin(1, *answer, kGuildNow);
    ASSERT_EQ(json::Parse(guilds.Handle(G::GUILD_MAKE, 1, json::Parse(R"({"GUILD_NAME":"Kept"})").m_Node, kGuildNow))
                  .m_Node->Get("PACKET_RESULT")
                  ->Get("RESULT")
                  ->AsInt(),
              0);
  }
  CommunityGuilds guilds;
  ASSERT_TRUE(guilds.Open(strPath, strError)) << strError;
  json::NodePtr answer = json::Node::MakeObject();
  guilds.AddLogin(1, *answer, kGuildNow);
  ASSERT_NE(answer->Get("GUILD_UPDATE"), nullptr);
  EXPECT_EQ(answer->Get("GUILD_UPDATE")->Get("NAME")->AsString(), "Kept");
  std::remove(strPath.c_str());
}

}  // namespace

namespace {

// On the server's one store the server runs the transaction: the module opens none, and the
// caller rolls a refusal back.
TEST(CommunityGuildsStoreTest, OnASharedStoreTheCallersTransactionHoldsEveryFrame) {
  device::SqlConnection db;
  std::string strError;
  ASSERT_TRUE(db.Open("URI=file::memory:", strError)) << strError;
  // With a store of its own the module is opened by path, but here the caller owns the database
  // and has to create the tables first, running the steps in the order they are given.
  for (const std::string& strStep : G::Migrations()) ASSERT_TRUE(db.ExecuteScript(strStep, strError)) << strError;
  CommunityGuilds guilds;
  // The module reaches the database only through these two callbacks, one for statements and one
  // for queries. They hold db by reference, so db is declared before guilds and outlives it.
  guilds.SetStore(
      [&db](const std::string& strSql, const std::vector<AnyValue>& listParams) {
        std::string strIgnored;
        return db.Execute(strSql, listParams, strIgnored);
      },
      [&db](const std::string& strSql, const std::vector<AnyValue>& listParams) {
        std::vector<device::SqlRow> listRow;
        std::string strIgnored;
        (void)db.Query(strSql, listParams, listRow, strIgnored);
        return listRow;
      });
  json::NodePtr login = json::Node::MakeObject();
  // The login comes before Begin, so the user's row is not part of the transaction. The rollback
  // below then undoes the founding alone, and user 1 can still act afterwards.
  guilds.AddLogin(1, *login, kGuildNow);
  ASSERT_TRUE(db.Begin(strError));
  (void)guilds.Handle(G::GUILD_MAKE, 1, json::Parse(R"({"GUILD_NAME":"Shared"})").m_Node, kGuildNow);
  EXPECT_EQ(guilds.LastResult(), 0) << "no transaction of its own inside the caller's";
  // The founding succeeded, yet the caller drops it. This works only if Handle has not committed
  // anything by itself.
  db.Rollback();
  ASSERT_TRUE(db.Begin(strError));
  (void)guilds.Handle(G::GUILD_MAKE, 1, json::Parse(R"({"GUILD_NAME":"Shared"})").m_Node, kGuildNow);
  EXPECT_EQ(guilds.LastResult(), 0) << "the rolled-back guild left its name free";
  ASSERT_TRUE(db.Commit(strError));
  // The id 1 is written out because the first founding was rolled back, so the second one is the
  // first guild the store keeps.
  EXPECT_EQ(guilds.MemberIds(1), std::vector<int64_t>{1});
  EXPECT_TRUE(guilds.Withdraw(1, kGuildNow));
  EXPECT_EQ(guilds.CountRowsOf(1), 0);
}

}  // namespace
