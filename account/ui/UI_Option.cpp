/*
 * Builds the options screen in code and runs its three pages: general settings, switches and
 * account. The builders create the widgets and bind them to page methods; the main screen then
 * shows the page whose index matches the selected tab and refreshes it. Data runs both ways
 * between widgets and managers: a refresh copies stored settings into widgets without raising
 * change events, and a change handler stores the new value and shows it. Linking, unlinking and
 * deleting an account answer through static callbacks that hold no page pointer, so an answer can
 * arrive after the screen has closed. Whether a partner account is linked is judged throughout by
 * the wallet in the shared user record.
 */
#include "account/ui/UI_Option.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "account/GameLoginSystem.h"
#include "account/NaverCafeManager.h"
#include "account/NetworkingController.h"
#include "account/OptionManager.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "account/ui/UI_Account.h"
#include "core/SoundManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "social/ChatMessageManager.h"
#include "stage/GameManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// The screen's boxes sit on the options screen's own layer.
void OptionBox(std::string strTitle, std::string strDesc, eMessageBoxType eType, std::function<void()> fnSubmit,
               std::string strSubmit = "", std::string strCancel = "") {
  UIManager::Instance()->OpenMessageBox(std::move(strTitle), std::move(strDesc), eType, std::move(fnSubmit), nullptr,
                                        eUIType::Pf_Ui_Priority_2, std::move(strSubmit), std::move(strCancel));
}

// Without a login system the answer is NONE. That matches neither a provider nor GUEST, so
// ProviderButton does nothing and the account page leaves its provider buttons as they are.
eLoginSystemType CurrentLoginType() {
  return GameLoginSystem::HasInstance() ? GameLoginSystem::Instance()->LOGIN_TYPE() : eLoginSystemType::NONE;
}

// A missing user record and a record without a wallet both read as empty text, which means "not
// linked" to the account page and to both handlers of the link form.
std::string Wallet() { return UserDataGlobal::userData ? UserDataGlobal::userData->wallet.value_or("") : ""; }

// The sign-out comes before the quit, while the login system can still act. Without a login system
// only the quit is left.
void LogOutAndQuit() {
  if (GameLoginSystem::HasInstance()) GameLoginSystem::Instance()->LogOut();
  device::Application::Quit();
}

// Reached from the guest box of ProviderButton. GUEST can only have been read from an existing
// login system, which is why the instance is used here without the test made elsewhere.
void LinkProvider(eLoginSystemType eType) {
  // The loading cover goes up before the link starts, because _OnLinkResult is what takes it down.
  // In the other order, an answer given at once would hide nothing and the cover would stay.
  if (UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance())
    pLoading->Show(Localised(std::string(ToString(eVornaString::STRING_RECEIVE_SERVER_DATA))));
  GameLoginSystem::Instance()->LinkAccount(eType, &UI_Option_NormalPage::_OnLinkResult);
}

// One provider button: sign out while signed in with one of its types, offer the link to a guest.
void ProviderButton(std::initializer_list<eLoginSystemType> listOwn, eLoginSystemType eLink, const char* szOutTitle,
                    const char* szInTitle) {
  // Example with the Google button, whose own types are GOOGLE and GOOGLE_PLAY: a GOOGLE_PLAY
  // player misses the first, matches the second and gets the sign-out box. A guest matches neither
  // and gets the link box.
  const eLoginSystemType eCurrent = CurrentLoginType();
  for (const eLoginSystemType eOwn : listOwn) {
    if (eCurrent != eOwn) continue;
    OptionBox(szOutTitle, "STRING_ACCOUNT_SIGNOUT", eMessageBoxType::OK_CANCEL, &LogOutAndQuit);
    return;
  }
  // A player signed in with some other provider ends here without a box, since a link is offered
  // to guests alone.
  if (eCurrent != eLoginSystemType::GUEST) return;
  // The link type is captured by value: the box runs this action after the function has returned
  // and its parameters are gone.
  OptionBox(szInTitle, "STRING_ACCOUNT_LINK", eMessageBoxType::OK_CANCEL, [eLink] { LinkProvider(eLink); });
}

// The partner's account calls; none before the partner client exists.
std::optional<AccountService> PartnerAccounts() {
  // The controller can exist before its HTTP client does, so both are tested. Callers take the
  // empty optional as the end of the click and show nothing.
  NetworkingController* pController = NetworkingController::Instance();
  if (!pController || !pController->clientHttp()) return std::nullopt;
  return pController->Get<AccountService>();
}

// Shows one of a provider button's two labels.
void ShowLabel(const engine::Handle<engine::GameObject>& hLogin, const engine::Handle<engine::GameObject>& hLogout,
               bool bLogout) {
  // Exactly one of the two is active. The logout label belongs to a player signed in with this
  // provider, for whom a click offers the sign-out.
  SetActive(hLogin, !bLogout);
  SetActive(hLogout, bLogout);
}

void Interactable(const engine::Handle<ui::Button>& hButton, bool bOn) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bOn);
}

