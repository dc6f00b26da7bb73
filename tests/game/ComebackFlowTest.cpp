// A new player's way back after time away, with the whole game on one data folder: the first
// start makes the account, the second plays the campaign, the device then sleeps for an hour.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game/HeadlessPlayer.h"
#include "core/ui/UIManager.h"
#include "game/WholeGameFixture.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/GameManager.h"
#include "stage/OffLineProcessInfo.h"

namespace {

class ComebackFlowTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // The player only gets the account to the stage; a comeback screen would be closed by it.
    m_PlayChoices = stPlayChoices{false, false, false};
  }
};

TEST_F(ComebackFlowTest, ANewPlayerAnHourAwayIsPaidTheOfflineGoldWithoutAComebackScreen) {
  Boot();
  // The new account plays the prologue and picks its nickname on the way to the first stage.
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  for (int i = 0; i < 120; ++i) Frame();  // the new account's first save
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 900)) << Lines();
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Comeback), nullptr);

  // The device sleeps for an hour; the first request after it pays the offline progress. A new
  // player's offline run cannot pass the best stage reached: it stays on it, and is paid, but a
  // screen showing the same stage twice is not opened.
  Frame(3600);
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("offline reward: "); }, 900)) << Lines();
  EXPECT_GT(ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE()->LAST_OFFLINE_GOLD(), 0);
  const std::shared_ptr<OffLineProcessInfo>& pInfo = GameManager::Instance()->OFFLINE_PROCESS_INFO();
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->START_STAGE(), pInfo->LIMIT_STAGE());
  bool bShown = false;
  for (int i = 0; i < 90; ++i) {
    Frame();
    bShown = bShown || ShownScreen(eUIType::Pf_Ui_Comeback) != nullptr;
  }
  EXPECT_FALSE(bShown) << Lines();
}

}  // namespace
