// The arena fight on the second battlefield beside the campaign, played whole on stepped time: a
// start with an opponent's saved team, both sides rebuilt at level one from saved records, the
// fight by the battle engine, and its one report and its answer.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "guild/GuildScreenFixture.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/ui/Graphic.h"
#include "screens/stage/StageHeroStrip.h"
#include "screens/stage/UI_Stage_Arena.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/ArenaGameManager.h"
#include "stage/ArenaGameRunning.h"
#include "stage/GameManager.h"
#include "stage/StageScene.h"

namespace {

// Raul (priority 80), Rachel (90) and Dinga (70) with the baby phoenix, and a hero whose template is
// gone.
constexpr const char* kOpponent = R"({"ID":"4242","SCORE":1000,"CHAR":[
  {"CHAR_TKEY":"CHAR_RAUL","ENHANCE":2,"RANK":1,"STAT":{"ATTACK":50,"NOT_A_STAT":9},"SKILL":[{"SKILL_DATA":"NONE"},"text",5]},
  {"CHAR_TKEY":"CHAR_RACHEL","RANK":2,"STAT":{"HP":900}},
  {"CHAR_TKEY":"CHAR_GONE"},
  {"CHAR_TKEY":"CHAR_DINGA"}],
  "PET":{"CHAR_TKEY":"PET_BABY_PHOENIX","ENHANCE":1},
  "ACCOUNT_DATA":{"NICK_NAME":"Rival","ACCOUNT_LEVEL":5}})";

class ArenaFightTest : public GuildGameFixture {
 protected:
  void SetUp() override {
    GuildGameFixture::SetUp();
    m_PlayChoices.m_bArena = false;
  }
  static ArenaGameManager* Arena() { return ArenaGameManager::Instance(); }
  // Counts the report's answers.
  void CountReports() {
    ClientNetworkManager::Instance()->VIRTUAL_SERVER()->Register(
        ePacketMessageType::ARENA_END, [this](ePacketMessageType, const json::NodePtr&) { ++m_nReports; });
  }
  static std::vector<Observer_Component*> Side(eTeamType eTeam) {
    return ObserverManager::Instance()->GetTeamObservers(eTeam);
  }
  static std::vector<std::string> Keys(eTeamType eTeam) {
    std::vector<std::string> listKey;
    for (const Observer_Component* pObserver : Side(eTeam)) listKey.push_back(pObserver->TEMPLATE_KEY());
    return listKey;
  }
  int m_nReports = 0;
};

