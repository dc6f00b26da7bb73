// A new player's first rebirth with the whole game on one data folder: once the campaign stands
// still at the rebirth stage, the player opens the rebirth screen from the stage, takes the normal
// kind, confirms it and closes the result popup. The sample's rebirth stage lies beyond a short
// run, so the rules here open it at stage 3, and the heroes are made to lose there.

#include <gtest/gtest.h>

#include <string>

#include "app/game/HeadlessPlayer.h"
#include "core/ui/UIManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "growth/RebirthFactory.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"

namespace {

class RebirthFlowTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // Without level-ups the heroes stop climbing soon, and the player's patience runs out.
    m_PlayChoices.m_bLevelUp = false;
    m_PlayChoices.m_bOffers = false;
    // The dungeon's and the tower's runs would spend the minutes the stall is counted in.
    m_PlayChoices.m_bDungeon = false;
    m_PlayChoices.m_bTower = false;
    m_PlayChoices.m_bBattleSoul = false;
  }
  static int CampaignStage() {
    const UserData* pSelf = UserManager::Instance()->GetSelf();
    const auto* pStages = pSelf ? pSelf->GetManager<StageInstanceManager>() : nullptr;
    const StageInstanceData* pCampaign = pStages ? pStages->GetStageInstanceData(1, 1) : nullptr;
    return pCampaign ? pCampaign->CURRENT_STAGE() : 0;
  }
};

TEST_F(RebirthFlowTest, TheStalledCampaignRebirthsFromTheStageScreen) {
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  RebirthFactory::Instance()->_LoadRebirthFactory(R"({"PUBLIC":[{"TYPE":"MIN_REBIRTH_STAGE","VALUE":"3"}]})");
  for (int i = 0; i < 5 * 60 * 8 && CampaignStage() < 3; ++i) Frame(0.2);
  ASSERT_GE(CampaignStage(), 3) << Lines();
  // The heroes lose from here on: each loss is a stage result that does not raise the stage.
  for (int i = 0; i < 20 * 60 && !PlayedStep("rebirth from stage "); ++i) {
    if (i % 30 == 0 && !PlayedStep("rebirth button pressed")) GameManager::Instance()->RestartStage();
    Frame(0.2);
  }
  ASSERT_TRUE(PlayedStep("rebirth from stage ")) << Lines();
  EXPECT_TRUE(PlayedStep("rebirth button pressed on stage "));
  EXPECT_EQ(m_player.REBIRTHS(), 1);
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Rebirth), nullptr);
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Rebirth_Success_Popup), nullptr);
  EXPECT_TRUE(PlayedStep("rebirth from stage 3: back on stage 1")) << Lines();
  EXPECT_LT(CampaignStage(), 3);
}

}  // namespace
