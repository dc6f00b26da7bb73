/*
 * Builds the stage scene and runs the two tool starters on stepped engine time, then reads the
 * results from singletons and static flags. The scene test checks that the lanes and the camera
 * fit together. The starter tests hold the start back with a bundle that is still to load, tick
 * until the static start flag rises, and check which managers exist by then. Because those flags
 * belong to the classes and not to a component, both starter tests end by sending the application
 * quit, which must lower them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BoardManager.h"
#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/ObserverManager.h"
#include "battle/SkillManager.h"
#include "battle/SpawnArea.h"
#include "core/ManagerBase.h"
#include "core/PoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FollowCamera.h"
#include "platform/engine/GameObject.h"
#include "server/ClientNetworkManager.h"
#include "stage/BackgroundEvent.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/CombatStarter.h"
#include "stage/GameManager.h"
#include "stage/PhaseMakerStarter.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageManager.h"
#include "stage/StageScene.h"

namespace {

class BattleSceneTest : public DataFixture {};

TEST_F(BattleSceneTest, TheStageSceneHasEveryLaneAndACameraWithRailsAndTransitions) {
  stage_scene::Register();
  stage_scene::Build();
  const SpawnArea* pArea = SpawnArea::Instance();
  ASSERT_NE(pArea, nullptr);
  // Starts far above any lane so that the first comparison passes; after that each lane's y is the
  // bound for the next. The comparison is strict, so two lanes at the same height fail too.
  float fAbove = 1e9f;
  // Lanes in drawing order from the back: each anchor lower on the screen than the one before.
  for (const auto eLane :
       {ePhaseAreaType::FLY_AREA, ePhaseAreaType::PET_FLY_AREA, ePhaseAreaType::TOP_AREA,
        ePhaseAreaType::BETWEEN_TOP_CENTER_AREA, ePhaseAreaType::CENTER_AREA,
        ePhaseAreaType::BETWEEN_CENTER_BOTTOM_AREA, ePhaseAreaType::BOTTOM_AREA, ePhaseAreaType::PET_BOTTOM_AREA}) {
    const engine::Transform* pAnchor = pArea->GetAreaTransform(eLane);
    ASSERT_NE(pAnchor, nullptr) << static_cast<int>(eLane);
    EXPECT_LT(pAnchor->Position().y, fAbove) << static_cast<int>(eLane);
    fAbove = pAnchor->Position().y;
  }

  CameraController* pCamera = CameraController::Instance();
  ASSERT_NE(pCamera, nullptr);
  EXPECT_NE(pCamera->MAIN_CAMERA(), nullptr);
  EXPECT_NE(pCamera->ACTOR_TRANSFORM(), nullptr);
  EXPECT_NE(pCamera->BACKGROUND_ACTOR_TRANSFORM(), nullptr);
  ASSERT_NE(pCamera->RAILS(), nullptr);
  // The flag is read with no frame ticked in between, so the exit transition has to count as
  // running from the call itself.
  pCamera->TransitionExit();
  EXPECT_TRUE(pCamera->RUNNING_TRANSITION());

  // The camera follows a target and the background layers read where it is.
  engine::Transform* pHero = engine::GameObject::Create("Hero")->GetTransform();
  // An x of 12 differs from the origin, so a camera that never moved cannot pass the check below.
  pHero->SetPosition({12, 0, 0});
  pCamera->ChangeTarget(pHero);
  // Moves the camera at once. No frame is ticked before the position is read, so ordinary
  // following would not have brought it there yet.
  pCamera->ForceCameraMove();
  engine::Vector3 vSeen;
  ASSERT_TRUE(BackgroundMoveEvent::BattleCamera::Get()->GetBattleCameraPosition(vSeen));
  EXPECT_EQ(vSeen.x, 12.f);
}

TEST_F(BattleSceneTest, TheCombatStarterMarksTheToolStartOnceEveryLoadIsDone) {
  // Starts from a cleared factory, so the monster AI made further down has to come from what the
  // starter registered.
  AI_Factory::_Clear();
  // The screen framework waits for its bundle: the starter waits with it.
  assets::AssetBundleManager::SetManifest({"ui"});
  assets::AssetBundleManager::AddBundle("ui", {{"Pf_Ui_BoardManager", assets::eAssetType::Template}});
  auto* pStarter = engine::GameObject::Create("Starter")->AddComponent<CombatStarter>();
  EXPECT_FALSE(CombatStarter::TOOL_START());
  // Gives the start at most 30 frames, 0.6 s of stepped time, and leaves early once the flag is
  // up. The bound turns a start that never finishes into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 30 && !CombatStarter::TOOL_START(); ++i) engine::World().Tick(0.02);
  EXPECT_TRUE(CombatStarter::TOOL_START());
  EXPECT_TRUE(ManagerController::IsInitDataComplete());
  // HasInstance only asks, where Instance() could make the manager itself and hide that the
  // starter did not.
  EXPECT_TRUE(ObserverManager::HasInstance());
  EXPECT_TRUE(BoardManager::HasInstance());
  EXPECT_TRUE(GameManager::HasInstance());
  EXPECT_TRUE(DarkSpellManager::Instance()->TOOL_MODE());
  EXPECT_TRUE(DarkSpellManager::Instance()->ENABLE_RPS());
  EXPECT_NE(AI_Factory::CreateAI(*engine::GameObject::Create("Monster"), eAIType::MON_NORMAL), nullptr);
  EXPECT_EQ(pStarter->SHORT_SELF(), (engine::Vector3{}));
  engine::World().SendApplicationQuit();
  EXPECT_FALSE(CombatStarter::TOOL_START());
}

// The tool's start keeps its own flags: the combat scene's stays down, and the game sets neither.
TEST_F(BattleSceneTest, ThePhaseMakerStartsItsManagersInOrderAndMarksItselfOnceLoaded) {
  AI_Factory::_Clear();
  assets::AssetBundleManager::SetManifest({"ui"});
  assets::AssetBundleManager::AddBundle("ui", {{"Pf_Ui_BoardManager", assets::eAssetType::Template}});
  engine::GameObject::Create("Starter")->AddComponent<PhaseMakerStarter>();
  // One frame is too short for the bundle, so this catches the start halfway: the flags must still
  // be down, while the AI factory must already work.
  engine::World().Tick(0.02);
  EXPECT_FALSE(ManagerController::IsInitDataComplete()) << "the screen framework's bundle is still loading";
  EXPECT_FALSE(PhaseMakerStarter::TOOL_START());
  EXPECT_FALSE(PhaseMakerStarter::INIT_DATA());
  EXPECT_FALSE(VornaGlobal::RUN_TOOL);
  EXPECT_NE(AI_Factory::CreateAI(*engine::GameObject::Create("Monster"), eAIType::MON_NORMAL), nullptr);
  for (int i = 0; i < 30 && !PhaseMakerStarter::TOOL_START(); ++i) engine::World().Tick(0.02);
  EXPECT_TRUE(ManagerController::IsInitDataComplete());
  EXPECT_TRUE(PhaseMakerStarter::TOOL_START());
  EXPECT_TRUE(PhaseMakerStarter::INIT_DATA());
  EXPECT_TRUE(VornaGlobal::RUN_TOOL);
  EXPECT_FALSE(CombatStarter::TOOL_START());

  // The tool's managers in its order, each made once; others they make on the way may come between.
  const std::vector<ManagerData*> listExpected = {ObserverManager::Instance(),
                                                  CharacterManager::Instance(),
                                                  ItemTemplateManager::Instance(),
                                                  StageManager::Instance(),
                                                  SkillManager::Instance(),
                                                  PoolManager::Instance(),
                                                  UIManager::Instance(),
                                                  UserManager::Instance(),
                                                  StatSheetTable::Instance(),
                                                  ClientNetworkManager::Instance(),
                                                  BoardManager::Instance(),
                                                  GameManager::Instance(),
                                                  PhaseTemplateManager::Instance(),
                                                  BackgroundTemplateManager::Instance()};
  // Keeps the controller's own order and drops the managers that are not expected. Comparing whole
  // lists then catches a swapped pair as well as a manager that was entered twice.
  std::vector<ManagerData*> listMade;
  for (ManagerData* pManager : ManagerController::Managers()) {
    if (std::find(listExpected.begin(), listExpected.end(), pManager) != listExpected.end())
      listMade.push_back(pManager);
  }
  EXPECT_EQ(listMade, listExpected);

  // Quitting must lower both flags, as they would otherwise stay up for whatever runs next in the
  // same process.
  engine::World().SendApplicationQuit();
  EXPECT_FALSE(PhaseMakerStarter::TOOL_START());
  EXPECT_FALSE(PhaseMakerStarter::INIT_DATA());
}

}  // namespace
