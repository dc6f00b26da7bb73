// The title's login choices: which remembered login is repeated, what a partner login remembers,
// and what a failure leaves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartnerLoopbackFixture.h"
#include "account/GameLoginSystem.h"
#include "account/UserDataGlobal.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "core/ui/UIManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/InputField.h"

namespace {

// Runs the title screen against the partner service on loopback. Tests that need the service call
// Connect first; the others work with the client absent. Logins finish on later frames, so a test
// ticks the world or pumps until the title is no longer running before it checks results.
class TitleLoginTest : public PartnerLoopbackFixture {
 protected:
  // The service starts with this one account. The mail, password and user id in the tests below
  // have to match it.
  std::string Seed() const override {
    return R"({"accounts": [{"user_id": "mail-user", "email": "a@b.c", "password": "pw-Secret-1", "wallet": "",
                             "referral_code": "REF1"}]})";
  }
  void SetUp() override {
    PartnerLoopbackFixture::SetUp();
    // MakeTitle loads the title by its template name, so the registration has to come first.
    UI_Title_EventHandler::RegisterTemplate();
  }
  // Every call builds another title over the same preferences and credentials, which lets a test
  // play the next start. The result is null when the template cannot be loaded.
  UI_Title_EventHandler* MakeTitle() {
    engine::Prefab* pTemplate = assets::Resources::LoadTemplate(UI_Title_EventHandler::kTemplateName);
    return pTemplate ? engine::Instantiate(*pTemplate)->GetComponent<UI_Title_EventHandler>() : nullptr;
  }
  // An empty handle counts as hidden, and so does an object whose parent is inactive.
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
  static size_t Boxes() { return UIManager::Instance()->MESSAGE_BOX_DATA().size(); }
};

TEST_F(TitleLoginTest, OnlyPlatformLoginsAreRepeatedByTheTitle) {
  struct stCase {
    const char* m_szLast;
    eLoginSystemType m_ePressed;  // NONE: the choices show
  };
  // Both Google spellings lead to the same login. Guest and mail logins are known values but are
  // not repeated, and the match is exact: lower-case "google", an empty text and unreadable bytes
  // all just show the choices.
  for (const stCase& c :
       {stCase{"GOOGLE", eLoginSystemType::GOOGLE_PLAY}, stCase{"GOOGLE_PLAY", eLoginSystemType::GOOGLE_PLAY},
        stCase{"FACEBOOK", eLoginSystemType::FACEBOOK}, stCase{"GAME_CENTER", eLoginSystemType::GAME_CENTER},
        stCase{"APPLE", eLoginSystemType::APPLE}, stCase{"GUEST", eLoginSystemType::NONE},
        stCase{"GLIMMERHORN", eLoginSystemType::NONE}, stCase{"NONE", eLoginSystemType::NONE},
        stCase{"", eLoginSystemType::NONE}, stCase{"google", eLoginSystemType::NONE},
        stCase{"\xff\n=garbage", eLoginSystemType::NONE}}) {
    // Login type and message boxes would otherwise carry over from the previous case and spoil the
    // counts. The registered template survives the reset, so MakeTitle still works.
    engine::ResetRuntime();
    // The remembered login has to be stored before LoginStart, which acts on it.
    platform::Services::Prefs().SetString("LAST_LOGIN", c.m_szLast);
    UI_Title_EventHandler* pTitle = MakeTitle();
    ASSERT_NE(pTitle, nullptr);
    pTitle->LoginStart();
    // The platform stand-ins answer on later frames.
    for (int i = 0; i < 5; ++i) world.Tick(1.0 / 30);
    EXPECT_EQ(GameLoginSystem::Instance()->LOGIN_TYPE(), c.m_ePressed) << c.m_szLast;
    // A repeated login that fails (here the partner client is not there, and Game Center and
    // Apple never sign in): the box, the choices again, the remembered login kept for the next
    // start.
    EXPECT_EQ(Boxes(), c.m_ePressed == eLoginSystemType::NONE ? 0u : 1u) << c.m_szLast;
    EXPECT_TRUE(Shown(pTitle->m_arrLoginSystemButtonObject.front())) << c.m_szLast;
    EXPECT_FALSE(Shown(pTitle->m_IOSButtonObject));
    EXPECT_FALSE(Shown(pTitle->m_AppleButtonObject));
    // The fallback "?" tells a deleted key from a stored empty text, which is one of the cases.
    EXPECT_EQ(platform::Services::Prefs().GetString("LAST_LOGIN", "?"), c.m_szLast);
  }
}

