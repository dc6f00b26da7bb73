/*
 * Answers delete, link and sign-in requests through one path: each method records the request,
 * picks a result and an effect, and hands both to Finish. Finish applies the effect to the current
 * user and then calls the completion, either at once or, while held, from CompletePending. A
 * request that fails its own check still goes through Finish, so it is held like the others.
 */
#include "platform/services/CloudAuth.h"

#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace services {

void LocalCloudAuth::DeleteCurrentUser(AuthCompletion fnDone) {
  ++m_nDeleteCount;
  if (!m_User) {
    Finish(std::move(fnDone), {eAuthTaskStatus::Faulted, "no user is signed in"}, eEffect::None);
    return;
  }
  Finish(std::move(fnDone), m_NextResult, eEffect::Delete);
}

void LocalCloudAuth::LinkWithCredential(const stCloudCredential& credential, AuthCompletion fnDone) {
  m_listLinked.push_back(credential);
  if (!m_User) {
    Finish(std::move(fnDone), {eAuthTaskStatus::Faulted, "no user is signed in"}, eEffect::None);
    return;
  }
  Finish(std::move(fnDone), m_NextResult, eEffect::None);
}

void LocalCloudAuth::SignInWithCustomToken(const std::string& strToken, AuthCompletion fnDone) {
  m_listCustomTokens.push_back(strToken);
  if (strToken.empty()) {
    Finish(std::move(fnDone), {eAuthTaskStatus::Faulted, "no custom token"}, eEffect::None);
    return;
  }
  // The uid is a hash of the token, so within one run the same token gives the same user.
  Finish(std::move(fnDone), m_NextResult, eEffect::SignIn,
         "custom-" + std::to_string(std::hash<std::string>{}(strToken)));
}

stCloudCredential GoogleCredential(const std::string& strIdToken) { return {"google.com", strIdToken}; }
stCloudCredential FacebookCredential(const std::string& strAccessToken) { return {"facebook.com", strAccessToken}; }

void LocalCloudAuth::Finish(AuthCompletion fnDone, const stAuthTaskResult& result, eEffect eDo, std::string strUid) {
  // The result is captured by value: changing m_NextResult later does not alter a held request.
  // The user changes only when this runs, and before the completion, which therefore sees the new
  // state.
  auto fnRun = [this, fnDone = std::move(fnDone), result, eDo, strUid = std::move(strUid)] {
    if (result.m_eStatus == eAuthTaskStatus::Done) {
      if (eDo == eEffect::Delete) m_User.reset();
      if (eDo == eEffect::SignIn) m_User = stCloudUser{strUid, "", ""};
    }
    if (!fnDone) return;
    // The completion runs on a thread of its own, as the service's worker would run it; joined
    // at once so a test sees the same order every time.
    std::thread worker([&] { fnDone(result); });
    worker.join();
  };
  if (m_bHold) {
    m_listPending.push_back(std::move(fnRun));
    return;
  }
  fnRun();
}

void LocalCloudAuth::CompletePending() {
  // The list is taken out first, so a request held by a completion waits for the next call instead
  // of growing the list being walked.
  auto listPending = std::move(m_listPending);
  m_listPending.clear();
  for (auto& fnRun : listPending) fnRun();
}

}  // namespace services
