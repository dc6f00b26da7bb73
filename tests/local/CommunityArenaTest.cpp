// The community server's arena on its dispatcher with a stepped clock: enrolment and the account
// sync, the opponent list with the seed profiles, starts and ends with their refusals and the
// match time-out, revenge, rankings, history and info, the weekly settlement with its mail, the
// withdrawal and a store that outlives a restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityArena.h"
#include "local/community/CommunityCompetitions.h"
#include "local/community/CommunityDispatcher.h"
#include "local/community/CommunityGuildFeature.h"
#include "platform/common/DateTime.h"
#include "platform/device/SqlDatabase.h"
#include "support/TempFolder.h"

namespace {

using community::CommunityArena;
using A = CommunityArena;

// A Wednesday, 12:00 UTC: a season runs.
constexpr int64_t kArenaNow = DateTime::FromDate(2026, 6, 3, 12).Ticks();
// The clock counts in ticks, so the tests multiply seconds by this before they add them to m_lNow.
constexpr int64_t kArenaSecond = DateTime::kTicksPerSecond;
// The ids of the three seed profiles, which have to agree with the text from ArenaSeedText. Their
// numeric order matters as well: it settles the order of the offered list when scores are equal.
constexpr int64_t kSeedLow = 9000000000000001;
constexpr int64_t kSeedMid = 9000000000000002;
constexpr int64_t kSeedHigh = 9000000000000003;

// League 0 for levels 1-99 and 1 above; rank 1 and the share 0.4-1.0 rewarded, and scores of
// 1000-1999; a score of 1000, +20 a win, -10 a loss.
constexpr const char* kArenaRules = R"({
  "PUBLIC":[{"DEFAULT_SCORE":1000,"INCREASE_WIN_SCORE":20,"DECREASE_LOSE_SCORE":10,"INCREASE_HP_PER":1},
            {"DEFAULT_SCORE":5}],
  "LEAGUE_TYPE":[{"LEAGUE_TYPE":0,"MIN_ACCOUNT_LEVEL":1,"MAX_ACCOUNT_LEVEL":99},
                 {"LEAGUE_TYPE":1,"MIN_ACCOUNT_LEVEL":100,"MAX_ACCOUNT_LEVEL":999}],
  "RANKING_REWARD":[
    {"ARENA_REWARD_TYPE":0,"LEAGUE_TYPE":0,"RANKING":1,"REWARD_PACKAGE":"IP_FIRST","REWARD_PACKAGE_COUNT":1,
     "POST_TITLE":"T_FIRST","POST_DESC":"D_FIRST"},
    {"ARENA_REWARD_TYPE":1,"LEAGUE_TYPE":0,"MIN_PER":0.0,"MAX_PER":0.5,"REWARD_PACKAGE":"IP_TOP","REWARD_PACKAGE_COUNT":1,
     "POST_TITLE":"T_TOP","POST_DESC":"D_TOP"},
    {"ARENA_REWARD_TYPE":1,"LEAGUE_TYPE":0,"MIN_PER":0.4,"MAX_PER":1.0,"REWARD_PACKAGE":"IP_REST","REWARD_PACKAGE_COUNT":2,
     "POST_TITLE":"T_REST","POST_DESC":"D_REST"},
    {"ARENA_REWARD_TYPE":2,"LEAGUE_TYPE":0,"MIN_SCORE":1000,"MAX_SCORE":1999,"REWARD_PACKAGE":"IP_SCORE",
     "REWARD_PACKAGE_COUNT":1,"POST_TITLE":"T_SCORE","POST_DESC":"D_SCORE"}]})";
// MIN equals MAX in each package, so a draw has one possible outcome and the settlement test can
// compare the mail as literal text.
constexpr const char* kArenaPackages = R"({
  "IP_FIRST":[{"TYPE":3,"DATA_ID":"CASH","MIN":50,"MAX":50}],
  "IP_TOP":[{"TYPE":3,"DATA_ID":"GOLD","MIN":7,"MAX":7}],
  "IP_REST":[{"TYPE":3,"DATA_ID":"GOLD","MIN":3,"MAX":3}],
  "IP_SCORE":[{"TYPE":3,"DATA_ID":"TICKET_PVP","MIN":2,"MAX":2}]})";

// Null stands for a text that does not parse. Frame and the mail helper both rely on that instead
// of failing on it.
json::NodePtr ArenaJson(const std::string& strText) {
  const json::stParseResult parsed = json::Parse(strText);
  return parsed.Ok() ? parsed.m_Node : nullptr;
}

// A team of one valid hero, followed by a number and by an entry with an empty key; the enrolment
// test expects those two to be dropped. The level decides the league: 5 falls in league 0, 120 in
// league 1.
std::string TeamBody(int nLevel, const std::string& strName = "P") {
  return R"({"ARENA_CHARACTER":[{"CHAR_TKEY":"CHAR_RAUL","RANK":1},7,{"CHAR_TKEY":""}],"ACCOUNT_DATA":{"NICK_NAME":")" +
         strName + R"(","ACCOUNT_LEVEL":)" + std::to_string(nLevel) + "}}";
}

