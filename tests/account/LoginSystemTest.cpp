#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/GameLoginSystem.h"
#include "account/LoginProviders.h"
#include "account/UserDataGlobal.h"
#include "core/MainThreadDispatcher.h"
#include "platform/Services.h"
#include "platform/engine/GameObject.h"
#include "support/CoreFixture.h"

namespace {

// A platform sign-in that makes a credential, as the ones this device lacks would.
class CredentialLogin final : public IGameLogin {
 public:
  // Counted so that a test can see that adding and then selecting a provider initialises it once
  // in total.
  void InitData() override { ++m_nInitCount; }
  void Login(LoginResultAction result) override { result(true); }
  void Logout() override {}
  // The co_return makes this a routine that ends without waiting. The credential is already there,
  // so there is nothing to make.
  engine::Routine MakeCredential() override { co_return; }
  // A test resets the member to play a platform that could not supply a credential.
  std::optional<services::stCloudCredential> GetCredential() const override { return m_credential; }
  engine::Routine Linking(std::optional<services::stCloudCredential>, LinkResultAction) override { co_return; }
  bool IS_LOGIN() const override { return true; }
  bool READY() const override { return true; }
  std::string GetUserID() const override { return "platform-user"; }

  std::optional<services::stCloudCredential> m_credential = services::stCloudCredential{"platform", "proof"};
  int m_nInitCount = 0;
};

// Answers every link twice: cancelled, then done.
class TwiceAuth final : public services::ICloudAuth {
 public:
  const services::stCloudUser* CurrentUser() const override { return &m_user; }
  void SignOut() override {}
  void DeleteCurrentUser(services::AuthCompletion) override {}
  // Both answers come inside this call, before any further frame runs, so the caller has to keep
  // the first one and drop the second by itself.
  void LinkWithCredential(const services::stCloudCredential&, services::AuthCompletion fnDone) override {
    fnDone({services::eAuthTaskStatus::Cancelled, ""});
    fnDone({services::eAuthTaskStatus::Done, ""});
  }
  void SignInWithCustomToken(const std::string&, services::AuthCompletion) override {}
  services::stCloudUser m_user{"uid-2", "Tam", ""};
};

class LoginSystemTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Completions are handed to this dispatcher and run during a frame, so it has to exist before
    // a delete or link is started.
    engine::GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
    auto pAuth = std::make_unique<services::LocalCloudAuth>();
    // The test keeps a plain pointer to steer the service after ownership has moved. It is of use
    // only while this service stays installed; the last test installs another and does not touch
    // the pointer after that.
    m_pAuth = pAuth.get();
    platform::Services::SetCloudAuth(std::move(pAuth));
    m_pLogins = GameLoginSystem::Instance();
  }
  void Frames(int nFrames = 3) {
    for (int i = 0; i < nFrames; ++i) world.Tick(1.0 / 30);
  }
  // Links from a guest to the credential provider and gives back what was reported.
  std::vector<int> Link(eLoginSystemType eTarget) {
    // The whole list is returned rather than the last value, so a test can tell no report (empty)
    // from one report and from a repeated one.
    std::vector<int> listReported;
    m_pLogins->LinkAccount(eTarget, [&listReported](int nResult) { listReported.push_back(nResult); });
    Frames(5);
    return listReported;
  }

  services::LocalCloudAuth* m_pAuth = nullptr;
  GameLoginSystem* m_pLogins = nullptr;
};

TEST_F(LoginSystemTest, OneProviderPerTypeKeptAcrossSwitches) {
  EXPECT_EQ(m_pLogins->LOGIN_TYPE(), eLoginSystemType::NONE);
  m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  auto* pGuest = dynamic_cast<DebugLogin*>(m_pLogins->GetCurrentGameLogin());
  ASSERT_NE(pGuest, nullptr);
  // The name set on this object acts as a mark: finding it again after switching away and back
  // proves that the provider was kept, not rebuilt.
  pGuest->userInfo = UserDataModel();
  pGuest->userInfo->user_id = "guest-kept";
  m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  m_pLogins->SetLoginSystem(eLoginSystemType::FACEBOOK);
  EXPECT_NE(dynamic_cast<FaceBookLogin*>(m_pLogins->GetCurrentGameLogin()), nullptr);
  m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  EXPECT_EQ(m_pLogins->GetCurrentGameLogin(), pGuest);
  EXPECT_EQ(m_pLogins->GetUserID(), "guest-kept");
  // Guest was selected three times and Facebook once, which makes two providers.
  EXPECT_EQ(m_pLogins->PROVIDER_COUNT(), 2u);

  auto pPlatform = std::make_unique<CredentialLogin>();
  CredentialLogin* pRaw = pPlatform.get();
  EXPECT_TRUE(m_pLogins->AddGameLogin(eLoginSystemType::GOOGLE, std::move(pPlatform)));
  // A type that already has a provider refuses a second one, and the first stays in use, as the
  // pointer comparison below shows.
  EXPECT_FALSE(m_pLogins->AddGameLogin(eLoginSystemType::GOOGLE, std::make_unique<CredentialLogin>()));
  m_pLogins->SetLoginSystem(eLoginSystemType::GOOGLE);
  EXPECT_EQ(m_pLogins->GetCurrentGameLogin(), pRaw);
  EXPECT_EQ(pRaw->m_nInitCount, 1);
}

