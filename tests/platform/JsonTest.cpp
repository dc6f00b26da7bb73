/*
 * Pins down the behaviour of the JSON reader, node tree and writer, and of the number formatting
 * and parsing in the text namespace. Most tests run a table of inputs in one direction or as a
 * round trip: text goes through json::Parse into shared nodes, is read through getters, and goes
 * back to text through ToString, which must parse again. Further tests build or change nodes in
 * code, keep them after their document is dropped, or read one tree from several threads. The
 * tests share no state beyond the small helpers ParseOk and Key, so they may run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/Json.h"
#include "platform/text/NumberFormat.h"

namespace {

// A failed parse is only recorded here and the node is returned regardless, because EXPECT does
// not stop the test. Callers therefore ASSERT on the pointer before they use it, or a refused text
// would end in a null dereference instead of a readable failure.
json::NodePtr ParseOk(std::string_view strText) {
  json::stParseResult result = json::Parse(strText);
  EXPECT_TRUE(result.Ok()) << strText << ": " << result.m_strError << " at " << result.m_nOffset;
  return result.m_Node;
}

// Each text is checked twice: its written form must match the table, and that form must come out
// unchanged when parsed and written again. For example 123456789012345678.0 is cut to 15 digits as
// 1.23456789012346E+17, and reading that back must give the same 15 digits.
TEST(JsonTest, CompactWriteOfParsedText) {
  struct stCase {
    const char* m_strIn;
    const char* m_strOut;
  };
  const stCase cases[] = {
      // member order is the document's, not sorted
      {R"({"z":1,"a":[true,false,null],"m":{"y":"s","b":2.5},"e":"","o":{},"l":[]})",
       R"({"z":1,"a":[true,false,null],"m":{"y":"s","b":2.5},"e":"","o":{},"l":[]})"},
      {" { \"b\" : 1 ,\n\t\"a\" : [ 1 , 2 ] } ", R"({"b":1,"a":[1,2]})"},
      // escapes: only what JSON needs; non-ASCII stays as UTF-8
      {R"(["q\"b\\s\/\n\r\t\b\f\u0001\u001f\u00e9\ud83d\ude00"])",
       "[\"q\\\"b\\\\s/\\n\\r\\t\\b\\f\\u0001\\u001F\xC3\xA9\xF0\x9F\x98\x80\"]"},
      // doubles in the general form
      {"[1.0,1e2,2.50,0.1,1e15,1e-5,0.0001,-0.0,1.5e300,123456789012345678.0]",
       "[1,100,2.5,0.1,1E+15,1E-05,0.0001,0,1.5E+300,1.23456789012346E+17]"},
      // integers exact; beyond int64 a double
      {"[9007199254740993,-9223372036854775808,18446744073709551615]",
       "[9007199254740993,-9223372036854775808,1.84467440737096E+19]"},
      {"\"top\"", "\"top\""},
      {"42", "42"},
      // raw UTF-8 in names and values (checked, then kept as it is)
      {"{\"\xEC\x9D\xB4\xEB\xA6\x84\":\"\xEA\xB0\x92 \xC3\xA9\"}",
       "{\"\xEC\x9D\xB4\xEB\xA6\x84\":\"\xEA\xB0\x92 \xC3\xA9\"}"},
  };
  for (const stCase& c : cases) {
    json::NodePtr node = ParseOk(c.m_strIn);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->ToString(), c.m_strOut) << c.m_strIn;
    EXPECT_EQ(ParseOk(node->ToString())->ToString(), c.m_strOut) << "written text parses back: " << c.m_strIn;
  }
}

// The spelling decides the kind, not the value: 1.0 and 1e2 are whole numbers but become Double
// because of the fraction or exponent. Plain digits are Int as long as they fit int64, so
// 9223372036854775807 is Int and one more is Double.
TEST(JsonTest, NumberKinds) {
  struct stCase {
    const char* m_strIn;
    json::eKind m_eKind;
  };
  const stCase cases[] = {
      {"0", json::eKind::Int},
      {"-12", json::eKind::Int},
      {"4294967296", json::eKind::Int},
      {"9223372036854775807", json::eKind::Int},
      {"-9223372036854775808", json::eKind::Int},
      {"9223372036854775808", json::eKind::Double},
      {"-9223372036854775809", json::eKind::Double},
      {"1.0", json::eKind::Double},
      {"1e2", json::eKind::Double},
      {"1E-2", json::eKind::Double},
  };
  for (const stCase& c : cases) {
    json::NodePtr node = ParseOk(c.m_strIn);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Kind(), c.m_eKind) << c.m_strIn;
    EXPECT_TRUE(node->IsNumber()) << c.m_strIn;
  }
  // Both ends of int64 must come back digit for digit. A detour through double would turn
  // 9223372036854775807 into 9223372036854775808, which no longer fits.
  EXPECT_EQ(ParseOk("9223372036854775807")->AsLong(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ParseOk("-9223372036854775808")->AsLong(), std::numeric_limits<int64_t>::min());
  // full precision: the nearest double, not an approximation of it
  EXPECT_EQ(ParseOk("0.1")->AsDouble(), 0.1);
  // This is the smallest normal double, where a reader that scales by powers of ten in steps
  // easily loses the last bit. The comparison is exact on purpose.
  EXPECT_EQ(ParseOk("2.2250738585072014e-308")->AsDouble(), 2.2250738585072014e-308);
}

// Every valid number reads as the double nearest to it (or an exact int64); what lies below a
// double's range is zero and what lies beyond it is a clean failure, never a crash or a wild value.
TEST(JsonTest, NumbersReadExactly) {
  struct stCase {
    const char* m_strIn;
    json::eKind m_eKind;
    double m_dValue;
  };
  // The two ends of the range: values above kMax must be refused unless they round to it, and
  // kMinSub is the smallest value above zero, so half of it is the border between rounding up and
  // becoming zero.
  const double kMax = std::numeric_limits<double>::max();
  const double kMinSub = std::numeric_limits<double>::denorm_min();
  const stCase cases[] = {
      {"0e39", json::eKind::Double, 0.0},
      {"0e300", json::eKind::Double, 0.0},
      {"-0e-300", json::eKind::Double, -0.0},
      {"1.333333333333333336E-333", json::eKind::Double, 0.0},
      {"-1e-400", json::eKind::Double, -0.0},
      {"1e-99999999999999999999", json::eKind::Double, 0.0},
      {"0.00000000000000000000000000000000000000001e-290", json::eKind::Double, 0.0},
      {"4.9406564584124654e-324", json::eKind::Double, kMinSub},
      {"2.4703282292062328e-324", json::eKind::Double, kMinSub},  // just above half of it rounds up
      {"1e-310", json::eKind::Double, 1e-310},
      {"1.7976931348623157e308", json::eKind::Double, kMax},
      {"0.17976931348623157e309", json::eKind::Double, kMax},
      {"-1.79769313486232E+308", json::eKind::Double, -kMax},  // what the writer makes of the largest
      {"2.2250738585072011e-308", json::eKind::Double, 2.2250738585072011e-308},
      {"1e23", json::eKind::Double, 1e23},
      {"8.988465674311580536566680e307", json::eKind::Double, 8.98846567431158e307},
      {"1.00000000000000011102230246251565404236316680908203126", json::eKind::Double, 1.0000000000000002},
      {"1.00000000000000011102230246251565404236316680908203125", json::eKind::Double, 1.0},
      {"18446744073709551616", json::eKind::Double, 18446744073709551616.0},
      {"123456789012345678901234567890", json::eKind::Double, 123456789012345678901234567890.0},
      {"-9223372036854775809", json::eKind::Double, -9223372036854775808.0},
      {"-0", json::eKind::Int, 0.0},
      {"1E+2", json::eKind::Double, 100.0},
  };
  // Equality alone treats -0.0 and 0.0 as the same, so the sign bit is compared as well. It shows
  // that "-1e-400" keeps its minus when it shrinks to zero, while "-0" is an Int and has no
  // negative zero to keep.
  for (const stCase& c : cases) {
    json::NodePtr node = ParseOk(c.m_strIn);
    ASSERT_TRUE(node) << c.m_strIn;
    EXPECT_EQ(node->Kind(), c.m_eKind) << c.m_strIn;
    EXPECT_EQ(node->AsDouble(), c.m_dValue) << c.m_strIn;
    EXPECT_EQ(std::signbit(node->AsDouble()), std::signbit(c.m_dValue)) << c.m_strIn;
    // The written form must parse even at the edge of the range. The largest double is written
    // with 15 digits as 1.79769313486232E+308, which lies above the true maximum, so the reader
    // has to take that text as the maximum instead of refusing it.
    EXPECT_TRUE(json::Parse(node->ToString()).Ok()) << c.m_strIn;
  }
  // The refused side of the same border: 1.797693134862321e308 is just past the accepted 15-digit
  // maximum. The list also reaches the limit with a shifted decimal point, inside an array and an
  // object, where one bad number fails the whole text, and with a long run of digits that has no
  // exponent.
  for (const char* strIn : {"1e309", "-1e309", "1.8e308", "1.797693134862321e308", "17.9769313486233e307", "[1,2e400]",
                            "{\"a\":1e99999999999999999999}",
                            "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                            "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                            "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                            "0000000000000000000000000000000000000000000000000000000000"}) {
    const json::stParseResult result = json::Parse(strIn);
    EXPECT_FALSE(result.Ok()) << strIn;
    EXPECT_FALSE(result.m_strError.empty()) << strIn;
  }
}

TEST(JsonTest, BeyondTwoPow53StaysExact) {
  constexpr int64_t kValue = 9007199254740993;  // 2^53 + 1, not representable as a double
  // The same digits appear as a number and as two strings. The strings must be converted as
  // integers too, since going through a double would yield 9007199254740992; the last one adds
  // blanks and a plus sign, which the conversion has to accept.
  json::NodePtr node = ParseOk(R"({"n":9007199254740993,"s":"9007199254740993","p":" +9007199254740993 "})");
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->Get("n")->IsInt());
  EXPECT_EQ(node->Get("n")->AsLong(), kValue);
  EXPECT_EQ(node->Get("s")->AsLong(), kValue);
  EXPECT_EQ(node->Get("p")->AsLong(), kValue);
  EXPECT_EQ(json::Node::MakeInt(kValue)->ToString(), "9007199254740993");
  EXPECT_EQ(json::Node::MakeInt(kValue)->AsString(), "9007199254740993");
}

// Get, Has and Find make no difference between a member that is null and one that is not there,
// while Size and Members still show the null member. Code that has to tell the two apart must walk
// Members.
TEST(JsonTest, NullAndMissingMembersReadAsAbsent) {
  json::NodePtr node = ParseOk(R"({"a":null,"b":0,"c":false,"d":""})");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->Get("a"), nullptr);
  EXPECT_FALSE(node->Has("a"));
  EXPECT_EQ(node->Get("missing"), nullptr);
  EXPECT_FALSE(node->Has("missing"));
  // Zero, false and the empty string are values, not absence. Find hands out the plain pointer to
  // the very node that Get returns as a shared one.
  for (const char* strKey : {"b", "c", "d"}) {
    EXPECT_TRUE(node->Has(strKey)) << strKey;
    EXPECT_EQ(node->Find(strKey), node->Get(strKey).get()) << strKey;
  }
  EXPECT_EQ(node->Find("a"), nullptr);
  EXPECT_EQ(node->Find("missing"), nullptr);
  // Lookups chain without a kind check in between: member "b" is a number, and asking it for a
  // member gives null instead of failing.
  EXPECT_EQ(node->Get("b")->Find("x"), nullptr);
  EXPECT_EQ(node->Size(), 4u);  // the null member is still enumerated
  EXPECT_TRUE(node->Members()[0].second->IsNull());
  // lookups on a non-object are absent too
  EXPECT_EQ(node->Get("b")->Get("x"), nullptr);
  EXPECT_EQ(node->Get("b")->At(0), nullptr);
}

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
std::string Key(int nIndex) {
  std::string strKey = "k";
  strKey += std::to_string(nIndex);
  return strKey;
}

// Small objects are searched directly, large ones through the hash index: run both.
class JsonObjectTest : public ::testing::TestWithParam<int> {};

// The order of members is part of the contract, so positions are checked next to values after each
// change. The steps build on each other: k1 is replaced and then removed, k0 is nulled and then
// refilled.
TEST_P(JsonObjectTest, SetReplacesInPlaceAndRemoveShifts) {
  const int nCount = GetParam();
  json::NodePtr object = json::Node::MakeObject();
  for (int i = 0; i < nCount; ++i) object->Set(Key(i), json::Node::MakeInt(i));
  ASSERT_EQ(object->Size(), static_cast<size_t>(nCount));

  // Setting a known name swaps the value where it stands: the size stays at nCount and k1 stays at
  // position 1.
  object->Set("k1", json::Node::MakeString("one"));
  EXPECT_EQ(object->Size(), static_cast<size_t>(nCount));
  EXPECT_EQ(object->Members()[1].first, "k1");
  EXPECT_EQ(object->Get("k1")->AsString(), "one");

  object->Set("k0", nullptr);  // kept as a null member
  EXPECT_EQ(object->Members()[0].first, "k0");
  EXPECT_FALSE(object->Has("k0"));
  // Filling the null member again must reuse its slot. If Set looked the name up the way Has does,
  // it would find nothing and append a second k0 at the end.
  object->Set("k0", json::Node::MakeInt(7));
  EXPECT_EQ(object->Members()[0].first, "k0");
  EXPECT_EQ(object->Get("k0")->AsInt(), 7);

  EXPECT_TRUE(object->Remove("k1"));
  EXPECT_FALSE(object->Remove("k1"));
  EXPECT_FALSE(object->Has("k1"));
  ASSERT_EQ(object->Size(), static_cast<size_t>(nCount - 1));
  // Each member behind the removed one moves down by one, so k2 goes from position 2 to 1. Values
  // are read by name as well, because a lookup still holding the old positions would return the
  // neighbour's value.
  for (int i = 2; i < nCount; ++i) {
    ASSERT_TRUE(object->Get(Key(i))) << i;
    EXPECT_EQ(object->Get(Key(i))->AsInt(), i);
    EXPECT_EQ(object->Members()[static_cast<size_t>(i - 1)].first, Key(i));
  }
  // A name added after a removal goes to the end and does not fill the gap left by k1.
  object->Set("new", json::Node::MakeBool(true));
  EXPECT_EQ(object->Members().back().first, "new");
  EXPECT_TRUE(object->Get("new")->AsBool());
}

TEST_P(JsonObjectTest, DuplicateNamesStayVisibleAndTheLastOneIsRead) {
  const int nCount = GetParam();
  // Builds {"k0":0,"k1":1,...,"k0":"again"}, so the first and the last member carry the same name.
  // With nCount of 4 that makes 5 members.
  std::string strText = "{";
  for (int i = 0; i < nCount; ++i)
    strText.append("\"").append(Key(i)).append("\":").append(std::to_string(i)).append(",");
  strText += R"("k0":"again"})";
  json::NodePtr object = ParseOk(strText);
  ASSERT_TRUE(object);
  ASSERT_EQ(object->Size(), static_cast<size_t>(nCount + 1));
  EXPECT_EQ(object->Members().front().first, "k0");
  EXPECT_EQ(object->Members().back().first, "k0");
  EXPECT_EQ(object->Get("k0")->AsString(), "again");
  for (int i = 1; i < nCount; ++i) EXPECT_EQ(object->Get(Key(i))->AsInt(), i);
  // Only the last k0 changes; the first one keeps its 0 and remains visible through Members.
  object->Set("k0", json::Node::MakeInt(5));  // the member Get reads is the one replaced
  EXPECT_EQ(object->Members().front().second->AsInt(), 0);
  EXPECT_EQ(object->Get("k0")->AsInt(), 5);
  EXPECT_TRUE(object->Remove("k0"));  // every member of that name goes
  // Both k0 members are gone, which leaves nCount + 1 - 2 members: with nCount of 4, 5 become 3.
  EXPECT_EQ(object->Size(), static_cast<size_t>(nCount - 1));
  EXPECT_FALSE(object->Has("k0"));
}

// The sizes are meant to fall on both sides of the point where lookups change their method. Both
// tests address k0, and the first also k1, so a size below 2 would not fit them.
INSTANTIATE_TEST_SUITE_P(Sizes, JsonObjectTest, ::testing::Values(4, 9, 40));

// A getter returns the node inside the tree, not a copy, so what is set or added through it shows
// up when the root is written.
TEST(JsonTest, GettersShareTheNode) {
  json::NodePtr root = ParseOk(R"({"o":{"a":1},"l":[1]})");
  ASSERT_TRUE(root);
  root->Get("o")->Set("b", json::Node::MakeString("x"));
  root->Get("l")->Add(json::Node::MakeObject());
  root->Get("l")->Add(nullptr);
  EXPECT_EQ(root->ToString(), R"({"o":{"a":1,"b":"x"},"l":[1,{},null]})");
  // Arrays treat null differently from objects: At gives a real node of kind Null for an element
  // that is null, and a null pointer only for a position past the end.
  EXPECT_EQ(root->Get("l")->At(2)->Kind(), json::eKind::Null);
  EXPECT_EQ(root->Get("l")->At(3), nullptr);
}

// JSON has no notation for NaN or the infinities, so the writer puts null in their place and the
// value is lost on reading back.
TEST(JsonTest, WriterKeepsOutputParseable) {
  json::NodePtr array = json::Node::MakeArray();
  array->Add(json::Node::MakeDouble(std::numeric_limits<double>::quiet_NaN()));
  array->Add(json::Node::MakeDouble(std::numeric_limits<double>::infinity()));
  array->Add(json::Node::MakeDouble(-std::numeric_limits<double>::infinity()));
  // The explicit length of 3 keeps the NUL byte inside the string; built from the literal alone it
  // would end after "a". The writer must escape the byte, since raw control characters are refused
  // by the parser.
  array->Add(json::Node::MakeString(std::string("a\0b", 3)));
  EXPECT_EQ(array->ToString(), R"([null,null,null,"a\u0000b"])");

  // nesting built in code beyond what parsing accepts is cut off, so the text still parses
  json::NodePtr deep = json::Node::MakeArray();
  // Each pass wraps the previous array in a new one, giving 601 levels in the end, more than the
  // 512 that the parser accepts.
  for (int i = 0; i < 600; ++i) {
    json::NodePtr outer = json::Node::MakeArray();
    outer->Add(deep);
    deep = outer;
  }
  EXPECT_TRUE(json::Parse(deep->ToString()).Ok());
}

// Each level is indented by five spaces and a colon is followed by one space. An empty container
// stays on its line as {} instead of opening a block.
TEST(JsonTest, IndentedWriter) {
  json::NodePtr node = ParseOk(R"({"a":1,"b":[true,"x"],"c":{}})");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->ToIndentedString(),
            "{\n"
            "     \"a\": 1,\n"
            "     \"b\": [\n"
            "          true,\n"
            "          \"x\"\n"
            "     ],\n"
            "     \"c\": {}\n"
            "}");
}

TEST(JsonTest, MalformedTextFailsCleanly) {
  // std::string is used instead of plain pointers because one case holds a NUL byte and others are
  // built by repetition. In the case with 513 opening and 513 closing brackets only the depth is
  // wrong, and 100000 open brackets must end in an error without exhausting the stack.
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "[1,",
      R"({"a":)",
      R"({"a":})",
      R"({"a" 1})",
      R"({a:1})",
      "[1,]",
      "[1] x",
      "1 2",
      "tru",
      "\"abc",
      "NaN",
      "01",
      "1.",
      "\"\xff\"",                                 // invalid UTF-8
      "{\"a\":\"\xC3\xA9\",\"b\":\"\xC3\x28\"}",  // invalid UTF-8 after valid UTF-8
      "\"a\x01\"",                                // raw control character
      std::string("[1]\0[2]", 7),                 // text hidden behind a NUL byte
      std::string(100000, '['),
      std::string(513, '[') + std::string(513, ']'),
      std::string(600, '{'),
  };
  for (const std::string& strText : cases) {
    const json::stParseResult result = json::Parse(strText);
    EXPECT_FALSE(result.Ok()) << strText.substr(0, 20);
    EXPECT_FALSE(result.m_strError.empty()) << strText.substr(0, 20);
    // The offset may equal the size, because text that simply stops is in error at its end. For
    // the empty text 0 is the only value allowed. Messages quote just 20 characters, since some
    // cases are very long.
    EXPECT_LE(result.m_nOffset, strText.size()) << strText.substr(0, 20);
  }
  // the depth limit is 512 open containers
  EXPECT_TRUE(json::Parse(std::string(512, '[') + std::string(512, ']')).Ok());
}

// A multi-byte sequence cut off by the end of the text is refused without reading past it, at
// every position of the end within the reader's padded blocks (a sanitised run catches an overread).
TEST(JsonTest, CutOffUtf8AtTheEndFailsCleanly) {
  // The leads are all the proper beginnings of a two-, a three- and a four-byte sequence, so at
  // least one continuation byte is missing in each.
  for (const std::string_view strLead : {"\xC3", "\xE2", "\xE2\x82", "\xF0", "\xF0\x9F", "\xF0\x9F\x98"}) {
    for (size_t nPad = 0; nPad < 40; ++nPad) {
      // The cut-off text stands once in a value and once in a member name, as the two may be read
      // by different paths. The closing quote is missing too, so the sequence really is the last
      // thing in the buffer.
      for (const std::string& strText : {"\"" + std::string(nPad, 'a') + std::string(strLead),
                                         "{\"" + std::string(nPad, 'a') + std::string(strLead)}) {
        const json::stParseResult result = json::Parse(strText);
        EXPECT_FALSE(result.Ok()) << nPad;
        EXPECT_LE(result.m_nOffset, strText.size()) << nPad;
      }
    }
  }
}

// Text made in code may hold any bytes; what the writer makes of it must read back, well-formed
// text unchanged, every ill-formed part as one U+FFFD.
TEST(JsonTest, WriterReplacesIllFormedUtf8) {
  struct stCase {
    std::string m_strIn;
    std::string m_strRead;
  };
  const std::string kBad = "\xEF\xBF\xBD";
  // One replacement stands for the longest part that could still have become a valid character. E2
  // 82 is a proper start, so the two bytes give one U+FFFD; in ED A0 80 the A0 may not follow ED,
  // so no byte continues another and three come out.
  const stCase cases[] = {
      {"plain \xC3\xA9 \xF0\x9F\x98\x80", "plain \xC3\xA9 \xF0\x9F\x98\x80"},
      {"\xff", kBad},
      {"a\xC3", "a" + kBad},                            // cut off at the end
      {"\xE2\x82z", kBad + "z"},                        // one replacement for the started sequence
      {"\xC0\xAF", kBad + kBad},                        // overlong: neither byte starts anything
      {"\xED\xA0\x80", kBad + kBad + kBad},             // a surrogate
      {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},  // beyond U+10FFFF
      {"\xF0\x9F\x98", kBad},
      {"\x80\x80", kBad + kBad},
      {std::string("\0\xC3", 2), std::string("\0", 1) + kBad},
  };
  // The same bytes serve as name and as value, so both are put through the writer. The text is
  // read back and compared decoded, which leaves the writer free to choose its escapes.
  for (const stCase& c : cases) {
    json::NodePtr object = json::Node::MakeObject();
    object->Set(c.m_strIn, json::Node::MakeString(c.m_strIn));
    const json::stParseResult result = json::Parse(object->ToString());
    ASSERT_TRUE(result.Ok()) << result.m_strError;
    ASSERT_EQ(result.m_Node->Members().size(), 1u);
    EXPECT_EQ(result.m_Node->Members()[0].first, c.m_strRead);
    EXPECT_EQ(result.m_Node->Members()[0].second->AsString(), c.m_strRead);
    EXPECT_TRUE(json::Parse(object->ToIndentedString()).Ok());
  }
}

// Parsed nodes share their document's memory: whatever is kept must stay readable (and
// changeable) after the rest of the document is gone, leaves kept on their own included.
TEST(JsonTest, KeptNodesOutliveTheirDocument) {
  constexpr const char* kText =
      R"({"o":{"k":[1,2],"s":"short"},"l":[{"x":true}],"t":"a text \"escaped\" and long","n":2.5})";
  json::NodePtr text;
  json::NodePtr number;
  {
    // The root is local to this block, so only the two leaves hold on to the document when the
    // reads below take place.
    json::NodePtr root = ParseOk(kText);
    ASSERT_TRUE(root);
    text = root->Get("t");
    number = root->Get("n");
  }
  ASSERT_TRUE(text && number);
  EXPECT_EQ(text->AsString(), "a text \"escaped\" and long");
  EXPECT_EQ(number->AsDouble(), 2.5);

  json::NodePtr object;
  json::NodePtr element;
  {
    // The second round keeps containers instead of leaves. Their children, such as "k" inside "o",
    // must stay reachable although no pointer to them was taken.
    json::NodePtr root = ParseOk(kText);
    ASSERT_TRUE(root);
    object = root->Get("o");
    element = root->Get("l")->At(0);
  }
  ASSERT_TRUE(object && element);
  EXPECT_TRUE(element->Get("x")->AsBool());
  // Members and elements made after the document is gone are mixed with parsed ones, so the object
  // then holds nodes from different origins and must still write them all in order.
  object->Set("added", json::Node::MakeString("new"));
  object->Get("k")->Add(json::Node::MakeInt(3));
  EXPECT_EQ(object->ToString(), R"({"k":[1,2,3],"s":"short","added":"new"})");
}

// A parsed object's member list lives in its document's memory until it grows: growing it, past
// the size that gets a lookup index too, and copying it both leave the document behind.
TEST(JsonTest, ParsedMemberListsGrowAndCopyApartFromTheirDocument) {
  json::NodePtr object;
  // One list is filled by assignment and the other by copy construction, so both ways of copying
  // have to detach from the document's memory.
  json::Node::MemberList listCopy;
  std::unique_ptr<json::Node::MemberList> pCopied;
  {
    // The doubled "x" checks that the rule of the last one being read holds before and after the
    // list grows.
    json::NodePtr root = ParseOk(R"({"a":1,"o":{"x":"first","y":2,"x":"last"}})");
    ASSERT_TRUE(root);
    object = root->Get("o");
    listCopy = root->Members();
    pCopied = std::make_unique<json::Node::MemberList>(root->Members());
  }
  ASSERT_TRUE(object);
  EXPECT_EQ(object->Get("x")->AsString(), "last");
  // The 3 parsed members plus 40 new names make 43. The reads that follow cover the old members by
  // position and by name, since growing must move them without changing their order.
  for (int i = 0; i < 40; ++i) object->Set(Key(i), json::Node::MakeInt(i));
  ASSERT_EQ(object->Size(), 43u);
  EXPECT_EQ(object->Members()[0].second->AsString(), "first");
  EXPECT_EQ(object->Get("x")->AsString(), "last");
  EXPECT_EQ(object->Get("y")->AsInt(), 2);
  EXPECT_EQ(object->Get(Key(39))->AsInt(), 39);
  // Both members named "x" go, so 43 become 41, and the members behind them must still be found by
  // name at their new positions.
  EXPECT_TRUE(object->Remove("x"));
  EXPECT_EQ(object->Size(), 41u);
  EXPECT_FALSE(object->Has("x"));
  EXPECT_EQ(object->Get(Key(20))->AsInt(), 20);

  ASSERT_EQ(listCopy.size(), 2u);
  EXPECT_EQ(listCopy[0].first, "a");
  EXPECT_EQ(listCopy[0].second->AsInt(), 1);
  // Copying a member list copies pointers, not nodes: the entry is the same node as object, so a
  // change through one is seen through the other. The list itself is separate, and the append
  // below touches the copy alone.
  EXPECT_EQ(listCopy[1].second, object);
  listCopy.emplace_back("b", json::Node::MakeBool(true));
  EXPECT_TRUE(listCopy.back().second->AsBool());
  ASSERT_EQ(pCopied->size(), 2u);
  pCopied->emplace_back("b", json::Node::MakeBool(true));
  EXPECT_EQ((*pCopied)[1].second, object);
}

// Memory of a dropped document is reused by the next one; the text here also spans several blocks.
TEST(JsonTest, LargeDocumentsParseAgainAfterTheyAreDropped) {
  std::string strText = "{";
  for (int i = 0; i < 3000; ++i) {
    // Each entry may end in a comma because "big" always follows as the last member. It also
    // explains the 3001 members checked below.
    strText.append("\"").append(Key(i)).append("\":[").append(std::to_string(i)).append(",\"v\"],");
  }
  strText.append("\"big\":\"").append(300000, 'x').append("\"}");
  std::string strFirst;
  // root goes out of scope at the end of each pass, so the second and third parse start after the
  // previous document was released. Comparing with the text of the first pass would reveal
  // leftovers of an earlier document.
  for (int nPass = 0; nPass < 3; ++nPass) {
    json::NodePtr root = ParseOk(strText);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->Size(), 3001u);
    EXPECT_EQ(root->Get(Key(2999))->At(0)->AsInt(), 2999);
    EXPECT_EQ(root->Get("big")->AsString().size(), 300000u);
    if (nPass == 0) strFirst = root->ToString();
    EXPECT_EQ(root->ToString(), strFirst);
  }
}

// Readers on several threads at once: the first lookups race to build the index, and the nodes
// handed out share reference counts.
TEST(JsonTest, ReadersOnManyThreadsAgree) {
  constexpr int kMembers = 300;
  std::string strText = "{";
  for (int i = 0; i < kMembers; ++i) {
    if (i > 0) strText += ',';
    strText.append("\"").append(Key(i)).append("\":{\"n\":").append(std::to_string(i));
    strText.append(",\"s\":\"").append(Key(i)).append("\"}");
  }
  strText += '}';
  json::NodePtr root = ParseOk(strText);
  ASSERT_TRUE(root);
  // Each thread adds to its own slot, and the list has its full size before the first thread
  // starts, so the slots need no lock. The sums are read only after the join.
  std::vector<int64_t> listSums(4, 0);
  std::vector<std::thread> listThreads;
  for (size_t t = 0; t < listSums.size(); ++t) {
    // t is captured by value because the loop goes on changing it while the threads run. root and
    // listSums are captured by reference and must stay alive until the join.
    listThreads.emplace_back([&root, &listSums, t] {
      std::vector<json::NodePtr> listKept;
      for (int i = kMembers; i-- > 0;) {
        json::NodePtr row = root->Get(Key(i));
        // A wrong or missing row ends the thread early. Its sum then stays short and the check
        // after the join reports it.
        if (!row || row->Get("s")->AsString() != Key(i)) return;
        listSums[t] += row->Get("n")->AsLong();
        // Keeping the nodes until the thread ends makes counts rise in all threads at once and
        // fall again while others may still be reading.
        listKept.push_back(row->Get("n"));
      }
      for (const auto& [strKey, row] : root->Members()) listSums[t] += row->Get("n")->AsLong();
    });
  }
  for (std::thread& thread : listThreads) thread.join();
  // Each thread adds the numbers 0 to 299 twice, once by name and once by walking the members: 2 *
  // 300 * 299 / 2 = 89700.
  for (const int64_t lSum : listSums) EXPECT_EQ(lSum, 2 * kMembers * (kMembers - 1) / 2);
}

TEST(JsonTest, Conversions) {
  struct stCase {
    json::NodePtr m_node;
    const char* m_strString;
    int32_t m_nInt;
    int64_t m_lLong;
    double m_dDouble;
    bool m_bBool;
  };
  using json::Node;
  // Integers that do not fit are held at the nearest limit, so 5000000000 gives the int32 maximum,
  // and fractions are cut towards zero, -2.9 to -2. A string converts only if its whole text is a
  // number, so "12abc" gives 0. As a bool a string is true for a nonzero number or for "true" in
  // any case, and containers convert to nothing.
  const stCase cases[] = {
      {Node::MakeInt(-42), "-42", -42, -42, -42.0, true},
      {Node::MakeInt(0), "0", 0, 0, 0.0, false},
      {Node::MakeInt(5000000000), "5000000000", std::numeric_limits<int32_t>::max(), 5000000000, 5e9, true},
      {Node::MakeInt(-5000000000), "-5000000000", std::numeric_limits<int32_t>::min(), -5000000000, -5e9, true},
      {Node::MakeDouble(2.9), "2.9", 2, 2, 2.9, true},
      {Node::MakeDouble(-2.9), "-2.9", -2, -2, -2.9, true},
      {Node::MakeDouble(0.1 + 0.2), "0.3", 0, 0, 0.1 + 0.2, true},
      {Node::MakeDouble(1e20), "1E+20", std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max(), 1e20,
       true},
      {Node::MakeDouble(-1e20), "-1E+20", std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::min(),
       -1e20, true},
      {Node::MakeDouble(std::numeric_limits<double>::quiet_NaN()), "NaN", 0, 0,
       std::numeric_limits<double>::quiet_NaN(), true},
      {Node::MakeString("12"), "12", 12, 12, 12.0, true},
      {Node::MakeString(" -7.8 "), " -7.8 ", -7, -7, -7.8, true},
      {Node::MakeString("1.5e3"), "1.5e3", 1500, 1500, 1500.0, true},
      {Node::MakeString("3000000000"), "3000000000", std::numeric_limits<int32_t>::max(), 3000000000, 3e9, true},
      {Node::MakeString("0"), "0", 0, 0, 0.0, false},
      {Node::MakeString("0.0"), "0.0", 0, 0, 0.0, false},
      {Node::MakeString("TRUE"), "TRUE", 0, 0, 0.0, true},
      {Node::MakeString("False"), "False", 0, 0, 0.0, false},
      {Node::MakeString("12abc"), "12abc", 0, 0, 0.0, false},
      {Node::MakeString("1,5"), "1,5", 0, 0, 0.0, false},
      {Node::MakeString(""), "", 0, 0, 0.0, false},
      {Node::MakeString("a text past the short buffer"), "a text past the short buffer", 0, 0, 0.0, false},
      {Node::MakeBool(true), "true", 1, 1, 1.0, true},
      {Node::MakeBool(false), "false", 0, 0, 0.0, false},
      {Node::MakeNull(), "", 0, 0, 0.0, false},
      {ParseOk(R"({"a":1})"), "", 0, 0, 0.0, false},
      {ParseOk("[1]"), "", 0, 0, 0.0, false},
  };
  for (const stCase& c : cases) {
    const std::string strName = c.m_node->ToString();
    EXPECT_EQ(c.m_node->AsString(), c.m_strString) << strName;
    EXPECT_EQ(c.m_node->AsInt(), c.m_nInt) << strName;
    EXPECT_EQ(c.m_node->AsLong(), c.m_lLong) << strName;
    // NaN is unequal to itself, so it needs its own check, and the comparison of the float is
    // skipped with it.
    if (std::isnan(c.m_dDouble)) {
      EXPECT_TRUE(std::isnan(c.m_node->AsDouble())) << strName;
    } else {
      EXPECT_EQ(c.m_node->AsDouble(), c.m_dDouble) << strName;
      EXPECT_EQ(c.m_node->AsFloat(), static_cast<float>(c.m_dDouble)) << strName;
    }
    EXPECT_EQ(c.m_node->AsBool(), c.m_bBool) << strName;
  }
  // Narrowing to float is not held at a limit as AsInt is: a value beyond the range of float
  // becomes infinity.
  EXPECT_EQ(Node::MakeDouble(1e300)->AsFloat(), std::numeric_limits<float>::infinity());
}

// The in-place view reads the decoded text of parsed and made strings, and converts nothing else.
TEST(JsonTest, StringViewReadsOnlyStrings) {
  const json::stParseResult parsed = json::Parse(R"({"a":"x\u00e9\"y","n":12,"t":true,"e":""})");
  ASSERT_TRUE(parsed.Ok());
  EXPECT_EQ(parsed.m_Node->Get("a")->StringView(), "x\xc3\xa9\"y");
  EXPECT_EQ(parsed.m_Node->Get("a")->StringView(), parsed.m_Node->Get("a")->AsString());
  EXPECT_EQ(parsed.m_Node->Get("e")->StringView(), "");
  EXPECT_EQ(parsed.m_Node->Get("n")->StringView(), "");  // AsString would give "12"
  EXPECT_EQ(parsed.m_Node->Get("t")->StringView(), "");
  EXPECT_EQ(parsed.m_Node->StringView(), "");
  // The view points into a node that is a temporary. It is compared within the same full
  // expression, before the node is released; storing such a view would leave it dangling.
  EXPECT_EQ(json::Node::MakeString("made")->StringView(), "made");
}

// The general form has at most 15 significant digits and drops trailing zeros. The exponent
// appears from 1e15 upwards and below 0.0001, with a sign and at least two digits: 999999999999999
// stays plain, 1e15 becomes 1E+15, and 1e-5 becomes 1E-05. Negative zero loses its sign.
TEST(NumberFormatTest, FormatGeneral) {
  struct stCase {
    double m_dValue;
    const char* m_strText;
  };
  const stCase cases[] = {
      {500, "500"},
      {1.5, "1.5"},
      {-1.5, "-1.5"},
      {1e15, "1E+15"},
      {999999999999999, "999999999999999"},
      {9.999999999999999e14, "1E+15"},  // rounding to 15 digits carries into the exponent
      {1e-5, "1E-05"},
      {1.25e-7, "1.25E-07"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e100, "1E+100"},
      {-1e-300, "-1E-300"},
      {-0.0, "0"},
      {0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123.456, "123.456"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const stCase& c : cases) EXPECT_EQ(text::FormatGeneral(c.m_dValue), c.m_strText) << c.m_strText;
}

TEST(NumberFormatTest, TryParse) {
  struct stDoubleCase {
    const char* m_strText;
    bool m_bOk;
    double m_dValue;
  };
  // Blanks around the number and one leading plus are accepted, but the rest must be a number to
  // its last character, with a point and never a comma. The two ends of the range differ: 1e400
  // fails, while 1e-400 succeeds with 0.
  const stDoubleCase doubles[] = {
      {"1.5", true, 1.5},
      {" -2.5e3\n", true, -2500},
      {"+4", true, 4},
      {"1E-05", true, 1e-5},
      {".5", true, 0.5},
      {"1,5", false, 0},
      {"1.5x", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"+-1", false, 0},
      {"0x10", false, 0},
      {"1e400", false, 0},
      {"- 1", false, 0},
      {"1 2", false, 0},
      // what FormatGeneral writes of the largest double reads back; below the range is zero
      {"-1.79769313486232E+308", true, -std::numeric_limits<double>::max()},
      {"1e-400", true, 0},
  };
  for (const stDoubleCase& c : doubles) {
    // The value -99 shows whether the output was touched: on failure the caller's variable must
    // keep what it held, so a default set beforehand survives.
    double dValue = -99;
    EXPECT_EQ(text::TryParseDouble(c.m_strText, dValue), c.m_bOk) << c.m_strText;
    EXPECT_EQ(dValue, c.m_bOk ? c.m_dValue : -99) << c.m_strText;
  }
  double dValue = 0;
  // The names that FormatGeneral writes for special values are read back here, although
  // json::Parse refuses NaN as JSON text.
  EXPECT_TRUE(text::TryParseDouble("-Infinity", dValue));
  EXPECT_EQ(dValue, -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(text::TryParseDouble("NaN", dValue));
  EXPECT_TRUE(std::isnan(dValue));

  struct stLongCase {
    const char* m_strText;
    bool m_bOk;
    int64_t m_lValue;
  };
  // Only whole digits count as an integer, so "1.0" and "1e3" fail even though their values are
  // whole. A number past int64 fails as well and is not held at the limit, unlike the conversion
  // of a Double node by AsLong.
  const stLongCase longs[] = {
      {"42", true, 42},
      {" -42 ", true, -42},
      {"+42", true, 42},
      {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
      {"+", false, 0},
      {"++1", false, 0},
      {"12 3", false, 0},
  };
  for (const stLongCase& c : longs) {
    int64_t lValue = -99;
    EXPECT_EQ(text::TryParseLong(c.m_strText, lValue), c.m_bOk) << c.m_strText;
    EXPECT_EQ(lValue, c.m_bOk ? c.m_lValue : -99) << c.m_strText;
  }
}

}  // namespace
