/*
 * Runs the title screen from the first login to the entry into the game. A login passes through
 * StartLogin, the _Running routine and LoginResult, which remembers the choice and lets Update go
 * on; Update waits for the title state to complete and sends the game server's login once.
 * _LoginResult then shows the touch-to-start button, and its tap leads to the prologue for a new
 * account or to a stage for a known one. The intro video, download box and message box are
 * separate helpers driven from outside. The flags m_bRunning, m_bRunLogin and m_bEnd keep these
 * steps in order and from running twice.
 */
#include "account/ui/UI_Title_EventHandler.h"

#include <string_view>
#include <utility>

#include "account/AppsFlyerManager.h"
#include "account/GameLoginSystem.h"
#include "account/LoginProviders.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/states/TitleState.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/WidgetUtil.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/video/VideoPlayer.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

engine::GameObject* Child(engine::GameObject& root, std::string_view strName) {
  return ui::FindInChildren(root, strName);
}

using widget_util::SetActive;

}  // namespace

void UI_Title_Download_EventHandler::SetPercent(const std::string& strText) {
  if (ui::Label* pLabel = m_progressMessage.Get()) pLabel->SetText(strText);
}

void UI_Title_Download_EventHandler::SetTitle(const std::string& strText) {
  if (ui::Label* pLabel = m_titleMessage.Get()) pLabel->SetText(strText);
}

// Can be called again without harm, as each part is added only when it is absent. Both are needed:
// one lists the asset by name, the other supplies the function that builds it.
void UI_Title_EventHandler::RegisterTemplate() {
  if (!assets::AssetRegistry::FindBuiltIn(kTemplateName)) {
    assets::AssetRegistry::RegisterBuiltIn({kTemplateName, assets::eAssetType::Template});
  }
  if (!assets::AssetRegistry::HasTemplate(kTemplateName)) {
    assets::AssetRegistry::RegisterTemplate(kTemplateName, &UI_Title_EventHandler::BuildTemplate);
  }
}

