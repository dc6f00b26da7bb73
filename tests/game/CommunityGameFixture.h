#pragma once
// The whole game against the local community server over the loopback WebSocket, as the game
// starts its own, with other players on raw sockets of their own (the client layer is one per
// process, so only one game runs here).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "WholeGameFixture.h"
#include "core/VornaString.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "local/CommunityPeer.h"
#include "local/community/CommunityDispatcher.h"
#include "local/community/CommunityFrame.h"
#include "local/community/CommunityServer.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "platform/net/WebSocket.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

// Another game's player: frames written by hand on a socket of its own, logged in as its user.
class RawPlayer {
 public:
  RawPlayer(const std::string& strUrl, int64_t lUserId) : m_pSocket(net::BeastWebSocketFactory().Create(strUrl)) {
    m_pSocket->SetEvents({
        [] {},
        [] {},
        [](const std::optional<std::string>&) {},
        [this](const std::string& strText) {
          std::lock_guard lock(m_lock);
          m_listMessage.push_back(strText);
        },
    });
    m_pSocket->ConnectAsync();
    m_bOpen = WaitForThreads([&] { return m_pSocket->IsOpen(); });
    if (m_bOpen) m_Login = Ask(5, R"({"ID":)" + std::to_string(lUserId) + "}");
  }
  ~RawPlayer() { m_pSocket->Close(); }
  RawPlayer(const RawPlayer&) = delete;
  RawPlayer& operator=(const RawPlayer&) = delete;

  // One frame and the body of its answer (pushes between are passed over); null when none came
  // or it did not read.
  json::NodePtr Ask(int nPacket, const std::string& strBody) {
    size_t nSeen = Count();
    if (!m_pSocket->Send(community::WriteCommunityFrame(nPacket, strBody))) return nullptr;
    std::optional<community::stCommunityFrame> answer;
    (void)WaitForThreads([&] {
      std::lock_guard lock(m_lock);
      for (; nSeen < m_listMessage.size() && !answer; ++nSeen) {
        community::stCommunityFrame frame;
        if (community::ReadCommunityFrame(m_listMessage[nSeen], frame) && frame.m_nPacket == nPacket) answer = frame;
      }
      return answer.has_value();
    });
    return answer ? answer->m_Body : nullptr;
  }
  static int Result(const json::NodePtr& body) {
    const json::NodePtr result = body ? body->Get("PACKET_RESULT") : nullptr;
    return result && result->Get("RESULT") ? result->Get("RESULT")->AsInt() : -1;
  }
  bool m_bOpen = false;
  json::NodePtr m_Login;

 private:
  size_t Count() const {
    std::lock_guard lock(m_lock);
    return m_listMessage.size();
  }
  mutable std::mutex m_lock;
  std::vector<std::string> m_listMessage;
  std::unique_ptr<net::IWebSocket> m_pSocket;
};

struct stRaidGameAnswer {
  bool m_bDone = false;
  ePacketResult m_eResult = ePacketResult::SUCCESS;
  json::NodePtr m_Body;
};

