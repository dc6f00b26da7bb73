#include "local/partner/Operations.h"

#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "local/partner/Cipher.h"
#include "local/partner/CommunityToken.h"
#include "platform/json/Json.h"
#include "platform/text/Base64.h"

namespace partner {

namespace {

constexpr const char* kSessionPrefix = "st_";
constexpr const char* kAccessPrefix = "at_";
constexpr size_t kMaxGuestIdLength = 64;

stCallResult Fail(std::string strPhrase, int32_t nCode = -1) {
  stCallResult result;
  result.m_strPhrase = std::move(strPhrase);
  result.m_nCode = nCode;
  return result;
}

stCallResult Done(const char* szType, std::string bytes, std::string strPhrase = "OK") {
  stCallResult result;
  result.m_bSuccess = true;
  result.m_strPhrase = std::move(strPhrase);
  result.m_strResultType = szType;
  result.m_result = std::move(bytes);
  return result;
}

stCallResult Flag(bool b) {
  PackWriter writer;
  writer.Bool(b);
  return Done(result_type::kBoolean, writer.Take());
}
stCallResult Int32(int32_t n) {
  PackWriter writer;
  writer.Int(n);
  return Done(result_type::kInt32, writer.Take());
}
stCallResult Text(const std::string& str) {
  PackWriter writer;
  writer.Str(str);
  return Done(result_type::kString, writer.Take());
}
// An empty array of a record type that the service keeps no rows of.
stCallResult NoRows(const char* szRecord) {
  PackWriter writer;
  writer.ArrayHeader(0);
  return Done((std::string(szRecord) + "[]").c_str(), writer.Take());
}

// The operation's parameters by name; a value of the wrong kind reads as missing.
class Params {
 public:
  explicit Params(const stPackValue& value) : m_value(value) {}
  std::optional<std::string> Text(std::string_view strKey) const {
    const stPackValue* p = m_value.Find(strKey);
    if (!p || p->m_eKind != stPackValue::eKind::eStr) return std::nullopt;
    return p->m_strValue;
  }
  std::optional<int64_t> Long(std::string_view strKey) const {
    const stPackValue* p = m_value.Find(strKey);
    if (!p || p->m_eKind != stPackValue::eKind::eInt) return std::nullopt;
    return p->m_lValue;
  }
  // A map of text to text.
  const stPackValue* TextMap(std::string_view strKey) const {
    const stPackValue* p = m_value.Find(strKey);
    if (!p || p->m_eKind != stPackValue::eKind::eMap) return nullptr;
    for (const auto& [key, item] : p->m_listEntries) {
      if (key.m_eKind != stPackValue::eKind::eStr) return nullptr;
      if (item.m_eKind != stPackValue::eKind::eStr && !item.IsNil()) return nullptr;
    }
    return p;
  }

 private:
  const stPackValue& m_value;
};

// UserDataModel: a map of 11, keys as the client reads them.
std::string UserRecord(const stAccount& account, const std::string& strSessionToken, const std::string& strAccess,
                       const std::string& strCommunityToken = {}) {
  PackWriter writer;
  writer.MapHeader(11);
  writer.Str("id");
  writer.Int(static_cast<int32_t>(account.m_lId));
  writer.Str("session_token");
  writer.Str(strSessionToken);
  writer.Str("wallet");
  writer.Str(account.m_strWallet);
  writer.Str("unique_id");
  writer.Int(account.m_lId);
  writer.Str("user_id");
  writer.Str(account.m_strUserId);
  writer.Str("access_token");
  writer.Str(strAccess);
  writer.Str("isPelluxBuff");
  writer.Bool(account.m_bBuff);
  writer.Str("ismigrated");
  writer.Int(account.m_nMigrated);
  writer.Str("referral_code");
  writer.Str(account.m_strReferralCode);
  writer.Str("invited_by");
  writer.Str(account.m_strInvitedBy);
  writer.Str("community_token");
  writer.Str(strCommunityToken);
  return writer.Take();
}

bool IsGuestId(const std::string& strId) {
  if (strId.empty() || strId.size() > kMaxGuestIdLength) return false;
  // The platform sign-ins log in to the guest account of their prefixed platform id.
  std::string_view rest = strId;
  for (const std::string_view prefix : {std::string_view("GOOGLEPLAY_"), std::string_view("FACEBOOK_")}) {
    if (rest.rfind(prefix, 0) == 0) {
      rest.remove_prefix(prefix.size());
      if (rest.empty()) return false;
      break;
    }
  }
  for (const char c : rest) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  }
  return true;
}

}  // namespace

