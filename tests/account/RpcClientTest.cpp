#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/PartnerRecords.h"
#include "account/rpc/ClientStub.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "local/partner/Cipher.h"
#include "local/partner/Pack.h"
#include "support/CoreFixture.h"
#include "support/SeenCompletion.h"
#include "support/TempFolder.h"

namespace {

using rpc::MessageType;
using rpc::TextMap;

// A transport the test answers by hand: it keeps what was sent and hands frames to the client.
class FakeTransport final : public rpc::IProtocol {
 public:
  struct stSent {
    int32_t m_nAck;
    std::string m_strData;
    MessageType m_eType;
  };
  void Start(const std::string&, int) override { OnServerConnected.Invoke(); }
  void Send(int32_t nAck, const std::string& data, MessageType type) override {
    m_listSent.push_back({nAck, data, type});
  }
  void Ping(engine::Delegate<void(int64_t)>) override {}
  void Ping(const PingMessage&) override {}
  void SendAck(const AckMessage&) override {}
  void Close() override {}
  void UpdateMe() {}
  int32_t AnsweredAck() const { return m_nAnsweredAck; }
  engine::MulticastDelegate<void(int32_t, const std::string&)> OnRequestDropped;

  void Answer(int32_t nAck, MessageType type, const std::string& payload) {
    m_nAnsweredAck = nAck;
    OnMessage.Invoke(type, payload);
    m_nAnsweredAck = 0;
  }

  std::vector<stSent> m_listSent;
  int32_t m_nAnsweredAck = 0;
};

using Client = rpc::ClientNetwork<FakeTransport>;

class TestStub : public rpc::ClientStub<FakeTransport> {
 public:
  using ClientStub::ClientStub;

 protected:
  std::string TypeName() const override { return "TestService"; }
  const std::vector<stOperation>& Operations() const override {
    static const std::vector<stOperation> s_list = {{"Two", {"First", "Second"}}};
    return s_list;
  }
};

partner::stPackValue Read(const std::string& bytes) {
  partner::stPackValue value;
  std::string strError;
  EXPECT_TRUE(partner::Unpack(bytes, value, strError)) << strError;
  return value;
}

class RpcClientTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_deviceFolder.Path();  // the device key file
  }

  // Runs the handshake by hand; the service's side is written with the local service's own codec.
  void Open(const std::string& strVerification = VornaString::PARTNER_VERIFY_TEXT) {
    m_client.SetData("https://partner.example", 443);
    FakeTransport& transport = *m_client.Transport();
    ASSERT_EQ(transport.m_listSent.size(), 1u);
    EXPECT_EQ(transport.m_listSent[0].m_nAck, 1);
    const partner::stPackValue hello = Read(transport.m_listSent[0].m_strData);
    ASSERT_EQ(hello.m_listItems.size(), 7u);
    const auto deviceKey = partner::RsaKey::FromXml(hello.m_listItems[2].m_strValue);
    ASSERT_TRUE(deviceKey);
    partner::PackWriter answer;
    answer.ArrayHeader(7);
    answer.Str("N");
    answer.Int(1);
    answer.Str("<RSAKeyValue/>");
    answer.Str(m_strSecret);
    answer.Str("CHALLENGE");
    answer.Nil();
    answer.Timestamp(0, 0);
    transport.Answer(1, MessageType::OpenConnection, *deviceKey->EncryptBlocks(answer.Bytes()));
    ASSERT_EQ(transport.m_listSent.size(), 2u);
    EXPECT_EQ(transport.m_listSent[1].m_nAck, 2);
    EXPECT_EQ(transport.m_listSent[1].m_eType, MessageType::VerifySigned);
    const partner::stPackValue echo = Read(*partner::SessionDecrypt(transport.m_listSent[1].m_strData, m_strSecret));
    EXPECT_EQ(echo.m_listItems.at(4).m_strValue, "CHALLENGE");
    partner::PackWriter verify;
    verify.ArrayHeader(7);
    verify.Str("N");
    verify.Int(2);
    verify.Nil();
    verify.Nil();
    verify.Str(strVerification);
    verify.Nil();
    verify.Timestamp(0, 0);
    transport.Answer(2, MessageType::VerifySigned, partner::SessionEncrypt(verify.Bytes(), m_strSecret));
  }
  // The request the client sent last, decrypted.
  partner::stPackValue LastRequest() {
    return Read(*partner::SessionDecrypt(m_client.Transport()->m_listSent.back().m_strData, m_strSecret));
  }
  // A response frame: Success, Phrase, ResultType, Result, Nonce, Ack, Signed, Timestamp, Ip, Code.
  std::string Response(bool bSuccess, const std::string& strType, const std::optional<std::string>& result,
                       const std::string& strNonce, int32_t nCode = 0) {
    partner::PackWriter writer;
    writer.ArrayHeader(10);
    writer.Bool(bSuccess);
    writer.Str("phrase");
    writer.Str(strType);
    result ? writer.Bin(*result) : writer.Nil();
    writer.Str(strNonce);
    writer.Int(3);
    writer.Nil();
    writer.Int(0);
    writer.Nil();
    writer.Int(nCode);
    return partner::SessionEncrypt(writer.Bytes(), m_strSecret);
  }
  std::string Send(std::function<void(bool, const std::string&, TextMap)> fn) {
    m_client.Execute<TextMap>({"TestService", "Get", {}, "NONCE" + std::to_string(++m_nNonce), 0}, std::move(fn));
    return "NONCE" + std::to_string(m_nNonce);
  }

  TempFolder m_deviceFolder;
  Client m_client;
  std::string m_strSecret = "SESSIONSECRETSESSIONSECRET123456";
  int m_nNonce = 0;
};

