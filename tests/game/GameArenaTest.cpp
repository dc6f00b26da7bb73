// The arena played for real: the whole game's client and local game server against the local
// community server over the loopback WebSocket, with a second player on a raw socket of its own,
// and the week's settlement stepped across Monday 00:00 UTC on the game's clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/CharacterManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildScreenFixture.h"
#include "missions/PostBoxInstanceData.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/common/DateTime.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "social/ArenaInstanceData.h"

namespace {

constexpr int kArenaSetTeam = 53;
constexpr int kArenaGetEnemys = 51;
constexpr int kArenaStart = 49;
constexpr int kArenaEnd = 50;
constexpr int kArenaHistory = 54;
constexpr int kPostResult = 57;
constexpr int64_t kRival = 900'101;
constexpr int64_t kFirstSeed = 9000000000000001;

class GameArenaTest : public GuildGameFixture {
 protected:
  void SetUp() override {
    GuildGameFixture::SetUp();
    if (HasFatalFailure()) return;
    // The mail stays in the box so the test can count it.
    m_PlayChoices.m_bMail = false;
    m_PlayChoices.m_bGuild = false;
    // The test asks for the arena by hand: the automatic arena stays off.
    m_PlayChoices.m_bArena = false;
    m_pCommunity->KeepReceived(true);
  }
  static const ArenaInstanceData* Mine() {
    return static_cast<const ArenaInstanceData*>(UserManager::Instance()->GetSelf()->GetMyArenaData());
  }
  // The arena's reward mail in the local game server's store (the day's other mail aside).
  static size_t StoredMail() {
    auto* pPostBox = Client().VIRTUAL_SERVER()->DATABASE()->GetManager<PostBoxInstanceManager>();
    if (!pPostBox) return 0;
    size_t nMail = 0;
    for (const BaseInstanceData* pRecord : pPostBox->GetInstanceDataList()) {
      const auto* pPost = dynamic_cast<const PostBoxInstanceData*>(pRecord);
      nMail += pPost && pPost->TITLE().rfind("POST_TITLE_ARENA", 0) == 0 ? 1 : 0;
    }
    return nMail;
  }
  size_t ReceivedCount(int nPacket) const {
    size_t nCount = 0;
    for (const community::stCommunityFrame& frame : m_pCommunity->Received()) nCount += frame.m_nPacket == nPacket;
    return nCount;
  }
  static json::NodePtr Section(const stGameAnswer& answer, const char* pKey) {
    return answer.m_Body ? answer.m_Body->Get(pKey) : nullptr;
  }
  stGameAnswer End(int64_t lTarget, int32_t nResult, int32_t nRevenge) {
    return Ask([&](OnPacketComplete cb) { Client().SendArenaEnd(lTarget, nResult, nRevenge, std::move(cb)); });
  }
};

TEST_F(GameArenaTest, EnrolsFightsAvengesAndIsSettledAcrossMonday) {
  PlayToTheStage();
  // The saved team goes 1 s after the community login; the answer brings the profile.
  ASSERT_TRUE(PlayUntil([] { return Mine() != nullptr; }, 600)) << "never enrolled";
  const int64_t lStartScore = Mine()->SCORE();
  EXPECT_EQ(lStartScore, 1000);

  // A lone player is offered the three seed profiles.
  const stGameAnswer offered = Ask([](OnPacketComplete cb) { Client().SendArenaGetEnemys(std::move(cb)); });
  ASSERT_EQ(offered.m_eResult, ePacketResult::SUCCESS);
  const json::NodePtr enemies = Section(offered, "ENEMY_LIST");
  ASSERT_TRUE(enemies && enemies->IsArray());
  EXPECT_EQ(enemies->Size(), 3u) << enemies->ToString();
  // Their heroes and pet are the content's.
  for (const json::NodePtr& row : enemies->Elements()) {
    const int64_t lSeed = row->Get("ID")->AsLong();
    const stGameAnswer info = Ask([&](OnPacketComplete cb) { Client().SendArenaGetInfo(lSeed, std::move(cb)); });
    const json::NodePtr profile = Section(info, "ARENA_INFO");
    ASSERT_TRUE(profile) << lSeed;
    for (const json::NodePtr& hero : profile->Get("CHAR")->Elements())
      EXPECT_TRUE(CharacterManager::Instance()->GetTemplate(hero->Get("CHAR_TKEY")->AsString())) << hero->ToString();
    const json::NodePtr pet = profile->Get("PET")->Get("CHAR_TKEY");
    if (pet) {
      EXPECT_TRUE(CharacterManager::Instance()->GetTemplate(pet->AsString())) << pet->ToString();
    }
  }

  // A start, a second start while the match is open, and the end: +20 and a history row each side.
  const stGameAnswer started = Ask([](OnPacketComplete cb) { Client().SendArenaStart(kFirstSeed, std::move(cb)); });
  ASSERT_EQ(started.m_eResult, ePacketResult::SUCCESS);
  EXPECT_TRUE(Section(started, "DICTIONARY_DATA_1"));
  EXPECT_EQ(Ask([](OnPacketComplete cb) { Client().SendArenaStart(kFirstSeed, std::move(cb)); }).m_eResult,
            ePacketResult::ALREADY_MATCH_USER);
  const stGameAnswer ended = End(kFirstSeed, 2, 0);
  ASSERT_EQ(ended.m_eResult, ePacketResult::SUCCESS);
  EXPECT_EQ(Section(ended, "ARENA_RESULT")->Get("NEXT_SCORE")->AsLong(), lStartScore + 20);
  EXPECT_EQ(Mine()->SCORE(), lStartScore + 20);
  const stGameAnswer history = Ask([](OnPacketComplete cb) { Client().SendArenaHistory(std::move(cb)); });
  ASSERT_EQ(Section(history, "ARENA_HISTORY")->Size(), 1u);
  EXPECT_EQ(Section(history, "ARENA_HISTORY")->Elements()[0]->Get("COMBAT")->AsLong(), 0);

  // An end for a match never started changes nothing.
  EXPECT_EQ(End(kFirstSeed, 2, 0).m_eResult, ePacketResult::INVALID_ARENA_USER);
  EXPECT_EQ(Mine()->SCORE(), lStartScore + 20);

  // Another player attacks the game's player, who takes a revenge, once.
  GuildRawPlayer rival(m_pCommunity->Address(), kRival);
  ASSERT_TRUE(rival.m_bOpen);
  ASSERT_EQ(
      GuildRawPlayer::Result(rival.Ask(kArenaSetTeam, R"({"ARENA_CHARACTER":[{"CHAR_TKEY":"CHAR_RAUL","RANK":1}],)"
                                                      R"("ACCOUNT_DATA":{"NICK_NAME":"Rival","ACCOUNT_LEVEL":2}})")),
      0);
  ASSERT_EQ(GuildRawPlayer::Result(rival.Ask(kArenaGetEnemys, "{}")), 0);
  const std::string strSelf = std::to_string(m_lSelf);
  ASSERT_EQ(GuildRawPlayer::Result(rival.Ask(kArenaStart, R"({"TARGET_UNIQUE_ID":)" + strSelf + "}")), 0)
      << "the game's player is offered: its saved team has heroes";
  ASSERT_EQ(GuildRawPlayer::Result(rival.Ask(kArenaEnd, R"({"TARGET_UNIQUE_ID":)" + strSelf + R"(,"RESULT":2})")), 0);
  const json::NodePtr rivalRows = rival.Ask(kArenaHistory, "{}")->Get("ARENA_HISTORY");
  ASSERT_EQ(rivalRows->Size(), 1u);
  EXPECT_EQ(rivalRows->Elements()[0]->Get("COMBAT")->AsLong(), 0);
  const stGameAnswer defended = Ask([](OnPacketComplete cb) { Client().SendArenaHistory(std::move(cb)); });
  const json::NodePtr defence = Section(defended, "ARENA_HISTORY")->Elements()[0];
  EXPECT_EQ(defence->Get("COMBAT")->AsLong(), 1);
  EXPECT_EQ(defence->Get("RESULT")->AsLong(), 1);
  const int64_t lHistory = defence->Get("ID")->AsLong();
  const auto revenge = [&] {
    return Ask([&](OnPacketComplete cb) { Client().SendArenaRevenge(kRival, lHistory, std::move(cb)); }).m_eResult;
  };
  ASSERT_EQ(revenge(), ePacketResult::SUCCESS);
  ASSERT_EQ(End(kRival, 2, 1).m_eResult, ePacketResult::SUCCESS);
  EXPECT_EQ(revenge(), ePacketResult::ALREADY_HISTORY_REVENGE);
  const int64_t lSeasonScore = Mine()->SCORE();
  const int32_t nSeason = Mine()->SEASON();

  // Monday 00:00 UTC: the season is settled, its values move to the previous season's, and the
  // reward mail is stored and acknowledged once.
  const size_t nMailBefore = StoredMail();
  const size_t nAcksBefore = ReceivedCount(kPostResult);
  const int64_t lNow = s_lPartnerNow.load();
  const DateTime now(lNow);
  const int nDays = (8 - now.DayOfWeek()) % 7;  // Monday is day 1
  const int64_t lMonday = lNow - lNow % DateTime::kTicksPerDay + (nDays == 0 ? 7 : nDays) * DateTime::kTicksPerDay;
  Frame(static_cast<double>(lMonday - lNow) / DateTime::kTicksPerSecond + 1);
  ASSERT_TRUE(PlayUntil([&] { return ReceivedCount(kPostResult) > nAcksBefore; }, 900)) << "no acknowledgement";
  EXPECT_GT(StoredMail(), nMailBefore);
  const size_t nMailStored = StoredMail();
  const stGameAnswer state = Ask([](OnPacketComplete cb) { Client().SendArenaLeagueState(std::move(cb)); });
  ASSERT_EQ(state.m_eResult, ePacketResult::SUCCESS);
  EXPECT_EQ(Mine()->PREV_SCORE(), lSeasonScore);
  EXPECT_EQ(Mine()->PREV_SEASON(), nSeason);
  EXPECT_EQ(Mine()->SCORE(), 1000);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(ReceivedCount(kPostResult), nAcksBefore + 1) << "acknowledged once";
  EXPECT_EQ(StoredMail(), nMailStored) << "stored once";

  // The rival fought too and has not acknowledged: a second login brings its mail again.
  const auto mailOf = [](const GuildRawPlayer& player) {
    size_t nMail = 0;
    for (const json::NodePtr& push : player.Pushes()) nMail += push->Get("COMMUNITY_POST") ? 1 : 0;
    return nMail;
  };
  ASSERT_TRUE(WaitForThreads([&] { return mailOf(rival) == 1; }));
  GuildRawPlayer again(m_pCommunity->Address(), kRival);
  ASSERT_TRUE(again.m_bReady);
  EXPECT_TRUE(WaitForThreads([&] { return mailOf(again) == 1; }));
}

}  // namespace
