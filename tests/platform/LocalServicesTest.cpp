/*
 * Checks the local implementations of the platform services, the credential file store and the
 * video player. A test reaches a service through platform::Services, drives it through its
 * interface, and then inspects the concrete local class or the file it wrote. Whatever takes time
 * moves only when the test calls world.Tick, so callbacks arrive at known moments. Services and
 * engine are global, which is why the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/StorePurchases.h"
#include "platform/video/VideoPlayer.h"
#include "support/TempFolder.h"

namespace {

// Both resets run before and after each test: before, so that nothing left by other code is seen,
// and after, so that installed services and data folders do not reach the next test.
class LocalServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetRuntime();
    platform::Services::Reset();
  }
  void TearDown() override {
    engine::ResetRuntime();
    platform::Services::Reset();
  }
  // Bound when the fixture is built, before SetUp resets the runtime, and used after it. The tests
  // therefore rely on a reset keeping the same Engine object.
  engine::Engine& world = engine::Engine::Instance();
};

// Only the channel and the time differ between the notifications in these tests; the title is a
// fixed filler.
services::stLocalNotification Notification(std::string strChannel, int64_t lFireTicks) {
  services::stLocalNotification n;
  n.m_strChannel = std::move(strChannel);
  n.m_strTitle = "t";
  n.m_lFireTicks = lFireTicks;
  return n;
}

TEST_F(LocalServicesTest, NotificationsKeepWhatWasScheduledUntilCanceled) {
  services::ILocalNotifications& notes = platform::Services::Notifications();
  // The interface can only send and cancel. What was recorded is visible on the local class alone,
  // hence the checked cast.
  auto* pNotes = dynamic_cast<services::LocalNotifications*>(&notes);
  ASSERT_NE(pNotes, nullptr);
  notes.RegisterChannel("tomb_push", "Tombs");
  // Both ways of cancelling go through the same steps by way of a member function pointer. The
  // first round must leave the list empty, or the second would count more than two.
  for (void (services::ILocalNotifications::*pCancel)() :
       {&services::ILocalNotifications::CancelAllScheduled, &services::ILocalNotifications::CancelAll}) {
    notes.Send(Notification("tomb_push", 10));
    notes.Send(Notification("tomb_push", 20));
    ASSERT_EQ(pNotes->Scheduled().size(), 2u);
    EXPECT_EQ(pNotes->Scheduled()[1].m_lFireTicks, 20);
    notes.CancelAllDisplayed();  // the stand-in shows nothing, so nothing scheduled goes
    EXPECT_EQ(pNotes->Scheduled().size(), 2u);
    (notes.*pCancel)();
    EXPECT_TRUE(pNotes->Scheduled().empty());
  }
  // One for each round's CancelAllDisplayed. CancelAll in the second round must not add to this
  // count.
  EXPECT_EQ(pNotes->DisplayedCancels(), 2);
  EXPECT_EQ(pNotes->Channels().at("tomb_push"), "Tombs");
}

TEST_F(LocalServicesTest, RewardedAdsCompleteAfterTheirTimeOrFailOrCancel) {
  struct stCase {
    services::LocalRewardedAds::eOutcome m_eOutcome;
    bool m_bAvailable;
    bool m_bCompleted;
    std::string m_strAdvertiser;
    double m_dDoneAfter;
  };
  using eOutcome = services::LocalRewardedAds::eOutcome;
  // The last two fields are the advertiser handed to the callback and the seconds until it comes.
  // A cancelled ad still names its advertiser and a failed one does not; an unavailable ad reports
  // failure at once instead of after 3 seconds.
  for (const stCase& c :
       {stCase{eOutcome::Complete, true, true, "local", 3}, stCase{eOutcome::Cancel, true, false, "local", 3},
        stCase{eOutcome::Fail, true, false, "", 3}, stCase{eOutcome::Complete, false, false, "", 0}}) {
    engine::ResetRuntime();
    platform::Services::Reset();
    auto pLocal = std::make_unique<services::LocalRewardedAds>();
    // The plain pointer is taken before ownership moves to Services. It stays usable until the
    // services are reset or replaced, which the next pass of the loop does.
    services::LocalRewardedAds* pAds = pLocal.get();
    platform::Services::SetRewardedAds(std::move(pLocal));
    pAds->SetOutcome(c.m_eOutcome);
    pAds->SetAvailable(c.m_bAvailable);
    pAds->SetShowSeconds(3);
    services::IRewardedAds& ads = platform::Services::RewardedAds();
    // SetAvailable alone is not enough: before Initialize no video is offered, whatever the
    // setting.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());  // not initialised
    ads.Initialize();
    ads.SetConsent(true);
    EXPECT_TRUE(ads.GetConsent());
    EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.m_bAvailable);

    std::optional<std::pair<bool, std::string>> result;
    ads.ShowRewardedVideo([&result](bool bCompleted, std::string strAdvertiser) {
      result.emplace(bCompleted, std::move(strAdvertiser));
    });
    EXPECT_FALSE(result.has_value());  // never from inside the call
    double dElapsed = 0;
    // The limit of 10 seconds turns a callback that never comes into a failed assertion instead of
    // an endless loop.
    while (!result && dElapsed < 10) {
      world.Tick(0.5);
      dElapsed += 0.5;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->first, c.m_bCompleted);
    EXPECT_EQ(result->second, c.m_strAdvertiser);
    // Time moves in steps of 0.5, so the end may be noticed up to one step late: between 3 and 3.5
    // seconds for a shown ad, and within the first step for an unavailable one.
    EXPECT_GE(dElapsed, c.m_dDoneAfter);
    EXPECT_LE(dElapsed, c.m_dDoneAfter + 0.5);
  }
}

TEST_F(LocalServicesTest, StorePurchasesEndOnALaterFrameAndApproveEachIssuedReceiptOnce) {
  auto pLocal = std::make_unique<services::LocalStorePurchases>();
  services::LocalStorePurchases* pStore = pLocal.get();
  platform::Services::SetStorePurchases(std::move(pLocal));
  services::IStorePurchases& store = platform::Services::StorePurchases();

  std::vector<std::pair<services::ePurchaseOutcome, std::string>> listResult;
  auto fnKeep = [&listResult](services::ePurchaseOutcome eOutcome, std::string strReceipt) {
    listResult.emplace_back(eOutcome, std::move(strReceipt));
  };
  store.Purchase("PASS", fnKeep);
  // The outcome is fixed when Purchase is called, not when it ends. All three requests are still
  // open while it changes, yet the results below are Done, Cancelled and Failed in the order of
  // asking.
  pStore->SetOutcome(services::ePurchaseOutcome::Cancelled);
  store.Purchase("PASS", fnKeep);
  pStore->SetOutcome(services::ePurchaseOutcome::Failed);
  store.Purchase("GEMS", fnKeep);
  EXPECT_TRUE(listResult.empty()) << "never from inside the call";
  world.Tick(0.1);
  EXPECT_TRUE(listResult.empty()) << "the frame that asked does not end it";
  world.Tick(0.1);
  ASSERT_EQ(listResult.size(), 3u);
  EXPECT_EQ(listResult[0].first, services::ePurchaseOutcome::Done);
  EXPECT_FALSE(listResult[0].second.empty());
  EXPECT_EQ(listResult[1], std::make_pair(services::ePurchaseOutcome::Cancelled, std::string()));
  EXPECT_EQ(listResult[2], std::make_pair(services::ePurchaseOutcome::Failed, std::string()));
  EXPECT_EQ(pStore->PURCHASES(), (std::vector<std::string>{"PASS", "PASS", "GEMS"}));

  const std::string strReceipt = listResult[0].second;
  // A refusal must not use the receipt up: it is first offered for the wrong product and is still
  // approved for the right one afterwards.
  EXPECT_FALSE(store.VerifyReceipt("GEMS", strReceipt)) << "another product's receipt";
  EXPECT_FALSE(store.VerifyReceipt("PASS", "forged"));
  EXPECT_FALSE(store.VerifyReceipt("PASS", ""));
  EXPECT_TRUE(store.VerifyReceipt("PASS", strReceipt));
  EXPECT_FALSE(store.VerifyReceipt("PASS", strReceipt)) << "a used receipt";
  // Refused attempts are recorded too. The approval is the fourth of five, at index 3, and the
  // repeated receipt follows at index 4.
  ASSERT_EQ(pStore->VERIFICATIONS().size(), 5u);
  EXPECT_EQ(pStore->VERIFICATIONS()[3].m_strReceipt, strReceipt);
  EXPECT_TRUE(pStore->VERIFICATIONS()[3].m_bApproved);
  EXPECT_FALSE(pStore->VERIFICATIONS()[4].m_bApproved);
}

TEST_F(LocalServicesTest, TheRuntimeResetSignsTheCloudUserOut) {
  auto& auth = static_cast<services::LocalCloudAuth&>(platform::Services::CloudAuth());
  auth.SignIn(services::stCloudUser{"uid-1", "Ann", ""});
  ASSERT_NE(platform::Services::CloudAuth().CurrentUser(), nullptr);
  // Only the engine is reset here and not Services, so the sign-out has to come from the engine's
  // reset itself.
  engine::ResetRuntime();
  EXPECT_EQ(platform::Services::CloudAuth().CurrentUser(), nullptr);
}

TEST_F(LocalServicesTest, CrashReporterAppendsLinesToTheDataFolder) {
  TempFolder folder;
  platform::Services::SetDataFolder(folder.Path());
  platform::Services::CrashReporter().Log("started");
  platform::Services::CrashReporter().LogNonFatal("bad row\nin table");
  // The line break inside the message is written as a backslash and an n, so one entry stays one
  // line.
  EXPECT_EQ(device::ReadText(folder / "crash.log").value_or(""), "started\nnon-fatal: bad row\\nin table\n");
}

TEST_F(LocalServicesTest, AnalyticsLogsEveryCallToTheDataFolderOneLineEach) {
  TempFolder folder;
  platform::Services::SetDataFolder(folder.Path());
  services::IAnalytics& analytics = platform::Services::Analytics();
  analytics.SetUserProperty("nickname", "two\nlines");
  analytics.LogEvent("login");
  analytics.LogEvent("stage_cleared", "stage", 12);
  EXPECT_EQ(device::ReadText(folder / "analytics.log"),
            "property nickname = two\\nlines\nevent login\nevent stage_cleared stage = 12\n");
  const auto& local = static_cast<const services::LocalAnalytics&>(analytics);
  // The user property appears in the log file but does not count as an event, so two events
  // remain.
  ASSERT_EQ(local.Events().size(), 2u);
  EXPECT_EQ(local.Events()[1].m_parameter, std::make_pair(std::string("stage"), int64_t{12}));
}

TEST_F(LocalServicesTest, CredentialFileIsOwnerOnlyAndSurvivesDamagedLines) {
  TempFolder folder;
  const std::string strPath = folder / "credentials";
  {
    // The block ends the first store before the file is examined, so what the later store returns
    // must have come from disk.
    device::FileCredentialStore store(strPath);
    EXPECT_FALSE(store.Get("LAST_PASSWORD"));
    EXPECT_TRUE(store.Set("LAST_PASSWORD", "pw one\nwith a break"));
    // An empty value is still a value: it must read back as "" below, not as missing.
    EXPECT_TRUE(store.Set("OTHER", ""));
  }
  const auto perms = std::filesystem::status(strPath).permissions();
  // Masked to the permission bits and compared for equality, so any right for group or others
  // fails the test, as would a missing right of the owner.
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string strText = device::ReadText(strPath).value_or("");
  EXPECT_EQ(strText.find("pw one"), std::string::npos) << "not kept as plain text";
  // The damaged lines are added behind valid ones. They must be skipped without costing the
  // entries that can still be read.
  ASSERT_TRUE(device::WriteText(strPath, strText + "garbage line\n%%% ***\n"));
  device::FileCredentialStore again(strPath);
  EXPECT_EQ(again.Get("LAST_PASSWORD"), "pw one\nwith a break");
  EXPECT_EQ(again.Get("OTHER"), "");
  EXPECT_TRUE(again.Remove("LAST_PASSWORD"));
  // Removing a name that is not there counts as success, since the wanted state already holds.
  EXPECT_TRUE(again.Remove("never there"));
  // A fresh store reads the file again, which proves that the removal was written and not just
  // made in memory.
  EXPECT_FALSE(device::FileCredentialStore(strPath).Get("LAST_PASSWORD"));

  // A folder that cannot be written keeps what the store held.
  ASSERT_TRUE(device::WriteText(folder / "plain-file", ""));
  // The parent of this path is a regular file, so no file can be created below it. After the
  // failed Set the value must not be readable from memory either.
  device::FileCredentialStore blocked(folder / "plain-file" + "/credentials");
  EXPECT_FALSE(blocked.Set("LAST_PASSWORD", "x"));
  EXPECT_FALSE(blocked.Get("LAST_PASSWORD"));
}

TEST_F(LocalServicesTest, VideoEndsAfterItsLengthOfRealTime) {
  engine::GameObject* pObject = engine::GameObject::Create("Video");
  auto* pVideo = pObject->AddComponent<video::VideoPlayer>();
  int nEnds = 0;
  pVideo->OnClipEnd().Add([&nEnds](video::VideoPlayer*) { ++nEnds; });
  pVideo->Play();
  EXPECT_FALSE(pVideo->IsPlaying());  // no clip

  pVideo->SetClip("intro", 2);
  EXPECT_DOUBLE_EQ(pVideo->Length(), 2);
  world.SetTimeScale(0);  // game time frozen: the clip goes on
  pVideo->Play();
  // 1.5 and 0.5 add up to exactly the length of 2, and reaching the length is enough to end the
  // clip.
  world.Tick(1.5);
  EXPECT_TRUE(pVideo->IsPlaying());
  world.Tick(0.5);
  EXPECT_FALSE(pVideo->IsPlaying());
  EXPECT_EQ(nEnds, 1);
  // Further time after the end must not raise the event again.
  world.Tick(5);
  EXPECT_EQ(nEnds, 1);

  // Stopping or hiding raises no end.
  pVideo->Play();
  pVideo->Stop();
  // The 3 seconds exceed the clip's length, so a clip that was still running unnoticed would raise
  // its end here and change the count.
  world.Tick(3);
  pVideo->Play();
  pVideo->SetVisible(false);
  EXPECT_FALSE(pVideo->IsVisible());
  EXPECT_FALSE(pVideo->IsPlaying());
  world.Tick(3);
  EXPECT_EQ(nEnds, 1);
  pVideo->SetVisible(true);
  EXPECT_TRUE(pVideo->IsVisible());
}

}  // namespace