// Makes the whole tree first, then adds the handler and fills its handles, and binds the buttons
// last. Most of the links go by child name, so a renamed child must be renamed in the lookups and
// bindings too.
void UI_Title_EventHandler::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  AddLabel(*AddChild(root, "Title_Logo"), "Label_Logo", "Vorna");
  AddButton(root, "Button_TouchStart", "Label", "Touch to Start");
  engine::GameObject* pButtons = AddChild(root, "LoginButtons");
  AddButton(*pButtons, "Button_Google", "Label", "Google");
  AddButton(*pButtons, "Button_Facebook", "Label", "Facebook");
  AddButton(*pButtons, "Button_Guest", "Label", "Guest");
  AddButton(*pButtons, "Button_IOS", "Label", "Game Center");
  AddButton(*pButtons, "Button_Apple", "Label", "Apple");

  engine::GameObject* pDownload = AddChild(root, "DownLoadBox");
  pDownload->AddComponent<ui::Image>();
  auto* pBox = pDownload->AddComponent<UI_Title_Download_EventHandler>();
  pBox->m_titleMessage = AddLabel(*pDownload, "Label_DownLoadTitle", "Downloading");
  pBox->m_progressMessage = AddLabel(*pDownload, "Label_DownLoadProgress", "");

  engine::GameObject* pGuest = AddChild(root, "GuestLogin");
  AddChild(*pGuest, "Input_GuestID")->AddComponent<ui::InputField>();
  AddButton(*pGuest, "Button_DebugLogin", "Label", "Enter");
  engine::GameObject* pPartner = AddChild(root, "QZLogin");
  AddChild(*pPartner, "Input_Email")->AddComponent<ui::InputField>();
  AddChild(*pPartner, "Input_Password")->AddComponent<ui::InputField>();
  AddChild(*pPartner, "RememberMe_Check");
  AddButton(*pPartner, "Button_QZLogin", "Label", "Login");
  AddLabel(root, "Label_Version", "");

  engine::GameObject* pVideo = AddChild(root, "IntroVideo");
  pVideo->AddComponent<video::VideoPlayer>()->SetClip(kIntroClip, kIntroClipLength);
  AddChild(root, "IntroVideoImage")->AddComponent<ui::Image>();

  engine::GameObject* pMessageBox = AddChild(root, "Title_MessageBox");
  UI_MessageBox_Title::BuildTemplate(*pMessageBox);

  auto* pHandler = root.AddComponent<UI_Title_EventHandler>();
  pHandler->m_LoginObject = Child(root, "Button_TouchStart");
  // All five buttons go into the list that EnableLoginButton switches; the platform ones also get
  // handles of their own below, so they can be treated apart.
  for (const char* szButton : {"Button_Google", "Button_Facebook", "Button_Guest", "Button_IOS", "Button_Apple"}) {
    pHandler->m_arrLoginSystemButtonObject.emplace_back(Child(root, szButton));
  }
  pHandler->m_AndroidButtonObject = Child(root, "Button_Google");
  pHandler->m_IOSButtonObject = Child(root, "Button_IOS");
  pHandler->m_AppleButtonObject = Child(root, "Button_Apple");
  pHandler->m_DownLoadMessageBox = pBox;
  pHandler->m_GuestLoginObject = pGuest;
  pHandler->m_QZLoginObject = pPartner;
  pHandler->m_GuestLoginInputField = ui::FindWidget<ui::InputField>(root, "Input_GuestID");
  pHandler->m_versionLabel = ui::FindWidget<ui::Label>(root, "Label_Version");
  pHandler->m_InputEmail = ui::FindWidget<ui::InputField>(root, "Input_Email");
  pHandler->m_InputPassword = ui::FindWidget<ui::InputField>(root, "Input_Password");
  pHandler->objRememberMe = Child(root, "RememberMe_Check");
  pHandler->m_IntroVideoRenderer = ui::FindWidget<ui::Image>(root, "IntroVideoImage");
  pHandler->m_IntroVideoPlayer = pVideo->GetComponent<video::VideoPlayer>();
  // What gives way to the intro video. The buttons are listed by their parent, so their own on and
  // off states survive the video.
  pHandler->m_NoneIntroElements = {Child(root, "Title_Logo"), pButtons, Child(root, "Label_Version")};
  pHandler->m_MessageBox = pMessageBox->GetComponent<UI_MessageBox_Title>();

  // Needs the handler to be on the root already, because BindButton fetches it from there.
  BindButton(root, "Button_TouchStart", &UI_Title_EventHandler::OnClickTouchStart);
  BindButton(root, "Button_Google", &UI_Title_EventHandler::OnClickGoogleLogin);
  BindButton(root, "Button_Facebook", &UI_Title_EventHandler::OnClickFacebookLogin);
  BindButton(root, "Button_Guest", &UI_Title_EventHandler::_PopupRunningGuest);
  BindButton(root, "Button_IOS", &UI_Title_EventHandler::OnClickGameCenterLogin);
  BindButton(root, "Button_Apple", &UI_Title_EventHandler::OnClickAppleLogin);
  BindButton(root, "Button_QZLogin", &UI_Title_EventHandler::OnClickQZLogin);
  BindButton(root, "Button_DebugLogin", &UI_Title_EventHandler::OnClickDebugLogin);
}

void UI_Title_EventHandler::BindButton(engine::GameObject& root, const char* szName,
                                       void (UI_Title_EventHandler::*fnClick)()) {
  engine::GameObject* pButton = Child(root, szName);
  ui::Button* pWidget = pButton ? pButton->GetComponent<ui::Button>() : nullptr;
  // A name that matches no button is passed over in silence, and that control then does nothing
  // when pressed.
  if (!pWidget) return;
  // Through the live screen: the template's copy owns its own handler.
  engine::Handle<UI_Title_EventHandler> handler = root.GetComponent<UI_Title_EventHandler>();
  pWidget->OnClick().Add([handler, fnClick] {
    if (UI_Title_EventHandler* pTitle = handler.Get()) (pTitle->*fnClick)();
  });
}

