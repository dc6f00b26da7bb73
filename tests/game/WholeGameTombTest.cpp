// The tomb screen played by the headless player with the whole game on one data folder. The
// free pillager's condition (best stage 5) is given to both copies of the account's records; the
// player reaches campaign stage 3, opens the tomb screen from the quick menu and takes the
// pillager. While the screen shows it, the test starts two tombs by request, as the storage screen
// will, and lets the first finish; the player then looks at the working one and collects the
// finished one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game/HeadlessPlayer.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "platform/ui/Find.h"
#include "screens/tombs/UI_TombArea_Main.h"
#include "screens/tombs/UI_Tomb_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceData.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

constexpr const char* kTombFlowPillager = "CHAR_PILLAGER_DIGGER";
constexpr int64_t kTombFlowQuick = 990'001;
constexpr int64_t kTombFlowHour = 990'002;
constexpr int64_t kTombFlowHourTicks = 36'000'000'000;
constexpr int64_t kTombFlowStorage = 990'100;

class WholeGameTombTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // Nothing else takes the quick menu meanwhile.
    for (bool* pChoice :
         {&m_PlayChoices.m_bOffers, &m_PlayChoices.m_bShop, &m_PlayChoices.m_bDungeon, &m_PlayChoices.m_bTower,
          &m_PlayChoices.m_bRefinery, &m_PlayChoices.m_bHeroGrowth, &m_PlayChoices.m_bArtifacts,
          &m_PlayChoices.m_bAltar, &m_PlayChoices.m_bSecretShop, &m_PlayChoices.m_bSpeed, &m_PlayChoices.m_bEventChest,
          &m_PlayChoices.m_bAccount, &m_PlayChoices.m_bAutoLevelUp, &m_PlayChoices.m_bExchange})
      *pChoice = false;
    m_PlayChoices.m_bBattleSoul = false;
  }
  static UserData* TombFlowServerUser() {
    VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? pServer->DATABASE() : nullptr;
  }
  static int32_t StageNow() {
    GameManager* pGame = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    const StageInstanceData* pRecord = pGame ? pGame->STAGE_INSTANCE_DATA() : nullptr;
    return pRecord ? pRecord->CURRENT_STAGE() : 0;
  }
  // Once the tomb screen shows the pillager taken, both tombs go to both copies and are started.
  void OnFrame() override {
    if (m_nStarted != 0) return;
    if (m_bManagerFlow) {
      _AddWaitingTombs();
      return;
    }
    if (m_bStorageFlow) {
      _FillStorage();
      return;
    }
    engine::GameObject* pScreen = ShownScreen(eUIType::Pf_Ui_Tomb);
    engine::GameObject* pSlot = pScreen ? ui::FindInChildren(*pScreen, "Slots/Slot_1") : nullptr;
    const auto* pItem = pSlot ? pSlot->GetComponent<UI_Tomb_PillageGridItem>() : nullptr;
    const CharacterInstanceData* pPillager = pItem ? pItem->CHAR_INSTANCE_DATA() : nullptr;
    if (!pPillager || !pItem->OBSERVER()) return;
    for (UserData* pUser : {UserManager::Instance()->GetSelf(), TombFlowServerUser()}) {
      auto* pTombs = pUser ? pUser->GetManager<TombInstanceManager>() : nullptr;
      ASSERT_NE(pTombs, nullptr);
      for (const auto& [lID, szKind] : {std::pair{kTombFlowQuick, "TOMB_NORMAL_1"}, {kTombFlowHour, "TOMB_RARE_1"}}) {
        auto pTomb = std::make_unique<TombInstanceData>(lID);
        pTomb->TOMB_TEMPLATE_KEY(szKind);
        pTomb->ACCOUNT_LEVEL(1);
        pTomb->MakeTombItemTKEY(1, {});
        // Stored as a tomb the account already had: a change from here on is sent.
        pTomb->MODIFIER(false);
        pTomb->FRESH_DATA(false);
        ASSERT_TRUE(pTombs->AddInstanceData(std::move(pTomb)));
      }
    }
    const TombInstanceManager* pClient = SelfManager<TombInstanceManager>();
    for (const int64_t lID : {kTombFlowQuick, kTombFlowHour}) {
      ClientNetworkManager::Instance()->SendTombStart(
          pClient->GetInstanceData(lID), pPillager,
          [this](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { m_listStart.push_back(eResult); });
    }
    m_nStarted = 2;
    // The digging took its time: the first tomb is finished and the hour's one has begun.
    const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
    for (UserData* pUser : {UserManager::Instance()->GetSelf(), TombFlowServerUser()}) {
      auto* pTombs = pUser->GetManager<TombInstanceManager>();
      TombInstanceData* pQuick = pTombs->GetInstanceData(kTombFlowQuick);
      TombInstanceData* pHour = pTombs->GetInstanceData(kTombFlowHour);
      ASSERT_TRUE(pQuick && pHour);
      pQuick->END_TIME_TICKS(lNow - 1);
      pHour->START_TIME_TICKS(lNow - 1);
      pHour->END_TIME_TICKS(lNow + kTombFlowHourTicks);
    }
  }

  // Once the pillager is taken, the storage is filled to its capacity on both copies: one tomb of
  // the lowest group (to be sold) and the rest of the next group.
  void _FillStorage() {
    if (m_player.TOMB_GETS() == 0) return;
    const int64_t lCapacity = UI_TombArea_Main::Capacity();
    for (UserData* pUser : {UserManager::Instance()->GetSelf(), TombFlowServerUser()}) {
      auto* pTombs = pUser ? pUser->GetManager<TombInstanceManager>() : nullptr;
      ASSERT_NE(pTombs, nullptr);
      for (int64_t n = 0; n < lCapacity; ++n) {
        auto pTomb = std::make_unique<TombInstanceData>(kTombFlowStorage + n);
        pTomb->TOMB_TEMPLATE_KEY(n == 0 ? "TOMB_NORMAL_1" : "TOMB_ELITE_1");
        pTomb->ACCOUNT_LEVEL(1);
        pTomb->MakeTombItemTKEY(1, {});
        pTomb->MODIFIER(false);
        pTomb->FRESH_DATA(false);
        ASSERT_TRUE(pTombs->AddInstanceData(std::move(pTomb)));
      }
    }
    m_nStarted = 1;
  }

  // Once the pillager is taken, two waiting tombs of the lowest group go to both copies.
  void _AddWaitingTombs() {
    if (m_player.TOMB_GETS() == 0) return;
    for (UserData* pUser : {UserManager::Instance()->GetSelf(), TombFlowServerUser()}) {
      auto* pTombs = pUser ? pUser->GetManager<TombInstanceManager>() : nullptr;
      ASSERT_NE(pTombs, nullptr);
      for (const int64_t lID : {kTombFlowQuick, kTombFlowHour}) {
        auto pTomb = std::make_unique<TombInstanceData>(lID);
        pTomb->TOMB_TEMPLATE_KEY("TOMB_NORMAL_1");
        pTomb->ACCOUNT_LEVEL(1);
        pTomb->MakeTombItemTKEY(1, {});
        pTomb->MODIFIER(false);
        pTomb->FRESH_DATA(false);
        ASSERT_TRUE(pTombs->AddInstanceData(std::move(pTomb)));
      }
    }
    m_nStarted = 1;
  }

  bool m_bManagerFlow = false;
  bool m_bStorageFlow = false;
  int m_nStarted = 0;
  std::vector<ePacketResult> m_listStart;
};

