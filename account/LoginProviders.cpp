/*
 * Signs the player in through a platform and then into the partner account service. Most providers
 * turn a platform id into a guest id and share LoginGuestAccount, whose answer goes through
 * Accept, the one place that stores the account record for the session. For linking,
 * MakeCredential fetches a platform token and Linking attaches the credential to the current cloud
 * user. Answers arrive through callbacks, and the routines wait frame by frame on a result field
 * that is 0 while the answer is pending.
 */
#include "account/LoginProviders.h"

#include <string_view>
#include <utility>

#include "account/NetworkingController.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "account/rpc/HttpRequest.h"
#include "core/MainThreadDispatcher.h"
#include "core/ManagerBase.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// The account stub of the partner client, or none before the client exists.
std::optional<AccountService> AccountStub() {
  NetworkingController* pController = NetworkingController::Instance();
  // The controller can exist before its HTTP client does, so both are checked before a stub is
  // handed out.
  if (!pController || !pController->clientHttp()) return std::nullopt;
  return pController->Get<AccountService>();
}

bool HasAccount(const UserDataModel& record) {
  // Either id is enough. A record with no user_id but wallet "w1" counts as an account; one whose
  // fields are both missing or empty does not.
  return !record.user_id.value_or("").empty() || !record.wallet.value_or("").empty();
}

}  // namespace

// The default for providers with nothing to fetch: it ends at once, and the caller goes on to
// GetCredential.
engine::Routine PartnerLoginBase::MakeCredential() { co_return; }

bool PartnerLoginBase::Accept(bool bSuccess, const std::optional<UserDataModel>& record, const char* szWhat) {
  if (!bSuccess || !record || !HasAccount(*record)) {
    // A refused call or an empty record is no login: later readers of the session record
    // expect an account in it.
    engine::Log(std::string(szWhat) + " failed: no account record");
    // Only the flag falls. A record accepted earlier stays in userInfo and in the shared session
    // data.
    m_bLogin = false;
    return false;
  }
  // The provider's own copy and the session copy are set together, so GetUserID and the readers of
  // the session record name the same account.
  userInfo = record;
  UserDataGlobal::userData = record;
  m_bLogin = true;
  return true;
}

engine::Routine PartnerLoginBase::Linking(std::optional<services::stCloudCredential> credential,
                                          LinkResultAction result) {
  services::ICloudAuth& auth = VornaGlobal::GetFirebaseAuth();
  // Ends without calling result; GameLoginSystem sees that nothing was reported and counts the
  // link as failed.
  if (!credential || !auth.CurrentUser()) co_return;
  m_linkResultAction = std::move(result);
  // 0 means still running. It must be reset before the request starts, or the loop at the end
  // would take the previous link's outcome for this one.
  m_nLinkTaskComplete = 0;
  // Gives this request its own number, which its completion carries back. If link 2 starts while
  // link 1 is pending, the answer carrying 1 no longer matches and is dropped.
  const uint64_t nLink = ++m_nLinkSerial;
  std::weak_ptr<int> alive = m_pAlive;
  auth.LinkWithCredential(*credential, [this, alive, nLink](const services::stAuthTaskResult& taskResult) {
    // On the service's worker thread: only the hand-over happens here.
    MainThreadDispatcher::Post([this, alive, nLink, taskResult] {
      if (!alive.lock()) return;
      // A status that is neither cancelled nor faulted leaves 1; the current user is looked up
      // just for the log line.
      int nResult = 1;
      if (taskResult.m_eStatus == services::eAuthTaskStatus::Cancelled) {
        engine::Log("LinkWithCredentialAsync was canceled.");
        nResult = -2;
      } else if (taskResult.m_eStatus == services::eAuthTaskStatus::Faulted) {
        engine::Log("LinkWithCredentialAsync encountered an error: " + taskResult.m_strError);
        nResult = -1;
      } else if (const services::stCloudUser* pUser = VornaGlobal::GetFirebaseAuth().CurrentUser()) {
        engine::Log("Credentials successfully linked to Firebase user: " + pUser->m_strDisplayName + " (" +
                    pUser->m_strUid + ")");
      }
      _LinkCompleted(nLink, nResult);
    });
  });
  while (m_nLinkTaskComplete == 0) co_await engine::NextFrame{};
}

