#include <gtest/gtest.h>

#include <string>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/engine/Engine.h"

namespace {

class VornaGlobalCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetRuntime();
    VornaString::FIREBASE_MAIN_URL = "main";
    VornaString::FIREBASE_COMMUNITY_URL = "community";
    VornaString::FIREBASE_DATA1_URL = "data1";
    VornaString::FIREBASE_DATA2_URL = "data2";
    VornaString::FIREBASE_DATA3_URL = "data3";
    VornaString::FIREBASE_TEST_URL = "test";
  }
  void TearDown() override { engine::ResetRuntime(); }
};

TEST_F(VornaGlobalCloudTest, InstancesFollowTheirUrlSettings) {
  EXPECT_EQ(VornaGlobal::GetFirebase().Url(), "main");
  EXPECT_EQ(VornaGlobal::GetFirebaseCommunity().Url(), "community");
  EXPECT_EQ(VornaGlobal::GetFirebaseData(0).Url(), "data1");
  EXPECT_EQ(VornaGlobal::GetFirebaseData(1).Url(), "data2");
  EXPECT_EQ(VornaGlobal::GetFirebaseData(2).Url(), "data3");
  EXPECT_EQ(VornaGlobal::GetFirebaseData(7).Url(), "data3");
  EXPECT_EQ(&VornaGlobal::GetFirebaseRoot().GetDatabase(), &VornaGlobal::GetFirebase());
  EXPECT_EQ(VornaGlobal::GetFirebaseCommunityRoot().Path(), "");

  VornaGlobal::GetFirebase().SetPersistenceEnabled(true);
  EXPECT_FALSE(VornaGlobal::GetFirebase().PersistenceEnabled());  // switched off on every call

  // The caches are forgotten on the runtime reset, so TEST_MODE chosen afterwards applies to all.
  engine::ResetRuntime();
  VornaGlobal::TEST_MODE = true;
  EXPECT_EQ(VornaGlobal::GetFirebase().Url(), "test");
  EXPECT_EQ(VornaGlobal::GetFirebaseCommunity().Url(), "test");
  EXPECT_EQ(VornaGlobal::GetFirebaseData(1).Url(), "test");
  EXPECT_EQ(&VornaGlobal::GetFirebaseCommunityRoot().GetDatabase(), &VornaGlobal::GetFirebase());
}

}  // namespace
