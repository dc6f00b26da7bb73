#include "account/LoginProviders.h"

#include <utility>

#include "account/NetworkingController.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "core/MainThreadDispatcher.h"
#include "core/VornaGlobal.h"
#include "platform/engine/Log.h"

namespace {

// The account stub of the partner client, or none before the client exists.
std::optional<AccountService> AccountStub() {
  NetworkingController* pController = NetworkingController::Instance();
  if (!pController || !pController->clientHttp()) return std::nullopt;
  return pController->Get<AccountService>();
}

bool HasAccount(const UserDataModel& record) {
  return !record.user_id.value_or("").empty() || !record.wallet.value_or("").empty();
}

}  // namespace

engine::Routine PartnerLoginBase::MakeCredential() { co_return; }

bool PartnerLoginBase::Accept(bool bSuccess, const std::optional<UserDataModel>& record, const char* szWhat) {
  if (!bSuccess || !record || !HasAccount(*record)) {
    // A refused call or an empty record is no login: later readers of the session record
    // expect an account in it.
    engine::Log(std::string(szWhat) + " failed: no account record");
    m_bLogin = false;
    return false;
  }
  userInfo = record;
  UserDataGlobal::userData = record;
  m_bLogin = true;
  return true;
}

engine::Routine PartnerLoginBase::Linking(std::optional<services::stCloudCredential> credential,
                                          LinkResultAction result) {
  services::ICloudAuth& auth = VornaGlobal::GetFirebaseAuth();
  if (!credential || !auth.CurrentUser()) co_return;
  m_linkResultAction = std::move(result);
  m_nLinkTaskComplete = 0;
  const uint64_t nLink = ++m_nLinkSerial;
  std::weak_ptr<int> alive = m_pAlive;
  auth.LinkWithCredential(*credential, [this, alive, nLink](const services::stAuthTaskResult& taskResult) {
    // On the service's worker thread: only the hand-over happens here.
    MainThreadDispatcher::Post([this, alive, nLink, taskResult] {
      if (!alive.lock()) return;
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
  m_nLinkTaskComplete = nResult;
  LinkResultAction action = std::move(m_linkResultAction);
  m_linkResultAction = nullptr;
  if (action) action(nResult);
}

void DebugLogin::Login(LoginResultAction result) {
  std::optional<AccountService> stub = AccountStub();
  if (!stub) {
    engine::Log("guest login: the partner client is not ready");
    if (result) result(false);
    return;
  }
  // An earlier guest login of this run keeps its account, whatever id is typed now.
  const std::string strGuestID = userInfo ? userInfo->user_id.value_or("") : GuestID;
  stub->LoginGuestAccount(strGuestID, [this, result = std::move(result)](bool bSuccess, const std::string& strMessage,
                                                                         std::optional<UserDataModel> record) {
    if (!bSuccess) engine::Log("guest login refused: " + strMessage);
    const bool bLoggedIn = Accept(bSuccess, record, "guest login");
    if (result) result(bLoggedIn);
  });
}

std::string DebugLogin::GetUserID() const { return userInfo ? userInfo->user_id.value_or("") : GuestID; }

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
        if (strToken.empty()) {
          m_bLogin = false;
          if (result) result(false);
          return;
        }
        accessToken = strToken;
        std::optional<AccountService> next = AccountStub();
        if (!next) {
          m_bLogin = false;
          if (result) result(false);
          return;
        }
        next->GetUserInfo(strToken, [this, result = std::move(result)](bool bFetched, const std::string&,
                                                                       std::optional<UserDataModel> record) {
          const bool bLoggedIn = Accept(bFetched, record, "partner login");
          if (result) result(bLoggedIn);
        });
      });
}

std::string QZLogin::GetUserID() const {
  if (!userInfo) return "";
  const std::string strUserID = userInfo->user_id.value_or("");
  return strUserID.empty() ? userInfo->wallet.value_or("") : strUserID;
}