std::optional<stAccount> SessionAccount(PartnerStore& store, const std::string& strToken) {
  const auto token = store.Token(strToken);
  if (!token || !token->m_bValid || token->m_strToken.rfind(kSessionPrefix, 0) != 0) return std::nullopt;
  return store.AccountByUserId(token->m_strUserId);
}

bool ReadGemsTransaction(const std::string& strBody, stGemsTransaction& out, std::string& strError) {
  const json::stParseResult parsed = json::Parse(strBody);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    strError = "the body is not a JSON object";
    return false;
  }
  const json::Node& root = *parsed.m_Node;
  const json::Node* pUser = root.Find("user_id");
  if (!pUser || !pUser->IsInt()) {
    strError = "user_id is not an integer";
    return false;
  }
  int64_t arrAmounts[2] = {0, 0};
  const char* arrNames[2] = {"dr_amount", "cr_amount"};
  for (int i = 0; i < 2; ++i) {
    const json::Node* pAmount = root.Find(arrNames[i]);
    if (!pAmount || !pAmount->IsInt() || pAmount->AsLong() < 0 || pAmount->AsLong() > INT32_MAX) {
      strError = std::string(arrNames[i]) + " is not a 32-bit amount";
      return false;
    }
    arrAmounts[i] = pAmount->AsLong();
  }
  const json::Node* pParticular = root.Find("particular");
  if (!pParticular || !pParticular->IsString() || pParticular->AsString().size() > 1024) {
    strError = "particular is not a text of 1024 bytes at most";
    return false;
  }
  out.m_lUserId = pUser->AsLong();
  out.m_lDrAmount = arrAmounts[0];
  out.m_lCrAmount = arrAmounts[1];
  out.m_strParticular = pParticular->AsString();
  return true;
}

namespace {

class Runner {
 public:
  Runner(PartnerStore& store, const stCallContext& context, const stPackValue& parameters)
      : m_store(store), m_context(context), m_params(parameters) {}

  stCallResult Run(const std::string& strClass, const std::string& strMethod) {
    using Op = stCallResult (Runner::*)();
    static const std::map<std::pair<std::string, std::string>, Op> kOperations = {
        {{"AccountService", "GetDemoData"}, &Runner::GetDemoData},
        {{"AccountService", "LoginQZAccount"}, &Runner::LoginQZAccount},
        {{"AccountService", "LoginGuestAccount"}, &Runner::LoginGuestAccount},
        {{"AccountService", "GetUserInfo"}, &Runner::GetUserInfo},
        {{"AccountService", "BindingAccount"}, &Runner::BindingAccount},
        {{"AccountService", "UnbindingAccount"}, &Runner::UnbindingAccount},
        {{"AccountService", "GetPlayerData"}, &Runner::GetPlayerData},
        {{"AccountService", "SavePlayerData"}, &Runner::SavePlayerData},
        {{"AccountService", "GetStageData"}, &Runner::GetStageData},
        {{"AccountService", "SaveStageData"}, &Runner::SaveStageData},
        {{"AccountService", "RemoveStageData"}, &Runner::RemoveStageData},
        {{"AccountService", "ClaimCoupon"}, &Runner::ClaimCoupon},
        {{"AccountService", "SetAccountMigrated"}, &Runner::SetAccountMigrated},
        {{"AccountService", "DeleteAccount"}, &Runner::DeleteAccount},
        {{"AccountService", "Ping"}, &Runner::Ping},
        {{"AccountService", "SaveCharacterSync"}, &Runner::SaveCharacterSync},
        {{"AccountService", "ReferralCode"}, &Runner::ReferralCode},
        {{"CharacterService", "GetCharacters"}, &Runner::GetCharacters},
        {{"CharacterService", "GetNFTCharacters"}, &Runner::GetNFTCharacters},
        {{"CharacterService", "SaveCharacters"}, &Runner::SaveCharacters},
        {{"CharacterService", "GetSkills"}, &Runner::GetSkills},
        {{"CharacterService", "SaveSkill"}, &Runner::SaveSkill},
        {{"InventoryService", "GetItemData"}, &Runner::GetItemData},
        {{"InventoryService", "SaveItemData"}, &Runner::SaveItemData},
        {{"InventoryService", "RemoveItemData"}, &Runner::RemoveItemData},
        {{"TrackingService", "TrackingData"}, &Runner::TrackingData},
    };
    const auto it = kOperations.find({strClass, strMethod});
    if (it == kOperations.end()) return Fail("Unknown operation " + strClass + "." + strMethod);
    return (this->*(it->second))();
  }