void PartnerLoginBase::_LinkCompleted(uint64_t nLink, int nResult) {
  // A second completion of the same link, or a late one of an earlier link, reports nothing.
  if (nLink != m_nLinkSerial || m_nLinkTaskComplete != 0) return;
  // Set before the callback runs: it ends the wait in Linking and makes a repeated completion
  // return early.
  m_nLinkTaskComplete = nResult;
  // Moved out first, so a callback that starts a new link can store its own action without losing
  // it here.
  LinkResultAction action = std::move(m_linkResultAction);
  m_linkResultAction = nullptr;
  if (action) action(nResult);
}

// The common last step of the platform logins. The service is asked for the account behind
// strGuestID, Accept decides whether the answer is a login, and result hears that decision. When
// the client is not ready, result gets false before this call returns.
void PartnerLoginBase::LoginGuestAccount(const std::string& strGuestID, const char* szWhat, LoginResultAction result) {
  std::optional<AccountService> stub = AccountStub();
  if (!stub) {
    engine::Log(std::string(szWhat) + ": the partner client is not ready");
    if (result) result(false);
    return;
  }
  std::weak_ptr<int> alive = m_pAlive;
  stub->LoginGuestAccount(
      strGuestID, [this, alive, szWhat, result = std::move(result)](bool bSuccess, const std::string& strMessage,
                                                                    std::optional<UserDataModel> record) {
        // A provider destroyed while the request was running must not be touched, so the answer is
        // dropped and result is not called.
        if (!alive.lock()) return;
        if (!bSuccess) engine::Log(std::string(szWhat) + " refused: " + strMessage);
        const bool bLoggedIn = Accept(bSuccess, record, szWhat);
        if (result) result(bLoggedIn);
      });
}

void DebugLogin::Login(LoginResultAction result) {
  // An earlier guest login of this run keeps its account, whatever id is typed now.
  const std::string strGuestID = userInfo ? userInfo->user_id.value_or("") : GuestID;
  LoginGuestAccount(strGuestID, "guest login", std::move(result));
}

// The partner record's id wins once there is one; until then the typed GuestID is shown.
std::string DebugLogin::GetUserID() const { return userInfo ? userInfo->user_id.value_or("") : GuestID; }

// Two requests in a row: the first trades email and password for a token, the second uses the
// token to fetch the account record. Missing input, a missing client or an empty token ends the
// chain early with false.
void QZLogin::Login(LoginResultAction result) {
  if (Email.empty() || Password.empty()) {
    m_bLogin = false;
    if (result) result(false);
    return;
  }
  std::optional<AccountService> stub = AccountStub();
  if (!stub) {
    engine::Log("partner login: the partner client is not ready");
    m_bLogin = false;
    if (result) result(false);
    return;
  }
  stub->LoginQZAccount(
      Email, Password,
      [this, result = std::move(result)](bool bSuccess, const std::string& strMessage, std::string strToken) mutable {
        // The token itself is never logged.
        engine::Log(std::string(bSuccess ? "True" : "False") + " _______________________ " + strMessage);
        // The token decides whether the chain goes on; bSuccess is only logged here.
        if (strToken.empty()) {
          m_bLogin = false;
          if (result) result(false);
          return;
        }
        accessToken = strToken;
        // The client is looked up afresh, since time has passed since the first request and it may
        // no longer be there.
        std::optional<AccountService> next = AccountStub();
        if (!next) {
          m_bLogin = false;
          if (result) result(false);
          return;
        }
        next->GetUserInfo(strToken, [this, result = std::move(result)](bool bFetched, const std::string&,
                                                                       std::optional<UserDataModel> record) {
          // A failed fetch goes through Accept as well, which clears the login flag and gives the
          // false that result receives.
          const bool bLoggedIn = Accept(bFetched, record, "partner login");
          if (result) result(bLoggedIn);
        });
      });
}

