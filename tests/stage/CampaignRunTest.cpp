// The campaign run: the fight step that shows each phase's monsters ahead of the team and decides
// the clear or failure, the camera check and background recycling, the counters' thresholds, and
// the transition loop over many stages on stepped time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SpawnArea.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/FactorTable.h"
#include "data/StatType.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "stage/BackgroundEvent.h"
#include "stage/GameManagerLinks.h"
#include "stage/GameRunning.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"
#include "stage/StageScene.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The run with its results written down instead of reported, and its state open to the test.
class ProbeRunning : public NormalGameRunning {
 public:
  using NormalGameRunning::_RollDropEvent;
  using NormalGameRunning::m_BacgkroundRefreshTime;
  using NormalGameRunning::m_bUpdateStop;
  using NormalGameRunning::m_CurrentDataInfo;
  using NormalGameRunning::m_listBackground;
  using NormalGameRunning::m_listCameraCheckObserver;
  using NormalGameRunning::m_listLoadData;
  using NormalGameRunning::m_listMonster;
  using NormalGameRunning::m_listTransitionData;
  using NormalGameRunning::m_nBoneMimicConditionValue;
  using NormalGameRunning::m_nConditionValue;
  using NormalGameRunning::m_nCurrentPhaseNumber;
  using NormalGameRunning::m_nLastEventStage;
  using NormalGameRunning::m_PhaseTemplateData;

  // Does not call the base, so a result leads nowhere unless the test's hook queues something. The
  // line is written before the hook runs because the hook may raise the stage: after clearing
  // stage 1 it would otherwise read "clear 2". Tests that set no stage data see "clear 0".
  void ClearFunction() override {
    m_listResult.push_back("clear " + std::to_string(_CurrentStage(0)));
    if (m_fnClear) m_fnClear();
  }
  void FailedFunction() override {
    m_listResult.push_back("failed " + std::to_string(_CurrentStage(0)));
    if (m_fnFailed) m_fnFailed();
  }
  // Notes the stage and still hands back the real operation, so the transition that asked for the
  // unload carries on as usual.
  std::shared_ptr<assets::AsyncOperation> _UnloadUnusedAssets() override {
    m_listUnload.push_back(_CurrentStage(0));
    return NormalGameRunning::_UnloadUnusedAssets();
  }

  std::vector<std::string> m_listResult;
  std::vector<int32_t> m_listUnload;
  // Both hooks may stay empty; the results are then only recorded.
  std::function<void()> m_fnClear;
  std::function<void()> m_fnFailed;
};

// The drop event of the date, and how often the stage screen was asked for its dialog.
class DropEventLinks : public IGameManagerLinks {
 public:
  // Keeps bare pointers to the test's locals. The event and the counter must therefore outlive the
  // registration, which is why the test registers null before it returns.
  DropEventLinks(const stStageDropEvent* pEvent, int* pDialogs) : m_pEvent(pEvent), m_pDialogs(pDialogs) {}
  // Copies the event anew on each call, so a test can change its own struct between two rolls and
  // the next roll sees the change.
  bool GetCurrentDropEvent(stStageDropEvent& dropEvent) const override {
    dropEvent = *m_pEvent;
    return true;
  }
  void ShowDropEventDialog() override { ++*m_pDialogs; }

 private:
  const stStageDropEvent* m_pEvent;
  int* m_pDialogs;
};

class CampaignRunTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // A fatal failure here makes gtest skip the test body, so no test runs on missing game data.
    ASSERT_TRUE(LoadPackedGameData());
    stage_scene::Build();
    // The game makes these at start-up; the run only looks them up.
    PhaseTemplateManager::Instance();
    ObserverManager::Instance();
    m_pRun = std::make_unique<ProbeRunning>();
    // The fight step runs only between transitions.
    m_pRun->m_bUpdateStop = false;
  }
  void TearDown() override {
    // The run goes first, while the objects its lists refer to still have their world. The records
    // in m_listRecord are members of the fixture and so last until after the whole teardown.
    m_pRun.reset();
    CoreFixture::TearDown();
  }

  // Makes a character with its scene object and registers it with the ObserverManager last, once
  // its character and position are set. Gives null when no character could be made for the key.
  Observer_Component* Make(const std::string& strKey, eTeamType eTeam, float fX = 0) {
    // Ids count up from 1 within a test: the list is empty for the first record, so it gets 0 + 1.
    m_listRecord.push_back(std::make_unique<CharacterInstanceData>(static_cast<int64_t>(m_listRecord.size() + 1)));
    m_listRecord.back()->TEMPLATE_KEY(strKey);
    GameCharacter* pCharacter =
        CharacterManager::Instance()->AddCharacter(m_listRecord.back().get(), strKey, eTeam, 1.0);
    if (!pCharacter) return nullptr;
    engine::GameObject* pObject = engine::GameObject::Create(strKey);
    auto* pHub = pObject->AddComponent<Observer_Component>();
    pHub->SetCharacter(pCharacter);
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    ObserverManager::Instance()->AddObserver(pHub);
    return pHub;
  }
  // A hero in the camera list at x.
  Observer_Component* Hero(float fX) {
    Observer_Component* pHero = Make("CHAR_RACHEL", eTeamType::TEAM_1, fX);
    // Registering with the ObserverManager does not put the hero in the run's own list. A
    // transition fills that list in the game, and these tests step the fight without one.
    m_pRun->m_listCameraCheckObserver.emplace_back(pHero);
    return pHero;
  }
  // A loaded, parked monster of the phase.
  Observer_Component* Monster(int32_t nPhase, float fOffset) {
    // Puts the monster in the state that a finished load leaves: inactive, at the parking x, with
    // an entry in the load list. The fight step later moves it to its place, where fOffset is
    // added to the spawn x.
    Observer_Component* pMonster = Make("MON_SKELETON_SWORD", eTeamType::TEAM_2, NormalGameRunning::kParkX);
    pMonster->GetGameObject()->SetActive(false);
    m_pRun->m_listLoadData.push_back(stMonsterSpawnInfo{nPhase, std::make_shared<stCharacterLoadData>(), pMonster,
                                                        ePhaseAreaType::CENTER_AREA, fOffset, "MON_SKELETON_SWORD",
                                                        false});
    return pMonster;
  }
  const PhaseTemplateData* Phases(const std::string& strKey, const char* pPhases) {
    return PhaseTemplateManager::Instance()->AddPhaseTemplate(strKey, "", json::Parse(pPhases).m_Node);
  }
  // Only sets the state. No damage is dealt and no frame passes, so the run notices the death on
  // its next step.
  static void Kill(Observer_Component* pCharacter) { pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE); }
  size_t Results() const { return m_pRun->m_listResult.size(); }

  std::unique_ptr<ProbeRunning> m_pRun;
  // Characters are given the raw record pointer. Holding each record through its own unique_ptr
  // keeps that address fixed when the vector grows.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
};

// The monster lists stay empty because the tests put their monsters straight into the run's load
// list with Monster().
constexpr const char* kOnePhase = R"({"PHASE_INFO": {"0": {"DATA": {"TYPE": 0, "FLOAT_1": 0}, "MONSTER": []}}})";
// The second phase has TYPE 1, which starts on time instead of on an empty field; its FLOAT_1 of 0
// means no wait at all.
constexpr const char* kTimedSecond = R"({"PHASE_INFO": {
  "0": {"DATA": {"TYPE": 0, "FLOAT_1": 0}, "MONSTER": []},
  "1": {"DATA": {"TYPE": 1, "FLOAT_1": 0}, "MONSTER": []}}})";

// Walks one stage through its steps: the first starts the phase, the second shows the monster, the
// third finds it alive, and the fourth, after its death, clears. The phase number counts the
// phases already started, so it reads 1 while phase 0 is fought.
TEST_F(CampaignRunTest, AOnePhaseStageShowsItsMonstersAheadOfTheTeamAndClearsWhenTheyDie) {
  m_pRun->m_PhaseTemplateData = Phases("ONE", kOnePhase);
  Hero(2);
  Hero(7);
  Observer_Component* pMonster = Monster(0, 3);

  m_pRun->UpdateGame(0.2f);
  EXPECT_EQ(m_pRun->m_nCurrentPhaseNumber, 1) << "phase 0 starts on the first step";
  EXPECT_FALSE(pMonster->GetGameObject()->ActiveSelf()) << "shown on the next step";
  EXPECT_EQ(Results(), 0u);

  // The hero at 7 was added after the one at 2. The expected x of 45 therefore shows that the
  // front of the team counts and not the first entry.
  m_pRun->UpdateGame(0.2f);
  EXPECT_TRUE(pMonster->GetGameObject()->ActiveSelf());
  // The rightmost hero's x, plus the spawn distance, plus the entry's own offset.
  EXPECT_FLOAT_EQ(pMonster->GetTransform()->Position().x, 7 + 35 + 3);
  // Showing a monster moves it from the load list to the list of fighting monsters. An entry left
  // in both would be shown twice or hold the stage.
  EXPECT_TRUE(m_pRun->m_listLoadData.empty());
  ASSERT_EQ(m_pRun->m_listMonster.size(), 1u);
  m_pRun->UpdateGame(0.2f);
  EXPECT_EQ(Results(), 0u) << "a living monster holds the stage";

  Kill(pMonster);
  m_pRun->UpdateGame(0.2f);
  EXPECT_EQ(m_pRun->m_listResult, (std::vector<std::string>{"clear 0"}));
  EXPECT_TRUE(m_pRun->IsUpdateStop());
  // The field is still empty here, so without the stop this step would report a second clear.
  m_pRun->UpdateGame(0.2f);
  EXPECT_EQ(Results(), 1u) << "nothing more until the next transition";
}

