/*
 * Exercises the static helpers of VornaGlobal (value getters, JSON builders, random draws, ids,
 * hashes) and then the settings held by VornaString. JSON cases turn literal text into nodes with
 * ParseObject and read them back, while dictionary cases hand over a map of mixed value types. Bad
 * or missing input is expected to give a default, so the checks look at returned values and, for
 * dictionaries, at the log lines captured by CoreFixture. The VornaString case runs without that
 * fixture and puts its settings back itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "support/CoreFixture.h"

namespace {

class VornaGlobalTest : public CoreFixture {};

// EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value;
// after a parse error the node is still returned and the caller's own checks go on.
json::NodePtr ParseObject(std::string_view strText) {
  json::stParseResult result = json::Parse(strText);
  EXPECT_TRUE(result.Ok()) << result.m_strError;
  return result.m_Node;
}

TEST_F(VornaGlobalTest, JsonGettersGiveDefaultsAndConvertText) {
  const json::NodePtr node = ParseObject(
      R"({"i":"42","bad":"x","d":2.5,"big":"9007199254740993","s":7,"o":{"a":1},"arr":[1],"n":null,"b":true})");
  EXPECT_EQ(VornaGlobal::GetInteger(nullptr, "i"), 0);
  EXPECT_EQ(VornaGlobal::GetInteger(node, "i"), 42);
  EXPECT_EQ(VornaGlobal::GetInteger(node, "bad"), 0);
  EXPECT_EQ(VornaGlobal::GetInteger(node, "d"), 2);
  // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour through
  // double would end in 992.
  EXPECT_EQ(VornaGlobal::GetLong(node, "big"), 9007199254740993LL);
  EXPECT_EQ(VornaGlobal::GetString(node, "s"), "7");
  EXPECT_EQ(VornaGlobal::GetString(node, "missing"), "");
  EXPECT_EQ(VornaGlobal::GetString(node, "n"), "");
  EXPECT_DOUBLE_EQ(VornaGlobal::GetDouble(node, "i"), 42.0);
  EXPECT_FLOAT_EQ(VornaGlobal::GetFloat(node, "d"), 2.5f);
  EXPECT_TRUE(VornaGlobal::GetBool(node, "b"));
  EXPECT_NE(VornaGlobal::GetObject(node, "o"), nullptr);
  EXPECT_EQ(VornaGlobal::GetArray(node, "o"), nullptr);
  EXPECT_NE(VornaGlobal::GetArray(node, "arr"), nullptr);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding half up would give 3
// and 4. A bool is not read as a number, so "flag" gives 0.
TEST_F(VornaGlobalTest, DictionaryGettersRoundHalfToEvenAndSurviveBadValues) {
  const AnyDictionary dic{{"long", int64_t{5}},
                          {"half", 2.5},
                          {"half2", 3.5},
                          {"text", std::string("7")},
                          {"word", std::string("seven")},
                          {"huge", int64_t{1} << 40},
                          {"f", 0.1f},
                          {"flag", true}};
  EXPECT_EQ(VornaGlobal::GetInteger(&dic, "long"), 5);
  EXPECT_EQ(VornaGlobal::GetInteger(&dic, "half"), 2);
  EXPECT_EQ(VornaGlobal::GetInteger(&dic, "half2"), 4);
  EXPECT_EQ(VornaGlobal::GetInteger(&dic, "text"), 7);
  EXPECT_EQ(VornaGlobal::GetLong(&dic, "half2"), 4);
  EXPECT_EQ(VornaGlobal::GetInteger(&dic, "missing"), 0);
  EXPECT_EQ(VornaGlobal::GetInteger(nullptr, "long"), 0);
  EXPECT_EQ(VornaGlobal::GetInteger(&dic, "flag"), 0);
  // 0.1f must print in its shortest float form; widened to double first it would read
  // 0.10000000149011612.
  EXPECT_EQ(VornaGlobal::GetString(&dic, "f"), "0.1");
  EXPECT_EQ(VornaGlobal::GetString(&dic, "huge"), "1099511627776");
  // Another player's bad value gives the default and a log line, not a failure.
  m_listLog.clear();
  EXPECT_EQ(VornaGlobal::GetInteger(&dic, "word"), 0);
  EXPECT_EQ(VornaGlobal::GetInteger(&dic, "huge"), 0);
  EXPECT_EQ(VornaGlobal::GetLong(&dic, "word"), 0);
  // The log was emptied just before, so the three lines belong to "word" twice and to "huge" once,
  // 2^40 being past the int range.
  EXPECT_EQ(m_listLog.size(), 3u);
}

TEST_F(VornaGlobalTest, BuildersKeepValuesExact) {
  EXPECT_EQ(VornaGlobal::ConvertJSONDic(std::map<int64_t, int64_t>{{-1, 9007199254740993LL}})->ToString(),
            R"({"-1":9007199254740993})");
  EXPECT_EQ(VornaGlobal::ConvertJSONDic(std::map<std::string, float>{{"a", 1.5f}})->ToString(), R"({"a":1.5})");
  EXPECT_EQ(VornaGlobal::ConvertJSONArray(std::vector<std::string>{"x", "y"})->ToString(), R"(["x","y"])");
}

TEST_F(VornaGlobalTest, RewardItemReadsCountAsNumberOrText) {
  stGameRewardItem item;
  EXPECT_FALSE(VornaGlobal::ParseRewardItemDictionary(nullptr, item));
  ASSERT_TRUE(
      VornaGlobal::ParseRewardItemDictionary(ParseObject(R"({"TYPE":3,"TKEY":"GOLD","COUNT":"1.5E+20"})"), item));
  EXPECT_EQ(static_cast<int>(item.TYPE), 3);
  EXPECT_EQ(item.ITEM_TKEY, "GOLD");
  EXPECT_DOUBLE_EQ(item.ITEM_COUNT, 1.5e20);
  ASSERT_TRUE(VornaGlobal::ParseRewardItemDictionary(ParseObject(R"({"TYPE":1,"COUNT":12})"), item));
  EXPECT_DOUBLE_EQ(item.ITEM_COUNT, 12);
  // The item still holds 12 from the parse before, so the 0 below shows that an unreadable count
  // overwrites the old value; the item itself is still accepted.
  EXPECT_TRUE(VornaGlobal::ParseRewardItemDictionary(ParseObject(R"({"COUNT":"lots"})"), item));
  EXPECT_EQ(item.ITEM_COUNT, 0);
}

TEST_F(VornaGlobalTest, RandomDrawsRespectTheirBounds) {
  EXPECT_EQ(VornaGlobal::IntRandom(5, 5), 5);
  // An upper bound below the lower one gives the lower bound back. The upper bound is exclusive,
  // so a draw from (0, 1) can yield nothing but 0.
  EXPECT_EQ(VornaGlobal::IntRandom(7, 3), 7);
  EXPECT_EQ(VornaGlobal::FloatRandom(1, 1), 1);
  std::set<int> setSeen;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(VornaGlobal::IntRandom(0, 1), 0);
    const int n = VornaGlobal::IntRandom(0, 100);
    ASSERT_TRUE(n >= 0 && n < 100);
    setSeen.insert(n);
    ASSERT_LT(VornaGlobal::DoubleRandom(0, 10), 10);
    const float f = VornaGlobal::FloatRandom(2, 3);
    ASSERT_TRUE(f >= 2 && f <= 3);
  }
  // With 2000 draws over 100 values even one unseen value is very unlikely, so the limit of 90
  // leaves wide room.
  EXPECT_GT(setSeen.size(), 90u);

  // Shuffling 0 or 1 elements draws nothing; a longer list keeps its elements.
  const std::mt19937_64 before = VornaGlobal::Random();
  std::vector<int> listOne{1};
  VornaGlobal::Shuffle(listOne);
  std::vector<int> listNone;
  VornaGlobal::Shuffle(listNone);
  // Comparing the engines compares their whole state, so a single draw in either shuffle would
  // show.
  EXPECT_TRUE(before == VornaGlobal::Random());
  std::vector<int> listMany{1, 2, 3, 4, 5, 6};
  VornaGlobal::Shuffle(listMany);
  std::sort(listMany.begin(), listMany.end());
  EXPECT_EQ(listMany, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(VornaGlobalTest, IdsComeFromFreshGuids) {
  std::set<int64_t> setIds;
  for (int i = 0; i < 1000; ++i) {
    const int64_t lId = VornaGlobal::GenerateID();
    // The GUID's version nibble lands in the top byte of the little-endian first half.
    EXPECT_EQ(static_cast<uint64_t>(lId) >> 60, 4u);
    setIds.insert(lId);
  }
  // The nibble of 4 leaves the sign bit clear, so the ids are positive, and 60 bits remain to
  // vary: a repeat among 1000 would not be chance.
  EXPECT_EQ(setIds.size(), 1000u);
  EXPECT_EQ(VornaGlobal::DummyNickName(), "PLAYER");
}

TEST_F(VornaGlobalTest, HashesAndChecks) {
  EXPECT_EQ(VornaGlobal::CalculateStringMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(VornaGlobal::CalculateByteMD5({'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(VornaGlobal::CheckDouble(1e300));
  EXPECT_FALSE(VornaGlobal::CheckDouble(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(VornaGlobal::CheckDouble(-std::numeric_limits<double>::infinity()));
  m_pDevice->m_strLocalIPv4 = "10.1.2.3";
  EXPECT_EQ(VornaGlobal::GetLocalIPAddress(), "10.1.2.3");
}

TEST(VornaStringTest, ConstantsAndSettings) {
  EXPECT_STREQ(VornaString::TKEY, "TKEY");
  EXPECT_STREQ(VornaString::LAST_LOGIN_CHECK, "LAST_LOGIN_CHECK");
  EXPECT_STREQ(VornaString::SAVEDATA, "vorna.vorna");
  EXPECT_STREQ(VornaString::ORVEL_ADS_SPEED_REWARD, "speedReward");
  EXPECT_TRUE(VornaString::LoadSettings(
      "# deployment\nAUTH_SERVER_URL = https://accounts.example:5858\nGOOGLE_TRANSLATE_URL=https://tr.example/\n"));
  EXPECT_EQ(VornaString::AUTH_SERVER_URL, "https://accounts.example:5858");
  // With no line of its own in the text, the coupon address falls back to the account one.
  EXPECT_EQ(VornaString::COUPON_SERVER_URL, VornaString::AUTH_SERVER_URL);
  // The slash that ends the setting is not doubled when the path is joined to it.
  EXPECT_EQ(VornaString::GOOGLE_TRANSLATE_URL,
            "https://tr.example/translate_a/single?client=gtx&sl={0}&tl={1}&dt=t&q={2}");
  EXPECT_TRUE(
      VornaString::LoadSettings("TRANSLATE_SERVER_URL=https://tr.example\nTRANSLATE_API_KEY=a\n"
                                "TRANSLATE_WORD_API_KEY=b\n"));
  EXPECT_EQ(VornaString::TRANSLATE_SERVER_URL + VornaString::TRANSLATE_API_KEY + VornaString::TRANSLATE_WORD_API_KEY,
            "https://tr.exampleab");
  EXPECT_FALSE(VornaString::LoadSettings("TKEY=x\n"));
  EXPECT_FALSE(VornaString::SetSetting("NOT_A_SETTING", "x"));
  // The settings are static and would otherwise carry over into later tests of the same run.
  VornaString::ResetSettings();
  EXPECT_EQ(VornaString::AUTH_SERVER_URL, "");
  EXPECT_EQ(VornaString::TRANSLATE_API_KEY, "");
}

}  // namespace
