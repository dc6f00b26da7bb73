/*
 * Checks how ItemChargeManager refills item stacks over time from ITEM_CHARGE rows. A row either
 * adds items after whole intervals of minutes or after calendar days, and the stack's
 * LAST_CHARGE_TICKS holds the instant the next step counts from. The fixture pins the clock to
 * kNow and loads the item templates, then a test loads its rules, gives stacks and runs
 * CheckCharge. The result of CheckCharge rests on the stacks' MODIFIER flags, so stacks are handed
 * out with the flag cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/ItemChargeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "platform/common/DateTime.h"

namespace {

constexpr int64_t kMinute = DateTime::kTicksPerMinute;
constexpr int64_t kDay = DateTime::kTicksPerDay;
// 2024-03-10 15:00 on the server clock.
const int64_t kNow = DateTime::FromDate(2024, 3, 10, 15).Ticks();
// Midnight of the day of kNow, which is the value a day row stores after a step.
const int64_t kToday = DateTime::FromDate(2024, 3, 10).Ticks();

class ItemChargeManagerTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE,
                 R"({"S": {"TICKET": {"TYPE": 1400}, "DAILY": {"TYPE": 1403}, "GOLD": {"TYPE": 1001}}})"}});
    ItemTemplateManager::Instance();
    // A fixed clock makes the expected instants exact, so they can be compared for equality.
    VornaTimeManager::Instance()->_RefreshTime(kNow);
  }

  // Loads the rules into the fixture's own manager, leaving the shared instance alone.
  void Rules(const std::string& strTable) { m_charge._LoadItemCharge(strTable); }
  // A held stack with nothing left to send.
  static ItemInstanceData* Give(ItemInstanceManager& items, const char* pKey, double dCount, int64_t lLastTicks) {
    EXPECT_TRUE(items.IncreaseItem(pKey, dCount));
    ItemInstanceData* pItem = items.GetItem(std::string_view(pKey));
    pItem->LAST_CHARGE_TICKS(lLastTicks);
    // Must come last: adding the item and setting its timer mark the stack, and CheckCharge would
    // report that mark as a change.
    pItem->MODIFIER(false);
    return pItem;
  }

  ItemInstanceData* Give(const char* pKey, double dCount, int64_t lLastTicks) {
    return Give(m_items, pKey, dCount, lLastTicks);
  }

  ItemChargeManager m_charge;
  ItemInstanceManager m_items;
};

TEST_F(ItemChargeManagerTest, TimeRowsRefillWholeIntervalsAndRestartTheTimer) {
  // One ticket every 10 minutes, up to 5.
  Rules(R"({"S": [{"ITEM_TKEY": "TICKET", "CHARGE_TYPE": 0, "CHARGE_TIME": 10, "CHARGE_COUNT": 1, "MAX_COUNT": 5}]})");
  struct stCase {
    double m_dCount;
    int64_t m_lLast;
    double m_dExpectCount;
    int64_t m_lExpectLast;
    bool m_bChanged;
  };
  for (const stCase& c : {
           // 25 minutes hold two whole intervals, so 2 + 2 = 4. In the next case 45 minutes would
           // give 4 + 4 = 8, which is cut to 5. That step still stores kNow as the timer; a full
           // stack's timer is cleared only by the following step, as the third case shows.
           stCase{2, kNow - 25 * kMinute, 4, kNow, true},           // the 5 extra minutes are dropped
           {4, kNow - 45 * kMinute, 5, kNow, true},                 // capped
           {5, kNow - 45 * kMinute, 5, 0, true},                    // full: the timer stops
           {5, 0, 5, 0, false},                                     // full and stopped: nothing
           {2, 0, 2, kNow, true},                                   // the timer starts, no refill yet
           {2, -7, 2, kNow, true},                                  // a negative instant counts as stopped
           {2, kNow - 5 * kMinute, 2, kNow - 5 * kMinute, false},   // the interval has not passed
           {2, kNow + 30 * kMinute, 2, kNow + 30 * kMinute, false}  // the clock went back
       }) {
    // A new holder for each case keeps one case's count and timer out of the next.
    ItemInstanceManager items;
    ItemInstanceData* pItem = Give(items, "TICKET", c.m_dCount, c.m_lLast);

    EXPECT_EQ(m_charge.CheckCharge(items), c.m_bChanged) << c.m_dCount << " " << c.m_lLast;
    EXPECT_EQ(pItem->COUNT(), c.m_dExpectCount) << c.m_dCount << " " << c.m_lLast;
    EXPECT_EQ(pItem->LAST_CHARGE_TICKS(), c.m_lExpectLast) << c.m_dCount << " " << c.m_lLast;
  }
}

TEST_F(ItemChargeManagerTest, AnIntervalOfNoOrEndlessMinutesNeverRefills) {
  // An interval of 0 minutes can't be used as a divisor. The other one is the largest 64-bit
  // value, which would overflow if it were turned into ticks. Both rows must simply never come
  // due.
  Rules(R"({"S": [{"ITEM_TKEY": "TICKET", "CHARGE_TYPE": 0, "CHARGE_TIME": 0, "CHARGE_COUNT": 1, "MAX_COUNT": 5},
                  {"ITEM_TKEY": "DAILY", "CHARGE_TYPE": 0, "CHARGE_TIME": 9223372036854775807, "CHARGE_COUNT": 1,
                   "MAX_COUNT": 5}]})");
  ItemInstanceData* pTicket = Give("TICKET", 1, 0);
  ItemInstanceData* pDaily = Give("DAILY", 1, kNow - 1000 * kDay);
  // Only the ticket changes: its timer was stopped and now starts. The other stack's timer has
  // been running for 1000 days and is left alone.
  EXPECT_TRUE(m_charge.CheckCharge(m_items));  // the first timer starts
  EXPECT_EQ(pTicket->LAST_CHARGE_TICKS(), kNow);
  VornaTimeManager::Instance()->_RefreshTime(kNow + 365 * kDay);
  // Starting the timer marked the stack, so the flag is cleared before the second step is judged.
  pTicket->MODIFIER(false);
  EXPECT_FALSE(m_charge.CheckCharge(m_items));
  EXPECT_EQ(pTicket->COUNT(), 1);
  EXPECT_EQ(pDaily->COUNT(), 1);
}

TEST_F(ItemChargeManagerTest, DayRowsRefillByCalendarDays) {
  struct stCase {
    double m_dChargeCount;
    double m_dCount;
    int64_t m_lLast;
    double m_dExpectCount;
    int64_t m_lExpectLast;
  };
  for (const stCase& c : {
           stCase{0, 1, kToday - 3 * kDay, 3, kToday},  // 0: fill up to the maximum
           {1, 1, kToday - 3 * kDay, 3, kToday},        // 1 + 3, capped
           {1, 1, kToday - 1, 2, kToday},               // late yesterday is one day ago
           {1, 1, kToday + kDay, 1, kToday},            // a step after today: reset, no refill
           {1, 1, 0, 1, kToday},                        // never started: only today is recorded
           {1, 3, kToday - 3 * kDay, 3, kToday},        // full: only today is recorded
           {1, 1, kToday, 1, kToday},                   // already stepped today
       }) {
    ItemChargeManager charge;
    // std::to_string writes the count with six decimals, such as 1.000000, which is still a valid
    // JSON number.
    charge._LoadItemCharge(R"({"S": [{"ITEM_TKEY": "DAILY", "CHARGE_TYPE": 1, "CHARGE_COUNT": )" +
                           std::to_string(c.m_dChargeCount) + R"(, "MAX_COUNT": 3}]})");
    ItemInstanceManager items;
    ItemInstanceData* pItem = Give(items, "DAILY", c.m_dCount, c.m_lLast);

    // Whenever the stored instant is not today's midnight the step at least moves it there, so a
    // change is expected in all cases but the last.
    EXPECT_EQ(charge.CheckCharge(items), c.m_lLast != kToday) << c.m_dChargeCount << " " << c.m_lLast;
    EXPECT_EQ(pItem->COUNT(), c.m_dExpectCount) << c.m_dChargeCount << " " << c.m_lLast;
    EXPECT_EQ(pItem->LAST_CHARGE_TICKS(), c.m_lExpectLast) << c.m_dChargeCount << " " << c.m_lLast;
  }
}

TEST_F(ItemChargeManagerTest, AMissingItemIsGrantedFullAndReportedByTheNextStep) {
  Rules(R"({"S": [{"ITEM_TKEY": "TICKET", "CHARGE_TYPE": 0, "CHARGE_TIME": 10, "CHARGE_COUNT": 1, "MAX_COUNT": 5},
                  {"ITEM_TKEY": "NO_TEMPLATE", "CHARGE_TYPE": 1, "MAX_COUNT": 5}]})");
  // The granting step itself answers false although it has just added a full stack of 5.
  EXPECT_FALSE(m_charge.CheckCharge(m_items));
  EXPECT_EQ(m_items.GetItemCount("TICKET"), 5);
  // Without a template the item can't be granted, and no empty stack is left behind.
  EXPECT_EQ(m_items.GetItem(std::string_view("NO_TEMPLATE")), nullptr);

  // The grant is still unsent, so the next step reports it (the full stack keeps no timer).
  EXPECT_TRUE(m_charge.CheckCharge(m_items));
  EXPECT_EQ(m_items.GetItem(std::string_view("TICKET"))->LAST_CHARGE_TICKS(), 0);
}

TEST_F(ItemChargeManagerTest, RowsShareTheFirstStackAndEarlierChangesAreReported) {
  Rules(R"({"S": [{"ITEM_TKEY": "TICKET", "CHARGE_TYPE": 0, "CHARGE_TIME": 10, "CHARGE_COUNT": 1, "MAX_COUNT": 5}],
            "T": [{"ITEM_TKEY": "TICKET", "CHARGE_TYPE": 0, "CHARGE_TIME": 5, "CHARGE_COUNT": 2, "MAX_COUNT": 9}],
            "U": [{"ITEM_TKEY": "GOLD", "CHARGE_TYPE": 7, "MAX_COUNT": 9}]})");
  ItemInstanceData* pTicket = Give("TICKET", 1, kNow - 20 * kMinute);
  ItemInstanceData* pGold = Give("GOLD", 1, 0);
  // The first row refills 2 and restarts the timer now; the second then finds no time elapsed.
  EXPECT_TRUE(m_charge.CheckCharge(m_items));
  // 20 minutes at one per 10 give 1 + 2 = 3. Had the second row still seen those 20 minutes, it
  // would have added 4 times 2 and reached its cap of 9.
  EXPECT_EQ(pTicket->COUNT(), 3);
  EXPECT_EQ(pTicket->LAST_CHARGE_TICKS(), kNow);

  // A change not yet sent is reported although this step changes nothing; an unknown kind changes nothing.
  pTicket->MODIFIER(false);
  EXPECT_FALSE(m_charge.CheckCharge(m_items));
  pGold->MODIFIER(true);
  EXPECT_TRUE(m_charge.CheckCharge(m_items));
  EXPECT_EQ(pGold->COUNT(), 1);
  EXPECT_EQ(pGold->LAST_CHARGE_TICKS(), 0);
}

TEST_F(ItemChargeManagerTest, AUserIsRefilledThroughItsItemStacks) {
  Rules(R"({"S": [{"ITEM_TKEY": "TICKET", "CHARGE_TYPE": 0, "CHARGE_TIME": 10, "CHARGE_COUNT": 1, "MAX_COUNT": 5}]})");
  // No user and a user without an item manager are both answered with false and no failure.
  EXPECT_FALSE(m_charge.CheckCharge(static_cast<UserData*>(nullptr)));
  UserData user;
  EXPECT_FALSE(m_charge.CheckCharge(&user));  // no item manager
  ItemInstanceManager* pItems = user.AddManager<ItemInstanceManager>(eInstanceManagerUseTarget::SERVER);
  ASSERT_NE(pItems, nullptr);
  // False again because this step only grants the missing ticket; the count below proves that the
  // stacks were reached.
  EXPECT_FALSE(m_charge.CheckCharge(&user));
  EXPECT_EQ(pItems->GetItemCount("TICKET"), 5);
}

// Runs on the bare DataFixture, without the clock and item templates above, since only the reading
// of rows is checked.
TEST_F(DataFixture, ItemChargeRowsLoadInOrderAndDamagedSheetsAreSkipped) {
  LoadTables({{VornaString::ITEM_CHARGE, R"({
      "A": [{"ITEM_TKEY": "T1", "CHARGE_TYPE": 1, "CHARGE_TIME": 3, "CHARGE_COUNT": 2, "MAX_COUNT": 4}, null, 7],
      "B": {"ITEM_TKEY": "T9"},
      "C": [{"ITEM_TKEY": "T1", "MAX_COUNT": 8}, {"ITEM_TKEY": "T2"}]})"}});
  const ItemChargeManager* pCharge = ItemChargeManager::Instance();
  // T1 from sheet A, then T1 and T2 from sheet C. The null and the 7 are dropped one by one, while
  // sheet B is skipped whole because it is not an array.
  ASSERT_EQ(pCharge->LIST_CHARGE_INFO().size(), 3u);
  const ItemChargeInfo* pInfo = pCharge->GetChargeInfo("T1");
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->CHARGE_TYPE, eItemChargeType::DAY);
  EXPECT_EQ(pInfo->CHARGE_TIME, 3);
  EXPECT_EQ(pInfo->CHARGE_COUNT, 2);
  EXPECT_EQ(pInfo->MAX_COUNT, 4);  // the first row of the item
  EXPECT_NE(pCharge->GetChargeInfo("T2"), nullptr);
  // T9 appears only in the skipped sheet, so it has no rule.
  EXPECT_EQ(pCharge->GetChargeInfo("T9"), nullptr);
  EXPECT_EQ(pCharge->GetChargeInfo(""), nullptr);
  EXPECT_TRUE(LoggedContaining("ITEM_CHARGE, key B"));
  EXPECT_TRUE(LoggedContaining("ITEM_CHARGE, key A: a row is not an object"));
}

}  // namespace
