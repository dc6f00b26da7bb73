#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PartnerLoopbackFixture.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"

namespace {

using Kind = partner::stPackValue::eKind;

// What one completion received: how often, the flag, and whether the result held something.
struct stOutcome {
  int m_nCalls = 0;
  bool m_bSuccess = false;
  bool m_bHasValue = false;
};

template <class T>
bool HasValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_integral_v<T>) {
    return value != 0;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, rpc::TextMap>) {
    return !value.empty();
  } else {
    return value.has_value();
  }
}

template <class T>
PartnerCompletion<T> Seen(stOutcome& outcome) {
  return [&outcome](bool bSuccess, const std::string&, T value) {
    ++outcome.m_nCalls;
    outcome.m_bSuccess = bSuccess;
    outcome.m_bHasValue = HasValue(value);
  };
}

class PartnerServicesTest : public PartnerLoopbackFixture {
 protected:
  std::string Seed() const override {
    return R"({"accounts": [{"user_id": "mail-user", "email": "a@b.c", "password": "secret", "wallet": "",
                             "referral_code": "REF1"}],
               "heroes": [{"user_id": "guest-1", "unique_id": 7001, "template": "CORVIK"}],
               "coupons": [{"code": "GIFT", "rewards": [{"template": "GOLD", "amount": 500}]}]})";
  }
  template <class S>
  S Get() {
    return m_pController->Get<S>();
  }
};

