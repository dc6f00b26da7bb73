#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "local/PartnerTestDevice.h"
#include "local/partner/Cipher.h"
#include "local/partner/CommunityToken.h"
#include "local/partner/Form.h"
#include "local/partner/Pack.h"
#include "local/partner/PartnerService.h"
#include "platform/device/Files.h"
#include "platform/net/Http.h"
#include "platform/text/Base64.h"
#include "platform/text/Zlib.h"
#include "support/TempFolder.h"

namespace {

using partner::eFault;
using partner::PackWriter;
using partner::PartnerService;
using partner::stHttpAsk;
using partner::stHttpReply;
using partner::stPackValue;

constexpr int64_t kNow = 638'773'686'000'000'000;
constexpr const char* kVerification = "VERIFYTEXT12";

const char* kSeed = R"({
  "accounts": [{"user_id": "mail-user", "email": "a@b.c", "password": "pw'; DROP TABLE accounts;--", "wallet": "0xW"},
               {"user_id": "inviter", "referral_code": "INVITE"}],
  "heroes": [{"user_id": "mail-user", "unique_id": 77, "template": "CORVIK"}],
  "coupons": [{"code": "GIFT", "rewards": [{"template": "GOLD", "amount": 500}]},
              {"code": "WELCOME", "item": "CASH", "count": 100},
              {"code": "FIRST_ONLY", "item": "ORE", "count": 3, "once_in_all": true}]
})";

std::string Field(const stPackValue& record, const char* szKey) {
  const stPackValue* p = record.Find(szKey);
  return p ? p->m_strValue : "<absent>";
}

class PartnerServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pService = Make();
    std::string strError;
    ASSERT_TRUE(m_pService->Open(strError)) << strError;
  }
  std::unique_ptr<PartnerService> Make() {
    return std::make_unique<PartnerService>(
        partner::stPartnerConfig{m_folder.Path(), kVerification, [this] { return m_lNow; }, kSeed});
  }
  // Every table's row count: a refused request changes none of them.
  std::map<std::string, int64_t> Counts() {
    return m_pService->WithStore([](partner::PartnerStore& store) {
      std::map<std::string, int64_t> dic;
      for (const char* sz :
           {"accounts", "tokens", "saves", "heroes", "coupons", "claims", "coupon_items", "coupon_uses", "tracking"}) {
        dic[sz] = store.CountRows(sz);
      }
      return dic;
    });
  }

  TempFolder m_folder;
  int64_t m_lNow = kNow;
  std::unique_ptr<PartnerService> m_pService;
};

TEST_F(PartnerServiceTest, HandshakeThenGuestLoginBoundToTheDeviceKey) {
  PartnerTestDevice device(*m_pService);
  const stPackValue open = device.Open();
  ASSERT_EQ(open.m_listItems.size(), 7u);
  EXPECT_EQ(open.m_listItems[0].m_strValue, "NONCE1");
  EXPECT_NE(open.m_listItems[2].m_strValue.find("<Modulus>"), std::string::npos);
  EXPECT_EQ(device.m_strSecret.size(), 32u);
  EXPECT_EQ(device.m_strClientId.size(), 32u);
  // Calls before verification are refused.
  EXPECT_EQ(device.Call("AccountService", "Ping", {{"SessionToken", "x"}}).m_nStatus, 403);
  EXPECT_EQ(device.Verify("WRONG"), std::nullopt);
  EXPECT_EQ(device.Verify(device.m_strChallenge), kVerification);

  const auto first = device.Call("AccountService", "LoginGuestAccount", {{"GuestId", ""}});
  ASSERT_TRUE(first.m_bSuccess) << first.m_strPhrase;
  EXPECT_EQ(first.m_strType, "UserDataModel");
  EXPECT_EQ(first.m_strNonce, "NONCE2");  // the refused call had the first
  EXPECT_EQ(first.m_lAck, 42);
  EXPECT_EQ(first.m_result.m_listEntries.size(), 11u);
  const std::string strUserId = Field(first.m_result, "user_id");
  EXPECT_EQ(strUserId.rfind("guest-", 0), 0u);
  EXPECT_EQ(strUserId.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-"),
            std::string::npos);
  // Same device, empty id: the same account.
  const auto again = device.Call("AccountService", "LoginGuestAccount", {{"GuestId", ""}});
  EXPECT_EQ(Field(again.m_result, "user_id"), strUserId);

  // Another device may not take this id, nor an id with other characters.
  PartnerTestDevice other(*m_pService);
  ASSERT_TRUE(other.Connect(kVerification));
  const auto taken = other.Call("AccountService", "LoginGuestAccount", {{"GuestId", strUserId}});
  EXPECT_FALSE(taken.m_bSuccess);
  EXPECT_FALSE(taken.m_strPhrase.empty());
  EXPECT_FALSE(other.Call("AccountService", "LoginGuestAccount", {{"GuestId", "a'b"}}).m_bSuccess);
  const auto mine = other.Call("AccountService", "LoginGuestAccount", {{"GuestId", "my-own-1"}});
  EXPECT_EQ(Field(mine.m_result, "user_id"), "my-own-1");
}

