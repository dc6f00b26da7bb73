/*
 * Checks how characters and effects are layered and parented in battle lanes, and how the camera
 * picks what it follows. The fixtures build on one another: LanesTest sets up a SpawnArea with two
 * anchors, BattleCameraTest adds a camera with rails and a controller, and BossCameraTest adds a
 * boss whose trigger zone acts on that controller. A placement turns a part's current sorting
 * order into a new one from the lane's base, so expected numbers depend on the earlier calls in
 * the same test. The camera tests read the rails' target list back to see what a call did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BaseAI.h"
#include "battle/CameraController.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SpawnArea.h"
#include "core/GameObjectPoolManager.h"
#include "data/DataFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FollowCamera.h"
#include "platform/engine/Physics.h"
#include "platform/render/Renderers.h"

namespace {

using engine::GameObject;

// Owns the character, while the object, hub and renderers are plain pointers into the world. The
// hub is given the character's raw address; as the character lives on the heap, that address holds
// when the struct is moved out of MakeActor or into a fixture member.
struct stLaneActor {
  std::unique_ptr<GameCharacter> m_pCharacter = std::make_unique<GameCharacter>();
  GameObject* m_pObject = nullptr;
  Observer_Component* m_pHub = nullptr;
  std::vector<render::Renderer*> m_listRenderer;
};

class LanesTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    GameObject* pRoot = GameObject::Create("Battle");
    m_pArea = pRoot->AddComponent<SpawnArea>();
    m_pFly = GameObject::Create("Fly", pRoot->GetTransform())->GetTransform();
    m_pCenter = GameObject::Create("Center", pRoot->GetTransform())->GetTransform();
    // Off the origin, so that world and local positions can be told apart: x 3.5 under this anchor
    // is {3.5, -2, 0} in the world.
    m_pCenter->SetPosition({0, -2, 0});
    m_pArea->m_FlyAreaTransform = m_pFly;
    m_pArea->m_CenterAreaTransform = m_pCenter;
  }

  // A character whose parts draw at the given orders, with an aura and a shadow of its own.
  static stLaneActor MakeActor(const std::vector<int>& listOrders, eTeamType eTeam = eTeamType::TEAM_1) {
    stLaneActor actor;
    actor.m_pObject = GameObject::Create("Actor");
    actor.m_pHub = actor.m_pObject->AddComponent<Observer_Component>();
    actor.m_pCharacter->TEAM_TYPE(eTeam);
    actor.m_pHub->SetCharacter(actor.m_pCharacter.get());
    for (int nOrder : listOrders) {
      auto* pPart = GameObject::Create("Part", actor.m_pObject->GetTransform())->AddComponent<render::MeshRenderer>();
      pPart->SetSortingOrder(nOrder);
      // Kept in the order of listOrders, so the result of Orders() can be compared with the input
      // place by place.
      actor.m_listRenderer.push_back(pPart);
    }
    return actor;
  }
  static std::vector<int> Orders(const stLaneActor& actor) {
    std::vector<int> list;
    for (const render::Renderer* p : actor.m_listRenderer) list.push_back(p->SortingOrder());
    return list;
  }

  SpawnArea* m_pArea = nullptr;
  engine::Transform* m_pFly = nullptr;
  engine::Transform* m_pCenter = nullptr;
};

// The values 2 and -1 are outside the lane table and get order 0. The effect offset is not clamped
// there: lane 2 gives -10 behind and 10 in front.
TEST_F(LanesTest, EveryLaneHasItsOrderAndEffectsSitTenBehindOrInFront) {
  const struct {
    int m_nLane;
    int m_nOrder;
  } arrCases[] = {{0, 30},     {1, 41},     {1000, 50},  {1001, 250}, {1002, 450},
                  {1003, 150}, {1004, 350}, {1005, 500}, {2, 0},      {-1, 0}};
  for (const auto& c : arrCases) {
    const auto eLane = static_cast<ePhaseAreaType>(c.m_nLane);
    EXPECT_EQ(SpawnArea::GetAreaSortingOrder(eLane), c.m_nOrder) << c.m_nLane;
    EXPECT_EQ(SpawnArea::GetEffectAreaSortingOrder(eLane, true), c.m_nOrder - 10) << c.m_nLane;
    EXPECT_EQ(SpawnArea::GetEffectAreaSortingOrder(eLane, false), c.m_nOrder + 10) << c.m_nLane;
  }
  EXPECT_EQ(m_pArea->GetAreaTransform(ePhaseAreaType::CENTER_AREA), m_pCenter);
  EXPECT_EQ(m_pArea->GetAreaTransform(ePhaseAreaType::BOTTOM_AREA), nullptr) << "no anchor in this scene";
  EXPECT_EQ(m_pArea->GetAreaTransform(static_cast<ePhaseAreaType>(7)), nullptr);
  EXPECT_EQ(SpawnArea::Instance(), m_pArea);
  EXPECT_EQ(SpawnArea::ArenaInstance(), nullptr);
  // The true argument makes this the arena's area. The two instances are held apart, so the
  // battle's own stays m_pArea.
  auto* pArena = GameObject::Create("Arena")->AddComponent<SpawnArea>(true);
  EXPECT_EQ(SpawnArea::ArenaInstance(), pArena);
  EXPECT_EQ(SpawnArea::Instance(), m_pArea);
}

TEST_F(LanesTest, PlacingInALaneReordersThePartsAndPutsTheAuraBelowTheLast) {
  stLaneActor actor = MakeActor({95, 40, 120});
  auto* pAura = GameObject::Create("Aura")->AddComponent<render::SpriteRenderer>();
  actor.m_pHub->AURA_OBJECT(pAura->GetGameObject());
  // The last three arguments are: attach to the anchor, force a re-layer, and an amount added to
  // the orders. The lane is new to this character, so the orders are worked out although the force
  // flag is false.
  m_pArea->Set(actor.m_pCharacter.get(), ePhaseAreaType::CENTER_AREA, 3.5f, true, false, 2);

  // The centre lane's base is 250 and a part order of 100 is neutral. From 100 up the distance is
  // kept: 120 gives 250 + 20 + 2 = 272. Below 100 it is divided by 5: 95 gives 250 - 1 + 2 = 251,
  // and 40 gives 250 - 12 + 2 = 240.
  EXPECT_EQ(Orders(actor), (std::vector<int>{251, 240, 272}));
  for (const render::Renderer* p : actor.m_listRenderer) EXPECT_EQ(p->SortingLayerName(), "Character");
  // One below 272, the order of the last part.
  EXPECT_EQ(pAura->SortingOrder(), 271);
  EXPECT_EQ(actor.m_pObject->GetTransform()->Parent(), m_pCenter);
  EXPECT_EQ(actor.m_pObject->GetTransform()->Position(), (engine::Vector3{3.5f, -2, 0}));
  EXPECT_EQ(actor.m_pCharacter->PHASE_AREA_TYPE(), 1001);

  // Again in the same lane without the re-layer flag: it only moves, orders are not compounded.
  m_pArea->Set(actor.m_pCharacter.get(), ePhaseAreaType::CENTER_AREA, 6, true, false, 2);
  EXPECT_EQ(Orders(actor), (std::vector<int>{251, 240, 272}));
  EXPECT_EQ(actor.m_pObject->GetTransform()->LocalPosition(), (engine::Vector3{6, 0, 0}));
  // With the flag they are worked out again from what they are now.
  m_pArea->Set(actor.m_pCharacter.get(), ePhaseAreaType::CENTER_AREA, 6, true, true, 0);
  // All three were above 100, so nothing is compressed: 251 - 100 + 250 = 401. Each forced
  // placement in this lane therefore pushes such orders up further.
  EXPECT_EQ(Orders(actor), (std::vector<int>{401, 390, 422}));

  // A switched-off part keeps its order.
  actor.m_listRenderer[1]->SetEnabled(false);
  m_pArea->Set(actor.m_pCharacter.get(), ePhaseAreaType::FLY_AREA, 0, false, false, 0);
  // The lane changed, so the re-layer happens without the flag. The fly lane's base is 30: 401 -
  // 100 + 30 = 331 and 422 gives 352, while the disabled part stays at 390.
  EXPECT_EQ(Orders(actor), (std::vector<int>{331, 390, 352}));
  EXPECT_EQ(actor.m_pObject->GetTransform()->Parent(), m_pCenter) << "not attached: stays under its old anchor";
}

TEST_F(LanesTest, PartsBelowAHundredAreCompressedUnderTheLaneAndClampedAtZero) {
  stLaneActor actor = MakeActor({0, -100, 99});
  m_pArea->Set(actor.m_pCharacter.get(), ePhaseAreaType::FLY_AREA, 0, true, false, 0);
  // With base 30, an order of 0 is 100 under neutral and gives 30 - 20 = 10. For -100 the sum is
  // 30 - 40 = -10, which is held at 0. For 99 the division -1 / 5 drops to 0 and leaves 30.
  EXPECT_EQ(Orders(actor), (std::vector<int>{10, 0, 30}));
  EXPECT_EQ(actor.m_pObject->GetTransform()->Parent(), m_pFly);
}

TEST_F(LanesTest, ALaneOutsideTheTableAttachesToNothingWithBaseZero) {
  stLaneActor actor = MakeActor({120, 60});
  m_pArea->Set(actor.m_pCharacter.get(), ePhaseAreaType::CENTER_AREA, 0, true, false, 0);
  // The first placement leaves 270 and 242, as 60 is 40 under neutral and gives 250 - 8. This one
  // detaches the object, so its x of 4 becomes a world position and the old anchor's y of -2 no
  // longer counts.
  m_pArea->Set(actor.m_pCharacter.get(), static_cast<ePhaseAreaType>(9), 4, true, false, 1);
  EXPECT_EQ(actor.m_pObject->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(actor.m_pObject->GetTransform()->Position(), (engine::Vector3{4, 0, 0}));
  // 270 - 100 + 1; 242 is at or above 100 too.
  EXPECT_EQ(Orders(actor), (std::vector<int>{171, 143}));
  // Nothing to place: no crash, nothing changes.
  m_pArea->Set(nullptr, ePhaseAreaType::CENTER_AREA, 0, true, true, 0);
  GameCharacter unplaced;
  m_pArea->Set(&unplaced, ePhaseAreaType::CENTER_AREA, 0, true, true, 0);
  // It was given no hub, so the call ends before the lane is recorded: the type stays 1000 instead
  // of becoming 1001.
  EXPECT_EQ(unplaced.PHASE_AREA_TYPE(), 1000);
}

TEST_F(LanesTest, EffectsGoOnTheCharacterLayerBesideTheLane) {
  stLaneActor actor = MakeActor({});
  m_pArea->Set(actor.m_pCharacter.get(), ePhaseAreaType::CENTER_AREA, 0, true, false, 0);
  GameObject* pEffect = GameObject::Create("Effect");
  auto* pFront = pEffect->AddComponent<render::MeshRenderer>();
  auto* pHidden = GameObject::Create("Hidden", pEffect->GetTransform())->AddComponent<render::MeshRenderer>();
  pHidden->GetGameObject()->SetActive(false);
  // The lane is taken from the character, here the centre one; false puts the effect in front, so
  // 250 + 10 = 260.
  m_pArea->SetEffectLayer(pEffect->GetTransform(), actor.m_pCharacter.get(), false);
  EXPECT_EQ(pFront->SortingOrder(), 260);
  EXPECT_EQ(pFront->SortingLayerName(), "Character");
  EXPECT_EQ(pHidden->SortingOrder(), 0) << "inactive renderers are left alone";
  // This overload names the lane directly: the bottom lane's 450, less 10 for behind.
  m_pArea->SetEffectLayer(pEffect->GetTransform(), ePhaseAreaType::BOTTOM_AREA, true);
  EXPECT_EQ(pFront->SortingOrder(), 440);
  m_pArea->SetEffectLayer(nullptr, ePhaseAreaType::BOTTOM_AREA, true);
  // Neither a missing effect nor a missing character may touch the orders, so the 440 from above
  // has to survive both calls.
  m_pArea->SetEffectLayer(pEffect->GetTransform(), static_cast<const GameCharacter*>(nullptr), false);
  EXPECT_EQ(pFront->SortingOrder(), 440);
}

class BattleCameraTest : public LanesTest {
 protected:
  void SetUp() override {
    LanesTest::SetUp();
    m_pCameraObject = GameObject::Create("Camera");
    m_pCamera2D = m_pCameraObject->AddComponent<engine::FollowCamera2D>();
    m_pRails = m_pCameraObject->AddComponent<engine::CameraRails>();
    m_pController = m_pCameraObject->AddComponent<CameraController>();
    m_pHero = GameObject::Create("Hero")->GetTransform();
    m_pOther = GameObject::Create("Other")->GetTransform();
  }
  // Lists the rails' targets in their own order, since the tests also check which one leads.
  std::vector<engine::Transform*> RailTargets() const {
    std::vector<engine::Transform*> list;
    for (const auto& target : m_pRails->RailsTargets()) list.push_back(target.m_TargetTransform.Get());
    return list;
  }

  GameObject* m_pCameraObject = nullptr;
  engine::FollowCamera2D* m_pCamera2D = nullptr;
  engine::CameraRails* m_pRails = nullptr;
  CameraController* m_pController = nullptr;
  engine::Transform* m_pHero = nullptr;
  engine::Transform* m_pOther = nullptr;
};

TEST_F(BattleCameraTest, ChangingToTheLeadingTargetKeepsTheRailsAsTheyAre) {
  EXPECT_EQ(CameraController::Instance(), m_pController);
  m_pController->AddTarget(m_pHero, 1, 1, 0, 0);
  m_pController->AddTarget(m_pOther, 0.5f, 0, 1, 0);
  EXPECT_TRUE(m_pController->HasCameraTarget());
  // m_pHero already leads the list, so the call leaves the rails alone and m_pOther stays on them
  // as well.
  m_pController->ChangeTarget(m_pHero);
  EXPECT_EQ(RailTargets(), (std::vector<engine::Transform*>{m_pHero, m_pOther})) << "not cleared and re-added";
  m_pController->ChangeTarget(m_pOther);
  EXPECT_EQ(RailTargets(), (std::vector<engine::Transform*>{m_pOther}));
  // m_pOther was added with 0.5 and 0. A V influence of 1 shows that its entry was made anew when
  // the list was rebuilt.
  EXPECT_EQ(m_pRails->RailsTargets()[0].m_fTargetInfluenceV, 1.f);
  m_pController->ClearTarget();
  EXPECT_FALSE(m_pController->HasCameraTarget());
}

TEST_F(BattleCameraTest, ForcedModeHoldsTheCameraUntilItIsRemoved) {
  m_pController->AddTarget(m_pHero, 1, 1, 0, 0);
  m_pCamera2D->m_fOffsetX = 3;
  m_pController->ForceAddCameraTarget(m_pOther, 2, 1);
  EXPECT_TRUE(m_pController->FORCE_MODE());
  // In forced mode these three calls are ignored, so the rails keep m_pOther alone, with its
  // offset.
  m_pController->ClearTarget();
  m_pController->AddTarget(m_pHero, 1, 1, 0, 0);
  m_pController->ChangeTarget(m_pHero);
  EXPECT_EQ(RailTargets(), (std::vector<engine::Transform*>{m_pOther}));
  EXPECT_EQ(m_pRails->RailsTargets()[0].m_vTargetOffset, (engine::Vector2{2, 1}));

  // Removal empties the rails and zeroes the x offset; neither the hero nor the offset of 3 from
  // before the forcing is put back. The caller has to name a target again, as below.
  m_pController->ForceRemoveCameraTarget();
  EXPECT_FALSE(m_pController->FORCE_MODE());
  EXPECT_TRUE(RailTargets().empty());
  EXPECT_EQ(m_pCamera2D->m_fOffsetX, 0.f);
  m_pController->ChangeTarget(m_pHero);
  EXPECT_EQ(RailTargets(), (std::vector<engine::Transform*>{m_pHero}));
}

TEST_F(BattleCameraTest, MovesAtOnceAndMeasuresTheTargetsItFollows) {
  m_pHero->SetPosition({4, 1, 0});
  m_pOther->SetPosition({10, 3, 0});
  m_pController->AddTarget(m_pHero, 1, 1, 0, 0);
  m_pController->AddTarget(m_pOther, 1, 1, 0, 0);
  m_pController->ForceCameraMove();
  // The midpoint of {4, 1} and {10, 3}, reached without a world tick.
  EXPECT_EQ(m_pCameraObject->GetTransform()->Position(), (engine::Vector3{7, 2, 0}));
  EXPECT_EQ(m_pController->GetCenterPosition(), (engine::Vector3{7, 2, 0}));

  stLaneActor a = MakeActor({});
  stLaneActor b = MakeActor({});
  stLaneActor c = MakeActor({});
  a.m_pObject->GetTransform()->SetPosition({5, 1, 0});
  b.m_pObject->GetTransform()->SetPosition({8, 2, 0});
  c.m_pObject->GetTransform()->SetPosition({8, 3, 0});
  // The greatest x wins and a tie keeps the earlier entry: b and c both stand at 8, and b's y of 2
  // comes back.
  EXPECT_EQ(CameraController::GetHeadPosition({a.m_pHub, b.m_pHub, c.m_pHub}), (engine::Vector3{8, 2, 0}));
  // With nobody in the list the result is a marker far to the left, which a caller must not take
  // for a real place.
  EXPECT_EQ(CameraController::GetHeadPosition({}), (engine::Vector3{-999999, 0, 0}));
}

TEST_F(BattleCameraTest, TransitionsSetTheRunningFlagOnlyWithTheExtension) {
  // There is no CameraTransitions yet, so nothing runs. Finding none must not be remembered,
  // because the extension added next has to be picked up by the later calls.
  m_pController->TransitionExit();
  EXPECT_FALSE(m_pController->RUNNING_TRANSITION());
  auto* pTransitions = m_pCameraObject->AddComponent<engine::CameraTransitions>();
  pTransitions->m_fDurationEnter = 0.1f;
  m_pController->TransitionEnter();
  EXPECT_TRUE(m_pController->RUNNING_TRANSITION());
  // 0.12 s of world time, just past the 0.1 s duration.
  for (int i = 0; i < 6; ++i) engine::World().Tick(0.02);
  EXPECT_FALSE(m_pController->RUNNING_TRANSITION());
  // Looked up once: the events are not followed twice.
  m_pController->TransitionExit();
  EXPECT_EQ(pTransitions->OnTransitionStarted.Count(), 1u);
}

TEST_F(BattleCameraTest, AMissingCameraOrRailsDoesNothing) {
  auto* pBare = GameObject::Create("Bare")->AddComponent<CameraController>(true);
  EXPECT_EQ(CameraController::ArenaInstance(), pBare);
  pBare->AddTarget(m_pHero, 1, 1, 0, 0);
  pBare->ChangeTarget(m_pHero);
  pBare->ClearTarget();
  pBare->ForceCameraMove();
  pBare->ForceAddCameraTarget(m_pHero, 0, 0);
  // The flag is set even when there are no rails to change, so it tells that forcing was asked
  // for, not that a target is followed.
  EXPECT_TRUE(pBare->FORCE_MODE());
  pBare->ForceRemoveCameraTarget();
  EXPECT_FALSE(pBare->HasCameraTarget());
  EXPECT_EQ(pBare->GetCenterPosition(), (engine::Vector3{}));
  EXPECT_EQ(pBare->MAIN_CAMERA(), nullptr);
}

// A boss whose trigger zone takes the camera when an enemy walks in.
class BossCameraTest : public BattleCameraTest {
 protected:
  void SetUp() override {
    BattleCameraTest::SetUp();
    m_boss = MakeActor({}, eTeamType::TEAM_2);
    m_pBossAI = m_boss.m_pObject->AddComponent<BaseAI>(eAIType::NONE);
    m_pZone = m_boss.m_pObject->AddComponent<engine::BoxCollider>();
    m_pZone->SetIsTrigger(true);
    m_pForce = m_boss.m_pObject->AddComponent<ForceCameraTarget>();
    m_pForce->m_Collider = m_pZone;
    m_pForce->m_OffsetX = 1.5f;
    m_pForce->OBSERVER(m_boss.m_pHub);
    // Registered so that ClearTeam for TEAM_2 has the boss to release.
    ObserverManager::Instance()->AddObserver(m_boss.m_pHub);
  }
  // A collider under a child of a character's object, as a body part would be.
  static engine::BoxCollider* Body(const stLaneActor& actor) {
    return GameObject::Create("Body", actor.m_pObject->GetTransform())->AddComponent<engine::BoxCollider>();
  }

  stLaneActor m_boss;
  BaseAI* m_pBossAI = nullptr;
  engine::BoxCollider* m_pZone = nullptr;
  ForceCameraTarget* m_pForce = nullptr;
};

TEST_F(BossCameraTest, OwnTeamOrNoCharacterNeitherForcesNorUsesTheTrigger) {
  stLaneActor ally = MakeActor({}, eTeamType::TEAM_2);
  // Called directly, without the physics step. The collider sits on a child object, so the
  // character has to be found by going up the parents.
  m_pForce->_OnTriggerEnter(Body(ally));
  m_pForce->_OnTriggerEnter(GameObject::Create("Rock")->AddComponent<engine::BoxCollider>());
  EXPECT_FALSE(m_pForce->END());
  EXPECT_FALSE(m_pController->FORCE_MODE());
  EXPECT_FALSE(m_pBossAI->HasNextAI(eAIStateType::Spawn));
  // Still armed: an ally passing through must leave the zone ready for a later enemy.
  EXPECT_TRUE(m_pZone->Enabled());
}

TEST_F(BossCameraTest, AnEnemyInTheZoneForcesTheCameraUntilTheBossGoesBackToThePool) {
  stLaneActor hero = MakeActor({});
  m_pController->AddTarget(hero.m_pObject->GetTransform(), 1, 1, 0, 0);
  Body(hero);  // overlaps the zone at the origin
  // Goes through the physics step, so the trigger flag, the overlap and the callback are tested
  // together. The hero is on the default TEAM_1, the boss on TEAM_2.
  engine::physics::StepTriggers();
  EXPECT_TRUE(m_pForce->END());
  EXPECT_TRUE(m_pController->FORCE_MODE());
  EXPECT_EQ(RailTargets(), (std::vector<engine::Transform*>{m_boss.m_pObject->GetTransform()}));
  EXPECT_EQ(m_pRails->RailsTargets()[0].m_vTargetOffset.x, 1.5f);
  EXPECT_TRUE(m_pBossAI->HasNextAI(eAIStateType::Spawn));
  // Switched off after its one use, so a second enemy cannot set it off again.
  EXPECT_FALSE(m_pZone->Enabled());

  // The run's hero-following cannot take it back...
  m_pController->ChangeTarget(hero.m_pObject->GetTransform());
  EXPECT_TRUE(m_pController->FORCE_MODE());
  // ...until the boss is released.
  ObserverManager::Instance()->ClearTeam(eTeamType::TEAM_2, false);
  EXPECT_FALSE(m_pController->FORCE_MODE());
  EXPECT_TRUE(RailTargets().empty());
}

}  // namespace
