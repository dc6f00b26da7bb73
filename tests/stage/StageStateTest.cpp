// The campaign state: what it takes from its parameters, and the dark mage's automatic level-up
// buff following the subscription on a 3 s real-time pass.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>

#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/UserManager.h"
#include "platform/engine/Engine.h"
#include "stage/AutoInstanceManager.h"
#include "stage/BaseGameRunning.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"
#include "stage/StageState.h"

namespace {

constexpr int64_t kNow = 638400000000000000;
constexpr int64_t kDay = 864'000'000'000;

// A campaign run whose readiness the test decides.
struct stProbe {
  // ProbeRunning::Ready() reads this on each call, so setting it in the middle of a test releases
  // a campaign that is waiting.
  bool m_bReady = false;
  // Raised by the source registered in SetUp each time a run is created; staying at 1 shows that
  // an existing run was kept.
  int m_nMade = 0;
};

class ProbeRunning : public BaseGameRunning {
 public:
  explicit ProbeRunning(stProbe* pProbe) : m_pProbe(pProbe) {}
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::NORMAL_RUNNING; }
  // Keeps the template, so that a test can tell which stage the run was given. The record is
  // ignored, and the other overrides do nothing, as only creation, stage and readiness are
  // examined.
  void SetStageData(const StageTemplateData* pStage, StageInstanceData*) override { STAGE_TEMPLATE_DATA(pStage); }
  void InitGame() override {}
  void UpdateGame(float) override {}
  void ClearGame() override {}
  int32_t GetTeamType() const override { return 0; }
  void DestroyData() override {}
  bool Ready() const override { return m_pProbe->m_bReady; }

 private:
  // Not owned. It points at the fixture's m_probe, which is reset by assignment, so the address
  // stays valid for a run that still exists.
  stProbe* m_pProbe;
};

// Makes the end of the campaign coroutine visible: the flag is set only once _RunCampaign has
// finished. The routine holds both pointers while suspended, so it has to finish or be stopped
// before the flag goes out of scope.
engine::Routine Drive(StageState* pState, bool* pDone) {
  co_await pState->_RunCampaign();
  *pDone = true;
}

class StageStateTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    LoadTables({{"STAGE_TEMPLATE", R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500}]})"},
                {"CHARACTER_TEMPLATE", R"({"DARK_MAGE":{"CHAR_DARK_MAGE":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":1}}})"},
                {"STAT_SHEET", R"({"SHEET_HERO":[{"STAT_NAME":"HP","STAT":1000}]})"}});
    VornaTimeManager::Instance()->_RefreshTime(kNow);
    m_pState = engine::GameObject::Create("StageState")->AddComponent<StageState>();
    GameManager::Instance()->RegisterGameRunningSource(eGameRunningType::NORMAL_RUNNING, [this](BaseInstanceData*) {
      ++m_probe.m_nMade;
      return std::make_unique<ProbeRunning>(&m_probe);
    });
  }

  // Real time in 0.1 s frames.
  static void Pass(double dSeconds) {
    // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and
    // without it Pass(1) would run an eleventh frame.
    for (double d = 0; d < dSeconds - 1e-9; d += 0.1) engine::World().Tick(0.1);
  }
  static bool HasBuff() {
    // Also false when there is no dark mage at all, so a false result says something about the
    // buff only while the character exists.
    GameCharacter* pDarkMage = DarkSpellManager::Instance()->DARK_MAGE_CHARACTER();
    return pDarkMage && pDarkMage->CHARACTER_FACTOR().HasSkillFactorTable(StageState::kAutoBuffKey);
  }

  StageState* m_pState = nullptr;
  stProbe m_probe;
};

TEST_F(StageStateTest, OnlyAStageTemplateBecomesTheSelectedStage) {
  const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
  ASSERT_NE(pStage, nullptr);
  // Counts the community page's home being asked for.
  class HomeLinks : public IGameManagerLinks {
   public:
    explicit HomeLinks(int* pCount) : m_pCount(pCount) {}
    void OpenCommunityHome() override { ++*m_pCount; }
    int* m_pCount;
  };
  int nHome = 0;
  GameManagerLinks::Register(std::make_unique<HomeLinks>(&nHome));
  struct stCase {
    StateParams m_listParam;
    const StageTemplateData* m_pExpected;
    int m_nHome;
  };
  // An empty list or a value of another type, such as the int 5, selects nothing. The community
  // home is opened only when a second parameter is true; false behaves like leaving it out.
  for (const stCase& c : {stCase{{}, nullptr, 0},
                          {{std::any(5)}, nullptr, 0},
                          {{std::any(pStage)}, pStage, 0},
                          {{std::any(pStage), std::any(false)}, pStage, 0},
                          {{std::any(pStage), std::any(true)}, pStage, 1}}) {
    // A stage is selected beforehand, so the cases that expect null prove that SetParam clears the
    // old selection.
    GameManager::Instance()->SELECT_STAGE(pStage);
    nHome = 0;
    m_pState->SetParam(c.m_listParam);
    EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), c.m_pExpected) << c.m_listParam.size();
    EXPECT_EQ(m_pState->STAGE_TEMPLATE(), c.m_pExpected);
    EXPECT_EQ(nHome, c.m_nHome) << c.m_listParam.size();
  }
  // The registered links point at the local nHome, so they are dropped before it goes out of
  // scope.
  GameManagerLinks::Register(nullptr);
}

