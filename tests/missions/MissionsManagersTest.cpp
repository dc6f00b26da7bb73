/*
 * Registers the mission instance types, then has the registry create six managers by name and
 * compares the manager and data kinds each one reports with the expected pair. Registration has to
 * come first, since creation goes by the registered names.
 */
#include <gtest/gtest.h>

#include "data/InstanceManagerRegistry.h"
#include "missions/MissionsRegistration.h"
#include "support/CoreFixture.h"

namespace {

class MissionsManagersTest : public CoreFixture {};

// The kinds are the store's path segments, so each manager must answer its own.
TEST_F(MissionsManagersTest, TheRegistrationMakesEveryManagerWithItsKinds) {
  RegisterMissionsInstanceTypes();
  struct stCase {
    const char* m_pName;
    eInstanceManagerType m_eManager;
    eInstanceDataType m_eData;
  };
  // A new manager needs a row here. Two managers with swapped kinds would both still be created,
  // so only the comparison of the kinds catches that.
  for (const stCase& c : {
           stCase{"MissionInstanceManager", eInstanceManagerType::MISSION_MANAGER, eInstanceDataType::MISSION_DATA},
           {"PostBoxInstanceManager", eInstanceManagerType::POSTBOX_MANAGER, eInstanceDataType::POSTBOX_DATA},
           {"DailyPassInstanceManager", eInstanceManagerType::DAILY_PASS_MANAGER, eInstanceDataType::DAILY_PASS_DATA},
           {"AttendanceInstanceManager", eInstanceManagerType::ATTENDANCE_MANAGER, eInstanceDataType::ATTENDANCE_DATA},
           {"BreezeMissionInstanceManager", eInstanceManagerType::BREEZE_MISSION_MANAGER,
            eInstanceDataType::BREEZE_MISSION_DATA},
           {"QuizInstanceManager", eInstanceManagerType::QUIZ_MANAGER, eInstanceDataType::QUIZ_DATA},
       }) {
    const auto pManager = InstanceManagerRegistry::Create(c.m_pName);
    // Stops before the null pointer would be used below, and the name in the message tells which
    // row failed.
    ASSERT_NE(pManager, nullptr) << c.m_pName;
    EXPECT_EQ(pManager->MANAGER_TYPE(), c.m_eManager) << c.m_pName;
    EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), c.m_eData) << c.m_pName;
  }
}

}  // namespace