// strMore is pasted in before the closing brace, so it has to begin with a comma, as in
// ,"RESULT":2.
std::string Target(int64_t lTarget, const std::string& strMore = "") {
  return R"({"TARGET_UNIQUE_ID":)" + std::to_string(lTarget) + strMore + "}";
}

// Drives the arena through the dispatcher as packets would, without a network. Time stands still
// unless a test changes m_lNow, and Profile, Score and m_pArena look past the packets at what the
// arena has stored.
class CommunityArenaTest : public ::testing::Test {
 protected:
  // Gives each test a server of its own. The restart test calls Make again with a file path, which
  // replaces this one.
  void SetUp() override { Make(""); }
  // Builds the features, fills them and hands them to a new dispatcher, then opens the store last.
  // The guilds hold on to the accounts and the arena to the competitions by reference; moving the
  // unique_ptrs leaves the objects where they are, so those references stay valid.
  void Make(const std::string& strPath) {
    m_pServer = std::make_unique<community::CommunityDispatcher>();
    community::CommunityDispatcher& server = *m_pServer;
    // The lambda reads m_lNow at each call, so a test moves the server's time by assigning to that
    // member.
    server.SetClock([this] { return m_lNow; });
    auto pAccounts = std::make_unique<community::CommunityAccounts>(server.Env());
    auto pGuilds = std::make_unique<community::CommunityGuildFeature>(server.Env(), *pAccounts, 5489);
    auto pCompetitions = std::make_unique<community::CommunityCompetitions>(server.Env());
    auto pArena = std::make_unique<CommunityArena>(server.Env(), *pCompetitions);
    // Taken before the move below, which leaves pArena empty. The dispatcher owns the arena from
    // then on, and the pointer is good until m_pServer is replaced or reset.
    m_pArena = pArena.get();
    pArena->SetSeed(std::string(community::ArenaSeedText()));
    ASSERT_TRUE(pArena->LoadTable("ARENA_TEMPLATE", kArenaRules));
    // The packages go to the competitions and not to the arena, whose own table names them only by
    // key.
    ASSERT_TRUE(pCompetitions->LoadTable("ITEM_PACKAGE_TEMPLATE", kArenaPackages));
    std::string strError;
    ASSERT_TRUE(server.AddFeature(std::move(pAccounts), strError));
    ASSERT_TRUE(server.AddFeature(std::move(pCompetitions), strError));
    ASSERT_TRUE(server.AddFeature(std::move(pGuilds), strError));
    ASSERT_TRUE(server.AddFeature(std::move(pArena), strError)) << strError;
    ASSERT_TRUE(server.OpenStore(strPath, strError)) << strError;
  }
  // Handles one packet as a signed-in user, with a fresh session for each call, so nothing carries
  // over in the session itself. A body that is not an object, such as [1], is passed as null next
  // to its raw text, which lets the tests send malformed bodies.
  community::stCommunityOutgoing Frame(int64_t lUserId, int nPacket, const std::string& strBody) {
    community::stCommunitySession session{true, lUserId};
    const json::NodePtr body = ArenaJson(strBody);
    return m_pServer->Handle(session, {nPacket, strBody, body && body->IsObject() ? body : nullptr});
  }
  // The answer's body; its result in nResult.
  json::NodePtr Send(int64_t lUserId, int nPacket, const std::string& strBody, int32_t* pResult = nullptr) {
    const community::stCommunityOutgoing outgoing = Frame(lUserId, nPacket, strBody);
    if (pResult) *pResult = outgoing.m_nResult;
    // Reads the first answer alone. Pushes are not returned here; the login helper and the Tick
    // checks look at those.
    return outgoing.m_listAnswer.empty() ? nullptr : ArenaJson(outgoing.m_listAnswer[0].m_strBody);
  }
  // For steps where the result code is all that matters. The body is dropped.
  int32_t Code(int64_t lUserId, int nPacket, const std::string& strBody) {
    int32_t nResult = -1;
    (void)Send(lUserId, nPacket, strBody, &nResult);
    return nResult;
  }
  json::NodePtr Profile(int64_t lUserId) { return m_pArena->Profile(lUserId); }
  // The profile is read without a null check, so the user has to be enrolled.
  int64_t Score(int64_t lUserId) { return Profile(lUserId)->Get("SCORE")->AsLong(); }
  // Enrols the user and offers it the seeds.
  void Enrol(int64_t lUserId, int nLevel = 5) {
    // The team comes first because a request for opponents is refused without a profile. The offer
    // that follows is what later allows a start against a seed.
    ASSERT_EQ(Code(lUserId, A::kSetTeamPacket, TeamBody(nLevel)), 0);
    ASSERT_EQ(Code(lUserId, A::kGetEnemysPacket, "{}"), 0);
  }
  // Starts from an empty session, since packet 5 is itself the login, and collects what the server
  // pushes in reply. Mail that waits for the user shows up here.
  std::vector<std::string> LoginPushes(int64_t lUserId) {
    community::stCommunitySession session;
    const std::string strBody = R"({"ID":)" + std::to_string(lUserId) + "}";
    std::vector<std::string> listBody;
    for (const auto& push : m_pServer->Handle(session, {5, strBody, ArenaJson(strBody)}).m_listPush)
      listBody.push_back(push.m_strBody);
    return listBody;
  }

