// The platform sign-ins (Google Play, Facebook, Game Center, Apple) on their local stand-ins, with
// the partner guest accounts on the local partner service over loopback.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PartnerLoopbackFixture.h"
#include "account/GameLoginSystem.h"
#include "account/LoginProviders.h"
#include "account/UserDataGlobal.h"
#include "core/MainThreadDispatcher.h"
#include "core/ManagerBase.h"
#include "core/VornaString.h"
#include "peers/HttpPeer.h"
#include "platform/engine/Engine.h"

namespace {

using services::eSignInOutcome;

// The local sign-in objects are made with this id, and the expected accounts are a provider prefix
// followed by it, such as "GOOGLEPLAY_g" plus these digits.
constexpr const char* kDevice = "00000000000040008000000000000000";

class PlatformLoginTest : public PartnerLoopbackFixture {
 protected:
  // A platform id already bound to an account with a mail address: the service refuses it.
  std::string Seed() const override {
    // A social login made with the id "other" yields this user id under the Facebook prefix;
    // RefusedGuestAccountStoresNothing relies on the two matching.
    return R"({"accounts": [{"user_id": "FACEBOOK_local-other", "email": "t@b.c", "password": "pw-1", "wallet": "",
                             "referral_code": "REF2"}]})";
  }
  void SetUp() override {
    PartnerLoopbackFixture::SetUp();
    engine::GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
    // Fresh stand-ins for every case: nothing signed in survives from another.
    auto pGames = std::make_unique<services::LocalGamesSignIn>(kDevice);
    // Each plain pointer is taken before its unique_ptr is moved into Services. The cases steer
    // outcomes and read counters through these pointers, which must be treated as dead once
    // another object is set in the same slot.
    m_pGames = pGames.get();
    platform::Services::SetGamesSignIn(std::move(pGames));
    auto pSocial = std::make_unique<services::LocalSocialLogin>(kDevice);
    m_pSocial = pSocial.get();
    platform::Services::SetSocialLogin(std::move(pSocial));
    auto pGameCenter = std::make_unique<services::LocalGameCenter>(kDevice);
    m_pGameCenter = pGameCenter.get();
    platform::Services::SetGameCenter(std::move(pGameCenter));
    auto pAuth = std::make_unique<services::LocalCloudAuth>();
    m_pAuth = pAuth.get();
    platform::Services::SetCloudAuth(std::move(pAuth));
    // The user record is global and would otherwise carry over, while several cases check whether
    // it is present at all.
    UserDataGlobal::userData.reset();
  }
  // Returns an empty optional if Pump gives up before the provider answers. That equals neither
  // true nor false, so a missing answer fails the comparison instead of passing for a refusal.
  std::optional<bool> Run(IGameLogin& login) {
    std::optional<bool> result;
    login.Login([&result](bool b) { result = b; });
    Pump([&result] { return result.has_value(); }, 600);
    return result;
  }
  size_t Calls(const char* szMethod) {
    size_t n = 0;
    // Counts from the start of the test, so a case that logs in more than once compares against an
    // earlier count.
    for (const auto& call : m_pService->SeenCalls()) n += call.m_strMethod == szMethod ? 1 : 0;
    return n;
  }
  bool Logged(const std::string& strText) const {
    for (const std::string& strLine : m_listLog) {
      // Matches the text anywhere in a line, so a short fragment of a longer message is enough.
      if (strLine.find(strText) != std::string::npos) return true;
    }
    return false;
  }
  // A guest logged in on the partner service with a cloud user, ready to link.
  GameLoginSystem* Guest() {
    GameLoginSystem* pLogins = GameLoginSystem::Instance();
    pLogins->SetLoginSystem(eLoginSystemType::GUEST);
    std::optional<bool> result;
    pLogins->Login([&result](bool b) { result = b; });
    Pump([&result] { return result.has_value(); }, 600);
    // EXPECT and not ASSERT, because fatal assertions return without a value and cannot be used in
    // a function that returns one.
    EXPECT_EQ(result, true);
    m_pAuth->SignIn({"uid-1", "Tam", ""});
    return pLogins;
  }
  // The codes seen in these cases are 1 for a finished link, -1 when the provider gives no
  // credential and -2 when the link itself is cancelled. No answer leaves the optional empty.
  std::optional<int> Link(GameLoginSystem& logins, eLoginSystemType eType) {
    std::optional<int> result;
    logins.LinkAccount(eType, [&result](int n) { result = n; });
    Pump([&result] { return result.has_value(); }, 600);
    return result;
  }

  services::LocalGamesSignIn* m_pGames = nullptr;
  services::LocalSocialLogin* m_pSocial = nullptr;
  services::LocalGameCenter* m_pGameCenter = nullptr;
  services::LocalCloudAuth* m_pAuth = nullptr;
};

