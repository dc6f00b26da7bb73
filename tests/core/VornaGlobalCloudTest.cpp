#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/cloud/App.h"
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

TEST_F(VornaGlobalCloudTest, TheAppSwitchesAnalyticsOnWhenFirstTakenAndAuthIsTheLocatorsService) {
  EXPECT_FALSE(cloud::App::DefaultInstance().IsAnalyticsCollectionEnabled());
  cloud::App& app = VornaGlobal::GetFirebaseApp();
  EXPECT_EQ(&app, &cloud::App::DefaultInstance());
  EXPECT_TRUE(app.IsAnalyticsCollectionEnabled());
  // Only the first taking switches it on: a later choice stands.
  app.SetAnalyticsCollectionEnabled(false);
  EXPECT_FALSE(VornaGlobal::GetFirebaseApp().IsAnalyticsCollectionEnabled());

  // Nobody is signed in on a fresh run; the local service keeps who signed in until sign-out.
  services::ICloudAuth& auth = VornaGlobal::GetFirebaseAuth();
  EXPECT_EQ(&auth, &platform::Services::CloudAuth());
  EXPECT_EQ(auth.CurrentUser(), nullptr);
  auto& local = static_cast<services::LocalCloudAuth&>(auth);
  local.SignIn({"uid-1", "Mira", ""});
  ASSERT_NE(VornaGlobal::GetFirebaseAuth().CurrentUser(), nullptr);
  EXPECT_EQ(VornaGlobal::GetFirebaseAuth().CurrentUser()->m_strUid, "uid-1");
  local.SignIn({"", "nobody", ""});
  EXPECT_EQ(auth.CurrentUser(), nullptr) << "an empty uid is no user";
  local.SignIn({"uid-2", "", ""});
  auth.SignOut();
  EXPECT_EQ(auth.CurrentUser(), nullptr);

  // A fake set in the locator is what the game reaches.
  auto pFake = std::make_unique<services::LocalCloudAuth>();
  pFake->SignIn({"fake", "", ""});
  platform::Services::SetCloudAuth(std::move(pFake));
  EXPECT_EQ(VornaGlobal::GetFirebaseAuth().CurrentUser()->m_strUid, "fake");

  platform::Services::Reset();
  EXPECT_EQ(VornaGlobal::GetFirebaseAuth().CurrentUser(), nullptr);

  // The runtime reset forgets the app's switch; the next run switches it on again.
  engine::ResetRuntime();
  EXPECT_FALSE(cloud::App::DefaultInstance().IsAnalyticsCollectionEnabled());
  EXPECT_TRUE(VornaGlobal::GetFirebaseApp().IsAnalyticsCollectionEnabled());
}

}  // namespace
