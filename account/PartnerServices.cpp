#include "account/PartnerServices.h"

#include <cstdio>

#include "account/UserDataGlobal.h"
#include "platform/Services.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Engine.h"

msgpk::Value PartnerServiceStub::ToValue(const TextPairs& listPairs) {
  msgpk::Value::Map dic;
  dic.reserve(listPairs.size());
  for (const auto& [strKey, strValue] : listPairs) dic.push_back({msgpk::Value(strKey), msgpk::Value(strValue)});
  return msgpk::Value(std::move(dic));
}

// ---- AccountService ----

const std::vector<AccountService::stOperation>& AccountService::Operations() const {
  static const std::vector<stOperation> s_list = {
      {"GetDemoData", {"SignMsg"}},
      {"LoginQZAccount", {"Email", "Password"}},
      {"LoginGuestAccount", {"GuestId"}},
      {"GetUserInfo", {"accessToken"}},
      {"BindingAccount", {"SessionToken", "Email", "Password"}},
      {"UnbindingAccount", {"SessionToken"}},
      {"GetPlayerData", {"SessionToken"}},
      {"SavePlayerData", {"SessionToken", "dictPlayerData"}},
      {"GetStageData", {"SessionToken"}},
      {"SaveStageData", {"SessionToken", "dictStageData"}},
      {"RemoveStageData", {"SessionToken", "itemUniqueId"}},
      {"ClaimCoupon", {"SessionToken", "Coupon"}},
      {"SetAccountMigrated", {"SessionToken"}},
      {"DeleteAccount", {"SessionToken"}},
      {"Ping", {"SessionToken"}},
      {"SaveCharacterSync", {"session_token", "jsonNormalCharacters", "jsonNftCharacters"}},
      {"ReferralCode", {"SessionToken", "Referral"}},
  };
  return s_list;
}

void AccountService::GetDemoData(const std::string& SignMsg, PartnerCompletion<rpc::TextMap> fn) {
  Execute<rpc::TextMap>("GetDemoData", std::move(fn), {SignMsg});
}
void AccountService::LoginQZAccount(const std::string& Email, const std::string& Password,
                                    PartnerCompletion<std::string> fn) {
  Execute<std::string>("LoginQZAccount", std::move(fn), {Email, Password});
}
void AccountService::LoginGuestAccount(const std::string& GuestId, PartnerCompletion<std::optional<UserDataModel>> fn) {
  Execute<std::optional<UserDataModel>>("LoginGuestAccount", std::move(fn), {GuestId});
}
void AccountService::GetUserInfo(const std::string& accessToken, PartnerCompletion<std::optional<UserDataModel>> fn) {
  Execute<std::optional<UserDataModel>>("GetUserInfo", std::move(fn), {accessToken});
}
void AccountService::BindingAccount(const std::string& SessionToken, const std::string& Email,
                                    const std::string& Password, PartnerCompletion<std::optional<UserDataModel>> fn) {
  Execute<std::optional<UserDataModel>>("BindingAccount", std::move(fn), {SessionToken, Email, Password});
}
void AccountService::UnbindingAccount(const std::string& SessionToken, PartnerCompletion<bool> fn) {
  Execute<bool>("UnbindingAccount", std::move(fn), {SessionToken});
}
void AccountService::GetPlayerData(const std::string& SessionToken,
                                   PartnerCompletion<std::optional<PlayerDataModel>> fn) {
  Execute<std::optional<PlayerDataModel>>("GetPlayerData", std::move(fn), {SessionToken});
}
void AccountService::SavePlayerData(const std::string& SessionToken, const TextPairs& dictPlayerData,
                                    PartnerCompletion<bool> fn) {
  Execute<bool>("SavePlayerData", std::move(fn), {SessionToken, ToValue(dictPlayerData)});
}
void AccountService::GetStageData(const std::string& SessionToken,
                                  PartnerCompletion<std::optional<RecordList<StageDataModel>>> fn) {
  Execute<std::optional<RecordList<StageDataModel>>>("GetStageData", std::move(fn), {SessionToken});
}
void AccountService::SaveStageData(const std::string& SessionToken, const TextPairs& dictStageData,
                                   PartnerCompletion<bool> fn) {
  Execute<bool>("SaveStageData", std::move(fn), {SessionToken, ToValue(dictStageData)});
}
void AccountService::RemoveStageData(const std::string& SessionToken, int64_t itemUniqueId,
                                     PartnerCompletion<bool> fn) {
  Execute<bool>("RemoveStageData", std::move(fn), {SessionToken, itemUniqueId});
}
void AccountService::ClaimCoupon(const std::string& SessionToken, const std::string& Coupon,
                                 PartnerCompletion<std::optional<RecordList<RewardInfo>>> fn) {
  Execute<std::optional<RecordList<RewardInfo>>>("ClaimCoupon", std::move(fn), {SessionToken, Coupon});
}
void AccountService::SetAccountMigrated(const std::string& SessionToken, PartnerCompletion<int32_t> fn) {
  Execute<int32_t>("SetAccountMigrated", std::move(fn), {SessionToken});
}
void AccountService::DeleteAccount(const std::string& SessionToken, PartnerCompletion<bool> fn) {
  Execute<bool>("DeleteAccount", std::move(fn), {SessionToken});
}
void AccountService::Ping(const std::string& SessionToken, PartnerCompletion<int32_t> fn) {
  Execute<int32_t>("Ping", std::move(fn), {SessionToken});
}
void AccountService::SaveCharacterSync(const std::string& session_token, const std::string& jsonNormalCharacters,
                                       const std::string& jsonNftCharacters, PartnerCompletion<bool> fn) {
  Execute<bool>("SaveCharacterSync", std::move(fn), {session_token, jsonNormalCharacters, jsonNftCharacters});
}
void AccountService::ReferralCode(const std::string& SessionToken, const std::string& Referral,
                                  PartnerCompletion<std::string> fn) {
  Execute<std::string>("ReferralCode", std::move(fn), {SessionToken, Referral});
}

