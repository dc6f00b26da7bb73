// The speed-up time banks: their stored form, rest time that never goes below zero or wraps, and
// the choice of the bank to apply.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "data/DataFixture.h"
#include "data/InfoManager.h"
#include "shop/SpeedInstanceManager.h"
#include "support/CoreFixture.h"

namespace {

class SpeedBankTest : public CoreFixture {};

TEST_F(SpeedBankTest, BanksReadBackFromTheStoreAndAreFoundByTheirSpeedKey) {
  SpeedInstanceManager banks;
  // The returned pointer refers to a record the manager holds, so the later lookups can be checked
  // by address and not by content.
  const SpeedInstanceData* pTriple = banks.ReadData(R"({"ID":"41","SPEED_TKEY":"TRIPLE","REST":36000000000})");
  ASSERT_NE(pTriple, nullptr);
  // A record read from the store does not count as fresh. Its text form gives back the same bytes,
  // with the id as text and the rest as a number.
  EXPECT_FALSE(pTriple->FRESH_DATA());
  EXPECT_EQ(pTriple->ToString(), R"({"ID":"41","SPEED_TKEY":"TRIPLE","REST":36000000000})");
  // A stored negative rest is no time, and a bank of an id held already is dropped.
  const SpeedInstanceData* pDouble = banks.ReadData(R"({"ID":"42","SPEED_TKEY":"DOUBLE","REST":-5})");
  ASSERT_NE(pDouble, nullptr);
  EXPECT_EQ(pDouble->REST_TICKS(), 0);
  // The refused row carries another speed key, so the TRIPLE and DOUBLE lookups below also show
  // that it replaced neither bank.
  EXPECT_EQ(banks.ReadData(R"({"ID":"41","SPEED_TKEY":"DOUBLE"})"), nullptr);

  EXPECT_EQ(banks.GetInstanceData(std::string_view("TRIPLE")), pTriple);
  EXPECT_EQ(banks.GetInstanceData(std::string_view("DOUBLE")), pDouble);
  EXPECT_EQ(banks.GetInstanceData(std::string_view("NONE")), nullptr);
  EXPECT_EQ(banks.GetInstanceData(eSpeedInfoKey::TRIPLE), pTriple);
  EXPECT_EQ(banks.GetInstanceDataList().size(), 2u);
  // Removal also notes the id for the database: 41 must then appear in the list of deletes, and
  // 42, still held, must not.
  banks.RemoveInstanceData(41);
  EXPECT_EQ(banks.DBDeleteDataEnumerable(), (std::vector<int64_t>{41}));
}

TEST_F(SpeedBankTest, RestTimeStaysBetweenZeroAndTheLargestTick) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct stCase {
    int64_t m_lStart;
    int64_t m_lIncrease;
    int64_t m_lDecrease;
    int64_t m_lRest;
  };
  // Each row runs start, increase, decrease, then the expected rest. 100 less 500 stops at 0, and
  // kMax - 1 plus 10 stops at kMax. Taking away the smallest int64 is the hardest case, as its
  // negation does not fit in 64 bits; the result must be kMax. A negative increase acts as a
  // decrease, again stopping at 0.
  for (const stCase& c : {stCase{100, 50, 0, 150},
                          {100, 0, 30, 70},
                          {100, 0, 500, 0},
                          {kMax - 1, 10, 0, kMax},
                          {100, 0, std::numeric_limits<int64_t>::min(), kMax},
                          {100, -500, 0, 0}}) {
    SpeedInstanceData bank;
    bank.IncreaseTicks(c.m_lStart);
    // Filling the bank sets the changed mark, so it is cleared here; otherwise the last check
    // would pass whatever the next two calls did.
    bank.MODIFIER(false);
    bank.IncreaseTicks(c.m_lIncrease);
    bank.DecreaseTicks(c.m_lDecrease);
    EXPECT_EQ(bank.REST_TICKS(), c.m_lRest) << c.m_lStart << " +" << c.m_lIncrease << " -" << c.m_lDecrease;
    EXPECT_TRUE(bank.MODIFIER());
  }
  // A decrease of 0 on an empty bank changes nothing and must leave the mark unset.
  SpeedInstanceData untouched;
  untouched.DecreaseTicks(0);
  EXPECT_FALSE(untouched.MODIFIER());
}

class SpeedBankChoiceTest : public DataFixture {};

TEST_F(SpeedBankChoiceTest, TheFastestBankWithTimeLeftIsApplied) {
  LoadTables({{"SPEED_INFO", R"({"SPEED_INFO":{"DEFAULT":{"SPEED":1},"DOUBLE":{"SPEED":2},)"
                             R"("TRIPLE":{"SPEED":3},"BROKEN":{"SPEED":0},"OTHER_X2":{"SPEED":2}}})"}});
  struct stBank {
    const char* m_pKey;
    int64_t m_lRest;
  };
  struct stCase {
    const char* m_pName;
    std::vector<stBank> m_listBank;
    int m_nChosen;  // index into the list, -1 for none
  };
  const stCase arrCase[] = {
      {"no banks", {}, -1},
      {"the faster wins whatever the order", {{"DOUBLE", 5}, {"TRIPLE", 5}}, 1},
      {"an emptied fast bank gives way", {{"TRIPLE", 0}, {"DOUBLE", 5}}, 1},
      {"equals: the earlier", {{"OTHER_X2", 5}, {"DOUBLE", 5}}, 0},
      {"a key with no row, or a row of speed 0, is never chosen", {{"GONE", 5}, {"BROKEN", 5}}, -1},
  };
  for (const stCase& c : arrCase) {
    SpeedInstanceManager banks;
    // Ownership moves into the manager with each add, so the returned pointers are kept in list
    // order to compare the choice with.
    std::vector<SpeedInstanceData*> listAdded;
    for (const stBank& bank : c.m_listBank) {
      auto pBank = SpeedInstanceManager::CreateInstanceData();
      pBank->SPEED_INFO_TKEY(bank.m_pKey);
      pBank->IncreaseTicks(bank.m_lRest);
      listAdded.push_back(banks.AddInstanceData(std::move(pBank)));
    }
    // The index is used only when it is not negative, so -1 is never cast to a huge size_t.
    EXPECT_EQ(banks.GetFastInstanceData(), c.m_nChosen < 0 ? nullptr : listAdded[static_cast<size_t>(c.m_nChosen)])
        << c.m_pName;
  }
  EXPECT_TRUE(SpeedInstanceManager().USE()) << "boosts are allowed at every start";
}

}  // namespace
