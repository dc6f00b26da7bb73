/*
 * Drives the pools, the reusable rings, text joining, real-time waits, the main-thread queue and
 * the time scale through the world that CoreFixture supplies. Most tests queue or release
 * something and then call world.Tick, since routines, scheduled releases, queued actions and
 * object destruction take effect only as frames pass. Singletons and static ring positions are
 * shared state, so tests that read them expect a fresh start. The comparer and plain ring tests
 * need no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/DescendingComparer.h"
#include "core/GameObjectPoolManager.h"
#include "core/MainThreadDispatcher.h"
#include "core/PoolManager.h"
#include "core/StringUtil.h"
#include "core/Time.h"
#include "core/VornaGlobal.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "support/CoreFixture.h"

namespace {

// Owns the prefabs the pool works with. The pool gets raw pointers, so popping the last entry of
// m_listPrefab is how a test destroys a template that is still registered.
class PoolTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pPool = GameObjectPoolManager::Instance();
  }

  // The prefab sits behind a unique_ptr, so the returned pointer stays valid when the vector
  // grows, until that entry is popped.
  engine::Prefab* MakePrefab(const std::string& strName) {
    m_listPrefab.push_back(std::make_unique<engine::Prefab>(strName, nullptr));
    return m_listPrefab.back().get();
  }
  // Stepped in whole pool rounds, so each step lets the pool routine run once.
  void Run(double dSeconds) {
    // 0.25 is exact in binary, so the count has no rounding drift: Run(0.5) is 2 ticks and Run(5)
    // is 20. A length between steps is rounded up.
    for (double d = 0; d < dSeconds; d += 0.25) world.Tick(0.25);
  }
  // Idle takes both conditions: an object taken inactive also sits under the dummy transform, so
  // this alone does not prove that it is back in the stack.
  bool IsIdle(engine::GameObject* pObject) const {
    return !pObject->ActiveSelf() && pObject->GetTransform()->Parent() == VornaGlobal::GetDummyTransform();
  }

  GameObjectPoolManager* m_pPool = nullptr;
  std::vector<std::unique_ptr<engine::Prefab>> m_listPrefab;
};

TEST_F(PoolTest, UnregisteredTemplateIsRegisteredOnFirstTakeAndItsInstanceReturnsToTheNewPool) {
  engine::Prefab* pPrefab = MakePrefab("Effect");
  // The cast picks the prefab overload, because GetPoolData also accepts a name.
  EXPECT_EQ(m_pPool->GetPoolData(static_cast<engine::Prefab*>(nullptr), true), nullptr);

  engine::GameObject* pObject = m_pPool->GetPoolData(pPrefab, true);
  ASSERT_NE(pObject, nullptr);
  EXPECT_TRUE(m_pPool->HasPrefabData(pPrefab));
  EXPECT_EQ(pObject->Name(), "Effect(Clone)");
  EXPECT_TRUE(pObject->ActiveSelf());

  engine::GameObject* pUser = engine::GameObject::Create("User");
  pObject->GetTransform()->SetParent(pUser->GetTransform(), false);
  pObject->GetTransform()->SetLocalPosition({1, 2, 3});
  m_pPool->ReleasePoolData(pObject);
  EXPECT_TRUE(IsIdle(pObject));
  // Release changes the parent and the active state but keeps the local position, so whoever takes
  // the object next must place it again.
  EXPECT_FLOAT_EQ(pObject->GetTransform()->LocalPosition().y, 2);

  // Taken again inactive it stays so, and stays under the host until the caller places it.
  EXPECT_EQ(m_pPool->GetPoolData(pPrefab, false), pObject);
  EXPECT_TRUE(IsIdle(pObject));
  m_pPool->ReleasePoolData(pObject);
  EXPECT_EQ(m_pPool->GetPoolData("Effect", true), pObject);
  EXPECT_TRUE(pObject->ActiveSelf());
}

TEST_F(PoolTest, RegisteringFillsTheStackOnceAndTakingIsLastInFirstOut) {
  engine::Prefab* pPrefab = MakePrefab("Board");
  m_pPool->AddPrefabData(nullptr, 3);
  EXPECT_FALSE(m_pPool->HasPrefabData(nullptr));
  m_pPool->AddPrefabData(pPrefab, 3);
  // Registering the same prefab again adds nothing: the host holds 3 children, not 6.
  m_pPool->AddPrefabData(pPrefab, 3);
  engine::Transform* pHost = VornaGlobal::GetDummyTransform();
  ASSERT_EQ(pHost->ChildCount(), 3);
  for (engine::Transform* pChild : pHost->Children()) EXPECT_FALSE(pChild->GetGameObject()->ActiveSelf());

  // Child 2 was stacked last, so the takes come out as children 2, 1, 0.
  engine::GameObject* pLast = pHost->GetChild(2)->GetGameObject();
  EXPECT_EQ(m_pPool->GetPoolData(pPrefab, true), pLast);
  EXPECT_EQ(m_pPool->GetPoolData(pPrefab, true), pHost->GetChild(1)->GetGameObject());
  EXPECT_EQ(m_pPool->GetPoolData(pPrefab, true), pHost->GetChild(0)->GetGameObject());
  // The stack is empty now: a new instance, outside the host.
  engine::GameObject* pNew = m_pPool->GetPoolData(pPrefab, false);
  EXPECT_EQ(pNew->GetTransform()->Parent(), nullptr);
  EXPECT_FALSE(pNew->ActiveSelf());

  // A name alone cannot create an instance: without a registered template there is nothing to
  // copy.
  EXPECT_EQ(m_pPool->GetPoolData("Unknown", true), nullptr);
  EXPECT_EQ(m_pPool->GetPrefabData("Unknown"), nullptr);
  EXPECT_EQ(m_pPool->GetPrefabData("Board"), pPrefab);
}

TEST_F(PoolTest, ReleasingTwiceKeepsTheObjectOnceInTheStack) {
  engine::Prefab* pPrefab = MakePrefab("Coin");
  engine::GameObject* pObject = m_pPool->GetPoolData(pPrefab, true);
  m_pPool->ReleasePoolData(pObject);
  m_pPool->ReleasePoolData(pObject);
  EXPECT_EQ(m_pPool->GetPoolData(pPrefab, true), pObject);
  // Had the second release stacked the object again, this take would hand the same object to two
  // users.
  EXPECT_NE(m_pPool->GetPoolData(pPrefab, true), pObject);
}

TEST_F(PoolTest, ReleasingWithoutAKnownTemplateDestroysTheObject) {
  struct stCase {
    const char* m_pName;
    // Runs inside the loop, so each object is made only when its case is tested, not while the
    // table is built.
    std::function<engine::GameObject*()> m_fnMake;
  };
  const std::vector<stCase> listCase{
      {"never registered", [] { return engine::GameObject::Create("Stray(Clone)"); }},
      {"renamed by its user",
       [this] {
         engine::GameObject* p = m_pPool->GetPoolData(MakePrefab("Hero"), true);
         // The template is found through the instance's name, so a rename cuts the link to the
         // pool.
         p->SetName("Hero_1");
         return p;
       }},
      {"template destroyed",
       [this] {
         engine::GameObject* p = m_pPool->GetPoolData(MakePrefab("Gone"), true);
         // MakePrefab appended "Gone" just before, so popping the last entry destroys exactly that
         // template.
         m_listPrefab.pop_back();
         return p;
       }},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_pName);
    // A handle can still be asked about the object after its destruction, when a raw pointer would
    // dangle.
    engine::Handle<engine::GameObject> handle = c.m_fnMake();
    m_pPool->ReleasePoolData(handle.Get());
    // Destruction is carried out by the frame, so one tick must pass before the handle reports it.
    world.Tick(0.01);
    EXPECT_TRUE(handle.IsDestroyed());
  }
  m_pPool->ReleasePoolData(nullptr);
  m_pPool->ReleasePoolData(nullptr, 1.f);
  m_pPool->ForceReleasePoolData(nullptr);
}

TEST_F(PoolTest, InstanceWithEveryCloneSuffixRemovedFindsItsTemplate) {
  engine::Prefab* pPrefab = MakePrefab("Fx");
  // A count of 0 registers the template without making an instance, so the object released below
  // is the only one in the stack.
  m_pPool->AddPrefabData(pPrefab, 0);
  // Made by hand rather than taken from the pool; it is accepted because its name reduces from
  // "Fx(Clone)(Clone)" to "Fx".
  engine::GameObject* pObject = engine::GameObject::Create("Fx(Clone)(Clone)");
  m_pPool->ReleasePoolData(pObject);
  EXPECT_TRUE(IsIdle(pObject));
  EXPECT_EQ(m_pPool->GetPoolData(pPrefab, true), pObject);
}

TEST_F(PoolTest, ScheduledReleaseWaitsForGameTime) {
  engine::Prefab* pPrefab = MakePrefab("Damage");
  engine::GameObject* pObject = m_pPool->GetPoolData(pPrefab, true);
  Time::timeScale(0);
  m_pPool->ReleasePoolData(pObject, 1.0f);
  // Five real seconds pass, well over the 1 s delay, but at scale 0 no game time does.
  Run(5);
  EXPECT_TRUE(pObject->ActiveSelf());

  Time::timeScale(1);
  Run(0.5);
  EXPECT_TRUE(pObject->ActiveSelf());
  // 0.5 s and 1 s of game time make 1.5 s, past the 1 s delay.
  Run(1);
  EXPECT_TRUE(IsIdle(pObject));
}

TEST_F(PoolTest, ForcedReleaseCancelsOnlyTheFirstSchedule) {
  engine::Prefab* pPrefab = MakePrefab("Miss");
  engine::GameObject* pObject = m_pPool->GetPoolData(pPrefab, true);
  m_pPool->ReleasePoolData(pObject, 1.0f);
  m_pPool->ReleasePoolData(pObject, 3.0f);
  // Releases at once and uses up one of the two pending schedules, the one made first.
  m_pPool->ForceReleasePoolData(pObject);
  EXPECT_TRUE(IsIdle(pObject));

  // The remaining schedule belongs to the object, not to one use of it, so it will also end this
  // new use.
  ASSERT_EQ(m_pPool->GetPoolData(pPrefab, true), pObject);
  Run(2);
  EXPECT_TRUE(pObject->ActiveSelf());  // the 1 s schedule is gone
  Run(1.5);
  EXPECT_TRUE(IsIdle(pObject));  // the 3 s one still falls due
}

TEST_F(PoolTest, SweepDropsTemplatesUnusedForAMinuteOrDestroyed) {
  engine::Prefab* pOld = MakePrefab("Old");
  engine::Prefab* pUsed = MakePrefab("Used");
  engine::Prefab* pTouched = MakePrefab("Touched");
  m_pPool->AddPrefabData(pOld, 2);
  m_pPool->AddPrefabData(pUsed, 0);
  m_pPool->AddPrefabData(pTouched, 0);
  m_pPool->AddPrefabData(MakePrefab("Lost"), 1);
  engine::Transform* pHost = VornaGlobal::GetDummyTransform();
  // Children follow registration order: 0 and 1 are the "Old" instances, 2 is the "Lost" one.
  engine::Handle<engine::GameObject> oldIdle = pHost->GetChild(0)->GetGameObject();
  engine::Handle<engine::GameObject> lostIdle = pHost->GetChild(2)->GetGameObject();
  // Takes child 1, the last one stacked, so oldIdle still watches an instance that is waiting in
  // the pool.
  engine::GameObject* pInUse = m_pPool->GetPoolData(pOld, true);
  // Instantiated directly, so "Used" gets no use time from a take; only the release at 30 s
  // refreshes it.
  engine::GameObject* pUsedInstance = engine::Instantiate(*pUsed);
  // "Lost" was made last, so this destroys its template while the pool still holds an idle
  // instance.
  m_listPrefab.pop_back();

  Run(30);
  // A release counts as a use of the template, as does an explicit refresh.
  m_pPool->ReleasePoolData(pUsedInstance);
  m_pPool->SetRefreshPrefabUseTime("Touched");
  m_pPool->SetRefreshPrefabUseTime("Lost");  // recently used, but its template is gone
  m_pPool->SetRefreshPrefabUseTime("");
  Run(29);
  // At 59 s no check has run yet, so even the unused template is still registered.
  EXPECT_TRUE(m_pPool->HasPrefabData(pOld));
  Run(2);  // first 60 s check
  EXPECT_FALSE(m_pPool->HasPrefabData(pOld));
  EXPECT_TRUE(oldIdle.IsDestroyed());
  EXPECT_TRUE(lostIdle.IsDestroyed());
  // At the 60 s check the last use of both templates is only 30 s old.
  EXPECT_TRUE(m_pPool->HasPrefabData(pUsed));
  EXPECT_TRUE(m_pPool->HasPrefabData(pTouched));

  // Still in use when its template went: it is destroyed when it comes back.
  engine::Handle<engine::GameObject> inUse = pInUse;
  m_pPool->ReleasePoolData(pInUse);
  Run(0.5);
  EXPECT_TRUE(inUse.IsDestroyed());

  Run(57.5);
  // At 119 s "Used" has been idle for about 89 s but is still there: templates are dropped only
  // when a check runs, so one can outlive its minute by almost another.
  EXPECT_TRUE(m_pPool->HasPrefabData(pUsed));
  Run(2);  // second check, about 90 s after the last use
  EXPECT_FALSE(m_pPool->HasPrefabData(pUsed));
  EXPECT_FALSE(m_pPool->HasPrefabData(pTouched));
}

// ---- Rings ----

TEST(CyclePoolTest, StepsBeforeHandingOut) {
  // The index starts at 0 and moves before each take, so a ring of 3 hands out elements 1, 2, 0
  // and then 1 again.
  CyclePool<std::string> pool(3);
  std::string* p1 = &pool.GetPoolData();
  EXPECT_EQ(pool.INDEX(), 1);
  std::string* p2 = &pool.GetPoolData();
  std::string* p0 = &pool.GetPoolData();
  EXPECT_EQ(pool.INDEX(), 0);
  EXPECT_EQ(&pool.GetPoolData(), p1);
  EXPECT_NE(p0, p1);
  EXPECT_NE(p0, p2);
  EXPECT_NE(p1, p2);

  // With one element the step wraps straight back to 0, so every take returns the same object.
  CyclePool<int> single(1);
  int* pOnly = &single.GetPoolData();
  EXPECT_EQ(&single.GetPoolData(), pOnly);
  EXPECT_EQ(single.INDEX(), 0);
}

class PoolManagerTest : public CoreFixture {};

// A reference from a ring is good only until the ring comes round: with 30 long lists, the 30th
// take after it hands out the same list again. The sizes in the table must match those of
// PoolManager.
TEST_F(PoolManagerTest, EachRingHandsAnElementOutAgainEmptiedAfterAFullTurn) {
  PoolManager* pManager = PoolManager::Instance();
  struct stRing {
    const char* m_pName;
    int m_nSize;
    // Returns the element's address as an untyped pointer, so that one loop can serve rings of
    // different types; the matching m_fnEmpty casts it back.
    std::function<const void*()> m_fnTakeAndFill;
    std::function<bool(const void*)> m_fnEmpty;
  };
  const std::vector<stRing> listRing{
      {"dictionary", 200,
       [pManager] {
         AnyDictionary& d = pManager->GetDictionary();
         d["k"] = 1;
         return static_cast<const void*>(&d);
       },
       [](const void* p) { return static_cast<const AnyDictionary*>(p)->empty(); }},
      {"array list", 200,
       [pManager] {
         auto& l = pManager->GetArrayList();
         l.emplace_back(std::string("x"));
         return static_cast<const void*>(&l);
       },
       [](const void* p) { return static_cast<const std::vector<AnyValue>*>(p)->empty(); }},
      {"long list", 30,
       [pManager] {
         auto& l = pManager->GetListLong();
         l.push_back(7);
         return static_cast<const void*>(&l);
       },
       [](const void* p) { return static_cast<const std::vector<int64_t>*>(p)->empty(); }},
      {"string builder", 300,
       [pManager] {
         std::string& s = pManager->GetStringBuilder();
         s += "text";
         return static_cast<const void*>(&s);
       },
       [](const void* p) { return static_cast<const std::string*>(p)->empty(); }},
  };
  for (const stRing& ring : listRing) {
    SCOPED_TRACE(ring.m_pName);
    const void* pFirst = ring.m_fnTakeAndFill();
    // The first take plus size - 1 more visit each element once, so none of these may repeat the
    // first address.
    for (int i = 1; i < ring.m_nSize; ++i) ASSERT_NE(ring.m_fnTakeAndFill(), pFirst) << i;
    EXPECT_EQ(ring.m_fnTakeAndFill(), pFirst);
    // The element was just refilled and stays that way: clearing happens on a take, not after use.
    EXPECT_FALSE(ring.m_fnEmpty(pFirst));
  }
  // Handing out empties what the last user left.
  EXPECT_TRUE(pManager->GetStringBuilder().empty());
}

// ---- Text ----

class StringUtilTest : public CoreFixture {};

TEST_F(StringUtilTest, LeavesOutNullAndEmptyParts) {
  // A typed null pointer and the nullptr literal are both tried, as they can reach Append as
  // different argument types.
  const char* pNull = nullptr;
  const std::string strB = "b";
  EXPECT_EQ(StringUtil::Append(pNull, "", "a"), "a");
  EXPECT_EQ(StringUtil::Append(nullptr, std::string_view()), "");
  EXPECT_EQ(StringUtil::Append(), "");
  EXPECT_EQ(StringUtil::Append("a", strB, std::string_view("c"), pNull), "abc");
  EXPECT_EQ(StringUtil::Append(std::vector<std::string_view>{{}, "x", "", "y"}), "xy");
}

TEST_F(StringUtilTest, RingOfBuildersWrapsAfterAHundredAndResultsStayCopies) {
  const std::string strFirst = StringUtil::Append("first");
  // With the append above this makes kBuilderCount in all, one full turn. Ending on 0 means the
  // static index also began at 0, so appends of earlier tests must not carry over.
  for (int i = 1; i < StringUtil::kBuilderCount; ++i) StringUtil::Append("n", std::to_string(i));
  EXPECT_EQ(StringUtil::INDEX(), 0);
  EXPECT_EQ(StringUtil::Append("again"), "again");
  EXPECT_EQ(StringUtil::INDEX(), 1);
  // The builders have been reused by now; the result is unaffected because it is a string of its
  // own.
  EXPECT_EQ(strFirst, "first");
}

// ---- Real-time waits ----

class RealTimeWaitTest : public CoreFixture {};

TEST_F(RealTimeWaitTest, FollowsRealTimeWhileGameTimeIsFrozen) {
  Time::timeScale(0);
  WaitForSecondsRealTimeOptimized wait(0.5f);
  // Never refreshed, so it shows that RefreshTime on one wait leaves another alone.
  WaitForSecondsRealTimeOptimized other(0.5f);
  world.Tick(0.25);
  EXPECT_TRUE(wait.keepWaiting());
  world.Tick(0.25);
  EXPECT_FALSE(wait.keepWaiting());

  // Counts from now, 0.5 s into the test, so the wait ends at 2.5 s: still waiting at 2.0, over at
  // exactly 2.5.
  wait.RefreshTime(2.f);
  world.Tick(1.5);
  EXPECT_TRUE(wait.keepWaiting());
  EXPECT_FALSE(other.keepWaiting());
  world.Tick(0.5);
  EXPECT_FALSE(wait.keepWaiting());

  // The duration given at creation is still the one RefreshTime() uses.
  wait.RefreshTime();
  world.Tick(0.25);
  EXPECT_TRUE(wait.keepWaiting());
  world.Tick(0.25);
  EXPECT_FALSE(wait.keepWaiting());
}

// Loops forever and writes through pRounds, so the counter must outlive the last tick that resumes
// the routine.
engine::Routine CountRounds(int* pRounds) {
  WaitForSecondsRealTimeOptimized wait(0.5f);
  for (;;) {
    co_await wait;
    ++*pRounds;
    // The wait object is reused, and once over it stays over; without a refresh later rounds would
    // not wait their half second.
    wait.RefreshTime();
  }
}

TEST_F(RealTimeWaitTest, RoutineResumesInTheFirstFrameTheWaitIsOver) {
  int nRounds = 0;
  VornaGlobal::StartRoutine(CountRounds(&nRounds));
  world.Tick(0.25);
  EXPECT_EQ(nRounds, 0);
  world.Tick(0.25);
  EXPECT_EQ(nRounds, 1);
  world.Tick(0.25);
  // The refresh happened at 0.5 s, so the second round ends at 1.0 s, on this tick.
  world.Tick(0.25);
  EXPECT_EQ(nRounds, 2);
}

// ---- Main-thread queue ----

class DispatcherTest : public CoreFixture {
 protected:
  // The base set-up comes first, as it prepares the runtime in which the component is created.
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDispatcher = engine::GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
  }
  MainThreadDispatcher* m_pDispatcher = nullptr;
  std::vector<int> m_listRun;
};

TEST_F(DispatcherTest, InstanceLivesWithTheComponent) {
  EXPECT_EQ(MainThreadDispatcher::Instance(), m_pDispatcher);
  m_pDispatcher->RemoveFromParent();
  EXPECT_EQ(MainThreadDispatcher::Instance(), m_pDispatcher);  // destroyed at the end of the frame
  world.Tick(0.01);
  EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
}

TEST_F(DispatcherTest, RunsWorkFromAnotherThreadInOrderOnTheMainThread) {
  const std::thread::id mainId = std::this_thread::get_id();
  bool bAllOnMain = true;
  // The actions capture bAllOnMain by reference and run later, during Tick, so it has to stay in
  // scope until then.
  std::thread worker([this, mainId, &bAllOnMain] {
    for (int i = 0; i < 50; ++i) {
      MainThreadDispatcher::Instance()->Dispatch([this, i, mainId, &bAllOnMain] {
        bAllOnMain = bAllOnMain && std::this_thread::get_id() == mainId;
        m_listRun.push_back(i);
      });
    }
  });
  // Joining first makes sure that all 50 actions are queued before the tick, so the result does
  // not depend on thread timing.
  worker.join();
  // Still empty: Dispatch only queues and does not run the action on the calling thread.
  EXPECT_TRUE(m_listRun.empty());
  world.Tick(0.01);
  ASSERT_EQ(m_listRun.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(m_listRun[static_cast<size_t>(i)], i);
  EXPECT_TRUE(bAllOnMain);
}

TEST_F(DispatcherTest, WorkQueuedWhileRunningRunsInTheSameFrameAndNullIsSkipped) {
  m_pDispatcher->Dispatch(nullptr);
  m_pDispatcher->Dispatch([this] {
    m_listRun.push_back(1);
    // Queued while the frame's queue is being worked through, so it must run in this same tick,
    // after the action that queued it.
    m_pDispatcher->Dispatch([this] { m_listRun.push_back(2); });
  });
  world.Tick(0.01);
  EXPECT_EQ(m_listRun, (std::vector<int>{1, 2}));
}

TEST_F(DispatcherTest, ThrowingActionEndsTheFrameAndTheRestRunNextFrame) {
  m_pDispatcher->Dispatch([this] { m_listRun.push_back(1); });
  // The throwing action leaves the queue although it failed; otherwise it would throw again next
  // frame and 3 would never run.
  m_pDispatcher->Dispatch([] { throw std::runtime_error("boom"); });
  m_pDispatcher->Dispatch([this] { m_listRun.push_back(3); });
  world.Tick(0.01);
  EXPECT_EQ(m_listRun, (std::vector<int>{1}));
  ASSERT_FALSE(m_listLog.empty());
  // The exception does not reach Tick's caller; its text ends up in the last log entry.
  EXPECT_NE(m_listLog.back().find("boom"), std::string::npos);
  world.Tick(0.01);
  EXPECT_EQ(m_listRun, (std::vector<int>{1, 3}));
}

TEST_F(DispatcherTest, ResetEmptiesTheQueue) {
  m_pDispatcher->Dispatch([this] { m_listRun.push_back(1); });
  engine::ResetRuntime();
  EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
  // The old component went with the reset, so the pointer is replaced; the new dispatcher must not
  // inherit the queued action.
  m_pDispatcher = engine::GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
  world.Tick(0.01);
  EXPECT_TRUE(m_listRun.empty());
}

// ---- Time scale and order ----

class TimeScaleTest : public CoreFixture {};

TEST_F(TimeScaleTest, SetsTheEngineScaleAndRemembersIt) {
  // The remembered scale starts at 0 and is separate from the engine's, which is 1 after a reset,
  // as the last lines show.
  EXPECT_EQ(Time::timeScale(), 0.f);
  Time::timeScale(2.f);
  EXPECT_EQ(Time::timeScale(), 2.f);
  // Four ticks of 0.125 s are 0.5 s of real time, which scale 2 turns into 1.0 s of game time.
  for (int i = 0; i < 4; ++i) world.Tick(0.125);
  EXPECT_DOUBLE_EQ(world.Time(), 1.0);
  Time::timeScale(0.f);
  world.Tick(0.5);
  EXPECT_DOUBLE_EQ(world.Time(), 1.0);
  engine::ResetRuntime();
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_EQ(world.TimeScale(), 1.f);
}

TEST(DescendingComparerTest, SortsLargestFirst) {
  const DescendingComparer<int32_t> comparer;
  // The sign is the reverse of a usual comparison: negative means that the first argument goes
  // first, here because it is larger.
  EXPECT_LT(comparer.Compare(5, 2), 0);
  EXPECT_GT(comparer.Compare(2, 5), 0);
  EXPECT_EQ(comparer.Compare(3, 3), 0);

  // The key 2^40 does not fit in 32 bits. Cut down to 32 it would become 0 and sort last, giving
  // "bac" instead of "cba".
  std::map<int64_t, char, DescendingComparer<int64_t>> dicTable{{1, 'a'}, {int64_t{1} << 40, 'c'}, {7, 'b'}};
  std::string strOrder;
  for (const auto& [lKey, c] : dicTable) strOrder += c;
  EXPECT_EQ(strOrder, "cba");

  std::vector<std::string> listText{"b", "c", "a"};
  // The same type also works as the ordering predicate of std::sort and std::map, not just through
  // Compare.
  std::sort(listText.begin(), listText.end(), DescendingComparer<std::string>());
  EXPECT_EQ(listText, (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace
