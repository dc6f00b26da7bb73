// Guilds played for real: the whole game's client model and local game server against the local
// community server over the loopback WebSocket, with a second player on a raw socket of its own
// (the client layer is one per process, so only one game runs here).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildScreenFixture.h"
#include "guild/GuildTemplateManager.h"
#include "local/community/CommunityServer.h"
#include "platform/cloud/Database.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "social/RankingSystemManager.h"

namespace {

using Status = eGuildMemberStatus;

class GameGuildTest : public GuildGameFixture {
 protected:
  void SetUp() override {
    GuildGameFixture::SetUp();
    // The guild requests here are the test's own.
    m_PlayChoices.m_bGuild = false;
  }
};

constexpr int kSearch = 11;
constexpr int kJoin = 20;
constexpr int kLeave = 25;
constexpr int kNotice = 28;
constexpr int kBreak = 30;
constexpr int kRank = 31;
constexpr int kWithdraw = 32;
constexpr int kSummary = 33;
constexpr int64_t kOther = 900'001;
constexpr int64_t kThird = 900'002;

TEST_F(GameGuildTest, TwoPlayersFoundJoinRunHandOverLeaveAndBreakAGuild) {
  PlayToTheStage();
  const int64_t lGuild = Found("Owls", 0);
  ASSERT_NE(lGuild, 0);
  EXPECT_EQ(OwnGuild()->GUILD_NAME(), "Owls");
  EXPECT_EQ(StatusOf(m_lSelf), Status::MASTER);
  const std::string strGuild = R"({"GUILD_ID":)" + std::to_string(lGuild) + "}";

  // Anyone may join: the other player is in at once, and the game sees it in the member list.
  GuildRawPlayer other(m_pCommunity->Address(), kOther);
  ASSERT_TRUE(other.m_bOpen);
  const json::NodePtr searched = other.Ask(kSearch, R"({"GUILD_NAME":"Owl"})");
  ASSERT_EQ(GuildRawPlayer::Result(searched), 0);
  ASSERT_EQ(searched->Get("GUILD_RECOMMEND")->Size(), 1u) << searched->ToString();
  const json::NodePtr joined = other.Ask(kJoin, strGuild);
  ASSERT_EQ(GuildRawPlayer::Result(joined), 0);
  EXPECT_EQ(joined->Get("SELF_MEMBER")->Get("STATUS")->AsInt(), static_cast<int>(Status::JUNIOR));
  EXPECT_EQ(Members(lGuild), (std::map<int64_t, int>{{m_lSelf, 1000}, {kOther, 2}}));

  // A frame naming the master as the one to demote acts as its sender, a junior: refused.
  EXPECT_EQ(GuildRawPlayer::Result(other.Ask(kRank, R"({"USER_ID":)" + std::to_string(m_lSelf) + R"(,"MEMBER":2})")),
            static_cast<int>(ePacketResult::NOT_ENOUGH_RANK));
  EXPECT_EQ(Members(lGuild), (std::map<int64_t, int>{{m_lSelf, 1000}, {kOther, 2}}));
  EXPECT_EQ(StatusOf(m_lSelf), Status::MASTER);

  // A notice too long for one frame: refused, and the connection serves the next request.
  const stGameAnswer tooLong =
      Ask([&](OnPacketComplete cb) { Client().SendGuildNoticeChange(std::string(66 * 1024, 'a'), std::move(cb)); });
  EXPECT_NE(tooLong.m_eResult, ePacketResult::SUCCESS);
  EXPECT_EQ(OwnGuild()->NOTICE_DATA().NOTICE(), "");
  EXPECT_EQ(Members(lGuild).size(), 2u);

  // The master promotes the member, then asks for confirmation of joins.
  EXPECT_EQ(Ask([&](OnPacketComplete cb) {
              Client().SendGuildRankChange(kOther, static_cast<int32_t>(Status::SUB_MASTER), std::move(cb));
            }).m_eResult,
            ePacketResult::SUCCESS);
  EXPECT_EQ(Members(lGuild), (std::map<int64_t, int>{{m_lSelf, 1000}, {kOther, 100}}));
  EXPECT_EQ(Ask([&](OnPacketComplete cb) { Client().SendGuildConditionChange(1, 0, std::move(cb)); }).m_eResult,
            ePacketResult::SUCCESS);

  // A third player asks, is rejected, asks again and is permitted.
  GuildRawPlayer third(m_pCommunity->Address(), kThird);
  ASSERT_TRUE(third.m_bOpen);
  for (bool bPermit : {false, true}) {
    SCOPED_TRACE(bPermit ? "permit" : "reject");
    const json::NodePtr asked = third.Ask(kJoin, strGuild);
    ASSERT_EQ(GuildRawPlayer::Result(asked), 0);
    EXPECT_EQ(asked->Get("SELF_MEMBER")->Get("STATUS")->AsInt(), static_cast<int>(Status::REQUEST));
    EXPECT_EQ(Ask([&](OnPacketComplete cb) { Client().SendGuildRequestMemberInfo(std::move(cb)); }).m_eResult,
              ePacketResult::SUCCESS);
    const stGameAnswer decided = Ask([&](OnPacketComplete cb) {
      if (bPermit) {
        Client().SendGuildJoinPermit(kThird, std::move(cb));
      } else {
        Client().SendGuildJoinReject(kThird, std::move(cb));
      }
    });
    EXPECT_EQ(decided.m_eResult, ePacketResult::SUCCESS);
  }
  EXPECT_EQ(Members(lGuild), (std::map<int64_t, int>{{m_lSelf, 1000}, {kOther, 100}, {kThird, 2}}));

  // The master hands the guild over and leaves; the new master breaks it.
  EXPECT_EQ(Ask([&](OnPacketComplete cb) {
              Client().SendGuildRankChange(kOther, static_cast<int32_t>(Status::MASTER), std::move(cb));
            }).m_eResult,
            ePacketResult::SUCCESS);
  EXPECT_NE(StatusOf(m_lSelf), Status::MASTER);
  EXPECT_EQ(Members(lGuild)[kOther], 1000);
  EXPECT_EQ(Ask([&](OnPacketComplete cb) { Client().SendGuildMemberLeave(std::move(cb)); }).m_eResult,
            ePacketResult::SUCCESS);
  EXPECT_EQ(OwnGuild(), nullptr);
  const auto fnSearch = [&] {
    const stGameAnswer found = Ask([&](OnPacketComplete cb) { Client().SendGuildSearch("Owls", std::move(cb)); });
    EXPECT_EQ(found.m_eResult, ePacketResult::SUCCESS);
    const json::NodePtr listed = found.m_Body ? found.m_Body->Get("GUILD_RECOMMEND") : nullptr;
    return listed ? listed->Size() : 0u;
  };
  EXPECT_EQ(fnSearch(), 1u) << "no longer its own guild, the game finds it";
  EXPECT_EQ(GuildRawPlayer::Result(third.Ask(kLeave, "{}")), 0);
  EXPECT_EQ(GuildRawPlayer::Result(other.Ask(kBreak, "{}")), 0);
  EXPECT_EQ(fnSearch(), 0u);
}

// The login after a reconnect rebuilds the guild: a history line the server dropped meanwhile
// (thirty newer ones pushed it out) is gone from the model too.
TEST_F(GameGuildTest, TheLoginAfterAReconnectDropsAHistoryLineTheServerDeleted) {
  PlayToTheStage();
  const int64_t lGuild = Found("Larks", 0);
  ASSERT_NE(lGuild, 0);
  GuildRawPlayer other(m_pCommunity->Address(), kOther);
  ASSERT_EQ(GuildRawPlayer::Result(other.Ask(kJoin, R"({"GUILD_ID":)" + std::to_string(lGuild) + "}")), 0);
  EXPECT_EQ(Ask([&](OnPacketComplete cb) {
              Client().SendGuildRankChange(kOther, static_cast<int32_t>(Status::SUB_MASTER), std::move(cb));
            }).m_eResult,
            ePacketResult::SUCCESS);
  ASSERT_FALSE(OwnGuild()->LIST_HISTORY().empty());
  const int64_t lOldest = OwnGuild()->LIST_HISTORY().front()->UNIQUE_ID();
  for (int n = 0; n < GuildInstanceData::HISTORY_COUNT; ++n) {
    ASSERT_EQ(GuildRawPlayer::Result(other.Ask(kNotice, R"({"NOTICE":"n)" + std::to_string(n) + "\"}")), 0);
  }
  EXPECT_NE(OwnGuild()->GetHistoryData(lOldest), nullptr) << "the game has heard nothing yet";