TEST_F(CampaignRunTest, PhasesAdvanceOnTimeOrOnAnEmptyField) {
  struct stCase {
    const char* m_pName;
    const char* m_pPhases;  // null: no phase template
    bool m_bHero;
    bool m_bMonster;
    // Results after each of three steps.
    std::vector<size_t> m_listResults;
    // Empty when the case must end without any result.
    std::string m_strResult;
  };
  // The counts are totals after each step, so {0, 1, 1} means that the second step gave the result
  // and the third added nothing. In the last case step 1 starts the phase, and step 2 finds nobody
  // to fight and clears.
  const std::vector<stCase> listCase = {
      {"no phase template clears on the first step", nullptr, true, false, {1, 1, 1}, "clear 0"},
      {"a dead team loses on the first step", kOnePhase, false, true, {1, 1, 1}, "failed 0"},
      // Step 1 starts phase 0, step 2 the timed phase 1 (monster still alive), step 3 waits.
      {"TIME 0 starts the next phase on the following step", kTimedSecond, true, true, {0, 0, 0}, ""},
      {"a monster never made does not hold the stage", kOnePhase, true, false, {0, 1, 1}, "clear 0"},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_pName);
    // A fresh run per case, since a result leaves the old one stopped and its lists and phase
    // number would carry over.
    m_pRun = std::make_unique<ProbeRunning>();
    m_pRun->m_bUpdateStop = false;
    // The ObserverManager outlives the run, so the previous case's heroes and monsters have to be
    // taken out by hand. A hero left over would keep the dead team of the second case alive.
    ObserverManager::Instance()->ClearTeam(eTeamType::TEAM_1, true);
    ObserverManager::Instance()->ClearTeam(eTeamType::TEAM_2, true);
    // The case name doubles as the template key, which gives each case its own template.
    if (c.m_pPhases) m_pRun->m_PhaseTemplateData = Phases(c.m_pName, c.m_pPhases);
    if (c.m_bHero) Hero(0);
    if (c.m_bMonster) Monster(0, 0);
    std::vector<size_t> listResults;
    for (int i = 0; i < 3; ++i) {
      m_pRun->UpdateGame(0.2f);
      listResults.push_back(Results());
    }
    EXPECT_EQ(listResults, c.m_listResults);
    // Only a case that expects a result may look at the first entry; the list is empty in the
    // timed case.
    if (!c.m_strResult.empty()) {
      EXPECT_EQ(m_pRun->m_listResult.front(), c.m_strResult);
    }
  }
  EXPECT_EQ(m_pRun->m_nCurrentPhaseNumber, 0) << "the last case's template was cleared with its result";
}

// Overlapping phases: the second starts by time while the first monster is alive, and the stage
// may clear only when the monsters of both are dead.
TEST_F(CampaignRunTest, TheTimedPhaseStartsWhileTheFirstPhasesMonstersStillFight) {
  m_pRun->m_PhaseTemplateData = Phases("TIMED", kTimedSecond);
  Hero(0);
  Observer_Component* pFirst = Monster(0, 0);
  Observer_Component* pSecond = Monster(1, 1);
  m_pRun->UpdateGame(0.2f);
  // Step 1 starts phase 0 and step 2 starts phase 1, because its wait is 0. The number is
  // therefore 2 although nobody has died.
  m_pRun->UpdateGame(0.2f);
  EXPECT_EQ(m_pRun->m_nCurrentPhaseNumber, 2);
  m_pRun->UpdateGame(0.2f);
  EXPECT_TRUE(pSecond->GetGameObject()->ActiveSelf());
  // The field is not empty after this death, as the second monster was shown one step earlier.
  Kill(pFirst);
  m_pRun->UpdateGame(0.2f);
  EXPECT_EQ(Results(), 0u) << "the second phase's monster lives";
  Kill(pSecond);
  m_pRun->UpdateGame(0.2f);
  EXPECT_EQ(m_pRun->m_listResult, (std::vector<std::string>{"clear 0"}));
}

TEST_F(CampaignRunTest, NothingRunsWhileATransitionIsQueuedOrAfterAResult) {
  // An empty entry is enough to hold the run. With neither a team nor a phase template, an
  // unblocked step would report a result at once, so zero results prove that the queue is checked
  // first.
  m_pRun->m_listTransitionData.push_back({});
  m_pRun->UpdateGame(0.2f);
  EXPECT_EQ(Results(), 0u);
  EXPECT_FALSE(m_pRun->Ready());
  m_pRun->m_listTransitionData.clear();
  // Next only queues the stage. The entry is still waiting afterwards and carries the delay that
  // was passed in.
  m_pRun->Next(true, 0, 2.f, nullptr);
  ASSERT_EQ(m_pRun->m_listTransitionData.size(), 1u);
  EXPECT_FLOAT_EQ(m_pRun->m_listTransitionData.front().m_fDelayTime, 2.f);
}

