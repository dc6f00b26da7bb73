// The whole game logging in through the real path twice on one data folder: the title's guest
// button at the local partner service, then LOGIN. The first start makes a new account (the load
// from the embedded cloud database, the answer, the first save) and its touch leads to the
// prologue; the second start presses the login the first one remembered, loads that account back
// with what the first one changed, and its touch starts stage 1-1.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "account/GameLoginSystem.h"
#include "account/NaverCafeManager.h"
#include "account/NetworkingController.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "local/partner/PartnerService.h"
#include "missions/MissionInstanceData.h"
#include "missions/MissionInstanceManager.h"
#include "missions/PostBoxInstanceData.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "platform/net/Http.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

class GameLoginTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
    // The partner service keeps its accounts in the data folder, as the game's own does.
    m_pPartner = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
        m_data.Path(), VornaString::PARTNER_VERIFY_TEXT, [] { return s_lPartnerNow.load(); }, ""});
    std::string strError;
    ASSERT_TRUE(m_pPartner->Start(strError)) << strError;
  }
  void TearDown() override {
    engine::ResetRuntime();
    m_pPartner->Stop();
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  // A start of the game as the executable makes it: a fresh runtime, the cloud database in the
  // data folder, the content from the build's packed folder.
  void Boot() {
    engine::ResetRuntime();
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    InstallGame();
    engine::GameObject* pNetworking = engine::GameObject::Create("NetworkingController");
    auto* pController = pNetworking->AddComponent<NetworkingController>();
    pController->serverAddr = partner::PartnerService::kAddress;
    pController->svPort = m_pPartner->Port();
    engine::DontDestroyOnLoad(pNetworking);
    cloud::Open(m_data / "cloud.db", std::string(VORNA_CONTENT_DIR) + "/cloud_seed.json");
    VornaGlobal::GetFirebaseRoot().Child("VERSION_WHITELIST").SetRawJsonValueAsync("\"1.0.0\"");
    cloud::WaitIdle();
    m_listPlayer.clear();
    // The tests count the gold they add: the player only logs in and reaches the stage.
    stPlayChoices choices{false, false, false};
    // The mail the tests count stays in the mailbox.
    choices.m_bMail = false;
    choices.m_strLogin = m_strLogin;
    m_player = HeadlessPlayer([this](const std::string& strLine) { m_listPlayer.push_back(strLine); }, choices);
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
  }
  void Frame() {
    platform::Services::Http().WaitForActivity(1);
    world.Tick(1.0 / 30);
    s_lPartnerNow = world.UtcNowTicks();
    cloud::WaitIdle();
    m_player.Step();
  }
  bool PlayUntil(const std::function<bool()>& fnDone, int nFrames = 3600) {
    for (int i = 0; i < nFrames; ++i) {
      if (fnDone()) return true;
      Frame();
    }
    return fnDone();
  }
  void Play(double dSeconds) {
    for (int i = 0; i < static_cast<int>(dSeconds * 30); ++i) Frame();
  }
  bool Played(const std::string& strLine) const {
    for (const std::string& str : m_listPlayer) {
      if (str == strLine) return true;
    }
    return false;
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // The server copy's mails of that title.
  static int Mails(const std::string& strTitle) {
    int nCount = 0;
    for (const auto& [lID, pPost] :
         Server()->DATABASE()->GetManager<PostBoxInstanceManager>()->DIC_POSTBOX_INSTANCE_DATA()) {
      nCount += pPost->TITLE() == strTitle ? 1 : 0;
    }
    return nCount;
  }
  // Each mission record as "id/set/key/level/special level", sorted: the store hands records
  // back in an order of its own.
  static std::vector<std::string> MissionRecords(const UserData& user) {
    std::vector<std::string> listRecords;
    const MissionInstanceManager* pMissions = user.GetManager<MissionInstanceManager>();
    if (!pMissions) return listRecords;
    for (const BaseInstanceData* pData : pMissions->GetInstanceDataList()) {
      const auto* pMission = static_cast<const MissionInstanceData*>(pData);
      listRecords.push_back(pMission->UNIQUE_ID_STRING() + "/" +
                            std::to_string(static_cast<int32_t>(pMission->MISSION_TYPE())) + "/" +
                            pMission->MISSION_TEMPLATE_KEY() + "/" + std::to_string(pMission->MISSION_LEVEL()) + "/" +
                            std::to_string(pMission->MISSION_SPECIAL_LEVEL()));
    }
    std::sort(listRecords.begin(), listRecords.end());
    return listRecords;
  }
  static VirtualServerManager* Server() { return ClientNetworkManager::Instance()->VIRTUAL_SERVER(); }

  static inline std::atomic<int64_t> s_lPartnerNow{638'773'686'000'000'000};
  std::unique_ptr<partner::PartnerService> m_pPartner;
  std::string m_strLogin;  // the headless player's --login
  TempFolder m_data;
  TempFolder m_packaged;
  HeadlessPlayer m_player;
  std::vector<std::string> m_listPlayer;
};

TEST_F(GameLoginTest, TheSecondStartLoadsTheAccountTheFirstStartMadeAndChanged) {
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); }));
  EXPECT_TRUE(Played("first start: the guest button pressed"));
  EXPECT_TRUE(Played("logged in: new account"));
  EXPECT_EQ(platform::Services::Prefs().GetString("LAST_LOGIN", ""), "GUEST");
  const std::string strGuest = GameLoginSystem::Instance()->GetUserID();
  EXPECT_EQ(strGuest.rfind("guest-", 0), 0u) << strGuest;
  ASSERT_TRUE(Server() && Server()->LOAD_COMPLETE());
  ASSERT_TRUE(Self());
  const int64_t lUserID = Self()->USER_INSTANCE().USER_ID();
  const double dGold = Self()->GetManager<ItemInstanceManager>()->GetGoldCount();

  // Progress on the server's copy, saved by the save that follows the next request.
  ASSERT_TRUE(Server()->DATABASE()->GetManager<ItemInstanceManager>()->IncreaseItem(eItemType::ITEM_TYPE_GOLD, 123));
  ClientNetworkManager::Instance()->_SendPacket(ePacketMessageType::ECHO, json::Node::MakeObject(), {});
  Play(4.0);
  // The new account's touch leads to the prologue, played step by step to its nickname popup;
  // the chosen nickname is stored and the campaign's first stage starts.
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 900))
      << ::testing::PrintToString(m_listPlayer);
  EXPECT_TRUE(Played("touch to start: to the prologue"));
  EXPECT_TRUE(Played("the prologue played through: Next pressed 11 times"));
  EXPECT_TRUE(Played("the nickname popup is shown"));
  EXPECT_FALSE(m_player.STOPPED());
  EXPECT_EQ(StateManager::Instance()->CURRENT_STATE()->STATE_TYPE(), eStateType::STATE_TYPE_STAGE);
  const std::string strNickname = Self()->USER_INSTANCE().NICK_NAME();
  EXPECT_EQ(strNickname.rfind("Hero", 0), 0u) << strNickname;
  EXPECT_TRUE(Played("nickname typed: " + strNickname));
  EXPECT_TRUE(Played("nickname confirmed: " + strNickname));
  // The community page's article numbers came with the game data.
  EXPECT_EQ(NaverCafeManager::Instance()->GetArticleID(eArticleIDType::EVENT_DEBUG_2018_02), 2018);
  // The first login built every mission set, the first answers paid the free portrait, and the
  // client holds what the server holds.
  const std::vector<std::string> listMissions = MissionRecords(*Server()->DATABASE());
  EXPECT_EQ(listMissions.size(), 11u) << ::testing::PrintToString(listMissions);
  EXPECT_EQ(MissionRecords(*Self()), listMissions);
  const MissionInstanceManager* pServerMissions = Server()->DATABASE()->GetManager<MissionInstanceManager>();
  const MissionInstanceData* pRachel = pServerMissions->GetPortrait(std::string("MISSION_PORTRAIT_RACHEL"));
  ASSERT_NE(pRachel, nullptr);
  EXPECT_TRUE(pRachel->IsMax());
  EXPECT_EQ(Server()->DATABASE()->GetManager<ItemInstanceManager>()->GetItemCount(std::string("PORTRAIT_RACHEL")), 1);

  Boot();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); }));
  EXPECT_TRUE(Played("the last login was GUEST: its button pressed"));
  EXPECT_TRUE(Played("logged in: account loaded"));
  EXPECT_EQ(GameLoginSystem::Instance()->GetUserID(), strGuest);
  ASSERT_TRUE(Self());
  EXPECT_EQ(Self()->USER_INSTANCE().USER_ID(), lUserID);
  EXPECT_EQ(Self()->GetManager<ItemInstanceManager>()->GetGoldCount(), dGold + 123);
  EXPECT_EQ(MissionRecords(*Server()->DATABASE()), listMissions) << "the same day rebuilds nothing";
  // A known account's touch starts the first campaign stage.
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 900));
  EXPECT_TRUE(Played("touch to start: STAGE_START for stage 1-1"));
  EXPECT_FALSE(Played("the prologue played through: Next pressed 11 times"));
  EXPECT_EQ(Self()->USER_INSTANCE().NICK_NAME(), strNickname);
  EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), StageManager::Instance()->GetNormalStage());
  EXPECT_FALSE(m_player.STOPPED());
}

