/*
 * Hands out the app's platform services from one set of slots, filling an empty slot with a
 * default on first request. A setter replaces what is in its slot, and the slot owns it, so a
 * reference taken earlier ends with the replacement or a Reset. Some services are also polled once
 * per frame through the engine. In test mode the data folder, HTTP client, WebSocket factory and
 * store have no default, and asking for one that was not set aborts the process.
 */
#include "platform/Services.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/cloud/Database.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/net/WebSocket.h"

namespace platform {
namespace {

// One owner for every service; a null pointer means not built yet, and an empty folder means none
// was set.
struct stServices {
  std::string m_strDataFolder;
  std::unique_ptr<device::IDevice> m_pDevice;
  std::unique_ptr<device::IPreferences> m_pPrefs;
  std::unique_ptr<net::IHttpClient> m_pHttp;
  std::unique_ptr<net::IWebSocketFactory> m_pWebSockets;
  std::unique_ptr<services::ILocalNotifications> m_pNotifications;
  std::unique_ptr<services::ICrashReporter> m_pCrashReporter;
  std::unique_ptr<services::IRewardedAds> m_pAds;
  std::unique_ptr<services::IStorePurchases> m_pStore;
  std::unique_ptr<services::ICloudAuth> m_pCloudAuth;
  std::unique_ptr<services::IGamesSignIn> m_pGamesSignIn;
  std::unique_ptr<services::ISocialLogin> m_pSocialLogin;
  std::unique_ptr<services::IGameCenter> m_pGameCenter;
  std::unique_ptr<services::IAnalytics> m_pAnalytics;
  std::unique_ptr<services::IAttribution> m_pAttribution;
  std::unique_ptr<services::IPushMessaging> m_pPush;
  std::unique_ptr<device::ICredentialStore> m_pCredentials;
};

stServices& State() {
  // Built on first use, so code that runs during static initialisation can already reach it.
  static stServices s_state;
  return s_state;
}

std::atomic<bool> s_bTestMode{false};

// A test reached a service it did not set: stopping here names the gap, where carrying on would
// talk to the network or write beside the test binary.
[[noreturn]] void MissingInTests(const char* szWhat) {
  std::fprintf(stderr, "platform::Services in tests mode: %s\n", szWhat);
  std::fflush(stderr);
  std::abort();
}

// Transfers, ads and cloud listener events advance once per frame with the engine's loop,
// whoever started them. Installed when this file is linked in and again by every setter.
void PollEveryFrame() {
  // The slots are read anew on each call rather than captured, so a replaced service is polled
  // from the next frame on. Empty slots are skipped: polling never builds a service.
  engine::Engine::Instance().SetServicePoll([] {
    if (State().m_pHttp) State().m_pHttp->Poll();
    if (State().m_pAds) State().m_pAds->Poll();
    if (State().m_pStore) State().m_pStore->Poll();
    if (State().m_pGamesSignIn) State().m_pGamesSignIn->Poll();
    if (State().m_pSocialLogin) State().m_pSocialLogin->Poll();
    cloud::PollMainThread();
  });
}

// The flag exists only for its initialiser, whose comma expression runs PollEveryFrame at program
// start.
[[maybe_unused]] const bool s_bPollInstalled = (PollEveryFrame(), true);

// A fresh runtime is a fresh start of the app: the cloud sign-in lives in the process, so whoever
// a run (or a test) signed in is gone, while the device, its preferences and files stay.
const engine::ResetHook s_resetCloudAuth([] { State().m_pCloudAuth.reset(); });

}  // namespace

// A folder that was set wins, even in test mode. Otherwise tests abort, and a normal run takes
// VORNA_DATA_DIR or, when that is unset or empty, ./vorna-data.
std::string Services::DataFolder() {
  const std::string& folder = State().m_strDataFolder;
  if (!folder.empty()) return folder;
  if (s_bTestMode) {
    MissingInTests(
        "no data folder was set (use SetDataFolder with a temp folder, or set a fake device, "
        "preferences or crash reporter)");
  }
  const char* szEnv = std::getenv("VORNA_DATA_DIR");
  return szEnv && *szEnv ? szEnv : "./vorna-data";
}

device::IDevice& Services::Device() {
  auto& pDevice = State().m_pDevice;
  // The default device needs the data folder, so a test must set a device or a folder before the
  // first call.
  if (!pDevice) pDevice = std::make_unique<device::LocalDevice>(DataFolder());
  return *pDevice;
}

device::IPreferences& Services::Prefs() {
  auto& pPrefs = State().m_pPrefs;
  if (!pPrefs) {
    std::string folder = DataFolder();
    device::CreateDirectories(folder);  // the preferences may be used before the device
    pPrefs = std::make_unique<device::FilePreferences>((std::filesystem::path(folder) / "preferences.txt").string());
  }
  return *pPrefs;
}

// The network client is built only outside test mode, and polling is installed with it because its
// transfers advance through Poll.
net::IHttpClient& Services::Http() {
  auto& pHttp = State().m_pHttp;
  if (!pHttp) {
    if (s_bTestMode) MissingInTests("no HTTP client was set (use SetHttp with a FakeHttpClient or a real client)");
    pHttp = std::make_unique<net::CurlHttpClient>();
    PollEveryFrame();
  }
  return *pHttp;
}

void Services::SetDevice(std::unique_ptr<device::IDevice> pDevice) { State().m_pDevice = std::move(pDevice); }
void Services::SetPrefs(std::unique_ptr<device::IPreferences> pPrefs) { State().m_pPrefs = std::move(pPrefs); }
}  // namespace platform

