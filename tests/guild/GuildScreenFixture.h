#pragma once
// The guild screens as a player uses them: the whole game booted to its first stage, logged in at
// a local community server over the loopback WebSocket, the headless player doing nothing on its
// own, and other players on raw sockets of their own (the client layer is one per process).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "GuildRawPlayer.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildTemplateManager.h"
#include "local/CommunityPeer.h"
#include "local/community/CommunityDispatcher.h"
#include "local/community/CommunityFrame.h"
#include "local/community/CommunityServer.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "platform/net/WebSocket.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

// A request the game sent and its answer, once it came.
struct stGameAnswer {
  bool m_bDone = false;
  ePacketResult m_eResult = ePacketResult::SUCCESS;
  json::NodePtr m_Body;
};

// The whole game against a local community server over the loopback WebSocket, the server's store
// in the game's data folder.
class GuildGameFixture : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    net::SetWebSockets(std::make_unique<net::BeastWebSocketFactory>());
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
    ASSERT_TRUE(m_pCommunity->OpenStore(m_data.Path() + "/community.db", strError)) << strError;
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
  static GuildInstanceManager& Model() {
    return *UserManager::Instance()->GetSelf()->GetManager<GuildInstanceManager>();
  }
  // Frames run, with real time between them for the sockets, until the request is answered.
  stGameAnswer Ask(const std::function<void(OnPacketComplete)>& fnSend) {
    auto pAnswer = std::make_shared<stGameAnswer>();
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
  GuildInstanceData* OwnGuild() const { return Model().GetMemberGuild(m_lSelf); }
  eGuildMemberStatus StatusOf(int64_t lUserID) const {
    const GuildMemberInstanceData* pMember = Model().GetMemberData(lUserID);
    return pMember ? pMember->MEMBER_STATUS() : eGuildMemberStatus::NONE;
  }
  // The member list as the guild screens read it from the answer: user id to status.
  std::map<int64_t, int> Members(int64_t lGuild) {
    const stGameAnswer listed = Ask([&](OnPacketComplete cb) { Client().SendGuildMemberList(lGuild, std::move(cb)); });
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
  static void GiveMakeCost() {
    const GuildMakeCondition& cost = GuildTemplateManager::Instance()->GetGuildMakeCondition();
    auto* pItems = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE()->GetManager<ItemInstanceManager>();
    ASSERT_TRUE(pItems->IncreaseItem(cost.REQUIRE_TKEY_1, cost.REQUIRE_COUNT_1));
  }
  int64_t Found(const std::string& strName, int32_t nCondition) {
    GiveMakeCost();
    stGuildMakeData make;
    make.GUILD_NAME = strName;
    make.JOIN_CONDITION = nCondition;
    const stGameAnswer made = Ask([&](OnPacketComplete cb) { Client().SendGuildMake(make, std::move(cb)); });
    EXPECT_EQ(made.m_eResult, ePacketResult::SUCCESS);
    const GuildInstanceData* pGuild = OwnGuild();
    return pGuild ? pGuild->UNIQUE_ID() : 0;
  }

  std::unique_ptr<community::CommunityServer> m_pCommunity;
  int64_t m_lSelf = 0;
};

class GuildScreenFixture : public GuildGameFixture {
 protected:
  void SetUp() override {
    GuildGameFixture::SetUp();
    if (HasFatalFailure()) return;
    // The player only logs in and reaches the stage; every tap after that is the test's.
    for (bool* pChoice : {&m_PlayChoices.m_bLevelUp,     &m_PlayChoices.m_bOffers,      &m_PlayChoices.m_bComebackVideo,
                          &m_PlayChoices.m_bRebirth,     &m_PlayChoices.m_bGuide,       &m_PlayChoices.m_bShop,
                          &m_PlayChoices.m_bMissions,    &m_PlayChoices.m_bTeamEdit,    &m_PlayChoices.m_bArtifacts,
                          &m_PlayChoices.m_bRefinery,    &m_PlayChoices.m_bAttend,      &m_PlayChoices.m_bDungeon,
                          &m_PlayChoices.m_bCompetition, &m_PlayChoices.m_bTower,       &m_PlayChoices.m_bHeroGrowth,
                          &m_PlayChoices.m_bAltar,       &m_PlayChoices.m_bChests,      &m_PlayChoices.m_bMail,
                          &m_PlayChoices.m_bQuiz,        &m_PlayChoices.m_bSecretShop,  &m_PlayChoices.m_bSpeed,
                          &m_PlayChoices.m_bEventChest,  &m_PlayChoices.m_bWheel,       &m_PlayChoices.m_bExchange,
                          &m_PlayChoices.m_bWeapons,     &m_PlayChoices.m_bAccount,     &m_PlayChoices.m_bSkills,
                          &m_PlayChoices.m_bBuyHero,     &m_PlayChoices.m_bAutoLevelUp, &m_PlayChoices.m_bCostumes,
                          &m_PlayChoices.m_bPets,        &m_PlayChoices.m_bTombs,       &m_PlayChoices.m_bTombStorage,
                          &m_PlayChoices.m_bGuild}) {
      *pChoice = false;
    }
    m_PlayChoices.m_bBattleSoul = false;
    m_pCommunity->KeepReceived(true);
  }
  // Frames, with real time between them for the sockets.
  void Wait(int nFrames, double dSeconds = 1.0 / 30) {
    for (int i = 0; i < nFrames; ++i) {
      Frame(dSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool WaitFor(const std::function<bool()>& fnDone, int nFrames = 3000) {
    for (int i = 0; i < nFrames && !fnDone(); ++i) Wait(1);
    return fnDone();
  }
  // A request sent as a screen would, and frames played until its answer.
  ePacketResult Ask(const std::function<void(OnPacketComplete)>& fnSend) {
    auto pResult = std::make_shared<std::optional<ePacketResult>>();
    fnSend([pResult](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { *pResult = eResult; });
    EXPECT_TRUE(WaitFor([&] { return pResult->has_value(); })) << "the request was never answered";
    return pResult->value_or(ePacketResult::NETWORK_DISCONNECTED);
  }
  // Frames of that community type the server has received so far.
  size_t ReceivedCount(int nPacket) const {
    size_t nCount = 0;
    for (const community::stCommunityFrame& frame : m_pCommunity->Received()) nCount += frame.m_nPacket == nPacket;
    return nCount;
  }
  static bool Click(engine::GameObject* pScreen, const char* szPath) {
    engine::GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, szPath, false) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  template <class T>
  static T* Widget(engine::GameObject* pScreen, const char* szPath) {
    return pScreen ? ui::FindWidget<T>(*pScreen, szPath) : nullptr;
  }
  // The founding cost, in the server's store and the client's copy alike.
  static void GiveMakeCost() {
    const GuildMakeCondition& cost = GuildTemplateManager::Instance()->GetGuildMakeCondition();
    auto* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE()->GetManager<ItemInstanceManager>();
    ASSERT_TRUE(pServer->IncreaseItem(cost.REQUIRE_TKEY_1, cost.REQUIRE_COUNT_1));
    ASSERT_TRUE(SelfManager<ItemInstanceManager>()->IncreaseItem(cost.REQUIRE_TKEY_1, cost.REQUIRE_COUNT_1));
  }
  // A message box with the text of that key waits in the queue or was answered by the player.
  bool BoxQueued(const std::string& strKey) const {
    const std::string strText = StringTableManager::Instance()->GetString(strKey);
    for (const UIManager::stMessageBoxData& box : UIManager::Instance()->MESSAGE_BOX_DATA()) {
      if (box.DESC == strKey || box.DESC == strText) return true;
    }
    return Played("message box answered: " + strText);
  }
};
