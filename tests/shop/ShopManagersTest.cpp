/*
 * Registers the shop's managers, creates four of them by name and checks that each answers the
 * manager kind and the data kind listed beside its name.
 */
#include <gtest/gtest.h>

#include "data/InstanceManagerRegistry.h"
#include "shop/ShopRegistration.h"
#include "support/CoreFixture.h"

namespace {

class ShopManagersTest : public CoreFixture {};

// The kinds are the store's path segments, so each manager must answer its own.
TEST_F(ShopManagersTest, TheRegistrationMakesEveryManagerWithItsKinds) {
  // Create finds a manager by its name, so the registration has to run before the loop asks for
  // one.
  RegisterShopInstanceTypes();
  struct stCase {
    const char* m_pName;
    eInstanceManagerType m_eManager;
    eInstanceDataType m_eData;
  };
  for (const stCase& c : {
           stCase{"SpeedInstanceManager", eInstanceManagerType::SPEED_MANAGER, eInstanceDataType::SPEED_DATA},
           {"ShopInstanceManager", eInstanceManagerType::SHOP_MANAGER, eInstanceDataType::SHOP_DATA},
           {"SecretShopInstanceManager", eInstanceManagerType::SECRET_SHOP_MANAGER,
            eInstanceDataType::SECRET_SHOP_DATA},
           {"ExchangeInstanceManager", eInstanceManagerType::EXCHANGE_MANAGER, eInstanceDataType::EXCHANGE_DATA},
       }) {
    const auto pManager = InstanceManagerRegistry::Create(c.m_pName);
    // Stops the test on an unknown name before the kind checks dereference a null manager.
    ASSERT_NE(pManager, nullptr) << c.m_pName;
    EXPECT_EQ(pManager->MANAGER_TYPE(), c.m_eManager) << c.m_pName;
    EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), c.m_eData) << c.m_pName;
  }
}

}  // namespace