 private:
  // The account behind a session token, or the failure that says the player is signed out.
  std::optional<stAccount> Signed(const char* szKey, stCallResult& failure) {
    const auto strToken = m_params.Text(szKey);
    std::optional<stAccount> account = strToken ? SessionAccount(m_store, *strToken) : std::nullopt;
    if (!account) failure = Fail("User not found", -3001);
    return account;
  }

  // A new session token for this device; the account's tokens on other devices stop working.
  std::optional<std::string> Issue(const stAccount& account, const char* szPrefix) {
    const std::string strToken = szPrefix + RandomId(40);
    if (!m_store.RetireOtherDevices(account.m_strUserId, m_context.m_strDeviceKey) ||
        !m_store.AddToken({strToken, account.m_strUserId, m_context.m_strDeviceKey, true}, m_context.m_lNowTicks)) {
      return std::nullopt;
    }
    return strToken;
  }

  stCallResult LoggedIn(const stAccount& account, const std::string& strAccess = {}) {
    const auto token = Issue(account, kSessionPrefix);
    if (!token) return Fail("The account could not be signed in");
    // The community server takes this session's user on the service's word, for a while.
    std::string strCommunityToken;
    if (m_context.m_pTokenKey) {
      strCommunityToken = MakeCommunityToken(*m_context.m_pTokenKey,
                                             {account.m_lId, m_context.m_lNowTicks + m_context.m_lCommunityTokenTicks});
      if (strCommunityToken.empty()) return Fail("The account could not be signed in");
    }
    return Done("UserDataModel", UserRecord(account, *token, strAccess, strCommunityToken));
  }

  stCallResult SaveText(const char* szTokenKey, const char* szKind, const char* szMapKey) {
    stCallResult failure;
    const auto account = Signed(szTokenKey, failure);
    if (!account) return failure;
    const stPackValue* pMap = m_params.TextMap(szMapKey);
    if (!pMap) return Fail(std::string("No text map ") + szMapKey);
    PackWriter writer;
    writer.Value(*pMap);
    if (!m_store.PutSave(account->m_strUserId, szKind, text::Base64Encode(writer.Bytes()), m_context.m_lNowTicks)) {
      return Fail("The data could not be stored");
    }
    return Flag(true);
  }

  stCallResult SignedOnly(const char* szTokenKey, const std::function<stCallResult(const stAccount&)>& fn) {
    stCallResult failure;
    const auto account = Signed(szTokenKey, failure);
    return account ? fn(*account) : failure;
  }

  stCallResult GetDemoData() {
    PackWriter writer;
    writer.MapHeader(1);
    writer.Str("SignMsg");
    writer.OptStr(m_params.Text("SignMsg"));
    return Done(result_type::kDictionary, writer.Take());
  }