TEST_F(PartnerServiceTest, OperationsAnswerWithTheirResultTypes) {
  PartnerTestDevice device(*m_pService);
  ASSERT_TRUE(device.Connect(kVerification));
  const auto login = device.Call("AccountService", "LoginGuestAccount", {{"GuestId", ""}});
  const std::string strToken = Field(login.m_result, "session_token");

  struct stCase {
    std::string m_strClass, m_strMethod;
    std::vector<std::pair<std::string, std::string>> m_listParams;
    std::string m_strType;
  };
  const std::vector<stCase> listCases = {
      {"AccountService", "GetDemoData", {{"SignMsg", "hi"}}, "Dictionary"},
      {"AccountService", "Ping", {{"SessionToken", strToken}}, "Int32"},
      {"AccountService", "SetAccountMigrated", {{"SessionToken", strToken}}, "Int32"},
      {"AccountService", "GetPlayerData", {{"SessionToken", strToken}}, "PlayerDataModel"},
      {"AccountService", "GetStageData", {{"SessionToken", strToken}}, "StageDataModel[]"},
      {"AccountService",
       "SaveCharacterSync",
       {{"session_token", strToken}, {"jsonNormalCharacters", "[]"}, {"jsonNftCharacters", "[]"}},
       "Boolean"},
      {"AccountService", "ReferralCode", {{"SessionToken", strToken}, {"Referral", "INVITE"}}, "String"},
      {"AccountService", "UnbindingAccount", {{"SessionToken", strToken}}, "Boolean"},
      {"CharacterService", "GetNFTCharacters", {{"session_token", strToken}}, "CharacterNFTData[]"},
      {"CharacterService", "GetCharacters", {{"session_token", strToken}}, "CharacterDataClient[]"},
      {"CharacterService", "GetSkills", {{"session_token", strToken}}, "SkillDataModel[]"},
      {"InventoryService", "GetItemData", {{"SessionToken", strToken}}, "ItemDataModel[]"},
      {"AccountService", "LoginQZAccount", {{"Email", "a@b.c"}, {"Password", "nope"}}, "String"},
  };
  for (const auto& c : listCases) {
    SCOPED_TRACE(c.m_strMethod);
    const auto answer = device.Call(c.m_strClass, c.m_strMethod, c.m_listParams);
    EXPECT_TRUE(answer.m_bSuccess) << answer.m_strPhrase;
    EXPECT_EQ(answer.m_strType, c.m_strType);
  }
  // A referral is taken once; a wrong password gives the empty token.
  EXPECT_EQ(device.Call("AccountService", "ReferralCode", {{"SessionToken", strToken}, {"Referral", "INVITE"}})
                .m_result.m_strValue,
            "");  // only once
  EXPECT_EQ(
      device.Call("AccountService", "LoginQZAccount", {{"Email", "a@b.c"}, {"Password", "x"}}).m_result.m_strValue, "");

  // A saved account row comes back as the player record; ids travel as integers.
  PackWriter params;
  params.MapHeader(2);
  params.Str("SessionToken");
  params.Str(strToken);
  params.Str("dictPlayerData");
  params.MapHeader(3);
  for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
           {"USER_ID", "9007199254740993"}, {"NICKNAME", "Rin"}, {"PORTRAIT", "P_1"}}) {
    params.Str(k);
    params.Str(v);
  }
  EXPECT_TRUE(device.CallRaw("AccountService", "SavePlayerData", params.Bytes()).m_bSuccess);
  const auto player = device.Call("AccountService", "GetPlayerData", {{"SessionToken", strToken}});
  ASSERT_NE(player.m_result.Find("id"), nullptr);
  EXPECT_EQ(player.m_result.Find("id")->m_lValue, 9007199254740993);
  EXPECT_EQ(Field(player.m_result, "nickname"), "Rin");

  PackWriter remove;
  remove.MapHeader(2);
  remove.Str("SessionToken");
  remove.Str(strToken);
  remove.Str("itemUniqueId");
  remove.Int(12345678901);
  EXPECT_TRUE(device.CallRaw("InventoryService", "RemoveItemData", remove.Bytes()).m_bSuccess);

  const auto unknown = device.Call("AccountService", "NoSuchThing", {});
  EXPECT_FALSE(unknown.m_bSuccess);
  EXPECT_FALSE(unknown.m_strPhrase.empty());
}