namespace net {

// Lives in namespace net but shares the slots above, so Services::Reset drops this factory too.
// Unlike the HTTP client, it is not part of the per-frame poll.
IWebSocketFactory& WebSockets() {
  auto& pFactory = platform::State().m_pWebSockets;
  if (!pFactory) {
    if (platform::s_bTestMode)
      platform::MissingInTests("no WebSocket factory was set (use SetWebSockets, with a real one for loopback peers)");
    pFactory = std::make_unique<net::BeastWebSocketFactory>();
  }
  return *pFactory;
}

// Passing null empties the slot, and the next WebSockets call then builds the default or, in test
// mode, aborts.
void SetWebSockets(std::unique_ptr<IWebSocketFactory> pFactory) {
  platform::State().m_pWebSockets = std::move(pFactory);
}

}  // namespace net

namespace platform {

void Services::SetHttp(std::unique_ptr<net::IHttpClient> pHttp) {
  State().m_pHttp = std::move(pHttp);
  PollEveryFrame();
}
services::ILocalNotifications& Services::Notifications() {
  auto& p = State().m_pNotifications;
  if (!p) p = std::make_unique<services::LocalNotifications>();
  return *p;
}

services::ICrashReporter& Services::CrashReporter() {
  auto& p = State().m_pCrashReporter;
  if (!p)
    p = std::make_unique<services::FileCrashReporter>((std::filesystem::path(DataFolder()) / "crash.log").string());
  return *p;
}

services::IRewardedAds& Services::RewardedAds() {
  auto& p = State().m_pAds;
  if (!p) {
    // The local ads are also the default in tests, unlike the store below.
    p = std::make_unique<services::LocalRewardedAds>();
    PollEveryFrame();
  }
  return *p;
}

services::IStorePurchases& Services::StorePurchases() {
  auto& p = State().m_pStore;
  if (!p) {
    // Tests have to choose their store themselves, even though the default is a local one as well.
    if (s_bTestMode) MissingInTests("no store purchases were set (use SetStorePurchases with a LocalStorePurchases)");
    p = std::make_unique<services::LocalStorePurchases>();
    PollEveryFrame();
  }
  return *p;
}

void Services::SetStorePurchases(std::unique_ptr<services::IStorePurchases> pStore) {
  State().m_pStore = std::move(pStore);
  PollEveryFrame();
}

// Notifications are not polled, so this setter has no need to install the poll again.
void Services::SetNotifications(std::unique_ptr<services::ILocalNotifications> pNotifications) {
  State().m_pNotifications = std::move(pNotifications);
}
void Services::SetCrashReporter(std::unique_ptr<services::ICrashReporter> pCrashReporter) {
  State().m_pCrashReporter = std::move(pCrashReporter);
}
void Services::SetRewardedAds(std::unique_ptr<services::IRewardedAds> pAds) {
  State().m_pAds = std::move(pAds);
  PollEveryFrame();
}
services::ICloudAuth& Services::CloudAuth() {
  auto& p = State().m_pCloudAuth;
  // The engine's reset hook empties this slot, so the first call after a reset builds a new,
  // separate sign-in. Ask for it again after a reset instead of keeping the reference.
  if (!p) p = std::make_unique<services::LocalCloudAuth>();
  return *p;
}
void Services::SetCloudAuth(std::unique_ptr<services::ICloudAuth> pAuth) { State().m_pCloudAuth = std::move(pAuth); }
services::IGamesSignIn& Services::GamesSignIn() {
  auto& p = State().m_pGamesSignIn;
  // Asking for the device's id builds the device too if its slot is empty. A test that wants its
  // own device must set it before this call; the same goes for the social login and the game
  // centre.
  if (!p) p = std::make_unique<services::LocalGamesSignIn>(Device().DeviceUniqueId());
  return *p;
}
void Services::SetGamesSignIn(std::unique_ptr<services::IGamesSignIn> pSignIn) {
  State().m_pGamesSignIn = std::move(pSignIn);
  PollEveryFrame();
}
services::ISocialLogin& Services::SocialLogin() {
  auto& p = State().m_pSocialLogin;
  if (!p) p = std::make_unique<services::LocalSocialLogin>(Device().DeviceUniqueId());
  return *p;
}
void Services::SetSocialLogin(std::unique_ptr<services::ISocialLogin> pLogin) {
  State().m_pSocialLogin = std::move(pLogin);
  PollEveryFrame();
}
services::IGameCenter& Services::GameCenter() {
  auto& p = State().m_pGameCenter;
  if (!p) p = std::make_unique<services::LocalGameCenter>(Device().DeviceUniqueId());
  return *p;
}
void Services::SetGameCenter(std::unique_ptr<services::IGameCenter> pGameCenter) {
  State().m_pGameCenter = std::move(pGameCenter);
}
services::IAnalytics& Services::Analytics() {
  auto& p = State().m_pAnalytics;
  if (!p) {
    // In a test without a folder, DataFolder would abort. The empty path avoids that call, so
    // analytics work in tests with no setup.
    const bool bMemoryOnly = s_bTestMode && State().m_strDataFolder.empty();
    p = std::make_unique<services::LocalAnalytics>(
        bMemoryOnly ? std::string() : (std::filesystem::path(DataFolder()) / "analytics.log").string());
  }
  return *p;
}
void Services::SetAnalytics(std::unique_ptr<services::IAnalytics> pAnalytics) {
  State().m_pAnalytics = std::move(pAnalytics);
}
services::IAttribution& Services::Attribution() {
  auto& p = State().m_pAttribution;
  if (!p) p = std::make_unique<services::LocalAttribution>();
  return *p;
}
void Services::SetAttribution(std::unique_ptr<services::IAttribution> pAttribution) {
  State().m_pAttribution = std::move(pAttribution);
}
services::IPushMessaging& Services::Push() {
  auto& p = State().m_pPush;
  if (!p) p = std::make_unique<services::LocalPushMessaging>();
  return *p;
}
void Services::SetPush(std::unique_ptr<services::IPushMessaging> pPush) { State().m_pPush = std::move(pPush); }
device::ICredentialStore& Services::Credentials() {
  auto& p = State().m_pCredentials;
  if (!p) {
    // A test without a folder gets a store in memory; a test that set one uses the file store, as
    // a normal run does.
    if (s_bTestMode && State().m_strDataFolder.empty()) {
      p = std::make_unique<device::MemoryCredentialStore>();
    } else {
      const std::string folder = DataFolder();
      // The folder is created first, since this may be the first service to use it.
      device::CreateDirectories(folder);
      p = std::make_unique<device::FileCredentialStore>((std::filesystem::path(folder) / "credentials").string());
    }
  }
  return *p;
}
void Services::SetCredentials(std::unique_ptr<device::ICredentialStore> pCredentials) {
  State().m_pCredentials = std::move(pCredentials);
}
// Affects only services built afterwards: those already in a slot are not rebuilt, so set the
// folder before the first request.
void Services::SetDataFolder(std::string folder) { State().m_strDataFolder = std::move(folder); }

// Destroys every service and forgets the folder, but leaves test mode as it was. A test therefore
// has to set its folder or fakes again afterwards, while the installed poll just finds empty
// slots.
void Services::Reset() { State() = stServices{}; }

// The flag is consulted when a slot is empty, so services that are already built stay in use after
// a switch.
void Services::SetTestMode(bool bOn) { s_bTestMode = bOn; }
bool Services::IsTestMode() { return s_bTestMode; }

}  // namespace platform