std::string QZLogin::GetUserID() const {
  if (!userInfo) return "";
  const std::string strUserID = userInfo->user_id.value_or("");
  // For example, an empty user_id with wallet "w1" gives "w1"; when both are empty the result is
  // empty.
  return strUserID.empty() ? userInfo->wallet.value_or("") : strUserID;
}

// ---- Google Play

void GooglePlayLogin::InitData() {
  services::IGamesSignIn& games = platform::Services::GamesSignIn();
  games.SetDebugLog(true);
  games.Activate();
  // Ready means the service was activated, not that the player is signed in; Login does the
  // signing in.
  m_bReady = true;
}

// Answers for the platform sign-in, which can be true before the partner account has been
// accepted.
bool GooglePlayLogin::IS_LOGIN() const { return platform::Services::GamesSignIn().IsAuthenticated(); }

void GooglePlayLogin::Login(LoginResultAction result) {
  // Stored before the check below, because LoginCB takes the callback from this member on both
  // paths.
  m_ResultCallback = std::move(result);
  services::IGamesSignIn& games = platform::Services::GamesSignIn();
  if (games.IsAuthenticated()) {
    LoginCB(true);
    return;
  }
  std::weak_ptr<int> alive = Alive();
  games.Authenticate([this, alive](bool bOk) {
    if (alive.lock()) LoginCB(bOk);
  });
}

void GooglePlayLogin::LoginCB(bool bAuthenticated) {
  // Emptied before use, so a second authentication answer finds no callback to call again.
  LoginResultAction result = std::move(m_ResultCallback);
  m_ResultCallback = nullptr;
  if (!bAuthenticated) {
    if (result) result(false);
    return;
  }
  LoginGuestAccount(GetUserID(), "google play login", std::move(result));
}

std::string GooglePlayLogin::GetUserID() const {
  // After an accepted login the partner's own user_id replaces the platform id. Before that,
  // player "p7" is known as "GOOGLEPLAY_p7", which is the guest id LoginCB sends.
  if (userInfo) return userInfo->user_id.value_or("");
  const std::string strPlayer = platform::Services::GamesSignIn().PlayerId();
  return strPlayer.empty() ? "GOOGLEPLAY_EMPTY" : "GOOGLEPLAY_" + strPlayer;
}

void GooglePlayLogin::Logout() {
  VornaGlobal::GetFirebaseAuth().SignOut();
  // Signing out of the games service is needed only if it holds a session; the cloud user is
  // signed out in either case.
  if (platform::Services::GamesSignIn().IsAuthenticated()) _SignOff();
  m_bLogin = false;
}

void GooglePlayLogin::_SignOff() { platform::Services::GamesSignIn().SignOut(); }

engine::Routine GooglePlayLogin::MakeCredential() {
  // A link starts from nothing: no earlier link's credential or outcome carries over.
  m_credential.reset();
  // 0 while waiting, 1 for success, -1 for failure. The loop below ends on either non-zero value.
  m_nLoginCredential = 0;
  const uint64_t nSerial = ++m_nCredentialSerial;
  services::IGamesSignIn& games = platform::Services::GamesSignIn();
  if (games.IsAuthenticated()) {
    m_nLoginCredential = 1;
  } else {
    // Only the platform's authentication: the guest being linked keeps its session record.
    std::weak_ptr<int> alive = Alive();
    games.Authenticate([this, alive, nSerial](bool bOk) {
      // Drops an answer that comes after the provider is gone, belongs to an earlier request, or
      // repeats one already taken. Without the serial, a late answer could settle a newer link.
      if (!alive.lock() || nSerial != m_nCredentialSerial || m_nLoginCredential != 0) return;
      m_nLoginCredential = bOk ? 1 : -1;
    });
  }
  while (m_nLoginCredential == 0) co_await engine::NextFrame{};
  // At this point 1 means just that the player is authenticated. Building the credential can still
  // turn it into -1 when there is no ID token.
  if (m_nLoginCredential == 1) _MakeCredential();
}

