#pragma once
// The partner service's own records in an SQLite file: accounts, their session tokens, saved
// player data, partner heroes, coupons and tracking rows. Every value is a bound parameter.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace partner {

struct stAccount {
  int64_t m_lId = 0;  // the service's account number, given when stored
  std::string m_strUserId;
  std::string m_strEmail;  // empty for guests
  std::string m_strSalt;
  std::string m_strPasswordHash;
  std::string m_strDeviceKey;  // digest of the device key a guest account is bound to
  std::string m_strWallet;
  std::string m_strReferralCode;
  std::string m_strInvitedBy;
  int32_t m_nMigrated = 0;
  bool m_bBuff = false;
};

struct stToken {
  std::string m_strToken;
  std::string m_strUserId;
  std::string m_strDeviceKey;
  bool m_bValid = false;
};

// One transaction of the gems ledger.
struct stGemsTransaction {
  std::string m_strSessionUser;  // the partner account whose session posted it
  int64_t m_lUserId = 0;         // the game's user id the post names
  int64_t m_lDrAmount = 0;
  int64_t m_lCrAmount = 0;
  std::string m_strParticular;
};

// What a code pays on the game's coupon route.
struct stCouponItem {
  std::string m_strKey;
  int64_t m_lCount = 0;
};

enum class eCouponUse { ePaid, eUsed, eUnknown, eFailed };

class PartnerStore {
 public:
  using Value = std::variant<std::nullptr_t, int64_t, std::string>;

  PartnerStore() = default;
  ~PartnerStore();
  PartnerStore(const PartnerStore&) = delete;
  PartnerStore& operator=(const PartnerStore&) = delete;

  bool Open(const std::string& strPath, std::string& strError);
  // Fills an empty store from the seed's JSON: {"accounts":[{"user_id","email","password","wallet",
  // "referral_code","buff"}], "heroes":[{"user_id","unique_id","template"}], "coupons":[{"code",
  // "rewards":[{"template","amount"}], "item", "count", "once_in_all"}]}, the last three for the
  // game's coupon route (one use per game player, or one in all). A store that has accounts is left
  // as it is.
  bool Seed(const std::string& strJson, std::string& strError);

  std::optional<stAccount> AccountByUserId(const std::string& strUserId);
  std::optional<stAccount> AccountByEmail(const std::string& strEmail);
  std::optional<stAccount> AccountByReferral(const std::string& strCode);
  std::optional<stAccount> GuestByDevice(const std::string& strDeviceKey);
  bool InsertAccount(stAccount& account);
  bool UpdateAccount(const stAccount& account);
  bool DeleteAccount(const std::string& strUserId);

  bool AddToken(const stToken& token, int64_t lTicks);
  std::optional<stToken> Token(const std::string& strToken);
  // The account's tokens of other devices stop working.
  bool RetireOtherDevices(const std::string& strUserId, const std::string& strDeviceKey);

  bool PutSave(const std::string& strUserId, const std::string& strKind, const std::string& strData, int64_t lTicks);
  std::optional<std::string> GetSave(const std::string& strUserId, const std::string& strKind);
  int64_t CountRows(const std::string& strTable);

  std::vector<std::pair<int64_t, std::string>> Heroes(const std::string& strUserId);
  std::optional<std::string> CouponRewards(const std::string& strCode);
  // False when this account had claimed it already.
  bool Claim(const std::string& strCode, const std::string& strUserId);
  // One use of a code on the game's coupon route by that game player, stored when it pays.
  eCouponUse UseCoupon(const std::string& strCode, const std::string& strGameUserId, stCouponItem& item);
  bool Track(const std::string& strUserId, const std::string& strType, const std::string& strData, int64_t lTicks);
  bool SaveGems(const stGemsTransaction& transaction, int64_t lTicks);
  std::vector<stGemsTransaction> GemsTransactions();

  const std::string& LastError() const { return m_strError; }

 private:
  using Row = std::vector<Value>;
  bool Exec(const std::string& strSql, const std::vector<Value>& listBinds,
            const std::function<void(const Row&)>& fnRow = {});
  std::optional<stAccount> OneAccount(const std::string& strWhere, const Value& bind);

  sqlite3* m_pDb = nullptr;
  std::string m_strError;
};

}  // namespace partner
