#include <gtest/gtest.h>

#include "data/InstanceManagerRegistry.h"
#include "social/SocialRegistration.h"
#include "support/CoreFixture.h"

namespace {

class SocialManagersTest : public CoreFixture {};

// The kinds are the store's path segments, so each manager must answer its own.
TEST_F(SocialManagersTest, TheRegistrationMakesEveryManagerWithItsKinds) {
  RegisterSocialInstanceTypes();
  struct stCase {
    const char* m_pName;
    eInstanceManagerType m_eManager;
    eInstanceDataType m_eData;
  };
  for (const stCase& c : {
           stCase{"ArenaInstanceManager", eInstanceManagerType::NONE, eInstanceDataType::NONE},
           {"ChatInfoInstanceManager", eInstanceManagerType::CHAT_INFO_MANAGER, eInstanceDataType::CHAT_INFO_DATA},
       }) {
    const auto pManager = InstanceManagerRegistry::Create(c.m_pName);
    ASSERT_NE(pManager, nullptr) << c.m_pName;
    EXPECT_EQ(pManager->MANAGER_TYPE(), c.m_eManager) << c.m_pName;
    EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), c.m_eData) << c.m_pName;
  }
}

}  // namespace
