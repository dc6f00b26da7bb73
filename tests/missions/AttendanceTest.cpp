// Attendance calendars: the player's records and their forms, the calendar lookups with the
// special grant's choice, and the check-in request as a table of starting records, clock, request,
// result and changed records.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/common/DateTime.h"
#include "server/PacketTableFixture.h"
#include "support/TempFolder.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// Ticks of a date at a full hour. Clock values and stored check-in dates both come from here, so
// they compare directly.
int64_t At(int nYear, int nMonth, int nDay, int nHour = 0) {
  return DateTime::FromDate(nYear, nMonth, nDay, nHour).Ticks();
}
// Sets the shared time manager's clock, which then holds until the next call. Tests call it before
// anything that depends on the current day.
void SetNow(int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); }

// Builds one reward table as a JSON member without outer braces, ready to be joined to others by
// commas. Row n pays n * 10 GOLD, so the count in a mail tells which row was paid: 30 means row 3.
std::string Rows(const char* szName, int nRows) {
  std::string strRows = std::string("\"") + szName + "\":[";
  for (int n = 1; n <= nRows; ++n) {
    if (n > 1) strRows += ',';
    strRows += R"({"INDEX":)" + std::to_string(n) + R"(,"ITEM_TKEY":"GOLD","COUNT":)" + std::to_string(n * 10) +
               R"(,"POST_TITLE":"T_DAY","POST_DESC":"desc as stored"})";
  }
  return strRows + "]";
}

// May with 30 rows, April with 28; a period of 7 rows through 2026; one ending on 2026-06-10; one
// without dates; one without rows; special calendars for new players (two of priority 1) and for
// returning ones.
std::string Calendars() {
  // Calendars name their reward table in ATTEND_REWARD_DATA, and "GONE" has none. CLOSED would
  // accept players up to level 99, so its past dates are what keeps it from being chosen. NEW_A is
  // the one calendar with HIDE set. The closing NOT_A_TABLE number shows that loading gets past a
  // member that is not a list.
  return R"({"ATTEND":[
    {"ATTEND_KEY":"MAY","TYPE":"MONTH","MONTH":5,"ATTEND_REWARD_DATA":"R30"},
    {"ATTEND_KEY":"APRIL","TYPE":"MONTH","MONTH":4,"ATTEND_REWARD_DATA":"R28"},
    {"ATTEND_KEY":"WEEK","TYPE":"PERIOD","START_DATE":"2026-01-01","END_DATE":"2026-12-31","ATTEND_REWARD_DATA":"R7"},
    {"ATTEND_KEY":"ENDS","TYPE":"PERIOD","START_DATE":"2026-06-01","END_DATE":"2026-06-10","ATTEND_REWARD_DATA":"R7"},
    {"ATTEND_KEY":"UNDATED","TYPE":"PERIOD","ATTEND_REWARD_DATA":"R7"},
    {"ATTEND_KEY":"NO_ROWS","TYPE":"PERIOD","START_DATE":"2026-01-01","END_DATE":"2026-12-31","ATTEND_REWARD_DATA":"GONE"},
    {"ATTEND_KEY":"RETURN","TYPE":"PERIOD","GROUP":1,"START_DATE":"2026-01-01","END_DATE":"2026-12-31",
     "RETURN_DATE":7,"PRIORITY":0,"ATTEND_REWARD_DATA":"R7"},
    {"ATTEND_KEY":"NEW_A","TYPE":"PERIOD","GROUP":1,"START_DATE":"2026-01-01","END_DATE":"2026-12-31",
     "NEW_ATTEND_LEVEL":5,"PRIORITY":1,"HIDE":1,"ATTEND_REWARD_DATA":"R7"},
    {"ATTEND_KEY":"NEW_B","TYPE":"PERIOD","GROUP":1,"START_DATE":"2026-01-01","END_DATE":"2026-12-31",
     "NEW_ATTEND_LEVEL":5,"PRIORITY":1,"ATTEND_REWARD_DATA":"R7"},
    {"ATTEND_KEY":"CLOSED","TYPE":"PERIOD","GROUP":1,"START_DATE":"2025-01-01","END_DATE":"2025-01-31",
     "NEW_ATTEND_LEVEL":99,"ATTEND_REWARD_DATA":"R7"}],
  )" + Rows("R30", 30) +
         "," + Rows("R28", 28) + "," + Rows("R7", 7) + R"(, "NOT_A_TABLE": 3})";
}

class AttendanceTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // The remote log keeps its mail lines in the data folder.
    m_pDevice->m_strDataPath = m_folder.Path();
    LoadTables({{"ATTENDANCE_TEMPLATE", Calendars()}});
    // The placeholder appears twice so that mail titles prove both are filled: row 2 reads "Day 2
    // of 2".
    StringTableManager::Instance()->_LoadStringTable(R"([{"KEY":"T_DAY","ENGLISH":"Day {0} of {0}"}])");
    RegisterMissionsInstanceTypes();
    RegisterMissionsPacketHandlers();
    MakeServer(true);
  }

  // Tests compare calendars by address, so expected values are fetched from the same manager the
  // code under test uses.
  static const AttendanceTemplateData* Calendar(const char* szKey) {
    return AttendanceTemplateManager::Instance()->GetTemplateData(szKey);
  }
  static AttendanceInstanceManager& Records(BaseDataBase& store) {
    return *store.GetManager<AttendanceInstanceManager>();
  }
  // A held record of the calendar, owed to nobody.
  static AttendanceInstanceData* Hold(BaseDataBase& store, const char* szKey, int64_t lValue, int64_t lDate) {
    // What lValue means depends on the calendar: for a month it is a bit per day, for a period the
    // number of rows taken. The id is fixed at 77, so a store should be given one such record at
    // most.
    AttendanceInstanceData* pRecord =
        Records(store).ReadData(R"({"ID":"77","TKEY":")" + std::string(szKey) + R"(","VALUE":)" +
                                std::to_string(lValue) + R"(,"DATE":)" + std::to_string(lDate) + "}");
    // Reading a record marks it as changed. Without this reset the starting record would look like
    // a change made by the request.
    pRecord->MODIFIER(false);
    return pRecord;
  }
  // The key is pasted in unescaped, so it must not contain quotes or backslashes.
  static std::string Attend(const std::string& strKey) { return R"({"STRING_DATA_1":{"STRING":")" + strKey + R"("}})"; }
  // Returns -1 when the answer has no day section, which no real day of the month can equal.
  static int32_t Day(const json::NodePtr& answer) {
    const json::NodePtr day = answer->Get(GetPacketBodyTypeName(Body::SERVER_INT_DATA_1));
    return day ? static_cast<int32_t>(day->AsLong()) : -1;
  }
  // Each mail as "title|desc|key|count".
  static std::vector<std::string> Mails(BaseDataBase& store) {
    // Follows the post box's own iteration order. Later tests compare the whole list and use
    // back() for the newest mail, so they depend on mails being listed in the order they were
    // added.
    std::vector<std::string> listMail;
    for (const auto& [lID, pMail] : store.GetManager<PostBoxInstanceManager>()->DIC_POSTBOX_INSTANCE_DATA()) {
      listMail.push_back(pMail->TITLE() + "|" + pMail->DESC() + "|" + pMail->REWARD_TKEY() + "|" +
                         std::to_string(static_cast<int>(pMail->REWARD_COUNT())));
    }
    return listMail;
  }
  json::NodePtr CheckIn(const std::string& strKey) { return Send(Msg::ATTEND, json::Parse(Attend(strKey)).m_Node); }

  TempFolder m_folder;
};

using Mail = std::vector<std::string>;

