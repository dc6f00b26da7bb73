// The options screen: tabs and their pages, the save interval and language drop-downs, the
// volume sliders, the alarm switches, the sign-in provider buttons, the account deletion, the
// partner-account link form and the store review.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "account/GameLoginSystem.h"
#include "account/OptionManager.h"
#include "account/UserDataGlobal.h"
#include "account/ui/UI_Account.h"
#include "account/ui/UI_Option.h"
#include "core/SoundManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringLanguageConverter.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/device/Application.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "social/ChatMessageManager.h"

namespace {

constexpr const char* kOptionStrings = R"([
  {"KEY": "STRING_SECOND", "ENGLISH": " sec", "KOREA": "초"},
  {"KEY": "STRING_OPTION_TITLE", "ENGLISH": "Options", "KOREA": "옵션"}])";
constexpr int64_t kOptionUserID = 9007199254740993;

// Counts its refreshes and how many of them came while its object was shown.
class CountingPage final : public UI_Option_BasePage {
 public:
  void Refresh() override {
    ++m_nRefresh;
    if (SelfObject()->ActiveInHierarchy()) ++m_nShownRefresh;
  }
  int m_nRefresh = 0;
  int m_nShownRefresh = 0;
};

class CountingReceiver final : public CacheObject, public IRefreshMessageReceiver {
 public:
  void Refresh() override { ++m_nRefresh; }
  int m_nRefresh = 0;
};

// A provider of any login type: links report the configured result, credentials note their type.
class FakeLogin final : public IGameLogin {
 public:
  FakeLogin(eLoginSystemType eType, std::vector<eLoginSystemType>& listCredential, int& nLinkResult, int& nLogout)
      : m_eType(eType), m_listCredential(listCredential), m_nLinkResult(nLinkResult), m_nLogout(nLogout) {}
  void InitData() override {}
  void Login(LoginResultAction result) override { result(true); }
  void Logout() override { ++m_nLogout; }
  engine::Routine MakeCredential() override {
    m_listCredential.push_back(m_eType);
    co_return;
  }
  std::optional<services::stCloudCredential> GetCredential() const override {
    return services::stCloudCredential{"platform", "proof"};
  }
  engine::Routine Linking(std::optional<services::stCloudCredential>, LinkResultAction result) override {
    result(m_nLinkResult);
    co_return;
  }
  bool IS_LOGIN() const override { return true; }
  bool READY() const override { return true; }
  std::string GetUserID() const override { return "user"; }

 private:
  eLoginSystemType m_eType;
  std::vector<eLoginSystemType>& m_listCredential;
  int& m_nLinkResult;
  int& m_nLogout;
};

class OptionScreenTest : public ScreenTestFixture {
 protected:
  void SetUp() override {
    ScreenTestFixture::SetUp();
    StringTableManager::Instance()->_LoadStringTable(kOptionStrings);
    OptionManager::Instance();
    SoundManager::Instance();
    RegisterOptionTemplates();
    device::Application::Reset();
  }
  void TearDown() override {
    UserDataGlobal::userData.reset();
    VornaGlobal::isMaintenance = false;
    device::Application::Reset();
    world.SetTimeScale(1);
    ScreenTestFixture::TearDown();
  }

  UI_Option_Main* OpenScreen() {
    m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Option, nullptr, false);
    Frames(2);
    stUIStatus status;
    if (!m_pUI->GetLoadUI(eUIType::Pf_Ui_Option, status) || !status.UI_OBJECT) return nullptr;
    m_pScreen = status.UI_OBJECT.Get();
    return m_pScreen->GetComponent<UI_Option_Main>();
  }
  template <class T>
  T* Widget(const std::string& strPath) const {
    return ui::FindWidget<T>(*m_pScreen, strPath);
  }
  bool Press(const char* szPath) const { return Click(*m_pScreen, szPath); }
  // Makes every login type's provider a fake, then signs in with the type.
  void SignInAs(eLoginSystemType eType) {
    GameLoginSystem* pLogins = GameLoginSystem::Instance();
    for (int n = 1; n <= static_cast<int>(eLoginSystemType::APPLE); ++n) {
      const auto eEach = static_cast<eLoginSystemType>(n);
      pLogins->AddGameLogin(eEach, std::make_unique<FakeLogin>(eEach, m_listCredential, m_nLinkResult, m_nLogout));
    }
    pLogins->SetLoginSystem(eType);
  }
  const UIManager::stMessageBoxData* LastBox() const {
    const auto& listBox = m_pUI->MESSAGE_BOX_DATA();
    return listBox.empty() ? nullptr : &listBox.back();
  }

  engine::GameObject* m_pScreen = nullptr;
  std::vector<eLoginSystemType> m_listCredential;
  int m_nLinkResult = 1;
  int m_nLogout = 0;
};

