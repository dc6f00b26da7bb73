// The battle-soul ladder's state: the run it is given selects the ladder's stage, the fight starts
// only once the mode before it is ready, and leaving switches the dark-spell gauge off.

#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "battle/DarkSpellManager.h"
#include "data/DataFixture.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/BattleSoulState.h"
#include "platform/engine/GameObject.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

// Stage (1, 1) is the campaign's and gets selected before the first test hands over a run; (4000,
// 1) is the one a run has to lead to.
constexpr const char* kSoulStateStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100},
  {"EPISODE_ID":4000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":1}]})";

// A mode that is ready when the test says so, and the record it was made with.
struct stSoulStateProbe {
  bool m_bReady = false;
  // Borrowed and compared by address, to show that the fight got the very run given to SetParam.
  BaseInstanceData* m_pRecord = nullptr;
  // Counts factory calls, so a routine that started the fight again on a later frame would show as
  // 2.
  int m_nMade = 0;
};

// Readiness is read through the probe on each call, so a test can change it after GameManager has
// taken the mode over.
class SoulStateProbeRunning : public BaseGameRunning {
 public:
  SoulStateProbeRunning(eGameRunningType eType, stSoulStateProbe* pProbe) : m_eType(eType), m_pProbe(pProbe) {}
  eGameRunningType RUNNING_TYPE() const override { return m_eType; }
  // Hands the stage to the base's accessor, where the second test reads it back.
  void SetStageData(const StageTemplateData* pStage, StageInstanceData*) override { STAGE_TEMPLATE_DATA(pStage); }
  void InitGame() override {}
  void UpdateGame(float) override {}
  void ClearGame() override {}
  int32_t GetTeamType() const override { return 0; }
  void DestroyData() override {}
  bool Ready() const override { return m_pProbe->m_bReady; }

 private:
  eGameRunningType m_eType;
  stSoulStateProbe* m_pProbe;
};

class BattleSoulStateTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"STAGE_TEMPLATE", kSoulStateStages}});
    StageManager::Instance();
    // GameManager makes the fight through this factory, so it is registered before the state's
    // routine can run. The capture leaves the record and the count in m_fight.
    GameManager::Instance()->RegisterGameRunningSource(
        eGameRunningType::BATTLE_SOUL_RUNNING, [this](BaseInstanceData* pRecord) -> std::unique_ptr<BaseGameRunning> {
          m_fight.m_pRecord = pRecord;
          ++m_fight.m_nMade;
          return std::make_unique<SoulStateProbeRunning>(eGameRunningType::BATTLE_SOUL_RUNNING, &m_fight);
        });
    m_pState = engine::GameObject::Create("BattleSoulState")->AddComponent<BattleSoulState>();
  }
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }

  BattleSoulState* m_pState = nullptr;
  BattleSoulInstanceData m_Run;
  stSoulStateProbe m_campaign;
  stSoulStateProbe m_fight;
};

TEST_F(BattleSoulStateTest, ARunSelectsTheLadderStageAndNoRunSelectsNone) {
  GameManager* pGame = GameManager::Instance();
  pGame->SELECT_STAGE(StageManager::Instance()->GetStage(1, 1));
  // An int is not a run, so the stage selected above has to be cleared.
  m_pState->SetParam({std::any(7)});
  EXPECT_EQ(pGame->SELECT_STAGE(), nullptr) << "selected in every case";
  EXPECT_EQ(m_pState->STAGE_TEMPLATE(), nullptr);
  m_pState->SetParam({std::any(&m_Run)});
  EXPECT_EQ(pGame->SELECT_STAGE(), StageManager::Instance()->GetStage(4000, 1));
  EXPECT_EQ(m_pState->BATTLE_SOUL_INSTANCE_DATA(), &m_Run);
}

TEST_F(BattleSoulStateTest, TheFightStartsOnceTheModeBeforeIsReadyAndLeavingStopsTheGauge) {
  GameManager* pGame = GameManager::Instance();
  // Installed directly and not through the factory, which keeps m_nMade at 0 until the fight
  // itself is made.
  pGame->GAME_RUNNING(std::make_unique<SoulStateProbeRunning>(eGameRunningType::NORMAL_RUNNING, &m_campaign));
  m_pState->SetParam({std::any(&m_Run)});
  // The routine advances with the world's ticks: five frames, 0.25 s, pass without a fight because
  // the campaign's Ready() still answers false.
  m_pState->StartRoutine(m_pState->SceneLoadComplete());
  Frames(5);
  EXPECT_EQ(pGame->GetRunningType(), eGameRunningType::NORMAL_RUNNING) << "the campaign is not ready yet";
  EXPECT_EQ(m_fight.m_nMade, 0);
  m_campaign.m_bReady = true;
  Frames(2);
  EXPECT_EQ(pGame->GetRunningType(), eGameRunningType::BATTLE_SOUL_RUNNING);
  EXPECT_EQ(m_fight.m_pRecord, &m_Run);
  EXPECT_EQ(pGame->GAME_RUNNING()->STAGE_TEMPLATE_DATA(), StageManager::Instance()->GetStage(4000, 1));
  Frames(2);
  EXPECT_EQ(m_fight.m_nMade, 1) << "started once";

  // Switched on first, as the check after EndState would otherwise pass on a gauge that was off
  // anyway.
  DarkSpellManager::Instance()->ENABLE_RPS(true);
  m_pState->EndState();
  EXPECT_FALSE(DarkSpellManager::Instance()->ENABLE_RPS());
  EXPECT_EQ(m_pState->STAGE_TEMPLATE(), nullptr);
}

}  // namespace