TEST_F(CampaignRunTest, TheCameraCheckKeepsTheLivingHeroesRightmostFirst) {
  Observer_Component* pBack = Hero(1);
  Observer_Component* pFront = Hero(9);
  // The dead hero stands furthest right, so it would head the list if it were only sorted and not
  // removed.
  Observer_Component* pDead = Hero(12);
  Kill(pDead);
  m_pRun->m_listLoadData.push_back({});  // holds the stage open
  m_pRun->m_PhaseTemplateData = Phases("HOLD", kOnePhase);
  Monster(0, 0);
  // The time adds up over the steps: 0.4 s is short of the half second, and the following 0.2 s
  // brings it to 0.6 s and sets off the check.
  m_pRun->UpdateGame(0.4f);
  EXPECT_EQ(m_pRun->m_listCameraCheckObserver.size(), 3u) << "below 0.5 s nothing is checked";
  m_pRun->UpdateGame(0.2f);
  ASSERT_EQ(m_pRun->m_listCameraCheckObserver.size(), 2u);
  // The heroes joined in the order 1, 9, 12. With the dead one gone, the order 9, 1 shows that the
  // list was sorted by falling x.
  EXPECT_EQ(m_pRun->m_listCameraCheckObserver[0].Get(), pFront);
  EXPECT_EQ(m_pRun->m_listCameraCheckObserver[1].Get(), pBack);
}

// Tiles lie at x 0, 10 and 20. After 2.9 s the first is still in front, and at 3.1 s it goes to
// the end of the list and behind the tile at 20.
TEST_F(CampaignRunTest, TheLeftmostTileWithoutARendererMovesBehindTheLastEveryThreeSeconds) {
  std::vector<engine::GameObject*> listTile;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* pTile = engine::GameObject::Create("Tile");
    pTile->AddComponent<BackgroundEvent>();
    pTile->GetTransform()->SetPosition({static_cast<float>(i * 10), 1, 2});
    m_pRun->m_listBackground.emplace_back(pTile);
    listTile.push_back(pTile);
  }
  Hero(0);
  m_pRun->m_PhaseTemplateData = Phases("HOLD", kOnePhase);
  // A living monster keeps the stage from clearing, which would stop the steps before the three
  // seconds are over.
  Monster(0, 0);
  m_pRun->UpdateGame(2.9f);
  EXPECT_EQ(m_pRun->m_listBackground.front().Get(), listTile[0]);
  m_pRun->UpdateGame(0.2f);
  ASSERT_EQ(m_pRun->m_listBackground.back().Get(), listTile[0]);
  // The last tile measures no width without a sprite: the moved tile lands on it.
  EXPECT_FLOAT_EQ(listTile[0]->GetTransform()->Position().x, 20);
  EXPECT_FLOAT_EQ(listTile[0]->GetTransform()->Position().y, 1);
  // The timer starts again from zero; the 0.1 s above the three seconds is not carried over.
  EXPECT_FLOAT_EQ(m_pRun->m_BacgkroundRefreshTime, 0);
}

// The level reached has to be exactly 5 or 10 and the old level below it. Going from 4 to 10
// reports 10 alone, 4 to 11 jumps past both and reports nothing, and 5 to 5 is no new reach.
TEST_F(CampaignRunTest, OnlyTheFirstReachOfLevelFiveOrTenIsReported) {
  struct stCase {
    int32_t m_nBefore;
    int32_t m_nAfter;
    // 0 stands for no event.
    int32_t m_nEvent;
  };
  for (const stCase& c : std::vector<stCase>{
           {4, 5, 5}, {1, 5, 5}, {9, 10, 10}, {4, 10, 10}, {4, 11, 0}, {5, 5, 0}, {10, 10, 0}, {5, 6, 0}}) {
    EXPECT_EQ(NormalGameRunning::LevelEventOf(c.m_nBefore, c.m_nAfter), c.m_nEvent)
        << c.m_nBefore << "->" << c.m_nAfter;
  }
}

TEST_F(CampaignRunTest, WithoutATeamNeitherCounterRisesAndTheThresholdsNeedAHero) {
  m_pRun->IncreaseStageJumpCondition();
  m_pRun->IncreaseBoneMimicCondition();
  EXPECT_EQ(m_pRun->GetConditionValue(), 0);
  EXPECT_EQ(m_pRun->GetBoneMimicConditionValue(), 0);
  // Starts at 0 so that the check below shows that the function writes its "no threshold" value
  // even when it returns false.
  int32_t nMax = 0;
  EXPECT_FALSE(m_pRun->_StageBoneMimicConditionCheck(nullptr, nMax));
  EXPECT_EQ(nMax, NormalGameRunning::kNoThreshold);
  EXPECT_FALSE(m_pRun->_StageJumpConditionCheck(nullptr));
}