TEST_F(OptionScreenTest, TheSelectedTabIsShownAndItsPageRefreshedTwiceTheOthersHidden) {
  engine::GameObject* pRoot = engine::GameObject::Create("Options");
  pRoot->SetActive(false);
  auto* pMain = pRoot->AddComponent<UI_Option_Main>();
  std::vector<CountingPage*> listPage;
  for (int n = 0; n < 3; ++n) {
    engine::GameObject* pTab = engine::GameObject::Create("Tab", pRoot->GetTransform());
    pMain->m_arrTabOn.emplace_back(engine::GameObject::Create("On", pTab->GetTransform()));
    pMain->m_arrTabOff.emplace_back(engine::GameObject::Create("Off", pTab->GetTransform()));
    listPage.push_back(engine::GameObject::Create("Page", pRoot->GetTransform())->AddComponent<CountingPage>());
    pMain->m_arrPage.emplace_back(listPage.back());
  }
  pMain->m_arrTabOff[2] = nullptr;  // a missing object is skipped
  pMain->m_nSelectTab = 1;
  pRoot->SetActive(true);

  const auto fnExpect = [&](int nSelected, const std::vector<int>& listRefresh) {
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(pMain->m_arrTabOn[n]->ActiveSelf(), n == nSelected);
      if (pMain->m_arrTabOff[n]) {
        EXPECT_EQ(pMain->m_arrTabOff[n]->ActiveSelf(), n != nSelected);
      }
      EXPECT_EQ(listPage[n]->SelfObject()->ActiveSelf(), n == nSelected);
      EXPECT_EQ(listPage[n]->m_nRefresh, listRefresh[n]);
      EXPECT_EQ(listPage[n]->m_nShownRefresh, listRefresh[n]);
    }
  };
  fnExpect(1, {0, 2, 0});
  pMain->OnClickTab(2);
  fnExpect(2, {0, 2, 2});
}

TEST_F(OptionScreenTest, EveryIntervalChoiceShowsTheThreeSecondEntryAgain) {
  ASSERT_TRUE(OpenScreen());
  auto* pDrop = Widget<ui::Dropdown>("Page_Normal/Dropdown_SaveTime");
  ASSERT_TRUE(pDrop);
  EXPECT_EQ(pDrop->Options(), (std::vector<std::string>{"1 sec", "3 sec", "5 sec", "10 sec", "30 sec", "60 sec"}));
  for (int nChoice : {5, 0, 2}) {
    SCOPED_TRACE(nChoice);
    pDrop->SetValue(nChoice);
    EXPECT_EQ(pDrop->Value(), 1);
    EXPECT_EQ(pDrop->CaptionLabel()->Text(), "3 sec");
    EXPECT_EQ(OptionManager::Instance()->SAVE_REQUEST_TIME(), eSaveRequestTime::TIME_3);
  }

  // Hidden, the page listens no more: a choice stays as it was made.
  m_pScreen->GetComponent<UI_Option_Main>()->OnClickTab(1);
  pDrop->SetValue(4);
  EXPECT_EQ(pDrop->Value(), 4);
}

