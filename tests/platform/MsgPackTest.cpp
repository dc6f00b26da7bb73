#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/device/Crypto.h"
#include "platform/msgpack/MsgPack.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Hex(const Bytes& arr) { return device::HexLower(arr); }

Bytes Written(const std::function<void(msgpk::Writer&)>& fnWrite) {
  msgpk::Writer writer;
  fnWrite(writer);
  EXPECT_FALSE(writer.Failed());
  return writer.Bytes();
}

struct stIntCase {
  int64_t m_lValue;
  const char* m_szHex;
};

TEST(MsgPackTest, IntegersTakeTheirShortestForm) {
  const std::vector<stIntCase> listCases = {
      {0, "00"},
      {127, "7f"},
      {128, "cc80"},
      {200, "ccc8"},
      {255, "ccff"},
      {256, "cd0100"},
      {65535, "cdffff"},
      {65536, "ce00010000"},
      {4294967295LL, "ceffffffff"},
      {4294967296LL, "cf0000000100000000"},
      {-1, "ff"},
      {-32, "e0"},
      {-33, "d0df"},
      {-128, "d080"},
      {-129, "d1ff7f"},
      {-3001, "d1f447"},
      {-32768, "d18000"},
      {-32769, "d2ffff7fff"},
      {std::numeric_limits<int32_t>::min(), "d280000000"},
      {static_cast<int64_t>(std::numeric_limits<int32_t>::min()) - 1, "d3ffffffff7fffffff"},
      {std::numeric_limits<int64_t>::min(), "d38000000000000000"},
  };
  for (const stIntCase& c : listCases) {
    EXPECT_EQ(Hex(Written([&](msgpk::Writer& w) { w.WriteInt(c.m_lValue); })), c.m_szHex) << c.m_lValue;
    const Bytes arr = Written([&](msgpk::Writer& w) { w.WriteInt(c.m_lValue); });
    msgpk::Reader reader;
    ASSERT_EQ(reader.Open(arr), msgpk::eReadResult::Ok);
    int64_t lRead = 0;
    EXPECT_EQ(reader.ReadInt64(lRead), msgpk::eReadResult::Ok);
    EXPECT_EQ(lRead, c.m_lValue);
  }
  EXPECT_EQ(Hex(Written([](msgpk::Writer& w) { w.WriteUInt(std::numeric_limits<uint64_t>::max()); })),
            "cfffffffffffffffff");
}

TEST(MsgPackTest, ScalarsAndHeadersInTheirStandardForms) {
  const std::string str31(31, 'A');
  const std::string str32(32, 'B');
  const std::string str256(256, 'C');
  EXPECT_EQ(Hex(Written([](msgpk::Writer& w) {
              w.WriteNil();
              w.WriteBool(true);
              w.WriteBool(false);
              w.WriteString(std::optional<std::string>());
              w.WriteString(std::string_view(""));
              w.WriteArrayHeader(0);
              w.WriteArrayHeader(16);
              w.WriteMapHeader(0);
              w.WriteMapHeader(70000);
              w.WriteBin(Bytes{1, 2});
              w.WriteDouble(1.5);
            })),
            "c0c3c2c0a090dc001080df00011170c4020102cb3ff8000000000000");
  EXPECT_EQ(Hex(Written([&](msgpk::Writer& w) { w.WriteString(std::string_view(str31)); })).substr(0, 2), "bf");
  // The short form ends at 31 bytes; 32 letters (a nonce) need str8.
  EXPECT_EQ(Hex(Written([&](msgpk::Writer& w) { w.WriteString(std::string_view(str32)); })).substr(0, 6), "d92042");
  EXPECT_EQ(Hex(Written([&](msgpk::Writer& w) { w.WriteString(std::string_view(str256)); })).substr(0, 8), "da010043");
}

struct stTimestampCase {
  msgpk::stTimestamp m_ts;
  const char* m_szHex;
};

