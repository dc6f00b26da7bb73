#include <gtest/gtest.h>

#include <vector>

#include "data/InstanceManagerRegistry.h"
#include "support/CoreFixture.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombsRegistration.h"

namespace {

class TombInstanceTest : public CoreFixture {};

TEST_F(TombInstanceTest, TheRegistrationMakesTheTombStorage) {
  RegisterTombsInstanceTypes();
  const auto pManager = InstanceManagerRegistry::Create("TombInstanceManager");
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->MANAGER_TYPE(), eInstanceManagerType::TOMB_MANAGER);
  EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), eInstanceDataType::TOMB_DATA);
}

TEST_F(TombInstanceTest, StoredTombsReadBackAndRemovedOnesAreOwedAsDeleted) {
  TombInstanceManager manager;
  ASSERT_TRUE(
      manager.ReadData(R"({"ID":"12","TOMB_TKEY":"T1","TARGET_PILLAGER":"P1","END_TIME":900,"START_TIME":300})"));
  const TombInstanceData* pTomb = manager.GetInstanceData(12);
  ASSERT_NE(pTomb, nullptr);
  EXPECT_EQ(pTomb->TARGET_PILLAGER(), "P1");
  EXPECT_EQ(pTomb->START_TIME_TICKS(), 300);
  EXPECT_EQ(pTomb->END_TIME_TICKS(), 900);
  EXPECT_FALSE(pTomb->FRESH_DATA());
  EXPECT_EQ(manager.DIC_TOMB_INSTANCE_DATA().Size(), 1u);

  EXPECT_TRUE(manager.RemoveInstanceData(12));
  EXPECT_FALSE(manager.RemoveInstanceData(12));
  EXPECT_EQ(manager.DBDeleteDataEnumerable(), (std::vector<int64_t>{12}));
}

}  // namespace
