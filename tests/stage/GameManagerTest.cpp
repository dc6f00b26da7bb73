#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "stage/GameManager.h"
#include "support/CoreFixture.h"

namespace {

class TestRunning : public BaseGameRunning {
 public:
  explicit TestRunning(eGameRunningType eType) : m_eType(eType) {}
  eGameRunningType RUNNING_TYPE() const override { return m_eType; }

 private:
  eGameRunningType m_eType;
};

class GameManagerTest : public CoreFixture {};

TEST_F(GameManagerTest, OnlyAGuildRaidRunCountsAsARaidForTheStats) {
  // Asking does not make the manager: without one nothing runs.
  EXPECT_FALSE(IsGuildRaidRunning());
  EXPECT_FALSE(GameManager::HasInstance());

  GameManager* pGame = GameManager::Instance();
  EXPECT_EQ(pGame->GetRunningType(), eGameRunningType::NONE);
  for (const auto& [eType, bRaid] : {std::pair{eGameRunningType::NORMAL_RUNNING, false},
                                     {eGameRunningType::RAID_RUNNING, true},
                                     {eGameRunningType::ARENA_RUNNING, false},
                                     {eGameRunningType::BATTLE_SOUL_RUNNING, false},
                                     {eGameRunningType::NONE, false}}) {
    pGame->GAME_RUNNING(std::make_unique<TestRunning>(eType));
    EXPECT_EQ(pGame->GetRunningType(), eType);
    EXPECT_EQ(IsGuildRaidRunning(), bRaid) << static_cast<int>(eType);
  }
  pGame->GAME_RUNNING(std::make_unique<TestRunning>(eGameRunningType::RAID_RUNNING));
  pGame->GAME_RUNNING(nullptr);
  EXPECT_EQ(pGame->GAME_RUNNING(), nullptr);
  EXPECT_FALSE(IsGuildRaidRunning());
}

}  // namespace