  // The server's present time in ticks, read through the clock set in Make.
  int64_t m_lNow = kArenaNow;
  std::unique_ptr<community::CommunityDispatcher> m_pServer;
  // Not owned: it points into the dispatcher and is set again by each Make.
  CommunityArena* m_pArena = nullptr;
};

// The first team creates the profile and fixes its league. Later teams and the account sync change
// the heroes and the summary but leave the league alone.
TEST_F(CommunityArenaTest, AFirstTeamEnrolsInTheLeagueOfItsLevelAndTheSyncRefreshesTheSummary) {
  int32_t nResult = -1;
  EXPECT_FALSE(Send(1, A::kSetTeamPacket, R"({"ARENA_CHARACTER":[]})", &nResult)->Get("ARENA_UPDATE"));
  EXPECT_EQ(nResult, A::kInvalidUserResult);
  EXPECT_EQ(Code(1, A::kSetTeamPacket, "[1]"), A::kInvalidUserResult) << "a body that is no object";
  EXPECT_FALSE(Profile(1)) << "a team without its summary stores nothing";

  // Level 120 lies in 100-999, so the player lands in league 1.
  const json::NodePtr answer = Send(1, A::kSetTeamPacket, TeamBody(120, "Ann"), &nResult);
  ASSERT_EQ(nResult, 0);
  // ARENA_UPDATE is an object keyed by the user id as text.
  const json::NodePtr profile = answer->Get("ARENA_UPDATE")->Get("1");
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->Get("ID")->AsString(), "1");
  EXPECT_EQ(profile->Get("LEAGUE")->AsLong(), 1);
  EXPECT_EQ(profile->Get("SCORE")->AsLong(), 1000) << "only the first PUBLIC row counts";
  EXPECT_EQ(profile->Get("RANKING")->AsLong(), 1);
  EXPECT_EQ(profile->Get("SEASON")->AsLong(), DateTime(kArenaNow).SeasonWeek());
  EXPECT_EQ(profile->Get("CHAR")->ToString(), R"([{"CHAR_TKEY":"CHAR_RAUL","RANK":1}])")
      << "elements that are no hero are dropped";

  // A later team keeps the score and league; the sync moves the name and level.
  ASSERT_EQ(
      Code(1, A::kSetTeamPacket, R"({"ARENA_CHARACTER":[],"ACCOUNT_DATA":{"NICK_NAME":"Ann","ACCOUNT_LEVEL":3}})"), 0);
  // The summary now says level 3, which would be league 0 for a new player, yet the league given
  // at enrolment stays.
  EXPECT_EQ(Profile(1)->Get("LEAGUE")->AsLong(), 1);
  EXPECT_EQ(Profile(1)->Get("CHAR")->Size(), 0u);
  ASSERT_EQ(Code(1, A::kSyncAccountDataPacket, R"({"NICK_NAME":"Bea","PORTRAIT":"PORTRAIT_RAUL","ACCOUNT_LEVEL":4})"),
            0);
  const json::NodePtr account = Profile(1)->Get("ACCOUNT_DATA");
  EXPECT_EQ(account->Get("NICK_NAME")->AsString(), "Bea");
  EXPECT_EQ(account->Get("PORTRAIT")->AsString(), "PORTRAIT_RAUL");
  EXPECT_EQ(account->Get("ACCOUNT_LEVEL")->AsLong(), 4);
}

// Players 2 and 3 are each unfit for one reason: 2 is in league 1, and 3 has no hero. What remains
// for player 1 are the three seeds.
TEST_F(CommunityArenaTest, ALonePlayerIsOfferedTheSeedsNearestLastAndOnlyOfItsLeague) {
  EXPECT_EQ(Code(1, A::kGetEnemysPacket, "{}"), A::kInvalidUserResult) << "no profile yet";
  ASSERT_EQ(Code(2, A::kSetTeamPacket, TeamBody(150)), 0);  // league 1
  ASSERT_EQ(Code(3, A::kSetTeamPacket, R"({"ARENA_CHARACTER":[],"ACCOUNT_DATA":{"ACCOUNT_LEVEL":5}})"), 0);
  ASSERT_EQ(Code(1, A::kSetTeamPacket, TeamBody(5)), 0);
  const json::NodePtr answer = Send(1, A::kGetEnemysPacket, "{}");
  const json::NodePtr list = answer->Get("ENEMY_LIST");
  ASSERT_EQ(list->Size(), 3u) << "no team, another league: not offered";
  std::vector<int64_t> listId;
  for (const json::NodePtr& row : list->Elements()) {
    listId.push_back(row->Get("ID")->AsLong());
    // The list leaves out none of these keys for any row, so a field that is missing from one
    // opponent is named in the failure.
    for (const char* pKey :
         {"SEASON", "LEAGUE_TYPE", "SCORE", "RANKING", "PREV_RANKING", "PORTRAIT", "A_L", "NICKNAME", "GUILD_NAME"})
      EXPECT_TRUE(row->Get(pKey)) << pKey;
  }
  // All at 1000: ties by id, the nearest last.
  EXPECT_EQ(listId, (std::vector<int64_t>{kSeedHigh, kSeedMid, kSeedLow}));
  // The offer is also stored in the player's own profile. A start is checked against the offered
  // opponents, as the next test shows with target 777.
  EXPECT_EQ(answer->Get("ARENA_UPDATE")->Get("1")->Get("MATCH_LIST")->Size(), 3u);

  // A seed's profile carries its team and pet; one with a pet among them.
  const json::NodePtr seed = Profile(kSeedMid);
  EXPECT_EQ(seed->Get("ACCOUNT_DATA")->Get("ACCOUNT_LEVEL")->AsLong(), 3);
  EXPECT_EQ(seed->Get("LEAGUE")->AsLong(), 0);
  EXPECT_EQ(seed->Get("PET")->Get("CHAR_TKEY")->AsString(), "PET_ICE_BAT");
  // The pool is wider than an offer. It holds three seeds and players 1 and 2, which makes five;
  // player 3 is out for want of a hero.
  const auto listPool = m_pArena->Opponents();
  EXPECT_EQ(listPool.size(), 5u) << "every profile with a hero, of every league: the seeds, 1 and 2";
}

// Takes one match from start to end, with the refusals on the way, then looks at the history from
// both sides. RESULT is 2 for a win and 1 for a loss throughout.
TEST_F(CommunityArenaTest, AStartAndItsEndMoveTheScoreAndWriteBothSidesHistory) {
  Enrol(1);
  EXPECT_EQ(Code(1, A::kStartPacket, Target(777)), A::kInvalidUserResult) << "not offered";
  int32_t nResult = -1;
  const json::NodePtr started = Send(1, A::kStartPacket, Target(kSeedLow), &nResult);
  ASSERT_EQ(nResult, 0);
  EXPECT_EQ(started->Get("ENEMY_INFO")->Get("ID")->AsString(), std::to_string(kSeedLow));
  // The second seed was offered too, so the refusal comes from the match that is still open.
  EXPECT_EQ(Code(1, A::kStartPacket, Target(kSeedMid)), A::kAlreadyMatchResult);
  // Player 2 gets an offer of its own, so the refusal that follows can only come from the lock on
  // the target.
  Enrol(2);
  EXPECT_EQ(Code(2, A::kStartPacket, Target(kSeedLow)), A::kLockUserResult) << "the target is in a match";

  // Only the open match, with a result of 0-2: anything else changes nothing.
  for (const std::string& strBody :
       {Target(kSeedLow, R"(,"RESULT":3)"), Target(kSeedLow, R"(,"RESULT":-1)"), Target(kSeedLow, R"(,"RESULT":"2")"),
        Target(kSeedLow), Target(kSeedMid, R"(,"RESULT":2)"), std::string("[2]")}) {
    SCOPED_TRACE(strBody);
    // The bodies cover a result above and below the range, one given as text, one left out,
    // another target and a body that is no object. The match stays open through all of them, since
    // the valid end below still succeeds.
    EXPECT_NE(Code(1, A::kEndPacket, strBody), 0);
    EXPECT_EQ(Score(1), 1000);
  }
  EXPECT_EQ(Code(2, A::kEndPacket, Target(kSeedLow, R"(,"RESULT":2)")), A::kInvalidUserResult)
      << "a match never started";

  const json::NodePtr ended = Send(1, A::kEndPacket, Target(kSeedLow, R"(,"RESULT":2,"REVENGE":0)"), &nResult);
  ASSERT_EQ(nResult, 0);
  const json::NodePtr result = ended->Get("ARENA_RESULT");
  EXPECT_EQ(result->Get("PREV_SCORE")->AsLong(), 1000);
  // A win adds 20 to the default of 1000.
  EXPECT_EQ(result->Get("NEXT_SCORE")->AsLong(), 1020);
  EXPECT_EQ(result->Get("NEXT_RANKING")->AsLong(), 1);
  EXPECT_EQ(result->Get("RESULT_DATA")->AsLong(), 2);
  const json::NodePtr profile = ended->Get("ARENA_UPDATE")->Get("1");
  EXPECT_EQ(profile->Get("T_W")->AsLong(), 1);
  EXPECT_EQ(profile->Get("W_W")->AsLong(), 1);
  // Only the attacker's score moves, so an opponent can be fought while away without losing
  // points.
  EXPECT_EQ(Score(kSeedLow), 1000) << "the defender's score stays";
  EXPECT_EQ(Code(1, A::kEndPacket, Target(kSeedLow, R"(,"RESULT":2)")), A::kInvalidUserResult) << "ended once";

  const json::NodePtr mine = Send(1, A::kHistoryPacket, "{}")->Get("ARENA_HISTORY");
  ASSERT_EQ(mine->Size(), 1u);
  // COMBAT is 0 in the attacker's row and 1 in the defender's. The revenge test depends on this
  // difference.
  EXPECT_EQ(mine->Elements()[0]->Get("COMBAT")->AsLong(), 0);
  EXPECT_EQ(mine->Elements()[0]->Get("RESULT")->AsLong(), 2);
  EXPECT_EQ(mine->Elements()[0]->Get("T_N")->AsString(), "Wandering Squire");
  // The seed has no client, but the helper can send as any id, so its history is read with the
  // same packet.
  const json::NodePtr theirs = Send(kSeedLow, A::kHistoryPacket, "{}")->Get("ARENA_HISTORY");
  ASSERT_EQ(theirs->Size(), 1u);
  EXPECT_EQ(theirs->Elements()[0]->Get("COMBAT")->AsLong(), 1);
  EXPECT_EQ(theirs->Elements()[0]->Get("RESULT")->AsLong(), 1) << "a loss from the defender's side";
  EXPECT_EQ(theirs->Elements()[0]->Get("TARGET_ID")->AsString(), "1");

  // A loss takes 10, never below 0; a match left alone closes after 180 s.
  ASSERT_EQ(Code(1, A::kStartPacket, Target(kSeedMid)), 0);
  // From 1020 the loss takes 10, which leaves 1010.
  ASSERT_EQ(Code(1, A::kEndPacket, Target(kSeedMid, R"(,"RESULT":1)")), 0);
  EXPECT_EQ(Score(1), 1010);
  ASSERT_EQ(Code(1, A::kStartPacket, Target(kSeedMid)), 0);
  // Exactly 180 s after the start, so the limit itself already counts as timed out: the late win
  // is refused, and the target is free for player 2.
  m_lNow += 180 * kArenaSecond;
  EXPECT_EQ(Code(1, A::kEndPacket, Target(kSeedMid, R"(,"RESULT":2)")), A::kInvalidUserResult);
  EXPECT_EQ(Code(2, A::kStartPacket, Target(kSeedMid)), 0) << "no longer locked";
}