TEST_F(ArenaFightTest, TheSavedTeamsFightAtLevelOneBesideTheCampaignAndReportOnce) {
  PlayToTheStage();
  CountReports();
  Arena()->StartArena(json::Parse(kOpponent).m_Node, 0);
  ASSERT_EQ(Arena()->ARENA_GAME_STATE(), eArenaGameState::BATTLE_WAIT);
  ASSERT_TRUE(PlayUntil([] { return Arena()->ARENA_GAME_STATE() == eArenaGameState::BATTLE_COUNT; }, 30 * 20))
      << Lines();
  ASSERT_TRUE(PlayUntil([] { return Arena()->ARENA_GAME_STATE() == eArenaGameState::BATTLE; }, 30 * 5)) << Lines();
  EXPECT_EQ(GameManager::Instance()->GetRunningType(), eGameRunningType::NORMAL_RUNNING) << "the campaign runs on";
  ASSERT_NE(Arena()->RENDER_TEXTURE(), nullptr);
  const ArenaGameRunning* pFight = Arena()->GAME_RUNNING();
  ASSERT_NE(pFight, nullptr);
  EXPECT_EQ(pFight->BACKGROUND_COUNT(), 3u);
  EXPECT_EQ(pFight->BACK_OBJECT_COUNT(), 1u);

  // Highest priority first, the pet last; the template-less hero is left out.
  EXPECT_EQ(Keys(eTeamType::ARENA_ENEMY),
            (std::vector<std::string>{"CHAR_RACHEL", "CHAR_RAUL", "CHAR_DINGA", "PET_BABY_PHOENIX"}));
  // The campaign team (Rachel and God G) is the first arena team.
  EXPECT_EQ(Keys(eTeamType::ARENA_SELF), (std::vector<std::string>{"CHAR_RACHEL", "CHAR_GOD_G"}));
  for (const eTeamType eTeam : {eTeamType::ARENA_SELF, eTeamType::ARENA_ENEMY}) {
    for (Observer_Component* pObserver : Side(eTeam)) {
      GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
      ASSERT_NE(pCharacter, nullptr);
      const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
      const int32_t nKind = pTemplate ? static_cast<int32_t>(pTemplate->CHARACTER_TYPE()) : 0;
      const bool bPet = nKind >= 50 && nKind <= 99;
      EXPECT_TRUE(pCharacter->FORCE_LEVEL_ONE()) << pObserver->TEMPLATE_KEY();
      EXPECT_EQ(pCharacter->CHARACTER_FACTOR().LEVEL(), bPet ? 0 : 1) << pObserver->TEMPLATE_KEY();
      EXPECT_FALSE(pCharacter->CHARACTER_FACTOR().HasSkillFactorTable("STAGE_SKILL"));
      // Placed on the arena's lanes, the opponent mirrored and turned.
      const engine::Vector3 vAt = pObserver->GetTransform()->Position();
      EXPECT_GT(vAt.x, stage_scene::kArenaFieldX - 10) << pObserver->TEMPLATE_KEY();
      const engine::Vector3 vLocal = pObserver->GetTransform()->LocalPosition();
      if (eTeam == eTeamType::ARENA_ENEMY) {
        EXPECT_GT(vLocal.x, 30.f) << pObserver->TEMPLATE_KEY();
      } else {
        EXPECT_LT(vLocal.x, 0.f) << pObserver->TEMPLATE_KEY();
      }
    }
  }
  GameCharacter* pRaul = nullptr;
  for (Observer_Component* pObserver : Side(eTeamType::ARENA_ENEMY)) {
    if (pObserver->TEMPLATE_KEY() == "CHAR_RAUL") pRaul = pObserver->SELF_CHARACTER();
  }
  ASSERT_NE(pRaul, nullptr);
  EXPECT_EQ(pRaul->CHARACTER_FACTOR().ENHANCE(), 2);
  EXPECT_EQ(pRaul->CHARACTER_FACTOR().RANK(), 1);

  // The battle engine fights it out and the fight reports once; the answer ends it, whatever the
  // community server made of it, and 5 s later the arena is idle again.
  ASSERT_TRUE(PlayUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Arena()->ARENA_GAME_STATE() == eArenaGameState::BATTLE_END;
      },
      30 * 120))
      << Lines();
  EXPECT_GE(Arena()->LAST_RESULT(), ArenaGameManager::kResultDraw);
  EXPECT_EQ(Arena()->GAME_RUNNING(), nullptr);
  PlayUntil([] { return false; }, 2);
  EXPECT_TRUE(Side(eTeamType::ARENA_SELF).empty());
  EXPECT_TRUE(Side(eTeamType::ARENA_ENEMY).empty());
  ASSERT_TRUE(PlayUntil([] { return Arena()->ARENA_GAME_STATE() == eArenaGameState::NONE; }, 30 * 6)) << Lines();
  EXPECT_EQ(m_nReports, 1);
  EXPECT_EQ(GameManager::Instance()->GetRunningType(), eGameRunningType::NORMAL_RUNNING);
}

// Both sides fall at the same tick, the opponent keeping only its pet: the opponent's side is
// judged first and a side of pets counts as wiped out, so it is a win, 3 s later.
TEST_F(ArenaFightTest, BothSidesWipedAtOnceWithOnlyAPetLeftIsAWin) {
  PlayToTheStage();
  Arena()->StartArena(json::Parse(kOpponent).m_Node, 0);
  ASSERT_TRUE(PlayUntil([] { return Arena()->ARENA_GAME_STATE() == eArenaGameState::BATTLE; }, 30 * 20)) << Lines();
  for (const eTeamType eTeam : {eTeamType::ARENA_SELF, eTeamType::ARENA_ENEMY}) {
    for (Observer_Component* pObserver : Side(eTeam)) {
      if (pObserver->TEMPLATE_KEY() != "PET_BABY_PHOENIX") pObserver->OBJECT_STATE(eBaseObjectState::STATE_DIE);
    }
  }
  PlayUntil([] { return false; }, 30 * 2 + 15);
  EXPECT_EQ(Arena()->LAST_RESULT(), -1) << "the outcome waits 3 s";
  EXPECT_TRUE(Arena()->GAME_END());
  ASSERT_TRUE(PlayUntil([] { return Arena()->LAST_RESULT() >= 0; }, 30 * 2)) << Lines();
  EXPECT_EQ(Arena()->LAST_RESULT(), ArenaGameManager::kResultWin);
}

