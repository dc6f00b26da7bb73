#pragma once
// Guild screens on their own, against a local community server over the loopback WebSocket: the
// content's guild rules, the guild's records and requests, and the local game server's link
// logged in for the player.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildRegistration.h"
#include "guild/GuildTemplateManager.h"
#include "local/CommunityPeer.h"
#include "local/community/CommunityDispatcher.h"
#include "local/community/CommunityServer.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebSocket.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "server/ClientAnswerLinks.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "support/TempFolder.h"

// The game's wiring hands the answers' guild sections to the client model; this is its guild part.
struct stGuildScreenSections : IClientAnswerLinks {
  void RegisterHaveItem(const UserData&, const ItemInstanceData&) override {}
  void ForgetHaveItem(const ItemInstanceData&) override {}
  void ApplyCharacter(const UserData&, CharacterInstanceData&, bool, bool) override {}
  void ForgetCharacter(const CharacterInstanceData&) override {}
  void ApplySkill(const UserData&, BaseInstanceData&, bool) override {}
  void ForgetSkill(const BaseInstanceData&) override {}
  void ApplyStage(const UserData&) override {}
  void ReadCommunitySection(ePacketMessageType eType, ePacketBodyType eSection, const json::NodePtr& section,
                            UserData& self) override {
    auto* pModel = self.GetManager<GuildInstanceManager>();
    if (!pModel) return;
    if (eSection == ePacketBodyType::GUILD_UPDATE)
      pModel->ParseGuildUpdate(section, eType == ePacketMessageType::GUILD_UPDATE);
    if (eSection == ePacketBodyType::GUILD_DELETE) pModel->ParseGuildDelete(section);
    if (eSection == ePacketBodyType::SELF_MEMBER) pModel->ParseSelfMember(section);
    if (eSection == ePacketBodyType::MEMBER_INFO_LIST) pModel->ParseMemberInfoList(section);
  }
};

class GuildCommunityScreenFixture : public DataFixture {
 protected:
  // The player's user id; with a time, the game's clock and the community server's stand still at
  // it until SetNow moves both.
  explicit GuildCommunityScreenFixture(int64_t lUser, int64_t lNow = 0)
      : m_lUser(lUser), m_lNow(lNow), m_lClock(lNow) {}

  // A test may change a table's text before the game and the community server load it.
  virtual void EditTable(const std::string& /*strKey*/, std::string& /*strText*/) {}
  // Content tables a test needs beside the guild rules, the items and the stat sheets.
  virtual std::vector<std::string> ExtraTables() const { return {}; }

  // The test's screens, strings and asset bundles, in place before the UI manager is made (it
  // takes its bundles as it starts).
  virtual void SetUpScreens() = 0;

  void SetUp() override {
    DataFixture::SetUp();
    m_pDevice->m_strDataPath = m_folder.Path();
    RegisterGuildInstanceTypes();
    RegisterGuildPacketHandlers();
    ClientAnswerLinks::Register(std::make_unique<stGuildScreenSections>());
    std::string strFile = "{";
    std::vector<std::string> listTable = {"GUILD_TEMPLATE", "ITEM_TEMPLATE", "STAT_SHEET"};
    for (std::string& strExtra : ExtraTables()) listTable.push_back(std::move(strExtra));
    for (const std::string& szKey : listTable) {
      std::string strText = ContentTable(szKey);
      ASSERT_FALSE(strText.empty()) << szKey;
      EditTable(szKey, strText);
      if (HasFatalFailure()) return;
      if (strFile.size() > 1) strFile += ',';
      strFile.append("\"").append(GameDataManager::PackText(szKey)).append("\":\"");
      strFile.append(GameDataManager::PackText(strText)).append("\"");
    }
    strFile += '}';
    ASSERT_TRUE(GameDataManager::Instance()->_LoadData(strFile));
    GuildTemplateManager::Instance();
    ItemTemplateManager::Instance();
    SetUpScreens();
    if (HasFatalFailure()) return;
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(m_lUser);
    UserManager::Instance()->GetSelf()->USER_INSTANCE().USER_ID(m_lUser);
    if (m_lNow != 0) VornaTimeManager::Instance()->_RefreshTime(m_lNow);

    // The community server the local game server forwards to, with the same rules.
    net::SetWebSockets(std::make_unique<net::BeastWebSocketFactory>());
    std::string strError;
    if (m_lNow != 0) m_Community.SetClock([this] { return m_lClock.load(); });
    m_Community.SetLoginCheck(community::TrustingLoginCheck());
    ASSERT_TRUE(m_Community.LoadGameData(strFile, strError)) << strError;
    ASSERT_TRUE(m_Community.Start(strError)) << strError;
    m_strSavedAddress = VornaString::COMMUNITY_SERVER_IP;
    m_strSavedTestAddress = VornaString::COMMUNITY_TEST_SERVER_IP;
    VornaString::COMMUNITY_SERVER_IP = m_Community.Address();
    VornaString::COMMUNITY_TEST_SERVER_IP = m_Community.Address();
    engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    auto pStore = std::make_unique<BaseDataBase>();
    pStore->InitData();
    pStore->USER_INSTANCE().USER_ID(m_lUser);
    m_pServer->m_Database = std::move(pStore);
    m_pServer->COMMUNITY().SetUpCommunitySocket();
    ASSERT_TRUE(PumpUntil([] { return Link().CONNECT_PROCESS() == eConnectProcess::LOGIN_COMPLETE; }));
  }
  void TearDown() override {
    if (m_pServer) m_pServer->COMMUNITY().CloseCommunitySocket();
    DataFixture::TearDown();
    m_Community.Stop();
    VornaString::COMMUNITY_SERVER_IP = m_strSavedAddress;
    VornaString::COMMUNITY_TEST_SERVER_IP = m_strSavedTestAddress;
  }