TEST_F(PartnerServiceTest, CouponsAndHeroesComeFromTheSeed) {
  PartnerTestDevice device(*m_pService);
  ASSERT_TRUE(device.Connect(kVerification));
  const auto access = device.Call("AccountService", "LoginQZAccount",
                                  {{"Email", "a@b.c"}, {"Password", "pw'; DROP TABLE accounts;--"}});
  ASSERT_FALSE(access.m_result.m_strValue.empty());
  const auto user = device.Call("AccountService", "GetUserInfo", {{"accessToken", access.m_result.m_strValue}});
  ASSERT_TRUE(user.m_bSuccess) << user.m_strPhrase;
  EXPECT_EQ(Field(user.m_result, "wallet"), "0xW");
  const std::string strToken = Field(user.m_result, "session_token");

  const auto heroes = device.Call("CharacterService", "GetNFTCharacters", {{"session_token", strToken}});
  ASSERT_EQ(heroes.m_result.m_listItems.size(), 1u);
  EXPECT_EQ(heroes.m_result.m_listItems[0].Find("UNIQUE_ID")->m_lValue, 77);
  EXPECT_EQ(Field(heroes.m_result.m_listItems[0], "TEMPLATE_DATA"), "CORVIK");

  const auto coupon = device.Call("AccountService", "ClaimCoupon", {{"SessionToken", strToken}, {"Coupon", "GIFT"}});
  ASSERT_EQ(coupon.m_strType, "RewardInfo[]");
  ASSERT_EQ(coupon.m_result.m_listItems.size(), 1u);
  EXPECT_EQ(Field(coupon.m_result.m_listItems[0], "template"), "GOLD");
  EXPECT_EQ(coupon.m_result.m_listItems[0].Find("amount")->m_lValue, 500);
  EXPECT_FALSE(
      device.Call("AccountService", "ClaimCoupon", {{"SessionToken", strToken}, {"Coupon", "GIFT"}}).m_bSuccess);
  EXPECT_FALSE(
      device.Call("AccountService", "ClaimCoupon", {{"SessionToken", strToken}, {"Coupon", "NOPE"}}).m_bSuccess);

  // The same account signed in on a second device: the first device's token is retired.
  PartnerTestDevice second(*m_pService);
  ASSERT_TRUE(second.Connect(kVerification));
  const auto access2 = second.Call("AccountService", "LoginQZAccount",
                                   {{"Email", "a@b.c"}, {"Password", "pw'; DROP TABLE accounts;--"}});
  ASSERT_TRUE(second.Call("AccountService", "GetUserInfo", {{"accessToken", access2.m_result.m_strValue}}).m_bSuccess);
  const auto stale = device.Call("AccountService", "Ping", {{"SessionToken", strToken}});
  EXPECT_FALSE(stale.m_bSuccess);
  EXPECT_EQ(stale.m_lCode, PartnerService::kUserNotFound);
}