// Publishes the screen and hides everything that has to wait for its turn: touch-to-start, the
// download box, the message box and the login buttons. LoginStart or a failed login brings the
// login buttons back.
void UI_Title_EventHandler::Awake() {
  s_TitleInstance = this;
  s_Instance = this;
  SetActive(m_LoginObject, false);
  if (m_DownLoadMessageBox) m_DownLoadMessageBox->SelfObject()->SetActive(false);
  SetActive(m_GuestLoginObject, false);
  if (m_MessageBox) m_MessageBox->SelfObject()->SetActive(false);
  if (ui::Label* pVersion = m_versionLabel.Get()) pVersion->SetText(platform::Services::Device().AppVersion());
  EnableLoginButton(false);
}

void UI_Title_EventHandler::OnDestroy() {
  // Clears the pointers only while they still name this screen; if a newer one has already woken,
  // its registration stays.
  if (s_TitleInstance == this) s_TitleInstance = nullptr;
  if (s_Instance == this) s_Instance = nullptr;
}

// Switches the partner form and the provider buttons together. The guest id form and its field
// stay hidden for either value.
void UI_Title_EventHandler::EnableLoginButton(bool bEnable) {
  SetActive(m_QZLoginObject, bEnable);
  SetActive(m_GuestLoginObject, false);
  if (ui::InputField* pField = m_GuestLoginInputField.Get()) pField->GetGameObject()->SetActive(false);
  for (const auto& button : m_arrLoginSystemButtonObject) SetActive(button, bEnable);
  // Must follow the loop, which has just switched these two on with the rest: Game Center and
  // Apple stay hidden even when bEnable is true.
  SetActive(m_IOSButtonObject, false);
  SetActive(m_AppleButtonObject, false);
}

// The check mark's active state is the setting itself; there is no separate flag. Without the
// object the answer is false.
bool UI_Title_EventHandler::IsRememberMe() const {
  const engine::GameObject* pCheck = objRememberMe.Get();
  return pCheck && pCheck->ActiveSelf();
}

void UI_Title_EventHandler::IsRememberMe(bool bRemember) {
  engine::GameObject* pCheck = objRememberMe.Get();
  if (pCheck && pCheck->ActiveSelf() != bRemember) pCheck->SetActive(bRemember);
}

// Fills the partner form from what was remembered, then repeats the last login if it used a
// provider that signs in by itself. In all other cases, including a first run or a stored name
// that cannot be parsed, the buttons appear.
void UI_Title_EventHandler::LoginStart() {
  device::IPreferences& prefs = platform::Services::Prefs();
  if (ui::InputField* pEmail = m_InputEmail.Get()) pEmail->SetTextWithoutNotify(prefs.GetString(kLastEmailKey, ""));
  if (ui::InputField* pPassword = m_InputPassword.Get()) {
    // The password lives in the credential store, apart from the e-mail in the preferences. A
    // missing one leaves the field blank.
    pPassword->SetTextWithoutNotify(platform::Services::Credentials().Get(kPasswordSecret).value_or(""));
  }
  IsRememberMe(prefs.GetInt(kLastRememberMeKey, 0) == 1);

  eLoginSystemType eLast = eLoginSystemType::NONE;
  if (ParseLoginSystemType(prefs.GetString(kLastLoginKey, ""), eLast)) {
    switch (eLast) {
      // Both stored names lead to the same click handler, which logs in as GOOGLE_PLAY, so a
      // successful repeat can store a different name from the one read here.
      case eLoginSystemType::GOOGLE:
      case eLoginSystemType::GOOGLE_PLAY:
        OnClickGoogleLogin();
        return;
      case eLoginSystemType::FACEBOOK:
        OnClickFacebookLogin();
        return;
      case eLoginSystemType::GAME_CENTER:
        OnClickGameCenterLogin();
        return;
      case eLoginSystemType::APPLE:
        OnClickAppleLogin();
        return;
      default:
        break;
    }
  }
  // Guest and partner logins are never repeated by themselves: the player chooses again.
  EnableLoginButton(true);
}