// The toggle and its check mark, which shows while it is on.
void SetToggle(const engine::Handle<ui::Toggle>& hToggle, bool bOn) {
  ui::Toggle* pToggle = hToggle.Get();
  if (!pToggle) return;
  // Set silently because the change handlers call this too: a set that raised the event would run
  // the same handler again from inside itself.
  pToggle->SetIsOnWithoutNotify(bOn);
  // The mark is searched by name below the toggle, so it must carry the constant that
  // AddOptionToggle gives it. A toggle without such a child is still set, just without a mark.
  if (engine::GameObject* pCheck = ui::FindInChildren(*pToggle->GetGameObject(), UI_Option_AlarmPage::kCheckMark))
    pCheck->SetActive(bOn);
}

OptionManager* Options() { return OptionManager::Instance(); }

// ---- The template ----

ui::Slider* AddSlider(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pObject = AddChild(parent, szName);
  pObject->AddComponent<ui::Image>();
  return pObject->AddComponent<ui::Slider>();
}

// The options start as placeholder numbers: 3 gives the rows "0", "1" and "2". For the save
// interval RefreshDropDown later overwrites their texts but adds no rows, so this count limits how
// many delays can be listed. With 0 the caller adds its own rows, as the language list does.
ui::Dropdown* AddDropdown(engine::GameObject& parent, const char* szName, int nOptions) {
  engine::GameObject* pObject = AddChild(parent, szName);
  pObject->AddComponent<ui::Image>();
  auto* pDrop = pObject->AddComponent<ui::Dropdown>();
  pDrop->SetCaptionLabel(AddLabel(*pObject, "Label", ""));
  std::vector<std::string> listOption;
  for (int n = 0; n < nOptions; ++n) listOption.push_back(std::to_string(n));
  pDrop->AddOptions(listOption);
  return pDrop;
}

// A label that follows the string-table key, showing the text until the table is read.
ui::Label* AddKeyLabel(engine::GameObject& parent, const char* szName, const char* szText, const char* szKey) {
  ui::Label* pLabel = AddLabel(parent, szName, szText);
  auto* pConverter = pLabel->GetGameObject()->AddComponent<StringLanguageConverter>();
  pConverter->ENABLE_REFRESH(false);  // set the key without writing while the tree is built
  pConverter->STRING_KEY(szKey);
  pConverter->ENABLE_REFRESH(true);
  return pLabel;
}

// The check mark is created here under the name SetToggle looks for. The label follows its
// string-table key and needs no refresh by the page.
ui::Toggle* AddOptionToggle(engine::GameObject& parent, const char* szName, const char* szText, const char* szKey) {
  engine::GameObject* pObject = AddChild(parent, szName);
  pObject->AddComponent<ui::Image>();
  auto* pToggle = pObject->AddComponent<ui::Toggle>();
  AddKeyLabel(*pObject, "Label", szText, szKey);
  template_build::AddImage(*pObject, UI_Option_AlarmPage::kCheckMark);
  return pToggle;
}

ui::InputField* AddOptionInput(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pObject = AddChild(parent, szName);
  pObject->AddComponent<ui::Image>();
  return pObject->AddComponent<ui::InputField>();
}

// A provider button with its two labels.
ui::Button* AddProviderButton(engine::GameObject& parent, const char* szName, const char* szProvider,
                              engine::Handle<engine::GameObject>& hLogin, engine::Handle<engine::GameObject>& hLogout) {
  engine::GameObject* pButton = AddChild(parent, szName);
  pButton->AddComponent<ui::Image>();
  auto* pComponent = pButton->AddComponent<ui::Button>();
  const std::string strName(szProvider);
  // Both labels are created and handed back through the reference parameters, straight into the
  // page's fields. RefreshLoginButton chooses later which of them shows.
  hLogin = AddLabel(*pButton, "Login", (strName + " Login").c_str())->GetGameObject();
  hLogout = AddLabel(*pButton, "Logout", (strName + " Logout").c_str())->GetGameObject();
  return pComponent;
}

