#include "account/ui/UI_Title_EventHandler.h"

#include <string_view>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/ui/InputField.h"
#include "platform/video/VideoPlayer.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

engine::GameObject* Child(engine::GameObject& root, std::string_view strName) {
  return ui::FindInChildren(root, strName);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool bActive) {
  if (engine::GameObject* pObject = object.Get()) pObject->SetActive(bActive);
}

}  // namespace

void UI_Title_Download_EventHandler::SetPercent(const std::string& strText) {
  if (ui::Label* pLabel = m_progressMessage.Get()) pLabel->SetText(strText);
}

void UI_Title_Download_EventHandler::SetTitle(const std::string& strText) {
  if (ui::Label* pLabel = m_titleMessage.Get()) pLabel->SetText(strText);
}

void UI_Title_EventHandler::RegisterTemplate() {
  if (!assets::AssetRegistry::FindBuiltIn(kTemplateName)) {
    assets::AssetRegistry::RegisterBuiltIn({kTemplateName, assets::eAssetType::Template});
  }
  if (!assets::AssetRegistry::HasTemplate(kTemplateName)) {
    assets::AssetRegistry::RegisterTemplate(kTemplateName, &UI_Title_EventHandler::BuildTemplate);
  }
}

void UI_Title_EventHandler::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  AddChild(root, "Title_Logo");
  AddButton(root, "Button_TouchStart", "Label", "Touch to Start");
  engine::GameObject* pButtons = AddChild(root, "LoginButtons");
  AddButton(*pButtons, "Button_Google", "Label", "Google");
  AddButton(*pButtons, "Button_Facebook", "Label", "Facebook");
  AddButton(*pButtons, "Button_Guest", "Label", "Guest");
  AddButton(*pButtons, "Button_IOS", "Label", "Game Center");
  AddButton(*pButtons, "Button_Apple", "Label", "Apple");

  engine::GameObject* pDownload = AddChild(root, "DownLoadBox");
  auto* pBox = pDownload->AddComponent<UI_Title_Download_EventHandler>();
  pBox->m_titleMessage = AddLabel(*pDownload, "Label_DownLoadTitle", "Downloading");
  pBox->m_progressMessage = AddLabel(*pDownload, "Label_DownLoadProgress", "");

  engine::GameObject* pGuest = AddChild(root, "GuestLogin");
  AddChild(*pGuest, "Input_GuestID")->AddComponent<ui::InputField>();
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
  pHandler->m_NoneIntroElements = {Child(root, "Title_Logo"), pButtons, Child(root, "Label_Version")};
  pHandler->m_MessageBox = pMessageBox->GetComponent<UI_MessageBox_Title>();
}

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
  if (s_TitleInstance == this) s_TitleInstance = nullptr;
  if (s_Instance == this) s_Instance = nullptr;
}

void UI_Title_EventHandler::EnableLoginButton(bool bEnable) {
  SetActive(m_QZLoginObject, bEnable);
  SetActive(m_GuestLoginObject, false);
  if (ui::InputField* pField = m_GuestLoginInputField.Get()) pField->GetGameObject()->SetActive(false);
  for (const auto& button : m_arrLoginSystemButtonObject) SetActive(button, bEnable);
  SetActive(m_IOSButtonObject, false);
  SetActive(m_AppleButtonObject, false);
}

bool UI_Title_EventHandler::IsRememberMe() const {
  const engine::GameObject* pCheck = objRememberMe.Get();
  return pCheck && pCheck->ActiveSelf();
}

void UI_Title_EventHandler::IsRememberMe(bool bRemember) {
  engine::GameObject* pCheck = objRememberMe.Get();
  if (pCheck && pCheck->ActiveSelf() != bRemember) pCheck->SetActive(bRemember);
}

void UI_Title_EventHandler::LoginStart() {
  device::IPreferences& prefs = platform::Services::Prefs();
  if (ui::InputField* pEmail = m_InputEmail.Get()) pEmail->SetTextWithoutNotify(prefs.GetString(kLastEmailKey, ""));
  // No password is kept on this device, so the field starts empty.
  if (ui::InputField* pPassword = m_InputPassword.Get()) pPassword->SetTextWithoutNotify("");
  IsRememberMe(prefs.GetInt(kLastRememberMeKey, 0) == 1);

  // No sign-in provider that logs in by itself is on this device, so a remembered login of any
  // kind shows the choices, as a guest or partner login always does.
  EnableLoginButton(true);
}

bool UI_Title_EventHandler::HasIntroVideo() {
  return platform::Services::Prefs().GetInt(kCompleteVideoIntroKey, 0) == 0;
}

void UI_Title_EventHandler::SetVisibleVideoIntro(bool bVisible) {
  if (video::VideoPlayer* pPlayer = m_IntroVideoPlayer.Get()) pPlayer->GetGameObject()->SetActive(bVisible);
  if (ui::Image* pImage = m_IntroVideoRenderer.Get()) pImage->GetGameObject()->SetActive(bVisible);
  for (const auto& element : m_NoneIntroElements) SetActive(element, !bVisible);
}

void UI_Title_EventHandler::PlayIntroVideo() {
  video::VideoPlayer* pPlayer = m_IntroVideoPlayer.Get();
  if (!pPlayer) {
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
  if (m_CoroutineVideoCheck) StopRoutine(m_CoroutineVideoCheck);
  m_CoroutineVideoCheck = {};
}

engine::Routine UI_Title_EventHandler::CorEndVideoCheck(float fSeconds) {
  co_await engine::WaitRealSeconds{fSeconds};
  m_CoroutineVideoCheck = {};
  m_IsVideoFinished = true;
}

void UI_Title_EventHandler::SetDownLoadPopup(int64_t lSize, int64_t lTotalSize) {
  SetDownLoadPopup(VornaGlobal::GetSize(static_cast<double>(lSize)) + " / " +
                   VornaGlobal::GetSize(static_cast<double>(lTotalSize)));
}

void UI_Title_EventHandler::SetDownLoadPopup(const std::string& strDownload) {
  UI_Title_Download_EventHandler* pBox = m_DownLoadMessageBox.Get();
  if (!pBox) return;
  pBox->SelfObject()->SetActive(true);
  pBox->SetPercent(strDownload);
}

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
  if (!pBox) return;
  pBox->Show(strTitle, strDesc, false, messageBoxType, std::move(onSubmit), std::move(onCancel));
  pBox->SelfObject()->SetActive(true);
}