TEST_F(AttendanceTest, RecordsKeepTheirFormsAndAreFoundByCalendarMonthAndGroup) {
  AttendanceInstanceManager records;
  const AttendanceInstanceData* pRecord = records.ReadData(R"({"ID":"9","TKEY":"MAY","VALUE":5,"DATE":20})");
  ASSERT_NE(pRecord, nullptr);
  // A record that was read is marked as changed but not as fresh; one made by AddInstanceData
  // further down is fresh.
  EXPECT_FALSE(pRecord->FRESH_DATA());
  EXPECT_TRUE(pRecord->MODIFIER());
  EXPECT_EQ(pRecord->ATTEND_TEMPLATE_DATA(), Calendar("MAY"));
  EXPECT_EQ(pRecord->ToString(), R"({"ID":"9","TKEY":"MAY","VALUE":5,"DATE":20})");
  // The statement's parameters are positional, so their order matters as much as their values. The
  // row form of ReadData below takes id, value, key and date in this same order.
  const stDBStatement row = pRecord->GetSaveQuery(3);
  ASSERT_EQ(row.PARAMS.size(), 5u) << "user id, id, value, calendar key, date";
  EXPECT_EQ(row.PARAMS[1], AnyValue(int64_t{9}));
  EXPECT_EQ(row.PARAMS[2], AnyValue(int64_t{5}));
  EXPECT_EQ(row.PARAMS[3], AnyValue(std::string("MAY")));
  EXPECT_EQ(row.PARAMS[4], AnyValue(int64_t{20}));

  // A file row reads back the same; a record of a calendar the table lacks is kept and skipped.
  const AttendanceInstanceData* pRow = records.ReadData(10, 2, "NEW_A", 30);
  ASSERT_NE(pRow, nullptr);
  EXPECT_TRUE(pRow->MODIFIER());
  EXPECT_FALSE(pRow->FRESH_DATA());
  // The record counts towards the size of 3, but having no calendar it stays out of the group
  // lookup below.
  ASSERT_NE(records.ReadData(R"({"ID":"11","TKEY":"GONE"})"), nullptr);
  EXPECT_EQ(records.DIC_ATTENDANCE_INSTANCE_DATA().Size(), 3u);
  EXPECT_EQ(records.GetInstanceData(Calendar("MAY")), pRecord);
  // The int32_t overload looks up by month: 5 finds the May record, while 4 finds nothing because
  // no April record is held, although the table has an April calendar.
  EXPECT_EQ(records.GetInstanceData(int32_t{5}), pRecord);
  EXPECT_EQ(records.GetInstanceData(int32_t{4}), nullptr);
  // NEW_A is in group 1, so it answers for SPECIAL and is absent from the NORMAL list, which
  // leaves MAY there.
  EXPECT_EQ(records.GetInstanceData(eAttendanceGroup::SPECIAL), pRow);
  EXPECT_EQ(records.GetInstanceDatas(eAttendanceGroup::NORMAL).size(), 1u) << "the unknown calendar is skipped";
  EXPECT_EQ(records.GetInstanceData(static_cast<const AttendanceTemplateData*>(nullptr)), nullptr);

  EXPECT_EQ(records.AddInstanceData(static_cast<const AttendanceTemplateData*>(nullptr)), nullptr);
  AttendanceInstanceData* pNew = records.AddInstanceData(Calendar("WEEK"));
  ASSERT_NE(pNew, nullptr);
  EXPECT_TRUE(pNew->FRESH_DATA());
  EXPECT_EQ(pNew->ATTEND_TEMPLATE_KEY(), "WEEK");
  // Removal takes the record out of the lookups and leaves an entry among the deleted ones, even
  // for a record that was still fresh.
  records.RemoveInstanceData(pNew->UNIQUE_ID());
  EXPECT_EQ(records.GetInstanceData(Calendar("WEEK")), nullptr);
  EXPECT_EQ(records.DIC_DELETE_DATA().size(), 1u);
}

