// The premium-currency log: the player log in the store and the partner's gems ledger.

#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "account/NetworkingController.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "core/MainThreadDispatcher.h"
#include "core/ManagerBase.h"
#include "core/VornaString.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/common/AnyValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "server/ClientNetworkManager.h"
#include "server/GrantLinks.h"
#include "server/VirtualServerManager.h"

namespace {

// Both constants are compared exactly, case included: kCash with a record's CostID, kCashIncreased
// with its MessageType.
constexpr const char* kCash = "CASH";
constexpr const char* kCashIncreased = "CASH INCREASED";

// A number whose text form is a signed 32-bit integer: the fraction of 100.5 or a count past 32
// bits posts nothing, and neither does a number sent as text.
bool ReadAmount(const json::Node* pNode, int32_t& nOut) {
  // A missing field and a non-number both end here, so callers may pass the result of Find
  // unchecked.
  if (!pNode || !pNode->IsNumber()) return false;
  const std::string strText = pNode->AsString();
  const char* pBegin = strText.data();
  const char* pEnd = pBegin + strText.size();
  // from_chars accepts a leading minus but no plus, so a plus is stepped over first.
  if (pBegin != pEnd && *pBegin == '+') ++pBegin;
  const auto [pStop, ec] = std::from_chars(pBegin, pEnd, nOut);
  // The whole text has to be used up: "250" gives 250, while "2.5" stops at the point and is
  // refused. After false, nOut is not to be used.
  return ec == std::errc() && pStop == pEnd && pBegin != pEnd;
}

// Keeps the JSON type of simple values, so a number reaches the store as a number and not as text.
AnyValue ToAny(const json::Node& node) {
  switch (node.Kind()) {
    case json::eKind::String:
      return node.AsString();
    case json::eKind::Int:
      return node.AsLong();
    case json::eKind::Double:
      return node.AsDouble();
    case json::eKind::Bool:
      return node.AsBool();
    default:
      // Whatever has no simple counterpart, such as a nested object, is stored as its text form.
      return node.ToString();
  }
}

// Stateless adapter: code that knows only IGrantTracking reaches the static TrackingService
// through it.
class GrantTrackingLink final : public IGrantTracking {
 public:
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override { TrackingService::TrackingPlayerLogs(dicRecord); }
};

}  // namespace

// Until this has run, GrantTracking has no link from here to pass its records to.
void RegisterPlayerTracking() { GrantTracking::Register(std::make_unique<GrantTrackingLink>()); }

// Stamps the record, stores it, then posts a ledger entry if it describes a change of CASH. The
// stamps go into the caller's own object, which therefore comes back with five more fields or with
// old values replaced.
void TrackingService::TrackingPlayerLogs(const json::NodePtr& dictData) {
  if (!dictData || !dictData->IsObject()) return;
  json::Node& record = *dictData;
  const json::Node* pCostID = record.Find("CostID");
  // A record that names another currency is dropped whole, before it is stamped or stored. One
  // without a CostID goes on and is stored.
  if (pCostID && pCostID->AsString() != kCash) return;

  // With no user the record is still logged, under an empty text ID and the number 0.
  UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const std::string strUniqueID = pSelf ? pSelf->USER_INSTANCE().UNIQUE_STRING_ID() : std::string();
  const int64_t lUserID = pSelf ? pSelf->USER_INSTANCE().USER_ID() : 0;
  device::IDevice& device = platform::Services::Device();
  record.Set("version", json::Node::MakeString(device.AppVersion()));
  record.Set("platform", json::Node::MakeString(device.PlatformName()));
  // Here user_id is the text ID and user_unique_id the number written as text; the ledger's
  // user_id, set in LedgerTransaction, is the number.
  record.Set("user_id", json::Node::MakeString(strUniqueID));
  record.Set("user_unique_id", json::Node::MakeString(std::to_string(lUserID)));
  record.Set("datetime", json::Node::MakeString(std::to_string(engine::Engine::Instance().UtcNowTicks())));

  // Logging makes no manager that does not run yet.
  ClientNetworkManager* pNetwork = ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance() : nullptr;
  VirtualServerManager* pServer = pNetwork ? pNetwork->VIRTUAL_SERVER() : nullptr;
  // Any missing link in the chain from network to server to store skips only the storing; the
  // ledger part below still runs.
  if (BaseDataBase* pStore = pServer ? pServer->DATABASE() : nullptr) {
    AnyDictionary dicStored;
    for (const auto& [strKey, pValue] : record.Members()) {
      // Members without a node are left out, since ToAny needs a value to read.
      if (pValue) dicStored[strKey] = ToAny(*pValue);
    }
    pStore->SaveTracking(std::to_string(lUserID), dicStored);
  }

  // A CostID that got this far is CASH. Without one, only the "CASH INCREASED" message type counts
  // as a currency change.
  const bool bCash =
      pCostID ? true : record.Find("MessageType") && record.Find("MessageType")->AsString() == kCashIncreased;
  if (!bCash) return;
  // The ledger text is the message type with the package added directly, no separator between
  // them; either may be missing.
  std::string strParticular = record.Find("MessageType") ? record.Find("MessageType")->AsString() : std::string();
  if (const json::Node* pPackage = record.Find("Package")) strParticular += pPackage->AsString();

  int32_t nLast = 0;
  int32_t nNew = 0;
  bool bAmounts = false;
  // The pair is chosen by presence, not by readability: if LastAmount and NewAmount both exist but
  // one cannot be read, the cost pair is not tried and nothing is posted.
  if (record.Find("LastAmount") && record.Find("NewAmount")) {
    bAmounts = ReadAmount(record.Find("LastAmount"), nLast) && ReadAmount(record.Find("NewAmount"), nNew);
  } else if (record.Find("LastCostAmount") && record.Find("NewCostAmount")) {
    bAmounts = ReadAmount(record.Find("LastCostAmount"), nLast) && ReadAmount(record.Find("NewCostAmount"), nNew);
  }
  if (!bAmounts || nLast == nNew) return;
  // Both are 32-bit, so the difference fits in 64 bits; past 32 bits it is no ledger amount.
  const int64_t lChange = static_cast<int64_t>(nNew) - static_cast<int64_t>(nLast);
  // The lower bound is -INT32_MAX and not INT32_MIN, so that negating the change below still fits
  // 32 bits. From -2000000000 to 2000000000 is a change of 4000000000 and is dropped.
  if (lChange > INT32_MAX || lChange < -static_cast<int64_t>(INT32_MAX)) return;
  // At most one side is non-zero: 100 to 150 gives increase 50 and decrease 0, 150 to 100 the
  // reverse.
  const int32_t nIncrease = lChange > 0 ? static_cast<int32_t>(lChange) : 0;
  const int32_t nDecrease = lChange < 0 ? static_cast<int32_t>(-lChange) : 0;
  engine::Routine post = SendCashUpdating(std::move(strParticular), nIncrease, nDecrease);
  if (MainThreadDispatcher* pDispatcher = MainThreadDispatcher::Instance()) {
    pDispatcher->StartRoutine(std::move(post));
  } else {
    manager_host::StartRoutine(std::move(post));
  }
}

