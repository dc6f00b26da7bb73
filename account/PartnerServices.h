#pragma once
// The four stubs of the partner account service. A stub is made for one call
// (NetworkingController::Get<T>) and keeps nothing: each operation names its parameters in
// order, hands them with its completion to the shared client, and the completion gets (success,
// the service's phrase, the typed result); a failed call gets the result type's empty value.
// The parameter names are the service's keys, spelled as it expects them, both forms of the
// session token included.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/PartnerRecords.h"
#include "account/rpc/ClientStub.h"
#include "account/rpc/HttpRequest.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

// A text-to-text map in the order it is sent.
using TextPairs = std::vector<std::pair<std::string, std::string>>;

template <class T>
using PartnerCompletion = std::function<void(bool, const std::string&, T)>;

class PartnerServiceStub : public rpc::ClientStub<rpc::HttpRequest> {
 public:
  using ClientStub::ClientStub;

  static msgpk::Value ToValue(const TextPairs& listPairs);
};

class AccountService final : public PartnerServiceStub {
 public:
  using PartnerServiceStub::PartnerServiceStub;

  void GetDemoData(const std::string& SignMsg, PartnerCompletion<rpc::TextMap> fn);
  // The access token; "" when refused.
  void LoginQZAccount(const std::string& Email, const std::string& Password, PartnerCompletion<std::string> fn);
  void LoginGuestAccount(const std::string& GuestId, PartnerCompletion<std::optional<UserDataModel>> fn);
  void GetUserInfo(const std::string& accessToken, PartnerCompletion<std::optional<UserDataModel>> fn);
  void BindingAccount(const std::string& SessionToken, const std::string& Email, const std::string& Password,
                      PartnerCompletion<std::optional<UserDataModel>> fn);
  void UnbindingAccount(const std::string& SessionToken, PartnerCompletion<bool> fn);
  void GetPlayerData(const std::string& SessionToken, PartnerCompletion<std::optional<PlayerDataModel>> fn);
  void SavePlayerData(const std::string& SessionToken, const TextPairs& dictPlayerData, PartnerCompletion<bool> fn);
  void GetStageData(const std::string& SessionToken, PartnerCompletion<std::optional<RecordList<StageDataModel>>> fn);
  void SaveStageData(const std::string& SessionToken, const TextPairs& dictStageData, PartnerCompletion<bool> fn);
  void RemoveStageData(const std::string& SessionToken, int64_t itemUniqueId, PartnerCompletion<bool> fn);
  void ClaimCoupon(const std::string& SessionToken, const std::string& Coupon,
                   PartnerCompletion<std::optional<RecordList<RewardInfo>>> fn);
  void SetAccountMigrated(const std::string& SessionToken, PartnerCompletion<int32_t> fn);
  void DeleteAccount(const std::string& SessionToken, PartnerCompletion<bool> fn);
  void Ping(const std::string& SessionToken, PartnerCompletion<int32_t> fn);
  void SaveCharacterSync(const std::string& session_token, const std::string& jsonNormalCharacters,
                         const std::string& jsonNftCharacters, PartnerCompletion<bool> fn);
  // The accepted inviter; "" when refused.
  void ReferralCode(const std::string& SessionToken, const std::string& Referral, PartnerCompletion<std::string> fn);

 protected:
  std::string TypeName() const override { return "AccountService"; }
  const std::vector<stOperation>& Operations() const override;
};

class CharacterService final : public PartnerServiceStub {
 public:
  using PartnerServiceStub::PartnerServiceStub;

  void GetCharacters(const std::string& session_token,
                     PartnerCompletion<std::optional<RecordList<CharacterDataClient>>> fn);
  void GetNFTCharacters(const std::string& session_token,
                        PartnerCompletion<std::optional<RecordList<CharacterNFTData>>> fn);
  void SaveCharacters(const std::string& session_token, const TextPairs& dictCharacters, PartnerCompletion<bool> fn);
  void GetSkills(const std::string& session_token, PartnerCompletion<std::optional<RecordList<SkillDataModel>>> fn);
  void SaveSkill(const std::string& session_token, const TextPairs& dictSkill, PartnerCompletion<bool> fn);

 protected:
  std::string TypeName() const override { return "CharacterService"; }
  const std::vector<stOperation>& Operations() const override;
};

class InventoryService final : public PartnerServiceStub {
 public:
  using PartnerServiceStub::PartnerServiceStub;

  void GetItemData(const std::string& SessionToken, PartnerCompletion<std::optional<RecordList<ItemDataModel>>> fn);
  void SaveItemData(const std::string& SessionToken, const TextPairs& dictItemData, PartnerCompletion<bool> fn);
  void RemoveItemData(const std::string& SessionToken, int64_t itemUniqueId, PartnerCompletion<bool> fn);

 protected:
  std::string TypeName() const override { return "InventoryService"; }
  const std::vector<stOperation>& Operations() const override;
};

class TrackingService final : public PartnerServiceStub {
 public:
  using PartnerServiceStub::PartnerServiceStub;

  static constexpr const char* kLoginType = "LOGIN";

  void TrackingData(const std::string& SessionToken, const std::string& TrackingType, const TextPairs& DictTrackingData,
                    PartnerCompletion<bool> fn);
  // The login record under the session's token; its answer is not used.
  void TrackingLogin();
  // {"version", "platform", "data" (UTC now as MM/dd/yyyy HH:mm:ss), "ip" (empty)}.
  static TextPairs LoginRecord();

  static constexpr const char* kLedgerPath = "/api/Gems/Savetransaction";
  // Logs one premium-currency record of the local game server: a record of another currency is
  // dropped; any other is stamped (version, platform, own user, UTC ticks), stored in the store's
  // player log, and its net change, when it reads as two 32-bit counts that differ, posted to the
  // gems ledger. The record is changed in place.
  static void TrackingPlayerLogs(const json::NodePtr& dictData);
  // One ledger post of the own user's change; a failed post is logged and dropped.
  static engine::Routine SendCashUpdating(std::string msg, int32_t increase, int32_t decrease);
  // {"user_id", "dr_amount", "cr_amount", "particular"}, compact.
  static std::string LedgerTransaction(int64_t lUserID, int32_t nDecrease, int32_t nIncrease,
                                       const std::string& strParticular);
  // GEMS_LEDGER_URL, else the partner service the client talks to; "" when neither is known.
  static std::string LedgerAddress();

 protected:
  std::string TypeName() const override { return "TrackingService"; }
  const std::vector<stOperation>& Operations() const override;
};

// Makes the local game server's premium-currency changes reach TrackingService.TrackingPlayerLogs.
void RegisterPlayerTracking();
