/*
 * Puts local recording services in place of analytics, attribution and push, drives the managers
 * that report to them, and compares what was recorded. Stage tracking is checked through its user
 * properties and its single event. Attribution is checked from its start, through a changed push
 * token, to the events it sends in call order. The services must be installed before a manager is
 * used, so the fixture does that first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AppsFlyerManager.h"
#include "account/FirebaseAnalyticsManager.h"
#include "account/UserDataGlobal.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "support/CoreFixture.h"

namespace {

class AnalyticsTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards and the
    // service owns the object from then on. The two blocks below follow the same order.
    auto pAnalytics = std::make_unique<services::LocalAnalytics>();
    m_pAnalytics = pAnalytics.get();
    platform::Services::SetAnalytics(std::move(pAnalytics));
    auto pAttribution = std::make_unique<services::LocalAttribution>();
    m_pAttribution = pAttribution.get();
    platform::Services::SetAttribution(std::move(pAttribution));
    auto pPush = std::make_unique<services::LocalPushMessaging>();
    m_pPush = pPush.get();
    platform::Services::SetPush(std::move(pPush));
  }
  services::LocalAnalytics* m_pAnalytics = nullptr;
  services::LocalAttribution* m_pAttribution = nullptr;
  services::LocalPushMessaging* m_pPush = nullptr;
};

TEST_F(AnalyticsTest, StageClearCarriesItsStageAfterTheTenProperties) {
  UserData user("u-1");
  // The user model has to be filled before tracking: the wallet_id property is read from its
  // wallet field.
  UserDataGlobal::userData = UserDataModel();
  UserDataGlobal::userData->user_id = "guest-7";
  UserDataGlobal::userData->wallet = "w-7";
  FirebaseAnalyticsManager::TrackStage(user, 14);
  EXPECT_EQ(m_pAnalytics->Properties().size(), 10u);
  EXPECT_EQ(m_pAnalytics->Properties().at("wallet_id"), "w-7");
  ASSERT_EQ(m_pAnalytics->Events().size(), 1u);
  EXPECT_EQ(m_pAnalytics->Events()[0],
            (services::LocalAnalytics::stEvent{"stage_cleared", std::make_pair(std::string("stage"), int64_t{14})}));
}

TEST_F(AnalyticsTest, AttributionKnowsThePlayerByDecimalIdAndFollowsThePushToken) {
  UserManager::Instance()->SELF_USER_ID(5);
  // This id is 2^53 + 1, which a double cannot hold. Passing through one would turn it into
  // 9007199254740992, and the string comparison below would fail.
  UserManager::Instance()->GetSelf()->USER_INSTANCE().USER_ID(9007199254740993);
  ASSERT_TRUE(VornaString::LoadSettings("APPS_DEV_KEY = dev-key\n"));
  // The first token arrives before this test fetches the manager and must still reach attribution;
  // token-2 arrives afterwards and must replace it.
  m_pPush->ReceiveToken("token-1");
  AppsFlyerManager& attribution = *AppsFlyerManager::Instance();
  EXPECT_EQ(m_pAttribution->m_strCustomerUserId, "9007199254740993");
  EXPECT_EQ(m_pAttribution->m_strDevKey, "dev-key");
  EXPECT_EQ(m_pAttribution->m_strAppId, AppsFlyerManager::APP_ID);
  EXPECT_EQ(m_pAttribution->m_nInitCount, 1);
  EXPECT_EQ(m_pAttribution->m_strUninstallToken, "token-1");
  m_pPush->ReceiveToken("token-2");
  EXPECT_EQ(m_pAttribution->m_strUninstallToken, "token-2");

  attribution.LoginEvent();
  attribution.NickNameEvent();
  attribution.TutorialCompleteEvent();
  attribution.AdsEvent();
  attribution.Level5Event();
  attribution.Level10Event();
  EXPECT_EQ(m_pAttribution->m_listEvents,
            (std::vector<std::string>{"af_login", "af_complete_registration", "af_tutorial_completion", "af_ad_view",
                                      "af_level_achieved_5", "af_level_achieved_10"}));
  // The key is a global, so it is cleared here and does not carry over into later tests.
  VornaString::ResetSettings();
  EXPECT_EQ(VornaGlobal::APPS_DEV_KEY, "");
}

}  // namespace
