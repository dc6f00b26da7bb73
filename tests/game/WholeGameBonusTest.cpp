// The speed screen, the secret shop and the event chest played by the headless player with the
// whole game on one data folder. The speed ad is a first run's; the secret shop rolls after 20
// clears and the sample's drop event pays gold, so those two start from an account taken one
// clear short of the roll, or holding an event chest.

#include <gtest/gtest.h>

#include <string>

#include "app/game/HeadlessPlayer.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "platform/engine/Engine.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/SecretShopInstanceData.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/SpeedInstanceData.h"
#include "shop/SpeedInstanceManager.h"

namespace {

constexpr int64_t kBonusMinuteTicks = 600'000'000;

class WholeGameBonusTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // Nothing else takes the stage's screens meanwhile; each test picks its own step.
    for (bool* pChoice :
         {&m_PlayChoices.m_bOffers, &m_PlayChoices.m_bShop, &m_PlayChoices.m_bDungeon, &m_PlayChoices.m_bTower,
          &m_PlayChoices.m_bRefinery, &m_PlayChoices.m_bHeroGrowth, &m_PlayChoices.m_bArtifacts,
          &m_PlayChoices.m_bAltar, &m_PlayChoices.m_bSecretShop, &m_PlayChoices.m_bSpeed, &m_PlayChoices.m_bEventChest,
          &m_PlayChoices.m_bPets, &m_PlayChoices.m_bTombs})
      *pChoice = false;
    m_PlayChoices.m_bBattleSoul = false;
  }
  static UserData* BonusServerUser() {
    VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? pServer->DATABASE() : nullptr;
  }
  static SecretShopInstanceData* SecretShop(UserData* pUser) {
    auto* pShops = pUser ? pUser->GetManager<SecretShopInstanceManager>() : nullptr;
    return pShops ? pShops->GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET) : nullptr;
  }
  bool Closed(eUIType eType) {
    return PlayUntil([eType] { return ShownScreen(eType) == nullptr; }, 300);
  }
};

TEST_F(WholeGameBonusTest, AFirstRunWatchesTheSpeedAdAndRunsAtDoubleSpeed) {
  for (const bool bSpeed : {true, false}) {
    SCOPED_TRACE(bSpeed ? "speed on" : "speed off");
    m_PlayChoices.m_bSpeed = bSpeed;
    Boot();
    ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
    const auto fnCash = [] {
      const auto* pItems = BonusServerUser() ? BonusServerUser()->GetManager<ItemInstanceManager>() : nullptr;
      return pItems ? pItems->GetItemCount("CASH") : 0.0;
    };
    const double dCashBefore = fnCash();
    const bool bDone = PlayUntil([&] { return PlayedStep("speed: x2 time "); }, bSpeed ? 1800 : 600);
    EXPECT_EQ(bDone, bSpeed) << Lines();
    EXPECT_EQ(m_player.SPEED_ADS(), bSpeed ? 1 : 0);
    if (!bSpeed) continue;
    EXPECT_TRUE(Played("speed: the ad's x2 time added")) << Lines();
    EXPECT_TRUE(PlayedStep("speed: x2 time ") && Lines().find(", boost on") != std::string::npos) << Lines();
    // The new account's 30 minutes, less what the run used, and the ad's 30 more.
    const SpeedInstanceData* pBank =
        BonusServerUser()->GetManager<SpeedInstanceManager>()->GetInstanceData(eSpeedInfoKey::DOUBLE);
    ASSERT_NE(pBank, nullptr);
    EXPECT_GT(pBank->REST_TICKS(), 50 * kBonusMinuteTicks);
    EXPECT_GE(fnCash(), dCashBefore) << "the ad's time costs no premium currency";
    EXPECT_FLOAT_EQ(engine::World().TimeScale(), 2) << "the status line's speed";
    EXPECT_TRUE(Closed(eUIType::Pf_Ui_Stage_Speed));
  }
}

TEST_F(WholeGameBonusTest, OneClearShortOfTheRollTheNewListsFirstAffordableProductIsBought) {
  m_PlayChoices.m_bSecretShop = true;
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  // The local game server gives a new account its first list on its next update pass.
  ASSERT_TRUE(
      PlayUntil([&] { return SecretShop(UserManager::Instance()->GetSelf()) && SecretShop(BonusServerUser()); }, 900));
  const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
  ASSERT_NE(pTemplate, nullptr);
  const int64_t lShort = pTemplate->REQUIRE_STAGE_CONDITION() - 1;
  for (UserData* pUser : {UserManager::Instance()->GetSelf(), BonusServerUser()}) {
    SecretShopInstanceData* pShop = SecretShop(pUser);
    pShop->CONDITION_VALUE(lShort);
    pShop->RefreshRedPointCondition(eRedPointType::NO);
  }
  ASSERT_TRUE(PlayUntil([&] { return SecretShop(BonusServerUser())->CONDITION_VALUE() < lShort; }, 1800))
      << "the next clear rolls a new list";
  const int nBefore = m_player.SECRET_PURCHASES();
  const size_t nLines = m_listPlayer.size();
  const auto BoughtSince = [&] {
    for (size_t n = nLines; n < m_listPlayer.size(); ++n)
      if (m_listPlayer[n].rfind("secret shop: bought SHOP_SECRET_", 0) == 0) return true;
    return false;
  };
  ASSERT_TRUE(PlayUntil(BoughtSince, 1800)) << Lines();
  EXPECT_EQ(m_player.SECRET_PURCHASES(), nBefore + 1);
  const SecretShopInstanceData* pServerShop = SecretShop(BonusServerUser());
  EXPECT_EQ(pServerShop->REDPOINT_TYPE(), eRedPointType::NO) << "the opening saw the new list";
  int nBought = 0;
  for (const stSecretShopData& entry : pServerShop->LIST_SECRET_SHOP_DATA()) nBought += entry.BUY_COUNT;
  EXPECT_EQ(nBought, 1);
  EXPECT_TRUE(Closed(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store));
}

TEST_F(WholeGameBonusTest, AHeldEventChestIsOpenedFromTheEventChestScreen) {
  m_PlayChoices.m_bEventChest = true;
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  // The account holds one on the local game server; its next answer tells the client.
  ItemInstanceManager* pServerItems = BonusServerUser()->GetManager<ItemInstanceManager>();
  ASSERT_TRUE(pServerItems->IncreaseItem("CHEST_EVENT", 1));
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("event chest opened: "); }, 2400)) << Lines();
  EXPECT_TRUE(PlayedStep("event chest opened: 1 CHEST_EVENT, granted ")) << Lines();
  EXPECT_TRUE(PlayedStep("reward popup closed: ")) << Lines();
  EXPECT_EQ(m_player.EVENT_CHEST_OPENINGS(), 1);
  EXPECT_EQ(pServerItems->GetItemCount("CHEST_EVENT"), 0);
  EXPECT_TRUE(Closed(eUIType::Pf_Ui_Chest_Event_Christmas_2018));
}

}  // namespace
