// Guilds played for real: the whole game's client model and local game server against the local
// community server over the loopback WebSocket, with a second player on a raw socket of its own
// (the client layer is one per process, so only one game runs here).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CommunityGameFixture.h"

namespace {

using Status = eGuildMemberStatus;

class GameGuildTest : public CommunityGameFixture {};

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
  RawPlayer other(m_pCommunity->Address(), kOther);
  ASSERT_TRUE(other.m_bOpen);
  const json::NodePtr searched = other.Ask(kSearch, R"({"GUILD_NAME":"Owl"})");
  ASSERT_EQ(RawPlayer::Result(searched), 0);
  ASSERT_EQ(searched->Get("GUILD_RECOMMEND")->Size(), 1u) << searched->ToString();
  const json::NodePtr joined = other.Ask(kJoin, strGuild);
  ASSERT_EQ(RawPlayer::Result(joined), 0);
  EXPECT_EQ(joined->Get("SELF_MEMBER")->Get("STATUS")->AsInt(), static_cast<int>(Status::JUNIOR));
  EXPECT_EQ(Members(lGuild), (std::map<int64_t, int>{{m_lSelf, 1000}, {kOther, 2}}));

  // A frame naming the master as the one to demote acts as its sender, a junior: refused.
  EXPECT_EQ(RawPlayer::Result(other.Ask(kRank, R"({"USER_ID":)" + std::to_string(m_lSelf) + R"(,"MEMBER":2})")),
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
  RawPlayer third(m_pCommunity->Address(), kThird);
  ASSERT_TRUE(third.m_bOpen);
  for (bool bPermit : {false, true}) {
    SCOPED_TRACE(bPermit ? "permit" : "reject");
    const json::NodePtr asked = third.Ask(kJoin, strGuild);
    ASSERT_EQ(RawPlayer::Result(asked), 0);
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
  EXPECT_EQ(RawPlayer::Result(third.Ask(kLeave, "{}")), 0);
  EXPECT_EQ(RawPlayer::Result(other.Ask(kBreak, "{}")), 0);
  EXPECT_EQ(fnSearch(), 0u);
}

// The login after a reconnect rebuilds the guild: a history line the server dropped meanwhile
// (thirty newer ones pushed it out) is gone from the model too.
TEST_F(GameGuildTest, TheLoginAfterAReconnectDropsAHistoryLineTheServerDeleted) {
  PlayToTheStage();
  const int64_t lGuild = Found("Larks", 0);
  ASSERT_NE(lGuild, 0);
  RawPlayer other(m_pCommunity->Address(), kOther);
  ASSERT_EQ(RawPlayer::Result(other.Ask(kJoin, R"({"GUILD_ID":)" + std::to_string(lGuild) + "}")), 0);
  EXPECT_EQ(Ask([&](OnPacketComplete cb) {
              Client().SendGuildRankChange(kOther, static_cast<int32_t>(Status::SUB_MASTER), std::move(cb));
            }).m_eResult,
            ePacketResult::SUCCESS);
  ASSERT_FALSE(OwnGuild()->LIST_HISTORY().empty());
  const int64_t lOldest = OwnGuild()->LIST_HISTORY().front()->UNIQUE_ID();
  for (int n = 0; n < GuildInstanceData::HISTORY_COUNT; ++n) {
    ASSERT_EQ(RawPlayer::Result(other.Ask(kNotice, R"({"NOTICE":"n)" + std::to_string(n) + "\"}")), 0);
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
    RawPlayer other(m_pCommunity->Address(), kOther);
    ASSERT_EQ(RawPlayer::Result(other.Ask(kJoin, R"({"GUILD_ID":)" + std::to_string(lGuild) + "}")), 0);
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
    RawPlayer other(m_pCommunity->Address(), kOther);
    ASSERT_TRUE(other.Ask(kSummary, R"({"NICK_NAME":"Other"})"));
    ASSERT_NE(m_pCommunity->AccountSummary(kOther), "");
    EXPECT_EQ(RawPlayer::Result(other.Ask(kWithdraw, "{}")), 0);
  }
  EXPECT_EQ(m_pCommunity->AccountSummary(kOther), "");
  EXPECT_EQ(Members(lGuild), (std::map<int64_t, int>{{m_lSelf, 1000}}));
  // Logged in again, the withdrawn user is a stranger with no guild.
  RawPlayer again(m_pCommunity->Address(), kOther);
  ASSERT_TRUE(again.m_Login);
  EXPECT_EQ(again.m_Login->Get("GUILD_UPDATE"), nullptr) << again.m_Login->ToString();
}

}  // namespace
