// The altar played by the headless player with the whole game on one data folder. The altars open
// at stage 20, beyond a short run, so the account is taken past it: both copies of its records
// hold a best stage of 21, the "ALTAR_1" every new account gets has stood for a day, and there is
// gold for the upgrades.

#include <gtest/gtest.h>

#include <string>

#include "app/game/HeadlessPlayer.h"
#include "buildings/AltarInstanceData.h"
#include "buildings/AltarInstanceManager.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

constexpr int64_t kAltarFlowDay = 864'000'000'000;

class WholeGameAltarTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // Nothing else spends the gold or takes the quick menu meanwhile.
    m_PlayChoices.m_bLevelUp = false;
    m_PlayChoices.m_bOffers = false;
    m_PlayChoices.m_bShop = false;
    m_PlayChoices.m_bDungeon = false;
    m_PlayChoices.m_bRefinery = false;
  }
  static UserData* ServerUser() {
    VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? pServer->DATABASE() : nullptr;
  }
  static AltarInstanceData* FirstAltar(UserData* pUser) {
    auto* pAltars = pUser ? pUser->GetManager<AltarInstanceManager>() : nullptr;
    return pAltars ? pAltars->GetInstanceData(std::string_view("ALTAR_1")) : nullptr;
  }
};

TEST_F(WholeGameAltarTest, PastStageTwentyTheFullAltarIsCollectedAndUpgradedFromTheQuickMenu) {
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  EXPECT_FALSE(PlayedStep("altar ")) << "below stage 20 the badge stays off";
  const int64_t lLongAgo = VornaTimeManager::Instance()->CURRENT_TICKS() - kAltarFlowDay;
  for (UserData* pUser : {UserManager::Instance()->GetSelf(), ServerUser()}) {
    ASSERT_NE(pUser, nullptr);
    pUser->GetManager<InfoInstanceManager>()->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 21);
    pUser->GetManager<ItemInstanceManager>()->IncreaseItem(eItemType::ITEM_TYPE_GOLD, 30000);
    AltarInstanceData* pAltar = FirstAltar(pUser);
    ASSERT_NE(pAltar, nullptr) << "a new account's altar";
    pAltar->RUN_TIME(lLongAgo);
  }

  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("altar screen closed"); }, 3000)) << Lines();
  EXPECT_TRUE(PlayedStep("altar badge on")) << Lines();
  EXPECT_TRUE(PlayedStep("altar collected: ALTAR_1 at ")) << Lines();
  EXPECT_TRUE(PlayedStep("altar storage upgrade: ALTAR_1 from level 1")) << Lines();
  EXPECT_TRUE(PlayedStep("altar make upgrade: ALTAR_1 from level 1")) << Lines();
  EXPECT_GE(m_player.ALTAR_ACTIONS(), 3);
  const AltarInstanceData* pServerAltar = FirstAltar(ServerUser());
  ASSERT_NE(pServerAltar, nullptr);
  EXPECT_GE(pServerAltar->STORAGE_LEVEL(), 2);
  EXPECT_GE(pServerAltar->MAKE_LEVEL(), 2);
  EXPECT_GT(pServerAltar->RUN_TIME(), lLongAgo) << "collecting starts the altar over";
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Altar), nullptr);
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Altar_Popup), nullptr);
}

}  // namespace