  stCallResult LoginQZAccount() {
    const auto strEmail = m_params.Text("Email");
    const auto strPassword = m_params.Text("Password");
    const auto account = strEmail ? m_store.AccountByEmail(*strEmail) : std::nullopt;
    if (!account || !strPassword || account->m_strPasswordHash.empty() ||
        !SameText(PasswordHash(*strPassword, account->m_strSalt), account->m_strPasswordHash)) {
      // An empty token is the refusal the client reads.
      return Text("");
    }
    const auto token = Issue(*account, kAccessPrefix);
    return token ? Text(*token) : Text("");
  }

  stCallResult GetUserInfo() {
    const auto strAccess = m_params.Text("accessToken");
    const auto token = strAccess ? m_store.Token(*strAccess) : std::nullopt;
    if (!token || !token->m_bValid || token->m_strToken.rfind(kAccessPrefix, 0) != 0) {
      return Fail("User not found", -3001);
    }
    const auto account = m_store.AccountByUserId(token->m_strUserId);
    if (!account) return Fail("User not found", -3001);
    return LoggedIn(*account, *strAccess);
  }

  stCallResult LoginGuestAccount() {
    const auto strGuestId = m_params.Text("GuestId");
    if (!strGuestId) return Fail("No GuestId");
    if (m_context.m_strDeviceKey.empty()) return Fail("The session has no device key");
    if (strGuestId->empty()) {
      if (auto account = m_store.GuestByDevice(m_context.m_strDeviceKey)) return LoggedIn(*account);
      stAccount account;
      account.m_strUserId = "guest-" + RandomId(20);
      account.m_strDeviceKey = m_context.m_strDeviceKey;
      account.m_strReferralCode = RandomId(8);
      if (!m_store.InsertAccount(account)) return Fail("The account could not be made");
      return LoggedIn(account);
    }
    if (!IsGuestId(*strGuestId)) return Fail("A guest id has only letters, digits and '-'");
    if (auto account = m_store.AccountByUserId(*strGuestId)) {
      if (!account->m_strEmail.empty() || account->m_strDeviceKey != m_context.m_strDeviceKey) {
        return Fail("This guest id belongs to another device");
      }
      return LoggedIn(*account);
    }
    stAccount account;
    account.m_strUserId = *strGuestId;
    account.m_strDeviceKey = m_context.m_strDeviceKey;
    account.m_strReferralCode = RandomId(8);
    if (!m_store.InsertAccount(account)) return Fail("The account could not be made");
    return LoggedIn(account);
  }

  stCallResult BindingAccount() {
    stCallResult failure;
    auto account = Signed("SessionToken", failure);
    if (!account) return failure;
    const auto strEmail = m_params.Text("Email");
    const auto strPassword = m_params.Text("Password");
    const auto partner = strEmail ? m_store.AccountByEmail(*strEmail) : std::nullopt;
    if (!partner || !strPassword || partner->m_strPasswordHash.empty() ||
        !SameText(PasswordHash(*strPassword, partner->m_strSalt), partner->m_strPasswordHash)) {
      return Fail("Wrong e-mail or password");
    }
    account->m_strWallet = partner->m_strWallet.empty() ? "wallet-" + partner->m_strUserId : partner->m_strWallet;
    if (!m_store.UpdateAccount(*account)) return Fail("The account could not be bound");
    return Done("UserDataModel", UserRecord(*account, *m_params.Text("SessionToken"), {}));
  }

  stCallResult UnbindingAccount() {
    return SignedOnly("SessionToken", [this](const stAccount& found) {
      stAccount account = found;
      account.m_strWallet.clear();
      return m_store.UpdateAccount(account) ? Flag(true) : Fail("The account could not be unbound");
    });
  }