// The decrease comes before the increase here, the opposite of SendCashUpdating. Both are int32_t,
// so the compiler does not notice a swap. A rise of 50 gives dr_amount 0 and cr_amount 50.
std::string TrackingService::LedgerTransaction(int64_t lUserID, int32_t nDecrease, int32_t nIncrease,
                                               const std::string& strParticular) {
  const json::NodePtr transaction = json::Node::MakeObject();
  transaction->Set("user_id", json::Node::MakeInt(lUserID));
  transaction->Set("dr_amount", json::Node::MakeInt(nDecrease));
  transaction->Set("cr_amount", json::Node::MakeInt(nIncrease));
  transaction->Set("particular", json::Node::MakeString(strParticular));
  return transaction->ToString();
}

// A configured ledger URL wins; otherwise the address is built from the live controller's host and
// port. Empty means there is nowhere to post.
std::string TrackingService::LedgerAddress() {
  if (!VornaString::GEMS_LEDGER_URL.empty()) return VornaString::GEMS_LEDGER_URL;
  const NetworkingController* pController = NetworkingController::Instance();
  if (!pController || pController->serverAddr.empty()) return {};
  return pController->serverAddr + ":" + std::to_string(pController->svPort);
}

// The text is taken by value because the coroutine can outlive the caller's string.
engine::Routine TrackingService::SendCashUpdating(std::string msg, int32_t increase, int32_t decrease) {
  UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const int64_t lUserID = pSelf ? pSelf->USER_INSTANCE().USER_ID() : 0;
  const std::string strTransaction = LedgerTransaction(lUserID, decrease, increase, msg);
  // Trailing slashes are cut so that an address gives the same URL with or without them; one made
  // only of slashes becomes empty.
  std::string strAddress = LedgerAddress();
  while (!strAddress.empty() && strAddress.back() == '/') strAddress.pop_back();
  const std::string strUrl = strAddress + kLedgerPath;
  // The address is tested by itself because strUrl still holds the path when the address is empty.
  if (strAddress.empty() || !rpc::HttpRequest::IsAllowedAddress(strUrl)) {
    engine::Log("Tracking Gem Update:[0]no allowed ledger address\n" + strTransaction);
    co_return;
  }
  // The session token is ours to add: a ledger that does not ask for it reads the post as it is.
  std::shared_ptr<net::HttpRequest> request = platform::Services::Http().Post(
      strUrl, strTransaction,
      {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + UserDataGlobal::SessionToken()}});
  // The answer is only logged: a failed post is not repeated and does not undo the stored record.
  co_await request;
  const long lStatus = request->Status();
  if (request->Error().empty() && lStatus >= 200 && lStatus < 300) {
    engine::Log("Tracking Gem Update:" + request->Text() + "\n" + strTransaction);
  } else {
    engine::Log("Tracking Gem Update:[" + std::to_string(lStatus) + "]" + request->Error() + "\n" + strTransaction);
  }
}