// The stage screen's arena panel follows a real fight: the opponent while it waits, then both
// teams with the mean hit points of their heroes, the pet left out, then the result.
TEST_F(ArenaFightTest, TheStagePanelFollowsTheFightOnTheSecondBattlefield) {
  PlayToTheStage();
  ASSERT_TRUE(PlayUntil([] { return UI_Stage_Arena_EventHandler::Instance() != nullptr; }, 30 * 20)) << Lines();
  UI_Stage_Arena_EventHandler* pPanel = UI_Stage_Arena_EventHandler::Instance();
  ASSERT_NE(pPanel, nullptr);
  const auto keys = [](const std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>>& listSlot) {
    std::vector<std::string> listKey;
    for (const auto& hSlot : listSlot) {
      const CharacterInstanceData* pRecord = hSlot->CHAR_INSTANCE_DATA();
      listKey.push_back(pRecord ? pRecord->TEMPLATE_KEY() : "");
    }
    return listKey;
  };
  Arena()->StartArena(json::Parse(kOpponent).m_Node, 0);
  PlayUntil([] { return false; }, 20);
  EXPECT_TRUE(pPanel->m_EnemyInfoObject->ActiveInHierarchy());
  EXPECT_EQ(keys(pPanel->m_arrDeathKnight),
            (std::vector<std::string>{"CHAR_RACHEL", "CHAR_RAUL", "CHAR_DINGA", "", ""}));

  ASSERT_TRUE(PlayUntil([] { return Arena()->ARENA_GAME_STATE() == eArenaGameState::BATTLE; }, 30 * 20)) << Lines();
  pPanel->Refresh();
  EXPECT_TRUE(pPanel->m_BattleInfoObject->ActiveInHierarchy());
  EXPECT_EQ(keys(pPanel->m_arrBattleEnemyDeathKnight),
            (std::vector<std::string>{"CHAR_RACHEL", "CHAR_RAUL", "CHAR_DINGA", "", ""}));
  EXPECT_EQ(keys(pPanel->m_arrBattleSelfDeathKnight),
            (std::vector<std::string>{"CHAR_RACHEL", "CHAR_GOD_G", "", "", ""}));
  double dSum = 0;
  int nHeroes = 0;
  for (Observer_Component* pObserver : Side(eTeamType::ARENA_ENEMY)) {
    if (pObserver->TEMPLATE_KEY() == "PET_BABY_PHOENIX") continue;
    dSum += pObserver->SELF_CHARACTER()->CHARACTER_FACTOR().CURRENT_HP_PER();
    ++nHeroes;
  }
  ASSERT_EQ(nHeroes, 3);
  EXPECT_FLOAT_EQ(pPanel->m_BattleEnemyHPBar->FillAmount(), static_cast<float>(dSum / nHeroes));

  ASSERT_TRUE(PlayUntil([] { return Arena()->ARENA_GAME_STATE() == eArenaGameState::BATTLE_END; }, 30 * 120))
      << Lines();
  EXPECT_EQ(keys(pPanel->m_arrBattleEnemyDeathKnight), (std::vector<std::string>(5, ""))) << "the fight took them";
  PlayUntil([] { return false; }, 20);
  EXPECT_FALSE(pPanel->m_ArenaObject->ActiveInHierarchy());
  EXPECT_TRUE(pPanel->m_ResultHandler->GetGameObject()->ActiveInHierarchy());
  const stArenaResultData& result = Arena()->ARENA_RESULT_DATA();
  EXPECT_EQ(pPanel->m_ResultHandler->m_ScoreLabel->Text(), arena_view::ScoreText(result.PREV_SCORE, result.NEXT_SCORE));
}

}  // namespace