TEST_F(OptionScreenTest, ASliderMovedToItsOwnVolumeStoresNothingAndAnyOtherStoresBoth) {
  ASSERT_TRUE(OpenScreen());
  SoundManager* pSound = SoundManager::Instance();
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.DeleteKey("BGM_VOLUME");
  prefs.DeleteKey("EFFECT_VOLUME");
  auto* pPage = m_pScreen->GetComponentInChildren<UI_Option_NormalPage>();
  ASSERT_TRUE(pPage);

  pPage->OnBGMSliderChanged(pSound->BGM_VOLUME());
  pPage->OnEffectSliderChanged(pSound->EFFECT_VOLUME());
  EXPECT_FALSE(prefs.HasKey("BGM_VOLUME"));
  EXPECT_FALSE(prefs.HasKey("EFFECT_VOLUME"));

  Widget<ui::Slider>("Page_Normal/Slider_BGM")->SetValue(0.25f);
  EXPECT_FLOAT_EQ(pSound->BGM_VOLUME(), 0.25f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("BGM_VOLUME", -1), 0.25f);
  EXPECT_TRUE(prefs.HasKey("EFFECT_VOLUME"));
  Widget<ui::Slider>("Page_Normal/Slider_Effect")->SetValue(0.5f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("EFFECT_VOLUME", -1), 0.5f);
}

TEST_F(OptionScreenTest, ALanguageChoiceRetextsEveryOpenScreenWithoutReopeningIt) {
  // Another open screen with a receiver of the refresh message and a label of the string table.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Account_Info_Popup)),
                                          [](engine::GameObject& root) {
                                            root.AddComponent<ui::RectTransform>();
                                            root.AddComponent<CountingReceiver>();
                                            template_build::AddLabel(root, "Title", "")
                                                ->GetGameObject()
                                                ->AddComponent<StringLanguageConverter>()
                                                ->STRING_KEY("STRING_OPTION_TITLE");
                                          });
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Account_Info_Popup, nullptr, false);
  ASSERT_TRUE(OpenScreen());
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Account_Info_Popup, status) && status.UI_OBJECT);
  engine::GameObject* pOther = status.UI_OBJECT.Get();
  ASSERT_EQ(ui::FindWidget<ui::Label>(*pOther, "Title")->Text(), "Options");

  auto* pLanguage = Widget<ui::Dropdown>("Page_Normal/Language/Dropdown_Language");
  ASSERT_TRUE(pLanguage);
  EXPECT_EQ(pLanguage->Value(), static_cast<int>(eStringCountry::ENGLISH));
  pLanguage->SetValue(static_cast<int>(eStringCountry::KOREA));

  EXPECT_EQ(StringTableManager::Instance()->COUNTRY(), eStringCountry::KOREA);
  EXPECT_EQ(platform::Services::Prefs().GetInt("LANGUAGE", -1), static_cast<int>(eStringCountry::KOREA));
  EXPECT_EQ(pOther->GetComponent<CountingReceiver>()->m_nRefresh, 1);
  EXPECT_EQ(ui::FindWidget<ui::Label>(*pOther, "Title")->Text(), "옵션");
  EXPECT_EQ(Widget<ui::Label>("Label_Title")->Text(), "옵션");
  EXPECT_EQ(Widget<ui::Dropdown>("Page_Normal/Dropdown_SaveTime")->CaptionLabel()->Text(), "3초")
      << "the options screen's own pages are refreshed too";
  m_pUI->HideUI(eUIType::Pf_Ui_Account_Info_Popup);
  RegisterAccountTemplates();
}