// The four provider logins carry no id or password, so they pass empty strings.
void UI_Title_EventHandler::OnClickGoogleLogin() { StartLogin(eLoginSystemType::GOOGLE_PLAY, "", ""); }
void UI_Title_EventHandler::OnClickFacebookLogin() { StartLogin(eLoginSystemType::FACEBOOK, "", ""); }
void UI_Title_EventHandler::OnClickGameCenterLogin() { StartLogin(eLoginSystemType::GAME_CENTER, "", ""); }
void UI_Title_EventHandler::OnClickAppleLogin() { StartLogin(eLoginSystemType::APPLE, "", ""); }

// Copies the fields at the moment of the click; a missing field counts as empty text.
void UI_Title_EventHandler::OnClickQZLogin() {
  const ui::InputField* pEmail = m_InputEmail.Get();
  const ui::InputField* pPassword = m_InputPassword.Get();
  StartLogin(eLoginSystemType::GLIMMERHORN, pEmail ? pEmail->Text() : "", pPassword ? pPassword->Text() : "");
}

void UI_Title_EventHandler::OnClickDebugLogin() {
#ifdef VORNA_DEVELOPER_BUILD
  // Compiled for developer builds only; elsewhere the button does nothing. An empty id starts no
  // login.
  const ui::InputField* pField = m_GuestLoginInputField.Get();
  const std::string strID = pField ? pField->Text() : "";
  if (strID.empty()) return;
  platform::Services::Prefs().SetString(kDebugIdKey, strID);
  StartLogin(eLoginSystemType::GUEST, strID, "");
#endif
}

// The same login type as the debug entry but with an empty id.
void UI_Title_EventHandler::_PopupRunningGuest() { StartLogin(eLoginSystemType::GUEST, "", ""); }

void UI_Title_EventHandler::StartLogin(eLoginSystemType eType, std::string strID, std::string strPassword) {
  // One login at a time; a successful one is final for the screen.
  if (m_bRunning || m_bRunLogin) return;
  StartRoutine(_Running(eType, std::move(strID), std::move(strPassword)));
}

void UI_Title_EventHandler::SetLoading(bool bShow) {
  UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance();
  if (!pLoading) return;
  if (bShow) {
    pLoading->Show("Now Loading...");
  } else {
    pLoading->Hide();
  }
}

// Takes the strings by value because the routine can wait over several frames: its own copies
// outlive the caller, where references could be left dangling.
engine::Routine UI_Title_EventHandler::_Running(eLoginSystemType eType, std::string strID, std::string strPassword) {
  m_bRunning = true;
  EnableLoginButton(false);
  SetLoading(true);
  GameLoginSystem& logins = *GameLoginSystem::Instance();
  logins.SetLoginSystem(eType);
  // A type this device has no provider for never gets ready: its login fails at once instead.
  while (!logins.READY() && logins.GetCurrentGameLogin()) co_await engine::NextFrame{};
  // Login takes no credentials, so they are placed on the provider object first. The cast finds
  // which kind is active; the other providers match neither branch and the strings are dropped.
  if (auto* pGuest = dynamic_cast<DebugLogin*>(logins.GetCurrentGameLogin())) {
    pGuest->GuestID = std::move(strID);
  } else if (auto* pPartner = dynamic_cast<QZLogin*>(logins.GetCurrentGameLogin())) {
    pPartner->Email = std::move(strID);
    pPartner->Password = std::move(strPassword);
  }
  // The answer may arrive after the screen is gone. The handle then yields null and the result is
  // ignored, where a plain pointer would dangle.
  engine::Handle<UI_Title_EventHandler> self = this;
  logins.Login([self](bool bSuccess) {
    if (UI_Title_EventHandler* pTitle = self.Get()) pTitle->LoginResult(bSuccess);
  });
}