TEST_F(AttendanceTest, MonthMarksCountOnlyInTheMonthOfTheLastCheckIn) {
  AttendanceInstanceManager records;
  SetNow(At(2026, 5, 3, 9));
  // Days 1 and 3 of May 2025, taken a year ago.
  AttendanceInstanceData* pRecord = records.ReadData(R"({"ID":"1","TKEY":"MAY","VALUE":5})");
  pRecord->LAST_ATTEND_DATE(At(2025, 5, 3));
  // The bit for day 1 is set in the value 5 (1 + 4), but the last check-in was in May 2025. The
  // year has to match as well as the month.
  EXPECT_FALSE(pRecord->IsDayComplete(1));
  EXPECT_FALSE(pRecord->IsCurrentComplete());
  ASSERT_TRUE(pRecord->SetAttend(3));
  // Day 3 is bit 2, hence 1 << 2 = 4. Had the old marks been kept, the value would still be 5.
  EXPECT_EQ(pRecord->ATTEND_VALUE(), 4) << "last year's marks are cleared before today's";
  // The clock stood at 09:00, but the stored date is the start of that day.
  EXPECT_EQ(pRecord->LAST_ATTEND_DATE(), At(2026, 5, 3));
  EXPECT_TRUE(pRecord->IsCurrentComplete());
  // Midnight exactly, the first moment of the next day. The mark for the 3rd remains, while
  // "current" now asks about the 4th.
  SetNow(At(2026, 5, 4, 0));
  EXPECT_TRUE(pRecord->IsDayComplete(3));
  EXPECT_FALSE(pRecord->IsCurrentComplete()) << "a new server day";
  stAttendanceReward reward;
  ASSERT_TRUE(pRecord->TodayRewardData(reward));
  // In a month calendar the row follows the day of the month, so the missed 2nd does not shift it.
  EXPECT_EQ(reward.INDEX, 4);

  // A period record: its next row, and hidden once every row of a hiding calendar is taken.
  AttendanceInstanceData* pSpecial = records.ReadData(R"({"ID":"2","TKEY":"NEW_A","VALUE":6})");
  ASSERT_TRUE(pSpecial->TodayRewardData(reward));
  // Here 6 is a count of rows taken, not a set of bits, so the next row is 7.
  EXPECT_EQ(reward.INDEX, 7);
  EXPECT_FALSE(pSpecial->IsHide());
  // The day passed in does not pick the row of a period: the count goes from 6 to 7, which
  // completes the calendar.
  pSpecial->SetAttend(4);
  EXPECT_TRUE(pSpecial->IsHide());
  EXPECT_FALSE(pSpecial->TodayRewardData(reward));
  // Without a calendar there is nothing to mark, so the check-in is refused.
  EXPECT_FALSE(records.ReadData(R"({"ID":"3","TKEY":"GONE"})")->SetAttend(1));
}

TEST_F(AttendanceTest, CurrentCalendarsAndTheSpecialGrantsChoice) {
  const AttendanceTemplateManager* pManager = AttendanceTemplateManager::Instance();
  // One tick before 10 June, when WEEK and ENDS are both open. WEEK, which comes first in the
  // table, is the one expected.
  SetNow(At(2026, 6, 10, 0) - 1);
  EXPECT_EQ(pManager->GetCurrentMonthAttend(), nullptr) << "no June calendar";
  EXPECT_EQ(pManager->GetCurrentPeriodAttend(), Calendar("WEEK"));
  SetNow(At(2026, 5, 31, 23));
  EXPECT_EQ(pManager->GetCurrentMonthAttend(), Calendar("MAY"));

  // A null m_szExpect means that no special calendar applies.
  struct stCase {
    const char* m_szName;
    int32_t m_nLevel;
    int64_t m_lLastRequest;
    const char* m_szExpect;
  };
  // Must be the same moment as the clock set above, because the time away is measured from the
  // last request to now.
  const int64_t lNow = At(2026, 5, 31, 23);
  // The two limits differ: level 5 still counts as new, whereas exactly 7 days away does not yet
  // count as returning and one tick more does. In the last row both kinds match, and RETURN wins
  // because priority 0 goes ahead of 1.
  const std::vector<stCase> listCase = {
      {"level 5 is new; equal priorities take the first", 5, lNow, "NEW_A"},
      {"level 6 is not new, and seen today not returning", 6, lNow, nullptr},
      {"exactly 7 days away is not returning", 6, lNow - 7 * DateTime::kTicksPerDay, nullptr},
      {"longer than 7 days away returns", 6, lNow - 7 * DateTime::kTicksPerDay - 1, "RETURN"},
      {"returning outranks new by its priority", 1, lNow - 8 * DateTime::kTicksPerDay, "RETURN"},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szName);
    const AttendanceTemplateData* pExpect = c.m_szExpect ? Calendar(c.m_szExpect) : nullptr;
    EXPECT_EQ(pManager->GetCurrentSpecialAttend(c.m_nLevel, c.m_lLastRequest), pExpect);
  }
}