// Sliders and buttons are bound here once. The two drop-downs are left unbound, because the page
// adds their handlers in OnEnable and removes them in OnDisable; binding them here as well would
// run a handler twice for one choice.
UI_Option_NormalPage* BuildNormalPage(engine::GameObject& page) {
  auto* pPage = page.AddComponent<UI_Option_NormalPage>();
  AddKeyLabel(page, "Label_BGM", "Music", "STRING_OPTION_BGM");
  pPage->m_BGMSlider = AddSlider(page, "Slider_BGM");
  pPage->m_BGMSlider->OnValueChanged().Add(
      engine::Delegate<void(float)>::Bind(pPage, &UI_Option_NormalPage::OnBGMSliderChanged));
  AddKeyLabel(page, "Label_Effect", "Sound Effects", "STRING_OPTION_EFFECT");
  pPage->m_EffectSlider = AddSlider(page, "Slider_Effect");
  pPage->m_EffectSlider->OnValueChanged().Add(
      engine::Delegate<void(float)>::Bind(pPage, &UI_Option_NormalPage::OnEffectSliderChanged));
  AddKeyLabel(page, "Label_SaveTime", "Save Interval", "STRING_OPTION_SAVE_TIME");
  pPage->m_DropDown = AddDropdown(page, "Dropdown_SaveTime", UI_Option_Main::kSaveTimeOptions);
  engine::GameObject* pLanguage = AddChild(page, "Language");
  pPage->m_LanguageDropDownObject = pLanguage;
  AddKeyLabel(*pLanguage, "Label_Language", "Language", "STRING_OPTION_LANGUAGE");
  ui::Dropdown* pLanguageDrop = AddDropdown(*pLanguage, "Dropdown_Language", 0);
  // The rows follow the order of eStringCountry, so a row's index is the enum's value.
  // RefreshLanguageDropDown and OnLanguageDropDownChanged cast between the two; sorting this list
  // or leaving out a country would make them pick the wrong language.
  std::vector<std::string> listLanguage;
  for (int n = 0; n < static_cast<int>(eStringCountry::COUNT); ++n)
    listLanguage.emplace_back(ToString(static_cast<eStringCountry>(n)));
  pLanguageDrop->AddOptions(listLanguage);
  pPage->m_LanguageDropDown = pLanguageDrop;
  pPage->m_VersionLabel = AddLabel(page, "Label_Version", "");

  static constexpr struct {
    const char* m_szName;
    const char* m_szText;
    const char* m_szKey;
    void (UI_Option_NormalPage::*m_pMethod)();
  } kButtons[] = {
      {"Button_AccountInit", "Reset Account", "STRING_OPTION_ACCOUNT_INIT", &UI_Option_NormalPage::OnClickAccountInit},
      {"Button_Notice", "Notice", "STRING_OPTION_NOTICE", &UI_Option_NormalPage::OnClickNotice},
      {"Button_Question", "Question", "STRING_OPTION_QUESTION", &UI_Option_NormalPage::OnClickQuestion},
      {"Button_Terms", "Terms", "STRING_OPTION_TERMS", &UI_Option_NormalPage::OnClickTerms},
      {"Button_Restart", "Restart Stage", "STRING_OPTION_RESTART", &UI_Option_NormalPage::OnClickRestart},
      {"Button_Review", "Rate the Game", "STRING_OPTION_REVIEW", &UI_Option_NormalPage::OnClickReview},
  };
  // The button has to exist before it is bound, because BindButton is given only its name and its
  // parent. A new button on this page needs no more than a row in the table and a method without
  // parameters.
  for (const auto& button : kButtons) {
    AddButton(page, button.m_szName, "Label", button.m_szText, button.m_szKey);
    BindButton(page, button.m_szName, pPage, button.m_pMethod);
  }
  return pPage;
}

UI_Option_AlarmPage* BuildAlarmPage(engine::GameObject& page) {
  auto* pPage = page.AddComponent<UI_Option_AlarmPage>();
  // Each row ties a toggle to the page's handle field and to its change handler through member
  // pointers. A new switch needs a row here and a line in the page's Refresh, or it will not show
  // its stored setting.
  static constexpr struct {
    const char* m_szName;
    const char* m_szText;
    const char* m_szKey;
    engine::Handle<ui::Toggle> UI_Option_AlarmPage::*m_pToggle;
    void (UI_Option_AlarmPage::*m_pMethod)(bool);
  } kToggles[] = {
      {"Toggle_Mode", "Low Power Mode", "STRING_OPTION_MODE", &UI_Option_AlarmPage::m_ModeToggle,
       &UI_Option_AlarmPage::OnModeChanged},
      {"Toggle_SkillAction", "Skill Scenes", "STRING_OPTION_SKILL_ACTION", &UI_Option_AlarmPage::m_SkillActionToggle,
       &UI_Option_AlarmPage::OnSkillActionChanged},
      {"Toggle_Chat", "World Chat", "STRING_OPTION_CHAT", &UI_Option_AlarmPage::m_ChatToggle,
       &UI_Option_AlarmPage::OnChatChanged},
      {"Toggle_GuildChat", "Guild Chat", "STRING_OPTION_GUILD_CHAT", &UI_Option_AlarmPage::m_GuildChatToggle,
       &UI_Option_AlarmPage::OnGuildChatChanged},
      {"Toggle_NoticeAndEventAlarm", "Notices and Events", "STRING_OPTION_NOTICE_ALARM",
       &UI_Option_AlarmPage::m_NoticeAndEventAlarmToggle, &UI_Option_AlarmPage::OnNoticeAndEventAlarmChanged},
      {"Toggle_ContentsAlarm", "Content Alarms", "STRING_OPTION_CONTENTS_ALARM",
       &UI_Option_AlarmPage::m_ContentsAlarmToggle, &UI_Option_AlarmPage::OnContentsAlarmChanged},
  };
  for (const auto& toggle : kToggles) {
    ui::Toggle* pToggle = AddOptionToggle(page, toggle.m_szName, toggle.m_szText, toggle.m_szKey);
    pPage->*toggle.m_pToggle = pToggle;
    pToggle->OnValueChanged().Add(engine::Delegate<void(bool)>::Bind(pPage, toggle.m_pMethod));
  }
  return pPage;
}

