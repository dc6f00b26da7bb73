// The daily-pass records: the stored form binds the pass to its template, and a pass knows
// whether it runs today.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"

namespace {

// Adds nothing to the fixture. Having its own name groups these tests, while table loading comes
// from DataFixture.
class DailyPassRecordTest : public DataFixture {};

TEST_F(DailyPassRecordTest, StoredPassesBindTheirTemplateAndAreFoundByItsKey) {
  LoadTables({{"DAILY_PASS_TEMPLATE", R"({"S":{"PASS_X3":{"DAYS":7,"TRIPLE_SPEED":1}}})"}});
  DailyPassInstanceManager passes;
  // ReadData hands back the record it stored, and the later lookup by template key must return
  // this very pointer, not an equal copy.
  const DailyPassInstanceData* pPass = passes.ReadData(
      R"({"ID":"9","TEMPLATE":"PASS_X3","LAST_RECEIVE_DATE_TICKS":20,"START_DATE_TICKS":10,"RECEIVE_COUNT":2})");
  ASSERT_NE(pPass, nullptr);
  EXPECT_FALSE(pPass->FRESH_DATA());
  ASSERT_NE(pPass->DAILY_PASS_TEMPLATE(), nullptr);
  EXPECT_EQ(pPass->DAILY_PASS_TEMPLATE()->DAYS(), 7);
  // Writing the pass out must give the stored text back character for character, so field order
  // and number format are part of the contract.
  EXPECT_EQ(pPass->ToString(),
            R"({"ID":"9","TEMPLATE":"PASS_X3","LAST_RECEIVE_DATE_TICKS":20,"START_DATE_TICKS":10,"RECEIVE_COUNT":2})");
  EXPECT_EQ(passes.GetInstanceData(std::string_view("PASS_X3")), pPass);
  EXPECT_EQ(passes.GetInstanceData(std::string_view("PASS_X2")), nullptr);

  // A pass whose template is gone keeps its key and has no template.
  const DailyPassInstanceData* pOrphan = passes.ReadData(R"({"ID":"10","TEMPLATE":"GONE"})");
  ASSERT_NE(pOrphan, nullptr);
  EXPECT_EQ(pOrphan->TEMPLATE_KEY(), "GONE");
  EXPECT_EQ(pOrphan->DAILY_PASS_TEMPLATE(), nullptr);
  // A second record with id 9 is refused rather than replacing the first one.
  EXPECT_EQ(passes.ReadData(R"({"ID":"9"})"), nullptr) << "an id held already";
  // Removing a pass also notes its id for deletion from the database, which the next line reads
  // back.
  passes.RemoveInstanceData(9);
  EXPECT_EQ(passes.DBDeleteDataEnumerable(), (std::vector<int64_t>{9}));
}

TEST_F(DailyPassRecordTest, ADailyPassGoesByTodaysDateATimedPassByTheClock) {
  // One day in ticks of 100 nanoseconds: 24 * 3600 * 10,000,000.
  constexpr int64_t kDay = 864'000'000'000;
  // Integer division drops the part of a day: 738,888 whole days remain, so kToday is exactly a
  // midnight.
  constexpr int64_t kToday = 638'400'000'000'000'000 / kDay * kDay;
  constexpr int64_t kNow = kToday + kDay / 2;
  LoadTables(
      {{"DAILY_PASS_TEMPLATE", R"({"S":{"DAILY_7":{"DAYS":7,"DAILY":1},"TIMED_7":{"DAYS":7,"TRIPLE_SPEED":1}}})"}});
  // DailyAvailable takes no time argument and goes by this shared clock, so it has to be set
  // before the cases run. Noon keeps the date rule and the clock rule apart.
  VornaTimeManager::Instance()->_RefreshTime(kNow);
  struct stCase {
    const char* m_pName;
    const char* m_pTemplate;
    int64_t m_lStart;
    int64_t m_lLastReceive;
    eDailyPassStatus m_eStatus;
  };
  // A daily pass counts dates: started six days ago it still runs at noon, 6.5 days on. A timed
  // pass counts ticks and its end is exclusive: one tick left is AVAILABLE, none left is END. In
  // the last row, start plus seven days exceeds int64, which must not turn into a past date.
  const stCase arrCase[] = {
      {"daily, today's package due", "DAILY_7", kToday - kDay, kToday - kDay, eDailyPassStatus::AVAILABLE},
      {"daily, today's package paid", "DAILY_7", kToday - kDay, kToday, eDailyPassStatus::TODAY_COMPLETE},
      // Its last day is the sixth after the buy day, however late in the day it is now.
      {"daily, on its last day", "DAILY_7", kToday - 6 * kDay, 0, eDailyPassStatus::AVAILABLE},
      {"daily, the day after its last", "DAILY_7", kToday - 7 * kDay, 0, eDailyPassStatus::END},
      {"timed, a moment before its end", "TIMED_7", kNow - 7 * kDay + 1, 0, eDailyPassStatus::AVAILABLE},
      {"timed, at its end", "TIMED_7", kNow - 7 * kDay, 0, eDailyPassStatus::END},
      {"no template: ended whatever its dates", "GONE", kNow + kDay, kNow, eDailyPassStatus::END},
      {"an end past the clock's range does not wrap into an ended pass", "TIMED_7",
       std::numeric_limits<int64_t>::max() - kDay, 0, eDailyPassStatus::AVAILABLE},
  };
  for (const stCase& c : arrCase) {
    DailyPassInstanceData pass;
    pass.TEMPLATE_KEY(c.m_pTemplate);
    pass.START_DATE_TICKS(c.m_lStart);
    pass.LAST_RECEIVE_DATE_TICKS(c.m_lLastReceive);
    EXPECT_EQ(pass.DailyAvailable(), c.m_eStatus) << c.m_pName;
  }
}

TEST_F(DailyPassRecordTest, TheBuyDayIsDayOneAndAStartMovedPastTodayIsDayZero) {
  constexpr int64_t kDay = 864'000'000'000;
  constexpr int64_t kHour = kDay / 24;
  constexpr int64_t kToday = 638'400'000'000'000'000 / kDay * kDay;
  LoadTables({{"DAILY_PASS_TEMPLATE", R"({"S":{"DAILY_30":{"DAYS":30,"DAILY":1}}})"}});
  // The clock stands at 10:00, so the 15:00 start below lies later on the same day.
  VornaTimeManager::Instance()->_RefreshTime(kToday + 10 * kHour);
  struct stCase {
    const char* m_pName;
    int64_t m_lStart;
    int32_t m_nDay;
  };
  // The day number is the whole days since the start plus one: 29 days ago gives 30. For the int64
  // minimum the subtraction itself would overflow, and the expected answer is the int32 maximum
  // instead of a wrapped number.
  const stCase arrCase[] = {
      {"started today", kToday, 1},
      {"a timed pass bought at 15:00 today", kToday + 15 * kHour, 1},
      {"started 29 days ago", kToday - 29 * kDay, 30},
      {"a start moved past today's midnight by less than a day", kToday + kDay - 1, 1},
      {"a start moved a whole day past today", kToday + kDay, 0},
      {"a start before the clock's range", std::numeric_limits<int64_t>::min(), std::numeric_limits<int32_t>::max()},
  };
  for (const stCase& c : arrCase) {
    DailyPassInstanceData pass;
    // No template is set here: the day number needs only the start date and the clock.
    pass.START_DATE_TICKS(c.m_lStart);
    EXPECT_EQ(pass.GetCurrentDay(), c.m_nDay) << c.m_pName;
  }

  DailyPassInstanceData pass;
  pass.TEMPLATE_KEY("DAILY_30");
  pass.START_DATE_TICKS(kToday);
  // Cleared first, so that the check after DailyComplete proves the call marks the record as
  // changed.
  pass.MODIFIER(false);
  ASSERT_EQ(pass.DailyAvailable(), eDailyPassStatus::AVAILABLE);
  pass.DailyComplete();
  EXPECT_EQ(pass.DailyAvailable(), eDailyPassStatus::TODAY_COMPLETE);
  // The receive date is today's midnight, not the 10:00 of the clock, which is what the daily rule
  // compares with.
  EXPECT_EQ(pass.LAST_RECEIVE_DATE_TICKS(), kToday);
  EXPECT_EQ(pass.RECEIVE_COUNT(), 1);
  EXPECT_TRUE(pass.MODIFIER());
  EXPECT_EQ(DailyPassInstanceManager::CreateInstanceData(nullptr), nullptr);
  // A new pass takes the id it is given and starts with zero dates and count; setting the start
  // date is left to the caller.
  EXPECT_EQ(DailyPassInstanceManager::CreateInstanceData(
                44, DailyPassTemplateManager::Instance()->GetTemplateData(std::string("DAILY_30")))
                ->ToString(),
            R"({"ID":"44","TEMPLATE":"DAILY_30","LAST_RECEIVE_DATE_TICKS":0,"START_DATE_TICKS":0,"RECEIVE_COUNT":0})");
}

}  // namespace