TEST(MsgPackTest, TimestampsUseTheFormTheirInstantNeeds) {
  const std::vector<stTimestampCase> listCases = {
      {{0, 0}, "d6ff00000000"},
      {{4294967295LL, 0}, "d6ffffffffff"},
      {{1, 1}, "d7ff0000000400000001"},
      {{4294967296LL, 0}, "d7ff0000000100000000"},
      {{17179869184LL, 0}, "c70cff000000000000000400000000"},
      {{-1, 999999999}, "c70cff3b9ac9ffffffffffffffffff"},
      // 0001-01-01 00:00:00, the earliest instant there is.
      {{-62135596800LL, 0}, "c70cff00000000fffffff1886e0900"},
  };
  for (const stTimestampCase& c : listCases) {
    const Bytes arr = Written([&](msgpk::Writer& w) { w.WriteTimestamp(c.m_ts); });
    EXPECT_EQ(Hex(arr), c.m_szHex) << c.m_ts.m_lSeconds;
    msgpk::Reader reader;
    ASSERT_EQ(reader.Open(arr), msgpk::eReadResult::Ok);
    EXPECT_EQ(reader.PeekType(), msgpk::eValueType::Timestamp);
    msgpk::stTimestamp ts;
    EXPECT_EQ(reader.ReadTimestamp(ts), msgpk::eReadResult::Ok);
    EXPECT_EQ(ts, c.m_ts);
  }
  EXPECT_EQ(msgpk::stTimestamp::FromTicks(0), (msgpk::stTimestamp{-62135596800LL, 0}));
  EXPECT_EQ(msgpk::stTimestamp::FromTicks(621'355'968'000'000'001LL), (msgpk::stTimestamp{0, 100}));
  EXPECT_EQ(msgpk::stTimestamp::FromTicks(621'355'967'999'999'999LL), (msgpk::stTimestamp{-1, 999'999'900}));
  int64_t lTicks = -1;
  EXPECT_TRUE((msgpk::stTimestamp{-62135596800LL, 0}).ToTicks(lTicks));
  EXPECT_EQ(lTicks, 0);
  EXPECT_FALSE((msgpk::stTimestamp{-62135596801LL, 0}).ToTicks(lTicks));

  // A -1 extension of another size, or with a nanosecond count past a second, is no timestamp.
  for (const Bytes& arr : {Bytes{0xd5, 0xff, 0, 0}, Bytes{0xd7, 0xff, 0xee, 0x6b, 0x28, 0, 0, 0, 0, 0}}) {
    msgpk::Reader reader;
    ASSERT_EQ(reader.Open(arr), msgpk::eReadResult::Ok);
    msgpk::stTimestamp ts;
    EXPECT_EQ(reader.ReadTimestamp(ts), msgpk::eReadResult::Malformed);
  }
}

TEST(MsgPackTest, ReaderPullsFieldsSkipsWholeValuesAndIgnoresTrailingBytes) {
  msgpk::Writer writer;
  writer.WriteArrayHeader(4);
  writer.WriteString(std::string_view("head"));
  writer.WriteMapHeader(2);  // skipped whole
  writer.WriteString(std::string_view("deep"));
  writer.WriteArrayHeader(2);
  writer.WriteInt(1);
  writer.WriteArrayHeader(1);
  writer.WriteNil();
  writer.WriteString(std::string_view("k"));
  writer.WriteBin(Bytes{9});
  writer.WriteInt(-5);
  writer.WriteString(std::optional<std::string>());
  Bytes arr = writer.TakeBytes();
  const size_t nValue = arr.size();
  arr.insert(arr.end(), 13, 0);  // zero padding after the value

  msgpk::Reader reader;
  ASSERT_EQ(reader.Open(arr), msgpk::eReadResult::Ok);
  EXPECT_EQ(reader.ConsumedBytes(), nValue);
  uint32_t nCount = 0;
  ASSERT_EQ(reader.ReadArrayHeader(nCount), msgpk::eReadResult::Ok);
  EXPECT_EQ(nCount, 4u);
  std::string_view str;
  EXPECT_EQ(reader.ReadString(str), msgpk::eReadResult::Ok);
  EXPECT_EQ(str, "head");
  EXPECT_EQ(reader.Skip(), msgpk::eReadResult::Ok);
  // A wrong kind answers why and leaves the position alone.
  EXPECT_EQ(reader.ReadString(str), msgpk::eReadResult::WrongType);
  uint32_t nUnsigned = 0;
  EXPECT_EQ(reader.ReadUInt32(nUnsigned), msgpk::eReadResult::OutOfRange);
  int32_t nValueRead = 0;
  EXPECT_EQ(reader.ReadInt32(nValueRead), msgpk::eReadResult::Ok);
  EXPECT_EQ(nValueRead, -5);
  std::optional<std::string> strAbsent = "x";
  EXPECT_EQ(reader.ReadStringOrNil(strAbsent), msgpk::eReadResult::Ok);
  EXPECT_FALSE(strAbsent.has_value());
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadInt32(nValueRead), msgpk::eReadResult::End);

  // An empty str in its longer form has no body to point into.
  const Bytes arrEmpty = {0xd9, 0x00};
  ASSERT_EQ(reader.Open(arrEmpty), msgpk::eReadResult::Ok);
  EXPECT_EQ(reader.ReadString(str), msgpk::eReadResult::Ok);
  EXPECT_EQ(str, "");
}

TEST(MsgPackTest, IntegersThatDoNotFitTheirFieldAreRefused) {
  struct stCase {
    Bytes m_arr;
    msgpk::eReadResult m_eInt32, m_eUInt32, m_eInt64;
  };
  using R = msgpk::eReadResult;
  const std::vector<stCase> listCases = {
      {{0xce, 0x80, 0, 0, 0}, R::OutOfRange, R::Ok, R::Ok},
      {{0xd2, 0x80, 0, 0, 0}, R::Ok, R::OutOfRange, R::Ok},
      {{0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, R::OutOfRange, R::OutOfRange, R::OutOfRange},
      {{0xc3}, R::WrongType, R::WrongType, R::WrongType},
      {{0xcb, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0}, R::WrongType, R::WrongType, R::WrongType},
  };
  // Each read on a fresh reader: a read that succeeds moves on.
  auto read = [](const Bytes& arr, auto& value) {
    msgpk::Reader reader;
    EXPECT_EQ(reader.Open(arr), R::Ok);
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int32_t>) return reader.ReadInt32(value);
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, uint32_t>) return reader.ReadUInt32(value);
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int64_t>) return reader.ReadInt64(value);
  };
  for (const stCase& c : listCases) {
    int32_t n = 0;
    uint32_t u = 0;
    int64_t l = 0;
    EXPECT_EQ(read(c.m_arr, n), c.m_eInt32) << Hex(c.m_arr);
    EXPECT_EQ(read(c.m_arr, u), c.m_eUInt32) << Hex(c.m_arr);
    EXPECT_EQ(read(c.m_arr, l), c.m_eInt64) << Hex(c.m_arr);
  }
}

TEST(MsgPackTest, ValuesRoundTripInOrder) {
  msgpk::Value::Map dic;
  dic.push_back({"zeta", 1});
  dic.push_back({"alpha", msgpk::Value::Array{true, "two", 3.5, msgpk::Value()}});
  dic.push_back({"inner", msgpk::Value::Map{{"k", "v"}}});
  dic.push_back({"big", std::numeric_limits<uint64_t>::max()});
  dic.push_back({"when", msgpk::stTimestamp{5, 6}});
  dic.push_back({"raw", msgpk::Value::FromBytes({1, 2, 3})});
  dic.push_back({"ext", msgpk::stExt{7, {8}}});
  const msgpk::Value value(dic);
  msgpk::Writer writer;
  writer.WriteValue(value);
  msgpk::Reader reader;
  ASSERT_EQ(reader.Open(writer.Bytes()), msgpk::eReadResult::Ok);
  msgpk::Value read;
  ASSERT_EQ(reader.ReadValue(read), msgpk::eReadResult::Ok);
  EXPECT_EQ(read, value);
  EXPECT_EQ(read.AsMap()->front().m_key.ToText(), "zeta");
  EXPECT_EQ(msgpk::Value(msgpk::Value::Array{1, "a", false}).ToText(), "[1, a, False]");
}

struct stBadFrame {
  const char* m_szWhat;
  Bytes m_arr;
  msgpk::eReadResult m_eExpected;
};

TEST(MsgPackTest, BadFramesFailCleanlyWithoutClaimingTheirSizes) {
  using R = msgpk::eReadResult;
  Bytes arrDeep(msgpk::kDefaultMaxDepth + 1, 0x91);
  arrDeep.push_back(0xc0);
  Bytes arrDeepEnough(msgpk::kDefaultMaxDepth, 0x91);
  arrDeepEnough.push_back(0xc0);
  const std::vector<stBadFrame> listCases = {
      {"nothing", {}, R::Truncated},
      {"cut inside an array", {0x93, 0x01, 0x02}, R::Truncated},
      {"cut inside a str", {0xa5, 'a', 'b'}, R::Truncated},
      {"str32 of 4 GB", {0xdb, 0xff, 0xff, 0xff, 0xff, 'a'}, R::Truncated},
      {"bin32 of 4 GB", {0xc6, 0xff, 0xff, 0xff, 0xff}, R::Truncated},
      {"array32 of 4 G elements", {0xdd, 0xff, 0xff, 0xff, 0xff, 0xc0, 0xc0}, R::Truncated},
      {"map32 of 4 G entries", {0xdf, 0xff, 0xff, 0xff, 0xff, 0xc0}, R::Truncated},
      {"ext32 of 4 GB", {0xc9, 0xff, 0xff, 0xff, 0xff, 0xff}, R::Truncated},
      {"never used byte", {0xc1}, R::Malformed},
      {"never used byte inside", {0x92, 0x01, 0xc1}, R::Malformed},
      {"nested past the limit", arrDeep, R::TooDeep},
  };
  for (const stBadFrame& c : listCases) {
    msgpk::Reader reader;
    EXPECT_EQ(reader.Open(c.m_arr), c.m_eExpected) << c.m_szWhat;
    EXPECT_TRUE(reader.AtEnd()) << c.m_szWhat;
    EXPECT_EQ(reader.PeekType(), msgpk::eValueType::End) << c.m_szWhat;
  }
  msgpk::Reader reader;
  EXPECT_EQ(reader.Open(arrDeepEnough), R::Ok);
  EXPECT_EQ(reader.Open(arrDeep, {.m_nMaxDepth = msgpk::kDefaultMaxDepth + 1}), R::Ok);
}

}  // namespace