UI_Option_AccountPage* BuildAccountPage(engine::GameObject& page) {
  auto* pPage = page.AddComponent<UI_Option_AccountPage>();
  AddKeyLabel(page, "Label_PlayerIDName", "Player ID", "STRING_OPTION_PLAYER_ID");
  pPage->m_PlayerIDLabel = AddLabel(page, "Label_PlayerID", "");
  AddKeyLabel(page, "Label_WalletName", "Wallet", "STRING_OPTION_WALLET");
  pPage->m_WalletAddrLabel = AddLabel(page, "Label_WalletAddr", "");

  engine::GameObject* pBinding = AddChild(page, "BindingAccount");
  // The form sits on the parent of both halves, not on either of them. Refresh hides one half or
  // the other, and the form's object stays active through both states.
  auto* pForm = pBinding->AddComponent<UI_Option_BindingAccount>();
  engine::GameObject* pLink = AddChild(*pBinding, "LinkQZAccount");
  pPage->m_ObjLinkQZAccount = pLink;
  AddLabel(*pLink, "Label_Email", "E-mail");
  pForm->inputEmail = AddOptionInput(*pLink, "Input_Email");
  AddLabel(*pLink, "Label_Password", "Password");
  ui::InputField* pPassword = AddOptionInput(*pLink, "Input_Password");
  pPassword->IS_SECRET(true);
  pForm->inputPassword = pPassword;
  AddButton(*pLink, "Button_SignIn", "Label", "Link Account");
  BindButton(*pLink, "Button_SignIn", pForm, &UI_Option_BindingAccount::OnClickSignIn);
  engine::GameObject* pUnlink = AddChild(*pBinding, "UnLinkQZAccount");
  pPage->m_ObjUnLickQZAccount = pUnlink;
  AddButton(*pUnlink, "Button_SignOut", "Label", "Unlink Account");
  BindButton(*pUnlink, "Button_SignOut", pForm, &UI_Option_BindingAccount::OnClickSignOut);

  pPage->m_FaceBookButton = AddProviderButton(page, "Button_FaceBook", "Facebook", pPage->m_FaceBookLoginObject,
                                              pPage->m_FaceBookLogoutObject);
  // The provider handlers are static methods of the general page, so they are added without an
  // object and work although that page is hidden while this one shows.
  pPage->m_FaceBookButton->OnClick().Add(&UI_Option_NormalPage::OnClickFaceBook);
  pPage->m_GoogleLoginButton =
      AddProviderButton(page, "Button_Google", "Google", pPage->m_GoogleLoginObject, pPage->m_GoogleLogoutObject);
  // The button's object is kept beside the component because RefreshLoginButton hides this button
  // entirely for some login types. The Facebook button is only enabled or disabled, so it needs no
  // such handle.
  pPage->m_GoogleLoginButtonObject = pPage->m_GoogleLoginButton->GetGameObject();
  pPage->m_GoogleLoginButton->OnClick().Add(&UI_Option_NormalPage::OnClickGoogle);
  pPage->m_GameCenterLoginButton = AddProviderButton(page, "Button_GameCenter", "Game Center",
                                                     pPage->m_GameCenterLoginObject, pPage->m_GameCenterLogoutObject);
  pPage->m_GameCenterLoginButtonObject = pPage->m_GameCenterLoginButton->GetGameObject();
  pPage->m_GameCenterLoginButton->OnClick().Add(&UI_Option_NormalPage::OnClickGameCenter);

  AddButton(page, "Button_AccountInit", "Label", "Reset Account", "STRING_OPTION_ACCOUNT_INIT");
  BindButton(page, "Button_AccountInit", pPage, &UI_Option_AccountPage::OnClickAccountInit);
  pPage->m_ButtonDeleteAccount =
      AddButton(page, "Button_DeleteAccount", "Label", "Delete Account")->GetComponent<ui::Button>();
  BindButton(page, "Button_DeleteAccount", pPage, &UI_Option_AccountPage::OnClickDeleteAccount);
  pPage->m_ButtonContactUs = AddButton(page, "Button_ContactUs", "Label", "Contact Us")->GetComponent<ui::Button>();
  BindButton(page, "Button_ContactUs", pPage, &UI_Option_AccountPage::OnClickContactUs);
  return pPage;
}

}  // namespace

// ---- Main screen ----

void UI_Option_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Option_Main>();
  AddKeyLabel(root, "Label_Title", "Options", "STRING_OPTION_TITLE");

  static constexpr const char* kTabText[kTabCount] = {"General", "Alarms", "Account"};
  static constexpr const char* kTabKey[kTabCount] = {"STRING_OPTION_TAB_NORMAL", "STRING_OPTION_TAB_ALARM",
                                                     "STRING_OPTION_TAB_ACCOUNT"};
  // The index n ties together a tab's button, its On and Off images and its page. The three arrays
  // must therefore be filled in the same order.
  for (int n = 0; n < kTabCount; ++n) {
    const std::string strName = kTabButton + std::to_string(n);
    engine::GameObject* pTab = AddButton(root, strName.c_str(), "Label", kTabText[n], kTabKey[n]);
    // The index is captured by value: the click comes long after the loop has ended, when a
    // reference to n would be dangling.
    pTab->GetComponent<ui::Button>()->OnClick().Add([pMain, n] { pMain->OnClickTab(n); });
    pMain->m_arrTabOn.emplace_back(template_build::AddImage(*pTab, "On"));
    pMain->m_arrTabOff.emplace_back(template_build::AddImage(*pTab, "Off"));
  }
  // Pages are appended in the order of the tab texts: 0 is General, 1 is Alarms, 2 is Account.
  // Swapping two of these lines would open the wrong page behind a tab.
  pMain->m_arrPage.emplace_back(BuildNormalPage(*AddChild(root, "Page_Normal")));
  pMain->m_arrPage.emplace_back(BuildAlarmPage(*AddChild(root, "Page_Alarm")));
  pMain->m_arrPage.emplace_back(BuildAccountPage(*AddChild(root, "Page_Account")));

  AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pMain, &UI_Option_Main::OnClickExit);
}

