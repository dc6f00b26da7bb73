// The arena screen played by taps in the whole game against the local community server over the
// loopback WebSocket: opened from the stage, the league ranking asked for and refreshed, a
// profile opened from a row, the arena team saved on leaving the team screen, a fight started by
// hand and followed through the live view's overlays, and a revenge taken from the history of a
// defence against a second player on a raw socket of its own.

#include <gtest/gtest.h>

#include <string>

#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildRawPlayer.h"
#include "guild/GuildScreenFixture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/arena/UI_Arena_LeftInfo.h"
#include "screens/arena/UI_Arena_Main.h"
#include "screens/arena/UI_Arena_Popups.h"
#include "screens/growth/UI_TeamSetting.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "social/ArenaInstanceData.h"
#include "stage/ArenaGameManager.h"

namespace {

constexpr int kScreenArenaRanking = 52;
constexpr int kScreenArenaSetTeam = 53;
constexpr int kScreenArenaGetEnemys = 51;
constexpr int kScreenArenaLeagueState = 56;
constexpr int kScreenArenaStart = 49;
constexpr int kScreenArenaEnd = 50;
constexpr int64_t kScreenRival = 900'202;

class ArenaScreenGameTest : public GuildScreenFixture {
 protected:
  void SetUp() override {
    GuildScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    // Every fight is the test's.
    m_PlayChoices.m_bArena = false;
  }
  static const ArenaInstanceData* Mine() {
    return static_cast<const ArenaInstanceData*>(UserManager::Instance()->GetSelf()->GetMyArenaData());
  }
  static ArenaGameManager& Loop() { return *ArenaGameManager::Instance(); }
  template <class T>
  T* Shown(eUIType eType) const {
    stUIStatus status;
    engine::GameObject* pObject = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return pObject && !pObject->IsDestroying() && pObject->ActiveInHierarchy() ? pObject->GetComponent<T>() : nullptr;
  }
  UI_Arena_Main* OpenArena() {
    UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pvp, nullptr, false);
    EXPECT_TRUE(WaitFor([&] { return Shown<UI_Arena_Main>(eUIType::Pf_Ui_Pvp) != nullptr; }));
    return Shown<UI_Arena_Main>(eUIType::Pf_Ui_Pvp);
  }
  template <class T>
  static T* Panel(UI_Arena_Main& screen) {
    for (const auto& hPanel : screen.m_arrHandler) {
      if (auto* pPanel = dynamic_cast<T*>(hPanel.Get())) return pPanel;
    }
    return nullptr;
  }
};