TEST_F(PartnerServiceTest, BadInputGetsAnErrorAndChangesNothing) {
  PartnerTestDevice device(*m_pService);
  ASSERT_TRUE(device.Connect(kVerification));
  const auto before = Counts();
  const std::string strId = device.m_strClientId;
  struct stCase {
    const char* m_szName;
    stHttpAsk m_ask;
    int m_nStatus;
  };
  const std::vector<stCase> listCases = {
      {"no fields", {"POST", "/rpc_call", strId, true, ""}, 400},
      {"no Sign", {"POST", "/rpc_call", strId, true, "Time=1&Data=AAAA"}, 400},
      {"broken escape", {"POST", "/rpc_call", strId, true, "Time=1&Data=%2&Sign=1"}, 400},
      {"bad Base64", {"POST", "/rpc_call", strId, true, "Time=1&Data=***&Sign=1"}, 400},
      {"not whole blocks", {"POST", "/rpc_call", strId, true, PartnerForm("short")}, 400},
      // Whole blocks under the session's secret that hold no message (0xc1 is never used): raw
      // bytes would decrypt to whatever the random secret makes of them, now and then a message.
      {"decrypts to nonsense",
       {"POST", "/rpc_call", strId, true, PartnerForm(partner::SessionEncrypt("\xc1\xc1", device.m_strSecret))},
       400},
      {"unknown client", {"POST", "/rpc_call", std::string(32, 'Q'), true, PartnerForm(std::string(16, 'x'))}, 403},
      {"open without a key", {"POST", "/rpc_open_connection", "", true, PartnerForm("\x91\xa1x")}, 400},
      {"open that is no message", {"POST", "/rpc_open_connection", "", true, PartnerForm("\xc1")}, 400},
      {"unknown route", {"POST", "/rpc_other", strId, true, PartnerForm("")}, 404},
      {"wrong method", {"GET", "/rpc_call", strId, true, ""}, 405},
  };
  for (const auto& c : listCases) {
    SCOPED_TRACE(c.m_szName);
    const stHttpReply reply = m_pService->Handle(c.m_ask);
    EXPECT_EQ(reply.m_nStatus, c.m_nStatus) << reply.m_strBody;
  }
  // A call whose fields have the wrong kinds, and one whose parameters are not a map.
  PackWriter writer;
  writer.ArrayHeader(6);
  writer.Int(5);
  EXPECT_EQ(device.Post("rpc_call", partner::SessionEncrypt(writer.Bytes(), device.m_strSecret)).m_nStatus, 400);
  EXPECT_EQ(device.CallRaw("AccountService", "Ping", "\x93\x01\x02\x03").m_nStatus, 400);
  // Tokens of the wrong kind are failures with a phrase.
  PackWriter params;
  params.MapHeader(1);
  params.Str("SessionToken");
  params.Int(5);
  const auto answer = device.CallRaw("AccountService", "Ping", params.Bytes());
  EXPECT_FALSE(answer.m_bSuccess);
  EXPECT_FALSE(answer.m_strPhrase.empty());
  EXPECT_EQ(Counts(), before);
  // The session still works.
  EXPECT_TRUE(device.Call("AccountService", "GetDemoData", {}).m_bSuccess);
}

// Array headers nested as deep as the reader goes, each claiming every byte after it, padded with
// nils to the given size: each count alone is backed by bytes, all of them together are not.
std::string NestedHeaders(size_t nSize) {
  std::string strFrame;
  for (int i = 0; i < 70 && strFrame.size() + 5 < nSize; ++i) {
    const auto nLeft = static_cast<uint32_t>(nSize - strFrame.size() - 5);
    strFrame.push_back(static_cast<char>(0xdd));
    for (int nShift = 24; nShift >= 0; nShift -= 8) strFrame.push_back(static_cast<char>(nLeft >> nShift));
  }
  strFrame.resize(nSize, static_cast<char>(0xc0));
  return strFrame;
}

