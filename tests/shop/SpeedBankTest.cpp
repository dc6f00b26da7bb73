// The speed-up time banks: their stored form, and rest time that never goes below zero or wraps.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "shop/SpeedInstanceManager.h"
#include "support/CoreFixture.h"

namespace {

class SpeedBankTest : public CoreFixture {};

TEST_F(SpeedBankTest, BanksReadBackFromTheStoreAndAreFoundByTheirSpeedKey) {
  SpeedInstanceManager banks;
  const SpeedInstanceData* pTriple = banks.ReadData(R"({"ID":"41","SPEED_TKEY":"TRIPLE","REST":36000000000})");
  ASSERT_NE(pTriple, nullptr);
  EXPECT_FALSE(pTriple->FRESH_DATA());
  EXPECT_EQ(pTriple->ToString(), R"({"ID":"41","SPEED_TKEY":"TRIPLE","REST":36000000000})");
  // A stored negative rest is no time, and a bank of an id held already is dropped.
  const SpeedInstanceData* pDouble = banks.ReadData(R"({"ID":"42","SPEED_TKEY":"DOUBLE","REST":-5})");
  ASSERT_NE(pDouble, nullptr);
  EXPECT_EQ(pDouble->REST_TICKS(), 0);
  EXPECT_EQ(banks.ReadData(R"({"ID":"41","SPEED_TKEY":"DOUBLE"})"), nullptr);

  EXPECT_EQ(banks.GetInstanceData(std::string_view("TRIPLE")), pTriple);
  EXPECT_EQ(banks.GetInstanceData(std::string_view("DOUBLE")), pDouble);
  EXPECT_EQ(banks.GetInstanceData(std::string_view("NONE")), nullptr);
  EXPECT_EQ(banks.GetInstanceDataList().size(), 2u);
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
  for (const stCase& c : {stCase{100, 50, 0, 150},
                          {100, 0, 30, 70},
                          {100, 0, 500, 0},
                          {kMax - 1, 10, 0, kMax},
                          {100, 0, std::numeric_limits<int64_t>::min(), kMax},
                          {100, -500, 0, 0}}) {
    SpeedInstanceData bank;
    bank.IncreaseTicks(c.m_lStart);
    bank.MODIFIER(false);
    bank.IncreaseTicks(c.m_lIncrease);
    bank.DecreaseTicks(c.m_lDecrease);
    EXPECT_EQ(bank.REST_TICKS(), c.m_lRest) << c.m_lStart << " +" << c.m_lIncrease << " -" << c.m_lDecrease;
    EXPECT_TRUE(bank.MODIFIER());
  }
  SpeedInstanceData untouched;
  untouched.DecreaseTicks(0);
  EXPECT_FALSE(untouched.MODIFIER());
}

}  // namespace
