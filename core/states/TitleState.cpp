/*
 * Runs the start-up from the loading indicator to the login. StartState starts Initialize, which
 * checks the data folder and the save, then awaits _InitComplete for the title, the content and
 * the managers. After that it checks the client version, shows the welcome once and picks the
 * login or a first-run screen. Message boxes, the error screen and the database answer do not
 * continue the routine directly: they set members that it waits on. A fatal problem goes through
 * _StopStartUp, whose flag makes Initialize end as well.
 */
#include "core/states/TitleState.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "core/GameDataManager.h"
#include "core/MainThreadDispatcher.h"
#include "core/SoundManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/states/TitleHandler.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Cloud.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"

namespace {

constexpr const char* kWelcomeTitle = "Welcome, adventurer!";
constexpr const char* kWelcomeText =
    "Welcome to the soft launch of Quellmarch Season 2! In this soft launch there may be few bugs that you could "
    "encounter. Your insights will help to enhance the gameplay.";
constexpr const char* kStoreUrlKey = "URL_STORE_ANDROID";
constexpr const char* kVersionWhiteList = "VERSION_WHITELIST";

// A function-local static is built at first use, so the set can be filled in before a title state
// exists.
TitleState::stStartUp& StartUp() {
  static TitleState::stStartUp s_StartUp;
  return s_StartUp;
}
std::string& Failure() {
  static std::string s_strFailure;
  return s_strFailure;
}
// Both values outlive the state objects, so a reset has to empty them explicitly.
const engine::ResetHook s_resetStartUp{[] {
  StartUp() = {};
  Failure().clear();
}};

constexpr const char* kContentErrorText =
    "The game's content could not be downloaded. Check the network connection and try again.";

// std::isspace is undefined for negative values, which a plain char can have for non-ASCII bytes;
// the cast prevents that.
bool IsSeparator(char c) { return c == ',' || c == ';' || std::isspace(static_cast<unsigned char>(c)); }

// Any entry of a separated list equal to the version.
bool ListHolds(std::string_view strList, std::string_view strVersion) {
  // Skips separators, then takes text up to the next one: "1.2; 1.21" yields "1.2" and then
  // "1.21".
  size_t nPos = 0;
  while (nPos < strList.size()) {
    while (nPos < strList.size() && IsSeparator(strList[nPos])) ++nPos;
    size_t nEnd = nPos;
    while (nEnd < strList.size() && !IsSeparator(strList[nEnd])) ++nEnd;
    // The entry is empty when only separators were left. Skipping it keeps an empty version from
    // matching a trailing comma.
    if (nEnd > nPos && strList.substr(nPos, nEnd - nPos) == strVersion) return true;
    nPos = nEnd;
  }
  return false;
}

// Searches nested arrays and objects to any depth. In an object the values count and the keys do
// not: {"a":"1.2"} holds 1.2, {"1.2":true} does not.
bool NodeHolds(const json::NodePtr& node, std::string_view strVersion) {
  if (!node) return false;
  if (node->IsString()) return ListHolds(node->AsString(), strVersion);
  if (node->IsNumber()) return node->AsString() == strVersion;
  if (node->IsArray()) {
    for (const json::NodePtr& element : node->Elements()) {
      if (NodeHolds(element, strVersion)) return true;
    }
  } else if (node->IsObject()) {
    for (const json::Node::Member& member : node->Members()) {
      if (NodeHolds(member.second, strVersion)) return true;
    }
  }
  return false;
}

}  // namespace

// Replaces the whole set. It has to happen before _InitComplete walks the lists, or the managers
// are created from the old one.
void TitleState::SetStartUp(stStartUp startUp) { StartUp() = std::move(startUp); }

const TitleState::stStartUp& TitleState::START_UP() { return StartUp(); }

const std::string& TitleState::START_UP_FAILURE() { return Failure(); }

std::string TitleState::DamagedSaveText(const std::string& strProblem) {
  return "the saved game cannot be used: " + strProblem + " (move it away to start a new account)";
}

void TitleState::StopStartUp(const std::string& strReason) { _StopStartUp(strReason); }

// Records the reason for START_UP_FAILURE and asks the application to quit. The call returns to
// its caller, so a routine that uses it must still end itself.
void TitleState::_StopStartUp(const std::string& strReason) {
  m_bStopped = true;
  Failure() = strReason;
  engine::Log("TitleState: the start-up stops: " + strReason);
  UIManager::Instance()->HideMiniLoading();
  device::Application::Quit();
}