// Ends the running login. A failure brings the buttons back and takes the loading indicator away;
// a success stores the choice and leaves the indicator up until the game server has answered.
void UI_Title_EventHandler::LoginResult(bool bSuccess) {
  m_bRunning = false;
  GameLoginSystem& logins = *GameLoginSystem::Instance();
  if (!bSuccess) {
    EnableLoginButton(true);
    SetLoading(false);
    UIManager::Instance()->OpenMessageBox("STRING_MSG_TITLE_FAIL", "STRING_MSG_AUTH_FAIL", eMessageBoxType::OK, {}, {},
                                          eUIType::Pf_Ui_Priority_2);
    return;
  }
  device::IPreferences& prefs = platform::Services::Prefs();
  // Only a partner login touches the remembered e-mail and password; a login by another provider
  // leaves them as they were.
  if (logins.LOGIN_TYPE() == eLoginSystemType::GLIMMERHORN) {
    device::ICredentialStore& secrets = platform::Services::Credentials();
    if (IsRememberMe()) {
      const ui::InputField* pEmail = m_InputEmail.Get();
      const ui::InputField* pPassword = m_InputPassword.Get();
      prefs.SetString(kLastEmailKey, pEmail ? pEmail->Text() : "");
      // A store that refuses the password does not fail the login: the e-mail and the check are
      // still kept, and next time the password has to be typed.
      if (!secrets.Set(kPasswordSecret, pPassword ? pPassword->Text() : "")) {
        engine::Log("the password could not be remembered");
      }
      prefs.SetInt(kLastRememberMeKey, 1);
    } else {
      // Without the check all three entries go, so the next LoginStart shows empty fields and no
      // mark.
      prefs.DeleteKey(kLastEmailKey);
      secrets.Remove(kPasswordSecret);
      prefs.DeleteKey(kLastRememberMeKey);
    }
  }
  // LoginStart reads this name back through ParseLoginSystemType, so the two conversions must
  // agree. It is written only after a success; a failed try keeps the earlier choice.
  prefs.SetString(kLastLoginKey, ToString(logins.LOGIN_TYPE()));
  // The intro counts as seen after the first successful login, not after it has played, so a
  // player who leaves before that gets it again.
  prefs.SetInt(kCompleteVideoIntroKey, 1);
  // One save for all the changes above, made before the flow moves on.
  prefs.Save();
  _Next();
}

void UI_Title_EventHandler::_Next() {
  ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
  const StateManager* pStates = StateManager::Instance();
  const BaseState* pState = pStates ? pStates->CURRENT_STATE() : nullptr;
  // Lets Update go on only if the title state is still the current one; otherwise the flag stays
  // false and no server login is sent from here.
  if (pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_TITLE) m_bRunLogin = true;
}

// Two things may finish in either order, the provider login and the title state's own work. This
// checks each frame until both are done.
void UI_Title_EventHandler::Update() {
  if (m_bEnd || !m_bRunLogin) return;
  const StateManager* pStates = StateManager::Instance();
  const auto* pTitle = pStates ? dynamic_cast<const TitleState*>(pStates->CURRENT_STATE()) : nullptr;
  if (!pTitle || !pTitle->COMPLETE()) return;
  // Set before sending, so the following frames do not send the login again while the answer is on
  // its way.
  m_bEnd = true;
  engine::Handle<UI_Title_EventHandler> self = this;
  ClientNetworkManager::Instance()->SendLogin(
      GameLoginSystem::Instance()->GetUserID(),
      [self](ePacketMessageType, ePacketResult eResult, const json::NodePtr& answer) {
        // The answer can be null, not an object, or lack the text. The reason is then empty and
        // _LoginResult puts its own wording in place.
        const json::NodePtr why = answer && answer->IsObject()
                                      ? answer->Get(GetPacketBodyTypeName(ePacketBodyType::SERVER_STRING_DATA_1))
                                      : nullptr;
        if (UI_Title_EventHandler* pTitleScreen = self.Get())
          pTitleScreen->_LoginResult(eResult, why && why->IsString() ? why->AsString() : "");
      });
}