  const size_t nAccepted = m_pCommunity->AcceptedCount();
  m_pCommunity->DropConnections(false);
  ASSERT_TRUE(PlayUntil([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_pCommunity->AcceptedCount() > nAccepted && Link().CONNECT_PROCESS() == eConnectProcess::LOGIN_COMPLETE;
  }));
  ASSERT_NE(OwnGuild(), nullptr);
  EXPECT_EQ(OwnGuild()->GetHistoryData(lOldest), nullptr);
  EXPECT_EQ(OwnGuild()->LIST_HISTORY().size(), static_cast<size_t>(GuildInstanceData::HISTORY_COUNT));
  EXPECT_EQ(OwnGuild()->NOTICE_DATA().NOTICE(), "n29");
}

// The community server restarted on the same data folder (and port) still holds the guild, and
// the game's next login finds it; the other player's withdrawal then leaves nothing of it.
TEST_F(GameGuildTest, AGuildSurvivesARestartOfTheServerAndAWithdrawalLeavesNoMember) {
  PlayToTheStage();
  const int64_t lGuild = Found("Crows", 0);
  ASSERT_NE(lGuild, 0);
  {
    GuildRawPlayer other(m_pCommunity->Address(), kOther);
    ASSERT_EQ(GuildRawPlayer::Result(other.Ask(kJoin, R"({"GUILD_ID":)" + std::to_string(lGuild) + "}")), 0);
  }
  const int nPort = m_pCommunity->Port();
  m_pCommunity->Stop();
  m_pCommunity.reset();
  Model().RemoveInstanceData(lGuild);
  ASSERT_EQ(OwnGuild(), nullptr);
  StartCommunity(nPort);
  ASSERT_TRUE(PlayUntil([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return OwnGuild() != nullptr && Link().CONNECT_PROCESS() == eConnectProcess::LOGIN_COMPLETE;
  }));
  EXPECT_EQ(OwnGuild()->GUILD_NAME(), "Crows");
  EXPECT_NE(OwnGuild()->GetGuildMember(kOther), nullptr);

  {
    GuildRawPlayer other(m_pCommunity->Address(), kOther);
    ASSERT_TRUE(other.Ask(kSummary, R"({"NICK_NAME":"Other"})"));
    ASSERT_NE(m_pCommunity->AccountSummary(kOther), "");
    EXPECT_EQ(GuildRawPlayer::Result(other.Ask(kWithdraw, "{}")), 0);
  }
  EXPECT_EQ(m_pCommunity->AccountSummary(kOther), "");
  EXPECT_EQ(Members(lGuild), (std::map<int64_t, int>{{m_lSelf, 1000}}));
  // Logged in again, the withdrawn user is a stranger with no guild.
  GuildRawPlayer again(m_pCommunity->Address(), kOther);
  ASSERT_TRUE(again.m_Login);
  EXPECT_EQ(again.m_Login->Get("GUILD_UPDATE"), nullptr) << again.m_Login->ToString();
}

}  // namespace

