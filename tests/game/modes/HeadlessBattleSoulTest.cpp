// The headless player's visit of the battle-soul ladder in the whole game against the local
// community server: after campaign stage 10 it opens the ladder from the quick menu, fills the
// empty battle-soul team, starts the current stage and, once the fight is over, reads its result
// and goes back to the campaign; then it opens the ladder's hero care and re-rolls the opponent once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/HeadlessPlayer.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/StateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildScreenFixture.h"
#include "screens/modes/UI_BattleSoul_Stage.h"
#include "stage/GameManager.h"

namespace {

class HeadlessBattleSoulTest : public GuildGameFixture {};

TEST_F(HeadlessBattleSoulTest, AfterStageTenTheLadderIsPlayedFromTheQuickMenuAndLeftToTheCampaign) {
  PlayToTheStage();
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("battle soul: the team filled with "); }, 30 * 60 * 30)) << Lines();
  const TeamInstanceManager* pTeams = UserManager::Instance()->GetSelf()->GetManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam = pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
  ASSERT_NE(pTeam, nullptr);
  EXPECT_FALSE(pTeam->LIST_CHARACTER().empty());
  GameManager* pGame = GameManager::Instance();
  ASSERT_TRUE(PlayUntil([&] { return pGame->BATTLE_SOUL_GAME_STATE() == eBattleSoulGameState::BATTLE; }, 30 * 60))
      << Lines();
  EXPECT_EQ(StateManager::Instance()->CURRENT_STATE()->STATE_TYPE(), eStateType::STATE_TYPE_BATTLE_SOUL);
  // The ladder waits on the screen stack under the fight: the battle screen shows all the same.
  engine::GameObject* pStage = Screen(eUIType::Pf_Ui_Dragon_Lair_Stage);
  ASSERT_NE(pStage, nullptr);
  EXPECT_TRUE(pStage->ActiveInHierarchy());
  const engine::GameObject* pPause = ui::FindInChildren(*pStage, UI_BattleSoul_Stage::kPauseButton);
  ASSERT_NE(pPause, nullptr);
  EXPECT_TRUE(pPause->ActiveInHierarchy());

  // The opponent falls: a clear of stage 1, read off the result screen.
  for (Observer_Component* pObserver : ObserverManager::Instance()->GetTeamObservers(eTeamType::BATTLE_SOUL_ENEMY))
    pObserver->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  ASSERT_TRUE(PlayUntil([&] { return Played("battle soul: back to the campaign"); }, 30 * 60)) << Lines();
  EXPECT_TRUE(PlayedStep("battle soul: stage 1, won, rewards ")) << Lines();
  EXPECT_FALSE(PlayedStep("battle soul: stage 1, won, rewards nothing")) << "a clear pays its package";
  ASSERT_TRUE(PlayUntil([&] { return pGame->GetRunningType() == eGameRunningType::NORMAL_RUNNING; }, 30 * 20))
      << Lines();
  // Then, once, the run's care (no hero was hurt by an opponent that fell at once) and one re-roll,
  // whose cancel keeps it counted.
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("battle soul care: healed "); }, 30 * 60 * 3)) << Lines();
  EXPECT_TRUE(Played("battle soul care: healed none, re-rolled once and cancelled, re-rolls left 2/3")) << Lines();
  EXPECT_TRUE(PlayUntil([&] { return ShownScreen(eUIType::Pf_Ui_Dragon_Lair) == nullptr; }, 30 * 5)) << Lines();
}

}  // namespace