TEST_F(PartnerServiceTest, CountsOfAWholeMessageAreBoundByItsBytes) {
  // Refused at the second header, before anything is reserved for the claimed elements; before
  // any key or session is checked, this cost each level the element size times 64 KB.
  const std::string strNested = NestedHeaders(64 * 1024);
  stPackValue value;
  std::string strError;
  EXPECT_FALSE(partner::Unpack(strNested, value, strError));
  EXPECT_EQ(strError, "truncated");
  const stHttpReply reply = m_pService->Handle({"POST", "/rpc_open_connection", "", true, PartnerForm(strNested)});
  EXPECT_EQ(reply.m_nStatus, 400);
  EXPECT_EQ(reply.m_strBody, "truncated");

  struct stCase {
    const char* m_szName;
    std::string m_strBytes;
    bool m_bRead;
  };
  const std::vector<stCase> listCases = {
      {"every byte an element", "\x93\x92\xc0\xc0\xc0\xc0", true},
      {"one element short", "\x93\x92\xc0\xc0\xc0", false},
      {"inner count past what the outer leaves", "\x92\x93\xc0\xc0\xc0", false},
      {"map entries need two bytes each", "\x82\xc0\x81\xc0\xc0", false},
      {"a long element leaves fewer bytes than announced", "\x93\xcc\x05\x91\xc0", false},
      {"nested maps that fit", "\x82\xc0\x81\xc0\xc0\xc0\xc0", true},
  };
  for (const stCase& c : listCases) {
    SCOPED_TRACE(c.m_szName);
    EXPECT_EQ(partner::Unpack(c.m_strBytes, value, strError), c.m_bRead) << strError;
  }
}

TEST_F(PartnerServiceTest, HandshakesNeverPushOutAVerifiedSessionAndSessionsMakeRoomByLastUse) {
  partner::stPartnerConfig config{m_folder.Path(), kVerification, [this] { return m_lNow; }, kSeed};
  config.m_nMaxSessions = 2;
  config.m_nMaxHandshakes = 2;
  m_pService = std::make_unique<PartnerService>(config);
  std::string strError;
  ASSERT_TRUE(m_pService->Open(strError)) << strError;
  auto demo = [](PartnerTestDevice& device) { return device.Call("AccountService", "GetDemoData", {}); };

  const auto key = partner::RsaKey::Generate();
  ASSERT_TRUE(key);
  PartnerTestDevice playing(*m_pService, *key);
  ASSERT_TRUE(playing.Connect(kVerification));
  // Another program's handshakes that never verify: only the newest two are kept.
  std::vector<std::unique_ptr<PartnerTestDevice>> listOther;
  for (int i = 0; i < 5; ++i) {
    listOther.push_back(std::make_unique<PartnerTestDevice>(*m_pService, *key));
    ASSERT_EQ(listOther.back()->Open().m_listItems.size(), 7u);
  }
  EXPECT_TRUE(demo(playing).m_bSuccess);
  EXPECT_EQ(listOther[2]->Verify(listOther[2]->m_strChallenge), std::nullopt);
  EXPECT_EQ(demo(*listOther[2]).m_nStatus, 403);

  // Among verified sessions the one used longest ago makes room, not the first one made.
  PartnerTestDevice& third = *listOther[3];
  PartnerTestDevice& fourth = *listOther[4];
  ASSERT_EQ(third.Verify(third.m_strChallenge), kVerification);
  EXPECT_TRUE(demo(playing).m_bSuccess);
  ASSERT_EQ(fourth.Verify(fourth.m_strChallenge), kVerification);
  EXPECT_EQ(demo(third).m_nStatus, 403);
  EXPECT_TRUE(demo(playing).m_bSuccess);
  EXPECT_TRUE(demo(fourth).m_bSuccess);
}

