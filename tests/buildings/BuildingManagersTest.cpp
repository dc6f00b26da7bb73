#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/AltarInstanceManager.h"
#include "buildings/BuildingsRegistration.h"
#include "buildings/RefineryInstanceManager.h"
#include "data/InstanceManagerRegistry.h"
#include "support/CoreFixture.h"

namespace {

class BuildingManagersTest : public CoreFixture {};

// The kinds are the store's path segments, so each manager must answer its own.
TEST_F(BuildingManagersTest, TheRegistrationMakesEveryManagerWithItsKinds) {
  RegisterBuildingsInstanceTypes();
  struct stCase {
    const char* m_pName;
    eInstanceManagerType m_eManager;
    eInstanceDataType m_eData;
  };
  for (const stCase& c : {
           stCase{"AltarInstanceManager", eInstanceManagerType::ALTAR_MANAGER, eInstanceDataType::ALTAR_DATA},
           {"RefineryInstanceManager", eInstanceManagerType::REFINERY_MANAGER, eInstanceDataType::REFINERY_DATA},
           {"PetIncubatorInstanceManager", eInstanceManagerType::PET_INCUBATOR_MANAGER,
            eInstanceDataType::PET_INCUBATOR_DATA},
       }) {
    const auto pManager = InstanceManagerRegistry::Create(c.m_pName);
    ASSERT_NE(pManager, nullptr) << c.m_pName;
    EXPECT_EQ(pManager->MANAGER_TYPE(), c.m_eManager) << c.m_pName;
    EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), c.m_eData) << c.m_pName;
    EXPECT_TRUE(pManager->GetInstanceDataList().empty()) << c.m_pName;
  }
}

// The altar and the refinery keep their chosen preset in one store form; reading it back, from the
// JSON text or a local-file row, marks the manager modified so the next answer carries it.
template <class T>
void CheckStorageTypeRoundTrip() {
  T written;
  EXPECT_EQ(written.SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
  written.SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  T read;
  ASSERT_TRUE(read.ReadManager(written.ToString()));
  EXPECT_EQ(read.SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_3);
  EXPECT_TRUE(read.MODIFIER());
  EXPECT_FALSE(read.ReadManager(std::string("[4]")));
  EXPECT_EQ(read.SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_3);  // a rejected text changes nothing

  T fromRow;
  fromRow.ReadManager(std::vector<AnyValue>{AnyValue(int64_t{7}), AnyValue(int32_t{8})});
  EXPECT_EQ(fromRow.SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_4);
  EXPECT_TRUE(fromRow.MODIFIER());
  fromRow.ReadManager(std::vector<AnyValue>{AnyValue(int64_t{7})});  // a short row
  EXPECT_EQ(fromRow.SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
  ASSERT_TRUE(fromRow.ReadManager(std::string("{}")));
  EXPECT_EQ(fromRow.SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
}

TEST_F(BuildingManagersTest, TheChosenPresetSurvivesTheStoreForm) {
  CheckStorageTypeRoundTrip<AltarInstanceManager>();
  CheckStorageTypeRoundTrip<RefineryInstanceManager>();
}

}  // namespace