TEST_F(OptionScreenTest, EachAlarmToggleWritesItsOptionAndShowsTheStoredValue) {
  ASSERT_TRUE(OpenScreen());
  m_pScreen->GetComponent<UI_Option_Main>()->OnClickTab(1);
  OptionManager* pOptions = OptionManager::Instance();
  struct stRow {
    const char* m_szToggle;
    bool (*m_fnShown)(const OptionManager&);
  };
  for (const stRow& row : {
           stRow{"Toggle_Mode", [](const OptionManager& o) { return o.MODE_TYPE(); }},
           stRow{"Toggle_SkillAction", [](const OptionManager& o) { return !o.SKILL_ACTION_OFF(); }},
           stRow{"Toggle_Chat", [](const OptionManager& o) { return !o.CHAT_OFF(); }},
           stRow{"Toggle_GuildChat", [](const OptionManager& o) { return !o.GUILD_CHAT_OFF(); }},
           stRow{"Toggle_NoticeAndEventAlarm", [](const OptionManager& o) { return o.NOTICE_AND_EVENT_ALARM(); }},
           stRow{"Toggle_ContentsAlarm", [](const OptionManager& o) { return o.CONTENTS_ALARM(); }},
       }) {
    SCOPED_TRACE(row.m_szToggle);
    auto* pToggle = Widget<ui::Toggle>(std::string("Page_Alarm/") + row.m_szToggle);
    ASSERT_TRUE(pToggle);
    const bool bBefore = row.m_fnShown(*pOptions);
    EXPECT_EQ(pToggle->IsOn(), bBefore);
    ASSERT_TRUE(Press((std::string("Page_Alarm/") + row.m_szToggle).c_str()));
    EXPECT_EQ(row.m_fnShown(*pOptions), !bBefore);
    EXPECT_EQ(pToggle->IsOn(), !bBefore);
    EXPECT_EQ(ui::FindInChildren(*pToggle->GetGameObject(), UI_Option_AlarmPage::kCheckMark)->ActiveSelf(), !bBefore);
    pToggle->SetIsOn(bBefore);
    EXPECT_EQ(row.m_fnShown(*pOptions), bBefore);
  }
  // The low display mode applies at once.
  Press("Page_Alarm/Toggle_Mode");
  EXPECT_EQ(pOptions->MODE_TYPE(), true);
  EXPECT_EQ(device::Application::TargetFrameRate(), 25);
}

// Switching the world chat off from the screen empties the kept lines at once.
TEST_F(OptionScreenTest, TheChatToggleRefreshesTheChat) {
  ASSERT_TRUE(OpenScreen());
  m_pScreen->GetComponent<UI_Option_Main>()->OnClickTab(1);
  ASSERT_FALSE(OptionManager::Instance()->CHAT_OFF());
  ChatMessageManager::Instance()->AddMessage({"sender", "hello", ""});
  ASSERT_EQ(ChatMessageManager::Instance()->LIST_MESSAGE_DATA().size(), 1u);
  ASSERT_TRUE(Press("Page_Alarm/Toggle_Chat"));
  EXPECT_TRUE(OptionManager::Instance()->CHAT_OFF());
  EXPECT_TRUE(ChatMessageManager::Instance()->LIST_MESSAGE_DATA().empty());
  Press("Page_Alarm/Toggle_Chat");
}

TEST_F(OptionScreenTest, ProviderButtonStatesFollowTheLoginTypeAndOtherTypesLeaveTheTemplate) {
  struct stState {
    bool m_bFaceBook, m_bFaceBookOut, m_bGoogleShown, m_bGoogle, m_bGoogleOut, m_bGameCenterShown, m_bGameCenter,
        m_bGameCenterOut;
  };
  // The template: every button shown and usable with both labels, so "unchanged" shows as both on.
  struct stRow {
    eLoginSystemType m_eType;
    stState m_State;
    bool m_bBothLabels[3];
  };
  for (const stRow& row : {
           stRow{eLoginSystemType::GOOGLE, {false, false, true, true, true, false, true, false}, {false, false, true}},
           stRow{eLoginSystemType::GOOGLE_PLAY,
                 {false, false, true, true, true, false, true, false},
                 {false, false, true}},
           stRow{
               eLoginSystemType::FACEBOOK, {true, true, true, false, false, false, true, false}, {false, false, true}},
           stRow{eLoginSystemType::GAME_CENTER,
                 {false, false, false, true, false, true, true, true},
                 {false, true, false}},
           stRow{eLoginSystemType::GUEST, {true, false, true, true, false, true, true, false}, {true, true, true}},
           stRow{
               eLoginSystemType::GLIMMERHORN, {true, false, true, true, false, true, true, false}, {true, true, true}},
           stRow{eLoginSystemType::APPLE, {true, false, true, true, false, true, true, false}, {true, true, true}},
       }) {
    SCOPED_TRACE(ToString(row.m_eType));
    SignInAs(row.m_eType);
    ASSERT_TRUE(OpenScreen());
    m_pScreen->GetComponent<UI_Option_Main>()->OnClickTab(2);
    const auto fnButton = [&](const char* szName, bool bShown, bool bUsable, bool bOut, bool bBoth) {
      SCOPED_TRACE(szName);
      const std::string strPath = std::string("Page_Account/") + szName;
      engine::GameObject* pButton = ui::FindInChildren(*m_pScreen, strPath.c_str(), true);
      ASSERT_TRUE(pButton);
      EXPECT_EQ(pButton->ActiveSelf(), bShown);
      EXPECT_EQ(pButton->GetComponent<ui::Button>()->Interactable(), bUsable);
      EXPECT_EQ(ui::FindInChildren(*pButton, "Logout", true)->ActiveSelf(), bOut || bBoth);
      EXPECT_EQ(ui::FindInChildren(*pButton, "Login", true)->ActiveSelf(), !bOut || bBoth);
    };
    const stState& s = row.m_State;
    fnButton("Button_FaceBook", true, s.m_bFaceBook, s.m_bFaceBookOut, row.m_bBothLabels[0]);
    fnButton("Button_Google", s.m_bGoogleShown, s.m_bGoogle, s.m_bGoogleOut, row.m_bBothLabels[1]);
    fnButton("Button_GameCenter", s.m_bGameCenterShown, s.m_bGameCenter, s.m_bGameCenterOut, row.m_bBothLabels[2]);
    m_pUI->DestroyUI(eUIType::Pf_Ui_Option);
    Frames(1);
  }
}