void TitleState::_ShowContentError() {
  // The previous answer is cleared first; a leftover Retry would end the next wait in
  // _InitComplete before the player has chosen.
  m_eContentAnswer = eContentAnswer::None;
  UIManager* pUI = UIManager::Instance();
  // Registered before ShowUI asks for the screen, since this runs exactly when no usable content
  // is stored.
  UI_NetworkError_Main::RegisterBuiltInTemplate();
  engine::GameObject* pScreen = pUI->ShowUI(eUIType::Pf_Ui_Network_Connection_Error);
  auto* pError = pScreen ? pScreen->GetComponent<UI_NetworkError_Main>() : nullptr;
  if (!pError) {
    // Nothing to ask the player with: the start-up cannot wait for an answer that never comes.
    m_eContentAnswer = eContentAnswer::Quit;
    return;
  }
  pUI->HideMiniLoading();
  // The buttons may be pressed after this state is gone, so they hold a handle and not the raw
  // pointer.
  engine::Handle<TitleState> self(this);
  auto answer = [self](eContentAnswer eAnswer) {
    UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Network_Connection_Error);
    if (TitleState* pState = self.Get()) pState->m_eContentAnswer = eAnswer;
  };
  pError->SetContentError(
      kContentErrorText, [answer] { answer(eContentAnswer::Retry); }, [answer] { answer(eContentAnswer::Quit); });
}

// Accepts a JSON string, number, array or object, or bare text. "1.2,1.21" is not valid JSON and
// is read as a separated list; an empty list or version matches nothing.
bool TitleState::IsListedVersion(const std::string& strWhiteList, const std::string& strVersion) {
  if (strVersion.empty() || strWhiteList.empty()) return false;
  const json::stParseResult parsed = json::Parse(strWhiteList);
  // A value stored as bare text is still a list of versions.
  if (!parsed.Ok()) return ListHolds(strWhiteList, strVersion);
  return NodeHolds(parsed.m_Node, strVersion);
}

void TitleState::StartState() {
  BaseState::StartState();
  // The indicator survives scene loads, so a later return to the title reuses it.
  if (UI_MiniLoading_Main::Instance()) {
    UI_MiniLoading_Main::Instance()->Show("");
  } else if (engine::Prefab* pLoading = assets::Resources::LoadTemplate(UI_MiniLoading_Main::kTemplateName)) {
    engine::GameObject* pObject = engine::Instantiate(*pLoading);
    pObject->GetTransform()->SetPosition({-50000, -50000, -50000});
    engine::DontDestroyOnLoad(pObject);
    if (UI_MiniLoading_Main* pMini = UI_MiniLoading_Main::Instance()) pMini->Show("");
  }
  m_bComplete = false;
  // _InitComplete is passed as a function, not started here, so that Initialize can check the
  // folder and the save before any of it runs.
  StartRoutine(Initialize([this] { return _InitComplete(); }));
}