TEST_F(StageStateTest, SceneReadyStartsTheRunOrKeepsTheOneRunningAndWaitsForIt) {
  const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
  GameManager* pGame = GameManager::Instance();
  struct stCase {
    bool m_bGiveStage;
    bool m_bAlreadyRunning;
    int m_nMade;
  };
  // A given stage with nothing running creates one run. With a run in progress the count stays at
  // the 1 made by the test itself. Without a stage or a run nothing is made, and the routine never
  // completes.
  for (const stCase& c : {stCase{true, false, 1}, {true, true, 1}, {false, false, 0}}) {
    pGame->End();
    // Reset after End(), which puts readiness back to false and the count to 0 before the case
    // starts its own run.
    m_probe = {};
    const StageTemplateData* pOldStage = nullptr;
    if (c.m_bAlreadyRunning) {
      ASSERT_TRUE(pGame->Run(eGameRunningType::NORMAL_RUNNING, pStage, false, nullptr));
      pOldStage = pGame->GAME_RUNNING()->STAGE_TEMPLATE_DATA();
    }
    m_pState->SetParam(c.m_bGiveStage ? StateParams{std::any(pStage)} : StateParams{});
    bool bDone = false;
    m_pState->StartRoutine(Drive(m_pState, &bDone));
    Pass(1);
    EXPECT_FALSE(bDone) << "waits for the run to be ready";
    EXPECT_EQ(m_probe.m_nMade, c.m_nMade) << c.m_bGiveStage << c.m_bAlreadyRunning;
    if (c.m_bAlreadyRunning) {
      EXPECT_EQ(pGame->GAME_RUNNING()->STAGE_TEMPLATE_DATA(), pOldStage);
    }
    m_probe.m_bReady = true;
    Pass(0.2);
    EXPECT_EQ(bDone, c.m_nMade > 0) << c.m_bGiveStage << c.m_bAlreadyRunning;
    // Without a run the routine is still waiting and holds the address of this iteration's bDone,
    // so it must be stopped before the loop moves on.
    if (!bDone) m_pState->StopAllRoutines();
  }
}

TEST_F(StageStateTest, TheAutoBuffFollowsTheSubscriptionWithinThreeSeconds) {
  // Asserted because HasBuff() is false without this character, and the checks for a missing buff
  // would then prove nothing.
  ASSERT_NE(CharacterManager::Instance()->AddCharacter(nullptr, "CHAR_DARK_MAGE", eTeamType::TEAM_1, 1), nullptr);
  m_pState->StartState();
  EXPECT_TRUE(m_pState->UPDATE_USER_DATA());

  // No player record yet: the pass is skipped and the next one still comes.
  Pass(3.1);
  EXPECT_FALSE(HasBuff());

  UserManager::Instance()->SELF_USER_ID(7);
  auto* pAutos = UserManager::Instance()->GetSelf()->GetManager<AutoInstanceManager>();
  ASSERT_NE(pAutos, nullptr);
  AutoInstanceData* pAuto = pAutos->ExtendInstanceData(eAutoInstanceType::LEVEL_UP, kDay, kNow);
  // 3.1 s is 31 frames, just beyond one 3 s interval, so at least one pass falls after each
  // change.
  Pass(3.1);
  EXPECT_TRUE(HasBuff());

  pAuto->END_TICKS(kNow);  // ended exactly now: not active
  Pass(3.1);
  EXPECT_FALSE(HasBuff());

  // After the state ends the pass stops and the spell's regeneration is off.
  DarkSpellManager::Instance()->ENABLE_RPS(true);
  // Regeneration was switched on just before, so finding it off afterwards is the work of
  // EndState().
  m_pState->EndState();
  EXPECT_FALSE(DarkSpellManager::Instance()->ENABLE_RPS());
  EXPECT_EQ(m_pState->STAGE_TEMPLATE(), nullptr);
  // The subscription is made active again, so a pass still running would bring the buff back
  // within the 6 s, which span two intervals.
  pAuto->END_TICKS(kNow + kDay);
  Pass(6);
  EXPECT_FALSE(HasBuff());
}

}  // namespace
