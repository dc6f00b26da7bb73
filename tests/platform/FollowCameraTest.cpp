/*
 * Checks the camera side of the engine: how a follow camera picks its goal from weighted targets
 * and rails, when transitions raise their events, and how world points map to the viewport and
 * back. The tests put components on plain objects, set their fields directly and compare positions
 * with values that can be worked out by hand. Most read the result straight after a call; only the
 * transition test lets frames pass. The fixture resets the runtime before and after each test, so
 * cameras and targets do not carry over.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FollowCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/ui/Screen.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class FollowCameraTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetRuntime(); }
  void TearDown() override { engine::ResetRuntime(); }
  // Makes an object at a world position. Callers may leave out z, which is then 0.
  static GameObject* At(const char* szName, Vector3 v) {
    GameObject* p = GameObject::Create(szName);
    p->GetTransform()->SetPosition(v);
    return p;
  }
};

// On x both targets weigh 1, so the goal is (10 + 20) / 2 = 15, plus the camera's offset of 2 =
// 17. On y only A counts: 4 plus its own offset of 1 = 5. The camera's z is left alone.
TEST_F(FollowCameraTest, GoalWeighsEachAxisByItsInfluenceAndAnInstantMoveLandsOnIt) {
  auto* pCamera = At("Camera", {0, 0, -10})->AddComponent<engine::FollowCamera2D>();
  GameObject* pA = At("A", {10, 4});
  GameObject* pB = At("B", {20, 100});
  pCamera->AddCameraTarget(pA->GetTransform(), 1, 1, {0, 1});
  // B pulls along x only, so y is A's alone.
  pCamera->AddCameraTarget(pB->GetTransform(), 1, 0);
  pCamera->m_fOffsetX = 2;
  EXPECT_EQ(pCamera->TargetCount(), 2);
  EXPECT_EQ(pCamera->FirstTarget(), pA->GetTransform());

  pCamera->Move(0.015f);  // a tenth of the smoothness: a tenth of the way
  // The camera starts at x 0 and the goal is 17, so a tenth of the way is 1.7.
  EXPECT_NEAR(pCamera->GetTransform()->Position().x, 1.7f, 1e-4);
  pCamera->MoveCameraInstantlyToPosition();
  EXPECT_EQ(pCamera->GetTransform()->Position(), (Vector3{17, 5, -10}));

  pCamera->RemoveAllCameraTargets();
  EXPECT_EQ(pCamera->TargetCount(), 0);
  EXPECT_EQ(pCamera->FirstTarget(), nullptr);
  pCamera->MoveCameraInstantlyToPosition();  // no target: stays
  EXPECT_EQ(pCamera->GetTransform()->Position(), (Vector3{17, 5, -10}));
}

TEST_F(FollowCameraTest, RailsAddTheirTargetsAndHoldTheCameraOnThePath) {
  GameObject* pObject = At("Camera", {});
  auto* pCamera = pObject->AddComponent<engine::FollowCamera2D>();
  auto* pRails = pObject->AddComponent<engine::CameraRails>();
  GameObject* pHero = At("Hero", {5, 9});
  // The target is given to the rails alone, yet the camera counts it and returns it as its first.
  pRails->AddRailsTarget(pHero->GetTransform());
  EXPECT_EQ(pCamera->TargetCount(), 1);
  EXPECT_EQ(pCamera->FirstTarget(), pHero->GetTransform());

  pRails->m_listRailPoints = {{0, 0}, {10, 2}};
  pCamera->MoveCameraInstantlyToPosition();
  // The path is read at the hero's x: halfway from (0, 0) to (10, 2) is y 1, and the hero's own y
  // of 9 plays no part.
  EXPECT_EQ(pObject->GetTransform()->Position(), (Vector3{5, 1, 0}));
  pHero->GetTransform()->SetPosition({50, 0});
  pCamera->MoveCameraInstantlyToPosition();
  // The hero is far past the last point, so the camera stops at the end of the path and does not
  // extend the line.
  EXPECT_EQ(pObject->GetTransform()->Position(), (Vector3{10, 2, 0}));

  // A switched-off extension adds nothing.
  pRails->SetEnabled(false);
  EXPECT_EQ(pCamera->TargetCount(), 0);
}

TEST_F(FollowCameraTest, TransitionsRaiseStartedAndEndedAroundTheirDuration) {
  auto* pTransitions = GameObject::Create("Camera")->AddComponent<engine::CameraTransitions>();
  std::vector<char> listSeen;
  pTransitions->OnTransitionStarted.Add([&] { listSeen.push_back('s'); });
  pTransitions->OnTransitionEnded.Add([&] { listSeen.push_back('e'); });
  pTransitions->m_fDurationExit = 0.1f;
  pTransitions->TransitionExit();
  EXPECT_TRUE(pTransitions->IsTransitioning());
  engine::World().Tick(0.05);
  EXPECT_TRUE(pTransitions->IsTransitioning());
  // The frames add up to 0.11 s, just over the 0.1 s duration, so the end falls within this one.
  engine::World().Tick(0.06);
  EXPECT_FALSE(pTransitions->IsTransitioning());
  // A new one while one runs ends the running one first.
  pTransitions->TransitionEnter();
  pTransitions->TransitionExit();
  EXPECT_FALSE(pTransitions->IsEntering());
  // The first pair is the exit that ran out. The enter then starts and is ended early by the
  // second exit, whose own start is the last entry.
  EXPECT_EQ(listSeen, (std::vector<char>{'s', 'e', 's', 'e', 's'}));
}

TEST_F(FollowCameraTest, ViewportPointsRoundTripThroughAnOrthographicCamera) {
  GameObject* pObject = At("Camera", {10, 0, -10});
  auto* pCamera = pObject->AddComponent<render::Camera>();
  pCamera->SetRect({0, 0, 1, 1});
  // The size is half the view's height, so 2 shows 4 units from bottom to top; half the width is
  // that size times the aspect.
  pObject->AddComponent<render::OrthographicLens>()->m_fOrthographicSize = 2;
  const float fAspect = static_cast<float>(pCamera->PixelWidth()) / static_cast<float>(pCamera->PixelHeight());
  // The camera's centre is the middle of the viewport; the top edge is one size up.
  EXPECT_EQ(render::WorldToViewportPoint(*pCamera, {10, 0, 0}), (Vector3{0.5f, 0.5f, 10}));
  EXPECT_FLOAT_EQ(render::WorldToViewportPoint(*pCamera, {10, 2, 0}).y, 1.f);
  EXPECT_FLOAT_EQ(render::WorldToViewportPoint(*pCamera, {10 + 2 * fAspect, 0, 0}).x, 1.f);
  const Vector3 vBack = render::ViewportToWorldPoint(*pCamera, render::WorldToViewportPoint(*pCamera, {7, -1, 3}));
  EXPECT_NEAR(vBack.x, 7, 1e-4);
  EXPECT_NEAR(vBack.y, -1, 1e-4);
  EXPECT_NEAR(vBack.z, 3, 1e-4);
}

// A minimum width makes a narrow screen's view taller, never a wide one's narrower, and follows
// the screen when its size changes; the centre share moves where the camera's position shows.
TEST_F(FollowCameraTest, AMinimumWidthGrowsAPortraitViewAndTheCentreShareLiftsTheCamerasPoint) {
  GameObject* pObject = At("Camera", {10, 0, -10});
  auto* pCamera = pObject->AddComponent<render::Camera>();
  auto* pLens = pObject->AddComponent<render::OrthographicLens>();
  pLens->m_fMinimumWidth = 16;
  struct stCase {
    int m_nWidth, m_nHeight;
    float m_fHalfHeight;
  };
  // The half height needed for the width is 16 / (2 * aspect). Both portrait sizes share the
  // aspect 0.5625 and give about 14.22, and the square gives 8. The wide screen would need only
  // 4.5, so the lens keeps its default of 5.
  for (const stCase& c : {stCase{540, 960, 16 / (2 * 0.5625f)}, stCase{1080, 1920, 16 / (2 * 0.5625f)},
                          stCase{1920, 1080, 5}, stCase{1000, 1000, 8}}) {
    ui::Screen::SetSize(c.m_nWidth, c.m_nHeight);
    const float fAspect = static_cast<float>(c.m_nWidth) / static_cast<float>(c.m_nHeight);
    const Vector2 vHalf = render::ViewHalfExtents(*pCamera);
    EXPECT_NEAR(vHalf.y, c.m_fHalfHeight, 1e-3) << c.m_nWidth << "x" << c.m_nHeight;
    EXPECT_NEAR(vHalf.x, c.m_fHalfHeight * fAspect, 1e-3) << c.m_nWidth << "x" << c.m_nHeight;
    EXPECT_GE(2 * vHalf.x, 16 - 1e-3);
    // The projection has to use the grown view as well, so a point at the right-hand edge lands on
    // 1.
    EXPECT_NEAR(render::WorldToViewportPoint(*pCamera, {10 + vHalf.x, 0, 0}).x, 1.f, 1e-5);
  }
  // Unusable lens values fall back to the plain size.
  pLens->m_fOrthographicSize = -1;
  pLens->m_fMinimumWidth = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FLOAT_EQ(pLens->HalfHeight(0.5f), render::OrthographicLens::kDefaultSize);
  // An aspect of 0 must not reach the division by the aspect.
  EXPECT_FLOAT_EQ(pLens->HalfHeight(0), render::OrthographicLens::kDefaultSize);

  pLens->m_fOrthographicSize = 2;
  pLens->m_fCentreY = 0.75f;
  ui::Screen::SetSize(1000, 1000);
  // With the centre share at 0.75 the camera's own point shows three quarters of the way up. The
  // view is 4 units high, so one unit more adds 0.25 and reaches the top edge.
  EXPECT_FLOAT_EQ(render::WorldToViewportPoint(*pCamera, {10, 0, 0}).y, 0.75f);
  EXPECT_FLOAT_EQ(render::WorldToViewportPoint(*pCamera, {10, 1, 0}).y, 1.f);
  const Vector3 vBack = render::ViewportToWorldPoint(*pCamera, render::WorldToViewportPoint(*pCamera, {7, -1, 3}));
  // The way back has to take the shifted centre out again, or y would return off by a unit.
  EXPECT_NEAR(vBack.y, -1, 1e-4);
}

}  // namespace