// ---- CharacterService ----

const std::vector<CharacterService::stOperation>& CharacterService::Operations() const {
  static const std::vector<stOperation> s_list = {
      {"GetCharacters", {"session_token"}},
      {"GetNFTCharacters", {"session_token"}},
      {"SaveCharacters", {"session_token", "dictCharacters"}},
      {"GetSkills", {"session_token"}},
      {"SaveSkill", {"session_token", "dictSkill"}},
  };
  return s_list;
}

void CharacterService::GetCharacters(const std::string& session_token,
                                     PartnerCompletion<std::optional<RecordList<CharacterDataClient>>> fn) {
  Execute<std::optional<RecordList<CharacterDataClient>>>("GetCharacters", std::move(fn), {session_token});
}
void CharacterService::GetNFTCharacters(const std::string& session_token,
                                        PartnerCompletion<std::optional<RecordList<CharacterNFTData>>> fn) {
  Execute<std::optional<RecordList<CharacterNFTData>>>("GetNFTCharacters", std::move(fn), {session_token});
}
void CharacterService::SaveCharacters(const std::string& session_token, const TextPairs& dictCharacters,
                                      PartnerCompletion<bool> fn) {
  Execute<bool>("SaveCharacters", std::move(fn), {session_token, ToValue(dictCharacters)});
}
void CharacterService::GetSkills(const std::string& session_token,
                                 PartnerCompletion<std::optional<RecordList<SkillDataModel>>> fn) {
  Execute<std::optional<RecordList<SkillDataModel>>>("GetSkills", std::move(fn), {session_token});
}
void CharacterService::SaveSkill(const std::string& session_token, const TextPairs& dictSkill,
                                 PartnerCompletion<bool> fn) {
  Execute<bool>("SaveSkill", std::move(fn), {session_token, ToValue(dictSkill)});
}

// ---- InventoryService ----

const std::vector<InventoryService::stOperation>& InventoryService::Operations() const {
  static const std::vector<stOperation> s_list = {
      {"GetItemData", {"SessionToken"}},
      {"SaveItemData", {"SessionToken", "dictItemData"}},
      {"RemoveItemData", {"SessionToken", "itemUniqueId"}},
  };
  return s_list;
}

void InventoryService::GetItemData(const std::string& SessionToken,
                                   PartnerCompletion<std::optional<RecordList<ItemDataModel>>> fn) {
  Execute<std::optional<RecordList<ItemDataModel>>>("GetItemData", std::move(fn), {SessionToken});
}
void InventoryService::SaveItemData(const std::string& SessionToken, const TextPairs& dictItemData,
                                    PartnerCompletion<bool> fn) {
  Execute<bool>("SaveItemData", std::move(fn), {SessionToken, ToValue(dictItemData)});
}
void InventoryService::RemoveItemData(const std::string& SessionToken, int64_t itemUniqueId,
                                      PartnerCompletion<bool> fn) {
  Execute<bool>("RemoveItemData", std::move(fn), {SessionToken, itemUniqueId});
}

// ---- TrackingService ----

const std::vector<TrackingService::stOperation>& TrackingService::Operations() const {
  static const std::vector<stOperation> s_list = {
      {"TrackingData", {"SessionToken", "TrackingType", "DictTrackingData"}},
  };
  return s_list;
}

void TrackingService::TrackingData(const std::string& SessionToken, const std::string& TrackingType,
                                   const TextPairs& DictTrackingData, PartnerCompletion<bool> fn) {
  Execute<bool>("TrackingData", std::move(fn), {SessionToken, TrackingType, ToValue(DictTrackingData)});
}

TextPairs TrackingService::LoginRecord() {
  const DateTime now(engine::Engine::Instance().UtcNowTicks());
  char arrDate[80];
  std::snprintf(arrDate, sizeof(arrDate), "%02d/%02d/%04d %02d:%02d:%02d", now.Month(), now.Day(), now.Year(),
                now.Hour(), now.Minute(), now.Second());
  return {{"version", platform::Services::Device().AppVersion()},
          {"platform", platform::Services::Device().PlatformName()},
          {"data", arrDate},
          {"ip", ""}};
}

void TrackingService::TrackingLogin() {
  // The answer is not used; every login shares this one completion.
  static const PartnerCompletion<bool> s_fnIgnored = [](bool, const std::string&, bool) {};
  TrackingData(UserDataGlobal::SessionToken(), kLoginType, LoginRecord(), s_fnIgnored);
}