// With m_nSelectTab at 1, the On image of tab 1 and the Off images of tabs 0 and 2 show, the alarm
// page is activated and refreshed, and the other two pages are switched off.
void UI_Option_Main::RefreshTab() {
  for (size_t n = 0; n < m_arrTabOn.size(); ++n) SetActive(m_arrTabOn[n], static_cast<int>(n) == m_nSelectTab);
  for (size_t n = 0; n < m_arrTabOff.size(); ++n) SetActive(m_arrTabOff[n], static_cast<int>(n) != m_nSelectTab);
  UI_Option_BasePage* pSelected = nullptr;
  for (size_t n = 0; n < m_arrPage.size(); ++n) {
    UI_Option_BasePage* pPage = m_arrPage[n].Get();
    // A page that no longer exists is passed over but its slot still counts, so the remaining
    // pages keep matching their tabs.
    if (!pPage) continue;
    const bool bSelected = static_cast<int>(n) == m_nSelectTab;
    pPage->SelfObject()->SetActive(bSelected);
    if (!bSelected) continue;
    pPage->Refresh();
    pSelected = pPage;
  }
  if (pSelected) pSelected->Refresh();
}

// The index comes from the tab buttons and runs from 0 to kTabCount - 1. It is not checked: a
// value outside the arrays would light no tab and hide all the pages.
void UI_Option_Main::OnClickTab(int nTab) {
  m_nSelectTab = nTab;
  RefreshTab();
}

void UI_Option_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- General page ----

void UI_Option_NormalPage::OnEnable() {
  // Handlers are added at every enable, so OnDisable has to remove them. Otherwise a page shown
  // for the second time would answer one choice twice.
  if (ui::Dropdown* pDrop = m_DropDown.Get())
    pDrop->OnValueChanged().Add(engine::Delegate<void(int)>::Bind(this, &UI_Option_NormalPage::OnDropDownChanged));
  if (ui::Dropdown* pDrop = m_LanguageDropDown.Get())
    pDrop->OnValueChanged().Add(
        engine::Delegate<void(int)>::Bind(this, &UI_Option_NormalPage::OnLanguageDropDownChanged));
}

// Clear empties the drop-down's whole listener list, not only this page's entry. A handler
// attached from elsewhere would be lost the first time the page is hidden.
void UI_Option_NormalPage::OnDisable() {
  for (const auto* pHandle : {&m_DropDown, &m_LanguageDropDown}) {
    if (ui::Dropdown* pDrop = pHandle->Get()) pDrop->OnValueChanged().Clear();
  }
}

void UI_Option_NormalPage::Refresh() {
  SetActive(m_LanguageDropDownObject, true);
  const SoundManager* pSound = SoundManager::Instance();
  // Set without the change event: showing the stored volumes is no move of the slider.
  if (ui::Slider* pSlider = m_BGMSlider.Get()) pSlider->SetValueWithoutNotify(pSound->BGM_VOLUME());
  if (ui::Slider* pSlider = m_EffectSlider.Get()) pSlider->SetValueWithoutNotify(pSound->EFFECT_VOLUME());
  SetText(m_VersionLabel, platform::Services::Device().AppVersion());
  RefreshDropDown();
  RefreshLanguageDropDown();
}

void UI_Option_NormalPage::RefreshDropDown() {
  ui::Dropdown* pDrop = m_DropDown.Get();
  if (!pDrop) return;
  const std::string strUnit = Localised(std::string(ToString(eVornaString::STRING_SECOND)));
  // This is a reference to the drop-down's own list. The rows are rewritten in place and their
  // number stays as the template made it.
  std::vector<std::string>& listOption = pDrop->Options();
  size_t nOption = 0;
  for (const auto& [eTime, fSeconds] : Options()->DIC_SAVE_REQUEST_TIME()) {
    // Entries without a positive delay get no row, and entries beyond the last row are dropped.
    // The row counter moves only for entries that are kept, so delays of, say, 0, 5 and 10 put 5
    // into row 0 and 10 into row 1. Written as a negation, the test would skip a NaN as well.
    if (!(fSeconds > 0) || nOption >= listOption.size()) continue;
    // The cast cuts off fractions, so a delay of 2.5 would be listed as 2.
    listOption[nOption++] = std::to_string(static_cast<int>(fSeconds)) + strUnit;
  }
  // The selection is set without the event because OnDropDownChanged ends by calling this method.
  // Raising the event here would send the two round in a circle.
  pDrop->SetValueWithoutNotify(static_cast<int>(Options()->SAVE_REQUEST_TIME()));
  pDrop->RefreshShownValue();
  // Written after RefreshShownValue so that this text is the one left standing: the caption shows
  // the delay the option manager reports, whatever the selected row says.
  if (ui::Label* pCaption = pDrop->CaptionLabel())
    pCaption->SetText(std::to_string(static_cast<int>(Options()->GetCurrentSelectRequestTime())) + strUnit);
}

void UI_Option_NormalPage::RefreshLanguageDropDown() {
  ui::Dropdown* pDrop = m_LanguageDropDown.Get();
  if (!pDrop) return;
  // The country's enum value serves as the row index. The set is silent, so showing the current
  // language does not change it again or send another refresh broadcast.
  pDrop->SetValueWithoutNotify(static_cast<int>(StringTableManager::Instance()->COUNTRY()));
  pDrop->RefreshShownValue();
}

