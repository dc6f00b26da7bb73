// The withdrawal from the client's sender to the local community server over loopback: the local
// game server forwards an empty body, the community server drops the account summary it keeps for
// the player and answers success, also when nothing is left to drop.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/WithDrawPacketHandler.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "local/CommunityPeer.h"
#include "local/community/CommunityServer.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebSocket.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "support/TempFolder.h"

namespace {

constexpr int64_t kWithDrawUser = 4242;

class WithDrawTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    m_pDevice->m_strDataPath = m_folder.Path();
    net::SetWebSockets(std::make_unique<net::BeastWebSocketFactory>());
    std::string strError;
    // Keeping has to be on before the exchange starts, because a test later reads the frames from
    // Received().
    m_Peer.KeepReceived(true);
    ASSERT_TRUE(m_Peer.Start(strError)) << strError;
    // The two addresses outlive the fixture, so their values are kept for TearDown; otherwise
    // later tests would be sent to a server that has stopped. Both point at the local peer,
    // whichever of them the connection picks.
    m_strSavedAddress = VornaString::COMMUNITY_SERVER_IP;
    m_strSavedTestAddress = VornaString::COMMUNITY_TEST_SERVER_IP;
    VornaString::COMMUNITY_SERVER_IP = m_Peer.Address();
    VornaString::COMMUNITY_TEST_SERVER_IP = m_Peer.Address();

    RegisterWithDrawPacketHandlers();
    engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    auto pStore = std::make_unique<BaseDataBase>();
    pStore->InitData();
    // The summary awaited below is looked up by this id, so the store has to carry it before the
    // community socket is set up.
    pStore->USER_INSTANCE().USER_ID(kWithDrawUser);
    m_pServer->m_Database = std::move(pStore);
    m_pServer->COMMUNITY().SetUpCommunitySocket();
    // Without this wait the first withdrawal could find nothing to drop and still succeed, and the
    // test would prove little.
    ASSERT_TRUE(PumpUntil([&] { return !m_Peer.AccountSummary(kWithDrawUser).empty(); }))
        << "the login's account summary reaches the community server";
  }
  void TearDown() override {
    // m_pServer is still null when SetUp stopped at a failed server start. The client side closes
    // its socket first, and the peer is stopped after that.
    if (m_pServer) m_pServer->COMMUNITY().CloseCommunitySocket();
    DataFixture::TearDown();
    m_Peer.Stop();
    VornaString::COMMUNITY_SERVER_IP = m_strSavedAddress;
    VornaString::COMMUNITY_TEST_SERVER_IP = m_strSavedTestAddress;
  }
  template <class F>
  bool PumpUntil(F fnDone) {
    // Each check first ticks the world by the community pump's interval, so answers that arrive on
    // the socket can be handled while the condition waits.
    return WaitForThreads([&] {
      world.Tick(VirtualServerCommunity::kPumpSeconds);
      return fnDone();
    });
  }
  // One withdrawal through the client's sender; the result its completion got.
  ePacketResult WithDraw() {
    std::vector<ePacketResult> listResult;
    ClientNetworkManager::Instance()->SendWithDraw(
        [&listResult](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr&) {
          EXPECT_EQ(eType, ePacketMessageType::WITH_DRAW);
          listResult.push_back(eResult);
        });
    EXPECT_TRUE(PumpUntil([&] { return !listResult.empty(); }));
    // A timeout leaves the list empty; -1 stands for that case, since front() on an empty vector
    // would be undefined.
    return listResult.empty() ? static_cast<ePacketResult>(-1) : listResult.front();
  }
  // The pointers lead into the given list, so the caller has to keep that list alive and unchanged
  // while it uses the result.
  std::vector<const community::stCommunityFrame*> WithDrawFrames(const std::vector<community::stCommunityFrame>& list) {
    std::vector<const community::stCommunityFrame*> listFrame;
    for (const auto& frame : list) {
      if (frame.m_nPacket == community::CommunityServer::kWithDrawPacket) listFrame.push_back(&frame);
    }
    return listFrame;
  }

  TempFolder m_folder;
  community::CommunityServer m_Peer;
  std::string m_strSavedAddress;
  std::string m_strSavedTestAddress;
  VirtualServerManager* m_pServer = nullptr;
};

TEST_F(WithDrawTest, TheCommunityServerDropsTheSummaryAndAnswersSuccessEachTime) {
  EXPECT_EQ(WithDraw(), ePacketResult::SUCCESS);
  EXPECT_EQ(m_Peer.AccountSummary(kWithDrawUser), "");
  EXPECT_EQ(WithDraw(), ePacketResult::SUCCESS) << "a second withdrawal finds nothing and still succeeds";

  const std::vector<community::stCommunityFrame> listReceived = m_Peer.Received();
  const auto listFrame = WithDrawFrames(listReceived);
  ASSERT_EQ(listFrame.size(), 2u);
  for (const auto* pFrame : listFrame) {
    ASSERT_TRUE(pFrame->m_Body);
    EXPECT_EQ(pFrame->m_Body->ToString(), "{}");
  }
}

TEST_F(WithDrawTest, TheCommunityAnswerReachesTheClientUnchangedWhateverItsResult) {
  const std::string strAnswer = R"({"PACKET_RESULT":{"RESULT":1025},"EXTRA":[1,2]})";
  // The unusual result 1025 and the additional EXTRA array would show up as a difference if a step
  // on the way rebuilt the answer instead of passing it on.
  m_Peer.SetAnswer(community::CommunityServer::kWithDrawPacket, strAnswer);
  std::vector<std::string> listBody;
  // The sender's completion gets the result code, while this handler records the whole body, so
  // the test sees the same answer at both places.
  m_pServer->Register(ePacketMessageType::WITH_DRAW, [&listBody](ePacketMessageType, const json::NodePtr& body) {
    listBody.push_back(body ? body->ToString() : "");
  });
  EXPECT_EQ(WithDraw(), static_cast<ePacketResult>(1025));
  ASSERT_EQ(listBody.size(), 1u);
  EXPECT_EQ(listBody[0], strAnswer);
  EXPECT_NE(m_Peer.AccountSummary(kWithDrawUser), "") << "a fixed answer is not the server's own withdrawal";
}

}  // namespace