void UI_Title_EventHandler::_LoginResult(ePacketResult eResult, const std::string& strDamaged) {
  // Kept for OnClickTouchStart, which chooses between prologue and stage by it.
  m_LastPacketResult = eResult;
  // A damaged save ends the start-up with a message. Touch-to-start stays hidden, so the player
  // cannot go on into the game with it.
  if (eResult == ePacketResult::DAMAGED_SAVE) {
    const StateManager* pStates = StateManager::Instance();
    if (auto* pTitle = pStates ? dynamic_cast<TitleState*>(pStates->CURRENT_STATE()) : nullptr) {
      pTitle->StopStartUp(TitleState::DamagedSaveText(strDamaged.empty() ? "the login found it damaged" : strDamaged));
    }
    return;
  }
  if (eResult != ePacketResult::SUCCESS && eResult != ePacketResult::SUCCESS_NEW_ACCOUNT) return;
  // The player's own rows (event receipts, leaderboard rows) are written as this account.
  const int64_t lSelfID = UserManager::Instance()->SELF_USER_ID();
  // An id of 0 or below means no known player and is passed on as an empty string, not as "0".
  VornaGlobal::SetFirebaseLoginUser(lSelfID > 0 ? std::to_string(lSelfID) : std::string());
  // Made now, once the player's id is known.
  AppsFlyerManager::Instance();
  // The button first appears here, so a tap on it always finds one of the two success results
  // stored.
  SetActive(m_LoginObject, true);
  SetLoading(false);
}

void UI_Title_EventHandler::OnClickTouchStart() {
  // Hidden before anything is sent, so a second tap cannot start the stage or change the state
  // again.
  SetActive(m_LoginObject, false);
  if (m_LastPacketResult == ePacketResult::SUCCESS_NEW_ACCOUNT) {
    if (StateManager* pStates = StateManager::Instance()) pStates->ChangeState(eStateType::STATE_TYPE_PROLOGUE);
  } else if (m_LastPacketResult == ePacketResult::SUCCESS) {
    // A known account goes on at its current normal stage. With none to be found the request names
    // episode 1, act 1.
    const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
    engine::Handle<UI_Title_EventHandler> self = this;
    auto fnStarted = [self](ePacketMessageType, ePacketResult, const json::NodePtr&) {
      if (UI_Title_EventHandler* pTitle = self.Get()) pTitle->_OnReceivedStageStart();
    };
    if (pStage) {
      ClientNetworkManager::Instance()->SendStageStart(pStage->EPISODE_ID(), pStage->ACT_ID(), fnStarted);
    } else {
      ClientNetworkManager::Instance()->SendStageStart(1, 1, fnStarted);
    }
  }
  // Sent once per tap for new and known accounts alike, without waiting for the stage's answer.
  AppsFlyerManager::Instance()->LoginEvent();
}

// Looks the stage up again instead of carrying it over from the tap, so it uses what StageManager
// holds when the answer arrives.
void UI_Title_EventHandler::_OnReceivedStageStart() {
  const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
  GameManager::Instance()->SELECT_STAGE(pStage);
  if (StateManager* pStates = StateManager::Instance()) {
    // The any holds exactly a const StageTemplateData*. The receiving state has to cast to that
    // same type, const included, or the cast fails.
    pStates->ChangeState(eStateType::STATE_TYPE_STAGE, {std::any(pStage)});
  }
}

// True until LoginResult has stored its mark; a missing entry reads as 0, so a fresh install has
// the intro.
bool UI_Title_EventHandler::HasIntroVideo() {
  return platform::Services::Prefs().GetInt(kCompleteVideoIntroKey, 0) == 0;
}

