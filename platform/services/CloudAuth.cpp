#include "platform/services/CloudAuth.h"

#include <thread>
#include <utility>

namespace services {

void LocalCloudAuth::DeleteCurrentUser(AuthCompletion fnDone) {
  ++m_nDeleteCount;
  if (!m_User) {
    Finish(std::move(fnDone), {eAuthTaskStatus::Faulted, "no user is signed in"}, false);
    return;
  }
  Finish(std::move(fnDone), m_NextResult, true);
}

void LocalCloudAuth::LinkWithCredential(const stCloudCredential& credential, AuthCompletion fnDone) {
  m_listLinked.push_back(credential);
  if (!m_User) {
    Finish(std::move(fnDone), {eAuthTaskStatus::Faulted, "no user is signed in"}, false);
    return;
  }
  Finish(std::move(fnDone), m_NextResult, false);
}

void LocalCloudAuth::Finish(AuthCompletion fnDone, const stAuthTaskResult& result, bool bDeleted) {
  auto fnRun = [this, fnDone = std::move(fnDone), result, bDeleted] {
    if (bDeleted && result.m_eStatus == eAuthTaskStatus::Done) m_User.reset();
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
  auto listPending = std::move(m_listPending);
  m_listPending.clear();
  for (auto& fnRun : listPending) fnRun();
}

}  // namespace services