void UI_Option_NormalPage::OnBGMSliderChanged(float fValue) {
  SoundManager* pSound = SoundManager::Instance();
  // A value equal to the stored one ends here, which spares a save when nothing has moved. The
  // comparison is exact, so during a drag even the smallest step is stored and saved at once.
  if (fValue == pSound->BGM_VOLUME()) return;
  pSound->BGM_VOLUME(fValue);
  pSound->Save();
}

void UI_Option_NormalPage::OnEffectSliderChanged(float fValue) {
  SoundManager* pSound = SoundManager::Instance();
  if (fValue == pSound->EFFECT_VOLUME()) return;
  pSound->EFFECT_VOLUME(fValue);
  pSound->Save();
}

void UI_Option_NormalPage::OnDropDownChanged(int nIndex) {
  (void)nIndex;
  // Saves keep their fixed delay whatever is chosen: the choice is recorded and the drop-down
  // goes back to the delay in force.
  Options()->SAVE_REQUEST_TIME(eSaveRequestTime::TIME_5);
  RefreshDropDown();
}

void UI_Option_NormalPage::OnLanguageDropDownChanged(int nIndex) {
  // Checked before the cast, so an index such as -1 or one equal to COUNT never becomes a country.
  // The language then stays as it is and nothing is broadcast.
  if (nIndex < 0 || nIndex >= static_cast<int>(eStringCountry::COUNT)) return;
  StringTableManager::Instance()->COUNTRY(static_cast<eStringCountry>(nIndex));
  RefreshLanguageDropDown();
  // Sent last, after the new country is in place, so that whatever redraws its text in answer
  // already reads the new language.
  BroadcastRefreshMessage();
}

void UI_Option_NormalPage::OnClickAccountInit() {
  widget_util::OpenScreen(eUIType::Pf_Ui_Account_Init, eUIType::Pf_Ui_Priority_2);
}

void UI_Option_NormalPage::AccountInitProcess() { UI_Account_Init_Main::AccountInitProcess(kDeletingText); }

void UI_Option_NormalPage::OnClickNotice() { NaverCafeManager::Instance()->OpenHome(); }

void UI_Option_NormalPage::OnClickQuestion() { NaverCafeManager::Instance()->OpenHome(); }

void UI_Option_NormalPage::OnClickTerms() {
  NaverCafeManager::Instance()->OpenArticleID(eArticleIDType::TERMS_OF_SERVICE);
}

void UI_Option_NormalPage::OnClickRestart() {
  // The restart comes before the save below; in the other order the file would hold the state from
  // before the restart.
  if (GameManager::HasInstance()) GameManager::Instance()->RestartStage();
  // Written at once: the restart is kept even when the app closes right after it.
  const ClientNetworkManager* pClient =
      ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance() : nullptr;
  const VirtualServerManager* pServer = pClient ? pClient->VIRTUAL_SERVER() : nullptr;
  // The client manager, its virtual server and the database may each be absent. The stage is then
  // restarted all the same, only without the immediate write.
  if (pServer && pServer->DATABASE()) pServer->DATABASE()->Save();
}

void UI_Option_NormalPage::OnClickReview() {
  // The store page opens from the submit action alone. Its address is the fixed prefix with the
  // package id appended directly, so the prefix must already end in whatever has to stand before
  // the id.
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_FAIL, eMessageBoxDescType::STRING_MSG_REVIEW_REQUEST,
      eMessageBoxType::OK_CANCEL,
      [] { device::Application::OpenURL(std::string(kReviewAddress) + VornaString::STORE_PACKAGE_ID); }, nullptr,
      eUIType::Pf_Ui_Priority_2);
}

void UI_Option_NormalPage::OnClickFaceBook() {
  ProviderButton({eLoginSystemType::FACEBOOK}, eLoginSystemType::FACEBOOK, "LOG OUT", "LOG IN");
}

void UI_Option_NormalPage::OnClickGameCenter() {
  // A guest links the game platform's account here too, as the Google button does.
  ProviderButton({eLoginSystemType::GAME_CENTER}, eLoginSystemType::GOOGLE_PLAY, "LOGOUT", "LOGIN");
}

// Two login types count as Google here, and either one leads to the sign-out box. A guest's link
// goes through GOOGLE_PLAY.
void UI_Option_NormalPage::OnClickGoogle() {
  ProviderButton({eLoginSystemType::GOOGLE, eLoginSystemType::GOOGLE_PLAY}, eLoginSystemType::GOOGLE_PLAY, "LOGOUT",
                 "LOGIN");
}

// Receives the result of LinkProvider. A 1 shows the success box, -1 and -2 both show the "already
// linked" box, and other codes show no box at all.
void UI_Option_NormalPage::_OnLinkResult(int nResult) {
  // The answer may come when the UI manager is already gone, in which case there is neither a
  // cover to hide nor a place for a box.
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  // Done before the code is looked at, so the loading cover also goes away for results that open
  // no box.
  pUI->HideMiniLoading();
  if (nResult == 1) {
    pUI->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_SUCCESS,
                        eMessageBoxDescType::STRING_MSG_AUTH_LINK_SUCCESS, eMessageBoxType::OK, nullptr, nullptr,
                        eUIType::Pf_Ui_Priority_2);
  } else if (nResult == -1 || nResult == -2) {
    pUI->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_WARNING,
                        eMessageBoxDescType::STRING_MSG_AUTH_LINK_ALREADY, eMessageBoxType::OK, nullptr, nullptr,
                        eUIType::Pf_Ui_Priority_2);
  }
}