void GooglePlayLogin::_MakeCredential() {
  const std::string strIdToken = platform::Services::GamesSignIn().IdToken();
  if (strIdToken.empty()) {
    engine::Log("google play credential: no ID token");
    m_credential.reset();
    m_nLoginCredential = -1;
    return;
  }
  // Left empty on the failure path above, so GameLoginSystem finds no credential and reports -1.
  m_credential = services::GoogleCredential(strIdToken);
  m_nLoginCredential = 1;
}

// ---- Facebook

namespace {
const std::vector<std::string> kReadPermissions{"public_profile"};
}  // namespace

void FaceBookLogin::InitData() {
  services::ISocialLogin& social = platform::Services::SocialLogin();
  if (social.IsInitialized()) {
    social.ActivateApp();
    // Already initialised, for instance by an earlier provider: no callback is needed and the
    // provider is ready at once.
    m_bReady = true;
    return;
  }
  std::weak_ptr<int> alive = Alive();
  social.Init(
      [this, alive] {
        // Readiness comes later on this path. A link to this type polls READY each frame until the
        // callback has run.
        if (alive.lock()) InitCallback();
      },
      &FaceBookLogin::OnHideUnity);
}

void FaceBookLogin::InitCallback() {
  services::ISocialLogin& social = platform::Services::SocialLogin();
  if (!social.IsInitialized()) {
    engine::Log("^Failed to Initialize the Facebook SDK^");
    // The provider stays not ready, because nothing can be asked of a service that did not start.
    return;
  }
  social.ActivateApp();
  m_bReady = true;
}

// Stops scaled game time while the service's dialog covers the game and sets it back to normal
// speed when the game is shown again.
void FaceBookLogin::OnHideUnity(bool bGameShown) { engine::Engine::Instance().SetTimeScale(bGameShown ? 1.0f : 0.0f); }

bool FaceBookLogin::IS_LOGIN() const { return platform::Services::SocialLogin().IsLoggedIn(); }

void FaceBookLogin::Login(LoginResultAction result) {
  // Kept in the member until AuthCallback settles it, either with false or by handing it to the
  // account login.
  m_resultCallback = std::move(result);
  std::weak_ptr<int> alive = Alive();
  platform::Services::SocialLogin().LogIn(kReadPermissions, [this, alive](const services::stSocialLoginResult& r) {
    if (alive.lock()) AuthCallback(r);
  });
}

// The answer passed in is not read; the service's own state is asked whether the player is now
// logged in.
void FaceBookLogin::AuthCallback(const services::stSocialLoginResult&) {
  services::ISocialLogin& social = platform::Services::SocialLogin();
  if (!social.IsLoggedIn()) {
    engine::Log("User cancelled login");
    LoginResultAction result = std::move(m_resultCallback);
    m_resultCallback = nullptr;
    if (result) result(false);
    return;
  }
  if (const std::optional<services::stSocialAccessToken> token = social.AccessToken()) {
    // The user id and permissions only: the token text stays out of the log.
    engine::Log(token->m_strUserId);
    // The bare id is kept here, while the account service is given the prefixed form from
    // GetUserID.
    m_UserID = token->m_strUserId;
    for (const std::string& strPermission : token->m_listPermissions) engine::Log(strPermission);
  }
  // No id is no account to log in to: the placeholder would be one shared by every such player.
  if (!IsValidUserId(GetUserID())) {
    LoginResultAction result = std::move(m_resultCallback);
    m_resultCallback = nullptr;
    if (result) result(false);
    return;
  }
  _LoginGuest();
}

