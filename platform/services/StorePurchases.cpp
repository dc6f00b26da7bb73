/*
 * Holds each purchase in a pending list until the second Poll after it was asked, then issues a
 * receipt if its outcome is Done and runs its callback. Issued receipts sit in a map, where
 * VerifyReceipt approves each one once and only for its own product.
 */
#include "platform/services/StorePurchases.h"

#include <utility>

namespace services {

void LocalStorePurchases::Purchase(const std::string& strProductKey, PurchaseCallback onDone) {
  // Calling an empty std::function throws, so a callback that does nothing takes its place before
  // Poll can run it.
  if (!onDone) onDone = [](ePurchaseOutcome, std::string) {};
  m_listPurchase.push_back(strProductKey);
  m_listPending.push_back({strProductKey, m_eOutcome, std::move(onDone), false});
}

std::string LocalStorePurchases::IssueReceipt(const std::string& strProductKey) {
  std::string strReceipt = "local-receipt-" + std::to_string(m_lNextReceipt++);
  m_dicReceipt[strReceipt] = stReceipt{strProductKey, false};
  return strReceipt;
}

bool LocalStorePurchases::VerifyReceipt(const std::string& strProductKey, const std::string& strReceipt) {
  const auto it = m_dicReceipt.find(strReceipt);
  const bool bApproved = it != m_dicReceipt.end() && !it->second.m_bUsed && it->second.m_strProductKey == strProductKey;
  // A refusal leaves the receipt unused, so one shown for the wrong product can still be approved
  // for the right one.
  if (bApproved) it->second.m_bUsed = true;
  m_listVerification.push_back({strProductKey, strReceipt, bApproved});
  return bApproved;
}

void LocalStorePurchases::Poll() {
  // A purchase asked during a frame waits past that frame's poll, so it always ends on a later
  // frame than the one that asked.
  std::vector<stPending> listDue;
  std::vector<stPending> listWaiting;
  for (stPending& pending : m_listPending) (pending.m_bSeen ? listDue : listWaiting).push_back(std::move(pending));
  for (stPending& pending : listWaiting) pending.m_bSeen = true;
  m_listPending = std::move(listWaiting);
  // m_listPending is already replaced here, so a callback may call Purchase without disturbing
  // this loop.
  for (stPending& pending : listDue) {
    std::string strReceipt;
    if (pending.m_eOutcome == ePurchaseOutcome::Done) strReceipt = IssueReceipt(pending.m_strProductKey);
    pending.m_fnDone(pending.m_eOutcome, std::move(strReceipt));
  }
}

}  // namespace services