// ---- Alarm page ----

void UI_Option_AlarmPage::Refresh() {
  // Skill scenes, world chat and guild chat are stored as "off" flags and are inverted for
  // display: CHAT_OFF false shows the chat toggle on. The other three settings are shown as
  // stored. The change handlers must invert the same three, or a switch would jump back after a
  // click.
  const OptionManager* pOptions = Options();
  SetToggle(m_ModeToggle, pOptions->MODE_TYPE());
  SetToggle(m_SkillActionToggle, !pOptions->SKILL_ACTION_OFF());
  SetToggle(m_ChatToggle, !pOptions->CHAT_OFF());
  SetToggle(m_GuildChatToggle, !pOptions->GUILD_CHAT_OFF());
  SetToggle(m_NoticeAndEventAlarmToggle, pOptions->NOTICE_AND_EVENT_ALARM());
  SetToggle(m_ContentsAlarmToggle, pOptions->CONTENTS_ALARM());
}

void UI_Option_AlarmPage::OnModeChanged(bool bOn) {
  Options()->MODE_TYPE(bOn);
  // The toggle is set from the option manager, not from bOn. Should the manager keep a different
  // value, the switch shows what is really in force.
  SetToggle(m_ModeToggle, Options()->MODE_TYPE());
}

void UI_Option_AlarmPage::OnSkillActionChanged(bool bOn) {
  Options()->SKILL_ACTION_OFF(!bOn);
  SetToggle(m_SkillActionToggle, !Options()->SKILL_ACTION_OFF());
  // The background receives the stored "off" flag, the opposite of the toggle: switching skill
  // scenes on passes false.
  if (GameManager::HasInstance()) GameManager::Instance()->SetSamuraiBackground(Options()->SKILL_ACTION_OFF());
}

void UI_Option_AlarmPage::OnChatChanged(bool bOn) {
  Options()->CHAT_OFF(!bOn);
  SetToggle(m_ChatToggle, !Options()->CHAT_OFF());
  // Refreshed only after the flag is stored, so the chat is redrawn under the new setting. The
  // guild chat handler keeps the same order.
  if (ChatMessageManager::HasInstance()) ChatMessageManager::Instance()->RefreshChat(false);
}

void UI_Option_AlarmPage::OnGuildChatChanged(bool bOn) {
  Options()->GUILD_CHAT_OFF(!bOn);
  SetToggle(m_GuildChatToggle, !Options()->GUILD_CHAT_OFF());
  if (ChatMessageManager::HasInstance()) ChatMessageManager::Instance()->RefreshGuildChat(false);
}

void UI_Option_AlarmPage::OnNoticeAndEventAlarmChanged(bool bOn) {
  Options()->NOTICE_AND_EVENT_ALARM(bOn);
  SetToggle(m_NoticeAndEventAlarmToggle, Options()->NOTICE_AND_EVENT_ALARM());
}

void UI_Option_AlarmPage::OnContentsAlarmChanged(bool bOn) {
  Options()->CONTENTS_ALARM(bOn);
  SetToggle(m_ContentsAlarmToggle, Options()->CONTENTS_ALARM());
}

// ---- Account page ----

void UI_Option_AccountPage::Refresh() {
  // One test decides both halves, so either the link form or the unlink button shows, never both
  // and never neither.
  const bool bLinked = !Wallet().empty();
  SetActive(m_ObjLinkQZAccount, !bLinked);
  SetActive(m_ObjUnLickQZAccount, bLinked);
  // Without a user of one's own the label keeps the text it had.
  if (const UserData* pSelf = SelfUser()) SetText(m_PlayerIDLabel, std::to_string(pSelf->USER_INSTANCE().USER_ID()));
  SetText(m_WalletAddrLabel, Wallet());
  RefreshLoginButton();
}

// The button of the provider in use stays clickable and shows its logout label. The others are
// disabled or hidden, matching ProviderButton, which ignores a click on a provider the signed-in
// player does not use.
void UI_Option_AccountPage::RefreshLoginButton() {
  switch (CurrentLoginType()) {
    case eLoginSystemType::GOOGLE:
    case eLoginSystemType::GOOGLE_PLAY:
      Interactable(m_FaceBookButton, false);
      ShowLabel(m_FaceBookLoginObject, m_FaceBookLogoutObject, false);
      SetActive(m_GoogleLoginButtonObject, true);
      Interactable(m_GoogleLoginButton, true);
      ShowLabel(m_GoogleLoginObject, m_GoogleLogoutObject, true);
      SetActive(m_GameCenterLoginButtonObject, false);
      break;
    case eLoginSystemType::FACEBOOK:
      Interactable(m_FaceBookButton, true);
      ShowLabel(m_FaceBookLoginObject, m_FaceBookLogoutObject, true);
      SetActive(m_GoogleLoginButtonObject, true);
      Interactable(m_GoogleLoginButton, false);
      ShowLabel(m_GoogleLoginObject, m_GoogleLogoutObject, false);
      SetActive(m_GameCenterLoginButtonObject, false);
      break;
    case eLoginSystemType::GAME_CENTER:
      Interactable(m_FaceBookButton, false);
      ShowLabel(m_FaceBookLoginObject, m_FaceBookLogoutObject, false);
      SetActive(m_GoogleLoginButtonObject, false);
      SetActive(m_GameCenterLoginButtonObject, true);
      Interactable(m_GameCenterLoginButton, true);
      ShowLabel(m_GameCenterLoginObject, m_GameCenterLogoutObject, true);
      break;
    // GUEST, NONE and other types change nothing: the buttons stay as the template or the previous
    // call left them.
    default:
      break;
  }
}