// Player 2 attacks player 1, which gives 1 a defence row and 2 an attack row. The revenge is then
// tried with wrong rows and targets before the right one, because a success would use the row up.
TEST_F(CommunityArenaTest, ARevengeNeedsTheOwnDefenceRowAndIsTakenOnce) {
  Enrol(1);
  Enrol(2);
  // Player 2 is offered player 1 among the seeds once 1 has a hero.
  ASSERT_EQ(Code(2, A::kGetEnemysPacket, "{}"), 0);
  ASSERT_EQ(Code(2, A::kStartPacket, Target(1)), 0);
  ASSERT_EQ(Code(2, A::kEndPacket, Target(1, R"(,"RESULT":2)")), 0);
  const json::NodePtr row = Send(1, A::kHistoryPacket, "{}")->Get("ARENA_HISTORY")->Elements()[0];
  // The id comes as text but is pasted into the request without quotes, so HISTORY_ID is sent as a
  // number.
  const std::string strHistory = row->Get("ID")->AsString();
  const json::NodePtr attack = Send(2, A::kHistoryPacket, "{}")->Get("ARENA_HISTORY")->Elements()[0];

  // lActor is the one who takes revenge and lTarget the former attacker; strId names the row that
  // gives the right to it.
  const auto revenge = [&](int64_t lActor, int64_t lTarget, const std::string& strId) {
    return Code(lActor, A::kRevengeStartPacket, Target(lTarget, R"(,"HISTORY_ID":)" + strId));
  };
  EXPECT_EQ(revenge(2, 1, attack->Get("ID")->AsString()), A::kInvalidHistoryResult) << "an attack is no defence";
  EXPECT_EQ(revenge(1, kSeedLow, strHistory), A::kInvalidHistoryResult) << "another target";
  EXPECT_EQ(revenge(1, 2, "9999"), A::kInvalidHistoryResult);
  ASSERT_EQ(revenge(1, 2, strHistory), 0) << "not offered, but avenged";
  EXPECT_EQ(revenge(1, 2, strHistory), A::kAlreadyMatchResult) << "the start's checks run";
  // A revenge is ended with the ordinary end packet. It is lost here on purpose, and the row still
  // counts as avenged afterwards.
  ASSERT_EQ(Code(1, A::kEndPacket, Target(2, R"(,"RESULT":1)")), 0);
  // The newest row comes first, so the revenge match is at 0 and the defence it answers has moved
  // to 1.
  EXPECT_EQ(Send(1, A::kHistoryPacket, "{}")->Get("ARENA_HISTORY")->Elements()[1]->Get("REVENGE")->AsLong(), 1);
  EXPECT_EQ(revenge(1, 2, strHistory), A::kAlreadyRevengeResult);
}