TEST_F(RpcClientTest, TheHandshakeVerifiesWithTheSharedText) {
  Open();
  EXPECT_TRUE(m_client.IsClientReady());
  EXPECT_EQ(Client::GetAck(), 2);
}

TEST_F(RpcClientTest, OneWrongCharacterOfTheTextLeavesTheClientUnready) {
  std::string strText = VornaString::PARTNER_VERIFY_TEXT;
  strText.back() = strText.back() == 'X' ? 'Y' : 'X';
  Open(strText);
  EXPECT_FALSE(m_client.IsClientReady());
  EXPECT_EQ(m_client.Session()->state, rpc::ClientState::Handshaked);
}

TEST_F(RpcClientTest, AcksCountHandshakesAndCallsWithACompletion) {
  Open();
  stSeen<TextMap> seen;
  Send(seen.Fn());
  EXPECT_EQ(LastRequest().m_listItems.at(4).m_lValue, 3);
  m_client.Execute({"TestService", "Quiet", {}, "NONCEQ", 0});
  const partner::stPackValue quiet = LastRequest();
  EXPECT_EQ(quiet.m_listItems.at(4).m_lValue, 0);
  EXPECT_TRUE(quiet.m_listItems.at(5).IsNil());
  EXPECT_EQ(Client::GetAck(), 3);
}

TEST_F(RpcClientTest, AnswersReachTheirCompletionsOnce) {
  Open();
  partner::PackWriter map;
  map.MapHeader(1);
  map.Str("k");
  map.Str("v");
  struct stCase {
    const char* m_szName;
    bool m_bSuccess;
    const char* m_szType;
    std::optional<std::string> m_result;
    int32_t m_nCode;
    bool m_bExpectSuccess;
    TextMap m_expected;
  };
  const std::vector<stCase> listCases = {
      {"a result", true, "Dictionary", map.Bytes(), 0, true, {{"k", "v"}}},
      {"no result gives the empty value", true, "Dictionary", std::nullopt, 0, true, {}},
      {"maintenance is the completion's failure", false, "", std::nullopt, -1000, false, {}},
      {"another type is a failure", true, "Int32", std::string("\x05"), 0, false, {}},
      {"an unknown type is a failure", true, "NoSuchRecord", std::string("\x05"), 0, false, {}},
  };
  for (const auto& c : listCases) {
    SCOPED_TRACE(c.m_szName);
    stSeen<TextMap> seen;
    const std::string strNonce = Send(seen.Fn());
    const std::string frame = Response(c.m_bSuccess, c.m_szType, c.m_result, strNonce, c.m_nCode);
    m_client.Transport()->Answer(3, MessageType::Response, frame);
    EXPECT_EQ(seen.m_nCalls, 1);
    EXPECT_EQ(seen.m_bSuccess, c.m_bExpectSuccess);
    EXPECT_EQ(seen.m_value, c.m_expected);
    // The same nonce again finds no completion.
    m_client.Transport()->Answer(3, MessageType::Response, frame);
    EXPECT_EQ(seen.m_nCalls, 1);
  }
  EXPECT_EQ(m_client.PendingCount(), 0u);
  EXPECT_FALSE(VornaGlobal::isMaintenance);
}

TEST_F(RpcClientTest, PartnerRecordAnswersDecodeOnlyAsTheirOperationsType) {
  Open();
  using Heroes = std::optional<RecordList<CharacterNFTData>>;
  partner::PackWriter heroes;
  heroes.ArrayHeader(1);
  heroes.MapHeader(2);
  heroes.Str("UNIQUE_ID");
  heroes.Int(7001);
  heroes.Str("TEMPLATE_DATA");
  heroes.Str("CORVIK");
  partner::PackWriter textId;
  textId.ArrayHeader(1);
  textId.MapHeader(1);
  textId.Str("UNIQUE_ID");
  textId.Str("7001");
  partner::PackWriter user;
  user.MapHeader(1);
  user.Str("id");
  user.Int(3);
  struct stCase {
    const char* m_szName;
    const char* m_szType;
    std::string m_result;
    bool m_bExpectSuccess;
    size_t m_nHeroes;
  };
  const std::vector<stCase> listCases = {
      {"the list", "CharacterNFTData[]", heroes.Bytes(), true, 1},
      {"another record type", "UserDataModel", user.Bytes(), false, 0},
      {"a field of another kind", "CharacterNFTData[]", textId.Bytes(), false, 0},
      {"a record where a list belongs", "CharacterNFTData[]", user.Bytes(), false, 0},
  };
  for (const auto& c : listCases) {
    SCOPED_TRACE(c.m_szName);
    stSeen<Heroes> seen;
    m_client.Execute<Heroes>({"CharacterService", "GetNFTCharacters", {}, "NONCE" + std::to_string(++m_nNonce), 0},
                             seen.Fn());
    m_client.Transport()->Answer(3, MessageType::Response,
                                 Response(true, c.m_szType, c.m_result, "NONCE" + std::to_string(m_nNonce)));
    EXPECT_EQ(seen.m_nCalls, 1);
    EXPECT_EQ(seen.m_bSuccess, c.m_bExpectSuccess);
    EXPECT_EQ(seen.m_value ? seen.m_value->size() : 0u, c.m_nHeroes);
    if (!c.m_bExpectSuccess) {
      EXPECT_FALSE(seen.m_value);
    }
  }
  EXPECT_EQ(m_client.PendingCount(), 0u);
}

