#pragma once
// The app store's in-app purchases. A purchase of a product key completes on a later frame with
// the store's receipt; the game's server hands a receipt back to the store to verify before it
// grants a real-money product. The local stand-in issues its own receipts: a test sets how the
// next purchases end, and every purchase and verification it was asked for is kept.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace services {

enum class ePurchaseOutcome { Done, Cancelled, Failed };

// strReceipt is empty unless the purchase is done.
using PurchaseCallback = std::function<void(ePurchaseOutcome eOutcome, std::string strReceipt)>;

class IStorePurchases {
 public:
  virtual ~IStorePurchases() = default;

  // The callback runs once, on the main thread, never from inside this call.
  virtual void Purchase(const std::string& strProductKey, PurchaseCallback onDone) = 0;
  // Whether the store approves the receipt as a purchase of that product not yet granted; an
  // approved receipt counts as used from then on.
  virtual bool VerifyReceipt(const std::string& strProductKey, const std::string& strReceipt) = 0;
  // Ends pending purchases; called once per frame by the service poll.
  virtual void Poll() {}
};

class LocalStorePurchases final : public IStorePurchases {
 public:
  struct stVerification {
    std::string m_strProductKey;
    std::string m_strReceipt;
    bool m_bApproved = false;
  };

  void Purchase(const std::string& strProductKey, PurchaseCallback onDone) override;
  bool VerifyReceipt(const std::string& strProductKey, const std::string& strReceipt) override;
  void Poll() override;

  // Test settings: how the purchases asked from now on end.
  void SetOutcome(ePurchaseOutcome eOutcome) { m_eOutcome = eOutcome; }

  // What the stand-in was asked, in order.
  const std::vector<std::string>& PURCHASES() const { return m_listPurchase; }
  const std::vector<stVerification>& VERIFICATIONS() const { return m_listVerification; }
  // A receipt issued for the product, as a done purchase would hand it out, without a frame.
  std::string IssueReceipt(const std::string& strProductKey);

 private:
  struct stReceipt {
    std::string m_strProductKey;
    bool m_bUsed = false;
  };
  struct stPending {
    std::string m_strProductKey;
    ePurchaseOutcome m_eOutcome = ePurchaseOutcome::Done;
    PurchaseCallback m_fnDone;
    bool m_bSeen = false;
  };

  ePurchaseOutcome m_eOutcome = ePurchaseOutcome::Done;
  int64_t m_lNextReceipt = 1;
  std::map<std::string, stReceipt> m_dicReceipt;
  std::vector<stPending> m_listPending;
  std::vector<std::string> m_listPurchase;
  std::vector<stVerification> m_listVerification;
};

}  // namespace services