TEST_F(CommunityArenaTest, RankingsHistoryAndInfoAnswerTheirSections) {
  Enrol(1);
  ASSERT_EQ(Code(1, A::kStartPacket, Target(kSeedLow)), 0);
  ASSERT_EQ(Code(1, A::kEndPacket, Target(kSeedLow, R"(,"RESULT":2)")), 0);
  const int nWeek = DateTime(kArenaNow).SeasonWeek();
  const json::NodePtr ranking =
      Send(1, A::kRankingPacket, R"({"LEAGUE_TYPE":0,"SEASON":)" + std::to_string(nWeek) + "}")->Get("ARENA_RANKING");
  EXPECT_EQ(ranking->Get("LEAGUE")->AsLong(), 0);
  const json::NodePtr rows = ranking->Get("RANKING");
  // Player 1 and the three seeds of league 0.
  ASSERT_EQ(rows->Size(), 4u);
  EXPECT_EQ(rows->Elements().back()->Get("ID")->AsString(), "1") << "rank 1 comes last";
  EXPECT_EQ(rows->Elements().back()->Get("RANKING")->AsLong(), 1);
  EXPECT_EQ(rows->Elements().front()->Get("RANKING")->AsLong(), 4);
  // A season without data answers with an empty list inside the usual section, not without the
  // section.
  EXPECT_EQ(Send(1, A::kRankingPacket, R"({"LEAGUE_TYPE":0,"SEASON":1})")->Get("ARENA_RANKING")->Get("RANKING")->Size(),
            0u)
      << "an unknown season";

  // With the match above this makes 22 rows, of which the answer returns 20. The offer from Enrol
  // serves for all of them, so a finished match does not use it up.
  for (int i = 0; i < 21; ++i) {
    ASSERT_EQ(Code(1, A::kStartPacket, Target(kSeedLow)), 0);
    ASSERT_EQ(Code(1, A::kEndPacket, Target(kSeedLow, R"(,"RESULT":0)")), 0);
  }
  EXPECT_EQ(Send(1, A::kHistoryPacket, "{}")->Get("ARENA_HISTORY")->Size(), 20u);

  int32_t nResult = -1;
  const json::NodePtr info = Send(1, A::kGetInfoPacket, Target(kSeedHigh), &nResult);
  ASSERT_EQ(nResult, 0);
  EXPECT_EQ(info->Get("ARENA_INFO")->Get("CHAR")->Size(), 3u);
  EXPECT_EQ(info->Get("GUILD_NAME")->AsString(), "");
  EXPECT_EQ(Code(1, A::kGetInfoPacket, Target(424242)), A::kInvalidUserResult);

  const json::NodePtr state = Send(1, A::kLeagueStatePacket, "{}");
  EXPECT_EQ(state->Get("ARENA_LEAGUE_STATE")->Get("STATE")->AsLong(), A::kStateIng);
  // The state names the moment the season ends: Monday 8 June, 00:00, for a Wednesday in that
  // week.
  EXPECT_EQ(state->Get("ARENA_LEAGUE_STATE")->Get("CHECK_TICKS")->AsLong(), DateTime::FromDate(2026, 6, 8).Ticks());
  EXPECT_TRUE(state->Get("ARENA_UPDATE")->Get("1"));
  EXPECT_FALSE(Send(5, A::kLeagueStatePacket, "{}")->Get("ARENA_UPDATE")) << "not enrolled";
}