// Rolls one event over rising stage numbers. A roll counts only when the last event stage plus the
// skip of 3 is below the current stage. Target 2 opens the dialog, target 1 marks parked monsters
// and target 0 is ignored.
TEST_F(CampaignRunTest, ADropEventNeedsAFirstSightingAndItsSkipOfStagesBeforeItRollsAgain) {
  stStageDropEvent dropEvent{2, 1.0, 3, "EVENT_COIN", 1, 2, 2};
  int nDialogs = 0;
  GameManagerLinks::Register(std::make_unique<DropEventLinks>(&dropEvent, &nDialogs));
  const StageTemplateData stage(json::Parse(R"({"EPISODE_ID": 1, "ACT_ID": 1})").m_Node);
  StageInstanceData record(1);
  m_pRun->SetStageData(&stage, &record);
  // Sets the stage, rolls once and gives back the stage of the last event. A return equal to the
  // argument means that the roll took effect or was the first sighting; an older number means that
  // nothing happened.
  const auto Roll = [&](int32_t nStage) {
    record.CURRENT_STAGE(nStage);
    m_pRun->_RollDropEvent();
    return m_pRun->m_nLastEventStage;
  };
  EXPECT_EQ(Roll(10), 10) << "the first sighting only records";
  EXPECT_EQ(nDialogs, 0);
  EXPECT_EQ(Roll(13), 10) << "10 + 3 is not below 13";
  EXPECT_EQ(nDialogs, 0);
  // 10 + 3 is below 14 and the probability is 1, so this roll is certain to succeed.
  EXPECT_EQ(Roll(14), 14);
  EXPECT_EQ(nDialogs, 1);

  // Monsters: the drawn count of the shuffled parked monsters carries the event.
  dropEvent.EVENT_TARGET = 1;
  // The monsters belong to two phases on purpose: the event is drawn from the whole load list, not
  // only from the phase that comes first.
  std::vector<Observer_Component*> listMonster = {Monster(0, 0), Monster(0, 1), Monster(1, 2)};
  // 14 + 3 = 17 is below 18. The smallest and largest counts are both 2, which fixes the number of
  // marked monsters although the choice among them is random.
  EXPECT_EQ(Roll(18), 18);
  const auto Marked = [&] {
    return std::count_if(listMonster.begin(), listMonster.end(),
                         [](const Observer_Component* p) { return p->EVENT_DROP() != nullptr; });
  };
  EXPECT_EQ(Marked(), 2);
  // The shuffle decides whether the first monster is marked, so the reward is compared only if it
  // is and an unmarked one passes.
  EXPECT_EQ(listMonster[0]->EVENT_DROP() ? listMonster[0]->EVENT_DROP()->m_strRewardObjectTemplate : "EVENT_COIN",
            "EVENT_COIN");
  dropEvent.STAGE_MIN_COUNT = 5;
  dropEvent.STAGE_MAX_COUNT = 5;
  EXPECT_EQ(Roll(22), 22);
  EXPECT_EQ(Marked(), 3) << "a count above the list marks every monster";

  dropEvent.PROBABILITY = 0;
  // The skip is satisfied, as 22 + 3 is below 30, so the probability of 0 is what stops the event.
  // The stage of the last event stays at 22 and is not moved on by the failed try.
  EXPECT_EQ(Roll(30), 22) << "a failed roll changes nothing";
  m_pRun->ClearGame();
  EXPECT_EQ(m_pRun->m_nLastEventStage, 0);
  EXPECT_EQ(Roll(31), 31) << "after ClearGame the next stage is a first sighting again";
  dropEvent.EVENT_TARGET = 0;
  EXPECT_EQ(Roll(40), 31) << "an event of no target is no drop event";
  // The links point at dropEvent and nDialogs, so they are removed while both still exist.
  GameManagerLinks::Register(nullptr);
}