TEST_F(LoginSystemTest, WithoutAProviderNothingLogsInAndNamesFollowTheEnum) {
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.SetString("LAST_LOGIN", "FACEBOOK");
  // The cast gives a value without a provider, which must behave just like NONE.
  for (eLoginSystemType eType : {eLoginSystemType::NONE, static_cast<eLoginSystemType>(8)}) {
    m_pLogins->SetLoginSystem(eType);
    std::optional<bool> result;
    // No frame runs before the check, so the false answer has to come from within the call itself.
    m_pLogins->Login([&result](bool b) { result = b; });
    EXPECT_EQ(result, false);
    EXPECT_EQ(m_pLogins->GetUserID(), "");
    EXPECT_FALSE(m_pLogins->READY());
    m_pLogins->LogOut();
    EXPECT_TRUE(prefs.HasKey("LAST_LOGIN")) << "no provider, nothing to sign out of";
  }
  // With a provider selected, the same LogOut call does remove the stored last login.
  m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  m_pLogins->LogOut();
  EXPECT_FALSE(prefs.HasKey("LAST_LOGIN"));

  eLoginSystemType eParsed = eLoginSystemType::NONE;
  EXPECT_TRUE(ParseLoginSystemType("GOOGLE_PLAY", eParsed));
  EXPECT_EQ(eParsed, eLoginSystemType::GOOGLE_PLAY);
  EXPECT_STREQ(ToString(eLoginSystemType::GLIMMERHORN), "GLIMMERHORN");
  // Parsing wants the exact name: lower case, an empty text, a trailing space and a number are all
  // refused. The earlier result in eParsed is not checked again here.
  for (const char* szBad : {"guest", "", "GUEST ", "8"}) EXPECT_FALSE(ParseLoginSystemType(szBad, eParsed)) << szBad;
}

