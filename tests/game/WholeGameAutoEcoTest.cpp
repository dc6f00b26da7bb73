// The auto level-up pass and eco mode played by the headless player with the whole game on one
// data folder: a new account buys the day pass with the premium currency it starts with, and eco
// mode covers the running campaign, whose stages keep advancing, at a high time factor.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "account/OptionManager.h"
#include "app/game/HeadlessPlayer.h"
#include "core/VornaTimeManager.h"
#include "core/ui/eUIType.h"
#include "data/UserData.h"
#include "game/WholeGameFixture.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/AutoInstanceData.h"
#include "stage/AutoInstanceManager.h"

namespace {

constexpr int64_t kAutoEcoDayTicks = 864'000'000'000;

class WholeGameAutoEcoTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    for (bool* pChoice :
         {&m_PlayChoices.m_bOffers, &m_PlayChoices.m_bShop, &m_PlayChoices.m_bDungeon, &m_PlayChoices.m_bTower,
          &m_PlayChoices.m_bRefinery, &m_PlayChoices.m_bHeroGrowth, &m_PlayChoices.m_bArtifacts,
          &m_PlayChoices.m_bAltar, &m_PlayChoices.m_bSecretShop, &m_PlayChoices.m_bSpeed, &m_PlayChoices.m_bEventChest,
          &m_PlayChoices.m_bAccount, &m_PlayChoices.m_bAutoLevelUp})
      *pChoice = false;
    m_PlayChoices.m_bBattleSoul = false;
  }
  static UserData* AutoEcoServerUser() {
    VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? pServer->DATABASE() : nullptr;
  }
  // The number after "stage " in the player's first line that starts so.
  int EcoStage(const std::string& strPrefix) const {
    for (const std::string& strLine : m_listPlayer) {
      if (strLine.rfind(strPrefix, 0) != 0) continue;
      const size_t nAt = strLine.rfind("stage ");
      return nAt == std::string::npos ? -1 : std::atoi(strLine.c_str() + nAt + 6);
    }
    return -1;
  }
  // Frames of a third of a second: the game runs ten times as fast as the 30 frames a second.
  bool PlayFastUntil(const std::function<bool()>& fnDone, int nFrames) {
    for (int i = 0; i < nFrames; ++i) {
      if (fnDone()) return true;
      Frame(1.0 / 3);
    }
    return fnDone();
  }
};

TEST_F(WholeGameAutoEcoTest, ANewAccountBuysTheDayPassFromTheHeroStrip) {
  m_PlayChoices.m_bAutoLevelUp = true;
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("auto level-up: the DAY pass bought, it ends "); }, 1800)) << Lines();
  const auto* pAutos = AutoEcoServerUser()->GetManager<AutoInstanceManager>();
  const AutoInstanceData* pPass = pAutos ? pAutos->GetInstanceData(eAutoInstanceType::LEVEL_UP) : nullptr;
  ASSERT_NE(pPass, nullptr);
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  EXPECT_GT(pPass->END_TICKS(), lNow + kAutoEcoDayTicks - 600'000'000);
  EXPECT_LE(pPass->END_TICKS(), lNow + kAutoEcoDayTicks);
  EXPECT_TRUE(PlayUntil([] { return ShownScreen(eUIType::Pf_Ui_Auto_LevelUP) == nullptr; }, 300));
  // Bought once a run.
  PlayUntil([] { return false; }, 300);
  EXPECT_EQ(Lines().find("auto level-up: the DAY pass bought"), Lines().rfind("auto level-up: the DAY pass bought"));
}

TEST_F(WholeGameAutoEcoTest, EcoModeCoversTheCampaignWhileItsStagesAdvance) {
  m_PlayChoices.m_dEcoSeconds = 240;
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  ASSERT_TRUE(PlayFastUntil([&] { return PlayedStep("eco: on, battery "); }, 3000)) << Lines();
  EXPECT_TRUE(OptionManager::Instance()->ECO_MODE());
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Top_Wealth), nullptr) << "the top bar hides";
  ASSERT_TRUE(PlayFastUntil([&] { return PlayedStep("eco: off after "); }, 3000)) << Lines();
  EXPECT_GT(EcoStage("eco: off after "), EcoStage("eco: on, ")) << Lines();
  EXPECT_TRUE(PlayFastUntil([] { return !OptionManager::Instance()->ECO_MODE(); }, 30));
  EXPECT_NE(ShownScreen(eUIType::Pf_Ui_Top_Wealth), nullptr) << "the top bar is back";
}

}  // namespace
