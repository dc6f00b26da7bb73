// The daily dungeon's run on stepped time: sub-stages one after the other 2 game seconds apart,
// each clear answered as the local game server would; a refused answer starts the act over; a
// fall reports the last sub-stage cleared; a restart counts from the first again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/VornaGlobal.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/InstanceComponent.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"
#include "stage/GameRunning.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"
#include "stage/StageScene.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The run with its reports written down, each answered by the test's own server stand-in.
class DungeonProbeRunning : public DailyDungeonGameRunning {
 public:
  using DailyDungeonGameRunning::m_bUpdateStop;

  void ClearFunction() override {
    m_listReport.push_back("end " + std::to_string(_CurrentStage(0)));
    m_listTime.push_back(m_dNow);
    if (m_fnEnd) m_fnEnd(_CurrentStage(0));
  }
  void FailedFunction() override {
    m_listReport.push_back("failed " + std::to_string(m_ClearStageNumber));
    if (m_fnFailed) m_fnFailed(m_ClearStageNumber);
  }

  std::vector<std::string> m_listReport;
  std::vector<double> m_listTime;
  double m_dNow = 0;  // real seconds stepped
  std::function<void(int32_t)> m_fnEnd;
  std::function<void(int32_t)> m_fnFailed;
};

class DailyDungeonRunTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
    stage_scene::Build();
    PhaseTemplateManager::Instance();
    ObserverManager::Instance();
    Fresh();
  }
  // A new run of the act from its first sub-stage.
  void Fresh() {
    if (m_pRun) m_pRun->DestroyData();
    m_pRun = std::make_unique<DungeonProbeRunning>();
    m_record.CURRENT_STAGE(m_stage.STAGE_LEVEL_MIN());
    m_pRun->SetStageData(&m_stage, &m_record);
    // The server's answers: a clear of the last sub-stage completes the act.
    m_pRun->m_fnEnd = [this](int32_t nStage) {
      if (m_bRefuseNext) {
        m_bRefuseNext = false;
        m_pRun->Next(false, 0, 2.f, nullptr);
        return;
      }
      m_pRun->Next(nStage >= m_stage.STAGE_LEVEL_MAX(), nStage, 2.f, nullptr);
    };
    m_pRun->m_fnFailed = [this](int32_t nStage) { m_pRun->Next(true, nStage, 0.f, nullptr); };
  }
  void TearDown() override {
    if (m_pRun) m_pRun->DestroyData();
    m_pRun.reset();
    CoreFixture::TearDown();
  }

  // Steps 0.02 s frames, the fight step every 0.2 s, until nReports reports or the time is up.
  // With bFallAt the team falls as soon as that sub-stage's fight starts.
  void Play(size_t nReports, int32_t nFallAt = 0, double dSpeed = 1) {
    engine::World().SetTimeScale(static_cast<float>(dSpeed));
    for (int nFrame = 1; m_pRun->m_listReport.size() < nReports && nFrame < 20000; ++nFrame) {
      engine::World().Tick(0.02);
      m_pRun->m_dNow += 0.02;
      if (nFrame % 10 != 0 || !m_pRun->Ready() || m_pRun->IsUpdateStop()) continue;
      if (nFallAt != 0 && m_record.CURRENT_STAGE() == nFallAt) {
        m_pRun->TimeOutFailed();
        continue;
      }
      m_pRun->UpdateGame(0.2f);
    }
  }

  const StageTemplateData m_stage{json::Parse(R"({"EPISODE_ID": 7000, "ACT_ID": 4, "LEVEL_MIN": 1, "LEVEL_MAX": 5,
      "PHASE_SPAWN_KEY": "NO_SUCH_SPAWN", "TEAM_INSTANCE_TYPE": 700})")
                                      .m_Node};
  StageInstanceData m_record{1};
  std::unique_ptr<DungeonProbeRunning> m_pRun;
  bool m_bRefuseNext = false;
};