// Both thresholds add a value from the hero's own table to one from the team's, but round at
// different points. With 1.4 and 1.4 the warp rounds 2.8 to 3, while the bone mimic rounds each
// part to 1 and gets 2.
TEST_F(CampaignRunTest, TheWarpThresholdRoundsTheSumAndTheBoneMimicThresholdEachPart) {
  Observer_Component* pHero = Make("CHAR_RACHEL", eTeamType::TEAM_1);
  GameCharacter* pCharacter = pHero->SELF_CHARACTER();
  ASSERT_TRUE(pCharacter->CHARACTER_FACTOR().CHAR_FACTOR_TABLE());
  FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1);
  ASSERT_NE(pTeam, nullptr);
  struct stCase {
    double m_dSheet;
    double m_dTeam;
    int32_t m_nWarp;  // the lowest counter that warps
    int32_t m_nBoneMimic;
  };
  // Halves go to the even neighbour: 2.5 + 2.5 is 5 as a sum but 2 + 2 part by part.
  for (const stCase& c : std::vector<stCase>{{2.5, 2.5, 5, 4}, {2.5, 0, 2, 2}, {3.5, 0, 4, 4}, {1.4, 1.4, 3, 2}}) {
    SCOPED_TRACE(std::to_string(c.m_dSheet) + " + " + std::to_string(c.m_dTeam));
    // Both stats get the same pair of numbers, so a difference between the two thresholds can come
    // only from the rounding.
    pCharacter->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()->SetData(eStatType::CONTENT_WARP_COOL_TIME, c.m_dSheet);
    pCharacter->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()->SetData(eStatType::CONTENT_BONE_MIMIC_COOL_TIME, c.m_dSheet);
    pTeam->SetData(eStatType::CONTENT_WARP_COOL_TIME, c.m_dTeam);
    pTeam->SetData(eStatType::CONTENT_BONE_MIMIC_COOL_TIME, c.m_dTeam);
    // One below the threshold must fail and the threshold itself must pass, which pins the
    // comparison to "at least".
    m_pRun->m_nConditionValue = c.m_nWarp - 1;
    EXPECT_FALSE(m_pRun->_StageJumpConditionCheck(pCharacter));
    m_pRun->m_nConditionValue = c.m_nWarp;
    EXPECT_TRUE(m_pRun->_StageJumpConditionCheck(pCharacter));
    int32_t nMax = 0;
    m_pRun->m_nBoneMimicConditionValue = c.m_nBoneMimic;
    EXPECT_TRUE(m_pRun->_StageBoneMimicConditionCheck(pCharacter, nMax));
    // The threshold is also handed back through nMax, so it is checked on its own and not only
    // through the counter.
    EXPECT_EQ(nMax, c.m_nBoneMimic);
    m_pRun->m_nBoneMimicConditionValue = c.m_nBoneMimic - 1;
    EXPECT_FALSE(m_pRun->_StageBoneMimicConditionCheck(pCharacter, nMax));
  }
}

// The team the player keeps: members in record order and the preset they fight with.
class TeamLinks : public IGameManagerLinks {
 public:
  explicit TeamLinks(stCampaignTeam team) : m_Team(std::move(team)) {}
  // Ignores the number it is asked with and gives the same team each time.
  bool GetCampaignTeam(int32_t, stCampaignTeam& team) const override {
    team = m_Team;
    return true;
  }

 private:
  stCampaignTeam m_Team;
};

// Awaits the transition and then raises a flag, which lets a plain frame loop see when the
// coroutine is through. The bool must outlive the routine, since it is written at the very end.
engine::Routine RunTransition(NormalGameRunning* pRun, bool* pDone) {
  co_await pRun->StartTransition(nullptr, 0);
  *pDone = true;
}