TEST_F(LoginSystemTest, DeleteUserNeedsACloudUserAndReportsOnTheMainThread) {
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.SetString("LAST_LOGIN", "GUEST");
  m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  std::vector<bool> listReported;
  // Without a cloud user the refusal is reported at once, with no frame in between, and the
  // service is not asked to delete anything.
  m_pLogins->DeleteUser([&](bool b) { listReported.push_back(b); });
  EXPECT_EQ(listReported, std::vector<bool>{false});
  EXPECT_EQ(m_pAuth->m_nDeleteCount, 0);

  m_pAuth->SignIn({"uid-1", "Mira", ""});
  m_pAuth->m_NextResult = {services::eAuthTaskStatus::Faulted, "offline"};
  m_pLogins->DeleteUser([&](bool b) { listReported.push_back(b); });
  EXPECT_EQ(listReported.size(), 1u) << "the completion waits for the main thread";
  Frames();
  EXPECT_EQ(listReported, (std::vector<bool>{false, false}));
  // A failed delete keeps the stored login; it goes only in the next step, when the delete
  // succeeds.
  EXPECT_TRUE(prefs.HasKey("LAST_LOGIN"));
  EXPECT_TRUE(Logged("DeleteAsync encountered an error: offline"));

  // A default result stands for success.
  m_pAuth->m_NextResult = {};
  m_pLogins->DeleteUser([&](bool b) { listReported.push_back(b); });
  Frames();
  EXPECT_EQ(listReported, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(prefs.HasKey("LAST_LOGIN"));
  EXPECT_EQ(m_pAuth->CurrentUser(), nullptr);
}

TEST_F(LoginSystemTest, LinkingReportsOncePerLinkAndFallsBackToGuest) {
  // A guest link without a cloud user ends with no report at all, so the sign-in has to come first
  // for the results below to appear.
  m_pAuth->SignIn({"uid-1", "Mira", ""});
  auto pPlatform = std::make_unique<CredentialLogin>();
  CredentialLogin* pPlatformRaw = pPlatform.get();
  m_pLogins->AddGameLogin(eLoginSystemType::GOOGLE, std::move(pPlatform));

  // Only from a guest: otherwise nothing runs and nothing is called.
  m_pLogins->SetLoginSystem(eLoginSystemType::GLIMMERHORN);
  EXPECT_TRUE(Link(eLoginSystemType::GOOGLE).empty());
  EXPECT_EQ(m_pLogins->LOGIN_TYPE(), eLoginSystemType::GLIMMERHORN);

  m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  EXPECT_EQ(Link(eLoginSystemType::GOOGLE), std::vector<int>{1});
  // Success moves the login type to the target. The failing cases below must end on guest instead.
  EXPECT_EQ(m_pLogins->LOGIN_TYPE(), eLoginSystemType::GOOGLE);
  ASSERT_EQ(m_pAuth->m_listLinked.size(), 1u);
  EXPECT_EQ(m_pAuth->m_listLinked[0].m_strToken, "proof");

  struct stCase {
    const char* m_szName;
    eLoginSystemType m_eTarget;
    services::stAuthTaskResult m_result;
    bool m_bCredential;
    int m_nExpected;
  };
  for (const stCase& c : {
           stCase{"cancelled", eLoginSystemType::GOOGLE, {services::eAuthTaskStatus::Cancelled, ""}, true, -2},
           stCase{"faulted", eLoginSystemType::GOOGLE, {services::eAuthTaskStatus::Faulted, "taken"}, true, -1},
           stCase{"no credential", eLoginSystemType::GOOGLE, {}, false, -1},
           // After a 1 above: a target without a provider reports an error, not the earlier 1.
           stCase{"no provider", static_cast<eLoginSystemType>(8), {}, true, -1},
           stCase{"partner has no credential", eLoginSystemType::GLIMMERHORN, {}, true, -1},
       }) {
    // The successful link above left the type on Google, and linking starts only from a guest, so
    // each case goes back first.
    m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
    m_pAuth->m_NextResult = c.m_result;
    if (!c.m_bCredential) pPlatformRaw->m_credential.reset();
    EXPECT_EQ(Link(c.m_eTarget), std::vector<int>{c.m_nExpected}) << c.m_szName;
    // The stored result must match the reported one, which also shows that a value left from the
    // previous link was replaced.
    EXPECT_EQ(m_pLogins->GetLinkingResult(), c.m_nExpected) << c.m_szName;
    EXPECT_EQ(m_pLogins->LOGIN_TYPE(), eLoginSystemType::GUEST) << c.m_szName;
    // Put back for the next case, since one case resets it and the provider object is shared by
    // all of them.
    pPlatformRaw->m_credential = services::stCloudCredential{"platform", "proof"};
  }
}

TEST_F(LoginSystemTest, AGuestLinkWithoutUserEndsSilentlyAndALateSecondAnswerIsIgnored) {
  DebugLogin guest;
  std::vector<int> listReported;
  auto fnReport = [&listReported](int n) { listReported.push_back(n); };
  // No cloud user: the routine ends at once with no report.
  engine::Routine noUser = guest.Linking(services::stCloudCredential{"p", "t"}, fnReport);
  // The routine is started by hand, without the login system or a frame, so Done right after it
  // proves that it did not wait for anything.
  noUser.Begin();
  EXPECT_TRUE(noUser.Done());
  EXPECT_TRUE(listReported.empty());

  m_pAuth->SignIn({"uid-1", "Mira", ""});
  // While held, the service keeps its answer until CompletePending. This separates "not answered
  // yet", where the link state is 0, from a real result.
  m_pAuth->m_bHold = true;
  m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  auto* pGuest = dynamic_cast<DebugLogin*>(m_pLogins->GetCurrentGameLogin());
  ASSERT_NE(pGuest, nullptr);
  auto pPlatform = std::make_unique<CredentialLogin>();
  m_pLogins->AddGameLogin(eLoginSystemType::GOOGLE, std::move(pPlatform));
  m_pAuth->m_NextResult = {services::eAuthTaskStatus::Cancelled, ""};
  m_pLogins->LinkAccount(eLoginSystemType::GOOGLE, fnReport);
  // Passing frames must not end the wait; the link has to stay open until the service answers.
  Frames(5);
  EXPECT_TRUE(listReported.empty()) << "the service has not answered";
  EXPECT_EQ(pGuest->LINK_TASK_COMPLETE(), 0);
  m_pAuth->CompletePending();
  Frames(5);
  EXPECT_EQ(listReported, std::vector<int>{-2});
  EXPECT_EQ(pGuest->LINK_TASK_COMPLETE(), -2);
  EXPECT_TRUE(Logged("LinkWithCredentialAsync was canceled."));

  // A service that answers one link twice: the second answer reaches nobody.
  platform::Services::SetCloudAuth(std::make_unique<TwiceAuth>());
  listReported.clear();
  m_pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  m_pLogins->LinkAccount(eLoginSystemType::GOOGLE, fnReport);
  Frames(5);
  // If the second answer counted, there would be a 1 in the list or the type would have moved to
  // Google. The first answer, cancelled, decides both.
  EXPECT_EQ(listReported, std::vector<int>{-2});
  EXPECT_EQ(m_pLogins->LOGIN_TYPE(), eLoginSystemType::GUEST);
}

}  // namespace