void FaceBookLogin::_LoginGuest() {
  // Moved out before the request, so the callback is owned by the request alone and cannot be
  // called from the member as well.
  LoginResultAction result = std::move(m_resultCallback);
  m_resultCallback = nullptr;
  LoginGuestAccount(GetUserID(), "facebook login", std::move(result));
}

// Sources in order: the accepted partner record, the access token, then the profile. The profile
// is asked only when there is no token at all. A token with user id "42" gives "FACEBOOK_42"; with
// no id from any source the placeholder is returned, which IsValidUserId rejects.
std::string FaceBookLogin::GetUserID() const {
  if (userInfo) return userInfo->user_id.value_or("");
  services::ISocialLogin& social = platform::Services::SocialLogin();
  if (social.IsLoggedIn()) {
    if (const std::optional<services::stSocialAccessToken> token = social.AccessToken()) {
      if (!token->m_strUserId.empty()) return "FACEBOOK_" + token->m_strUserId;
    } else if (const std::optional<std::string> profile = social.ProfileUserId(); profile && !profile->empty()) {
      return "FACEBOOK_" + *profile;
    }
  }
  return "FACEBOOK_EMPTY";
}

bool FaceBookLogin::IsValidUserId(const std::string& strID) { return !strID.empty() && strID != "FACEBOOK_EMPTY"; }

void FaceBookLogin::Logout() {
  services::ISocialLogin& social = platform::Services::SocialLogin();
  if (social.IsLoggedIn()) social.LogOut();
  m_bLogin = false;
}

void FaceBookLogin::RequestCredentialCallback(const services::stSocialLoginResult& result) {
  if (result.m_strError.empty() && !result.m_bCancelled) InternalLoginFacebook();
}

void FaceBookLogin::InternalLoginFacebook() {
  const std::string strID = GetUserID();
  // Both conditions are needed: GetUserID can return a stored account id after the platform
  // session has ended.
  if (platform::Services::SocialLogin().IsLoggedIn() && IsValidUserId(strID)) {
    manager_host::StartRoutine(LoginWithAccountService(strID));
    return;
  }
  LoginResultAction result = std::move(m_resultCallback);
  m_resultCallback = nullptr;
  if (result) result(false);
}

// strID is taken by value because the routine outlives the call that started it, and a reference
// could dangle after the first wait.
engine::Routine FaceBookLogin::LoginWithAccountService(std::string strID) {
  std::weak_ptr<int> alive = Alive();
  co_await engine::NextFrame{};
  // The provider may be destroyed during the frame's wait; its callback member may be read only
  // after this check.
  if (!alive.lock()) co_return;
  LoginResultAction result = std::move(m_resultCallback);
  m_resultCallback = nullptr;
  LoginGuestAccount(strID, "facebook login", std::move(result));
}

engine::Routine FaceBookLogin::MakeCredential() {
  // A link starts from nothing: no earlier link's credential or outcome carries over.
  m_credential.reset();
  m_nLoginCredential = 0;
  // The number is handed to the login callback, so an answer to an earlier request cannot finish
  // this one.
  const uint64_t nSerial = ++m_nCredentialSerial;
  std::weak_ptr<int> alive = Alive();
  platform::Services::SocialLogin().LogIn(kReadPermissions,
                                          [this, alive, nSerial](const services::stSocialLoginResult&) {
                                            if (alive.lock()) _CredentialCallback(nSerial);
                                          });
  while (m_nLoginCredential == 0) co_await engine::NextFrame{};
}