engine::Routine TitleState::Initialize(AssetManagerInitFunc initFunc) {
  // Every bundle is loaded from the persistent folder, where the content update keeps them.
  const std::string strFolder = platform::Services::Device().PersistentDataPath();
  // The slash is part of the stored folder, which is later handed on as it is to load the
  // manifest.
  m_strBundleFolder = strFolder + "/";
  m_bStopped = false;
  // Nothing of the start-up works without its folder: no content is stored, none is loaded.
  if (std::string strError; !GameDataManager::PrepareDataFolder(strFolder, strError)) {
    _StopStartUp("the data folder \"" + strFolder + "\" " + strError);
    co_return;
  }
  // A save file the database refused or cannot use: the game never plays on an empty account in
  // its place, nor on one kept only in memory.
  if (const cloud::stOpenReport report = cloud::OpenReport(); report.IsClosed()) {
    _StopStartUp(DamagedSaveText(report.m_strProblem));
    co_return;
  }
  if (initFunc) co_await initFunc();
  // _InitComplete stops the start-up itself when the player chooses to quit. Without this test the
  // version check and the login would still follow.
  if (m_bStopped) co_return;
  co_await engine::WaitSeconds{0.5};
  m_bComplete = true;

  cloud::Database& database = cloud::Database::DefaultInstance();
  database.SetPersistenceEnabled(false);
  database.PurgeOutstandingWrites();
  VornaGlobal::PurgeOutstandingWrites();
  VornaGlobal::GetFirebaseRoot().KeepSynced(true);

  // Raised before the read starts, because the wait below ends at zero and _OnVersionRead lowers
  // it again.
  ++m_nIncreaseCount;
  bClientUpdate = false;
  engine::Log("Check version");
  // The read ends on the database's worker; the state is only touched back on the main thread,
  // and only while this state object still exists.
  engine::Handle<TitleState> self(this);
  VornaGlobal::GetFirebaseRoot().Child(kVersionWhiteList).GetValueAsync([self](const cloud::stGetResult& result) {
    // A canceled or unfinished read counts as failed. The result is only a reference inside this
    // callback, so what the main thread needs is copied out before the post.
    const bool bFaulted = result.m_bFaulted || result.m_bCanceled || !result.m_bCompleted;
    const bool bExists = result.m_Snapshot.Exists();
    std::string strWhiteList = bExists ? result.m_Snapshot.GetRawJsonValue() : std::string();
    MainThreadDispatcher::Post([self, bFaulted, bExists, strWhiteList = std::move(strWhiteList)] {
      if (TitleState* pState = self.Get()) pState->_OnVersionRead(bFaulted, bExists, strWhiteList);
    });
  });
  co_await engine::WaitUntil{[this] { return m_nIncreaseCount == 0; }};

  UIManager::Instance()->HideMiniLoading();
  // An outdated client ends here: the box leads to the store page, and neither the welcome nor the
  // login follows.
  if (bClientUpdate) {
    UIManager::Instance()->OpenMessageBox(
        " ", StringTableManager::Instance()->GetString(eVornaString::STRING_NEW_CLIENT_VERSION), eMessageBoxType::OK,
        [this] { _UpdateURL(); }, nullptr, eUIType::Pf_Ui_Priority_2);
    co_return;
  }

  device::IPreferences& prefs = platform::Services::Prefs();
  if (!prefs.HasKey(kWelcomeShownKey)) {
    // Cleared before the box opens, as the wait below watches this flag.
    m_bWelcomeConfirmed = false;
    // "Website" opens the site and lets the start-up go on as "Confirm" does, so the box never
    // holds the game for good; only "Confirm" marks the welcome as seen.
    UIManager::Instance()->OpenMessageBox(
        kWelcomeTitle, kWelcomeText, eMessageBoxType::OK_CANCEL,
        [this] {
          m_bWelcomeConfirmed = true;
          device::IPreferences& confirmed = platform::Services::Prefs();
          confirmed.SetInt(kWelcomeShownKey, 1);
          confirmed.Save();
        },
        [this] {
          device::Application::OpenURL(VornaString::WEB_SITE_URL);
          m_bWelcomeConfirmed = true;
        },
        eUIType::Pf_Ui_Priority_2, "Confirm", "Website");
    co_await engine::WaitUntil{[this] { return m_bWelcomeConfirmed; }};
  }

  // A missing key reads as 0, so a new player gets the language screen. Terms 1 with push 0 gives
  // the push question, and only 1 for both goes straight to the login.
  const int nTerms = prefs.GetInt(kTermsKey, 0);
  const int nPushAgree = prefs.GetInt(kPushAgreeKey, 0);
  if (nTerms != 1) {
    _MakeFirstRunScreen("Pf_Ui_Language_Select");
  } else if (nPushAgree == 1) {
    if (ITitleHandler* pHandler = ITitleHandler::Instance()) pHandler->LoginStart();
  } else {
    _MakeFirstRunScreen("Pf_Ui_Push_Check");
  }
}

// Decides in doubt for the update: a failed read, a missing or empty list and an unlisted version
// all set bClientUpdate.
void TitleState::_OnVersionRead(bool bFaulted, bool bExists, std::string strWhiteList) {
  engine::Log("Check version 1");
  if (bFaulted) {
    engine::Log("Check version failed: IsFaulted True");
    bClientUpdate = true;
  } else {
    engine::Log("Check version 2");
    const std::string strVersion = platform::Services::Device().AppVersion();
    // The listed versions are compared whole: a substring test would let "1.2" through when only
    // "1.21" is listed.
    bClientUpdate = !bExists || strWhiteList.empty() || !IsListedVersion(strWhiteList, strVersion);
    engine::Log("Version:" + strWhiteList);
    engine::Log("ApplicationVersion:" + strVersion);
    engine::Log(std::string("Force Update:") + (bClientUpdate ? "True" : "False"));
  }
  engine::Log("Check version 3");
  // Must stay last and be reached on both paths: at zero Initialize goes on and reads
  // bClientUpdate, and without it the wait would not end.
  --m_nIncreaseCount;
}

// A missing template is logged and nothing is shown in its place.
void TitleState::_MakeFirstRunScreen(const char* strTemplate) {
  engine::Prefab* pPrefab = UIManager::Instance()->GetUIPrefab(strTemplate);
  if (!pPrefab) {
    engine::Log(std::string("TitleState: the first-run screen ") + strTemplate + " is missing");
    return;
  }
  engine::GameObject* pObject = engine::Instantiate(*pPrefab);
  pObject->GetTransform()->SetPosition({50000, -50000, 50000});
}

