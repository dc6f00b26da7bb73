/*
 * Keeps accounts, tokens, saves, heroes, coupons and gems transactions in one SQLite database.
 * Open must succeed first: it makes the connection and creates missing tables, and until then Exec
 * refuses with an error text. Seed, the queries and the writes then go through Exec, which binds
 * the values, steps the statement, hands rows to a callback and leaves the reason for a failure in
 * m_strError. Lookups return an empty optional or list both when nothing matches and when the
 * query fails. Seed and DeleteAccount group several statements in a transaction; elsewhere each
 * statement commits by itself.
 */
#include "local/partner/PartnerStore.h"

#include <sqlite3.h>

#include "local/partner/Cipher.h"
#include "platform/json/Json.h"

namespace partner {

namespace {

// Runs on each Open, so it must stay harmless on an existing database. IF NOT EXISTS also means
// that a column added here does not reach a table already on disk. The partial index on email
// keeps real addresses unique while many accounts may have an empty one. Coupons have two separate
// records of use: claims is keyed by the account's user_id, coupon_uses by the game's user id, so
// use in one does not count in the other.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL UNIQUE, email TEXT, salt TEXT, password_hash TEXT,
  device_key TEXT, wallet TEXT, referral_code TEXT, invited_by TEXT, migrated INTEGER, buff INTEGER);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_email ON accounts(email) WHERE email <> '';
CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, user_id TEXT NOT NULL, device_key TEXT, valid INTEGER,
  ticks INTEGER);
CREATE TABLE IF NOT EXISTS saves (user_id TEXT NOT NULL, kind TEXT NOT NULL, data TEXT, ticks INTEGER,
  PRIMARY KEY (user_id, kind));
CREATE TABLE IF NOT EXISTS heroes (user_id TEXT NOT NULL, unique_id INTEGER NOT NULL, template TEXT,
  PRIMARY KEY (user_id, unique_id));
CREATE TABLE IF NOT EXISTS coupons (code TEXT PRIMARY KEY, rewards TEXT);
CREATE TABLE IF NOT EXISTS claims (code TEXT NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY (code, user_id));
CREATE TABLE IF NOT EXISTS coupon_items (code TEXT PRIMARY KEY, item_key TEXT, item_count INTEGER,
  once_in_all INTEGER);
CREATE TABLE IF NOT EXISTS coupon_uses (code TEXT NOT NULL, game_user_id TEXT NOT NULL,
  PRIMARY KEY (code, game_user_id));
CREATE TABLE IF NOT EXISTS tracking (user_id TEXT, type TEXT, data TEXT, ticks INTEGER);
CREATE TABLE IF NOT EXISTS gems (session_user TEXT, user_id INTEGER, dr_amount INTEGER, cr_amount INTEGER,
  particular TEXT, ticks INTEGER);
)";

// OneAccount reads its row by position in this order: a column added, removed or moved here needs
// the same change to the row indexes there.
constexpr const char* kAccountColumns =
    "id, user_id, email, salt, password_hash, device_key, wallet, referral_code, invited_by, migrated, buff";

// NULL or a number gives an empty text, so a caller cannot tell NULL from a stored empty text.
std::string Text(const PartnerStore::Value& value) {
  const auto* p = std::get_if<std::string>(&value);
  return p ? *p : std::string();
}
// NULL or a text gives 0; a flag column holding NULL therefore reads as false.
int64_t Number(const PartnerStore::Value& value) {
  const auto* p = std::get_if<int64_t>(&value);
  return p ? *p : 0;
}

// A missing member and one of another type both give an empty text. A seed entry with "user_id":
// 12 therefore counts as having no user_id and is skipped.
std::string Member(const json::Node& node, std::string_view strKey) {
  const json::Node* p = node.Find(strKey);
  return p && p->IsString() ? p->AsString() : std::string();
}

}  // namespace

// Also releases the handle that SQLite usually hands out even when opening failed, which is why
// Open does not close it.
PartnerStore::~PartnerStore() {
  if (m_pDb) sqlite3_close_v2(m_pDb);
}