// The leaderboards against the real peers: the guild ranking over the socket in the community
// server's order, the tower row naming the model's guild, and the first cleared stage's row read
// back from the embedded database by the headless player's one look at the week's board.
TEST_F(GameGuildTest, TheBoardsComeFromTheCommunityServerAndTheEmbeddedDatabase) {
  PlayToTheStage();
  ASSERT_NE(Found("Owls", 0), 0);
  GuildRawPlayer other(m_pCommunity->Address(), kOther);
  ASSERT_TRUE(other.m_bOpen);
  const json::NodePtr made =
      other.Ask(13, R"({"GUILD_NAME":"Bats","FRAME":1,"SYMBOL":2,"COLOR":1,"JOIN_CONDITION":0,"JOIN_LEVEL":0})");
  ASSERT_EQ(GuildRawPlayer::Result(made), 0);
  ASSERT_EQ(GuildRawPlayer::Result(other.Ask(24, R"({"ATTEND":0})")), 0) << "the attendance gives Bats experience";

  RankingSystemManager& ranking = *RankingSystemManager::Instance();
  const int nWeek = VornaGlobal::GetVornaSeason();
  EXPECT_EQ(ranking.GetRanking(eRankingType::GUILD, nWeek), 1);
  RankingRows<stGuildRankingData> guilds;
  for (int i = 0; i < 3000 && !guilds; ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    guilds = GetRankingRows<stGuildRankingData>(ranking.GetCompleteRanking(eRankingType::GUILD, nWeek));
  }
  ASSERT_NE(guilds, nullptr) << "the guild ranking never came";
  ASSERT_EQ(guilds->size(), 2u);
  EXPECT_EQ(guilds->at(0).GUILD_DATA->Get("NAME")->AsString(), "Bats");
  EXPECT_GT(guilds->at(0).SCORE, guilds->at(1).SCORE);
  EXPECT_EQ(guilds->at(1).GUILD_ID, std::to_string(OwnGuild()->UNIQUE_ID()));
  EXPECT_EQ(ranking.GetRanking(eRankingType::GUILD, nWeek), 1) << "the first answer set no request time";
  EXPECT_EQ(ranking.GetRanking(eRankingType::GUILD, nWeek), 2) << "inside the 60 s window";

  const std::string strSelf = std::to_string(m_lSelf);
  ranking.SendWraithTowerRanking(strSelf, "Nick", 3, "{}");
  cloud::WaitIdle();
  std::string strTower;
  VornaGlobal::GetFirebaseCommunityRoot()
      .Child("COMMUNITY/RANKING/MAX_WRAITH_TOWER/1/" + strSelf + "/GUILD_NAME")
      .GetValueAsync([&](const cloud::stGetResult& result) { strTower = result.m_Snapshot.GetRawJsonValue(); });
  cloud::WaitIdle();
  EXPECT_EQ(strTower, "\"Owls\"");

  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("ranking: "); }, 5400)) << Lines();
  const double dStage = UserManager::Instance()->GetSelf()->GetManager<InfoInstanceManager>()->GetInstanceDataValue(
      eInfoDataType::INFO_MAX_STAGE);
  EXPECT_TRUE(PlayedStep("ranking: week " + std::to_string(nWeek) + ", stage ")) << Lines();
  EXPECT_TRUE(
      PlayedStep("ranking: week " + std::to_string(nWeek) + ", stage " + std::to_string(static_cast<int>(dStage))) ||
      PlayedStep("ranking: week " + std::to_string(nWeek) + ", stage " + std::to_string(static_cast<int>(dStage) - 1)))
      << Lines();
  EXPECT_TRUE(Lines().find(", rank 1 of 1\n") != std::string::npos) << Lines();

  // Another client identity cannot overwrite the player's row: the next read still shows the
  // player's own stage.
  cloud::Database& intruder = cloud::Database::GetInstance("https://another-client.example");
  intruder.SetLoginUser(std::to_string(kOther));
  const std::string strRow = "COMMUNITY/RANKING/MAX_STAGE/" +
                             std::to_string(VornaTimeManager::Instance()->NOW().Year()) + "_" + std::to_string(nWeek) +
                             "/" + strSelf;
  std::string strError;
  intruder.GetReference(strRow + "/STAGE_SCORE").SetValueAsync(int64_t{99999}, [&](const cloud::stWriteResult& result) {
    strError = result.m_strError;
  });
  intruder.GetReference(strRow).SetRawJsonValueAsync(R"({"NICK":"Intruder","STAGE_SCORE":99999})");
  cloud::WaitIdle();
  EXPECT_EQ(strError, "permission denied");
  PlayUntil([] { return false; }, 60);
  ASSERT_EQ(ranking.GetRanking(eRankingType::MAX_STAGE, nWeek), 1);
  RankingRows<stRankingTotalCombatData> rows;
  ASSERT_TRUE(PlayUntil([&] {
    rows = GetRankingRows<stRankingTotalCombatData>(ranking.GetCompleteRanking(eRankingType::MAX_STAGE, nWeek));
    return rows != nullptr;
  }));
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->front().USER_ID, strSelf);
  EXPECT_EQ(rows->front().NICK_NAME, UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME());
  EXPECT_LT(rows->front().SCORE, 99999);
}