TEST_F(GameLoginTest, PlatformLoginsMakeTheirPartnerAccountAndAreRepeatedByTheNextStart) {
  struct stCase {
    const char* m_szLogin;
    const char* m_szButton;
    const char* m_szLast;
    std::string m_strAccount;
  };
  const std::string strDevice = m_pDevice->m_strUniqueId;
  for (const stCase& c : {stCase{"google-play", "Google Play", "GOOGLE_PLAY", "GOOGLEPLAY_g" + strDevice},
                          stCase{"facebook", "Facebook", "FACEBOOK", "FACEBOOK_local-" + strDevice}}) {
    // A player who signed out: the title shows its choices again.
    platform::Services::Prefs().DeleteKey("LAST_LOGIN");
    m_strLogin = c.m_szLogin;
    Boot();
    ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); })) << ::testing::PrintToString(m_listPlayer);
    EXPECT_TRUE(Played(std::string("first start: the ") + c.m_szButton + " button pressed")) << c.m_szLogin;
    EXPECT_EQ(platform::Services::Prefs().GetString("LAST_LOGIN", ""), c.m_szLast);
    EXPECT_EQ(GameLoginSystem::Instance()->GetUserID(), c.m_strAccount);
    ASSERT_TRUE(Self());
    const int64_t lUserID = Self()->USER_INSTANCE().USER_ID();
    // The new account is saved by the save that follows the next request.
    ClientNetworkManager::Instance()->_SendPacket(ePacketMessageType::ECHO, json::Node::MakeObject(), {});
    Play(4.0);

    // The next start repeats the login by itself and loads the same player.
    Boot();
    ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); })) << ::testing::PrintToString(m_listPlayer);
    EXPECT_TRUE(Played("logged in: account loaded")) << c.m_szLogin;
    EXPECT_EQ(GameLoginSystem::Instance()->GetUserID(), c.m_strAccount);
    ASSERT_TRUE(Self());
    EXPECT_EQ(Self()->USER_INSTANCE().USER_ID(), lUserID);
  }
}