void UI_Option_AccountPage::OnClickAccountInit() {
  widget_util::OpenScreen(eUIType::Pf_Ui_Account_Init, eUIType::Pf_Ui_Priority_2);
}

void UI_Option_AccountPage::OnClickDeleteAccount() {
  // The box reads both keys from the string table.
  OptionBox(
      kDeleteTitleKey, kDeleteContentKey, eMessageBoxType::OK_CANCEL,
      [] {
        // The partner client and the session token are fetched when the box is confirmed, not when
        // it opens, so the request uses what is valid at that moment.
        std::optional<AccountService> accounts = PartnerAccounts();
        if (!accounts) return;
        // Two flags come back: whether the call went through and what it answered. Only both
        // together count as a deletion; a call that went through but answered false leaves the
        // game running.
        accounts->DeleteAccount(UserDataGlobal::SessionToken(), [](bool bSuccess, const std::string&, bool bResult) {
          _OnDeleteAccount(bSuccess && bResult);
        });
      },
      "Delete Account", "Cancel");
}

void UI_Option_AccountPage::_OnDeleteAccount(bool bResult) {
  if (!bResult) return;
  // Both the stopped time scale and the flag below must be set before LogOutAndQuit, so that
  // whatever still runs on the way out finds them in place. A deletion that failed has returned
  // above and touches neither.
  engine::Engine::Instance().SetTimeScale(0);
  // The store writes nothing more of a deleted account.
  VornaGlobal::isMaintenance = true;
  LogOutAndQuit();
}

// The string table holds the address itself, not just a caption, so each language can lead to its
// own contact page.
void UI_Option_AccountPage::OnClickContactUs() { device::Application::OpenURL(Localised(kContactKey)); }

void UI_Option_AccountPage::SignOut() { LogOutAndQuit(); }

// ---- Partner-account link form ----

void UI_Option_BindingAccount::OnClickSignIn() {
  const ui::InputField* pEmail = inputEmail.Get();
  const ui::InputField* pPassword = inputPassword.Get();
  // Nothing is sent, and no message appears, unless both fields are filled and no wallet is linked
  // yet. The wallet test keeps an account that is already linked from being bound again.
  if (!pEmail || !pPassword || pEmail->Text().empty() || pPassword->Text().empty() || !Wallet().empty()) return;
  std::optional<AccountService> accounts = PartnerAccounts();
  if (!accounts) return;
  accounts->BindingAccount(
      UserDataGlobal::SessionToken(), pEmail->Text(), pPassword->Text(),
      [](bool, const std::string&, std::optional<UserDataModel> record) { _OnBindingAccount(std::move(record)); });
}

void UI_Option_BindingAccount::_OnBindingAccount(std::optional<UserDataModel> record) {
  if (!record) return;
  // The record is replaced before the wallet is read, because Wallet() looks into this very
  // record. A record that arrives without a wallet therefore means the link was refused, while a
  // missing record returns above and keeps the old one.
  UserDataGlobal::userData = std::move(record);
  if (Wallet().empty()) {
    OptionBox("LINK ACCOUNT FALIED", "CANT LINK THE ACCOUNT!", eMessageBoxType::OK, nullptr);
    return;
  }
  OptionBox("LINK ACCOUNT SUCCESS", "LINKED THE ACCOUNT! PLEASE REOPEN THE GAME", eMessageBoxType::OK, &LogOutAndQuit);
}

void UI_Option_BindingAccount::OnClickSignOut() {
  // The mirror of the test in OnClickSignIn: without a linked wallet there is nothing to undo.
  if (Wallet().empty()) return;
  std::optional<AccountService> accounts = PartnerAccounts();
  if (!accounts) return;
  accounts->UnbindingAccount(UserDataGlobal::SessionToken(), [](bool bSuccess, const std::string&, bool bResult) {
    _OnUnbindingAccount(bSuccess && bResult);
  });
}

// The user record is not changed here. The success box leads to LogOutAndQuit instead, and the
// player is asked to open the game again. Unlike a link that brings no record, a failed unlink is
// always reported.
void UI_Option_BindingAccount::_OnUnbindingAccount(bool bResult) {
  if (bResult) {
    OptionBox("UNLINK ACCOUNT SUCCESS", "UNLINKED THE ACCOUNT! PLEASE REOPEN THE GAME", eMessageBoxType::OK,
              &LogOutAndQuit);
    return;
  }
  OptionBox("UNLINK ACCOUNT FALIED", "CANT UNLINK THE ACCOUNT!", eMessageBoxType::OK, nullptr);
}

// Has to run before the options screen is first opened, since the screen is found by this template
// name.
void RegisterOptionTemplates() {
  assets::AssetRegistry::RegisterTemplate(UI_Option_Main::kTemplateName, &UI_Option_Main::BuildTemplate);
}