TEST_F(TitleLoginTest, RememberMeKeepsTheMailInPreferencesAndThePasswordOnlyInTheProtectedStore) {
  // The partner client has to be connected before the login, or even the right password would
  // fail.
  Connect();
  device::IPreferences& prefs = platform::Services::Prefs();
  UI_Title_EventHandler* pTitle = MakeTitle();
  pTitle->LoginStart();
  pTitle->m_InputEmail->SetText("a@b.c");
  pTitle->m_InputPassword->SetText("wrong");
  pTitle->IsRememberMe(true);
  pTitle->OnClickQZLogin();
  // The press only starts the login; pumping lets the answer arrive, and the checks below need its
  // outcome.
  Pump([&] { return !pTitle->IS_RUNNING(); });
  EXPECT_EQ(Boxes(), 1u);
  // Remember-me is already on here, yet nothing is stored until a login succeeds.
  EXPECT_FALSE(prefs.HasKey("LAST_LOGIN"));
  EXPECT_FALSE(prefs.HasKey("LAST_EMAIL"));
  EXPECT_TRUE(Shown(pTitle->m_QZLoginObject));
  EXPECT_EQ(pTitle->m_InputPassword->Text(), "wrong") << "the typed values stay";

  pTitle->m_InputPassword->SetText("pw-Secret-1");
  pTitle->OnClickQZLogin();
  Pump([&] { return !pTitle->IS_RUNNING(); });
  EXPECT_EQ(prefs.GetString("LAST_LOGIN", ""), "GLIMMERHORN");
  EXPECT_EQ(prefs.GetInt("_complete_video_intro", 0), 1);
  EXPECT_EQ(prefs.GetString("LAST_EMAIL", ""), "a@b.c");
  EXPECT_EQ(prefs.GetInt("LAST_REMEMBER_ME", 0), 1);
  EXPECT_EQ(platform::Services::Credentials().Get(UI_Title_EventHandler::kPasswordSecret), "pw-Secret-1");
  // The password is searched for as a part of each value, so it would also be found inside a
  // longer text.
  for (const char* szKey : {"LAST_LOGIN", "LAST_EMAIL", "DEBUG_ID", "LAST_PASSWORD", "PASSWORD"}) {
    EXPECT_EQ(prefs.GetString(szKey, "").find("pw-Secret"), std::string::npos) << szKey;
  }
  for (const std::string& strLine : m_listLog) EXPECT_EQ(strLine.find("pw-Secret"), std::string::npos) << strLine;
  EXPECT_EQ(GameLoginSystem::Instance()->GetUserID(), "mail-user");

  // The next start fills both fields; a login without remember-me forgets all three.
  UI_Title_EventHandler* pNext = MakeTitle();
  // There is no runtime reset in between, so this second title reads what the first one stored.
  pNext->LoginStart();
  EXPECT_EQ(pNext->m_InputEmail->Text(), "a@b.c");
  EXPECT_EQ(pNext->m_InputPassword->Text(), "pw-Secret-1");
  EXPECT_TRUE(pNext->IsRememberMe());
  pNext->IsRememberMe(false);
  // The outcome is handed in directly, without a new request, because only the storing and
  // forgetting is under test.
  pNext->LoginResult(true);
  EXPECT_FALSE(prefs.HasKey("LAST_EMAIL"));
  EXPECT_FALSE(prefs.HasKey("LAST_REMEMBER_ME"));
  EXPECT_FALSE(platform::Services::Credentials().Get(UI_Title_EventHandler::kPasswordSecret));
}

TEST_F(TitleLoginTest, AFailingServiceGivesTheChoicesBackAndKeepsEverything) {
  Connect();
  // A remembered guest login is not repeated, so the title opens with its choices and the presses
  // below are the first logins.
  platform::Services::Prefs().SetString("LAST_LOGIN", "GUEST");
  UI_Title_EventHandler* pTitle = MakeTitle();
  pTitle->LoginStart();
  m_pService->SetFault(partner::eFault::eStatus502, -1);
  pTitle->_PopupRunningGuest();
  pTitle->_PopupRunningGuest();  // a second press while running starts nothing
  // Nothing has been pumped yet, so this is the state left by the presses themselves: running,
  // with the choices hidden.
  EXPECT_TRUE(pTitle->IS_RUNNING());
  EXPECT_FALSE(Shown(pTitle->m_arrLoginSystemButtonObject.front()));
  Pump([&] { return !pTitle->IS_RUNNING(); });
  EXPECT_FALSE(pTitle->IS_RUNNING());
  EXPECT_TRUE(Shown(pTitle->m_arrLoginSystemButtonObject.front()));
  // A second press that got through would have added another provider.
  EXPECT_EQ(GameLoginSystem::Instance()->PROVIDER_COUNT(), 1u);
  EXPECT_EQ(platform::Services::Prefs().GetString("LAST_LOGIN", ""), "GUEST");
  EXPECT_FALSE(UserDataGlobal::userData);
}

TEST_F(TitleLoginTest, OnlyASuccessfulLoginAnswerShowsTouchToStart) {
  auto pAttribution = std::make_unique<services::LocalAttribution>();
  // The plain pointer is taken before the move, since the services own the object afterwards; it
  // is valid only while that attribution stays installed.
  services::LocalAttribution* pEvents = pAttribution.get();
  platform::Services::SetAttribution(std::move(pAttribution));
  UI_Title_EventHandler* pTitle = MakeTitle();
  // A touch after a refused answer changes no state, and still counts as a login for attribution.
  pTitle->_LoginResult(ePacketResult::INVALID_USER);
  pTitle->OnClickTouchStart();
  // Comparing the whole list also proves that the touch reported the event exactly once.
  EXPECT_EQ(pEvents->m_listEvents, std::vector<std::string>{"af_login"});
  // Success comes last, so the refused answers are checked while the login object has not yet been
  // shown.
  for (const auto& [eResult, bShown] :
       {std::pair{ePacketResult::INVALID_USER, false}, std::pair{ePacketResult::NETWORK_DISCONNECTED, false},
        std::pair{ePacketResult::SUCCESS, true}}) {
    pTitle->_LoginResult(eResult);
    EXPECT_EQ(Shown(pTitle->m_LoginObject), bShown) << static_cast<int>(eResult);
    EXPECT_EQ(pTitle->LAST_PACKET_RESULT(), eResult);
  }
  // Guests from a build without the developer entry go in as this device's own guest only.
#ifndef VORNA_DEVELOPER_BUILD
  pTitle->m_GuestLoginInputField->SetText("typed-guest");
  // The typed name must have no effect: it is not stored, and the press does not set a login type.
  pTitle->OnClickDebugLogin();
  EXPECT_FALSE(platform::Services::Prefs().HasKey("DEBUG_ID"));
  EXPECT_EQ(GameLoginSystem::Instance()->LOGIN_TYPE(), eLoginSystemType::NONE);
#endif
}

}  // namespace
