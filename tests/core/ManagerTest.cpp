/*
 * Checks how singleton managers come to life on their first Instance(), how they register with
 * ManagerController, and how their update actions run on a shared host object. Small managers note
 * their calls in their own counters and in one global init list, which the fixture empties before
 * each test. The last tests cover the remaking of the host object and the lookups that CacheObject
 * keeps.
 */
#include <gtest/gtest.h>

#include "core/CacheObject.h"
#include "core/DummyScript.h"
#include "core/ManagerBase.h"
#include "core/VornaGlobal.h"
#include "support/CoreFixture.h"

namespace {

std::vector<std::string> g_listInit;

class ManagerB : public BaseManager<ManagerB> {
 public:
  void InitData() override { g_listInit.push_back("B"); }
};

class ManagerA : public BaseManager<ManagerA> {
 public:
  // Instance() is called from inside the manager's own InitData, so the pointer must be in place
  // before InitData runs; otherwise this would recurse. ManagerB finishes within this call, which
  // is why B is listed before A.
  void InitData() override {
    ++m_nInitCount;
    m_pSelfSeen = Instance();  // re-entrant: the manager under construction
    ManagerB::Instance();
    g_listInit.push_back("A");
  }
  int m_nInitCount = 0;
  ManagerA* m_pSelfSeen = nullptr;
};

class Ticker : public BaseManager<Ticker> {
 public:
  void Hit() { ++m_nHits; }
  void Fixed() { ++m_nFixed; }
  int m_nHits = 0;
  int m_nFixed = 0;
};

class ManagerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    g_listInit.clear();
  }
};

TEST_F(ManagerTest, InstanceIsMadeOnceAndRegisteredWhenItsInitFinishes) {
  ManagerA* pA = ManagerA::Instance();
  EXPECT_EQ(ManagerA::Instance(), pA);
  EXPECT_EQ(pA->m_nInitCount, 1);
  EXPECT_EQ(pA->m_pSelfSeen, pA);
  EXPECT_EQ(g_listInit, (std::vector<std::string>{"B", "A"}));
  const auto& list = ManagerController::Managers();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], ManagerB::Instance());
  EXPECT_EQ(list[1], pA);
  // Adding a manager that is already registered leaves the list as it is.
  ManagerController::AddManager(pA);
  EXPECT_EQ(ManagerController::Managers().size(), 2u);
}

TEST_F(ManagerTest, SetInstanceInstallsAndIgnoresNull) {
  ManagerB::SetInstance(nullptr);
  EXPECT_FALSE(ManagerB::HasInstance());
  auto pMade = std::make_unique<ManagerB>();
  ManagerB* pRaw = pMade.get();
  ManagerB::SetInstance(std::move(pMade));
  EXPECT_EQ(ManagerB::Instance(), pRaw);
  // Installing a ready-made manager runs its InitData once; the Instance() call above does not run
  // it again.
  EXPECT_EQ(g_listInit, (std::vector<std::string>{"B"}));
}

TEST_F(ManagerTest, InitDataCompleteFollowsLoadCounts) {
  EXPECT_TRUE(ManagerController::IsInitDataComplete());
  ManagerB* pB = ManagerB::Instance();
  // Only a count above zero means that loads are pending, so -2 is as complete as 0.
  for (const auto& [nCount, bComplete] :
       std::vector<std::pair<int, bool>>{{1, false}, {0, true}, {-2, true}, {3, false}}) {
    pB->LOAD_COUNT(nCount);
    EXPECT_EQ(ManagerController::IsInitDataComplete(), bComplete) << nCount;
  }
}

TEST_F(ManagerTest, ActionsRunOnTheHostPerFrameAndPerFixedStep) {
  Ticker* pTicker = Ticker::Instance();
  const engine::Action hit = engine::Action::Bind(pTicker, &Ticker::Hit);
  Ticker::AddUpdateAction(hit);
  // The same action added twice runs twice a frame.
  Ticker::AddUpdateAction(hit);
  Ticker::AddFixedUpdateAction(engine::Action::Bind(pTicker, &Ticker::Fixed));
  world.Tick(0.02);
  EXPECT_EQ(pTicker->m_nHits, 2);
  EXPECT_EQ(pTicker->m_nFixed, 1);
  // A newly bound action equals the stored one when target and method match. One removal takes off
  // one of the two entries, so the next tick adds a single hit: 2 becomes 3.
  Ticker::RemoveUpdateAction(engine::Action::Bind(pTicker, &Ticker::Hit));
  Ticker::RemoveFixedUpdateAction(engine::Action::Bind(pTicker, &Ticker::Fixed));
  world.Tick(0.02);
  EXPECT_EQ(pTicker->m_nHits, 3);
  EXPECT_EQ(pTicker->m_nFixed, 1);
  // The host survives scene changes.
  world.DestroySceneObjects(world.CurrentSceneId());
  world.Tick(0.02);
  EXPECT_EQ(pTicker->m_nHits, 4);
}

TEST_F(ManagerTest, ResetGivesFreshManagers) {
  ManagerA::Instance();
  engine::ResetRuntime();
  EXPECT_FALSE(ManagerA::HasInstance());
  EXPECT_TRUE(ManagerController::Managers().empty());
  // The count is 1, not 2, because this is a new manager and not the old one initialised again.
  EXPECT_EQ(ManagerA::Instance()->m_nInitCount, 1);
}

TEST_F(ManagerTest, HostObjectIsMadeAgainWhenDestroyed) {
  engine::GameObject* pHost = VornaGlobal::GetDummyGameObject();
  EXPECT_EQ(pHost->Name(), "DUMMY_GAMEOBJECT");
  EXPECT_TRUE(pHost->IsPersistent());
  EXPECT_EQ(VornaGlobal::GetDummyTransform(), pHost->GetTransform());
  EXPECT_FALSE(VornaGlobal::StartRoutine(engine::Routine{}));
  engine::Destroy(pHost);
  // The tick lets the destruction take effect before the host is asked for again.
  world.Tick(0.01);
  engine::GameObject* pAgain = VornaGlobal::GetDummyGameObject();
  EXPECT_NE(pAgain, nullptr);
  EXPECT_EQ(VornaGlobal::GetDummyTransform(), pAgain->GetTransform());
  EXPECT_EQ(VornaGlobal::GetDummyScript()->GetGameObject(), pAgain);
}

class Probe : public CacheObject {};

TEST_F(ManagerTest, CacheObjectKeepsWhatItLookedUp) {
  engine::GameObject* pObject = engine::GameObject::Create("Probe");
  auto* pProbe = pObject->AddComponent<Probe>();
  EXPECT_EQ(pProbe->SelfObject(), pObject);
  EXPECT_EQ(pProbe->SelfTransform(), pObject->GetTransform());
  EXPECT_EQ(pProbe->SelfController(), nullptr);
  // The failed lookup is not repeated, even once a controller exists.
  auto* pController = pObject->AddComponent<engine::CharacterController>();
  EXPECT_EQ(pProbe->SelfController(), nullptr);
  // The setter is the way to replace a remembered null.
  pProbe->SelfController(pController);
  EXPECT_EQ(pProbe->SelfController(), pController);
}

}  // namespace