TEST_F(PartnerServiceTest, FaultSwitches) {
  PartnerTestDevice device(*m_pService);
  ASSERT_TRUE(device.Connect(kVerification));
  m_pService->SetFault(eFault::eStatus500);
  EXPECT_EQ(device.Call("AccountService", "GetDemoData", {}).m_nStatus, 500);
  m_pService->SetFault(eFault::eStatus502, 2);
  EXPECT_EQ(device.Call("AccountService", "GetDemoData", {}).m_nStatus, 502);
  EXPECT_EQ(device.Call("AccountService", "GetDemoData", {}).m_nStatus, 502);
  EXPECT_EQ(device.Call("AccountService", "GetDemoData", {}).m_nStatus, 200);
  m_pService->SetFault(eFault::eDrop);
  EXPECT_TRUE(device.Post("rpc_call", "").m_bDrop);
  m_pService->SetFault(eFault::eGarble);
  const stHttpReply garbled = device.Post("rpc_call", "");
  EXPECT_EQ(garbled.m_nStatus, 200);
  EXPECT_EQ(PartnerTestDevice::Payload(garbled, 6), std::nullopt);

  PartnerTestDevice fooled(*m_pService);
  fooled.Open();
  m_pService->SetFault(eFault::eWrongVerification);
  const auto text = fooled.Verify(fooled.m_strChallenge);
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(*text, kVerification);
  EXPECT_EQ(text->size(), 12u);
  EXPECT_EQ(fooled.Call("AccountService", "GetDemoData", {}).m_nStatus, 403);
}

TEST_F(PartnerServiceTest, KeyAndStoreOutliveTheService) {
  const std::string strKeyFile = m_folder / PartnerService::kKeyFile;
  struct stat info {};
  ASSERT_EQ(::stat(strKeyFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  PartnerTestDevice device(*m_pService);
  const std::string strKey = device.Open().m_listItems.at(2).m_strValue;
  ASSERT_TRUE(device.Verify(device.m_strChallenge));
  const std::string strUser =
      Field(device.Call("AccountService", "LoginGuestAccount", {{"GuestId", "kept-1"}}).m_result, "user_id");

  m_pService.reset();
  m_pService = Make();
  std::string strError;
  ASSERT_TRUE(m_pService->Open(strError)) << strError;
  PartnerTestDevice later(*m_pService);
  EXPECT_EQ(later.Open().m_listItems.at(2).m_strValue, strKey);
  EXPECT_EQ(Counts()["accounts"], 3);  // the seed is read into an empty store only
  EXPECT_TRUE(m_pService->WithStore([&](partner::PartnerStore& store) { return store.AccountByUserId(strUser); }));
}

TEST_F(PartnerServiceTest, EverySessionComesWithACommunityTokenSignedForItsAccountAndLife) {
  // The public half on disk is what a community server checks with; it carries no private part.
  const auto publicText = device::ReadText(m_folder / PartnerService::kPublicKeyFile);
  ASSERT_TRUE(publicText);
  EXPECT_EQ(publicText->find("<D>"), std::string::npos);
  const auto publicKey = partner::RsaKey::FromXml(*publicText);
  ASSERT_TRUE(publicKey);

  PartnerTestDevice device(*m_pService);
  ASSERT_TRUE(device.Connect(kVerification));
  for (const char* szGuest : {"token-1", "token-2"}) {
    SCOPED_TRACE(szGuest);
    const auto login = device.Call("AccountService", "LoginGuestAccount", {{"GuestId", szGuest}});
    ASSERT_TRUE(login.m_bSuccess) << login.m_strPhrase;
    const auto token = partner::ReadCommunityToken(Field(login.m_result, "community_token"), *publicKey);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->m_lUserId, login.m_result.Find("unique_id")->m_lValue);
    EXPECT_EQ(token->m_lExpiresTicks, m_lNow + 24LL * 3600 * 10'000'000) << "a day from the session's start";
    m_lNow += 10'000'000;
  }
}

// Over a real socket: the time, the body cap and a dropped answer.
TEST_F(PartnerServiceTest, LoopbackServesTimeCapsBodiesAndDrops) {
  std::string strError;
  ASSERT_TRUE(m_pService->Start(strError)) << strError;
  ASSERT_GT(m_pService->Port(), 0);
  const std::string strBase = std::string(PartnerService::kAddress) + ":" + std::to_string(m_pService->Port());
  net::CurlHttpClient http;
  auto wait = [&http](const std::shared_ptr<net::HttpRequest>& request) {
    for (int i = 0; i < 1000 && !request->IsDone(); ++i) {
      http.Poll();
      http.WaitForActivity(10);
    }
    return request->IsDone();
  };
  auto time = http.Get(strBase + "/get-time");
  ASSERT_TRUE(wait(time));
  EXPECT_EQ(time->Status(), 200);
  EXPECT_EQ(time->Text(), std::to_string(kNow));

  auto big = http.Post(strBase + "/rpc_call", std::string(PartnerService::kMaxBodyBytes + 1, 'a'));
  ASSERT_TRUE(wait(big));
  EXPECT_EQ(big->Status(), 413);

  m_pService->SetFault(eFault::eDrop);
  auto dropped = http.PostForm(strBase + "/rpc_call", {{"Time", "1"}, {"Data", "AA"}, {"Sign", "1"}});
  ASSERT_TRUE(wait(dropped));
  EXPECT_EQ(dropped->Status(), 0);
  m_pService->Stop();
  m_pService->Stop();
}

TEST(PartnerFormTest, PercentDecoding) {
  EXPECT_EQ(partner::PercentDecode("a%2Bb+c", true), "a+b c");
  EXPECT_EQ(partner::PercentDecode("a+b", false), "a+b");
  for (const char* sz : {"%", "%2", "%zz", "a%G1"}) EXPECT_EQ(partner::PercentDecode(sz, true), std::nullopt) << sz;
  const auto fields = partner::ParseForm("Time=1&&Data=%252B&Sign");
  ASSERT_TRUE(fields);
  EXPECT_EQ(partner::FormField(*fields, "Data"), "%2B");
  EXPECT_EQ(partner::FormField(*fields, "Sign"), "");
}

}  // namespace