TEST_F(OptionScreenTest, AGuestLinksThePlatformAccountFromTheGameCenterAndGoogleButtons) {
  SignInAs(eLoginSystemType::GUEST);
  UI_Option_NormalPage::OnClickGameCenter();
  const UIManager::stMessageBoxData* pBox = LastBox();
  ASSERT_TRUE(pBox);
  EXPECT_EQ(pBox->TITLE, "LOGIN");
  EXPECT_EQ(pBox->DESC, "STRING_ACCOUNT_LINK");
  EXPECT_EQ(pBox->MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
  const std::function<void()> fnSubmit = pBox->ON_SUBMIT;
  m_listCredential.clear();
  fnSubmit();
  Frames(3);
  EXPECT_EQ(m_listCredential, std::vector<eLoginSystemType>{eLoginSystemType::GOOGLE_PLAY});
  EXPECT_EQ(GameLoginSystem::Instance()->LOGIN_TYPE(), eLoginSystemType::GOOGLE_PLAY);

  // Signed in with Google Play now: the Google button signs out.
  UI_Option_NormalPage::OnClickGoogle();
  pBox = LastBox();
  ASSERT_TRUE(pBox);
  EXPECT_EQ(pBox->TITLE, "LOGOUT");
  EXPECT_EQ(pBox->DESC, "STRING_ACCOUNT_SIGNOUT");
  const std::function<void()> fnSignOut = pBox->ON_SUBMIT;
  fnSignOut();
  EXPECT_EQ(m_nLogout, 1);
  EXPECT_TRUE(device::Application::IsQuitRequested());
}

TEST_F(OptionScreenTest, WithThePartnerOrAnAppleLoginNoProviderButtonReacts) {
  for (eLoginSystemType eType : {eLoginSystemType::GLIMMERHORN, eLoginSystemType::APPLE}) {
    SCOPED_TRACE(ToString(eType));
    SignInAs(eType);
    const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
    UI_Option_NormalPage::OnClickFaceBook();
    UI_Option_NormalPage::OnClickGameCenter();
    UI_Option_NormalPage::OnClickGoogle();
    EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes);
  }
  SignInAs(eLoginSystemType::FACEBOOK);
  UI_Option_NormalPage::OnClickFaceBook();
  ASSERT_TRUE(LastBox());
  EXPECT_EQ(LastBox()->TITLE, "LOG OUT");
}

