/*
 * Queues the answers to sign-in requests in LaterFrames and gives them when Poll runs the queue.
 * The authenticated, initialized and logged-in flags are set by those queued answers, just before
 * the caller's handler, so they do not change inside the request itself. Signing out acts at once
 * and does not remove an answer already queued.
 */
#include "platform/services/PlatformSignIn.h"

#include <utility>

namespace services {

void LaterFrames::Run() {
  // An answer may ask again: what it queues waits for the next poll.
  auto listPending = std::move(m_listPending);
  // A moved-from vector has no promised content, so it is emptied explicitly before answers add to
  // it.
  m_listPending.clear();
  for (auto& fnRun : listPending) fnRun();
}

void LocalGamesSignIn::Authenticate(std::function<void(bool)> fnDone) {
  ++m_nAuthenticateCount;
  m_later.Later([this, fnDone = std::move(fnDone)] {
    // The outcome is read when the answer runs, so a test can still change it after the request.
    m_bAuthenticated = m_eOutcome == eSignInOutcome::Succeed;
    if (fnDone) fnDone(m_bAuthenticated);
  });
}

std::string LocalGamesSignIn::PlayerId() const { return m_bAuthenticated ? "g" + m_strDeviceId : ""; }

std::string LocalGamesSignIn::IdToken() const {
  return m_bAuthenticated && !m_bNoIdToken ? "idtoken-g" + m_strDeviceId : "";
}

void LocalGamesSignIn::SignOut() {
  ++m_nSignOutCount;
  m_bAuthenticated = false;
}

void LocalSocialLogin::Init(std::function<void()> fnInitDone, std::function<void(bool bGameShown)> fnHide) {
  m_fnHide = std::move(fnHide);
  m_later.Later([this, fnInitDone = std::move(fnInitDone)] {
    m_bInitialized = !m_bInitFails;
    if (fnInitDone) fnInitDone();
  });
}

void LocalSocialLogin::LogIn(const std::vector<std::string>& listPermissions,
                             std::function<void(const stSocialLoginResult&)> fnDone) {
  m_listAskedPermissions.push_back(listPermissions);
  // The login interface hides the game until it answers.
  if (m_fnHide) m_fnHide(false);
  m_later.Later([this, listPermissions, fnDone = std::move(fnDone)] {
    stSocialLoginResult result;
    if (m_eOutcome == eSignInOutcome::Cancel) result.m_bCancelled = true;
    if (m_eOutcome == eSignInOutcome::Fail) result.m_strError = "login failed";
    // A cancelled or failed login also clears an earlier successful one.
    m_bLoggedIn = m_eOutcome == eSignInOutcome::Succeed;
    // The game is reported as shown again before the caller gets its result.
    if (m_fnHide) m_fnHide(true);
    if (fnDone) fnDone(result);
  });
}

std::optional<stSocialAccessToken> LocalSocialLogin::AccessToken() const {
  if (!m_bLoggedIn || m_bNoAccessToken) return std::nullopt;
  return stSocialAccessToken{UserId(), "fbtoken-" + m_strDeviceId, {"public_profile"}};
}

std::optional<std::string> LocalSocialLogin::ProfileUserId() const {
  if (!m_bLoggedIn) return std::nullopt;
  return UserId();
}

void LocalSocialLogin::LogOut() {
  ++m_nLogOutCount;
  m_bLoggedIn = false;
}

}  // namespace services