TEST_F(WholeGameTombTest, FromStageThreeTheFreePillagerIsTakenAndItsFinishedTombCollected) {
  // The tombs are started by request here, not from the storage.
  m_PlayChoices.m_bTombStorage = false;
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  for (UserData* pUser : {UserManager::Instance()->GetSelf(), TombFlowServerUser()}) {
    ASSERT_NE(pUser, nullptr);
    pUser->GetManager<InfoInstanceManager>()->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 5);
  }
  // Below stage 3 the tomb screen is left alone.
  for (int i = 0; i < 3600 && StageNow() < 3; ++i) {
    Frame(1.0 / 3);
    ASSERT_FALSE(PlayedStep("tomb ")) << Lines();
  }
  ASSERT_GE(StageNow(), 3) << Lines();

  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("tomb collected: "); }, 3 * 1800)) << Lines();
  EXPECT_TRUE(Played(std::string("tomb pillager taken: ") + kTombFlowPillager)) << Lines();
  EXPECT_TRUE(PlayedStep("the new hero's reveal closed") || PlayedStep("the new hero's popup closed")) << Lines();
  EXPECT_EQ(m_listStart, (std::vector<ePacketResult>{ePacketResult::SUCCESS, ePacketResult::SUCCESS})) << Lines();
  EXPECT_TRUE(PlayedStep(std::string("tomb collected: ") + kTombFlowPillager + ", TOMB_NORMAL_1, rewards ")) << Lines();
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("reward popup closed: Pf_Ui_Reward_ResultPopup"); }, 600)) << Lines();
  EXPECT_EQ(m_player.TOMB_GETS(), 1);
  EXPECT_EQ(m_player.TOMB_COLLECTS(), 1);

  // The server paid the collection and kept the hour's tomb running for the pillager.
  const auto* pServerTombs = TombFlowServerUser()->GetManager<TombInstanceManager>();
  EXPECT_EQ(pServerTombs->GetInstanceData(kTombFlowQuick), nullptr);
  const TombInstanceData* pHour = pServerTombs->GetInstanceData(kTombFlowHour);
  ASSERT_NE(pHour, nullptr);
  EXPECT_EQ(pHour->TARGET_PILLAGER(), kTombFlowPillager);
  EXPECT_EQ(pHour->GetTombStatus(), eTombStatus::RUNNING);
  ASSERT_TRUE(PlayUntil([&] { return Played("tomb screen closed"); }, 600)) << Lines();
}

}  // namespace