  static std::string ContentTable(const std::string& strKey) {
    std::ifstream file(std::string(VORNA_SOURCE_CONTENT_DIR) + "/tables/" + strKey + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static VirtualServerCommunity& Link() { return ClientNetworkManager::Instance()->VIRTUAL_SERVER()->COMMUNITY(); }
  // Frames of the link's pump, with real time between them for the sockets, until done.
  template <class F>
  bool PumpUntil(F fnDone) {
    return WaitForThreads([&] {
      world.Tick(VirtualServerCommunity::kPumpSeconds);
      return fnDone();
    });
  }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.1);
  }
  static bool Click(engine::GameObject& root, const char* szPath) {
    engine::GameObject* pObject = ui::FindInChildren(root, szPath, false);
    return pObject && ui::EventSystem::Click(*pObject);
  }

  // The game's clock and the community server's, moved together.
  void SetNow(int64_t lTicks) {
    m_lClock = lTicks;
    VornaTimeManager::Instance()->_RefreshTime(lTicks);
  }
  static bool Pending(ePacketMessageType eType) {
    return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr;
  }
  // Frames run until that request has its answer.
  bool Settle(ePacketMessageType eType) {
    const bool bDone = PumpUntil([eType] { return !Pending(eType); });
    Frames(1);
    return bDone;
  }
  // The made screen of that type while it is alive, else null.
  template <class T>
  T* Shown(eUIType eType) const {
    stUIStatus status;
    engine::GameObject* pObject = m_pUI->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return pObject && !pObject->IsDestroying() ? pObject->GetComponent<T>() : nullptr;
  }
  static GuildInstanceManager& Model() {
    return *UserManager::Instance()->GetSelf()->GetManager<GuildInstanceManager>();
  }
  GuildMemberInstanceData* Own() const { return Model().GetMemberData(m_lUser); }
  GuildInstanceData* OwnGuild() const { return Model().GetMemberGuild(m_lUser); }
  // The player founds an auto-join guild through the local game server, which takes the cost.
  void FoundOwnGuild(const std::string& strName) {
    auto* pItems = m_pServer->DATABASE()->GetManager<ItemInstanceManager>();
    const GuildMakeCondition& make = GuildTemplateManager::Instance()->GetGuildMakeCondition();
    ASSERT_TRUE(pItems->IncreaseItem(make.REQUIRE_TKEY_1, make.REQUIRE_COUNT_1));
    stGuildMakeData data;
    data.GUILD_NAME = strName;
    ClientNetworkManager::Instance()->SendGuildMake(data, nullptr);
    ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MAKE));
    ASSERT_NE(OwnGuild(), nullptr);
  }

  const int64_t m_lUser;
  const int64_t m_lNow;
  std::atomic<int64_t> m_lClock;
  TempFolder m_folder;
  community::CommunityServer m_Community;
  std::string m_strSavedAddress;
  std::string m_strSavedTestAddress;
  VirtualServerManager* m_pServer = nullptr;
  UIManager* m_pUI = nullptr;
};