// Puts five characters in the scene and runs one transition on a team that leaves one of them out.
// Afterwards the order, the refilled HP, the removed character and the fixed placement are
// checked.
TEST_F(CampaignRunTest, TheTransitionOrdersTheTeamRefillsItAndDropsFormerMembers) {
  UserManager::Instance()->SELF_USER_ID(7);
  CharacterInstanceManager* pCharacters = UserManager::Instance()->GetSelf()->GetManager<CharacterInstanceManager>();
  ASSERT_NE(pCharacters, nullptr);
  // The record is completed before it is moved into the manager, which owns it from then on. The
  // pointer returned is the manager's, because the local one is empty after the move.
  const auto Record = [&](int64_t lID, const char* pKey) {
    auto pRecord = CharacterInstanceManager::CreateInstanceData(lID, nullptr);
    pRecord->TEMPLATE_KEY(pKey);
    pRecord->TEMPLATE_DATA(CharacterManager::Instance()->GetTemplate(pKey));
    return pCharacters->AddCharacter(std::move(pRecord));
  };
  CharacterInstanceData* pMage = Record(1, "CHAR_DARK_MAGE");
  CharacterInstanceData* pRachel = Record(2, "CHAR_RACHEL");
  CharacterInstanceData* pRaul = Record(3, "CHAR_RAUL");
  CharacterInstanceData* pDinga = Record(4, "CHAR_DINGA");
  CharacterInstanceData* pGodG = Record(5, "CHAR_GOD_G");
  ASSERT_TRUE(pMage && pRachel && pRaul && pDinga && pGodG);
  // Dinga is the character assigned to preset 2, the lowest in priority of the team.
  pDinga->STORAGE_TYPE(eItemStorageType::EQUIP_2);
  // The list names Raul, Rachel and Dinga by id, with preset 2. The dark mage, id 1, is not listed
  // and is still expected in the run's order below; id 5 is not listed either and has to go.
  GameManagerLinks::Register(std::make_unique<TeamLinks>(stCampaignTeam{{3, 2, 4}, 2}));

  const auto Scene = [&](CharacterInstanceData* pRecord) {
    // The player's records have their game characters already.
    GameCharacter* pCharacter = CharacterManager::Instance()->GetGameCharacter(pRecord);
    // Adds a character only if the record has none yet, so no record ends up with two.
    if (!pCharacter) {
      pCharacter = CharacterManager::Instance()->AddCharacter(pRecord, pRecord->TEMPLATE_KEY(), eTeamType::TEAM_1, 1.0);
    }
    engine::GameObject* pObject = engine::GameObject::Create(pRecord->TEMPLATE_KEY());
    auto* pHub = pObject->AddComponent<Observer_Component>();
    EXPECT_NE(pCharacter, nullptr) << pRecord->TEMPLATE_KEY();
    if (pCharacter) pCharacter->TEAM_TYPE(eTeamType::TEAM_1);
    pHub->InitObserver(pRecord, eTeamType::TEAM_1, eAIType::NONE, false, pCharacter);
    return pHub;
  };
  for (CharacterInstanceData* pRecord : {pMage, pRachel, pRaul, pDinga}) Scene(pRecord);
  // A handle can still be asked after the object is destroyed, where a plain pointer would dangle.
  engine::Handle<Observer_Component> former(Scene(pGodG));
  Observer_Component* pRachelHub = ObserverManager::Instance()->GetObserver(pRachel, eTeamType::TEAM_1);
  ASSERT_NE(pRachelHub, nullptr);
  // Takes Rachel down to a quarter of her HP, so the full HP checked later can only come from the
  // transition's refill.
  pRachelHub->SELF_CHARACTER()->CHARACTER_FACTOR().InitHP(0.25);

  bool bDone = false;
  VornaGlobal::StartRoutine(RunTransition(m_pRun.get(), &bDone));
  // Allows 200 frames, 4 s of stepped time, and the assertion after it fails if the transition has
  // not finished by then.
  for (int i = 0; i < 200 && !bDone; ++i) engine::World().Tick(0.02);
  ASSERT_TRUE(bDone);

  std::vector<std::string> listOrder;
  // A hero that is gone is written as "?", so it shows up as a wrong order instead of a crash.
  for (const auto& hero : m_pRun->m_listCameraCheckObserver) listOrder.push_back(hero ? hero->TEMPLATE_KEY() : "?");
  // The preset's character leads the list even though its priority is the lowest.
  EXPECT_EQ(listOrder, (std::vector<std::string>{"CHAR_DINGA", "CHAR_DARK_MAGE", "CHAR_RACHEL", "CHAR_RAUL"}));
  // HP is kept to three decimals.
  EXPECT_NEAR(pRachelHub->SELF_CHARACTER()->CHARACTER_FACTOR().CURRENT_HP_PER(), 1, 1e-4);
  EXPECT_TRUE(former.IsDestroyed()) << "a character no longer in the team goes";
  // The fixed placement puts Rachel in the top lane at her listed x.
  EXPECT_EQ(pRachelHub->GetTransform()->Parent(), SpawnArea::Instance()->GetAreaTransform(ePhaseAreaType::TOP_AREA));
  // Her AI, when the AI table is filled, may take a first step on the frame the transition ends.
  EXPECT_NEAR(pRachelHub->GetTransform()->LocalPosition().x, -4, 0.1);
  EXPECT_EQ(m_pRun->m_nConditionValue, 0) << "no warp skill in the team";
  EXPECT_EQ(m_pRun->m_nBoneMimicConditionValue, 0) << "no zombie girl in the team";
  GameManagerLinks::Register(nullptr);
}