TEST_F(PartnerServicesTest, EveryOperationSendsItsKeysInOrderAndReadsItsAnswerType) {
  Connect();
  std::string strAccess;
  std::string strToken;
  const TextPairs listMap = {{"B", "2"}, {"A", "1"}};
  struct stRow {
    const char* m_szClass;
    const char* m_szMethod;
    std::function<void(stOutcome&)> m_fnCall;
    std::vector<std::pair<std::string, Kind>> m_listKeys;
    const char* m_szResultType;
  };
  const auto token = [&strToken] { return strToken; };
  const std::vector<stRow> listRows = {
      {"AccountService",
       "GetDemoData",
       [&](stOutcome& o) { Get<AccountService>().GetDemoData("hi", Seen<rpc::TextMap>(o)); },
       {{"SignMsg", Kind::eStr}},
       "Dictionary"},
      {"AccountService",
       "LoginQZAccount",
       [&](stOutcome& o) {
         Get<AccountService>().LoginQZAccount("a@b.c", "secret",
                                              [&o, &strAccess](bool b, const std::string& s, std::string str) {
                                                strAccess = str;
                                                Seen<std::string>(o)(b, s, str);
                                              });
       },
       {{"Email", Kind::eStr}, {"Password", Kind::eStr}},
       "String"},
      {"AccountService",
       "GetUserInfo",
       [&](stOutcome& o) { Get<AccountService>().GetUserInfo(strAccess, Seen<std::optional<UserDataModel>>(o)); },
       {{"accessToken", Kind::eStr}},
       "UserDataModel"},
      {"AccountService",
       "LoginGuestAccount",
       [&](stOutcome& o) {
         Get<AccountService>().LoginGuestAccount(
             "guest-1", [&o, &strToken](bool b, const std::string& s, std::optional<UserDataModel> user) {
               if (user) strToken = user->session_token.value_or("");
               Seen<std::optional<UserDataModel>>(o)(b, s, user);
             });
       },
       {{"GuestId", Kind::eStr}},
       "UserDataModel"},
      {"AccountService",
       "BindingAccount",
       [&](stOutcome& o) {
         Get<AccountService>().BindingAccount(token(), "a@b.c", "secret", Seen<std::optional<UserDataModel>>(o));
       },
       {{"SessionToken", Kind::eStr}, {"Email", Kind::eStr}, {"Password", Kind::eStr}},
       "UserDataModel"},
      {"AccountService",
       "UnbindingAccount",
       [&](stOutcome& o) { Get<AccountService>().UnbindingAccount(token(), Seen<bool>(o)); },
       {{"SessionToken", Kind::eStr}},
       "Boolean"},
      {"AccountService",
       "GetPlayerData",
       [&](stOutcome& o) { Get<AccountService>().GetPlayerData(token(), Seen<std::optional<PlayerDataModel>>(o)); },
       {{"SessionToken", Kind::eStr}},
       "PlayerDataModel"},
      {"AccountService",
       "SavePlayerData",
       [&](stOutcome& o) { Get<AccountService>().SavePlayerData(token(), listMap, Seen<bool>(o)); },
       {{"SessionToken", Kind::eStr}, {"dictPlayerData", Kind::eMap}},
       "Boolean"},
      {"AccountService",
       "GetStageData",
       [&](stOutcome& o) {
         Get<AccountService>().GetStageData(token(), Seen<std::optional<RecordList<StageDataModel>>>(o));
       },
       {{"SessionToken", Kind::eStr}},
       "StageDataModel[]"},
      {"AccountService",
       "SaveStageData",
       [&](stOutcome& o) { Get<AccountService>().SaveStageData(token(), listMap, Seen<bool>(o)); },
       {{"SessionToken", Kind::eStr}, {"dictStageData", Kind::eMap}},
       "Boolean"},
      {"AccountService",
       "RemoveStageData",
       [&](stOutcome& o) { Get<AccountService>().RemoveStageData(token(), 5'000'000'000, Seen<bool>(o)); },
       {{"SessionToken", Kind::eStr}, {"itemUniqueId", Kind::eInt}},
       "Boolean"},
      {"AccountService",
       "ClaimCoupon",
       [&](stOutcome& o) {
         Get<AccountService>().ClaimCoupon(token(), "GIFT", Seen<std::optional<RecordList<RewardInfo>>>(o));
       },
       {{"SessionToken", Kind::eStr}, {"Coupon", Kind::eStr}},
       "RewardInfo[]"},
      {"AccountService",
       "SetAccountMigrated",
       [&](stOutcome& o) { Get<AccountService>().SetAccountMigrated(token(), Seen<int32_t>(o)); },
       {{"SessionToken", Kind::eStr}},
       "Int32"},
      {"AccountService",
       "Ping",
       [&](stOutcome& o) { Get<AccountService>().Ping(token(), Seen<int32_t>(o)); },
       {{"SessionToken", Kind::eStr}},
       "Int32"},
      {"AccountService",
       "SaveCharacterSync",
       [&](stOutcome& o) { Get<AccountService>().SaveCharacterSync(token(), "[]", "[]", Seen<bool>(o)); },
       {{"session_token", Kind::eStr}, {"jsonNormalCharacters", Kind::eStr}, {"jsonNftCharacters", Kind::eStr}},
       "Boolean"},
      {"AccountService",
       "ReferralCode",
       [&](stOutcome& o) { Get<AccountService>().ReferralCode(token(), "REF1", Seen<std::string>(o)); },
       {{"SessionToken", Kind::eStr}, {"Referral", Kind::eStr}},
       "String"},
      {"CharacterService",
       "GetCharacters",
       [&](stOutcome& o) {
         Get<CharacterService>().GetCharacters(token(), Seen<std::optional<RecordList<CharacterDataClient>>>(o));
       },
       {{"session_token", Kind::eStr}},
       "CharacterDataClient[]"},
      {"CharacterService",
       "GetNFTCharacters",
       [&](stOutcome& o) {
         Get<CharacterService>().GetNFTCharacters(token(), Seen<std::optional<RecordList<CharacterNFTData>>>(o));
       },
       {{"session_token", Kind::eStr}},
       "CharacterNFTData[]"},
      {"CharacterService",
       "SaveCharacters",
       [&](stOutcome& o) { Get<CharacterService>().SaveCharacters(token(), listMap, Seen<bool>(o)); },
       {{"session_token", Kind::eStr}, {"dictCharacters", Kind::eMap}},
       "Boolean"},
      {"CharacterService",
       "GetSkills",
       [&](stOutcome& o) {
         Get<CharacterService>().GetSkills(token(), Seen<std::optional<RecordList<SkillDataModel>>>(o));
       },
       {{"session_token", Kind::eStr}},
       "SkillDataModel[]"},
      {"CharacterService",
       "SaveSkill",
       [&](stOutcome& o) { Get<CharacterService>().SaveSkill(token(), listMap, Seen<bool>(o)); },
       {{"session_token", Kind::eStr}, {"dictSkill", Kind::eMap}},
       "Boolean"},
      {"InventoryService",
       "GetItemData",
       [&](stOutcome& o) {
         Get<InventoryService>().GetItemData(token(), Seen<std::optional<RecordList<ItemDataModel>>>(o));
       },
       {{"SessionToken", Kind::eStr}},
       "ItemDataModel[]"},
      {"InventoryService",
       "SaveItemData",
       [&](stOutcome& o) { Get<InventoryService>().SaveItemData(token(), listMap, Seen<bool>(o)); },
       {{"SessionToken", Kind::eStr}, {"dictItemData", Kind::eMap}},
       "Boolean"},
      {"InventoryService",
       "RemoveItemData",
       [&](stOutcome& o) { Get<InventoryService>().RemoveItemData(token(), 9, Seen<bool>(o)); },
       {{"SessionToken", Kind::eStr}, {"itemUniqueId", Kind::eInt}},
       "Boolean"},
      {"TrackingService",
       "TrackingData",
       [&](stOutcome& o) { Get<TrackingService>().TrackingData(token(), "LOGIN", listMap, Seen<bool>(o)); },
       {{"SessionToken", Kind::eStr}, {"TrackingType", Kind::eStr}, {"DictTrackingData", Kind::eMap}},
       "Boolean"},
      {"AccountService",
       "DeleteAccount",
       [&](stOutcome& o) { Get<AccountService>().DeleteAccount(token(), Seen<bool>(o)); },
       {{"SessionToken", Kind::eStr}},
       "Boolean"},
  };
  for (const stRow& row : listRows) {
    SCOPED_TRACE(std::string(row.m_szClass) + "." + row.m_szMethod);
    stOutcome outcome;
    row.m_fnCall(outcome);
    ASSERT_TRUE(Pump([&outcome] { return outcome.m_nCalls > 0; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(outcome.m_nCalls, 1);
    EXPECT_TRUE(outcome.m_bSuccess);
    const std::vector<partner::stSeenCall> listSeen = m_pService->SeenCalls();
    ASSERT_FALSE(listSeen.empty());
    const partner::stSeenCall& seen = listSeen.back();
    EXPECT_EQ(seen.m_strClass, row.m_szClass);
    EXPECT_EQ(seen.m_strMethod, row.m_szMethod);
    EXPECT_EQ(seen.m_listParameters, row.m_listKeys);
    EXPECT_TRUE(seen.m_bSuccess);
    EXPECT_EQ(seen.m_strResultType, row.m_szResultType);
  }
  // Among them, the answers the game reads held what it reads.
  EXPECT_FALSE(strAccess.empty());
  EXPECT_EQ(strToken.rfind("st_", 0), 0u);
}

TEST_F(PartnerServicesTest, TheLoginRecordGoesUnderTheSessionToken) {
  Connect();
  m_pDevice->m_strAppVersion = "1.2.3";
  stOutcome login;
  Get<AccountService>().LoginGuestAccount("guest-2",
                                          [&login](bool b, const std::string& s, std::optional<UserDataModel> user) {
                                            UserDataGlobal::userData = user;
                                            Seen<std::optional<UserDataModel>>(login)(b, s, user);
                                          });
  ASSERT_TRUE(Pump([&login] { return login.m_nCalls > 0; }));
  ASSERT_TRUE(UserDataGlobal::userData);

  // The clock started at 2025-03-12 09:30:00 UTC a few stepped seconds ago.
  const TextPairs listRecord = TrackingService::LoginRecord();
  ASSERT_EQ(listRecord.size(), 4u);
  EXPECT_EQ(listRecord[0], (std::pair<std::string, std::string>("version", "1.2.3")));
  EXPECT_EQ(listRecord[1], (std::pair<std::string, std::string>("platform", "Linux")));
  EXPECT_EQ(listRecord[2].first, "data");
  EXPECT_EQ(listRecord[2].second.substr(0, 15), "03/12/2025 09:3");
  EXPECT_EQ(listRecord[2].second.size(), 19u);
  EXPECT_EQ(listRecord[3], (std::pair<std::string, std::string>("ip", "")));
  Get<TrackingService>().TrackingLogin();
  ASSERT_TRUE(Settle());
  const partner::stSeenCall seen = m_pService->SeenCalls().back();
  EXPECT_EQ(seen.m_strMethod, "TrackingData");
  EXPECT_TRUE(seen.m_bSuccess);
  EXPECT_EQ(m_pService->WithStore([](partner::PartnerStore& store) { return store.CountRows("tracking"); }), 1);
}

}  // namespace