// Swaps the video and its picture with the ordinary title elements. Hiding the video switches the
// parent of the login buttons back on, but each button keeps the state EnableLoginButton gave it.
void UI_Title_EventHandler::SetVisibleVideoIntro(bool bVisible) {
  if (video::VideoPlayer* pPlayer = m_IntroVideoPlayer.Get()) pPlayer->GetGameObject()->SetActive(bVisible);
  if (ui::Image* pImage = m_IntroVideoRenderer.Get()) pImage->GetGameObject()->SetActive(bVisible);
  for (const auto& element : m_NoneIntroElements) SetActive(element, !bVisible);
}

void UI_Title_EventHandler::PlayIntroVideo() {
  video::VideoPlayer* pPlayer = m_IntroVideoPlayer.Get();
  if (!pPlayer) {
    // With no player the intro counts as finished at once, so a wait on this flag does not hang.
    m_IsVideoFinished = true;
    return;
  }
  m_IsVideoFinished = false;
  // Subscribed once: the screen may play the intro again, and each end must count once.
  if (!m_bVideoEndSubscribed) {
    pPlayer->OnClipEnd().Add([this](video::VideoPlayer*) { OnVideoEnded(); });
    m_bVideoEndSubscribed = true;
  }
  pPlayer->Play();
  // A clip that never reports its end must not hold the title for good.
  m_CoroutineVideoCheck = StartRoutine(CorEndVideoCheck(static_cast<float>(pPlayer->Length()) + 1.f));
}

void UI_Title_EventHandler::OnVideoEnded() {
  m_IsVideoFinished = true;
  // The clip ended in time, so the check is no longer needed; left running, it could mark a replay
  // as finished too early.
  if (m_CoroutineVideoCheck) StopRoutine(m_CoroutineVideoCheck);
  m_CoroutineVideoCheck = {};
}

engine::Routine UI_Title_EventHandler::CorEndVideoCheck(float fSeconds) {
  co_await engine::WaitRealSeconds{fSeconds};
  // The routine is at its end, so its handle is dropped before the flag is set and OnVideoEnded
  // finds nothing to stop.
  m_CoroutineVideoCheck = {};
  m_IsVideoFinished = true;
}

// Formats both byte counts through GetSize and joins them with a slash, then hands the text to the
// other overload.
void UI_Title_EventHandler::SetDownLoadPopup(int64_t lSize, int64_t lTotalSize) {
  SetDownLoadPopup(VornaGlobal::GetSize(static_cast<double>(lSize)) + " / " +
                   VornaGlobal::GetSize(static_cast<double>(lTotalSize)));
}

void UI_Title_EventHandler::SetDownLoadPopup(const std::string& strDownload) {
  UI_Title_Download_EventHandler* pBox = m_DownLoadMessageBox.Get();
  if (!pBox) return;
  // Each progress text also opens the box, so callers need no separate call to show it.
  pBox->SelfObject()->SetActive(true);
  pBox->SetPercent(strDownload);
}

// Takes a string table key, not finished text, and changes the title without opening the box.
void UI_Title_EventHandler::SetMessageBoxTitle(const std::string& strKey) {
  if (UI_Title_Download_EventHandler* pBox = m_DownLoadMessageBox.Get()) {
    pBox->SetTitle(StringTableManager::Instance()->GetDefaultString(strKey));
  }
}

void UI_Title_EventHandler::HideDownLoadPopup() {
  if (UI_Title_Download_EventHandler* pBox = m_DownLoadMessageBox.Get()) pBox->SelfObject()->SetActive(false);
}

void UI_Title_EventHandler::ShowMessageBox(const std::string& strTitle, const std::string& strDesc,
                                           eMessageBoxType messageBoxType, std::function<void()> onSubmit,
                                           std::function<void()> onCancel) {
  UI_MessageBox_Title* pBox = m_MessageBox.Get();
  // Without the box nothing is shown and neither callback is run, so a caller must not count on an
  // answer.
  if (!pBox) return;
  // The texts and callbacks are handed over before the box is switched on, so it does not appear
  // with its earlier content.
  pBox->Show(strTitle, strDesc, false, messageBoxType, std::move(onSubmit), std::move(onCancel));
  pBox->SelfObject()->SetActive(true);
}