void FaceBookLogin::_CredentialCallback(uint64_t nSerial) {
  // Accepts one answer per request: a stale serial or an outcome already set means there is
  // nothing left to decide.
  if (nSerial != m_nCredentialSerial || m_nLoginCredential != 0) return;
  services::ISocialLogin& social = platform::Services::SocialLogin();
  // The token is asked for only when logged in. A missing token and an empty one are handled
  // alike, as a cancelled login.
  const std::optional<services::stSocialAccessToken> token = social.IsLoggedIn() ? social.AccessToken() : std::nullopt;
  if (!token || token->m_strToken.empty()) {
    engine::Log("User cancelled login");
    m_nLoginCredential = -1;
    return;
  }
  engine::Log(token->m_strUserId);
  m_UserID = token->m_strUserId;
  m_credential = services::FacebookCredential(token->m_strToken);
  // Set after the credential is stored, since this value is what releases the waiting routine.
  m_nLoginCredential = 1;
}

// ---- Game Center

void GameCenterLogin::InitData() {
  m_bLogin = false;
  // There is nothing to wait for here, so the provider is ready as soon as it is made.
  m_bReady = true;
}

void GameCenterLogin::Login(LoginResultAction result) {
  // Copied, not moved, because result itself is called on the next line.
  m_ResultCallback = result;
  if (result) result(false);
}

void GameCenterLogin::LoginCB(bool bOk) {
  if (bOk) engine::Log("Social User Id " + GetUserID());
  if (m_ResultCallback) m_ResultCallback(false);
}

std::string GameCenterLogin::GetUserID() const {
  return userInfo ? userInfo->user_id.value_or("") : std::string("GAMECENTER_EMPTY");
}

// Asks the sign-in server for a token and calls done once, with the token or with an empty text.
// The parameters are taken by value so that they live across the wait.
engine::Routine GameCenterLogin::_GetTokenID(std::string strPlayerID, std::function<void(const std::string&)> done) {
  const std::string strUrl = VornaString::AUTH_SERVER_URL;
  std::string strToken;
  // Certificates are checked by the client; plain http:// would carry the id in the clear, so it
  // is for loopback only.
  if (rpc::HttpRequest::IsAllowedAddress(strUrl)) {
    // For player "p7" the body is "AUTH&p7". The shared pointer keeps the request alive while the
    // routine is suspended and while its answer is read.
    std::shared_ptr<net::HttpRequest> request =
        platform::Services::Http().Put(strUrl, "AUTH&" + strPlayerID, {{"Content-Type", "application/text"}});
    co_await request;
    // Only a successful answer carries a token; an error page is none.
    const long lStatus = request->Status();
    // The status must be 200 to 299, no error may be set, and the text must fit kMaxTokenBytes. A
    // longer answer is discarded whole, not cut, as part of a token would be useless.
    if (lStatus >= 200 && lStatus < 300 && request->Error().empty() && request->Text().size() <= kMaxTokenBytes) {
      strToken = request->Text();
    }
  } else {
    engine::Log("sign-in token: the service address is not allowed");
  }
  if (done) done(strToken);
}