// Meant for one call per object, since it overwrites m_pDb without closing an earlier handle. It
// reports through strError, not m_strError.
bool PartnerStore::Open(const std::string& strPath, std::string& strError) {
  if (sqlite3_open_v2(strPath.c_str(), &m_pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // After a failed open the message is read from the handle; SQLite leaves that null only when
    // it could not allocate one.
    strError = "cannot open " + strPath + ": " + (m_pDb ? sqlite3_errmsg(m_pDb) : "out of memory");
    return false;
  }
  char* szError = nullptr;
  // Uses sqlite3_exec because both texts hold several statements, while Exec compiles just the
  // first statement of its text. WAL with synchronous=FULL syncs the log at each commit, so a
  // recorded coupon use or gems transaction is on disk before the call that wrote it returns.
  if (sqlite3_exec(m_pDb, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, &szError) !=
          SQLITE_OK ||
      sqlite3_exec(m_pDb, kSchema, nullptr, nullptr, &szError) != SQLITE_OK) {
    strError = std::string("cannot prepare the partner store: ") + (szError ? szError : "unknown error");
    // The message was allocated by sqlite3_exec and has to go back through SQLite's own free; a
    // null pointer is fine here.
    sqlite3_free(szError);
    return false;
  }
  return true;
}

// Runs one statement. listBinds fills the ? marks from left to right, and fnRow, which may be
// empty, is called for each row before Exec returns, so callbacks can capture the caller's locals
// by reference. True means the statement ran to its end, not that it matched or changed a row.
// m_strError is written on failure only and keeps its old text after a success.
bool PartnerStore::Exec(const std::string& strSql, const std::vector<Value>& listBinds,
                        const std::function<void(const Row&)>& fnRow) {
  if (!m_pDb) {
    m_strError = "the store is not open";
    return false;
  }
  sqlite3_stmt* pStmt = nullptr;
  if (sqlite3_prepare_v2(m_pDb, strSql.c_str(), -1, &pStmt, nullptr) != SQLITE_OK) {
    m_strError = sqlite3_errmsg(m_pDb);
    return false;
  }
  for (size_t i = 0; i < listBinds.size(); ++i) {
    // SQLite counts parameters from 1, the vector from 0: listBinds[0] goes to the first ?.
    const int nIndex = static_cast<int>(i + 1);
    if (const auto* pText = std::get_if<std::string>(&listBinds[i])) {
      // SQLITE_TRANSIENT makes SQLite take its own copy of the text. An empty string is bound as
      // an empty text, not as NULL, which the email conditions in this file depend on.
      sqlite3_bind_text(pStmt, nIndex, pText->data(), static_cast<int>(pText->size()), SQLITE_TRANSIENT);
    } else if (const auto* pNumber = std::get_if<int64_t>(&listBinds[i])) {
      sqlite3_bind_int64(pStmt, nIndex, *pNumber);
    } else {
      sqlite3_bind_null(pStmt, nIndex);
    }
  }
  int nResult = SQLITE_ROW;
  while ((nResult = sqlite3_step(pStmt)) == SQLITE_ROW) {
    // Without a callback the rows are still stepped through, so the statement finishes and can
    // report SQLITE_DONE.
    if (!fnRow) continue;
    Row row;
    for (int c = 0; c < sqlite3_column_count(pStmt); ++c) {
      switch (sqlite3_column_type(pStmt, c)) {
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(pStmt, c)));
          break;
        case SQLITE_NULL:
          row.emplace_back(nullptr);
          break;
        // Floats and blobs arrive here too and are passed on as text. The text must be fetched
        // before its byte count, because fetching may convert the value and change its length.
        default: {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(pStmt, c));
          row.emplace_back(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(pStmt, c))));
        }
      }
    }
    fnRow(row);
  }
  const bool bOk = nResult == SQLITE_DONE;
  // Read before the statement is finalized, while the connection's latest error is still the one
  // from the step.
  if (!bOk) m_strError = sqlite3_errmsg(m_pDb);
  sqlite3_finalize(pStmt);
  return bOk;
}

