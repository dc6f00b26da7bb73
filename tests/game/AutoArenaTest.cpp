// The automatic arena end to end: the headless player switches it on from the arena screen once
// it has its profile and a ticket, and the loop fights a seed opponent of the local community server, over the real
// WebSocket, beside the campaign: enemies, a paid start, the wait, the count, the fight, its
// report with score and reward, the result, and idle again.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"
#include "guild/GuildScreenFixture.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "social/ArenaTemplateManager.h"
#include "stage/ArenaGameManager.h"
#include "stage/GameManager.h"

namespace {

class AutoArenaTest : public GuildGameFixture {
 protected:
  void OnBoot() override {
    GuildGameFixture::OnBoot();
    VornaGlobal::SeedRandom(91);
  }
  void OnFrame() override {
    if (!ArenaGameManager::HasInstance()) return;
    const eArenaGameState eState = ArenaGameManager::Instance()->ARENA_GAME_STATE();
    if (m_listState.empty() || m_listState.back() != eState) m_listState.push_back(eState);
    // Looked at in the first frame after the visit, before a later step opens a screen of its own.
    if (m_nStageBack < 0 && Played("arena: screen closed")) {
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      m_nStageBack = pStage && pStage->SelfObject()->ActiveInHierarchy() ? 1 : 0;
    }
  }
  static double Tickets() {
    return UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>()->GetItemCount("TICKET_PVP");
  }
  // One run from a fresh player to the first arena result and back to idle.
  void PlayOneFight() {
    PlayToTheStage();
    ASSERT_TRUE(PlayUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return PlayedStep("arena: automatic arena on");
        },
        30 * 60))
        << Lines();
    m_dTicketsAtStart = Tickets();
    m_listState.clear();
    ASSERT_TRUE(PlayUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return ArenaGameManager::Instance()->ARENA_GAME_STATE() == eArenaGameState::BATTLE_END;
        },
        30 * 180))
        << Lines();
    m_Result = ArenaGameManager::Instance()->ARENA_RESULT_DATA();
    m_nResult = ArenaGameManager::Instance()->LAST_RESULT();
    ASSERT_TRUE(
        PlayUntil([] { return ArenaGameManager::Instance()->ARENA_GAME_STATE() == eArenaGameState::NONE; }, 30 * 6))
        << Lines();
    for (const std::string& strLine : m_listPlayer) {
      if (strLine.rfind("arena: ", 0) == 0 && strLine != "arena: automatic arena on") m_strLine = strLine;
    }
  }

  std::vector<eArenaGameState> m_listState;
  double m_dTicketsAtStart = 0;
  stArenaResultData m_Result;
  int32_t m_nResult = -1;
  std::string m_strLine;
  int m_nStageBack = -1;  // whether the stage screen showed again after the arena screen closed
};

TEST_F(AutoArenaTest, TheAutomaticArenaFightsASeedOpponentAndReportsTheResult) {
  PlayOneFight();
  EXPECT_EQ(m_listState, (std::vector<eArenaGameState>{eArenaGameState::NONE, eArenaGameState::BATTLE_WAIT,
                                                       eArenaGameState::BATTLE_COUNT, eArenaGameState::BATTLE,
                                                       eArenaGameState::BATTLE_END, eArenaGameState::NONE}));
  EXPECT_EQ(Tickets(), m_dTicketsAtStart - 1) << "one ticket paid";
  // A new player's team may win or lose against the seed opponents, depending on which frame the
  // server's answers arrive in; the score moves by the rules for the result the fight had.
  const stArenaPublicData& rules = ArenaTemplateManager::Instance()->PUBLIC_DATA();
  ASSERT_TRUE(m_nResult == ArenaGameManager::kResultLose || m_nResult == ArenaGameManager::kResultWin) << m_nResult;
  const bool bWon = m_nResult == ArenaGameManager::kResultWin;
  EXPECT_EQ(m_Result.NEXT_SCORE, m_Result.PREV_SCORE + (bWon ? rules.INCREASE_WIN_SCORE : -rules.DECREASE_LOSE_SCORE));
  ASSERT_NE(m_Result.ARR_REWARD_ITEM, nullptr);
  EXPECT_GT(m_Result.ARR_REWARD_ITEM->Size(), 0u) << "the join reward";
  EXPECT_EQ(m_strLine, std::string(bWon ? "arena: win" : "arena: loss") + ", score " +
                           std::to_string(m_Result.PREV_SCORE) + " \u2192 " + std::to_string(m_Result.NEXT_SCORE) +
                           ", rank " + std::to_string(m_Result.PREV_RANKING) + " \u2192 " +
                           std::to_string(m_Result.NEXT_RANKING));
  EXPECT_EQ(GameManager::Instance()->GetRunningType(), eGameRunningType::NORMAL_RUNNING) << "the campaign ran on";
  // The visit to the arena screen that switched it on: the standing read, the history looked at,
  // the screen closed again.
  EXPECT_TRUE(PlayedStep("arena: league ")) << Lines();
  EXPECT_TRUE(PlayedStep("arena: history looked at, ")) << Lines();
  EXPECT_TRUE(Played("arena: screen closed")) << Lines();
  stUIStatus status;
  EXPECT_FALSE(UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Pvp, status) && status.UI_OBJECT.Get() &&
               status.UI_OBJECT->ActiveInHierarchy());
  // The arena screen took the stage screen's layer; closing it gave the stage screen back.
  EXPECT_EQ(m_nStageBack, 1);
}

}  // namespace