TEST_F(RpcClientTest, UnreadableAnswersAndDroppedFramesEndTheirCalls) {
  Open();
  stSeen<TextMap> undecryptable;
  Send(undecryptable.Fn());
  m_client.Transport()->Answer(Client::GetAck(), MessageType::Response, std::string(20, 'x'));
  EXPECT_EQ(undecryptable.m_nCalls, 1);
  EXPECT_FALSE(undecryptable.m_bSuccess);

  stSeen<TextMap> dropped;
  Send(dropped.Fn());
  m_client.Transport()->OnRequestDropped.Invoke(Client::GetAck(), "Request Error: Code 502");
  EXPECT_EQ(dropped.m_nCalls, 1);
  EXPECT_EQ(dropped.m_strPhrase, "Request Error: Code 502");
  // A dropped frame without a completion (ack 0) ends nothing else.
  m_client.Transport()->OnRequestDropped.Invoke(0, "x");
  EXPECT_EQ(m_client.PendingCount(), 0u);
}

TEST_F(RpcClientTest, TheDeviceSwitchCodeFreezesInsteadOfCompleting) {
  Open();
  stSeen<TextMap> seen;
  const std::string strNonce = Send(seen.Fn());
  m_client.Transport()->Answer(3, MessageType::Response, Response(false, "", std::nullopt, strNonce, -3001));
  EXPECT_EQ(seen.m_nCalls, 0);
  EXPECT_TRUE(VornaGlobal::isMaintenance);
  EXPECT_EQ(world.TimeScale(), 0.f);
  ASSERT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA()[0].DESC, rpc::NetworkResponseHandler::kDeviceSwitchText);
}

TEST_F(RpcClientTest, BeforeVerificationResponsesAreWrongAndCallsFail) {
  m_client.SetData("https://partner.example", 443);
  m_client.Transport()->Answer(0, MessageType::Response, "whatever");
  EXPECT_TRUE(Logged("Recv Wrong Message"));
  m_client.Transport()->Answer(0, MessageType::Request, "");
  EXPECT_TRUE(Logged("Message Wrong Type"));
  stSeen<TextMap> seen;
  Send(seen.Fn());
  EXPECT_EQ(m_client.Transport()->m_listSent.size(), 1u);
  EXPECT_EQ(seen.m_nCalls, 0);
  m_client.Update();
  EXPECT_EQ(seen.m_nCalls, 1);
  EXPECT_EQ(seen.m_strPhrase, Client::kNotReady);
  stSeen<int64_t> ping;
  m_client.Ping(ping.Fn());
  EXPECT_EQ(ping.m_value, -10000);
}

TEST_F(RpcClientTest, ParamPairsNamesWithArgumentsByPosition) {
  TestStub stub(&m_client);
  EXPECT_EQ(stub.ClassName(), "TestService");
  const auto listThree = stub.Param("Two", {msgpk::Value("a"), msgpk::Value(int64_t{7}), msgpk::Value("extra")});
  ASSERT_EQ(listThree.size(), 2u);
  EXPECT_EQ(listThree[0].first, "First");
  EXPECT_EQ(listThree[1].first, "Second");
  EXPECT_EQ(listThree[1].second, msgpk::Value(int64_t{7}));
  EXPECT_EQ(stub.Param("Two", {msgpk::Value("a")}).size(), 1u);
  EXPECT_TRUE(stub.Param("Unknown", {msgpk::Value("a")}).empty());

  Open();
  stub.Execute<bool>("Two", nullptr, {msgpk::Value("a"), msgpk::Value(int64_t{12345678901})});
  const partner::stPackValue request = LastRequest();
  EXPECT_EQ(request.m_listItems.at(0).m_strValue, "TestService");
  EXPECT_EQ(request.m_listItems.at(1).m_strValue, "Two");
  ASSERT_EQ(request.m_listItems.at(2).m_listEntries.size(), 2u);
  EXPECT_EQ(request.m_listItems.at(2).Find("Second")->m_lValue, 12345678901);
  EXPECT_EQ(request.m_listItems.at(3).m_strValue.size(), 32u);
}

}  // namespace