TEST_F(GameLoginTest, ALiveEventInItsWindowIsMailedOnceAndStaysPaidAfterTheNextStart) {
  Boot();
  const DateTime today = DateTime(world.UtcNowTicks()).Date();
  auto dateText = [](const DateTime& date) {
    char arrText[16];
    std::snprintf(arrText, sizeof(arrText), "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return std::string(arrText);
  };
  const std::string strEvent =
      R"({"EVENT_TYPE": 1, "START_DATE": ")" + dateText(DateTime(today.Ticks() - DateTime::kTicksPerDay)) +
      R"(", "START_TIME": "00:00", "END_DATE": ")" + dateText(DateTime(today.Ticks() + DateTime::kTicksPerDay)) +
      R"(", "END_TIME": "23:59", "ITEM_TKEY": "GOLD", "ITEM_COUNT": 500,
                                  "POSTBOX_TITLE": "Live gift", "POSTBOX_DESC": ""})";
  {
    // The operators write the events; players only read them.
    const cloud::OperatorWrites asOperator;
    VornaGlobal::GetFirebaseCommunityRoot().Child("PUSH").Child("EVENT").Child("GIFT").SetRawJsonValueAsync(strEvent);
  }
  cloud::WaitIdle();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); }));
  // The periodic pass pays it and the save after its push writes the payment back.
  ASSERT_TRUE(PlayUntil([&] { return Mails("Live gift") == 1; }, 300));
  Play(5.0);
  EXPECT_EQ(Mails("Live gift"), 1);

  Boot();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); }));
  Play(8.0);
  EXPECT_EQ(Mails("Live gift"), 1);
}

}  // namespace