TEST_F(AttendanceTest, CheckInRequests) {
  // Rows set the clock in their own setup, so no row depends on the time left by the one before
  // it.
  auto At31May = [](BaseDataBase&) { SetNow(At(2026, 5, 31, 12)); };
  const std::vector<Body> kSections = {Body::POSTBOX_UPDATE, Body::ATTEND_UPDATE};
  RunRows(
      Msg::ATTEND,
      {
          {"unknown calendar", At31May, Attend("NOPE"), Result::UNKNOWN_ATTEND, {}, {}},
          {"a non-text key reads empty", At31May, R"({"STRING_DATA_1":{"STRING":7}})", Result::UNKNOWN_ATTEND, {}, {}},
          {"another month's calendar", At31May, Attend("APRIL"), Result::ATTEND_TIME_OVER, {}, {}},
          {"a period without dates", At31May, Attend("UNDATED"), Result::ATTEND_TIME_OVER, {}, {}},
          {"a special record past its window",
           [](BaseDataBase& store) {
             // The player already holds a record of this calendar, yet the closed window still
             // decides.
             SetNow(At(2026, 5, 31, 12));
             Hold(store, "CLOSED", 1, At(2025, 1, 2));
           },
           Attend("CLOSED"),
           Result::ATTEND_TIME_OVER,
           {},
           {}},
          {"twice on one server day",
           [](BaseDataBase& store) {
             SetNow(At(2026, 5, 31, 23));
             // The value 0 has no day marked, so the refusal rests on the last check-in date
             // alone. The times are 23 hours apart but fall on one day.
             Hold(store, "MAY", 0, At(2026, 5, 31));
           },
           Attend("MAY"),
           Result::ATTEND_ALREADY,
           {Body::ATTEND_UPDATE},
           {}},
          {"every period row taken",
           [](BaseDataBase& store) {
             SetNow(At(2026, 5, 31, 12));
             // All 7 rows are taken, and the last check-in was weeks earlier, so the day is not
             // what blocks this one.
             Hold(store, "WEEK", 7, At(2026, 5, 1));
           },
           Attend("WEEK"),
           Result::ATTEND_ALREADY,
           {Body::ATTEND_UPDATE},
           {}},
          {"the 31st with 30 rows counts and mails nothing", At31May, Attend("MAY"), Result::SUCCESS, kSections,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             EXPECT_EQ(Day(answer), 31);
             EXPECT_EQ(ResultOf(answer), Result::SUCCESS);
             // Success is sent by leaving the result section out, and ResultOf reads that absence
             // as SUCCESS.
             EXPECT_FALSE(answer->Has(GetPacketBodyTypeName(Body::PACKET_RESULT)));
             // The post box section is required by kSections even though it lists no mail here.
             EXPECT_EQ(UpdatedIds(answer, Body::POSTBOX_UPDATE).size(), 0u);
             const AttendanceInstanceData* pRecord = Records(store).GetInstanceData(Calendar("MAY"));
             ASSERT_NE(pRecord, nullptr);
             // Day 31 is bit 30. The mark is set although R30 has no row for that day.
             EXPECT_EQ(pRecord->ATTEND_VALUE(), int64_t{1} << 30);
             EXPECT_EQ(UpdatedIds(answer, Body::ATTEND_UPDATE), std::vector<std::string>{pRecord->UNIQUE_ID_STRING()});
           }},
          {"a period whose last day is today", [](BaseDataBase&) { SetNow(At(2026, 6, 10, 23)); }, Attend("ENDS"),
           Result::SUCCESS, kSections,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // The answer carries the day of the month, 10, while the mail shows row 1: a period
             // starts at its first row whenever the player begins.
             EXPECT_EQ(Day(answer), 10);
             EXPECT_EQ(Mails(store), (Mail{"Day 1 of 1|desc as stored|GOLD|10"}));
             EXPECT_EQ(UpdatedIds(answer, Body::POSTBOX_UPDATE).size(), 1u);
           }},
          // The one refusal that keeps a change: the record it made goes out with it.
          {"a period without rows keeps the record it made",
           At31May,
           Attend("NO_ROWS"),
           Result::ATTEND_ALREADY,
           {Body::ATTEND_UPDATE},
           [](const json::NodePtr& answer, BaseDataBase& store) {
             const AttendanceInstanceData* pRecord = Records(store).GetInstanceData(Calendar("NO_ROWS"));
             ASSERT_NE(pRecord, nullptr);
             // The record is created before the missing rows are noticed, so it stays with nothing
             // taken and no mail is sent.
             EXPECT_EQ(pRecord->ATTEND_VALUE(), 0);
             EXPECT_EQ(UpdatedIds(answer, Body::ATTEND_UPDATE), std::vector<std::string>{pRecord->UNIQUE_ID_STRING()});
             EXPECT_TRUE(Mails(store).empty());
           },
           true},
      });
}

