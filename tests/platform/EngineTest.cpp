#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

using namespace engine;

namespace {

std::vector<std::string> g_listEvents;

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
  EXPECT_EQ(g_listEvents, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  world.Tick(0.01);
  EXPECT_EQ(g_listEvents.back(), "a:Start");
  EXPECT_EQ(pRec->m_nUpdates, 1);

  pObject->SetActive(false);
  world.Tick(0.01);
  EXPECT_EQ(g_listEvents.back(), "a:OnDisable");
  EXPECT_EQ(pRec->m_nUpdates, 1);
  pObject->SetActive(true);
  EXPECT_EQ(g_listEvents.back(), "a:OnEnable");

  // A component added to an inactive object wakes only when the object becomes active.
  GameObject* pParent = GameObject::Create("P");
  pParent->SetActive(false);
  GameObject* pChild = GameObject::Create("C", pParent->GetTransform());
  pChild->AddComponent<Recorder>("c");
  EXPECT_EQ(g_listEvents.back(), "a:OnEnable");
  pParent->SetActive(true);
  EXPECT_EQ(g_listEvents.back(), "c:OnEnable");
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
  GameObject* pParent = GameObject::Create("Parent");
  GameObject* pChild = GameObject::Create("Child", pParent->GetTransform());
  pChild->AddComponent<Recorder>("c");
  Handle<GameObject> parent(pParent), child(pChild);
  Destroy(pParent);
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
  EXPECT_EQ(pRoot->GetTransform()->Find("A/B"), pB->GetTransform());
  EXPECT_EQ(GameObject::Find("Root/A/B"), pB);
  EXPECT_EQ(GameObject::Find("B"), pB);
  pA->SetActive(false);
  EXPECT_EQ(GameObject::Find("B"), nullptr);  // only active objects are found globally
  EXPECT_EQ(pRoot->GetTransform()->Find("A/B"), pB->GetTransform());
  pA->GetTransform()->SetAsLastSibling();
  EXPECT_EQ(pRoot->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Z");
  EXPECT_EQ(pA->GetTransform()->GetSiblingIndex(), 1);
}

TEST_F(EngineTest, ParentingKeepsWorldPoseOrLocalValues) {
  GameObject* pParent = GameObject::Create("P");
  pParent->GetTransform()->SetLocalPosition({10, 0, 0});
  pParent->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* pChild = GameObject::Create("C");
  pChild->GetTransform()->SetLocalPosition({4, 2, 0});
  pChild->GetTransform()->SetParent(pParent->GetTransform(), true);
  EXPECT_EQ(pChild->GetTransform()->Position(), (Vector3{4, 2, 0}));
  EXPECT_EQ(pChild->GetTransform()->LocalPosition(), (Vector3{-3, 1, 0}));
  pChild->GetTransform()->SetParent(nullptr, false);
  EXPECT_EQ(pChild->GetTransform()->Position(), (Vector3{-3, 1, 0}));
  pChild->GetTransform()->SetLocalPosition({4, 2, 0});
  pChild->GetTransform()->SetParent(pParent->GetTransform(), false);
  EXPECT_EQ(pChild->GetTransform()->Position(), (Vector3{18, 4, 0}));
}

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
  ExpectNear(pC->Position(), {11, 1, 0});

  pA->SetPosition({20, 0, 0});
  ExpectNear(pC->Position(), {21, 1, 0});
  ExpectNear(pB->Position(), {21, 0, 0});

  pB->SetLocalScale({2, 2, 2});
  ExpectNear(pC->Position(), {21, 2, 0});
  ExpectNear(pC->LossyScale(), {2, 2, 2});

  pA->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  ExpectNear(pB->Position(), {20, 1, 0});
  ExpectNear(pC->Position(), {18, 1, 0});
  ExpectNear(pC->TransformPoint({1, 0, 0}), {18, 3, 0});
  ExpectNear(pC->Rotation().Rotate({1, 0, 0}), {0, 1, 0});

  Transform* pD = GameObject::Create("D")->GetTransform();
  pD->SetLocalPosition({0, 0, 5});
  pB->SetParent(pD, false);
  ExpectNear(pC->Position(), {1, 2, 5});
  ExpectNear(pC->Rotation().Rotate({1, 0, 0}), {1, 0, 0});

  pB->SetParent(nullptr, true);
  ExpectNear(pC->Position(), {1, 2, 5});
  pD->SetLocalPosition({0, 0, 0});
  ExpectNear(pC->Position(), {1, 2, 5});
}

TEST_F(EngineTest, SceneObjectsGoExceptThoseKeptAcrossLoads) {
  GameObject* pKept = GameObject::Create("Kept");
  DontDestroyOnLoad(pKept);
  Handle<GameObject> scene(GameObject::Create("Scene"));
  world.DestroySceneObjects(world.CurrentSceneId());
  EXPECT_FALSE(scene);
  EXPECT_EQ(GameObject::Find("Kept"), pKept);
}

TEST_F(EngineTest, InstantiateNamesTheCloneAndWakesTheWholeTree) {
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
  EXPECT_EQ(pRec->m_nFixed, 5);
  world.SetTimeScale(0);
  world.Tick(0.1);
  EXPECT_EQ(pRec->m_nFixed, 5);
  EXPECT_DOUBLE_EQ(world.Time(), 0.1);
  EXPECT_DOUBLE_EQ(world.RealTimeSinceStartup(), 0.2);
  world.SetTimeScale(2);
  for (int i = 0; i < 10; ++i) world.Tick(0.01);
  EXPECT_EQ(pRec->m_nFixed, 15);
  EXPECT_FLOAT_EQ(world.UnscaledDeltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(world.DeltaTime(), 0.02f);
}

TEST_F(EngineTest, SteppedClockMovesUtcWithTheFrames) {
  world.SetClock(std::make_unique<SteppedClock>(kUnixEpochTicks));
  for (int i = 0; i < 3; ++i) world.Tick(1.0 / 3.0);
  EXPECT_NEAR(static_cast<double>(world.UtcNowTicks() - kUnixEpochTicks), 1e7, 1);
}

// ---- Routines ----

struct stWaitObject {
  double m_dEnd;
  bool keepWaiting() const { return Engine::Instance().RealTimeSinceStartup() < m_dEnd; }
};

class RoutineHost : public Component {
 public:
  std::vector<std::string> m_list;
  bool m_bFlag = false;

  Routine Waits() {
    m_list.push_back("start");
    co_await NextFrame{};
    m_list.push_back("frame");
    co_await WaitSeconds{0.25};
    m_list.push_back("game");
    co_await WaitRealSeconds{0.5};
    m_list.push_back("real");
    co_await WaitUntil{[this] { return m_bFlag; }};
    m_list.push_back("flag");
  }
  Routine Child(int n) {
    m_list.push_back("child" + std::to_string(n));
    co_await NextFrame{};
    m_list.push_back("child-end");
  }
  Routine Parent() {
    co_await Child(1);
    m_list.push_back("parent-after");
    co_await Child(2);
  }
  Routine Restartable() {
    stWaitObject wait{Engine::Instance().RealTimeSinceStartup() + 0.03};
    for (int i = 0; i < 2; ++i) {
      co_await wait;
      m_list.push_back("tick@" + std::to_string(Engine::Instance().FrameCount()));
      wait.m_dEnd = Engine::Instance().RealTimeSinceStartup() + 0.03;
    }
  }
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
  world.Tick(0.0625);  // the next frame
  EXPECT_EQ(pHost->m_list.back(), "frame");
  world.SetTimeScale(0.5);
  for (int i = 0; i < 7; ++i) world.Tick(0.0625);  // game time 0.21875 after the wait began
  EXPECT_EQ(pHost->m_list.back(), "frame");
  world.Tick(0.0625);  // game 0.25: due
  EXPECT_EQ(pHost->m_list.back(), "game");
  for (int i = 0; i < 7; ++i) world.Tick(0.0625);  // the real wait ignores the time scale
  EXPECT_EQ(pHost->m_list.back(), "game");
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
  EXPECT_EQ(pHost->m_list, (std::vector<std::string>{"child1"}));
  world.Tick(0.01);
  EXPECT_EQ(pHost->m_list, (std::vector<std::string>{"child1", "child-end", "parent-after", "child2"}));
  world.Tick(0.01);
  EXPECT_EQ(pHost->m_list.back(), "child-end");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(EngineTest, RestartableWaitObjectEndsOnTheFrameItExpires) {
  auto* pHost = GameObject::Create("H")->AddComponent<RoutineHost>();
  pHost->StartRoutine(pHost->Restartable());
  for (int i = 0; i < 8; ++i) world.Tick(0.01);
  EXPECT_EQ(pHost->m_list, (std::vector<std::string>{"tick@3", "tick@6"}));
}

TEST_F(EngineTest, StoppingOrDestroyingTheHostEndsTheRoutine) {
  auto* pHost = GameObject::Create("H")->AddComponent<RoutineHost>();
  RoutineHandle handle = pHost->StartRoutine(pHost->Forever());
  world.Tick(0.01);
  pHost->StopRoutine(handle);
  world.Tick(0.01);
  EXPECT_EQ(pHost->m_list.size(), 1u);
  EXPECT_EQ(world.RoutineCount(), 0u);

  pHost->StartRoutine(pHost->Forever());
  pHost->GetGameObject()->SetActive(false);  // deactivation stops routines too
  EXPECT_EQ(world.RoutineCount(), 0u);
  pHost->GetGameObject()->SetActive(true);
  pHost->StartRoutine(pHost->Forever());
  Destroy(pHost->GetGameObject());
  world.Tick(0.01);
  EXPECT_EQ(world.RoutineCount(), 0u);
}

// ---- Delegates ----

struct stTarget {
  int m_nCalls = 0;
  void Hit() { ++m_nCalls; }
};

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
  EXPECT_TRUE(list.Remove(lambda));
  EXPECT_FALSE(list.Remove(Action{}));
}

}  // namespace