// Fills a store without accounts from JSON, as one transaction. Entries lacking their key member
// are skipped silently, whereas a failed statement undoes the whole seed.
bool PartnerStore::Seed(const std::string& strJson, std::string& strError) {
  // A store that has accounts is left as it is, so a restart does not undo what players changed.
  // While the accounts table is empty, the seed is applied again on each call.
  if (CountRows("accounts") > 0) return true;
  const json::stParseResult parsed = json::Parse(strJson);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    strError = "the partner seed is not a JSON object: " + parsed.m_strError;
    return false;
  }
  const json::Node& root = *parsed.m_Node;
  Exec("BEGIN", {});
  bool bOk = true;
  if (const json::Node* pAccounts = root.Find("accounts"); pAccounts && pAccounts->IsArray()) {
    for (const auto& pEntry : pAccounts->Elements()) {
      if (!pEntry || !pEntry->IsObject() || Member(*pEntry, "user_id").empty()) continue;
      stAccount account;
      account.m_strUserId = Member(*pEntry, "user_id");
      account.m_strEmail = Member(*pEntry, "email");
      // The salt is made anew for each account and has to be stored with the hash, which cannot be
      // recomputed without it. An account without a password keeps both empty.
      if (const std::string strPassword = Member(*pEntry, "password"); !strPassword.empty()) {
        account.m_strSalt = RandomId(16);
        account.m_strPasswordHash = PasswordHash(strPassword, account.m_strSalt);
      }
      account.m_strWallet = Member(*pEntry, "wallet");
      account.m_strReferralCode = Member(*pEntry, "referral_code");
      const json::Node* pBuff = pEntry->Find("buff");
      account.m_bBuff = pBuff && pBuff->IsBool() && pBuff->AsBool();
      // After the first failure bOk skips the remaining writes, so m_strError still holds the
      // first cause at the end. A user_id or non-empty email that appears twice in the seed is
      // such a failure.
      bOk = bOk && InsertAccount(account);
    }
  }
  if (const json::Node* pHeroes = root.Find("heroes"); pHeroes && pHeroes->IsArray()) {
    for (const auto& pEntry : pHeroes->Elements()) {
      if (!pEntry || !pEntry->IsObject()) continue;
      const json::Node* pId = pEntry->Find("unique_id");
      if (!pId || !pId->IsInt()) continue;
      // Heroes and coupons replace a row with the same key, so of two equal entries the later one
      // wins instead of failing the seed.
      bOk = bOk && Exec("INSERT OR REPLACE INTO heroes (user_id, unique_id, template) VALUES (?, ?, ?)",
                        {Member(*pEntry, "user_id"), pId->AsLong(), Member(*pEntry, "template")});
    }
  }
  if (const json::Node* pCoupons = root.Find("coupons"); pCoupons && pCoupons->IsArray()) {
    for (const auto& pEntry : pCoupons->Elements()) {
      if (!pEntry || !pEntry->IsObject() || Member(*pEntry, "code").empty()) continue;
      const json::Node* pRewards = pEntry->Find("rewards");
      // One "template<TAB>amount" line per reward; only the service reads it back.
      std::string strRewards;
      if (pRewards && pRewards->IsArray()) {
        for (const auto& pReward : pRewards->Elements()) {
          if (!pReward || !pReward->IsObject()) continue;
          const json::Node* pAmount = pReward->Find("amount");
          // Two rewards A with 5 and B without an integer amount become "A\t5\nB\t0\n".
          strRewards += Member(*pReward, "template") + "\t" +
                        std::to_string(pAmount && pAmount->IsInt() ? pAmount->AsInt() : 0) + "\n";
        }
      }
      bOk = bOk &&
            Exec("INSERT OR REPLACE INTO coupons (code, rewards) VALUES (?, ?)", {Member(*pEntry, "code"), strRewards});
      // The game's coupon route pays one item; a code without one is the account claim's only.
      const json::Node* pCount = pEntry->Find("count");
      // Without an integer count the item is stored with 0; without a true once_in_all the code is
      // good once per game user.
      const json::Node* pOnceInAll = pEntry->Find("once_in_all");
      if (!Member(*pEntry, "item").empty()) {
        bOk = bOk &&
              Exec("INSERT OR REPLACE INTO coupon_items (code, item_key, item_count, once_in_all) VALUES (?, ?, ?, ?)",
                   {Member(*pEntry, "code"), Member(*pEntry, "item"),
                    int64_t{pCount && pCount->IsInt() ? pCount->AsLong() : 0},
                    int64_t{pOnceInAll && pOnceInAll->IsBool() && pOnceInAll->AsBool() ? 1 : 0}});
      }
    }
  }
  // All or nothing matters because of the check at the top: if some accounts stayed behind after a
  // failure, the next Seed would take the store as filled and never add the rest.
  Exec(bOk ? "COMMIT" : "ROLLBACK", {});
  if (!bOk) strError = "cannot store the partner seed: " + m_strError;
  return bOk;
}