TEST_F(DailyDungeonRunTest, AFiveSubStageActReportsEachClearTwoGameSecondsApartThenEnds) {
  // The mean real time between two reports at speed 1 and 2: the pause is game time, the rest
  // of the transition (its polling and effects) is not.
  std::vector<double> listMeanGap;
  for (const double dSpeed : {1.0, 2.0}) {
    SCOPED_TRACE(dSpeed);
    Fresh();
    m_pRun->InitGame();
    Play(5, 0, dSpeed);
    EXPECT_EQ(m_pRun->m_listReport, (std::vector<std::string>{"end 1", "end 2", "end 3", "end 4", "end 5"}));
    ASSERT_EQ(m_pRun->m_listTime.size(), 5u);
    for (size_t i = 1; i < 5; ++i) EXPECT_GE(m_pRun->m_listTime[i] - m_pRun->m_listTime[i - 1], 2.0 / dSpeed);
    listMeanGap.push_back((m_pRun->m_listTime[4] - m_pRun->m_listTime[0]) / 4);
    EXPECT_EQ(m_pRun->CLEAR_STAGE_NUMBER(), 5);
    EXPECT_TRUE(m_pRun->GAME_END());
    Play(6);
    EXPECT_EQ(m_pRun->m_listReport.size(), 5u) << "the completed act queues nothing more";
  }
  ASSERT_EQ(listMeanGap.size(), 2u);
  EXPECT_NEAR(listMeanGap[0] - listMeanGap[1], 1.0, 0.25) << "double speed halves the 2 s pause";
}

TEST_F(DailyDungeonRunTest, AFallReportsTheLastClearAndARestartCountsFromTheFirstAgain) {
  m_pRun->InitGame();
  Play(3, 3);
  EXPECT_EQ(m_pRun->m_listReport, (std::vector<std::string>{"end 1", "end 2", "failed 2"}));
  EXPECT_EQ(m_pRun->CLEAR_STAGE_NUMBER(), 2);
  EXPECT_TRUE(m_pRun->GAME_END());

  // A full clear, a restart, and a fall in the first sub-stage.
  m_pRun->ClearGame();
  EXPECT_EQ(m_record.CURRENT_STAGE(), 1);
  EXPECT_FALSE(m_pRun->GAME_END());
  m_pRun->m_listReport.clear();
  Play(5);
  m_pRun->ClearGame();
  EXPECT_EQ(m_pRun->CLEAR_STAGE_NUMBER(), 0);
  m_pRun->m_listReport.clear();
  Play(1, 1);
  EXPECT_EQ(m_pRun->m_listReport, (std::vector<std::string>{"failed 0"}));
}

TEST_F(DailyDungeonRunTest, ARefusedClearStartsTheActOverFromTheFirstSubStage) {
  m_pRun->InitGame();
  Play(2);
  m_bRefuseNext = true;
  Play(4);
  EXPECT_EQ(m_pRun->m_listReport, (std::vector<std::string>{"end 1", "end 2", "end 3", "end 1"}));
  EXPECT_FALSE(m_pRun->GAME_END());
}

TEST_F(DailyDungeonRunTest, TheTeamIsTheActsAndNoCampaignExtraRuns) {
  EXPECT_EQ(m_pRun->GetTeamType(), 700);
  EXPECT_EQ(m_pRun->RUNNING_TYPE(), eGameRunningType::DAILY_DUNGEON_RUNNING);
  DailyDungeonGameRunning bare;
  EXPECT_EQ(bare.GetTeamType(), 0) << "no act";
  m_pRun->InitGame();
  Play(5);
  EXPECT_EQ(m_pRun->GetConditionValue(), 0);
  EXPECT_EQ(m_pRun->GetBoneMimicConditionValue(), 0);
}

// Heroes of level 80 fight at level one with their enhance; no team bonus is added.
TEST_F(DailyDungeonRunTest, MadeCharactersFightAtLevelOne) {
  std::unique_ptr<CharacterInstanceData> pRecord =
      CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("CHAR_RACHEL"));
  ASSERT_NE(pRecord, nullptr);
  CharacterInstanceData& record = *pRecord;
  auto* pLevel = static_cast<CharacterLevelComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
  ASSERT_NE(pLevel, nullptr);
  pLevel->LEVEL(80);
  GameCharacter* pCharacter =
      CharacterManager::Instance()->AddCharacter(&record, "CHAR_RACHEL", eTeamType::TEAM_1, 1.0);
  ASSERT_NE(pCharacter, nullptr);
  engine::GameObject* pObject = engine::GameObject::Create("CHAR_RACHEL");
  auto* pHub = pObject->AddComponent<Observer_Component>();
  pHub->SetCharacter(pCharacter);
  pCharacter->Refresh(0);
  ASSERT_EQ(pCharacter->CHARACTER_FACTOR().LEVEL(), 80);
  m_pRun->_MakeCharacterRefresh({pHub});
  EXPECT_TRUE(pCharacter->FORCE_LEVEL_ONE());
  EXPECT_EQ(pCharacter->CHARACTER_FACTOR().LEVEL(), 1);
}

}  // namespace