// A full storage: the player sells the lowest-rank tomb from its popup, then starts the first
// listed tomb for the free pillager from its reserve area.
TEST_F(WholeGameTombTest, AFullStorageSellsItsLowestRankTombAndTheFirstListedStartsForThePillager) {
  m_bStorageFlow = true;
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  for (UserData* pUser : {UserManager::Instance()->GetSelf(), TombFlowServerUser()}) {
    ASSERT_NE(pUser, nullptr);
    pUser->GetManager<InfoInstanceManager>()->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 5);
  }
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("tomb started: "); }, 3 * 3600)) << Lines();
  EXPECT_TRUE(PlayedStep("tomb sold: TOMB_NORMAL_1, x")) << Lines();
  // The campaign's own rewards may add a tomb of the lowest group: the first listed one starts.
  EXPECT_TRUE(PlayedStep(std::string("tomb started: ") + kTombFlowPillager + ", TOMB_")) << Lines();
  EXPECT_EQ(m_player.TOMB_SALES(), 1);
  EXPECT_EQ(m_player.TOMB_STARTS(), 1);
  // On the server one tomb went for bones and one digs for the pillager.
  const auto* pServerTombs = TombFlowServerUser()->GetManager<TombInstanceManager>();
  int nDug = 0;
  for (const BaseInstanceData* pData : pServerTombs->GetInstanceDataList())
    nDug += static_cast<const TombInstanceData*>(pData)->TARGET_PILLAGER() == kTombFlowPillager ? 1 : 0;
  EXPECT_EQ(nDug, 1);
  ASSERT_TRUE(PlayUntil([&] { return Played("tomb screen closed"); }, 600)) << Lines();
}

// An account past stage 20: the manager opens free, hands both waiting tombs to the pillager and,
// once they are finished, collects them in one request.
TEST_F(WholeGameTombTest, PastStageTwentyTheManagerOpensFreeStartsTheWaitingTombsAndCollectsThem) {
  m_bManagerFlow = true;
  m_PlayChoices.m_bTombStorage = false;
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  for (UserData* pUser : {UserManager::Instance()->GetSelf(), TombFlowServerUser()}) {
    ASSERT_NE(pUser, nullptr);
    pUser->GetManager<InfoInstanceManager>()->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 21);
  }
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("tomb manager started: "); }, 3 * 3600)) << Lines();
  EXPECT_TRUE(Played("tomb manager opened free")) << Lines();
  // One pillager takes two: one now, one at its end; the campaign may have found more tombs.
  EXPECT_TRUE(PlayedStep("tomb manager started: 2 of ")) << Lines();
  EXPECT_EQ(m_player.TOMB_MANAGER_STARTS(), 1);
  EXPECT_NE(TombFlowServerUser()->GetManager<TombInstanceManager>()->MANAGER_OPEN(), 0);

  // The digging took its time: both are finished on both copies once the visit is over, so the
  // next visit's manager collects them before the tomb screen's slots can.
  const auto Closes = [&] { return std::count(m_listPlayer.begin(), m_listPlayer.end(), "tomb screen closed"); };
  const auto nClosed = Closes();
  ASSERT_TRUE(PlayUntil([&] { return Closes() > nClosed; }, 3600)) << Lines();
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  std::vector<int64_t> listDug;
  for (UserData* pUser : {UserManager::Instance()->GetSelf(), TombFlowServerUser()}) {
    listDug.clear();
    for (BaseInstanceData* pData : pUser->GetManager<TombInstanceManager>()->GetInstanceDataList()) {
      auto* pTomb = static_cast<TombInstanceData*>(pData);
      if (pTomb->TARGET_PILLAGER() != kTombFlowPillager) continue;
      listDug.push_back(pTomb->UNIQUE_ID());
      pTomb->START_TIME_TICKS(lNow - 2);
      pTomb->END_TIME_TICKS(lNow - 1);
    }
    ASSERT_EQ(listDug.size(), 2u);
  }
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("tomb manager collected: "); }, 3 * 3600)) << Lines();
  EXPECT_TRUE(Played("tomb manager collected: 2 of 2 finished tombs")) << Lines();
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("reward popup closed: Pf_Ui_Reward_ResultPopup"); }, 600)) << Lines();
  EXPECT_EQ(m_player.TOMB_MANAGER_COLLECTS(), 1);
  const auto* pServerTombs = TombFlowServerUser()->GetManager<TombInstanceManager>();
  for (const int64_t lID : listDug) EXPECT_EQ(pServerTombs->GetInstanceData(lID), nullptr);
}
