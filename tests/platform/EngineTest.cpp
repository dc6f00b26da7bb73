/*
 * Drives the engine through real frames and checks what components, transforms, time, routines and
 * delegates do at each step. A test builds objects, calls Tick with a chosen frame length, then
 * reads either the shared event log or counters kept by the components. The fixture resets the one
 * engine instance around each of its tests and clears the log before the body runs, so expected
 * event lists start from empty. Helper components misbehave on purpose, destroying objects or
 * stopping routines in the middle of a step, and the tests then check which hooks still ran and
 * when memory went. The delegate test at the end needs no engine and uses no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Kept outside the components so that entries written by OnDestroy or by a dying routine frame can
// still be read once their writer is gone.
std::vector<std::string> g_listEvents;

// Logs the one-off hooks by name but only counts Update and FixedUpdate, so that per-frame calls
// do not bury the order under test.
class Recorder : public Component {
 public:
  explicit Recorder(std::string strTag) : m_strTag(std::move(strTag)) {}
  int m_nUpdates = 0;
  int m_nFixed = 0;

 protected:
  void Awake() override { g_listEvents.push_back(m_strTag + ":Awake"); }
  void OnEnable() override { g_listEvents.push_back(m_strTag + ":OnEnable"); }
  void Start() override { g_listEvents.push_back(m_strTag + ":Start"); }
  void Update() override { ++m_nUpdates; }
  void FixedUpdate() override { ++m_nFixed; }
  void OnDisable() override { g_listEvents.push_back(m_strTag + ":OnDisable"); }
  void OnDestroy() override { g_listEvents.push_back(m_strTag + ":OnDestroy"); }

 private:
  std::string m_strTag;
};

class EngineTest : public ::testing::Test {
 protected:
  // The reset comes before the clear, so anything logged by hooks during the reset is dropped and
  // does not leak into the test's expected list.
  void SetUp() override {
    ResetRuntime();
    g_listEvents.clear();
  }
  void TearDown() override { ResetRuntime(); }
  Engine& world = Engine::Instance();
};

TEST_F(EngineTest, LifecycleRunsInOrderAndFollowsActiveState) {
  GameObject* pObject = GameObject::Create("A");
  auto* pRec = pObject->AddComponent<Recorder>("a");
  // Awake and OnEnable have already run when AddComponent returns; Start waits for the first tick,
  // where it comes in the same frame as the first Update.
  EXPECT_EQ(g_listEvents, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  world.Tick(0.01);
  EXPECT_EQ(g_listEvents.back(), "a:Start");
  EXPECT_EQ(pRec->m_nUpdates, 1);

  pObject->SetActive(false);
  world.Tick(0.01);
  EXPECT_EQ(g_listEvents.back(), "a:OnDisable");
  // The count stays at 1 because the tick spent inactive gives no Update.
  EXPECT_EQ(pRec->m_nUpdates, 1);
  pObject->SetActive(true);
  // Read without a tick in between: OnEnable runs inside SetActive itself.
  EXPECT_EQ(g_listEvents.back(), "a:OnEnable");

  // A component added to an inactive object wakes only when the object becomes active.
  GameObject* pParent = GameObject::Create("P");
  pParent->SetActive(false);
  GameObject* pChild = GameObject::Create("C", pParent->GetTransform());
  pChild->AddComponent<Recorder>("c");
  // The newest entry is still the one from the first object, so the child, inactive only through
  // its parent, has heard nothing yet.
  EXPECT_EQ(g_listEvents.back(), "a:OnEnable");
  pParent->SetActive(true);
  EXPECT_EQ(g_listEvents.back(), "c:OnEnable");
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
  GameObject* pParent = GameObject::Create("Parent");
  GameObject* pChild = GameObject::Create("Child", pParent->GetTransform());
  pChild->AddComponent<Recorder>("c");
  // Handles are taken before the destroy because the raw pointers must not be used once the tick
  // has freed the objects; a handle can still be asked.
  Handle<GameObject> parent(pParent), child(pChild);
  Destroy(pParent);
  // Between Destroy and the end of the frame the object still exists: the handle holds, and
  // IsDestroying is the way to tell that it is on its way out.
  EXPECT_TRUE(parent);
  EXPECT_TRUE(parent->IsDestroying());
  world.Tick(0.01);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_TRUE(child.IsDestroyed());
  EXPECT_EQ(g_listEvents.back(), "c:OnDestroy");
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineTest, FindsByNameAndPathAndKeepsSiblingOrder) {
  GameObject* pRoot = GameObject::Create("Root");
  GameObject* pA = GameObject::Create("A", pRoot->GetTransform());
  GameObject* pB = GameObject::Create("B", pA->GetTransform());
  GameObject::Create("Z", pRoot->GetTransform());
  // A path on a transform starts below it, so the root is not named; the global search on the next
  // line starts with the root's own name.
  EXPECT_EQ(pRoot->GetTransform()->Find("A/B"), pB->GetTransform());
  EXPECT_EQ(GameObject::Find("Root/A/B"), pB);
  EXPECT_EQ(GameObject::Find("B"), pB);
  pA->SetActive(false);
  EXPECT_EQ(GameObject::Find("B"), nullptr);  // only active objects are found globally
  // Searching from a transform still reaches B, although its parent is inactive and the global
  // search has just missed it.
  EXPECT_EQ(pRoot->GetTransform()->Find("A/B"), pB->GetTransform());
  pA->GetTransform()->SetAsLastSibling();
  EXPECT_EQ(pRoot->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Z");
  // The children were A, Z. Moving A to the end gives Z index 0 and A index 1.
  EXPECT_EQ(pA->GetTransform()->GetSiblingIndex(), 1);
}

TEST_F(EngineTest, ParentingKeepsWorldPoseOrLocalValues) {
  GameObject* pParent = GameObject::Create("P");
  pParent->GetTransform()->SetLocalPosition({10, 0, 0});
  pParent->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* pChild = GameObject::Create("C");
  pChild->GetTransform()->SetLocalPosition({4, 2, 0});
  // Passing true keeps the world pose, so the local values are worked back through the parent: (4
  // - 10) / 2 = -3 and (2 - 0) / 2 = 1.
  pChild->GetTransform()->SetParent(pParent->GetTransform(), true);
  EXPECT_EQ(pChild->GetTransform()->Position(), (Vector3{4, 2, 0}));
  EXPECT_EQ(pChild->GetTransform()->LocalPosition(), (Vector3{-3, 1, 0}));
  // Passing false keeps the local values, so with no parent (-3, 1, 0) becomes the world position
  // as it stands.
  pChild->GetTransform()->SetParent(nullptr, false);
  EXPECT_EQ(pChild->GetTransform()->Position(), (Vector3{-3, 1, 0}));
  pChild->GetTransform()->SetLocalPosition({4, 2, 0});
  pChild->GetTransform()->SetParent(pParent->GetTransform(), false);
  // The local values now go through the parent's scale and offset: 10 + 2 * 4 = 18 and 0 + 2 * 2 =
  // 4.
  EXPECT_EQ(pChild->GetTransform()->Position(), (Vector3{18, 4, 0}));
}

// Compares each axis with a small tolerance, since poses that pass through a rotation do not come
// out as exact floats.
void ExpectNear(Vector3 vActual, Vector3 vExpected) {
  EXPECT_NEAR(vActual.x, vExpected.x, 1e-4f);
  EXPECT_NEAR(vActual.y, vExpected.y, 1e-4f);
  EXPECT_NEAR(vActual.z, vExpected.z, 1e-4f);
}

// World poses are kept between reads: each change to an ancestor must reach the grandchild already read.
TEST_F(EngineTest, DescendantsReadTheNewWorldPoseAfterAnAncestorChanges) {
  Transform* pA = GameObject::Create("A")->GetTransform();
  Transform* pB = GameObject::Create("B", pA)->GetTransform();
  Transform* pC = GameObject::Create("C", pB)->GetTransform();
  pA->SetLocalPosition({10, 0, 0});
  pB->SetLocalPosition({1, 0, 0});
  pC->SetLocalPosition({0, 1, 0});
  // This read matters as much as its result: it makes C hold a world pose that the changes below
  // have to invalidate.
  ExpectNear(pC->Position(), {11, 1, 0});

  pA->SetPosition({20, 0, 0});
  ExpectNear(pC->Position(), {21, 1, 0});
  ExpectNear(pB->Position(), {21, 0, 0});

  pB->SetLocalScale({2, 2, 2});
  // B's scale doubles C's local offset of 1 along y, giving 2, while B's own position does not
  // move.
  ExpectNear(pC->Position(), {21, 2, 0});
  ExpectNear(pC->LossyScale(), {2, 2, 2});

  // A quarter turn about z sends x to y and y to -x. B's offset (1, 0) becomes (0, 1), giving (20,
  // 1). C's offset from A, (1, 2) with B's scale, becomes (-2, 1), giving (18, 1).
  pA->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  ExpectNear(pB->Position(), {20, 1, 0});
  ExpectNear(pC->Position(), {18, 1, 0});
  // The local point is scaled by 2 and then turned, so (1, 0, 0) adds (0, 2, 0) to C's position.
  ExpectNear(pC->TransformPoint({1, 0, 0}), {18, 3, 0});
  ExpectNear(pC->Rotation().Rotate({1, 0, 0}), {0, 1, 0});

  Transform* pD = GameObject::Create("D")->GetTransform();
  pD->SetLocalPosition({0, 0, 5});
  pB->SetParent(pD, false);
  // B keeps its local (1, 0, 0) under D at z 5, and C adds its doubled offset of 2 in y. The
  // quarter turn belonged to A, so it is gone from both.
  ExpectNear(pC->Position(), {1, 2, 5});
  ExpectNear(pC->Rotation().Rotate({1, 0, 0}), {1, 0, 0});

  pB->SetParent(nullptr, true);
  ExpectNear(pC->Position(), {1, 2, 5});
  // D is no longer an ancestor, so moving it must leave C where it was; a link left over from the
  // old parent would show up here.
  pD->SetLocalPosition({0, 0, 0});
  ExpectNear(pC->Position(), {1, 2, 5});
}

TEST_F(EngineTest, SceneObjectsGoExceptThoseKeptAcrossLoads) {
  GameObject* pKept = GameObject::Create("Kept");
  DontDestroyOnLoad(pKept);
  Handle<GameObject> scene(GameObject::Create("Scene"));
  world.DestroySceneObjects(world.CurrentSceneId());
  // Checked without a tick: unlike Destroy, clearing a scene's objects takes effect before the
  // call returns.
  EXPECT_FALSE(scene);
  EXPECT_EQ(GameObject::Find("Kept"), pKept);
}

TEST_F(EngineTest, InstantiateNamesTheCloneAndWakesTheWholeTree) {
  // The builder receives the root object and fills in the tree under it, so the same code runs for
  // each instance made.
  Prefab prefab("Board", [](GameObject& root) {
    root.AddComponent<Recorder>("root");
    GameObject::Create("Label", root.GetTransform())->AddComponent<Recorder>("label");
  });
  GameObject* pParent = GameObject::Create("Canvas");
  GameObject* pClone = Instantiate(prefab, pParent->GetTransform());
  EXPECT_EQ(pClone->Name(), "Board(Clone)");
  EXPECT_EQ(pClone->GetTransform()->Parent(), pParent->GetTransform());
  // Nothing wakes while the tree is being built.
  EXPECT_EQ(g_listEvents, (std::vector<std::string>{"root:Awake", "root:OnEnable", "label:Awake", "label:OnEnable"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  auto* pRec = GameObject::Create("F")->AddComponent<Recorder>("f");
  world.Tick(0.1);
  // A fixed step is 0.02 s, so a frame of 0.1 s holds five.
  EXPECT_EQ(pRec->m_nFixed, 5);
  world.SetTimeScale(0);
  world.Tick(0.1);
  EXPECT_EQ(pRec->m_nFixed, 5);
  // With the scale at 0, game time stands at the first frame's 0.1 while real time has counted
  // both frames.
  EXPECT_DOUBLE_EQ(world.Time(), 0.1);
  EXPECT_DOUBLE_EQ(world.RealTimeSinceStartup(), 0.2);
  world.SetTimeScale(2);
  for (int i = 0; i < 10; ++i) world.Tick(0.01);
  // Ten frames of 0.01 s at double speed make 0.2 s of game time, which is ten more steps on top
  // of the five.
  EXPECT_EQ(pRec->m_nFixed, 15);
  EXPECT_FLOAT_EQ(world.UnscaledDeltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(world.DeltaTime(), 0.02f);
}

// One engine runs through the whole table, so each row starts with the fixed-step remainder left
// by the row before. The cap of 1/3 s holds 16 steps (0.32 s) and leaves about 0.0133 s; adding
// the next capped frame gives about 0.3467 s, enough for 17.
TEST_F(EngineTest, ALongFrameAddsAtMostTheCapToGameTimeAndTheFixedSteps) {
  auto* pRec = GameObject::Create("F")->AddComponent<Recorder>("f");
  const int64_t lStart = world.UtcNowTicks();
  struct stFrame {
    double m_dSeconds;
    float m_fScale;
    int m_nSteps;  // -1: only the bounds are checked
  };
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  const stFrame arrFrames[] = {
      {5.0, 1, 16},   // 1/3 s of game time: 16 steps and a remainder
      {5.0, 1, 17},   // the remainder plus the cap: the most one tick runs
      {0.2, 3, -1},   // fast play hits the cap too
      {1e6, 1, -1},   // a day in the background
      {0.02, 1, -1},  // back to normal frames
      {kNaN, 1, 0},   // broken frame lengths are no time at all
      {-1.0, 1, 0},  {kInf, 1, 0},
  };
  // Sums the frame lengths the engine should accept. Unlike game time it is neither capped nor
  // scaled, and the NaN, negative and infinite rows add nothing to it.
  double dReal = 0;
  for (const stFrame& frame : arrFrames) {
    world.SetTimeScale(frame.m_fScale);
    const int nFixedBefore = pRec->m_nFixed;
    const double dTimeBefore = world.Time();
    world.Tick(frame.m_dSeconds);
    const int nSteps = pRec->m_nFixed - nFixedBefore;
    if (std::isfinite(frame.m_dSeconds) && frame.m_dSeconds > 0) dReal += frame.m_dSeconds;
    // Puts the frame length into any failure message, since all rows share the same checks.
    SCOPED_TRACE(frame.m_dSeconds);
    if (frame.m_nSteps >= 0) {
      EXPECT_EQ(nSteps, frame.m_nSteps);
    }
    EXPECT_LE(nSteps, Engine::kMaxFixedStepsPerTick);
    // The slack covers rounding when two running sums of doubles are subtracted.
    EXPECT_LE(world.Time() - dTimeBefore, Engine::kMaxDeltaTime + 1e-12);
    EXPECT_LE(world.DeltaTime(), static_cast<float>(Engine::kMaxDeltaTime));
    // The dropped time is gone for good: fixed time trails game time by less than one step.
    EXPECT_GE(world.Time() - world.FixedTime(), -1e-9);
    EXPECT_LT(world.Time() - world.FixedTime(), 0.02);
    // Real time and UTC now take the whole frame.
    EXPECT_DOUBLE_EQ(world.RealTimeSinceStartup(), dReal);
    // One second is 1e7 ticks. Ticks are whole numbers, so the conversion may be off by one.
    EXPECT_NEAR(static_cast<double>(world.UtcNowTicks() - lStart), dReal * 1e7, 1);
  }
}

// A 5 s frame is over at once for a real-time wait of 1 s, but moves game time by only 1/3 s, so
// the game wait needs three such frames.
TEST_F(EngineTest, AfterALongFrameGameSecondWaitsLagAndRealSecondWaitsDoNot) {
  struct stWaiter : Component {
    Routine Wait(double dSeconds, bool bReal) {
      if (bReal) {
        co_await WaitRealSeconds{dSeconds};
      } else {
        co_await WaitSeconds{dSeconds};
      }
      // The two waits add different amounts, so the sum tells which of them has ended: 10 is the
      // real one alone, 11 is both.
      m_nDone += bReal ? 10 : 1;
    }
    int m_nDone = 0;
  };
  auto* pHost = GameObject::Create("W")->AddComponent<stWaiter>();
  pHost->StartRoutine(pHost->Wait(1, false));
  pHost->StartRoutine(pHost->Wait(1, true));
  world.Tick(5);
  EXPECT_EQ(pHost->m_nDone, 10);
  for (int i = 0; i < 2; ++i) world.Tick(5);  // game time 1 s after three capped frames
  EXPECT_EQ(pHost->m_nDone, 11);
}

TEST_F(EngineTest, EveryFreshWorldStartsAtThePinnedInstant) {
  EXPECT_EQ(world.UtcNowTicks(), test_runtime::kStartTicks);
  world.Tick(1.5);
  // UTC takes the full 1.5 s, which is 15,000,000 ticks, although the frame is far longer than the
  // game time cap.
  EXPECT_EQ(world.UtcNowTicks(), test_runtime::kStartTicks + 15'000'000);
  ResetRuntime();
  EXPECT_EQ(world.UtcNowTicks(), test_runtime::kStartTicks);
  world.PinStartInstant(kUnixEpochTicks);  // pinning moves the running clock too
  EXPECT_EQ(world.UtcNowTicks(), kUnixEpochTicks);
  // Puts the usual instant back before the reset, so that the reset starts from it and the pin
  // used here does not carry over into other tests.
  world.PinStartInstant(test_runtime::kStartTicks);
  ResetRuntime();
  EXPECT_EQ(world.UtcNowTicks(), test_runtime::kStartTicks);
}

// A third of a second is not a whole number of ticks, so three such frames may land one tick away
// from the full second.
TEST_F(EngineTest, SteppedClockMovesUtcWithTheFrames) {
  world.SetClock(std::make_unique<SteppedClock>(kUnixEpochTicks));
  for (int i = 0; i < 3; ++i) world.Tick(1.0 / 3.0);
  EXPECT_NEAR(static_cast<double>(world.UtcNowTicks() - kUnixEpochTicks), 1e7, 1);
}

// ---- Routines ----

struct stWaitObject {
  double m_dEnd;
  // The engine holds the awaiting routine for as long as this returns true. The comparison is
  // strict, so the wait ends on the first frame whose time reaches m_dEnd.
  bool keepWaiting() const { return Engine::Instance().RealTimeSinceStartup() < m_dEnd; }
};

class RoutineHost : public Component {
 public:
  std::vector<std::string> m_list;
  bool m_bFlag = false;

  // Goes through each kind of wait in turn and logs after each, so the last entry tells which wait
  // the routine is sitting in.
  Routine Waits() {
    m_list.push_back("start");
    co_await NextFrame{};
    m_list.push_back("frame");
    co_await WaitSeconds{0.25};
    m_list.push_back("game");
    co_await WaitRealSeconds{0.5};
    m_list.push_back("real");
    // The condition reads the host through the captured pointer each time it is checked, so the
    // host has to be alive for as long as the routine waits.
    co_await WaitUntil{[this] { return m_bFlag; }};
    m_list.push_back("flag");
  }
  Routine Child(int n) {
    m_list.push_back("child" + std::to_string(n));
    co_await NextFrame{};
    m_list.push_back("child-end");
  }
  // Awaiting another routine runs it as a nested one; the lines after the await run only when the
  // child has finished.
  Routine Parent() {
    co_await Child(1);
    m_list.push_back("parent-after");
    co_await Child(2);
  }
  // Awaits the same object twice by moving its end time after the first wait. Nothing about the
  // wait may be remembered from the first round, or the second would end at once.
  Routine Restartable() {
    stWaitObject wait{Engine::Instance().RealTimeSinceStartup() + 0.03};
    for (int i = 0; i < 2; ++i) {
      co_await wait;
      m_list.push_back("tick@" + std::to_string(Engine::Instance().FrameCount()));
      wait.m_dEnd = Engine::Instance().RealTimeSinceStartup() + 0.03;
    }
  }
  // Has no way out of its own, so it ends only when it is stopped or its host goes. It logs after
  // the wait, so the list counts resumes and not the start.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      m_list.push_back("loop");
    }
  }
};

TEST_F(EngineTest, EachWaitEndsOnTheExactFrame) {
  auto* pHost = GameObject::Create("H")->AddComponent<RoutineHost>();
  pHost->StartRoutine(pHost->Waits());
  EXPECT_EQ(pHost->m_list, (std::vector<std::string>{"start"}));
  // 0.0625 and its half are exact in binary, so the sums below hit their limits exactly and a wait
  // cannot slip by a frame through rounding.
  world.Tick(0.0625);  // the next frame
  EXPECT_EQ(pHost->m_list.back(), "frame");
  world.SetTimeScale(0.5);
  for (int i = 0; i < 7; ++i) world.Tick(0.0625);  // game time 0.21875 after the wait began
  EXPECT_EQ(pHost->m_list.back(), "frame");
  // At half speed a frame adds 0.03125 s of game time, so the eighth reaches 0.25 exactly.
  world.Tick(0.0625);  // game 0.25: due
  EXPECT_EQ(pHost->m_list.back(), "game");
  for (int i = 0; i < 7; ++i) world.Tick(0.0625);  // the real wait ignores the time scale
  EXPECT_EQ(pHost->m_list.back(), "game");
  // The eighth real frame makes 8 * 0.0625 = 0.5 s; at the halved game speed it would have taken
  // sixteen.
  world.Tick(0.0625);
  EXPECT_EQ(pHost->m_list.back(), "real");
  world.Tick(0.01);
  EXPECT_EQ(pHost->m_list.back(), "real");
  pHost->m_bFlag = true;
  world.Tick(0.01);
  EXPECT_EQ(pHost->m_list.back(), "flag");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(EngineTest, NestedRoutineResumesItsParent) {
  auto* pHost = GameObject::Create("H")->AddComponent<RoutineHost>();
  pHost->StartRoutine(pHost->Parent());
  // StartRoutine runs the body up to its first wait before it returns, nested child included.
  EXPECT_EQ(pHost->m_list, (std::vector<std::string>{"child1"}));
  world.Tick(0.01);
  // One tick finishes the first child, resumes the parent and starts the second child. The new
  // child's wait for the next frame is not met by the frame that began it.
  EXPECT_EQ(pHost->m_list, (std::vector<std::string>{"child1", "child-end", "parent-after", "child2"}));
  world.Tick(0.01);
  EXPECT_EQ(pHost->m_list.back(), "child-end");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(EngineTest, RestartableWaitObjectEndsOnTheFrameItExpires) {
  auto* pHost = GameObject::Create("H")->AddComponent<RoutineHost>();
  pHost->StartRoutine(pHost->Restartable());
  // Real time reaches 0.03 on frame 3 and the moved end of 0.06 on frame 6; the two spare frames
  // show that nothing follows.
  for (int i = 0; i < 8; ++i) world.Tick(0.01);
  EXPECT_EQ(pHost->m_list, (std::vector<std::string>{"tick@3", "tick@6"}));
}

TEST_F(EngineTest, StoppingOrDestroyingTheHostEndsTheRoutine) {
  auto* pHost = GameObject::Create("H")->AddComponent<RoutineHost>();
  RoutineHandle handle = pHost->StartRoutine(pHost->Forever());
  world.Tick(0.01);
  pHost->StopRoutine(handle);
  world.Tick(0.01);
  // The single entry comes from the tick before the stop; the tick after it added none.
  EXPECT_EQ(pHost->m_list.size(), 1u);
  EXPECT_EQ(world.RoutineCount(), 0u);

  pHost->StartRoutine(pHost->Forever());
  pHost->GetGameObject()->SetActive(false);  // deactivation stops routines too
  // Checked without a tick: deactivating the object has already removed its routines.
  EXPECT_EQ(world.RoutineCount(), 0u);
  pHost->GetGameObject()->SetActive(true);
  pHost->StartRoutine(pHost->Forever());
  Destroy(pHost->GetGameObject());
  world.Tick(0.01);
  EXPECT_EQ(world.RoutineCount(), 0u);
}

// ---- Hosts that go away in the middle of a step (the normal test build runs under ASan) ----

struct stCounts {
  int m_nFixed = 0;
  int m_nUpdates = 0;
  int m_nLate = 0;
  int m_nDestroyed = 0;
  // Lets a test compare a whole record in one check, so a hook that ran too often fails as surely
  // as one that did not run.
  bool operator==(const stCounts&) const = default;
};

// GoogleTest finds this overload by argument type and prints the counts by name when a comparison
// fails.
void PrintTo(const stCounts& c, std::ostream* pOut) {
  *pOut << "{fixed " << c.m_nFixed << ", update " << c.m_nUpdates << ", late " << c.m_nLate << ", destroyed "
        << c.m_nDestroyed << "}";
}

// Never marks a component that only counts and destroys nothing.
enum class eHook { Never, FixedUpdate, Update, LateUpdate };
enum class eVictim { Self, Other, Scene };

// Counts its hooks into a record that outlives it, and destroys something from one hook, once.
class Destroyer : public Component {
 public:
  // The component writes through pCounts up to and including its OnDestroy, so the record must
  // live until the object is gone.
  Destroyer(stCounts* pCounts, eHook eWhen, eVictim eWhat) : m_pCounts(pCounts), m_eWhen(eWhen), m_eWhat(eWhat) {}
  Handle<GameObject> m_other;

 protected:
  // Counts before acting, so the call that destroys its own object is still part of the record.
  void FixedUpdate() override {
    ++m_pCounts->m_nFixed;
    Act(eHook::FixedUpdate);
  }
  void Update() override {
    ++m_pCounts->m_nUpdates;
    Act(eHook::Update);
  }
  void LateUpdate() override {
    ++m_pCounts->m_nLate;
    Act(eHook::LateUpdate);
  }
  void OnDestroy() override { ++m_pCounts->m_nDestroyed; }

 private:
  void Act(eHook eNow) {
    if (eNow != m_eWhen) return;
    // Disarmed before the destroy: a frame can hold several fixed steps, and a second one must not
    // fire the action again.
    m_eWhen = eHook::Never;
    if (m_eWhat == eVictim::Scene) {
      World().DestroySceneObjects(World().CurrentSceneId());
    } else {
      Destroy(m_eWhat == eVictim::Self ? GetGameObject() : m_other.Get());
    }
  }
  stCounts* m_pCounts;
  eHook m_eWhen;
  eVictim m_eWhat;
};

// Names one case: who acts, in which hook and on what, with the counts expected for A and B after
// the first frame.
struct stDestroyCase {
  const char* m_szName;
  bool m_bActorIsA;  // A runs before B in every pass
  eHook m_eWhen;
  eVictim m_eWhat;
  stCounts m_a;
  stCounts m_b;
};

void PrintTo(const stDestroyCase& c, std::ostream* pOut) { *pOut << c.m_szName; }

class EngineDestroyInStepTest : public EngineTest, public ::testing::WithParamInterface<stDestroyCase> {};

// One 0.1 s frame holds five fixed steps; nothing runs after its object is destroyed, the rest of
// the frame runs on, and every destroyed component hears OnDestroy once.
TEST_P(EngineDestroyInStepTest, NothingRunsOnAGoneObjectAndTheFrameFinishes) {
  const stDestroyCase& c = GetParam();
  stCounts a, b, kept;
  GameObject* pA = GameObject::Create("A");
  GameObject* pB = GameObject::Create("B");
  // Only one of the two gets the real hook; the other gets Never, so there is a single destroy per
  // case.
  auto* pDestroyerA = pA->AddComponent<Destroyer>(&a, c.m_bActorIsA ? c.m_eWhen : eHook::Never, c.m_eWhat);
  auto* pDestroyerB = pB->AddComponent<Destroyer>(&b, c.m_bActorIsA ? eHook::Never : c.m_eWhen, c.m_eWhat);
  // Each points at the other, so the same setup serves whether A or B is the actor.
  pDestroyerA->m_other = pB;
  pDestroyerB->m_other = pA;
  // Kept across scene loads, and stepped after both: it runs every pass exactly once.
  GameObject* pKept = GameObject::Create("Kept");
  DontDestroyOnLoad(pKept);
  pKept->AddComponent<Destroyer>(&kept, eHook::Never, eVictim::Self);
  world.Tick(0.1);
  EXPECT_EQ(a, c.m_a);
  EXPECT_EQ(b, c.m_b);
  EXPECT_EQ(kept, (stCounts{5, 1, 1, 0}));
  // Three objects were made and each one destroyed is counted once in the expected records, so the
  // rest must still be there.
  EXPECT_EQ(world.ObjectCount(), static_cast<size_t>(3 - c.m_a.m_nDestroyed - c.m_b.m_nDestroyed));
  world.Tick(0.1);  // the survivors go on
  // A destroyed object's count must stay frozen through the second frame, while a survivor's goes
  // up by one.
  EXPECT_EQ(a.m_nUpdates, c.m_a.m_nUpdates + (c.m_a.m_nDestroyed ? 0 : 1));
  EXPECT_EQ(b.m_nUpdates, c.m_b.m_nUpdates + (c.m_b.m_nDestroyed ? 0 : 1));
  ResetRuntime();  // the survivors count into this frame's records
}

// Order within a pass explains the counts. When A destroys B in the first fixed step, B has run
// nothing: {0, 0, 0, 1}. When B destroys A there, A has already had that step: {1, 0, 0, 1}. When
// A clears the scene in Update, A's Update counts and B's does not come. The strings become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineDestroyInStepTest,
    ::testing::Values(
        stDestroyCase{"ItselfInFixedUpdate", true, eHook::FixedUpdate, eVictim::Self, {1, 0, 0, 1}, {5, 1, 1, 0}},
        stDestroyCase{
            "ALaterObjectInFixedUpdate", true, eHook::FixedUpdate, eVictim::Other, {5, 1, 1, 0}, {0, 0, 0, 1}},
        stDestroyCase{
            "AnEarlierObjectInFixedUpdate", false, eHook::FixedUpdate, eVictim::Other, {1, 0, 0, 1}, {5, 1, 1, 0}},
        stDestroyCase{"ItselfInUpdate", false, eHook::Update, eVictim::Self, {5, 1, 1, 0}, {5, 1, 0, 1}},
        stDestroyCase{"TheSceneInUpdate", true, eHook::Update, eVictim::Scene, {5, 1, 0, 1}, {5, 0, 0, 1}},
        stDestroyCase{"TheSceneInFixedUpdate", false, eHook::FixedUpdate, eVictim::Scene, {1, 0, 0, 1}, {1, 0, 0, 1}},
        stDestroyCase{"TheSceneInLateUpdate", true, eHook::LateUpdate, eVictim::Scene, {5, 1, 1, 1}, {5, 1, 0, 1}}),
    [](const ::testing::TestParamInfo<stDestroyCase>& param) { return std::string(param.param.m_szName); });

// A routine host whose frames leave a mark on it as they are destroyed, so a frame that outlives
// its host is a use after free.
class LifetimeHost : public Component {
 public:
  // Lives as a local of a routine, so its destructor runs when the routine's frame goes, whether
  // it ended or was stopped. It writes to the host, which must therefore still exist then.
  struct stFrameMark {
    LifetimeHost* m_pHost;
    const char* m_szName;
    ~stFrameMark() {
      ++m_pHost->m_nFramesGone;
      g_listEvents.push_back(std::string(m_szName) + " gone");
    }
  };

  RoutineHandle m_handle;
  int m_nFramesGone = 0;
  // Counts how many times Restarts has been started, not how many are running.
  int m_nGeneration = 0;

  // Stopping the routine that is running cannot cut it off on the spot: control comes back to it,
  // and it goes on to its next wait, where it is dropped.
  Routine StopsItself() {
    stFrameMark mark{this, "self"};
    co_await NextFrame{};
    g_listEvents.push_back("before stop");
    StopRoutine(m_handle);
    g_listEvents.push_back("runs on to its next wait");
    co_await NextFrame{};
    g_listEvents.push_back("resumed after its stop");
  }
  // Stops all of the host's routines from inside a nested one, while its parent is suspended
  // waiting for it.
  Routine Child() {
    stFrameMark mark{this, "child"};
    co_await NextFrame{};
    StopAllRoutines();
    co_await NextFrame{};
    g_listEvents.push_back("child resumed");
  }
  Routine Parent() {
    stFrameMark mark{this, "parent"};
    co_await Child();
    g_listEvents.push_back("parent resumed");
  }
  Routine Sibling() {
    stFrameMark mark{this, "sibling"};
    for (;;) co_await NextFrame{};
  }
  Routine Restarts() {
    // Copied into the frame because Restart starts the next generation at once, which raises the
    // member before the line below logs this one's number.
    const int nGeneration = ++m_nGeneration;
    stFrameMark mark{this, "generation"};
    co_await NextFrame{};
    Restart();
    g_listEvents.push_back("restarted from " + std::to_string(nGeneration));
    co_await NextFrame{};
    g_listEvents.push_back("old generation resumed");
  }
  // Stop comes before start because both use m_handle: the other way round, the handle would
  // already name the new routine and that one would be stopped.
  void Restart() {
    StopRoutine(m_handle);
    m_handle = StartRoutine(Restarts());
  }
  Routine ChangesTheScene() {
    stFrameMark mark{this, "scene"};
    co_await NextFrame{};
    World().DestroySceneObjects(World().CurrentSceneId());
    // Reads the host after its scene was cleared. This relies on the host staying in memory until
    // the routine that is running reaches its next wait.
    g_listEvents.push_back(IsDestroying() ? "host going" : "host kept");
    co_await NextFrame{};
    g_listEvents.push_back("resumed on a gone host");
  }
  Routine WaitsAFrame() {
    stFrameMark mark{this, "waiting"};
    for (;;) {
      co_await NextFrame{};
      g_listEvents.push_back("resumed");
    }
  }
};

// Destroys an object from its Update, which runs before any routine of the frame.
class Killer : public Component {
 public:
  Handle<GameObject> m_target;

 protected:
  void Update() override {
    // The handle turns false once the target is gone, so later frames do nothing.
    if (m_target) Destroy(m_target.Get());
  }
};

TEST_F(EngineTest, ARoutineThatStopsItselfRunsToItsWaitAndNeverResumes) {
  auto* pHost = GameObject::Create("H")->AddComponent<LifetimeHost>();
  // The handle is stored after StartRoutine has returned. That is early enough, as the body does
  // not use it until the next frame.
  pHost->m_handle = pHost->StartRoutine(pHost->StopsItself());
  for (int i = 0; i < 3; ++i) world.Tick(0.01);
  EXPECT_EQ(g_listEvents, (std::vector<std::string>{"before stop", "runs on to its next wait", "self gone"}));
  EXPECT_EQ(world.RoutineCount(), 0u);
  EXPECT_EQ(pHost->m_nFramesGone, 1);
}

TEST_F(EngineTest, ANestedRoutineStoppingItsHostsRoutinesEndsItsParentAndSiblings) {
  auto* pHost = GameObject::Create("H")->AddComponent<LifetimeHost>();
  pHost->StartRoutine(pHost->Sibling());
  pHost->StartRoutine(pHost->Parent());
  for (int i = 0; i < 3; ++i) world.Tick(0.01);
  EXPECT_EQ(world.RoutineCount(), 0u);
  // Three frames were alive: the sibling, the parent and the child nested in it. All must go,
  // although the stop came from the innermost one.
  EXPECT_EQ(pHost->m_nFramesGone, 3);
  for (const char* szNever : {"child resumed", "parent resumed"}) {
    EXPECT_EQ(std::count(g_listEvents.begin(), g_listEvents.end(), szNever), 0) << szNever;
  }
}

TEST_F(EngineTest, ARoutineThatRestartsItselfKeepsOneGenerationRunning) {
  auto* pHost = GameObject::Create("H")->AddComponent<LifetimeHost>();
  pHost->m_handle = pHost->StartRoutine(pHost->Restarts());
  for (int i = 0; i < 3; ++i) world.Tick(0.01);
  EXPECT_EQ(world.RoutineCount(), 1u);
  // Generation 1 starts at once and each of the three ticks starts one more, which makes 4. The
  // three older frames are gone and the newest is waiting.
  EXPECT_EQ(pHost->m_nGeneration, 4);
  EXPECT_EQ(pHost->m_nFramesGone, 3);
  EXPECT_EQ(std::count(g_listEvents.begin(), g_listEvents.end(), "old generation resumed"), 0);
}

TEST_F(EngineTest, ARoutineWhoseHostDiesEarlierInTheFrameIsNotResumed) {
  GameObject* pObject = GameObject::Create("H");
  auto* pHost = pObject->AddComponent<LifetimeHost>();
  pHost->StartRoutine(pHost->WaitsAFrame());
  world.Tick(0.01);
  EXPECT_EQ(g_listEvents, (std::vector<std::string>{"resumed"}));
  GameObject::Create("K")->AddComponent<Killer>()->m_target = pObject;
  // Update runs before routines, so the host is destroyed first and the log gains the end of the
  // frame but no second resume.
  world.Tick(0.01);
  EXPECT_EQ(g_listEvents, (std::vector<std::string>{"resumed", "waiting gone"}));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(EngineTest, ARoutineThatChangesTheSceneUnderItsHostRunsToItsWaitSafely) {
  auto* pHost = GameObject::Create("H")->AddComponent<LifetimeHost>();
  pHost->StartRoutine(pHost->ChangesTheScene());
  Handle<GameObject> bystander(GameObject::Create("Bystander"));
  for (int i = 0; i < 3; ++i) world.Tick(0.01);
  // The routine finishes its step on the dying host, and its frame goes before the host does.
  EXPECT_EQ(g_listEvents, (std::vector<std::string>{"host going", "scene gone"}));
  EXPECT_FALSE(bystander);
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_EQ(world.RoutineCount(), 0u);
}

// Leaves an effect object under its own object when it goes.
class LeavesAnEffect : public Component {
 protected:
  // Adds a child to an object that is already being torn down, so a list of children taken before
  // this hook ran would miss it.
  void OnDestroy() override { GameObject::Create("Effect", GetTransform()); }
};

TEST_F(EngineTest, AChildMadeByADestroyHookGoesWithItsParent) {
  GameObject* pRoot = GameObject::Create("Root");
  GameObject::Create("Dying", pRoot->GetTransform())->AddComponent<LeavesAnEffect>();
  Destroy(pRoot);
  world.Tick(0.01);
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_EQ(GameObject::Find("Effect"), nullptr);
  // The same check by the other way out: clearing the scene must also pick up objects made while
  // it is being cleared.
  GameObject::Create("Scene")->AddComponent<LeavesAnEffect>();
  world.DestroySceneObjects(world.CurrentSceneId());
  EXPECT_EQ(world.ObjectCount(), 0u);
}

// ---- Delegates ----

struct stTarget {
  int m_nCalls = 0;
  void Hit() { ++m_nCalls; }
};

// Two equal entries are both kept and both called, so the first Invoke gives a 2 calls and b 1.
// Remove takes out one of the pair, and the second Invoke brings them to 3 and 2.
TEST(DelegateTest, ListRunsDuplicatesAndRemovesTheLatestEqualEntry) {
  stTarget a, b;
  ActionList list;
  list.Add(Action::Bind(&a, &stTarget::Hit));
  list.Add(Action::Bind(&a, &stTarget::Hit));
  list.Add(Action::Bind(&b, &stTarget::Hit));
  list.Invoke();
  EXPECT_EQ(a.m_nCalls, 2);
  EXPECT_TRUE(list.Remove(Action::Bind(&a, &stTarget::Hit)));
  list.Invoke();
  EXPECT_EQ(a.m_nCalls, 3);
  EXPECT_EQ(b.m_nCalls, 2);
  Action lambda([&] { ++a.m_nCalls; });
  EXPECT_FALSE(list.Remove(Action([&] { ++a.m_nCalls; })));  // another lambda is another callable
  list.Add(lambda);
  // Found this time because the very action that was added is passed again; lambdas written alike
  // do not compare equal.
  EXPECT_TRUE(list.Remove(lambda));
  EXPECT_FALSE(list.Remove(Action{}));
}

}  // namespace