// Runs one real transition on stage 3 and looks at the load list before any fight step: all
// monsters must be made, inactive, parked and on the enemy team.
TEST_F(CampaignRunTest, EveryMonsterOfEveryPhaseIsLoadedAndParkedOutOfSight) {
  // The monsters' templates are in the object pool already, so no bundle is read.
  std::vector<std::unique_ptr<engine::Prefab>> listPrefab;
  for (const char* pName : {"Pf_Mon_Skeleton_Sword", "Pf_Mon_Boss_Bone_Dragon"}) {
    // The prefabs build bare objects, since only the loading and parking matter here. The pool is
    // handed raw pointers, so the vector keeps the prefabs alive until the test ends.
    listPrefab.push_back(std::make_unique<engine::Prefab>(pName, [](engine::GameObject&) {}));
    GameObjectPoolManager::Instance()->AddPrefabData(listPrefab.back().get(), 0);
  }
  StageManager::Instance();
  const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
  ASSERT_NE(pStage, nullptr);
  StageInstanceData record(1);
  record.CURRENT_STAGE(3);
  m_pRun->SetStageData(pStage, &record);

  bool bDone = false;
  VornaGlobal::StartRoutine(RunTransition(m_pRun.get(), &bDone));
  for (int i = 0; i < 200 && !bDone; ++i) engine::World().Tick(0.02);
  ASSERT_TRUE(bDone);
  ASSERT_NE(m_pRun->m_PhaseTemplateData, nullptr);
  std::vector<int32_t> listPhase;
  for (const stMonsterSpawnInfo& info : m_pRun->m_listLoadData) {
    listPhase.push_back(info.PHASE_INDEX);
    // Has to be an assertion, because the next checks go through this observer.
    ASSERT_TRUE(info.OBSERVER_COMPONENT) << info.PREFAB_KEY;
    EXPECT_FALSE(info.OBSERVER_COMPONENT->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(info.OBSERVER_COMPONENT->GetTransform()->Position().x, NormalGameRunning::kParkX);
    EXPECT_FALSE(info.SHOW);
    EXPECT_EQ(info.OBSERVER_COMPONENT->SELF_CHARACTER()->TEAM_TYPE(), eTeamType::TEAM_2);
  }
  // The mimic needs the dark mage's chance, and this player has no dark mage.
  EXPECT_EQ(listPhase, (std::vector<int32_t>{0, 0, 1}));
  // Loading alone puts nobody in the fight; a monster enters this list only when a fight step
  // shows it.
  EXPECT_TRUE(m_pRun->m_listMonster.empty());
  // The run points at the local record, which is gone before TearDown destroys the run, so its
  // data is let go here.
  m_pRun->DestroyData();
}

// Twenty-five results on stepped time: every clear advances the progress record and queues the
// next stage 2 s later; stage 7 fails once and is built again; the tenth and twentieth stages
// unload what earlier stages left.
TEST_F(CampaignRunTest, TwentyFiveStagesAdvanceUnloadEveryTenthAndRepeatAFailure) {
  // No phases belong to this spawn key, so each stage clears on its first fight step and the test
  // exercises only the loop between stages.
  const StageTemplateData stage(
      json::Parse(R"({"EPISODE_ID": 1, "ACT_ID": 1, "PHASE_SPAWN_KEY": "NO_SUCH_SPAWN"})").m_Node);
  StageInstanceData record(1);
  record.CURRENT_STAGE(1);
  ProbeRunning& run = *m_pRun;
  run.SetStageData(&stage, &record);
  bool bFailed = false;
  // Raises the progress before queueing, as the next stage number is read from the record. The
  // failure hook leaves the record alone, so stage 7 comes round again.
  run.m_fnClear = [&] {
    record.CURRENT_STAGE(record.CURRENT_STAGE() + 1);
    run.Next(true, record.CURRENT_STAGE(), 2.f, nullptr);
  };
  run.m_fnFailed = [&] { run.Next(false, 0, 2.f, nullptr); };
  run.InitGame();
  int nFrames = 0;
  // The frame limit only ends a loop that is stuck. 25 stages with a delay of 2 s need about 50 s,
  // or 2500 frames, far below it.
  while (run.m_listResult.size() < 25 && nFrames < 100000) {
    engine::World().Tick(0.02);
    // The fight steps on every tenth frame with 0.2 s, which equals ten frames of 0.02 s, so the
    // run's time and the world's time stay level.
    if (++nFrames % 10 != 0) continue;
    // Waits until stage 7 is built and running, so the failure does not fall into a transition. It
    // comes ahead of UpdateGame, which would clear the stage at once, and the flag lets it happen
    // only one time.
    if (record.CURRENT_STAGE() == 7 && !bFailed && run.Ready() && !run.IsUpdateStop()) {
      bFailed = true;
      run.TimeOutFailed();
      continue;
    }
    run.UpdateGame(0.2f);
  }
  ASSERT_EQ(run.m_listResult.size(), 25u);
  std::vector<std::string> listExpected;
  // 24 clears and one failure make the 25 results. The failure of stage 7 follows the clear of
  // stage 6 and comes before stage 7 is cleared on its second try.
  for (int32_t n = 1; n <= 24; ++n) {
    listExpected.push_back("clear " + std::to_string(n));
    if (n == 6) listExpected.push_back("failed 7");
  }
  EXPECT_EQ(run.m_listResult, listExpected);
  // Only the transitions at stages 10 and 20 ask for an unload; the repeated stage 7 adds none and
  // does not shift the count.
  EXPECT_EQ(run.m_listUnload, (std::vector<int32_t>{10, 20}));
  // Called while the stage, the record and the locals captured by the hooks are still in scope.
  run.DestroyData();
}

}  // namespace