  stCallResult GetPlayerData() {
    return SignedOnly("SessionToken", [this](const stAccount& account) {
      std::map<std::string, std::string> dicRow;
      if (const auto strSaved = m_store.GetSave(account.m_strUserId, "player")) {
        std::string strBytes;
        stPackValue map;
        std::string strError;
        if (text::Base64Decode(*strSaved, strBytes) && Unpack(strBytes, map, strError)) {
          for (const auto& [key, item] : map.m_listEntries) dicRow[key.m_strValue] = item.m_strValue;
        }
      }
      auto number = [&dicRow](const char* szKey) -> int64_t {
        const auto it = dicRow.find(szKey);
        if (it == dicRow.end()) return 0;
        char* pEnd = nullptr;
        const long long l = std::strtoll(it->second.c_str(), &pEnd, 10);
        return pEnd && *pEnd == '\0' ? l : 0;
      };
      PackWriter writer;
      writer.MapHeader(6);
      writer.Str("id");
      writer.Int(number("USER_ID"));
      writer.Str("user_index");
      writer.Int(static_cast<int32_t>(account.m_lId));
      writer.Str("nickname");
      writer.Str(dicRow["NICKNAME"]);
      writer.Str("nickname_change_count");
      writer.Int(static_cast<int32_t>(number("NICKNAME_CHANGE_COUNT")));
      writer.Str("portrait");
      writer.Str(dicRow["PORTRAIT"]);
      writer.Str("last_request_ticks");
      writer.Int(number("LAST_REQUEST_TICKS"));
      return Done("PlayerDataModel", writer.Take());
    });
  }

  stCallResult SavePlayerData() { return SaveText("SessionToken", "player", "dictPlayerData"); }
  stCallResult GetStageData() {
    return SignedOnly("SessionToken", [](const stAccount&) { return NoRows("StageDataModel"); });
  }
  stCallResult SaveStageData() { return SaveText("SessionToken", "stage", "dictStageData"); }
  stCallResult RemoveStageData() { return Remove("SessionToken"); }

  stCallResult Remove(const char* szTokenKey) {
    return SignedOnly(szTokenKey, [this](const stAccount&) {
      return m_params.Long("itemUniqueId") ? Flag(true) : Fail("No itemUniqueId");
    });
  }

  stCallResult ClaimCoupon() {
    return SignedOnly("SessionToken", [this](const stAccount& account) {
      const auto strCode = m_params.Text("Coupon");
      const auto strRewards = strCode ? m_store.CouponRewards(*strCode) : std::nullopt;
      if (!strRewards) return Fail("Unknown coupon");
      if (!m_store.Claim(*strCode, account.m_strUserId)) return Fail("The coupon was claimed already");
      std::vector<std::pair<std::string, int64_t>> listRewards;
      size_t nAt = 0;
      while (nAt < strRewards->size()) {
        const size_t nEnd = strRewards->find('\n', nAt);
        const std::string strLine = strRewards->substr(nAt, nEnd - nAt);
        nAt = nEnd == std::string::npos ? strRewards->size() : nEnd + 1;
        const size_t nTab = strLine.find('\t');
        if (nTab == std::string::npos) continue;
        listRewards.emplace_back(strLine.substr(0, nTab), std::strtoll(strLine.c_str() + nTab + 1, nullptr, 10));
      }
      PackWriter writer;
      writer.ArrayHeader(static_cast<uint32_t>(listRewards.size()));
      for (const auto& [strTemplate, lAmount] : listRewards) {
        writer.MapHeader(2);
        writer.Str("template");
        writer.Str(strTemplate);
        writer.Str("amount");
        writer.Int(static_cast<int32_t>(lAmount));
      }
      return Done("RewardInfo[]", writer.Take());
    });
  }

  stCallResult SetAccountMigrated() {
    return SignedOnly("SessionToken", [this](const stAccount& found) {
      stAccount account = found;
      account.m_nMigrated = 1;
      return m_store.UpdateAccount(account) ? Int32(1) : Fail("The account could not be changed");
    });
  }