// strWhere becomes part of the SQL, so it must be fixed text from this file with exactly one ?;
// anything from a request belongs in bind.
std::optional<stAccount> PartnerStore::OneAccount(const std::string& strWhere, const Value& bind) {
  std::optional<stAccount> found;
  Exec(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + strWhere + " LIMIT 1", {bind},
       [&found](const Row& row) {
         stAccount account;
         account.m_lId = Number(row[0]);
         account.m_strUserId = Text(row[1]);
         account.m_strEmail = Text(row[2]);
         account.m_strSalt = Text(row[3]);
         account.m_strPasswordHash = Text(row[4]);
         account.m_strDeviceKey = Text(row[5]);
         account.m_strWallet = Text(row[6]);
         account.m_strReferralCode = Text(row[7]);
         account.m_strInvitedBy = Text(row[8]);
         account.m_nMigrated = static_cast<int32_t>(Number(row[9]));
         account.m_bBuff = Number(row[10]) != 0;
         found = std::move(account);
       });
  return found;
}

std::optional<stAccount> PartnerStore::AccountByUserId(const std::string& strUserId) {
  return OneAccount("user_id = ?", strUserId);
}
std::optional<stAccount> PartnerStore::AccountByEmail(const std::string& strEmail) {
  // Accounts without an email store an empty text, so an empty search would return some unrelated
  // account. The referral and device lookups guard against the same.
  if (strEmail.empty()) return std::nullopt;
  return OneAccount("email = ?", strEmail);
}
std::optional<stAccount> PartnerStore::AccountByReferral(const std::string& strCode) {
  if (strCode.empty()) return std::nullopt;
  return OneAccount("referral_code = ?", strCode);
}
std::optional<stAccount> PartnerStore::GuestByDevice(const std::string& strDeviceKey) {
  if (strDeviceKey.empty()) return std::nullopt;
  // The ORDER BY rides along in the condition and lands before LIMIT 1, so of several guests on
  // one device the one with the lowest id, the earliest created, is found.
  return OneAccount("device_key = ? AND (email IS NULL OR email = '') ORDER BY id", strDeviceKey);
}

// Fails when the user_id or a non-empty email is already taken; account is then unchanged.
bool PartnerStore::InsertAccount(stAccount& account) {
  if (!Exec("INSERT INTO accounts (user_id, email, salt, password_hash, device_key, wallet, referral_code, "
            "invited_by, migrated, buff) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {account.m_strUserId, account.m_strEmail, account.m_strSalt, account.m_strPasswordHash,
             account.m_strDeviceKey, account.m_strWallet, account.m_strReferralCode, account.m_strInvitedBy,
             int64_t{account.m_nMigrated}, int64_t{account.m_bBuff ? 1 : 0}})) {
    return false;
  }
  // id is the table's rowid, so this is the new account's id. It must be read before another
  // insert on this connection.
  account.m_lId = sqlite3_last_insert_rowid(m_pDb);
  return true;
}

// Finds the row by user_id, which itself cannot be changed here, and writes the other fields from
// the struct, so pass an account that was loaded in full. An unknown user_id changes nothing and
// still returns true.
bool PartnerStore::UpdateAccount(const stAccount& account) {
  return Exec(
      "UPDATE accounts SET email = ?, salt = ?, password_hash = ?, device_key = ?, wallet = ?, "
      "referral_code = ?, invited_by = ?, migrated = ?, buff = ? WHERE user_id = ?",
      {account.m_strEmail, account.m_strSalt, account.m_strPasswordHash, account.m_strDeviceKey, account.m_strWallet,
       account.m_strReferralCode, account.m_strInvitedBy, int64_t{account.m_nMigrated},
       int64_t{account.m_bBuff ? 1 : 0}, account.m_strUserId});
}

