#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/OrderedDictionary.h"

namespace {

// Enough keys to regrow the index several times, with keys that share long prefixes and differ
// only in their tails, as the row keys of multiplied tables do.
TEST(OrderedDictionaryTest, ManyKeysKeepOrderLookupsAndAddresses) {
  constexpr int kCount = 5000;
  OrderedDictionary<int> dic;
  std::vector<const int*> listAddresses;
  for (int n = 0; n < kCount; ++n) {
    ASSERT_TRUE(dic.Add("SHEET_DARK_MAGE_" + std::to_string(n), n));
    listAddresses.push_back(dic.Find("SHEET_DARK_MAGE_" + std::to_string(n)));
  }
  EXPECT_EQ(dic.Size(), static_cast<size_t>(kCount));
  int nExpected = 0;
  for (const auto& [strKey, nValue] : dic) {
    EXPECT_EQ(strKey, "SHEET_DARK_MAGE_" + std::to_string(nExpected));
    EXPECT_EQ(nValue, nExpected);
    ++nExpected;
  }
  for (int n = 0; n < kCount; ++n) {
    const std::string strKey = "SHEET_DARK_MAGE_" + std::to_string(n);
    ASSERT_EQ(dic.Find(strKey), listAddresses[static_cast<size_t>(n)]) << strKey;  // growth moved nothing
    EXPECT_FALSE(dic.Add(strKey, -1));
  }
  EXPECT_EQ(*dic.Find("SHEET_DARK_MAGE_0"), 0);  // a refused duplicate stores nothing
  EXPECT_EQ(dic.Size(), static_cast<size_t>(kCount));
  for (const char* pMissing :
       {"", "SHEET_DARK_MAGE_", "SHEET_DARK_MAGE_5000", "sheet_dark_mage_1", "SHEET_DARK_MAGE_01"}) {
    EXPECT_FALSE(dic.Contains(pMissing)) << pMissing;
    EXPECT_EQ(dic.Find(pMissing), nullptr) << pMissing;
  }
}

TEST(OrderedDictionaryTest, EmptyKeysReserveAndClear) {
  OrderedDictionary<std::string> dic;
  EXPECT_EQ(dic.Find("A"), nullptr);  // nothing added yet: no index to look in
  dic.Reserve(100);
  EXPECT_TRUE(dic.Add("", "empty"));
  EXPECT_TRUE(dic.Add("B", "b"));
  EXPECT_FALSE(dic.Add("", "again"));
  ASSERT_NE(dic.Find(""), nullptr);
  EXPECT_EQ(*dic.Find(""), "empty");
  *dic.Find("B") = "changed";
  EXPECT_EQ(*dic.Find("B"), "changed");

  dic.Clear();
  EXPECT_TRUE(dic.Empty());
  EXPECT_FALSE(dic.Contains(""));
  EXPECT_TRUE(dic.Add("B", "after"));
  EXPECT_EQ(*dic.Find("B"), "after");
  EXPECT_EQ(dic.begin()->first, "B");
}

}  // namespace