namespace {

TEST_F(PartnerServiceTest, GemsLedgerStoresWellFormedTransactionsOfACurrentSession) {
  m_pService->WithStore([](partner::PartnerStore& store) {
    partner::stAccount account;
    account.m_strUserId = "ledger-guest";
    ASSERT_TRUE(store.InsertAccount(account));
    ASSERT_TRUE(store.AddToken({"st_ledger", "ledger-guest", "", true}, 0));
    ASSERT_TRUE(store.AddToken({"st_old", "ledger-guest", "", false}, 0));
  });
  auto Post = [this](const std::string& strBody, const std::string& strAuth = "Bearer st_ledger") {
    return m_pService->Handle({"POST", PartnerService::kGemsLedgerRoute, "", false, strBody, strAuth}).m_nStatus;
  };
  const std::string strGood = R"({"user_id":9007199254740993,"dr_amount":0,"cr_amount":50,"particular":"x'); --"})";
  EXPECT_EQ(Post(strGood, ""), 401);
  EXPECT_EQ(Post(strGood, "Bearer st_old"), 401);
  EXPECT_EQ(Post(strGood, "st_ledger"), 401);
  for (const char* szBad : {"", "not json", "[]", R"({"user_id":"1","dr_amount":0,"cr_amount":1,"particular":""})",
                            R"({"user_id":1,"dr_amount":-1,"cr_amount":1,"particular":""})",
                            R"({"user_id":1,"dr_amount":0,"cr_amount":2147483648,"particular":""})",
                            R"({"user_id":1,"dr_amount":0.5,"cr_amount":1,"particular":""})",
                            R"({"user_id":1,"dr_amount":0,"cr_amount":1})"}) {
    EXPECT_EQ(Post(szBad), 400) << szBad;
  }
  EXPECT_EQ(m_pService->Handle({"GET", PartnerService::kGemsLedgerRoute, "", false, "", "Bearer st_ledger"}).m_nStatus,
            405);
  EXPECT_EQ(Post(strGood), 200);
  const auto listLedger = m_pService->WithStore([](partner::PartnerStore& store) { return store.GemsTransactions(); });
  ASSERT_EQ(listLedger.size(), 1u);
  EXPECT_EQ(listLedger[0].m_lUserId, 9'007'199'254'740'993);
  EXPECT_EQ(listLedger[0].m_lCrAmount, 50);
  EXPECT_EQ(listLedger[0].m_strParticular, "x'); --");
  EXPECT_EQ(listLedger[0].m_strSessionUser, "ledger-guest");
}

TEST_F(PartnerServiceTest, CouponRoutePaysEachCodeByItsUseRuleAndFaultsOnRequest) {
  auto Put = [this](const std::string& strBody) {
    return m_pService->Handle({"PUT", PartnerService::kCouponRoute, "", false, strBody});
  };
  // The answer's JSON; "" when it is no Base64 of a zlib stream.
  auto Unpacked = [](const stHttpReply& reply) {
    std::string strPacked;
    std::string strJson;
    if (!text::Base64Decode(reply.m_strBody, strPacked) || text::Inflate(strPacked, strJson) != text::eZlibResult::Ok)
      return std::string();
    return strJson;
  };
  auto Redeem = [&](const char* szUser, const char* szCode) {
    return Unpacked(
        Put(std::string(R"({"USER_ID":")") + szUser + R"(","COUPON_NUMBER":")" + szCode + R"(","VERSION":"1.0.0"})"));
  };
  const std::string strPaidCash = R"({"RESULT":0,"TKEY":"CASH","COUNT":100})";
  const std::string strUsed = R"({"RESULT":1,"TKEY":"","COUNT":0})";
  const std::string strUnknown = R"({"RESULT":2,"TKEY":"","COUNT":0})";
  EXPECT_EQ(Redeem("31", "WELCOME"), strPaidCash);
  EXPECT_EQ(Redeem("31", "WELCOME"), strUsed);
  EXPECT_EQ(Redeem("32", "WELCOME"), strPaidCash);
  EXPECT_EQ(Redeem("31", "FIRST_ONLY"), R"({"RESULT":0,"TKEY":"ORE","COUNT":3})");
  EXPECT_EQ(Redeem("32", "FIRST_ONLY"), strUsed);
  EXPECT_EQ(Redeem("31", "GIFT"), strUnknown) << "the account claim's code pays nothing here";
  EXPECT_EQ(Redeem("31", "NO_SUCH"), strUnknown);
  EXPECT_EQ(Redeem("31", "'; DROP TABLE coupon_uses;--"), strUnknown);
  for (const char* szBad : {"", "not json", "[]", R"({"USER_ID":31,"COUPON_NUMBER":"WELCOME","VERSION":"1"})",
                            R"({"USER_ID":"33","COUPON_NUMBER":"WELCOME"})"}) {
    EXPECT_EQ(Unpacked(Put(szBad)), strUnknown) << szBad;
  }
  EXPECT_EQ(Redeem("33", "WELCOME"), strPaidCash) << "a refused body used nothing";
  // The use outlives the service.
  m_pService = Make();
  std::string strError;
  ASSERT_TRUE(m_pService->Open(strError)) << strError;
  EXPECT_EQ(Redeem("31", "WELCOME"), strUsed);

  EXPECT_EQ(m_pService->Handle({"POST", PartnerService::kCouponRoute, "", false, ""}).m_nStatus, 405);
  m_pService->SetFault(eFault::eStatus500);
  EXPECT_EQ(Put("{}").m_nStatus, 500);
  m_pService->SetFault(eFault::eEmptyBody);
  EXPECT_EQ(Put("{}").m_strBody, "");
  m_pService->SetFault(eFault::eNotBase64);
  std::string strBytes;
  EXPECT_FALSE(text::Base64Decode(Put("{}").m_strBody, strBytes));
  m_pService->SetFault(eFault::eNotZlib);
  const stHttpReply notZlib = Put("{}");
  EXPECT_TRUE(text::Base64Decode(notZlib.m_strBody, strBytes));
  EXPECT_EQ(Unpacked(notZlib), "");
  m_pService->SetFault(eFault::eResult7);
  EXPECT_EQ(Redeem("34", "WELCOME"), R"({"RESULT":7,"TKEY":"","COUNT":0})");
  EXPECT_EQ(Redeem("34", "WELCOME"), strPaidCash) << "a faulted answer used nothing";
}

}  // namespace
