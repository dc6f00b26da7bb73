/*
 * Builds three popups in code and runs their buttons, keeping the lasting results elsewhere: the
 * language in StringTableManager, the consent marks in the preferences and the alarm choices in
 * OptionManager. The path goes from language through agreement to push, whose confirm button
 * starts the login on the title handler. Each BuildTemplate puts the handler on the root and gives
 * it handles to the widgets it changes later. A popup starts the next step first and destroys its
 * own object last.
 */
#include "account/ui/UI_FirstRun.h"

#include <string>

#include "account/OptionManager.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "core/VornaString.h"
#include "core/states/TitleState.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::BindButton;

// Pages are passed with a leading slash, so trailing slashes of the base go first: a base ending
// in "site//" and "/privacy-policy" join as "site/privacy-policy". The empty test must come before
// back(), which is undefined on an empty string.
void OpenSitePage(const char* szPage) {
  std::string strSite = VornaString::WEB_SITE_URL;
  while (!strSite.empty() && strSite.back() == '/') strSite.pop_back();
  device::Application::OpenURL(strSite + szPage);
}

ui::Toggle* AddToggle(engine::GameObject& parent, const char* szName, const char* szText) {
  engine::GameObject* pToggle = AddChild(parent, szName);
  pToggle->AddComponent<ui::Image>();
  template_build::AddLabel(*pToggle, "Label", szText);
  return pToggle->AddComponent<ui::Toggle>();
}

}  // namespace

// ---- Language ----

void UI_LanguageSelect_Handler::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pHandler = root.AddComponent<UI_LanguageSelect_Handler>();
  // Refresh relies on this loop's order: the marker for language n is pushed as element n, so pass
  // 2 makes Button_Language_2 and fills m_arrSelectObject[2]. Skipping a language here would shift
  // the later markers.
  for (int n = 0; n < static_cast<int>(eStringCountry::COUNT); ++n) {
    const std::string strName = "Button_Language_" + std::to_string(n);
    const std::string strLabel(ToString(static_cast<eStringCountry>(n)));
    engine::GameObject* pButton = AddButton(root, strName.c_str(), "Label", strLabel.c_str());
    // n is captured by value, so each button keeps its own number after the loop has moved on.
    pButton->GetComponent<ui::Button>()->OnClick().Add([pHandler, n] { pHandler->OnClickLanguageSelect(n); });
    engine::GameObject* pMarker = AddChild(*pButton, "Select");
    pMarker->AddComponent<ui::Image>();
    pHandler->m_arrSelectObject.emplace_back(pMarker);
  }
  AddButton(root, "Button_OK", "Label", "OK", "STRING_BUTTON_CONFIRM");
  BindButton(root, "Button_OK", pHandler, &UI_LanguageSelect_Handler::OnClickOK);
}

// Compares each marker's index with the current language number, so at most one marker is switched
// on. A handle whose object is gone is passed over.
void UI_LanguageSelect_Handler::Refresh() {
  const int nCountry = static_cast<int>(StringTableManager::Instance()->COUNTRY());
  for (size_t i = 0; i < m_arrSelectObject.size(); ++i) {
    if (engine::GameObject* pMarker = m_arrSelectObject[i].Get()) pMarker->SetActive(static_cast<int>(i) == nCountry);
  }
}

// The range is tested before the cast to the enum, so a number such as -1 or COUNT itself leaves
// the language as it was. An accepted choice is applied at once, before OK is pressed.
void UI_LanguageSelect_Handler::OnClickLanguageSelect(int nLanguage) {
  if (nLanguage < 0 || nLanguage >= static_cast<int>(eStringCountry::COUNT)) return;
  StringTableManager::Instance()->COUNTRY(static_cast<eStringCountry>(nLanguage));
  Refresh();
}

// Nothing is stored here, as the pick was applied on its click; pressing OK without a pick keeps
// the current language.
void UI_LanguageSelect_Handler::OnClickOK() {
  TitleState::_MakeFirstRunScreen(UI_Agreement_Main::kTemplateName);
  engine::Destroy(SelfObject());
}

// ---- Terms and privacy ----

void UI_Agreement_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pHandler = root.AddComponent<UI_Agreement_Main>();
  AddButton(root, "Button_Terms", "Label", "Terms of Service");
  pHandler->m_TermsCheckImage = AddChild(root, "Check_Terms")->AddComponent<ui::Image>();
  AddButton(root, "Button_Privacy", "Label", "Privacy Policy");
  pHandler->m_PrivacyCheckImage = AddChild(root, "Check_Privacy")->AddComponent<ui::Image>();
  AddButton(root, "Button_DetailTerms", "Label", "View");
  AddButton(root, "Button_DetailPrivacy", "Label", "View");
  pHandler->m_AgreeButton = AddButton(root, "Button_Agree", "Label", "Agree")->GetComponent<ui::Button>();
  BindButton(root, "Button_Terms", pHandler, &UI_Agreement_Main::OnClickTerms);
  BindButton(root, "Button_Privacy", pHandler, &UI_Agreement_Main::OnClickPrivacy);
  BindButton(root, "Button_DetailTerms", pHandler, &UI_Agreement_Main::OnClickDetailTerms);
  BindButton(root, "Button_DetailPrivacy", pHandler, &UI_Agreement_Main::OnClickDetailPrivacy);
  BindButton(root, "Button_Agree", pHandler, &UI_Agreement_Main::OnClickAgree);
}

