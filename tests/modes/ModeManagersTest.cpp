#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/InstanceManagerRegistry.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "modes/WraithInstanceManager.h"
#include "modes/WraithTowerInstanceManager.h"
#include "support/CoreFixture.h"

namespace {

class ModeManagersTest : public CoreFixture {};

// The kinds are the store's path segments, so each manager must answer its own.
TEST_F(ModeManagersTest, TheRegistrationMakesEveryManagerWithItsKinds) {
  RegisterModesInstanceTypes();
  struct stCase {
    const char* m_pName;
    eInstanceManagerType m_eManager;
    eInstanceDataType m_eData;
  };
  for (const stCase& c : {
           stCase{"WraithInstanceManager", eInstanceManagerType::WRAITH_MANAGER, eInstanceDataType::WRAITH_DATA},
           {"WraithTowerInstanceManager", eInstanceManagerType::WRAITH_TOWER_MANAGER,
            eInstanceDataType::WRAITH_TOWER_DATA},
           {"DailyDungeonInstanceManager", eInstanceManagerType::DAILY_DUNGEON_MANAGER,
            eInstanceDataType::DAILY_DUNGEON_DATA},
           {"BattleSoulInstanceManager", eInstanceManagerType::BATTLE_SOUL_MANAGER,
            eInstanceDataType::BATTLE_SOUL_DATA},
       }) {
    const auto pManager = InstanceManagerRegistry::Create(c.m_pName);
    ASSERT_NE(pManager, nullptr) << c.m_pName;
    EXPECT_EQ(pManager->MANAGER_TYPE(), c.m_eManager) << c.m_pName;
    EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), c.m_eData) << c.m_pName;
    EXPECT_TRUE(pManager->GetInstanceDataList().empty()) << c.m_pName;
  }
}

// The three reset-dated managers share one store form; each must read back what it wrote, from the
// JSON text and from a local-file row, and a damaged form must not leave an old date behind.
template <class T>
void CheckInitDateRoundTrip() {
  const int64_t lTicks = 638'700'000'000'000'000;  // beyond 32 bits, as real ticks are
  T written;
  written.INIT_DATE(lTicks);
  T read;
  ASSERT_TRUE(read.ReadManager(written.ToString()));
  EXPECT_EQ(read.INIT_DATE(), lTicks);
  EXPECT_FALSE(read.ReadManager(std::string("not json")));
  EXPECT_EQ(read.INIT_DATE(), lTicks);  // a rejected text changes nothing
  ASSERT_TRUE(read.ReadManager(std::string(R"({"INIT_DATE":"soon"})")));
  EXPECT_EQ(read.INIT_DATE(), 0);

  T fromRow;
  fromRow.ReadManager(std::vector<AnyValue>{AnyValue(int64_t{7}), AnyValue(lTicks)});
  EXPECT_EQ(fromRow.INIT_DATE(), lTicks);
  fromRow.ReadManager(std::vector<AnyValue>{AnyValue(int64_t{7})});  // a short row
  EXPECT_EQ(fromRow.INIT_DATE(), 0);
}

TEST_F(ModeManagersTest, TheLastResetDateSurvivesTheStoreForm) {
  CheckInitDateRoundTrip<WraithInstanceManager>();
  CheckInitDateRoundTrip<WraithTowerInstanceManager>();
  CheckInitDateRoundTrip<DailyDungeonInstanceManager>();
}

}  // namespace
