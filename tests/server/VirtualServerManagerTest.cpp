/*
 * Drives the delayed save of the server object on a simulated clock: a store that only counts its
 * Save calls is used as the database, and ticking the fixture's world brings the waiting save due.
 * The save waits on a StateManager host object, so the fixture creates that host before the
 * server. The tests check when a request is refused, when the one write happens, and that a
 * waiting save ends with the server or the host. The counter belongs to the fixture, so it can
 * still be read after the server and its store are gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/StateManager.h"
#include "platform/engine/GameObject.h"
#include "server/VirtualServerManager.h"
#include "support/CoreFixture.h"

namespace {

class CountingStore final : public BaseDataBase {
 public:
  explicit CountingStore(int* pSaves) : m_pSaves(pSaves) {}
  bool Save() override {
    ++*m_pSaves;
    return true;
  }

 private:
  int* m_pSaves;
};

class VirtualServerManagerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pHost = engine::GameObject::Create("StateManager");
    m_pHost->AddComponent<StateManager>();
    m_pServer = std::make_unique<VirtualServerManager>();
    m_pServer->m_Database = std::make_unique<CountingStore>(&m_nSaves);
    m_pServer->m_bLoadComplete = true;
  }
  void TearDown() override {
    m_pServer.reset();
    CoreFixture::TearDown();
  }
  void Step(double dSeconds) {
    // Step(0.5) ticks 5 times, but ten added steps of 0.1 end just below 1.0, so Step(1.0) ticks
    // 11 times.
    for (double d = 0; d < dSeconds; d += 0.1) world.Tick(0.1);
  }

  engine::GameObject* m_pHost = nullptr;
  std::unique_ptr<VirtualServerManager> m_pServer;
  int m_nSaves = 0;
};

TEST_F(VirtualServerManagerTest, OneDelayedSaveAtATimeAndNoneWhileRefused) {
  ASSERT_TRUE(m_pServer->SaveRequest(1.f));
  EXPECT_FALSE(m_pServer->SaveRequest(1.f));  // already pending
  Step(0.5);
  EXPECT_EQ(m_nSaves, 0);
  // Together with the 0.5 before, the clock now passes the delay of 1 second.
  Step(1.0);
  EXPECT_EQ(m_nSaves, 1);
  EXPECT_FALSE(m_pServer->IsSavePending());

  m_pServer->SAVE_WAIT(true);
  EXPECT_FALSE(m_pServer->SaveRequest(0.f));
  m_pServer->SAVE_WAIT(false);
  m_pServer->m_Database->DUPLICATE_LOGIN(true);
  EXPECT_FALSE(m_pServer->SaveRequest(0.f));
  m_pServer->m_Database->DUPLICATE_LOGIN(false);
  m_pServer->m_bLoadComplete = false;
  EXPECT_FALSE(m_pServer->SaveRequest(0.f));
  Step(0.5);
  EXPECT_EQ(m_nSaves, 1);

  // A login elsewhere noticed while the save waits keeps the copy from being written.
  m_pServer->m_bLoadComplete = true;
  ASSERT_TRUE(m_pServer->SaveRequest(0.5f));
  m_pServer->m_Database->DUPLICATE_LOGIN(true);
  Step(1.0);
  EXPECT_EQ(m_nSaves, 1);
}

TEST_F(VirtualServerManagerTest, PendingSaveDiesWithTheServerOrItsHost) {
  ASSERT_TRUE(m_pServer->SaveRequest(1.f));
  m_pServer.reset();
  Step(2.0);  // the stopped routine must not resume into the destroyed server
  EXPECT_EQ(m_nSaves, 0);

  // A host that goes first takes the save with it; the next request is not refused as pending.
  m_pServer = std::make_unique<VirtualServerManager>();
  m_pServer->m_Database = std::make_unique<CountingStore>(&m_nSaves);
  m_pServer->m_bLoadComplete = true;
  ASSERT_TRUE(m_pServer->SaveRequest(1.f));
  engine::Destroy(m_pHost);
  world.Tick(0.1);
  EXPECT_FALSE(m_pServer->IsSavePending());
  engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
  EXPECT_TRUE(m_pServer->SaveRequest(0.f));
  Step(0.5);
  EXPECT_EQ(m_nSaves, 1);
}

}  // namespace