TEST_F(PlatformLoginTest, GooglePlaySignsInAndLogsInToItsGuestAccount) {
  Connect();
  const std::string strAccount = std::string("GOOGLEPLAY_g") + kDevice;
  struct stCase {
    eSignInOutcome m_eOutcome;
    bool m_bLoggedIn;
  };
  // The refusals come before the success because a success leaves a signed-in player and a user
  // record behind. In this order the login count is 0, 0 and then 1, and userData stays absent
  // through the first two passes.
  for (const stCase& c : {stCase{eSignInOutcome::Fail, false}, stCase{eSignInOutcome::Cancel, false},
                          stCase{eSignInOutcome::Succeed, true}}) {
    GooglePlayLogin login;
    login.InitData();
    EXPECT_TRUE(login.READY());
    // Before any sign-in the id is the prefix with the placeholder EMPTY, not an empty string.
    EXPECT_EQ(login.GetUserID(), "GOOGLEPLAY_EMPTY");
    m_pGames->m_eOutcome = c.m_eOutcome;
    EXPECT_EQ(Run(login), c.m_bLoggedIn);
    EXPECT_EQ(Calls("LoginGuestAccount"), c.m_bLoggedIn ? 1u : 0u) << "a refused sign-in sends nothing";
    EXPECT_EQ(UserDataGlobal::userData.has_value(), c.m_bLoggedIn);
  }
  ASSERT_TRUE(UserDataGlobal::userData);
  EXPECT_EQ(UserDataGlobal::userData->user_id, strAccount);
  EXPECT_TRUE(m_pGames->m_bDebugLog);

  // Already authenticated: straight to the guest-account login.
  GooglePlayLogin again;
  again.InitData();
  // Kept from before the second login, so an unchanged count shows that the player was not asked
  // to authenticate again.
  const int nAsked = m_pGames->m_nAuthenticateCount;
  EXPECT_EQ(Run(again), true);
  EXPECT_EQ(m_pGames->m_nAuthenticateCount, nAsked);
  EXPECT_EQ(again.GetUserID(), strAccount);

  // Logout signs out of both, and with no player signed in of cloud auth only.
  again.Logout();
  EXPECT_EQ(m_pAuth->m_nSignOutCount, 1);
  EXPECT_EQ(m_pGames->m_nSignOutCount, 1);
  again.Logout();
  EXPECT_EQ(m_pAuth->m_nSignOutCount, 2);
  EXPECT_EQ(m_pGames->m_nSignOutCount, 1);
}