// Brings the widgets in line with the two flags, which start false: no tick is shown, and Agree
// stays disabled until _RefreshAgreeButton enables it.
void UI_Agreement_Main::Awake() {
  if (ui::Image* pImage = m_TermsCheckImage.Get()) pImage->GetGameObject()->SetActive(false);
  if (ui::Image* pImage = m_PrivacyCheckImage.Get()) pImage->GetGameObject()->SetActive(false);
  if (ui::Button* pButton = m_AgreeButton.Get()) pButton->SetInteractable(false);
}

void UI_Agreement_Main::OnClickTerms() {
  m_bTermsAgree = !m_bTermsAgree;
  if (ui::Image* pImage = m_TermsCheckImage.Get()) pImage->GetGameObject()->SetActive(m_bTermsAgree);
  _RefreshAgreeButton();
}

void UI_Agreement_Main::OnClickPrivacy() {
  m_bPrivacyAgree = !m_bPrivacyAgree;
  if (ui::Image* pImage = m_PrivacyCheckImage.Get()) pImage->GetGameObject()->SetActive(m_bPrivacyAgree);
  _RefreshAgreeButton();
}

void UI_Agreement_Main::_RefreshAgreeButton() {
  // Usable only while both are ticked: unticking one must take the consent back, or the terms
  // would be recorded as accepted without it.
  if (ui::Button* pButton = m_AgreeButton.Get()) pButton->SetInteractable(m_bTermsAgree && m_bPrivacyAgree);
}

void UI_Agreement_Main::OnClickDetailTerms() { OpenSitePage("/terms-and-conditions"); }

void UI_Agreement_Main::OnClickDetailPrivacy() { OpenSitePage("/privacy-policy"); }

// Tests the flags again instead of relying on the disabled button, since the preference written
// here is the record of consent. It is saved before the push screen is made, so quitting there
// doesn't lose it.
void UI_Agreement_Main::OnClickAgree() {
  if (!m_bTermsAgree || !m_bPrivacyAgree) return;
  platform::Services::Prefs().SetInt(TitleState::kTermsKey, 1);
  platform::Services::Prefs().Save();
  TitleState::_MakeFirstRunScreen(UI_Push_Main::kTemplateName);
  engine::Destroy(SelfObject());
}

// ---- Push notifications ----

void UI_Push_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pHandler = root.AddComponent<UI_Push_Main>();
  pHandler->m_ConetentsCheckToggle = AddToggle(root, "Toggle_Contents", "Game alerts");
  pHandler->m_NoticeCheckToggle = AddToggle(root, "Toggle_Notice", "Notices and events");
  pHandler->m_ConetentsCheckToggle->OnValueChanged().Add([pHandler](bool bOn) { pHandler->OnClickContentsAlarm(bOn); });
  pHandler->m_NoticeCheckToggle->OnValueChanged().Add([pHandler](bool bOn) { pHandler->OnClickNoticeAlarm(bOn); });
  AddButton(root, "Button_Confirm", "Label", "OK", "STRING_BUTTON_CONFIRM");
  BindButton(root, "Button_Confirm", pHandler, &UI_Push_Main::OnClickConfirm);
}

// Shows the stored options without raising OnValueChanged, which would run the alarm handlers and
// write the same options back.
void UI_Push_Main::OnEnable() {
  OptionManager* pOptions = OptionManager::Instance();
  if (ui::Toggle* pToggle = m_ConetentsCheckToggle.Get()) pToggle->SetIsOnWithoutNotify(pOptions->CONTENTS_ALARM());
  if (ui::Toggle* pToggle = m_NoticeCheckToggle.Get())
    pToggle->SetIsOnWithoutNotify(pOptions->NOTICE_AND_EVENT_ALARM());
  pOptions->SubscribeNoticeAlarm(true);
}

void UI_Push_Main::OnClickContentsAlarm(bool bOn) { OptionManager::Instance()->CONTENTS_ALARM(bOn); }

void UI_Push_Main::OnClickNoticeAlarm(bool bOn) { OptionManager::Instance()->NOTICE_AND_EVENT_ALARM(bOn); }

// The key marks that this screen was answered, whatever the toggles show; the choices themselves
// went to OptionManager as each toggle changed. With no title handler present the login isn't
// started from here, yet the popup still closes.
void UI_Push_Main::OnClickConfirm() {
  platform::Services::Prefs().SetInt(TitleState::kPushAgreeKey, 1);
  platform::Services::Prefs().Save();
  if (UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance()) pTitle->LoginStart();
  engine::Destroy(SelfObject());
}

void RegisterFirstRunTemplates() {
  assets::AssetRegistry::RegisterTemplate(UI_LanguageSelect_Handler::kTemplateName,
                                          &UI_LanguageSelect_Handler::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Agreement_Main::kTemplateName, &UI_Agreement_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Push_Main::kTemplateName, &UI_Push_Main::BuildTemplate);
}