// The order carries dependencies: content must be stored before the manifest is read, and the
// managers are created after that. The one early return is the player's choice to quit.
engine::Routine TitleState::_InitComplete() {
  co_await engine::NextFrame{};
  // A pointer from an earlier visit to the title could refer to a destroyed object. With null, the
  // steps below skip the title when its template is missing.
  m_TitleHandler = nullptr;
  if (engine::Prefab* pTitle = assets::Resources::LoadTemplate(kTitleTemplate)) {
    engine::GameObject* pObject = engine::Instantiate(*pTitle);
    _DefaultObjectLoadComplete(pObject);
    m_TitleObject = pObject;
    m_TitleHandler = pObject->GetComponentInChildren<ITitleHandler>(true);
  }
  // Evaluated anew at each use, since the title object can disappear during any of the waits.
  auto handlerAlive = [this] { return m_TitleHandler && m_TitleObject; };

  if (handlerAlive() && m_TitleHandler->HasIntroVideo()) {
    UIManager::Instance()->HideMiniLoading();
    m_TitleHandler->SetVisibleVideoIntro(true);
    m_TitleHandler->PlayIntroVideo();
    // The wait also ends when the title is gone; otherwise nothing would be left to report the end
    // of the video.
    co_await engine::WaitUntil{
        [this, handlerAlive] { return !handlerAlive() || m_TitleHandler->IsCompleteVideoIntro(); }};
    if (handlerAlive()) m_TitleHandler->SetVisibleVideoIntro(false);
  }

  // The update goes on with what is stored when the server cannot be reached; only when nothing
  // usable is stored either does the player get the choice to retry or leave.
  GameDataManager* pGameData = GameDataManager::Instance();
  // A retry runs both checks again. The loop is left with content in place or by quitting.
  for (;;) {
    co_await pGameData->CheckNewVersionGameData(handlerAlive() ? m_TitleHandler : nullptr);
    co_await pGameData->CheckAssetData(handlerAlive() ? m_TitleHandler : nullptr);
    if (pGameData->HasContent()) break;
    engine::Log("TitleState: no usable content is stored and none could be fetched from " +
                GameDataManager::_GetFtpAssetPath());
    _ShowContentError();
    // If the error screen could not be made, the answer is already Quit and this wait ends at
    // once.
    co_await engine::WaitUntil{[this] { return m_eContentAnswer != eContentAnswer::None; }};
    if (m_eContentAnswer == eContentAnswer::Quit) {
      _StopStartUp("no game content: nothing usable is stored in \"" +
                   platform::Services::Device().PersistentDataPath() + "\" and none could be fetched from " +
                   GameDataManager::_GetFtpAssetPath());
      co_return;
    }
  }

  UIManager::Instance()->ShowMiniLoading();
  const std::string& strFolder = m_strBundleFolder;
  // A missing manifest is logged but not fatal: the start-up goes on without the bundles.
  if (!assets::AssetBundleManager::LoadManifestFile(strFolder, platform::Services::Device().PlatformName())) {
    engine::Log("TitleState: no bundle manifest in " + strFolder + "; screens and sounds from bundles are missing");
  }
  co_await engine::NextFrame{};

  // Called for its effect and not its result: the clock is requested ahead of the listed managers.
  VornaTimeManager::Instance();
  for (const stManagerCreation& creation : StartUp().m_listManagers) {
    if (creation.m_fnCreate) creation.m_fnCreate();
  }
  if (StartUp().m_fnAfterManagers) StartUp().m_fnAfterManagers();

  // Passes once the clock has accepted an answer. After a failed request the time manager's own
  // update asks again, so this can last several rounds of about 30 s.
  co_await engine::WaitUntil{[] { return VornaTimeManager::Instance()->INIT_TIME(); }};
  co_await engine::WaitUntil{[] { return ManagerController::IsInitDataComplete(); }};

  // These steps come after the wait above because they may rely on the managers' loaded data.
  for (const stManagerCreation& creation : StartUp().m_listAfterLoads) {
    if (creation.m_fnCreate) creation.m_fnCreate();
  }
  SoundManager::Instance()->PlayBGM(BGM_NAME());
}

void TitleState::_UpdateURL() {
  const std::string strUrl = StringTableManager::Instance()->GetDefaultString(kStoreUrlKey);
  // A result equal to the key is treated like an empty one, as no address, and the configured
  // store page is opened instead.
  if (strUrl.empty() || strUrl == kStoreUrlKey) {
    device::Application::OpenURL(VornaString::STORE_PAGE_URL);
  } else {
    device::Application::OpenURL(strUrl);
  }
}