bool PartnerStore::DeleteAccount(const std::string& strUserId) {
  Exec("BEGIN", {});
  // The chain stops at the first failure and the rollback restores what was deleted before it, so
  // an account does not lose its saves or tokens while it remains. An unknown user_id also returns
  // true.
  const bool bOk = Exec("DELETE FROM tokens WHERE user_id = ?", {strUserId}) &&
                   Exec("DELETE FROM saves WHERE user_id = ?", {strUserId}) &&
                   Exec("DELETE FROM accounts WHERE user_id = ?", {strUserId});
  Exec(bOk ? "COMMIT" : "ROLLBACK", {});
  return bOk;
}

// A plain insert: a token text already stored is refused by the primary key, not reassigned to
// another user.
bool PartnerStore::AddToken(const stToken& token, int64_t lTicks) {
  return Exec("INSERT INTO tokens (token, user_id, device_key, valid, ticks) VALUES (?, ?, ?, ?, ?)",
              {token.m_strToken, token.m_strUserId, token.m_strDeviceKey, int64_t{token.m_bValid ? 1 : 0}, lTicks});
}

// Retired tokens are returned as well, so the caller has to look at the valid flag; finding a
// token is not enough.
std::optional<stToken> PartnerStore::Token(const std::string& strToken) {
  std::optional<stToken> found;
  Exec("SELECT token, user_id, device_key, valid FROM tokens WHERE token = ?", {strToken}, [&found](const Row& row) {
    found = stToken{Text(row[0]), Text(row[1]), Text(row[2]), Number(row[3]) != 0};
  });
  return found;
}

// Tokens are marked invalid and not deleted, so Token can still tell a retired one from an unknown
// one. Those of the given device keep their state.
bool PartnerStore::RetireOtherDevices(const std::string& strUserId, const std::string& strDeviceKey) {
  return Exec("UPDATE tokens SET valid = 0 WHERE user_id = ? AND device_key <> ?", {strUserId, strDeviceKey});
}

bool PartnerStore::PutSave(const std::string& strUserId, const std::string& strKind, const std::string& strData,
                           int64_t lTicks) {
  // There is one save per user and kind: a new one replaces the old data and ticks, and no earlier
  // version is kept.
  return Exec("INSERT OR REPLACE INTO saves (user_id, kind, data, ticks) VALUES (?, ?, ?, ?)",
              {strUserId, strKind, strData, lTicks});
}

std::optional<std::string> PartnerStore::GetSave(const std::string& strUserId, const std::string& strKind) {
  std::optional<std::string> found;
  Exec("SELECT data FROM saves WHERE user_id = ? AND kind = ?", {strUserId, strKind},
       [&found](const Row& row) { found = Text(row[0]); });
  return found;
}

// Gives -1 for a name not in the list and for a failed query, so 0 does mean an empty table. The
// SQL is built from the matching list entry, not from the caller's text.
int64_t PartnerStore::CountRows(const std::string& strTable) {
  // Table names cannot be bound; only our own fixed names reach here.
  int64_t lCount = -1;
  for (const char* szTable :
       {"accounts", "tokens", "saves", "heroes", "coupons", "claims", "coupon_items", "coupon_uses", "tracking"}) {
    if (strTable == szTable) {
      Exec(std::string("SELECT COUNT(*) FROM ") + szTable, {}, [&lCount](const Row& row) { lCount = Number(row[0]); });
    }
  }
  return lCount;
}

std::vector<std::pair<int64_t, std::string>> PartnerStore::Heroes(const std::string& strUserId) {
  std::vector<std::pair<int64_t, std::string>> listHeroes;
  Exec("SELECT unique_id, template FROM heroes WHERE user_id = ? ORDER BY unique_id", {strUserId},
       [&listHeroes](const Row& row) { listHeroes.emplace_back(Number(row[0]), Text(row[1])); });
  return listHeroes;
}

std::optional<std::string> PartnerStore::CouponRewards(const std::string& strCode) {
  std::optional<std::string> found;
  Exec("SELECT rewards FROM coupons WHERE code = ?", {strCode}, [&found](const Row& row) { found = Text(row[0]); });
  return found;
}