TEST_F(OptionScreenTest, LinkResultsShowTheirBoxAndOtherResultsNone) {
  struct stRow {
    int m_nResult;
    const char* m_szTitle;
    const char* m_szDesc;
  };
  for (const stRow& row : {stRow{1, "STRING_MSG_TITLE_SUCCESS", "STRING_MSG_AUTH_LINK_SUCCESS"},
                           stRow{-1, "STRING_MSG_TITLE_WARNING", "STRING_MSG_AUTH_LINK_ALREADY"},
                           stRow{-2, "STRING_MSG_TITLE_WARNING", "STRING_MSG_AUTH_LINK_ALREADY"},
                           stRow{0, nullptr, nullptr}, stRow{2, nullptr, nullptr}}) {
    SCOPED_TRACE(row.m_nResult);
    const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
    UI_Option_NormalPage::_OnLinkResult(row.m_nResult);
    if (!row.m_szTitle) {
      EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes);
      continue;
    }
    ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 1);
    EXPECT_EQ(LastBox()->TITLE, row.m_szTitle);
    EXPECT_EQ(LastBox()->DESC, row.m_szDesc);
    EXPECT_EQ(LastBox()->MESSAGE_BOX_TYPE, eMessageBoxType::OK);
  }
}

TEST_F(OptionScreenTest, ADeletionTheServiceAcceptsEndsTheRunAndARefusedOneChangesNothing) {
  ASSERT_TRUE(OpenScreen());
  m_pScreen->GetComponent<UI_Option_Main>()->OnClickTab(2);
  ASSERT_TRUE(Press("Page_Account/Button_DeleteAccount"));
  const UIManager::stMessageBoxData* pBox = LastBox();
  ASSERT_TRUE(pBox);
  EXPECT_EQ(pBox->TITLE, UI_Option_AccountPage::kDeleteTitleKey);
  EXPECT_EQ(pBox->DESC, UI_Option_AccountPage::kDeleteContentKey);
  EXPECT_EQ(pBox->SUBMIT_BUTTON_TEXT, "Delete Account");
  EXPECT_EQ(pBox->CANCEL_BUTTON_TEXT, "Cancel");
  EXPECT_FALSE(pBox->ON_CANCEL);

  SignInAs(eLoginSystemType::GUEST);
  UI_Option_AccountPage::_OnDeleteAccount(false);
  EXPECT_FLOAT_EQ(world.TimeScale(), 1);
  EXPECT_FALSE(VornaGlobal::isMaintenance);
  EXPECT_FALSE(device::Application::IsQuitRequested());
  EXPECT_EQ(m_nLogout, 0);

  UI_Option_AccountPage::_OnDeleteAccount(true);
  EXPECT_FLOAT_EQ(world.TimeScale(), 0);
  EXPECT_TRUE(VornaGlobal::isMaintenance);
  EXPECT_EQ(m_nLogout, 1);
  EXPECT_TRUE(device::Application::IsQuitRequested());
}

TEST_F(OptionScreenTest, TheGeneralPagesDeletionQuitsEvenWhenTheDeletionFailed) {
  auto* pPage = Make<UI_Option_Main>("Pf_Ui_Option", &UI_Option_Main::BuildTemplate)
                    ->SelfObject()
                    ->GetComponentInChildren<UI_Option_NormalPage>();
  ASSERT_TRUE(pPage);
  // No sign-in manager: the deletion cannot succeed; the failure box's OK quits.
  pPage->AccountInitProcess();
  ASSERT_TRUE(LastBox());
  EXPECT_EQ(LastBox()->DESC, UI_Account_Init_Main::kDeleteFailText);
  EXPECT_FALSE(device::Application::IsQuitRequested());
  const std::function<void()> fnOk = LastBox()->ON_SUBMIT;
  fnOk();
  EXPECT_TRUE(device::Application::IsQuitRequested());
}