TEST_F(PlatformLoginTest, FacebookLogsInAndHoldsTimeWhileItsInterfaceShows) {
  Connect();
  struct stCase {
    eSignInOutcome m_eOutcome;
    bool m_bLoggedIn;
  };
  // Success comes last: the user record, the access token and the single guest login checked after
  // the loop all stem from that pass.
  for (const stCase& c : {stCase{eSignInOutcome::Cancel, false}, stCase{eSignInOutcome::Fail, false},
                          stCase{eSignInOutcome::Succeed, true}}) {
    m_listLog.clear();
    // Differs between passes. The first finds the SDK uninitialised and must pump until READY; the
    // later ones find it already initialised by the first and are ready as soon as InitData
    // returns.
    const bool bInitialized = m_pSocial->IsInitialized();
    FaceBookLogin login;
    login.InitData();
    EXPECT_EQ(login.READY(), bInitialized) << "the SDK answers its init on a later frame";
    Pump([&login] { return login.READY(); }, 10);
    ASSERT_TRUE(login.READY());
    m_pSocial->m_eOutcome = c.m_eOutcome;
    std::optional<bool> result;
    login.Login([&result](bool b) { result = b; });
    // Read before any pumping, so Login itself has to stop time. The scale must be back at 1 once
    // the answer is in, for a cancel or a failure as much as for a success.
    EXPECT_EQ(engine::Engine::Instance().TimeScale(), 0.0f);
    Pump([&result] { return result.has_value(); }, 600);
    EXPECT_EQ(engine::Engine::Instance().TimeScale(), 1.0f);
    EXPECT_EQ(result, c.m_bLoggedIn);
    // A failed sign-in writes the same message as a cancelled one, so the log does not tell the
    // two apart.
    EXPECT_EQ(Logged("User cancelled login"), !c.m_bLoggedIn);
    EXPECT_EQ(m_pSocial->m_listAskedPermissions.back(), std::vector<std::string>{"public_profile"});
  }
  EXPECT_EQ(Calls("LoginGuestAccount"), 1u);
  ASSERT_TRUE(UserDataGlobal::userData);
  EXPECT_EQ(UserDataGlobal::userData->user_id, std::string("FACEBOOK_local-") + kDevice);
  EXPECT_FALSE(Logged(m_pSocial->AccessToken()->m_strToken)) << "the token is never logged";

  // Initialised before the provider was made: ready at once.
  FaceBookLogin ready;
  ready.InitData();
  EXPECT_TRUE(ready.READY());
  // No access token: the id comes from the profile; logged out: none.
  m_pSocial->m_bNoAccessToken = true;
  EXPECT_EQ(ready.GetUserID(), std::string("FACEBOOK_local-") + kDevice);
  ready.Logout();
  EXPECT_EQ(m_pSocial->m_nLogOutCount, 1);
  EXPECT_EQ(ready.GetUserID(), "FACEBOOK_EMPTY");
  // With nobody logged in, a second logout does not reach the SDK, and its count stays at 1.
  ready.Logout();
  EXPECT_EQ(m_pSocial->m_nLogOutCount, 1);
  // The placeholder counts as no id, just like an empty string.
  for (const char* szID : {"", "FACEBOOK_EMPTY"}) EXPECT_FALSE(FaceBookLogin::IsValidUserId(szID)) << szID;
  EXPECT_TRUE(FaceBookLogin::IsValidUserId("FACEBOOK_1"));
}

TEST_F(PlatformLoginTest, FacebookInitFailureStaysNotReady) {
  m_pSocial->m_bInitFails = true;
  FaceBookLogin login;
  login.InitData();
  // The predicate is constantly false, so Pump runs to its limit and gives the failing init time
  // to answer.
  Pump([] { return false; }, 5);
  EXPECT_FALSE(login.READY());
  EXPECT_TRUE(Logged("^Failed to Initialize the Facebook SDK^"));
}

TEST_F(PlatformLoginTest, RefusedGuestAccountStoresNothing) {
  Connect();
  // The service refuses a platform id that belongs to another account: no empty record is kept.
  auto pOther = std::make_unique<services::LocalSocialLogin>("other");
  // Marked initialised before InitData, so the provider is ready without pumping and Run can log
  // in straight away.
  pOther->m_bInitialized = true;
  platform::Services::SetSocialLogin(std::move(pOther));
  FaceBookLogin login;
  login.InitData();
  EXPECT_EQ(Run(login), false);
  // The request did go out, unlike after a refused platform sign-in: here it is the partner
  // service that says no.
  EXPECT_EQ(Calls("LoginGuestAccount"), 1u);
  EXPECT_FALSE(UserDataGlobal::userData);
  EXPECT_FALSE(login.userInfo);
  // The platform sign-in itself succeeded, so the id is still known although no account came of
  // it.
  EXPECT_EQ(login.GetUserID(), "FACEBOOK_local-other");
}