class CommunityGameFixture : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    net::SetWebSockets(std::make_unique<net::BeastWebSocketFactory>());
    m_strStore = m_data.Path() + "/community.db";
    StartCommunity(0);
  }
  void TearDown() override {
    WholeGameFixture::TearDown();
    if (m_pCommunity) m_pCommunity->Stop();
  }
  void OnBoot() override {
    VornaString::COMMUNITY_SERVER_IP = m_pCommunity->Address();
    VornaString::COMMUNITY_TEST_SERVER_IP = m_pCommunity->Address();
  }
  // As the game starts its own: the packed content the game reads, the store in the data folder,
  // the login taken as given.
  void StartCommunity(int nPort) {
    m_pCommunity = std::make_unique<community::CommunityServer>(nPort);
    m_pCommunity->SetClock([] { return s_lPartnerNow.load(); });
    m_pCommunity->SetLoginCheck(community::TrustingLoginCheck());
    std::string strError;
    const auto gameData = device::ReadText(std::string(VORNA_PACKED_CONTENT_DIR) + "/" + VornaString::DATA_JSON);
    ASSERT_TRUE(gameData);
    ASSERT_TRUE(m_pCommunity->LoadGameData(*gameData, strError)) << strError;
    ASSERT_TRUE(m_pCommunity->OpenStore(m_strStore, strError)) << strError;
    ASSERT_TRUE(m_pCommunity->Start(strError)) << strError;
  }
  // Boots the game to its first stage, logged in at the community server.
  void PlayToTheStage() {
    StartPartner();
    Boot();
    ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
    ASSERT_TRUE(PlayUntil([&] { return Link().CONNECT_PROCESS() == eConnectProcess::LOGIN_COMPLETE; }));
    m_lSelf = UserManager::Instance()->GetSelf()->USER_INSTANCE().USER_ID();
    ASSERT_NE(m_lSelf, 0);
  }
  static VirtualServerCommunity& Link() { return ClientNetworkManager::Instance()->VIRTUAL_SERVER()->COMMUNITY(); }
  // Frames run, with real time between them for the sockets, until the request is answered.
  stRaidGameAnswer Ask(const std::function<void(OnPacketComplete)>& fnSend) {
    auto pAnswer = std::make_shared<stRaidGameAnswer>();
    fnSend([pAnswer](ePacketMessageType, ePacketResult eResult, const json::NodePtr& body) {
      *pAnswer = {true, eResult, body};
    });
    for (int i = 0; i < 3000 && !pAnswer->m_bDone; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(pAnswer->m_bDone) << "the request was never answered";
    return *pAnswer;
  }
  static ClientNetworkManager& Client() { return *ClientNetworkManager::Instance(); }
  static GuildInstanceManager& Model() {
    return *UserManager::Instance()->GetSelf()->GetManager<GuildInstanceManager>();
  }
  GuildInstanceData* OwnGuild() const { return Model().GetMemberGuild(m_lSelf); }
  eGuildMemberStatus StatusOf(int64_t lUserID) const {
    const GuildMemberInstanceData* pMember = Model().GetMemberData(lUserID);
    return pMember ? pMember->MEMBER_STATUS() : eGuildMemberStatus::NONE;
  }
  // The member list as the guild screens read it from the answer: user id to status.
  std::map<int64_t, int> Members(int64_t lGuild) {
    const stRaidGameAnswer listed =
        Ask([&](OnPacketComplete cb) { Client().SendGuildMemberList(lGuild, std::move(cb)); });
    EXPECT_EQ(listed.m_eResult, ePacketResult::SUCCESS);
    std::map<int64_t, int> dicStatus;
    const json::NodePtr members = listed.m_Body ? listed.m_Body->Get("GUILD_MEMBER_MANY") : nullptr;
    if (!members || !members->IsArray()) return dicStatus;
    for (const json::NodePtr& member : members->Elements()) {
      if (member && member->IsObject() && member->Get("ID") && member->Get("STATUS"))
        dicStatus[member->Get("ID")->AsLong()] = member->Get("STATUS")->AsInt();
    }
    return dicStatus;
  }
  // The server's store gains the founding cost.
  static void GiveCash(double dCount) {
    auto* pItems = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE()->GetManager<ItemInstanceManager>();
    ASSERT_TRUE(pItems->IncreaseItem("CASH", dCount));
  }
  int64_t Found(const std::string& strName, int32_t nCondition) {
    GiveCash(500);
    stGuildMakeData make;
    make.GUILD_NAME = strName;
    make.JOIN_CONDITION = nCondition;
    const stRaidGameAnswer made = Ask([&](OnPacketComplete cb) { Client().SendGuildMake(make, std::move(cb)); });
    EXPECT_EQ(made.m_eResult, ePacketResult::SUCCESS);
    const GuildInstanceData* pGuild = OwnGuild();
    return pGuild ? pGuild->UNIQUE_ID() : 0;
  }

  std::string m_strStore;
  std::unique_ptr<community::CommunityServer> m_pCommunity;
  int64_t m_lSelf = 0;
};