TEST_F(OptionScreenTest, ALinkAnswerReplacesTheRecordEvenWithoutAWalletThenTellsTheOutcome) {
  UserDataModel old;
  old.session_token = "old";
  UserDataGlobal::userData = old;

  UI_Option_BindingAccount::_OnBindingAccount(std::nullopt);
  EXPECT_EQ(UserDataGlobal::SessionToken(), "old") << "no record: nothing happens";
  EXPECT_FALSE(LastBox());

  UserDataModel noWallet;
  noWallet.session_token = "fresh";
  noWallet.wallet = "";
  UI_Option_BindingAccount::_OnBindingAccount(noWallet);
  EXPECT_EQ(UserDataGlobal::SessionToken(), "fresh");
  ASSERT_TRUE(LastBox());
  EXPECT_EQ(LastBox()->TITLE, "LINK ACCOUNT FALIED");
  EXPECT_EQ(LastBox()->DESC, "CANT LINK THE ACCOUNT!");
  EXPECT_FALSE(LastBox()->ON_SUBMIT);

  UserDataModel linked;
  linked.session_token = "linked";
  linked.wallet = "wallet-7";
  UI_Option_BindingAccount::_OnBindingAccount(linked);
  EXPECT_EQ(LastBox()->TITLE, "LINK ACCOUNT SUCCESS");
  EXPECT_EQ(LastBox()->DESC, "LINKED THE ACCOUNT! PLEASE REOPEN THE GAME");
  const std::function<void()> fnOk = LastBox()->ON_SUBMIT;
  fnOk();
  EXPECT_TRUE(device::Application::IsQuitRequested());

  device::Application::Reset();
  UI_Option_BindingAccount::_OnUnbindingAccount(false);
  EXPECT_EQ(LastBox()->TITLE, "UNLINK ACCOUNT FALIED");
  EXPECT_FALSE(LastBox()->ON_SUBMIT);
  UI_Option_BindingAccount::_OnUnbindingAccount(true);
  EXPECT_EQ(LastBox()->TITLE, "UNLINK ACCOUNT SUCCESS");
  EXPECT_TRUE(LastBox()->ON_SUBMIT);
}

TEST_F(OptionScreenTest, TheAccountPageShowsTheLinkStateTheIdsAndTheContactAddress) {
  UserManager::Instance()->SELF_USER_ID(kOptionUserID);
  UserManager::Instance()->GetSelf()->USER_INSTANCE().USER_ID(kOptionUserID);
  ASSERT_TRUE(OpenScreen());
  auto* pMain = m_pScreen->GetComponent<UI_Option_Main>();
  pMain->OnClickTab(2);
  engine::GameObject* pLink = ui::FindInChildren(*m_pScreen, "Page_Account/BindingAccount/LinkQZAccount", true);
  engine::GameObject* pUnlink = ui::FindInChildren(*m_pScreen, "Page_Account/BindingAccount/UnLinkQZAccount", true);
  EXPECT_TRUE(pLink->ActiveSelf());
  EXPECT_FALSE(pUnlink->ActiveSelf());
  EXPECT_EQ(Widget<ui::Label>("Page_Account/Label_PlayerID")->Text(), "9007199254740993");

  UserDataModel linked;
  linked.wallet = "wallet-9";
  UserDataGlobal::userData = linked;
  pMain->OnClickTab(2);
  EXPECT_FALSE(pLink->ActiveSelf());
  EXPECT_TRUE(pUnlink->ActiveSelf());
  EXPECT_EQ(Widget<ui::Label>("Page_Account/Label_WalletAddr")->Text(), "wallet-9");

  ASSERT_TRUE(Press("Page_Account/Button_ContactUs"));
  ASSERT_FALSE(device::Application::OpenedURLs().empty());
  EXPECT_EQ(device::Application::OpenedURLs().back(), UI_Option_AccountPage::kContactKey)
      << "the address is the string table's text of the key, here the key itself";
}

TEST_F(OptionScreenTest, TheReviewBoxOpensTheStorePageOfThePackageIdSetting) {
  const std::string strSaved = VornaString::STORE_PACKAGE_ID;
  VornaString::STORE_PACKAGE_ID = "com.example.game";
  ASSERT_TRUE(OpenScreen());
  ASSERT_TRUE(Press("Page_Normal/Button_Review"));
  ASSERT_TRUE(LastBox());
  EXPECT_EQ(LastBox()->TITLE, "STRING_MSG_TITLE_FAIL");
  EXPECT_EQ(LastBox()->DESC, "STRING_MSG_REVIEW_REQUEST");
  const std::function<void()> fnOk = LastBox()->ON_SUBMIT;
  fnOk();
  ASSERT_EQ(device::Application::OpenedURLs().size(), 1u);
  EXPECT_EQ(device::Application::OpenedURLs()[0], "market://details?id=com.example.game");
  VornaString::STORE_PACKAGE_ID = strSaved;
}

}  // namespace