TEST_F(PlatformLoginTest, GuestLinksToFacebookAndGooglePlay) {
  Connect();
  GameLoginSystem* pLogins = Guest();
  // A copy of the guest's record, compared at the end to show that linking has not put another
  // user in its place.
  const std::optional<UserDataModel> guestRecord = UserDataGlobal::userData;
  ASSERT_TRUE(guestRecord);

  // A cancelled social login makes no credential: -1, the guest is current again.
  m_pSocial->m_bInitialized = true;
  m_pSocial->m_eOutcome = eSignInOutcome::Cancel;
  EXPECT_EQ(Link(*pLogins, eLoginSystemType::FACEBOOK), -1);
  EXPECT_EQ(pLogins->LOGIN_TYPE(), eLoginSystemType::GUEST);
  // Without a credential the link does not get as far as cloud auth.
  EXPECT_TRUE(m_pAuth->m_listLinked.empty());

  // The next link starts afresh: done → 1, and the target stays current.
  m_pSocial->m_eOutcome = eSignInOutcome::Succeed;
  EXPECT_EQ(Link(*pLogins, eLoginSystemType::FACEBOOK), 1);
  EXPECT_EQ(pLogins->LOGIN_TYPE(), eLoginSystemType::FACEBOOK);
  ASSERT_EQ(m_pAuth->m_listLinked.size(), 1u);
  EXPECT_EQ(m_pAuth->m_listLinked[0].m_strProvider, "facebook.com");
  // The token handed to cloud auth is the very one the social login holds.
  EXPECT_EQ(m_pAuth->m_listLinked[0].m_strToken, m_pSocial->AccessToken()->m_strToken);

  // A cancelled link → -2 and the guest again.
  pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  // The social login still succeeds here; it is the cloud auth task that ends as cancelled, hence
  // -2 and not -1.
  m_pAuth->m_NextResult = {services::eAuthTaskStatus::Cancelled, ""};
  EXPECT_EQ(Link(*pLogins, eLoginSystemType::FACEBOOK), -2);
  EXPECT_EQ(pLogins->LOGIN_TYPE(), eLoginSystemType::GUEST);
  // Put back to the default, so that the cancellation does not reach the Google Play links below.
  m_pAuth->m_NextResult = {};

  // Google Play: no ID token → -1; with one → 1. The platform authentication makes no
  // guest-account login: the linking guest's session record stays.
  const size_t nGuestLogins = Calls("LoginGuestAccount");
  m_pGames->m_bNoIdToken = true;
  EXPECT_EQ(Link(*pLogins, eLoginSystemType::GOOGLE_PLAY), -1);
  EXPECT_EQ(pLogins->LOGIN_TYPE(), eLoginSystemType::GUEST);
  m_pGames->m_bNoIdToken = false;
  EXPECT_EQ(Link(*pLogins, eLoginSystemType::GOOGLE_PLAY), 1);
  EXPECT_EQ(pLogins->LOGIN_TYPE(), eLoginSystemType::GOOGLE_PLAY);
  EXPECT_EQ(m_pAuth->m_listLinked.back().m_strProvider, "google.com");
  EXPECT_EQ(m_pAuth->m_listLinked.back().m_strToken, std::string("idtoken-g") + kDevice);
  EXPECT_EQ(Calls("LoginGuestAccount"), nGuestLogins);
  ASSERT_TRUE(UserDataGlobal::userData);
  EXPECT_EQ(UserDataGlobal::userData->user_id, guestRecord->user_id);
  // A refused platform authentication while linking: -1.
  pLogins->SetLoginSystem(eLoginSystemType::GUEST);
  // A player who is still authenticated would not be asked again, and the Fail outcome set next
  // would have no effect; signing out first forces a new authentication.
  m_pGames->SignOut();
  m_pGames->m_eOutcome = eSignInOutcome::Fail;
  EXPECT_EQ(Link(*pLogins, eLoginSystemType::GOOGLE), -1);
  EXPECT_EQ(pLogins->LOGIN_TYPE(), eLoginSystemType::GUEST);
}