// Six profiles share league 0: player 1 with 1020, player 3 and the three seeds with 1000, and
// player 2 with 990. Player 1 therefore takes rank 1 and player 2 rank 6, which decides the mail
// checked at the end.
TEST_F(CommunityArenaTest, TheSettlementAtMondayPostsMailOnceAndStartsTheNextSeason) {
  Enrol(1);  // wins: rank 1 with 1020
  ASSERT_EQ(Code(1, A::kStartPacket, Target(kSeedLow)), 0);
  ASSERT_EQ(Code(1, A::kEndPacket, Target(kSeedLow, R"(,"RESULT":2)")), 0);
  Enrol(2);  // loses: 990, the last of six
  ASSERT_EQ(Code(2, A::kStartPacket, Target(kSeedLow)), 0);
  ASSERT_EQ(Code(2, A::kEndPacket, Target(kSeedLow, R"(,"RESULT":1)")), 0);
  Enrol(3);  // never fights
  const int nWeek = DateTime(kArenaNow).SeasonWeek();

  // Searches the pushes of one tick for the league state and gives null when none carries it, so
  // the checks can tell a tick with news from a quiet one.
  const auto stateOf = [&](const std::vector<community::stCommunityPush>& listPush) {
    for (const auto& push : listPush) {
      if (const json::NodePtr body = ArenaJson(push.m_strBody); body && body->Get("ARENA_LEAGUE_STATE"))
        return body->Get("ARENA_LEAGUE_STATE");
    }
    return json::NodePtr();
  };
  // The last second of Sunday; the next step is one second past midnight, so the two ticks enclose
  // the change of season.
  m_lNow = DateTime::FromDate(2026, 6, 7, 23, 59, 59).Ticks();
  EXPECT_FALSE(stateOf(m_pServer->Tick({1}))) << "the season still runs";
  m_lNow = DateTime::FromDate(2026, 6, 8, 0, 0, 1).Ticks();
  const json::NodePtr pushed = stateOf(m_pServer->Tick({1}));
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->Get("STATE")->AsLong(), A::kStateCalc);
  // The clock has not moved, so a second announcement would mean that the season had been settled
  // twice.
  EXPECT_FALSE(stateOf(m_pServer->Tick({1}))) << "settled once";

  const json::NodePtr profile = Profile(1);
  EXPECT_EQ(profile->Get("PREV_SCORE")->AsLong(), 1020);
  EXPECT_EQ(profile->Get("PREV_RANKING")->AsLong(), 1);
  EXPECT_EQ(profile->Get("PREV_SEASON")->AsLong(), nWeek);
  EXPECT_EQ(profile->Get("SEASON")->AsLong(), nWeek + 1);
  // The score returns to the default, and the final one moves to PREV_SCORE.
  EXPECT_EQ(profile->Get("SCORE")->AsLong(), 1000);
  // W_W starts again with the season while T_W is carried over; both were 1 after the win.
  EXPECT_EQ(profile->Get("W_W")->AsLong(), 0);
  EXPECT_EQ(profile->Get("T_W")->AsLong(), 1);
  EXPECT_EQ(Code(1, A::kStartPacket, Target(kSeedLow)), A::kInvalidUserResult) << "the offer went with the season";
  // Asking for opponents works while the season is settled. Without a new offer the start would
  // fail for the lack of one, as just above, and never reach the wait result.
  ASSERT_EQ(Code(1, A::kGetEnemysPacket, "{}"), 0);
  EXPECT_EQ(Code(1, A::kStartPacket, Target(kSeedLow)), A::kWaitResult) << "settling for ten minutes";
  const json::NodePtr last =
      Send(1, A::kRankingPacket, R"({"LEAGUE_TYPE":0,"SEASON":)" + std::to_string(nWeek) + "}")->Get("ARENA_RANKING");
  // Taken from the closed season, so it shows 1020 although the live score is back at 1000.
  EXPECT_EQ(last->Get("RANKING")->Elements().back()->Get("SCORE")->AsLong(), 1020) << "the final ranks stay";

  // The mail: the rank row (else the last share row that holds) and the score band, drawn from the
  // packages; kept until acknowledged, resent at each login before it.
  const auto mail = [&](int64_t lUserId) {
    // Keeps the last push that holds mail. Without one the helper returns null, which the checks
    // for no mail rely on.
    std::string strMail;
    for (const std::string& strBody : LoginPushes(lUserId))
      if (strBody.find("COMMUNITY_POST") != std::string::npos) strMail = strBody;
    return ArenaJson(strMail);
  };
  const json::NodePtr first = mail(1);
  ASSERT_TRUE(first);
  // Rank 1 of 6 is a share of about 0.17 and would fit the IP_TOP row, but the rank reward takes
  // its place. The score of 1020 lies within 1000-1999 and adds the second entry.
  EXPECT_EQ(first->Get("COMMUNITY_POST")->ToString(),
            R"([{"TKEY":"CASH","COUNT":50,"TITLE":"T_FIRST","DESC":"D_FIRST"},)"
            R"({"TKEY":"TICKET_PVP","COUNT":2,"TITLE":"T_SCORE","DESC":"D_SCORE"}])");
  EXPECT_EQ(mail(1)->ToString(), first->ToString()) << "again at a second login";
  const json::NodePtr second = mail(2);
  ASSERT_TRUE(second);
  // Rank 6 of 6 gives the share 1.0, which fits 0.4-1.0 but not 0.0-0.5. REWARD_PACKAGE_COUNT is
  // 2, and each draw makes its own entry of 3 GOLD instead of one of 6.
  EXPECT_EQ(second->Get("COMMUNITY_POST")->ToString(), R"([{"TKEY":"GOLD","COUNT":3,"TITLE":"T_REST","DESC":"D_REST"},)"
                                                       R"({"TKEY":"GOLD","COUNT":3,"TITLE":"T_REST","DESC":"D_REST"}])")
      << "1.0: the last share row that holds, drawn twice; 990 is in no score band";
  // Player 3 had a score of 1000, inside the rewarded band, so it is the missing fight that keeps
  // the mail away.
  EXPECT_FALSE(mail(3)) << "no fight, no mail";
  // The seed was attacked twice but started no match itself; defending does not earn mail.
  EXPECT_FALSE(mail(kSeedLow));
  (void)Frame(1, 57, R"({"COMMUNITY_POST_LT":)" + std::to_string(first->Get("COMMUNITY_POST_LT")->AsLong()) + "}");
  EXPECT_FALSE(mail(1)) << "acknowledged";

  // Ten minutes after midnight to the tick, so the wait is over at the limit itself. The start
  // uses the offer fetched during the settlement.
  m_lNow = DateTime::FromDate(2026, 6, 8, 0, 10).Ticks();
  EXPECT_EQ(Code(1, A::kStartPacket, Target(kSeedLow)), 0) << "the new season runs";
}