  stCallResult DeleteAccount() {
    return SignedOnly("SessionToken", [this](const stAccount& account) {
      return m_store.DeleteAccount(account.m_strUserId) ? Flag(true) : Fail("The account could not be deleted");
    });
  }

  stCallResult Ping() {
    return SignedOnly("SessionToken", [](const stAccount&) { return Int32(1); });
  }

  stCallResult SaveCharacterSync() {
    return SignedOnly("session_token", [this](const stAccount& account) {
      const auto strNormal = m_params.Text("jsonNormalCharacters");
      const auto strNft = m_params.Text("jsonNftCharacters");
      if (!strNormal || !strNft) return Fail("No character lists");
      if (!m_store.PutSave(account.m_strUserId, "characters", *strNormal, m_context.m_lNowTicks) ||
          !m_store.PutSave(account.m_strUserId, "nft_characters", *strNft, m_context.m_lNowTicks)) {
        return Fail("The characters could not be stored");
      }
      return Flag(true);
    });
  }

  stCallResult ReferralCode() {
    return SignedOnly("SessionToken", [this](const stAccount& found) {
      const auto strCode = m_params.Text("Referral");
      const auto inviter = strCode ? m_store.AccountByReferral(*strCode) : std::nullopt;
      // An empty text is the refusal the client reads.
      if (!inviter || inviter->m_strUserId == found.m_strUserId || !found.m_strInvitedBy.empty()) return Text("");
      stAccount account = found;
      account.m_strInvitedBy = inviter->m_strUserId;
      return m_store.UpdateAccount(account) ? Text(account.m_strInvitedBy) : Text("");
    });
  }

  stCallResult GetCharacters() {
    return SignedOnly("session_token", [](const stAccount&) { return NoRows("CharacterDataClient"); });
  }

  stCallResult GetNFTCharacters() {
    return SignedOnly("session_token", [this](const stAccount& account) {
      const auto listHeroes = m_store.Heroes(account.m_strUserId);
      PackWriter writer;
      writer.ArrayHeader(static_cast<uint32_t>(listHeroes.size()));
      for (const auto& [lId, strTemplate] : listHeroes) {
        writer.MapHeader(2);
        writer.Str("UNIQUE_ID");
        writer.Int(lId);
        writer.Str("TEMPLATE_DATA");
        writer.Str(strTemplate);
      }
      return Done("CharacterNFTData[]", writer.Take());
    });
  }

  stCallResult SaveCharacters() { return SaveText("session_token", "characters_map", "dictCharacters"); }
  stCallResult GetSkills() {
    return SignedOnly("session_token", [](const stAccount&) { return NoRows("SkillDataModel"); });
  }
  stCallResult SaveSkill() { return SaveText("session_token", "skills", "dictSkill"); }
  stCallResult GetItemData() {
    return SignedOnly("SessionToken", [](const stAccount&) { return NoRows("ItemDataModel"); });
  }
  stCallResult SaveItemData() { return SaveText("SessionToken", "items", "dictItemData"); }
  stCallResult RemoveItemData() { return Remove("SessionToken"); }

  stCallResult TrackingData() {
    return SignedOnly("SessionToken", [this](const stAccount& account) {
      const auto strType = m_params.Text("TrackingType");
      const stPackValue* pMap = m_params.TextMap("DictTrackingData");
      if (!strType || !pMap) return Fail("No tracking record");
      PackWriter writer;
      writer.Value(*pMap);
      return m_store.Track(account.m_strUserId, *strType, text::Base64Encode(writer.Bytes()), m_context.m_lNowTicks)
                 ? Flag(true)
                 : Fail("The record could not be stored");
    });
  }

  PartnerStore& m_store;
  const stCallContext& m_context;
  Params m_params;
};

}  // namespace

stCallResult RunOperation(PartnerStore& store, const stCallContext& context, const std::string& strClass,
                          const std::string& strMethod, const stPackValue& parameters) {
  return Runner(store, context, parameters).Run(strClass, strMethod);
}

}  // namespace partner