TEST_F(ArenaScreenGameTest, ThePlayerFollowsTheLeagueSavesTheTeamAndFightsByHand) {
  PlayToTheStage();
  ASSERT_TRUE(WaitFor([] { return Mine() != nullptr; })) << "never enrolled";
  // Tickets in the server's store and the client's copy alike.
  auto* pServerItems =
      ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE()->GetManager<ItemInstanceManager>();
  ASSERT_TRUE(pServerItems->IncreaseItem("TICKET_PVP", 3));
  ASSERT_TRUE(SelfManager<ItemInstanceManager>()->IncreaseItem("TICKET_PVP", 3));
  ASSERT_TRUE(Loop().HasTicket());

  const size_t nLeagueStates = ReceivedCount(kScreenArenaLeagueState);
  UI_Arena_Main* pScreen = OpenArena();
  ASSERT_NE(pScreen, nullptr);
  engine::GameObject* pRoot = pScreen->GetGameObject();
  auto& right = *Panel<UI_Arena_Right_Ranking_EventHandler>(*pScreen);
  auto& left = *Panel<UI_Arena_Left_Info_EventHandler>(*pScreen);
  // The league state and the ranking are asked for; the seed opponents fill the ranking.
  ASSERT_TRUE(WaitFor([&] { return ReceivedCount(kScreenArenaLeagueState) > nLeagueStates; }));
  ASSERT_TRUE(WaitFor([&] { return !right.m_listView->VisibleCells().empty(); })) << "no ranking rows";
  EXPECT_EQ(left.m_ScoreLabel->Text(), std::to_string(Mine()->SCORE()));
  const auto& listRow = right.LIST_RANKING_DATA();
  for (size_t i = 1; i < listRow.size(); ++i) EXPECT_LE(listRow[i - 1].RANKING, listRow[i].RANKING) << "best on top";

  // The refresh asks again at once, even inside the 30 s the list counts as fresh.
  const size_t nRankings = ReceivedCount(kScreenArenaRanking);
  Wait(30);
  EXPECT_EQ(ReceivedCount(kScreenArenaRanking), nRankings) << "the screen's redraws ask nothing";
  ASSERT_TRUE(Click(pRoot, "RightRanking/Btn_Refresh"));
  EXPECT_TRUE(WaitFor([&] { return ReceivedCount(kScreenArenaRanking) == nRankings + 1; }));

  // A row opens that player's profile.
  engine::GameObject* pRow = right.m_listView->VisibleCells().front();
  ASSERT_TRUE(ui::EventSystem::Click(*pRow));
  EXPECT_TRUE(WaitFor([&] { return Shown<CacheObject>(eUIType::Pf_Ui_Pvp_Account_Info_Popup) != nullptr; }));
  auto* pProfile = Shown<UI_Arena_Account_Main>(eUIType::Pf_Ui_Pvp_Account_Info_Popup);
  ASSERT_NE(pProfile, nullptr);
  EXPECT_EQ(pProfile->TARGET_USER_ID(), right.LIST_RANKING_DATA().front().USER_ID);
  ASSERT_TRUE(Click(pProfile->GetGameObject(), "Btn_Exit"));
  ASSERT_TRUE(WaitFor([&] { return Shown<CacheObject>(eUIType::Pf_Ui_Pvp_Account_Info_Popup) == nullptr; }));

  // Leaving the team screen saves the arena team at the community server.
  const size_t nTeams = ReceivedCount(kScreenArenaSetTeam);
  ASSERT_TRUE(Click(pRoot, "Bottom/Btn_TeamSetting"));
  ASSERT_TRUE(WaitFor([&] { return Shown<UI_TeamSetting_Main>(eUIType::Pf_Ui_TeamSetting) != nullptr; }));
  Shown<UI_TeamSetting_Main>(eUIType::Pf_Ui_TeamSetting)->OnClickExit();
  EXPECT_TRUE(WaitFor([&] { return ReceivedCount(kScreenArenaSetTeam) == nTeams + 1; }));
  ASSERT_TRUE(WaitFor([&] { return Shown<UI_Arena_Main>(eUIType::Pf_Ui_Pvp) != nullptr; }));

  // A fight by hand, followed by the view's overlays from the opponent to the result.
  const size_t nSearches = ReceivedCount(kScreenArenaGetEnemys);
  ASSERT_TRUE(Click(pRoot, "Bottom/Btn_Start"));
  ASSERT_TRUE(WaitFor([&] { return ReceivedCount(kScreenArenaGetEnemys) == nSearches + 1; }));
  ASSERT_TRUE(WaitFor([] { return Loop().ARENA_GAME_STATE() == eArenaGameState::BATTLE_WAIT; })) << Lines();
  Click(pRoot, "Bottom/Btn_Start");
  Wait(10);
  EXPECT_EQ(ReceivedCount(kScreenArenaGetEnemys), nSearches + 1) << "no second search while a fight is on its way";
  ASSERT_TRUE(WaitFor([&] { return left.m_stageStartHandler->GetGameObject()->ActiveSelf(); }));
  EXPECT_FALSE(left.m_stageStartHandler->m_Target.m_NickNameLabel->Text().empty());
  ASSERT_TRUE(WaitFor([] { return Loop().ARENA_GAME_STATE() == eArenaGameState::BATTLE; }, 30 * 20)) << Lines();
  ASSERT_TRUE(WaitFor([&] { return left.m_stageMainHandler->GetGameObject()->ActiveSelf(); }));
  ASSERT_TRUE(WaitFor([] { return Loop().ARENA_GAME_STATE() == eArenaGameState::BATTLE_END; }, 30 * 120)) << Lines();
  ASSERT_TRUE(WaitFor([&] { return left.m_stageResultHandler->GetGameObject()->ActiveSelf(); }));
  EXPECT_EQ(left.m_stageResultHandler->m_RankingLabel->Text(), std::to_string(Loop().ARENA_RESULT_DATA().NEXT_RANKING));
  ASSERT_TRUE(WaitFor([] { return Loop().ARENA_GAME_STATE() == eArenaGameState::NONE; }, 30 * 10));
  ASSERT_TRUE(WaitFor([&] { return left.m_stageWaitHandler->GetGameObject()->ActiveSelf(); }));

  // Another player beats the player's saved team; the defence's history row offers a revenge,
  // which starts a revenge fight.
  GuildRawPlayer rival(m_pCommunity->Address(), kScreenRival);
  ASSERT_TRUE(rival.m_bOpen);
  ASSERT_EQ(GuildRawPlayer::Result(rival.Ask(kScreenArenaSetTeam,
                                             R"({"ARENA_CHARACTER":[{"CHAR_TKEY":"CHAR_RAUL","RANK":1}],)"
                                             R"("ACCOUNT_DATA":{"NICK_NAME":"Rival","ACCOUNT_LEVEL":2}})")),
            0);
  ASSERT_EQ(GuildRawPlayer::Result(rival.Ask(kScreenArenaGetEnemys, "{}")), 0);
  const std::string strSelf = std::to_string(m_lSelf);
  ASSERT_EQ(GuildRawPlayer::Result(rival.Ask(kScreenArenaStart, R"({"TARGET_UNIQUE_ID":)" + strSelf + "}")), 0);
  ASSERT_EQ(GuildRawPlayer::Result(rival.Ask(kScreenArenaEnd, R"({"TARGET_UNIQUE_ID":)" + strSelf + R"(,"RESULT":2})")),
            0);
  ASSERT_TRUE(Click(pRoot, "Btn_History"));
  UI_Arena_History_Main* pHistory = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    pHistory = Shown<UI_Arena_History_Main>(eUIType::Pf_Ui_Pvp_History_Popup);
    return pHistory && pHistory->LIST_GRID_ITEM().size() == 2;
  })) << "the fight by hand and the defence";
  UI_Arena_History_GridItem* pDefence = pHistory->LIST_GRID_ITEM().front().Get();
  ASSERT_TRUE(Click(pDefence->GetGameObject(), "Btn_Revenge")) << "the newest row is the defence";
  UI_Arena_Account_Main* pTarget = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    pTarget = Shown<UI_Arena_Account_Main>(eUIType::Pf_Ui_Pvp_Account_Info_Popup);
    return pTarget && Click(pTarget->GetGameObject(), UI_Arena_Account_Main::kRevengeButton);
  })) << "the revenge is offered while the loop is idle";
  ASSERT_TRUE(WaitFor([] { return Loop().ARENA_GAME_STATE() == eArenaGameState::BATTLE_WAIT; })) << Lines();
  EXPECT_EQ(Loop().REVENGE_MODE(), 1);
  EXPECT_EQ(Loop().ENEMY_CHARACTER_INFO().UNIQUE_ID(), kScreenRival);
  EXPECT_TRUE(WaitFor([&] {
    return Shown<CacheObject>(eUIType::Pf_Ui_Pvp_Account_Info_Popup) == nullptr &&
           Shown<CacheObject>(eUIType::Pf_Ui_Pvp_History_Popup) == nullptr;
  })) << "the answer closes both popups";

  ASSERT_TRUE(Click(pRoot, "Btn_Exit"));
  EXPECT_TRUE(WaitFor([&] { return Shown<UI_Arena_Main>(eUIType::Pf_Ui_Pvp) == nullptr; }));
}

}  // namespace