// Waits for a local player id, trades it for a custom token, then signs in to the cloud service
// with that token. The last step reports through m_ResultCallback on the main thread.
engine::Routine GameCenterLogin::_LoginFirebase() {
  // Cleared first, so a token from an earlier run is not sent when this one gets none.
  m_strCustomTokenID.clear();
  int nAttempt = 0;
  services::IGameCenter& gameCenter = platform::Services::GameCenter();
  std::string strID = gameCenter.LocalPlayerId();
  while (strID.empty()) {
    ++nAttempt;
    strID = gameCenter.LocalPlayerId();
    engine::Log("TOKEN ID = EMPTY T.T");
    co_await engine::WaitSeconds{1};
    // Each pass asks for the id and waits one second. nAttempt reaches 4 in the fourth pass, so
    // the routine reports false after about four seconds.
    if (nAttempt > 3) {
      if (m_ResultCallback) m_ResultCallback(false);
      co_return;
    }
  }
  services::ICloudAuth& auth = VornaGlobal::GetFirebaseAuth();
  engine::Log("TOKEN ID = " + strID);
  // The sign-in below depends on this result, so the routine stays here until the token request
  // has ended.
  co_await _GetTokenID(strID, [this](const std::string& strToken) { _CompleteToken(strToken); });
  std::weak_ptr<int> alive = Alive();
  auth.SignInWithCustomToken(m_strCustomTokenID, [this, alive](const services::stAuthTaskResult& taskResult) {
    // On the service's worker thread: only the hand-over happens here.
    MainThreadDispatcher::Post([this, alive, taskResult] {
      if (!alive.lock()) return;
      bool bOk = false;
      if (taskResult.m_eStatus == services::eAuthTaskStatus::Cancelled) {
        engine::Log("SignInWithCredentialAsync was canceled.");
      } else if (taskResult.m_eStatus == services::eAuthTaskStatus::Faulted) {
        engine::Log("SignInWithCredentialAsync encountered an error: " + taskResult.m_strError);
      } else {
        // Read on the main thread, for the log line. The user may be null, in which case empty
        // texts are logged; the sign-in still counts as done.
        const services::stCloudUser* pUser = VornaGlobal::GetFirebaseAuth().CurrentUser();
        engine::Log("User signed in successfully: " + (pUser ? pUser->m_strDisplayName : std::string()) + " (" +
                    (pUser ? pUser->m_strUid : std::string()) + ")");
        bOk = true;
      }
      if (m_ResultCallback) m_ResultCallback(bOk);
    });
  });
}

// ---- Apple

void AppleLogin::InitData() {
  m_bLogin = false;
  m_bReady = true;
}

void AppleLogin::Login(LoginResultAction result) {
  // A copy stays in the member because result is called right here.
  m_ResultCallback = result;
  if (result) result(false);
}

void AppleLogin::OnLoginFailed() {
  SaveAppleUserId("");
  if (m_ResultCallback) m_ResultCallback(false);
  StopIntervalUpdate();
}

void AppleLogin::SaveAppleUserId(const std::string& strID) {
  if (strID.empty()) return;
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.SetString(APPLE_USER_ID_SAVE_KEY, strID);
  prefs.Save();
}

std::string AppleLogin::InternalAppleUserId() {
  return platform::Services::Prefs().GetString(APPLE_USER_ID_SAVE_KEY, "");
}

std::string AppleLogin::GetAppleUserId() {
  std::string strID = InternalAppleUserId();
  for (char& c : strID) {
    // Changes a local copy, so the stored id keeps its dots. For example, "001.ab.9" is returned
    // as "001-ab-9".
    if (c == '.') c = '-';
  }
  return strID;
}

void AppleLogin::StartIntervalUpdate() {
  // Ends an earlier run first, so at most one update routine is active. It also clears
  // m_IsProcessing, which is why the flag is raised after it.
  StopIntervalUpdate();
  // Must be true before the routine starts, or its loop would end on the first check.
  m_IsProcessing = true;
  m_CoroutineIntervalUpdate = manager_host::StartRoutine(CorIntervalUpdate());
}

void AppleLogin::StopIntervalUpdate() {
  m_IsProcessing = false;
  if (m_CoroutineIntervalUpdate) {
    manager_host::StopRoutine(m_CoroutineIntervalUpdate);
    // The handle is emptied so that a second stop finds nothing to stop.
    m_CoroutineIntervalUpdate = {};
  }
}

engine::Routine AppleLogin::CorIntervalUpdate() {
  // The routine lives on the managers' host, which may outlast the provider.
  std::weak_ptr<int> alive = Alive();
  // The weak pointer is tested first, so m_IsProcessing is not read from a provider that has been
  // destroyed.
  while (alive.lock() && m_IsProcessing) {
    Update();
    co_await engine::NextFrame{};
  }
}

void AppleLogin::Logout() {
  SaveAppleUserId("");
  m_bLogin = false;
}

std::string AppleLogin::GetUserID() const {
  // Until a partner record is accepted there is no account to name, and the placeholder is
  // returned.
  return userInfo ? userInfo->user_id.value_or("") : std::string("APPLEID_EMPTY");
}