// Runs on a store in a temporary folder, so that a second server can open what the first one
// wrote. The match against the second seed is left open on purpose, to be found after the restart
// and removed by the withdrawal.
TEST_F(CommunityArenaTest, AWithdrawalTakesTheUsersRowsAndTheStoreOutlivesARestart) {
  TempFolder folder;
  const std::string strPath = folder / "community.db";
  Make(strPath);
  Enrol(1);
  ASSERT_EQ(Code(1, A::kStartPacket, Target(kSeedLow)), 0);
  ASSERT_EQ(Code(1, A::kEndPacket, Target(kSeedLow, R"(,"RESULT":2)")), 0);
  ASSERT_EQ(Code(1, A::kStartPacket, Target(kSeedMid)), 0);
  // Ends the first server before the second opens the same file, so what is read afterwards has
  // come from the store and not from memory.
  m_pServer.reset();
  Make(strPath);
  EXPECT_EQ(Score(1), 1020);
  // The opponent differs from the one in the open match, so the refusal shows that the match
  // itself was stored.
  EXPECT_EQ(Code(1, A::kStartPacket, Target(kSeedHigh)), A::kAlreadyMatchResult) << "the open match is kept";
  // Make sets the seed text again on a store that already holds the seeds; three seeds and player
  // 1 make four.
  EXPECT_EQ(m_pArena->Opponents().size(), 4u) << "the seeds are not added twice";

  // The packet belongs to the dispatcher, not to the arena, and the arena's rows go with it.
  ASSERT_EQ(Code(1, community::CommunityDispatcher::kWithDrawPacket, "{}"), 0);
  EXPECT_FALSE(Profile(1));
  // Read straight from the tables, because a player without a profile can no longer show through
  // packets that its rows are gone.
  EXPECT_EQ(m_pServer->Store().QueryLong("SELECT COUNT(*) FROM arena_history WHERE self_id = 1"), 0);
  EXPECT_EQ(m_pServer->Store().QueryLong("SELECT COUNT(*) FROM arena_match"), 0);
  EXPECT_EQ(Send(kSeedLow, A::kHistoryPacket, "{}")->Get("ARENA_HISTORY")->Size(), 1u) << "the opponent's row stays";
}

// Works on SeasonAt alone, which is static and takes the time as an argument, so neither a server
// nor a stepped clock is needed.
TEST(CommunityArenaSeasonTest, AWeekRunsFromMondayAndTheYearsFirstFromFirstJanuary) {
  // One moment with the week it belongs to and the bounds of that week. The end is exclusive: 8
  // June 00:00 ends week 23 in the first row and starts week 24 in the second.
  struct stCase {
    DateTime m_Now;
    int m_nWeek;
    DateTime m_Start;
    DateTime m_End;
  };
  // 1 January 2026 is a Thursday, so week 1 ends on Monday 5 January, where week 2 begins. 1 June
  // lies 147 days, or 21 weeks, later and starts week 23. 28 December lies 51 weeks later and
  // starts week 53, which is cut to four days by the new year; the week that follows has three.
  for (const stCase& row : {
           stCase{DateTime::FromDate(2026, 6, 3, 12), 23, DateTime::FromDate(2026, 6, 1),
                  DateTime::FromDate(2026, 6, 8)},
           stCase{DateTime::FromDate(2026, 6, 8), 24, DateTime::FromDate(2026, 6, 8), DateTime::FromDate(2026, 6, 15)},
           // The year's last week ends at its end, and the next year's first begins on a Friday.
           stCase{DateTime::FromDate(2026, 12, 30), 53, DateTime::FromDate(2026, 12, 28),
                  DateTime::FromDate(2027, 1, 1)},
           stCase{DateTime::FromDate(2027, 1, 3, 23), 1, DateTime::FromDate(2027, 1, 1),
                  DateTime::FromDate(2027, 1, 4)},
       }) {
    // Puts the moment's ticks into the failure message, since the rows share the same three
    // checks.
    SCOPED_TRACE(row.m_Now.Ticks());
    const CommunityArena::stSeason season = CommunityArena::SeasonAt(row.m_Now.Ticks());
    EXPECT_EQ(season.m_nWeek, row.m_nWeek);
    EXPECT_EQ(season.m_lStart, row.m_Start.Ticks());
    EXPECT_EQ(season.m_lEnd, row.m_End.Ticks());
  }
}

}  // namespace