TEST_F(PlatformLoginTest, GameCenterAndAppleFailAtOnce) {
  GameLoginSystem* pLogins = GameLoginSystem::Instance();
  for (const auto& [eType, szID] : {std::pair{eLoginSystemType::GAME_CENTER, "GAMECENTER_EMPTY"},
                                    std::pair{eLoginSystemType::APPLE, "APPLEID_EMPTY"}}) {
    pLogins->SetLoginSystem(eType);
    ASSERT_TRUE(pLogins->READY());
    std::optional<bool> result;
    pLogins->Login([&result](bool b) { result = b; });
    // Checked with no pumping in between, so the callback must run inside Login. No partner
    // connection is made in this case either.
    EXPECT_EQ(result, false) << szID;
    EXPECT_EQ(pLogins->GetUserID(), szID);
  }

  AppleLogin apple;
  apple.InitData();
  AppleLogin::SaveAppleUserId("a.b.c");
  // The id is stored as given, and the account form replaces its dots with hyphens: "a.b.c" is
  // read back as "a-b-c".
  EXPECT_EQ(AppleLogin::GetAppleUserId(), "a-b-c");
  EXPECT_EQ(AppleLogin::InternalAppleUserId(), "a.b.c");
  AppleLogin::SaveAppleUserId("");
  apple.Logout();
  // Neither saving an empty id nor logging out erases the stored one.
  EXPECT_EQ(AppleLogin::InternalAppleUserId(), "a.b.c");
  EXPECT_TRUE(AppleLogin::HasAppleUserId());
  apple.StartIntervalUpdate();
  world.Tick(1.0 / 30);
  // Still processing after a frame has passed; it takes StopIntervalUpdate to end it.
  EXPECT_TRUE(apple.IS_PROCESSING());
  apple.StopIntervalUpdate();
  EXPECT_FALSE(apple.IS_PROCESSING());
}

TEST_F(PlatformLoginTest, TokenServiceAnswersOnlyA2xxBodyAsToken) {
  struct stCase {
    int m_nStatus;
    std::string m_strBody;
    std::string m_strToken;
  };
  // The length is needed: without it the string would end at the zero byte after "tok". All 6
  // bytes have to come back unchanged.
  const std::string strBinary("tok\0\xff\x01", 6);
  // Error pages with a body must not pass for tokens, hence the empty result for 500 and 404. The
  // last body is 1 << 20 = 1,048,576 bytes long and yields no token in spite of its 200.
  const std::vector<stCase> listCases{{200, "tok-1", "tok-1"},     {200, "", ""},
                                      {500, "tok-error-page", ""}, {404, "nope", ""},
                                      {200, strBinary, strBinary}, {200, std::string(1 << 20, 'x'), ""}};
  size_t nCase = 0;
  HttpPeer peer([&](const stHttpPeerRequest&) {
    // nCase is captured by reference, so the peer answers for the case the loop has reached. This
    // holds because each pass waits for its token before the index moves on.
    const stCase& c = listCases[nCase];
    return stHttpPeerResponse{c.m_nStatus, c.m_strBody, "application/text"};
  });
  ASSERT_NE(peer.Port(), 0);
  VornaString::AUTH_SERVER_URL = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/auth";
  GameCenterLogin login;
  login.InitData();
  for (nCase = 0; nCase < listCases.size(); ++nCase) {
    std::optional<std::string> token;
    manager_host::StartRoutine(login._GetTokenID("P1", [&token](const std::string& str) { token = str; }));
    Pump([&token] { return token.has_value(); }, 600);
    EXPECT_EQ(token, listCases[nCase].m_strToken) << nCase;
  }
  const std::vector<stHttpPeerRequest> listSeen = peer.Requests();
  // One request per case: an error status is not tried again.
  ASSERT_EQ(listSeen.size(), listCases.size());
  EXPECT_EQ(listSeen[0].m_strMethod, "PUT");
  // The body is the text "AUTH&" followed by the player id passed in.
  EXPECT_EQ(listSeen[0].m_strBody, "AUTH&P1");
  EXPECT_EQ(listSeen[0].m_mapHeaders.at("content-type"), "application/text");

  // Plain http:// to another host is never sent.
  VornaString::AUTH_SERVER_URL = "http://auth.example/";
  std::optional<std::string> token;
  manager_host::StartRoutine(login._GetTokenID("P1", [&token](const std::string& str) { token = str; }));
  Pump([&token] { return token.has_value(); }, 10);
  // The callback does run, with an empty token, so a caller waiting for an answer is not left
  // hanging. The peer's request count stays as it was.
  EXPECT_EQ(token, "");
  EXPECT_EQ(peer.Requests().size(), listCases.size());
  // The address is a global and is cleared so that later cases do not inherit it.
  VornaString::AUTH_SERVER_URL.clear();
}