// True only for the first claim of this code by this user. False covers both an earlier claim and
// a failed write. Whether the code exists is not checked here; CouponRewards tells that.
bool PartnerStore::Claim(const std::string& strCode, const std::string& strUserId) {
  bool bClaimed = false;
  Exec("SELECT 1 FROM claims WHERE code = ? AND user_id = ?", {strCode, strUserId},
       [&bClaimed](const Row&) { bClaimed = true; });
  return !bClaimed && Exec("INSERT INTO claims (code, user_id) VALUES (?, ?)", {strCode, strUserId});
}

// Looks up the item, checks earlier uses, then records this one; ePaid is returned only once the
// record is stored. item is filled for any known code, even when the result is eUsed or eFailed,
// so the caller must go by the result before paying.
eCouponUse PartnerStore::UseCoupon(const std::string& strCode, const std::string& strGameUserId, stCouponItem& item) {
  // Also serves as the found mark: it stays empty when no row matched, which is different from a
  // code whose flag is false.
  std::optional<bool> onceInAll;
  Exec("SELECT item_key, item_count, once_in_all FROM coupon_items WHERE code = ?", {strCode},
       [&item, &onceInAll](const Row& row) {
         item.m_strKey = Text(row[0]);
         item.m_lCount = Number(row[1]);
         onceInAll = Number(row[2]) != 0;
       });
  if (!onceInAll) return eCouponUse::eUnknown;
  bool bUsed = false;
  // With once_in_all set, any earlier use blocks the code: after user A is paid, user B gets
  // eUsed. Without it only the user's own use counts: B is paid too, and A's second try gets
  // eUsed. The bind list changes with the SQL because the first form has one ? and the second has
  // two.
  Exec(*onceInAll ? "SELECT 1 FROM coupon_uses WHERE code = ?"
                  : "SELECT 1 FROM coupon_uses WHERE code = ? AND game_user_id = ?",
       *onceInAll ? std::vector<Value>{strCode} : std::vector<Value>{strCode, strGameUserId},
       [&bUsed](const Row&) { bUsed = true; });
  if (bUsed) return eCouponUse::eUsed;
  // Stored before the answer goes out: a reply lost on the way never pays the code twice.
  if (!Exec("INSERT INTO coupon_uses (code, game_user_id) VALUES (?, ?)", {strCode, strGameUserId}))
    return eCouponUse::eFailed;
  return eCouponUse::ePaid;
}

// Appends only; the table has no key, so equal events are kept as separate rows.
bool PartnerStore::Track(const std::string& strUserId, const std::string& strType, const std::string& strData,
                         int64_t lTicks) {
  return Exec("INSERT INTO tracking (user_id, type, data, ticks) VALUES (?, ?, ?, ?)",
              {strUserId, strType, strData, lTicks});
}

bool PartnerStore::SaveGems(const stGemsTransaction& transaction, int64_t lTicks) {
  return Exec(
      "INSERT INTO gems (session_user, user_id, dr_amount, cr_amount, particular, ticks) VALUES (?, ?, ?, ?, ?, ?)",
      {transaction.m_strSessionUser, transaction.m_lUserId, transaction.m_lDrAmount, transaction.m_lCrAmount,
       transaction.m_strParticular, lTicks});
}

std::vector<stGemsTransaction> PartnerStore::GemsTransactions() {
  std::vector<stGemsTransaction> listOut;
  // Rows are only ever appended to gems in this file, so rowid order is the order in which they
  // were saved.
  Exec("SELECT session_user, user_id, dr_amount, cr_amount, particular FROM gems ORDER BY rowid", {},
       [&listOut](const Row& row) {
         stGemsTransaction transaction;
         // Text and Number would turn NULL into an empty text or 0; here such a column leaves the
         // field as stGemsTransaction initialises it.
         if (const auto* p = std::get_if<std::string>(&row[0])) transaction.m_strSessionUser = *p;
         if (const auto* p = std::get_if<int64_t>(&row[1])) transaction.m_lUserId = *p;
         if (const auto* p = std::get_if<int64_t>(&row[2])) transaction.m_lDrAmount = *p;
         if (const auto* p = std::get_if<int64_t>(&row[3])) transaction.m_lCrAmount = *p;
         if (const auto* p = std::get_if<std::string>(&row[4])) transaction.m_strParticular = *p;
         listOut.push_back(std::move(transaction));
       });
  return listOut;
}

}  // namespace partner