TEST_F(AttendanceTest, APeriodPaysItsRowsInOrderOnePerServerDay) {
  // The gaps are deliberate. Days 1, 3 and 10 pay rows 1, 2 and 3, so a skipped day costs the
  // player no row.
  for (const int nDay : {1, 3, 10}) {
    SetNow(At(2026, 7, nDay, 8));
    EXPECT_EQ(ResultOf(CheckIn("WEEK")), Result::SUCCESS) << nDay;
    EXPECT_EQ(ResultOf(CheckIn("WEEK")), Result::ATTEND_ALREADY) << "again on day " << nDay;
  }
  EXPECT_EQ(Mails(Store()), (Mail{"Day 1 of 1|desc as stored|GOLD|10", "Day 2 of 2|desc as stored|GOLD|20",
                                  "Day 3 of 3|desc as stored|GOLD|30"}));
  // Four more days bring the total to 3 + 4 = 7, the length of the table. Midnight is enough for a
  // new day.
  for (int nDay = 11; nDay <= 14; ++nDay) {
    SetNow(At(2026, 7, nDay, 0));
    EXPECT_EQ(ResultOf(CheckIn("WEEK")), Result::SUCCESS) << nDay;
  }
  SetNow(At(2026, 7, 20, 0));
  EXPECT_EQ(ResultOf(CheckIn("WEEK")), Result::ATTEND_ALREADY) << "after the seventh row";
  // Seven mails after eleven requests: the refused ones added none.
  EXPECT_EQ(Mails(Store()).size(), 7u);

  // A year-old May mark does not block this May's day.
  SetNow(At(2026, 5, 3, 8));
  // The value 4 is the mark for day 3, the very day being claimed, but its date lies in the
  // previous year. If the year were ignored, this check-in would be refused.
  Hold(Store(), "MAY", 4, At(2025, 5, 3));
  const json::NodePtr answer = CheckIn("MAY");
  EXPECT_EQ(ResultOf(answer), Result::SUCCESS);
  EXPECT_EQ(Day(answer), 3);
  EXPECT_EQ(Mails(Store()).back(), "Day 3 of 3|desc as stored|GOLD|30");
}

}  // namespace