TEST_F(PlatformLoginTest, CustomTokenSignIn) {
  HttpPeer peer([](const stHttpPeerRequest&) { return stHttpPeerResponse{200, "custom-tok", "application/text"}; });
  VornaString::AUTH_SERVER_URL = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/auth";
  GameLoginSystem* pLogins = GameLoginSystem::Instance();
  pLogins->SetLoginSystem(eLoginSystemType::GAME_CENTER);
  // The cast relies on GAME_CENTER having just been selected.
  auto* pLogin = static_cast<GameCenterLogin*>(pLogins->GetCurrentGameLogin());
  std::vector<bool> listResults;
  // Login hands the provider the callback that _LoginFirebase reports to later. It also answers
  // false at once, and that result is cleared before the real checks begin.
  pLogin->Login([&listResults](bool b) { listResults.push_back(b); });
  listResults.clear();

  // No player id throughout: false after four 1 s waits of game time, no request.
  m_pGameCenter->m_bHasPlayer = false;
  manager_host::StartRoutine(pLogin->_LoginFirebase());
  // 3 * 30 + 25 = 115 frames of 1/30 s come to about 3.83 s, just short of the fourth wait's end
  // at 4 s. The loop below adds up to 10 frames, reaching about 4.17 s.
  for (int i = 0; i < 3 * 30 + 25; ++i) world.Tick(1.0 / 30);
  EXPECT_TRUE(listResults.empty()) << "not before the fourth wait ends";
  for (int i = 0; i < 10 && listResults.empty(); ++i) world.Tick(1.0 / 30);
  EXPECT_EQ(listResults, std::vector<bool>{false});
  EXPECT_TRUE(peer.Requests().empty());

  struct stCase {
    services::eAuthTaskStatus m_eStatus;
    bool m_bOk;
    const char* szLog;
  };
  m_pGameCenter->m_bHasPlayer = true;
  for (const stCase& c :
       {stCase{services::eAuthTaskStatus::Cancelled, false, "SignInWithCredentialAsync was canceled."},
        stCase{services::eAuthTaskStatus::Faulted, false, "SignInWithCredentialAsync encountered"},
        stCase{services::eAuthTaskStatus::Done, true, "User signed in successfully"}}) {
    // Results and log are emptied for each pass, so a message left by an earlier outcome cannot
    // satisfy this one.
    listResults.clear();
    m_listLog.clear();
    // The peer hands out a token in all three passes; what differs is how the cloud auth task
    // ends.
    m_pAuth->m_NextResult = {c.m_eStatus, "boom"};
    manager_host::StartRoutine(pLogin->_LoginFirebase());
    Pump([&listResults] { return !listResults.empty(); }, 600);
    EXPECT_EQ(listResults, std::vector<bool>{c.m_bOk}) << c.szLog;
    EXPECT_TRUE(Logged(c.szLog)) << c.szLog;
    EXPECT_FALSE(Logged("custom-tok")) << "the token is never logged";
  }
  EXPECT_EQ(m_pAuth->m_listCustomTokens.back(), "custom-tok");
  ASSERT_TRUE(m_pAuth->CurrentUser());
  // The player id sent to the token service carries the "G:" prefix in front of the device id.
  EXPECT_EQ(peer.Requests().back().m_strBody, std::string("AUTH&G:") + kDevice);
  VornaString::AUTH_SERVER_URL.clear();
}

}  // namespace
