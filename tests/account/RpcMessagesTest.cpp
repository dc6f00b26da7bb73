/*
 * Pins the MessagePack form of the account RPC records in both directions: fixed hex for what is
 * written, exact error codes for what is refused. Records go through MessagePackSerializer, which
 * finds a formatter by way of the resolver that Startup registers, so the fixture runs Startup
 * before each test. Tables of encode or decode functions let one loop handle many record types,
 * and a mutation test feeds damaged frames to the same decoders. The resolver test comes to undo
 * the registration itself, to show that plain values still work without it while records do not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/GeneratedResolver.h"
#include "account/MessagePackSerializer.h"
#include "account/RpcMessages.h"
#include "account/Startup.h"
#include "platform/device/Crypto.h"
#include "support/CoreFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 32 characters long, one more than the short text form can hold, so it is written with the
// two-byte header d9 20. A nonce of 31 characters or fewer would change the expected hex below.
constexpr const char* kNonce = "ABCDEFGHIJKLMNOPQRSTUVWXYABCDEFG";

std::string Hex(const Bytes& arr) { return device::HexLower(arr); }
std::string HexOf(std::string_view str) { return device::HexLower(Bytes(str.begin(), str.end())); }

// Turns two digits at a time into one byte: "c3a2" gives c3, a2. A last odd digit is dropped
// without notice, a pair that starts with no hex digit makes std::stoi throw, and an empty text
// gives an empty frame, which one of the decode cases relies on.
Bytes FromHex(std::string_view strHex) {
  Bytes arr;
  for (size_t i = 0; i + 1 < strHex.size(); i += 2)
    arr.push_back(static_cast<uint8_t>(std::stoi(std::string(strHex.substr(i, 2)), nullptr, 16)));
  return arr;
}

class RpcMessagesTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Must come before the first Serialize or Deserialize of a record. Without the registration an
    // AckMessage serializes to no bytes at all and decoding one gives NoFormatter.
    Startup::Initialize();
  }
};

RequestMessage Request(int32_t nAck) {
  RequestMessage request;
  request.Class = "AccountService";
  request.Method = "Login";
  // An empty map, not an absent one: it is written as 80, whereas an absent map is written as nil,
  // c0.
  request.Parameter = ParameterMap{};
  request.Nonce = kNonce;
  request.Ack = nAck;
  return request;
}

// One row of the encoding table. The encoder is stored as a function and runs only in the loop at
// the end, so a row that captures a local by reference needs that local to be alive and unchanged
// until then.
struct stVector {
  const char* m_szWhat;
  std::function<Bytes()> m_fnEncode;
  std::string m_strHex;
};

TEST_F(RpcMessagesTest, RecordsEncodeToTheirExactBytes) {
  // 96 opens an array of six, ae is a text of 14 characters, a5 one of 5, 80 the empty parameter
  // map and d920 the 32 character nonce. Each row using this head adds only the last two elements,
  // the ack and a field left nil.
  const std::string strRequestHead =
      "96ae" + HexOf("AccountService") + "a5" + HexOf("Login") + "80d920" + HexOf(kNonce);
  HandShakeMessage handShake;
  handShake.Nonce = kNonce;
  handShake.Ack = 1;
  handShake.PublicKey = "<RSAKeyValue/>";
  handShake.messageType = MessageType::OpenConnection;  // in memory only
  AckMessage ack;
  ack.Nonce = "N";
  ack.Ack = 5;
  PingMessage ping;
  ping.Nonce = "N";
  // Positive, so it is expected as an unsigned 64-bit integer: cf followed by 08daa19ea6b30000.
  ping.Ticks = 638'000'000'000'000'000;
  RequestMessage withParameters = Request(3);
  // The names are not in alphabetical order, so the expected bytes also show that the map keeps
  // the order of insertion. The values cover text, a number, a flag, a nested map and a nested
  // array; 300 becomes cd012c, since 0x012c is 256 + 44.
  withParameters.Parameter = ParameterMap{
      {"user", "abc"},
      {"level", 300},
      {"guest", true},
      {"opts", msgpk::Value::Map{{"a", "b"}}},
      {"list", msgpk::Value::Array{1, "x"}},
  };
  RequestMessage withoutMap = Request(0);
  withoutMap.Parameter.reset();

  // Integers take their shortest form. 0 and 3 fit in one byte, 200 is past 127 and needs cc c8,
  // and -3001 needs 16 bits: 65536 - 3001 = 62535 = f447, hence d1f447. The handshake ends in a
  // 12-byte timestamp extension whose seconds are -62135596800, the start of year 1, because
  // CurrentTime was never set. Fields left unset are written as nil, false or 0, so the element
  // count stays the same.
  const std::vector<stVector> listVectors = {
      {"a base message alone", [] { return MessagePackSerializer::Serialize(BaseMessage()); }, "90"},
      {"a request without a completion", [] { return MessagePackSerializer::Serialize(Request(0)); },
       strRequestHead + "00c0"},
      {"an ack of 200", [] { return MessagePackSerializer::Serialize(Request(200)); }, strRequestHead + "ccc8c0"},
      {"an ack of -3001", [] { return MessagePackSerializer::Serialize(Request(-3001)); }, strRequestHead + "d1f447c0"},
      {"a missing parameter map", [&] { return MessagePackSerializer::Serialize(withoutMap); },
       "96ae" + HexOf("AccountService") + "a5" + HexOf("Login") + "c0d920" + HexOf(kNonce) + "00c0"},
      {"parameters in order, each in its standard form",
       [&] { return MessagePackSerializer::Serialize(withParameters); },
       "96ae" + HexOf("AccountService") + "a5" + HexOf("Login") + "85a4" + HexOf("user") + "a3" + HexOf("abc") + "a5" +
           HexOf("level") + "cd012c" + "a5" + HexOf("guest") + "c3" + "a4" + HexOf("opts") + "81a161a162" + "a4" +
           HexOf("list") + "9201a178" + "d920" + HexOf(kNonce) + "03c0"},
      {"the first handshake", [&] { return MessagePackSerializer::Serialize(handShake); },
       "97d920" + HexOf(kNonce) + "01ae" + HexOf("<RSAKeyValue/>") + "c0c0c0" + "c70cff00000000fffffff1886e0900"},
      {"an empty response", [] { return MessagePackSerializer::Serialize(ResponseMessage()); },
       "9ac2c0c0c0c000c000c000"},
      {"an ack message", [&] { return MessagePackSerializer::Serialize(ack); }, "92a14e05"},
      {"a ping message", [&] { return MessagePackSerializer::Serialize(ping); }, "92a14ecf08daa19ea6b30000"},
      {"an absent record", [] { return MessagePackSerializer::SerializeOptional<RequestMessage>(nullptr); }, "c0"},
      {"an empty parameter map", [] { return MessagePackSerializer::Serialize(ParameterMap{}); }, "80"},
  };
  // Comparing hex texts instead of byte vectors makes a mismatch readable, and the row's label
  // says which record it was.
  for (const stVector& v : listVectors) EXPECT_EQ(Hex(v.m_fnEncode()), v.m_strHex) << v.m_szWhat;
}

TEST_F(RpcMessagesTest, ResponsesOfAnyLengthDecodeWithPaddingIgnored) {
  ResponseMessage full;
  full.Success = true;
  full.Phrase = "ok";
  full.ResultType = "Boolean";
  full.Result = Bytes{0xc3};
  full.Nonce = kNonce;
  full.Ack = 7;
  full.Signed = "sig";
  // Above 2147483647, so the value survives only if the timestamp is handled as unsigned.
  full.Timestamp = 4'000'000'000u;
  full.Ip = "10.0.0.1";
  full.Code = -1000;
  Bytes arrTen = MessagePackSerializer::Serialize(full);
  ASSERT_EQ(arrTen[0], 0x9a);

  // Two more elements, one of them nested, and the cipher's zero padding after the record.
  Bytes arrTwelve = arrTen;
  // The header now announces twelve elements. The six bytes added are the array [[1], "z"] and the
  // flag true, so the reader has to skip a whole nested value, not just one byte for each unknown
  // element.
  arrTwelve[0] = 0x9c;
  for (uint8_t b : {0x92, 0x91, 0x01, 0xa1, 0x7a, 0xc3}) arrTwelve.push_back(b);
  arrTwelve.insert(arrTwelve.end(), 11, 0);
  std::optional<ResponseMessage> read;
  ASSERT_EQ(MessagePackSerializer::Deserialize(arrTwelve, read), msgpk::eReadResult::Ok);
  ASSERT_TRUE(read.has_value());
  // Encoding the result again compares all ten fields in one step; a field lost or shifted by the
  // extra elements would change the bytes.
  EXPECT_EQ(MessagePackSerializer::Serialize(*read), arrTen);

  // Five elements leave the rest empty.
  Bytes arrFive = {0x95, 0xc3, 0xa2, 'o', 'k', 0xa1, 'T', 0xc4, 0x01, 0x05, 0xa1, 'N'};
  // Reads into the same optional that still holds the ten-field response. The default values
  // checked below therefore also show that nothing is carried over, such as the earlier ack of 7.
  ASSERT_EQ(MessagePackSerializer::Deserialize(arrFive, read), msgpk::eReadResult::Ok);
  EXPECT_TRUE(read->Success);
  EXPECT_EQ(read->Phrase, "ok");
  EXPECT_EQ(read->Result, Bytes{5});
  EXPECT_EQ(read->Nonce, "N");
  EXPECT_EQ(read->Ack, 0);
  EXPECT_FALSE(read->Signed.has_value());
  EXPECT_EQ(read->Timestamp, 0u);
  EXPECT_FALSE(read->Ip.has_value());
  EXPECT_EQ(read->Code, 0);

  // A nil record is a successful read that empties the optional. The 0x93 after it announces three
  // elements that do not follow, and the result is still Ok, so bytes behind the record are not
  // examined.
  ASSERT_EQ(MessagePackSerializer::Deserialize(Bytes{0xc0, 0x93}, read), msgpk::eReadResult::Ok);
  EXPECT_FALSE(read.has_value());
}

TEST_F(RpcMessagesTest, EveryRecordReadsBackWhatItWrote) {
  HandShakeMessage handShake;
  handShake.Nonce = kNonce;
  handShake.Ack = -2;
  handShake.PublicKey = "pk";
  handShake.SecretKey = "secret";
  handShake.RandomMessage = "challenge";
  handShake.Signed = "s";
  handShake.CurrentTime = DateTime::FromDate(2026, 12, 27, 1, 2, 3);
  std::optional<HandShakeMessage> readHandShake;
  ASSERT_EQ(MessagePackSerializer::Deserialize(MessagePackSerializer::Serialize(handShake), readHandShake),
            msgpk::eReadResult::Ok);
  EXPECT_EQ(readHandShake->SecretKey, "secret");
  EXPECT_EQ(readHandShake->RandomMessage, "challenge");
  EXPECT_EQ(readHandShake->CurrentTime, handShake.CurrentTime);
  EXPECT_EQ(readHandShake->Ack, -2);
  EXPECT_EQ(readHandShake->messageType, MessageType::Request);  // not on the wire

  RequestMessage request = Request(9);
  // -70000 is below the 16-bit minimum of -32768 and so takes the 32-bit form. Comparing the whole
  // map afterwards covers the nested one too.
  request.Parameter = ParameterMap{{"n", -70000}, {"t", msgpk::Value::Map{{"k", "v"}}}};
  std::optional<RequestMessage> readRequest;
  ASSERT_EQ(MessagePackSerializer::Deserialize(MessagePackSerializer::Serialize(request), readRequest),
            msgpk::eReadResult::Ok);
  EXPECT_EQ(readRequest->Parameter, request.Parameter);
  EXPECT_EQ(readRequest->Ack, 9);

  PingMessage ping;
  ping.Nonce = kNonce;
  // A negative count takes a signed form on the wire, unlike the positive one in the byte table.
  ping.Ticks = -5;
  std::optional<PingMessage> readPing;
  ASSERT_EQ(MessagePackSerializer::Deserialize(MessagePackSerializer::Serialize(ping), readPing),
            msgpk::eReadResult::Ok);
  EXPECT_EQ(readPing->Ticks, -5);
  std::optional<BaseMessage> readBase;
  // BaseMessage is written as an empty array, so both elements here are unknown to it and are
  // skipped without an error.
  EXPECT_EQ(MessagePackSerializer::Deserialize(Bytes{0x92, 0x01, 0x02}, readBase), msgpk::eReadResult::Ok);
  EXPECT_TRUE(readBase.has_value());
}

struct stBadRecord {
  const char* m_szWhat;
  // Holds an instance of Decode for the row's record type; the common signature is what lets
  // different records share one table.
  std::function<msgpk::eReadResult(const Bytes&)> m_fnDecode;
  std::string m_strHex;
  msgpk::eReadResult m_eExpected;
};

// Starts from an empty optional and discards the value, leaving just the result code for the
// tables that follow.
template <class T>
msgpk::eReadResult Decode(const Bytes& arr) {
  std::optional<T> value;
  return MessagePackSerializer::Deserialize(arr, value);
}

TEST_F(RpcMessagesTest, AKnownPositionOfAnotherTypeOrRangeIsADecodingError) {
  using R = msgpk::eReadResult;
  // A request with class "C", method "M" and one parameter "p". The loop puts as many one-element
  // arrays inside it as the depth limit allows in total, and the record's array and the parameter
  // map already enclose them, so the nesting ends beyond the limit.
  std::string strDeepParameter = "96a1" + HexOf("C") + "a1" + HexOf("M") + "81a1" + HexOf("p");
  for (uint32_t i = 0; i < msgpk::kDefaultMaxDepth; ++i) strDeepParameter += "91";
  strDeepParameter += "c0";
  // Each row gives valid values up to the position under test, so the error can be traced to that
  // position. ce80000000 is 2147483648, one more than a signed 32-bit ack can hold, and ff is -1
  // where the timestamp is unsigned. Rows that claim about 4 GB with hardly a byte behind them
  // expect Truncated: the claim has to be checked against the bytes present.
  const std::vector<stBadRecord> listCases = {
      {"a text where the flag is", Decode<ResponseMessage>, "91a178", R::WrongType},
      {"nil where the flag is", Decode<ResponseMessage>, "91c0", R::WrongType},
      {"an ack past 32 bits", Decode<ResponseMessage>, "96c2c0c0c0c0ce80000000", R::OutOfRange},
      {"a negative timestamp", Decode<ResponseMessage>, "98c2c0c0c0c000c0ff", R::OutOfRange},
      {"text where the result bytes are", Decode<ResponseMessage>, "94c2c0c0a178", R::WrongType},
      {"an array where the parameter map is", Decode<RequestMessage>, "93c0c090", R::WrongType},
      {"a number as a parameter name", Decode<RequestMessage>, "93c0c0810101", R::WrongType},
      {"a number where the handshake time is", Decode<HandShakeMessage>, "97c000c0c0c0c000", R::WrongType},
      {"ticks that are no integer", Decode<PingMessage>, "92c0cb3ff0000000000000", R::WrongType},
      {"a map where the record's array belongs", Decode<ResponseMessage>, "81a100c3", R::WrongType},
      {"a truncated record", Decode<ResponseMessage>, "9ac3a26f", R::Truncated},
      {"a result claiming 4 GB", Decode<ResponseMessage>, "94c3c0c0c6ffffffff01", R::Truncated},
      {"a record claiming 4 G elements", Decode<RequestMessage>, "ddffffffffa178", R::Truncated},
      {"parameters nested past the limit", Decode<RequestMessage>, strDeepParameter, R::TooDeep},
      {"an empty frame", Decode<AckMessage>, "", R::Truncated},
  };
  for (const stBadRecord& c : listCases) EXPECT_EQ(c.m_fnDecode(FromHex(c.m_strHex)), c.m_eExpected) << c.m_szWhat;
}

TEST_F(RpcMessagesTest, MutatedFramesFailCleanly) {
  ResponseMessage response;
  response.Success = true;
  response.Phrase = "phrase";
  response.ResultType = "UserDataModel";
  response.Result = Bytes{0x82, 0xa1, 0x61, 0x01, 0xa1, 0x62, 0x92, 0xc3, 0xc2};
  response.Nonce = kNonce;
  response.Ack = 300;
  response.Code = -3001;
  HandShakeMessage handShake;
  handShake.Nonce = kNonce;
  handShake.PublicKey = "key";
  const std::vector<std::pair<Bytes, std::function<msgpk::eReadResult(const Bytes&)>>> listFrames = {
      {MessagePackSerializer::Serialize(response), Decode<ResponseMessage>},
      {MessagePackSerializer::Serialize(handShake), Decode<HandShakeMessage>},
      {MessagePackSerializer::Serialize(Request(5)), Decode<RequestMessage>},
  };
  for (const auto& [arrFrame, fnDecode] : listFrames) {
    // The intact frame must decode first, otherwise the failures below would say nothing about the
    // damage.
    ASSERT_EQ(fnDecode(arrFrame), msgpk::eReadResult::Ok);
    // Covers each proper prefix, from no bytes to all but the last. The array header announces the
    // full count of elements, so a shorter frame cannot pass as a complete record.
    for (size_t nCut = 0; nCut < arrFrame.size(); ++nCut) {
      const Bytes arrCut(arrFrame.begin(), arrFrame.begin() + static_cast<std::ptrdiff_t>(nCut));
      EXPECT_EQ(fnDecode(arrCut), msgpk::eReadResult::Truncated) << nCut;
    }
    // Every byte in turn replaced by a never-used byte, a huge length claim, a map header or a
    // zero: each decodes or fails with a reason, and none may crash or claim the memory (the
    // sanitizers watch).
    for (size_t nAt = 0; nAt < arrFrame.size(); ++nAt) {
      for (const Bytes& arrPatch : {Bytes{0xc1}, Bytes{0xdb, 0xff, 0xff, 0xff, 0xff},
                                    Bytes{0xdf, 0xff, 0xff, 0xff, 0xff}, Bytes{0x81}, Bytes{0x00}}) {
        Bytes arrMutated = arrFrame;
        arrMutated.erase(arrMutated.begin() + static_cast<std::ptrdiff_t>(nAt));
        // One byte goes out and one or five come in, so the long patches also shift the rest of
        // the frame by four bytes.
        arrMutated.insert(arrMutated.begin() + static_cast<std::ptrdiff_t>(nAt), arrPatch.begin(), arrPatch.end());
        // Does not ask which result comes back. Changing a byte inside a text can still leave a
        // valid frame, so Ok is as acceptable as an error.
        EXPECT_NE(msgpk::ReadResultText(fnDecode(arrMutated)), nullptr);
      }
    }
  }
}

TEST_F(RpcMessagesTest, TheResolverKnowsItsRowsOnlyAndStartupRegistersOnce) {
  const GeneratedResolver& resolver = GeneratedResolver::Instance();
  // The cast yields null both when the resolver returns nothing and when it returns a formatter of
  // another class, so each line checks the lookup and the type together.
  EXPECT_NE(dynamic_cast<const RequestMessageFormatter*>(resolver.GetFormatter(typeid(RequestMessage))), nullptr);
  EXPECT_NE(dynamic_cast<const ResponseMessageFormatter*>(resolver.GetFormatter(typeid(ResponseMessage))), nullptr);
  EXPECT_NE(dynamic_cast<const HandShakeMessageFormatter*>(resolver.GetFormatter(typeid(HandShakeMessage))), nullptr);
  EXPECT_NE(dynamic_cast<const AckMessageFormatter*>(resolver.GetFormatter(typeid(AckMessage))), nullptr);
  EXPECT_NE(dynamic_cast<const PingMessageFormatter*>(resolver.GetFormatter(typeid(PingMessage))), nullptr);
  EXPECT_NE(dynamic_cast<const BaseMessageFormatter*>(resolver.GetFormatter(typeid(BaseMessage))), nullptr);
  EXPECT_NE(dynamic_cast<const ParameterMapFormatter*>(resolver.GetFormatter(typeid(ParameterMap))), nullptr);
  // Kept once made.
  EXPECT_EQ(resolver.GetFormatter(typeid(AckMessage)), resolver.GetFormatter(typeid(AckMessage)));
  for (const std::type_index type :
       {std::type_index(typeid(std::string)), std::type_index(typeid(float)), std::type_index(typeid(MessageType))}) {
    EXPECT_EQ(resolver.GetFormatter(type), nullptr) << type.name();
    EXPECT_EQ(GeneratedResolverGetFormatterHelper::GetFormatter(type), nullptr) << type.name();
  }
  // Rows are numbered from 0, and 27 is the last one with a name here. Index 28 gives an empty
  // text, not a failure.
  EXPECT_STREQ(GeneratedResolverGetFormatterHelper::RowTypeName(0), "array of CharacterDataClient");
  EXPECT_STREQ(GeneratedResolverGetFormatterHelper::RowTypeName(25), "ResponseMessage");
  EXPECT_STREQ(GeneratedResolverGetFormatterHelper::RowTypeName(27), "UserInfo");
  EXPECT_STREQ(GeneratedResolverGetFormatterHelper::RowTypeName(28), "");

  const IFormatterResolver* pChain = MessagePackSerializer::DefaultOptions.Resolver;
  ASSERT_NE(pChain, nullptr);
  // Cleared so that the comparison after the second Initialize sees only what that call logs.
  m_listLog.clear();
  Startup::Initialize();
  EXPECT_EQ(m_listLog, std::vector<std::string>{"Startup.Initialize"});
  EXPECT_EQ(MessagePackSerializer::DefaultOptions.Resolver, pChain);
  // Plain values come from the standard forms ahead of the records.
  EXPECT_EQ(Hex(MessagePackSerializer::Serialize(std::string("x"))), "a178");
  std::optional<int32_t> nRead;
  EXPECT_EQ(MessagePackSerializer::Deserialize(Bytes{0xd1, 0xf4, 0x47}, nRead), msgpk::eReadResult::Ok);
  EXPECT_EQ(nRead, -3001);

  // A fresh process before the registration knows plain values only.
  engine::ResetRuntime();
  m_listLog.clear();
  EXPECT_TRUE(MessagePackSerializer::Serialize(AckMessage()).empty());
  EXPECT_FALSE(m_listLog.empty());
  std::optional<AckMessage> ack;
  // 0x90 is a well-formed empty array, so the result can be blamed on the missing formatter alone
  // and not on the bytes.
  EXPECT_EQ(MessagePackSerializer::Deserialize(Bytes{0x90}, ack), msgpk::eReadResult::NoFormatter);
  EXPECT_EQ(Hex(MessagePackSerializer::Serialize(true)), "c3");
}

TEST_F(RpcMessagesTest, DiagnosticTexts) {
  RequestMessage request = Request(0);
  request.Parameter = ParameterMap{{"token", "abc"}, {"count", 3}, {"on", false}};
  // Only the parameter values appear, not their names, each with a space on both sides, which
  // makes two spaces between neighbours. An empty map prints bare brackets.
  EXPECT_EQ(request.GetString(), "AccountService.Login( abc  3  False )");
  EXPECT_EQ(Request(0).GetString(), "AccountService.Login()");
  ResponseMessage response;
  response.Success = true;
  response.Phrase = "done";
  response.Result = Bytes{0xc3};
  // The result bytes are shown in Base64: the single byte c3 becomes "ww==".
  EXPECT_EQ(response.GetString(), "True.done(ww==)");
  EXPECT_STREQ(MessageTypeName(MessageType::VerifySigned), "VerifySigned");
}

}  // namespace
