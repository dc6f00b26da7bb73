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
#include "game/WholeGameFixture.h"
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

namespace {

class ComebackFlowTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // The test answers the comeback screen itself and counts the gold: the player only gets it
    // to the stage.
    m_PlayChoices = stPlayChoices{false, false, false};
  }
  void OnBoot() override {
    auto pAds = std::make_unique<services::LocalRewardedAds>();
    m_pAds = pAds.get();
    platform::Services::SetRewardedAds(std::move(pAds));
  }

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
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Comeback), nullptr);

  // The device sleeps for an hour; the first request after it pays the offline progress.
  Frame(3600);
  ASSERT_TRUE(PlayUntil([&] { return ShownScreen(eUIType::Pf_Ui_Comeback) != nullptr; }, 900));
  engine::GameObject* pScreen = ShownScreen(eUIType::Pf_Ui_Comeback);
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
  ASSERT_TRUE(PlayUntil([&] { return ShownScreen(eUIType::Pf_Ui_Comeback_Succeess_Popup) != nullptr; }, 300));
  EXPECT_EQ(m_pAds->ShowCount(), 1);
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Comeback), nullptr);
  engine::GameObject* pPopup = ShownScreen(eUIType::Pf_Ui_Comeback_Succeess_Popup);
  EXPECT_EQ(pPopup->GetComponent<UI_Comeback_Gold_Main>()->m_GoldLabel->Text(),
            VornaGlobal::ConvertVornaNumber(dOffLineGold, 0));
  EXPECT_GE(Gold(), dGoldBefore + dOffLineGold);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pPopup, UI_Comeback_Gold_Main::kCloseButton)));
  Frame();
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Comeback_Succeess_Popup), nullptr);
}

}  // namespace
