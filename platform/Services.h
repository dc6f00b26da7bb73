#pragma once
// The one place the game reaches platform services through, so tests can put fakes in place.
// Main thread only.

#include <memory>
#include <string>

#include "platform/device/CredentialStore.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"
#include "platform/net/Http.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PlatformSignIn.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/StorePurchases.h"

namespace platform {

class Services {
 public:
  Services() = delete;

  // Each is created on first use when nothing was set: a LocalDevice on the data folder,
  // FilePreferences at "<data folder>/preferences.txt", a CurlHttpClient.
  static device::IDevice& Device();
  static device::IPreferences& Prefs();
  static net::IHttpClient& Http();

  static void SetDevice(std::unique_ptr<device::IDevice> pDevice);
  static void SetPrefs(std::unique_ptr<device::IPreferences> pPrefs);
  static void SetHttp(std::unique_ptr<net::IHttpClient> pHttp);

  // Local stand-ins unless set: LocalNotifications, a FileCrashReporter at
  // "<data folder>/crash.log", LocalRewardedAds (advanced by the per-frame service poll).
  static services::ILocalNotifications& Notifications();
  static services::ICrashReporter& CrashReporter();
  static services::IRewardedAds& RewardedAds();
  static void SetNotifications(std::unique_ptr<services::ILocalNotifications> pNotifications);
  static void SetCrashReporter(std::unique_ptr<services::ICrashReporter> pCrashReporter);
  static void SetRewardedAds(std::unique_ptr<services::IRewardedAds> pAds);
  // The app store's purchases: a LocalStorePurchases unless set (advanced by the per-frame
  // service poll). In tests mode it must be set: a purchase or receipt check the test did not
  // arrange is a missing fake.
  static services::IStorePurchases& StorePurchases();
  static void SetStorePurchases(std::unique_ptr<services::IStorePurchases> pStore);
  // A LocalAnalytics unless set, logging to "<data folder>/analytics.log" (in tests mode without a
  // chosen data folder, to memory only).
  static services::IAnalytics& Analytics();
  static void SetAnalytics(std::unique_ptr<services::IAnalytics> pAnalytics);
  // A LocalCloudAuth with nobody signed in unless set. The runtime reset drops it, a fake set by a
  // test as well: a fresh start of the app has nobody signed in.
  static services::ICloudAuth& CloudAuth();
  static void SetCloudAuth(std::unique_ptr<services::ICloudAuth> pAuth);
  // The platform sign-ins: local stand-ins whose player ids come from the device id unless set
  // (advanced by the per-frame service poll).
  static services::IGamesSignIn& GamesSignIn();
  static void SetGamesSignIn(std::unique_ptr<services::IGamesSignIn> pSignIn);
  static services::ISocialLogin& SocialLogin();
  static void SetSocialLogin(std::unique_ptr<services::ISocialLogin> pLogin);
  static services::IGameCenter& GameCenter();
  static void SetGameCenter(std::unique_ptr<services::IGameCenter> pGameCenter);
  // A LocalAttribution and a LocalPushMessaging unless set.
  static services::IAttribution& Attribution();
  static void SetAttribution(std::unique_ptr<services::IAttribution> pAttribution);
  static services::IPushMessaging& Push();
  static void SetPush(std::unique_ptr<services::IPushMessaging> pPush);
  // A FileCredentialStore at "<data folder>/credentials" unless set (in tests mode without a
  // chosen data folder, a MemoryCredentialStore).
  static device::ICredentialStore& Credentials();
  static void SetCredentials(std::unique_ptr<device::ICredentialStore> pCredentials);

  // Call before first use; services already created keep their folder. Without it the folder
  // is $VORNA_DATA_DIR, else "./vorna-data".
  static void SetDataFolder(std::string folder);
  static std::string DataFolder();

  // Back to a fresh process: drops every service and the chosen data folder (not the tests mode).
  static void Reset();

  // Tests mode, which the test support turns on for every test program: a service nobody set is a
  // missing fake, not a reason to reach the machine. Http() never makes the real client, and the
  // device, the preferences and the crash log never fall back to $VORNA_DATA_DIR or the working
  // folder unless the test chose a folder with SetDataFolder: either stops the program with a
  // message that names what to set. The in-memory stand-ins (notifications, ads) are still made.
  static void SetTestMode(bool bOn);
  static bool IsTestMode();
};

}  // namespace platform
