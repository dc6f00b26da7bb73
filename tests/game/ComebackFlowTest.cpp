// A new player's way back after time away, with the whole game on one data folder: the first
// start makes the account, the second plays the campaign, the device then sleeps for an hour, and
// the comeback screen that follows is claimed by watching a video.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/NetworkingController.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "local/partner/PartnerService.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/net/Http.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "screens/stage/UI_ComeBack.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

class ComebackFlowTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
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

  void Boot() {
    engine::ResetRuntime();
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    InstallGame();
    auto pAds = std::make_unique<services::LocalRewardedAds>();
    m_pAds = pAds.get();
    platform::Services::SetRewardedAds(std::move(pAds));
    engine::GameObject* pNetworking = engine::GameObject::Create("NetworkingController");
    auto* pController = pNetworking->AddComponent<NetworkingController>();
    pController->serverAddr = partner::PartnerService::kAddress;
    pController->svPort = m_pPartner->Port();
    engine::DontDestroyOnLoad(pNetworking);
    cloud::Open(m_data / "cloud.db", std::string(VORNA_CONTENT_DIR) + "/cloud_seed.json");
    VornaGlobal::GetFirebaseRoot().Child("VERSION_WHITELIST").SetRawJsonValueAsync("\"1.0.0\"");
    cloud::WaitIdle();
    m_listPlayer.clear();
    // The test answers the comeback screen itself and counts the gold: the player only gets it
    // to the stage.
    m_player = HeadlessPlayer([this](const std::string& strLine) { m_listPlayer.push_back(strLine); },
                              stPlayChoices{false, false, false});
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
  }
  void Frame(double dSeconds = 1.0 / 30) {
    platform::Services::Http().WaitForActivity(1);
    world.Tick(dSeconds);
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
  bool Played(const std::string& strLine) const {
    for (const std::string& str : m_listPlayer) {
      if (str == strLine) return true;
    }
    return false;
  }
  std::string Lines() const {
    std::string strAll;
    for (const std::string& str : m_listPlayer) strAll += str + "\n";
    return strAll;
  }
  static engine::GameObject* Screen(eUIType eType) {
    stUIStatus status;
    engine::GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  static double Gold() { return UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>()->GetGoldCount(); }

  static inline std::atomic<int64_t> s_lPartnerNow{638'773'686'000'000'000};
  std::unique_ptr<partner::PartnerService> m_pPartner;
  TempFolder m_data;
  TempFolder m_packaged;
  HeadlessPlayer m_player;
  std::vector<std::string> m_listPlayer;
  services::LocalRewardedAds* m_pAds = nullptr;
};

TEST_F(ComebackFlowTest, AfterAnHourAwayTheComebackScreenShowsTheProgressAndAVideoClaimsTheGoldAgain) {
  Boot();
  // The new account plays the prologue and picks its nickname on the way to the first stage.
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  for (int i = 0; i < 120; ++i) Frame();  // the new account's first save
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 900)) << Lines();
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(Screen(eUIType::Pf_Ui_Comeback), nullptr);

  // The device sleeps for an hour; the first request after it pays the offline progress.
  Frame(3600);
  ASSERT_TRUE(PlayUntil([&] { return Screen(eUIType::Pf_Ui_Comeback) != nullptr; }, 900));
  engine::GameObject* pScreen = Screen(eUIType::Pf_Ui_Comeback);
  const auto* pComeback = pScreen->GetComponent<UI_ComeBack_Main>();
  // A new player's offline run cannot pass the best stage reached: it stays on it, and is paid.
  const int nFrom = std::stoi(pComeback->m_PrevStageLabel->Text());
  EXPECT_GE(nFrom, 1);
  EXPECT_GE(std::stoi(pComeback->m_NextStageLabel->Text()), nFrom);
  EXPECT_FALSE(pComeback->m_OffLineTimeLabel->Text().empty());
  const double dOffLineGold = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE()->LAST_OFFLINE_GOLD();
  ASSERT_GT(dOffLineGold, 0);

  const double dGoldBefore = Gold();
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pScreen, UI_ComeBack_Main::kADSButton)));
  ASSERT_TRUE(PlayUntil([&] { return Screen(eUIType::Pf_Ui_Comeback_Succeess_Popup) != nullptr; }, 300));
  EXPECT_EQ(m_pAds->ShowCount(), 1);
  EXPECT_EQ(Screen(eUIType::Pf_Ui_Comeback), nullptr);
  engine::GameObject* pPopup = Screen(eUIType::Pf_Ui_Comeback_Succeess_Popup);
  EXPECT_EQ(pPopup->GetComponent<UI_Comeback_Gold_Main>()->m_GoldLabel->Text(),
            VornaGlobal::ConvertVornaNumber(dOffLineGold, 0));
  EXPECT_GE(Gold(), dGoldBefore + dOffLineGold);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pPopup, UI_Comeback_Gold_Main::kCloseButton)));
  Frame();
  EXPECT_EQ(Screen(eUIType::Pf_Ui_Comeback_Succeess_Popup), nullptr);
}

}  // namespace
