// The live events: their windows (absolute, or a time of every day to the minute), completion by
// key that survives a reload, and the deliveries a payment queues.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaTimeManager.h"
#include "missions/EventSystemManager.h"
#include "platform/common/DateTime.h"
#include "support/CoreFixture.h"

namespace {

int64_t At(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond = 0) {
  return DateTime::FromDate(nYear, nMonth, nDay, nHour).Ticks() + nMinute * DateTime::kTicksPerMinute +
         nSecond * DateTime::kTicksPerSecond;
}

class EventSystemTest : public CoreFixture {
 protected:
  // The keys due at that instant, with the server clock set to it.
  std::vector<std::string> Due(int64_t lTicks) {
    VornaTimeManager::Instance()->_RefreshTime(lTicks);
    std::vector<std::string> listKey;
    for (const EventSystemData* pEvent : m_events.GetCurrentValidEvent(lTicks)) listKey.push_back(pEvent->KEY);
    return listKey;
  }
  using Keys = std::vector<std::string>;

  EventSystemManager m_events;
};

constexpr const char* kDated =
    R"({"EVENT_TYPE": 1, "START_DATE": "2024-05-01", "START_TIME": "10:00", "END_DATE": "2024-05-03",
        "END_TIME": "18:00", "ITEM_TKEY": "GOLD", "ITEM_COUNT": 50})";
constexpr const char* kNoon = R"({"EVENT_TYPE": 2, "START_TIME": "12:00", "END_TIME": "13:00", "ITEM_TKEY": "T"})";

TEST_F(EventSystemTest, ADatedEventPaysOnceInItsWindowEvenAcrossAReload) {
  m_events.ReadData("DATED", kDated);
  ASSERT_EQ(m_events.LIST_EVENT().size(), 1u);
  EXPECT_TRUE(m_events.LIST_EVENT()[0]->HAVE_DATE);
  EXPECT_EQ(Due(At(2024, 5, 1, 9, 59)), Keys{});
  EXPECT_EQ(Due(At(2024, 5, 1, 10, 0)), Keys{"DATED"});
  m_events.CompleteEvent("DATED", true, true);
  EXPECT_EQ(Due(At(2024, 5, 2, 12, 0)), Keys{});
  EXPECT_EQ(Due(At(2024, 5, 3, 18, 1)), Keys{});

  // A rewrite of the same key, and a reload with the stored date, keep it complete.
  m_events.ClearData();
  m_events.ReadData("DATED", kDated);
  m_events.ReadCompleteEvent("DATED", At(2020, 1, 1, 0, 0));
  EXPECT_EQ(Due(At(2024, 5, 2, 12, 0)), Keys{});

  ASSERT_EQ(m_events.DIC_DELIVERY_DATA().size(), 1u);
  const stEventDeliveryData& delivery = m_events.DIC_DELIVERY_DATA().at("DATED");
  EXPECT_TRUE(delivery.HAVE_DATE);
  EXPECT_EQ(delivery.LAST_REQUEST_TICKS, At(2024, 5, 1, 0, 0));
  m_events.CompleteDelivery();
  EXPECT_TRUE(m_events.DIC_DELIVERY_DATA().empty());
}

TEST_F(EventSystemTest, ADailyWindowPaysOncePerDayToTheMinute) {
  m_events.ReadData("NOON", kNoon);
  EXPECT_EQ(Due(At(2024, 5, 1, 11, 59, 59)), Keys{});
  EXPECT_EQ(Due(At(2024, 5, 1, 13, 0, 59)), Keys{"NOON"});
  EXPECT_EQ(Due(At(2024, 5, 1, 13, 1)), Keys{});
  m_events.CompleteEvent("NOON", false, false);
  EXPECT_TRUE(m_events.DIC_DELIVERY_DATA().empty());
  EXPECT_EQ(Due(At(2024, 5, 1, 12, 30)), Keys{});
  EXPECT_EQ(Due(At(2024, 5, 2, 12, 30)), Keys{"NOON"});

  // A stored write drops its own day's delivery only: the next day's payment stays pending.
  m_events.CompleteEvent("NOON", false, true);
  Due(At(2024, 5, 3, 12, 30));
  m_events.CompleteEvent("NOON", false, true);
  m_events.CompleteDelivery("NOON", At(2024, 5, 2, 0, 0));
  ASSERT_EQ(m_events.DIC_DELIVERY_DATA().size(), 1u);
  m_events.CompleteDelivery("NOON", At(2024, 5, 3, 0, 0));
  EXPECT_TRUE(m_events.DIC_DELIVERY_DATA().empty());
}

TEST_F(EventSystemTest, DatedEventsComeFirstAndBadRecordsAreSkipped) {
  m_events.ReadData("NOON", kNoon);
  m_events.ReadData("DATED", kDated);
  m_events.ReadData("TEXT", "\"no object\"");
  m_events.ReadData("BROKEN", "{");
  m_events.ReadData("EMPTY", "");
  // One date only: a daily window whose ticks hold the date, so it never pays.
  m_events.ReadData("HALF",
                    R"({"EVENT_TYPE": 1, "START_DATE": "2024-05-01", "START_TIME": "12:00", "END_TIME": "13:00"})");
  // A time whose ticks overflow the date's is no window at all.
  m_events.ReadData("HUGE", R"({"EVENT_TYPE": 1, "START_DATE": "2024-05-01", "END_DATE": "2024-05-03",
                                "END_TIME": "255000000:0"})");
  EXPECT_EQ(m_events.LIST_EVENT().size(), 4u);
  EXPECT_EQ(Due(At(2024, 5, 1, 12, 30)), (Keys{"DATED", "NOON"}));

  // The first completion date read for a key stays.
  m_events.ReadCompleteEvent("NOON", At(2024, 5, 1, 0, 0));
  m_events.ReadCompleteEvent("NOON", At(2020, 1, 1, 0, 0));
  EXPECT_TRUE(m_events.IsCompleteEvent("NOON", false));
  m_events.RemoveData("DATED");
  EXPECT_EQ(m_events.LIST_EVENT().size(), 3u);
}

}  // namespace
