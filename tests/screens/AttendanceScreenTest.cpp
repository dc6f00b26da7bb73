// The attendance calendar screens and badges: which cells can be taken, the receive button, the
// progress and count texts, and the three badges, all read from the player's records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/common/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/missions/UI_Month_Attend.h"

namespace {

using Status = eAttendGridItemStatus;

// Checks the attendance calendars and their badges against a clock and records that each test sets
// itself. Reward tables come from the fixture, Hold adds a record to the player's shared
// attendance manager, and Screen builds a calendar whose cell states, labels and button are then
// read. Calendar and badge both depend on the current server time, so the clock is set first, and
// an existing screen needs a Refresh after the clock or a record changes. Dates are passed as
// DateTime ticks.
int64_t At(int nYear, int nMonth, int nDay, int nHour = 0) {
  return DateTime::FromDate(nYear, nMonth, nDay, nHour).Ticks();
}

// Returns a bare "name":[...] member without outer braces, so that several can be joined with
// commas inside one table object. INDEX counts from 1.
std::string RewardRows(const char* szName, int nRows) {
  std::string strRows = std::string("\"") + szName + "\":[";
  for (int n = 1; n <= nRows; ++n) {
    if (n > 1) strRows += ',';
    strRows += R"({"INDEX":)" + std::to_string(n) + R"(,"ITEM_TKEY":"GOLD","COUNT":1500})";
  }
  return strRows + "]";
}

class AttendanceScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterMissionsInstanceTypes();
    // The pieces form one JSON object: ATTEND first, then the R28 and R7 reward lists its rows
    // refer to. WEEK is open throughout 2026, while CLOSED ended in January 2025, before any date
    // the tests set.
    LoadTables({{"ATTENDANCE_TEMPLATE", R"({"ATTEND":[
        {"ATTEND_KEY":"APRIL","TYPE":"MONTH","MONTH":4,"ATTEND_REWARD_DATA":"R28"},
        {"ATTEND_KEY":"WEEK","TYPE":"PERIOD","START_DATE":"2026-01-01","END_DATE":"2026-12-31","ATTEND_REWARD_DATA":"R7"},
        {"ATTEND_KEY":"CLOSED","TYPE":"PERIOD","GROUP":1,"START_DATE":"2025-01-01","END_DATE":"2025-01-31",
         "ATTEND_REWARD_DATA":"R7"}],)" + RewardRows("R28", 28) +
                                            "," + RewardRows("R7", 7) + "}"},
                {"ITEM_TEMPLATE", R"({"S":{"GOLD":{"TYPE":1001}}})"}});
    UserManager::Instance()->SELF_USER_ID(7);
  }

  static AttendanceInstanceManager& Records() {
    return *UserManager::Instance()->GetSelf()->GetManager<AttendanceInstanceManager>();
  }
  // The meaning of lValue depends on the calendar type. For a month it is a set of day bits, so 5
  // (binary 101) marks days 1 and 3; for a period it is the number of rows taken, so 2 means the
  // first two. The id is the current record count plus one, which keeps ids distinct as long as
  // none is removed.
  static void Hold(const char* szKey, int64_t lValue, int64_t lDate) {
    Records().ReadData(R"({"ID":")" + std::to_string(Records().DIC_ATTENDANCE_INSTANCE_DATA().Size() + 1) +
                       R"(","TKEY":")" + szKey + R"(","VALUE":)" + std::to_string(lValue) + R"(,"DATE":)" +
                       std::to_string(lDate) + "}");
  }
  // nCells is how many cells are built, which may exceed the reward rows; Refresh then decides
  // which of them show.
  UI_Month_Attend_Handler* Screen(eAttendanceType eType, eAttendanceGroup eGroup, int32_t nCells) {
    engine::GameObject* pRoot = engine::GameObject::Create("Calendar");
    pRoot->AddComponent<ui::RectTransform>();
    UI_Month_Attend_Handler::BuildCalendar(*pRoot, eType, eGroup, nCells, "");
    auto* pScreen = pRoot->GetComponent<UI_Month_Attend_Handler>();
    pScreen->Refresh();
    return pScreen;
  }
  // The shown cells' states, in order.
  static std::vector<Status> States(const UI_Month_Attend_Handler& screen) {
    std::vector<Status> listState;
    // Hidden cells are left out, so the size of the result is the number of rows on show, and it
    // is empty when there is no calendar.
    for (const auto& hCell : screen.m_listCell) {
      if (hCell->GetGameObject()->ActiveSelf()) listState.push_back(hCell->STATUS());
    }
    return listState;
  }
  template <class TBadge>
  static bool Lit() {
    engine::GameObject* pObject = engine::GameObject::Create("Badge");
    // The badge sits on an inactive object and its check is run by hand. Begin is the only push
    // the routine gets, so the marker has to be settled by the time it returns. The marker's
    // parent is inactive, which is why ActiveSelf is read below: ActiveInHierarchy would be false
    // either way.
    pObject->SetActive(false);
    auto* pBadge = pObject->AddComponent<TBadge>();
    pBadge->m_RedPointObject = engine::GameObject::Create("Marker", pObject->GetTransform());
    engine::Routine check = pBadge->CheckRedPoint();
    check.Begin();
    return pBadge->m_RedPointObject->ActiveSelf();
  }
};

TEST_F(AttendanceScreenTest, AMonthWithoutARowForTodayOffersNothing) {
  // The 30th has a cell among the 31 built but no row among the 28 rewards, so there is nothing to
  // take that day.
  VornaTimeManager::Instance()->_RefreshTime(At(2026, 4, 30, 9));
  UI_Month_Attend_Handler* pScreen = Screen(eAttendanceType::MONTH, eAttendanceGroup::NORMAL, 31);
  const std::vector<Status> listState = States(*pScreen);
  ASSERT_EQ(listState.size(), 28u) << "cells without a row stay hidden";
  EXPECT_EQ(std::count(listState.begin(), listState.end(), Status::VALID_ANIMATION), 0);
  EXPECT_FALSE(pScreen->m_ReceiveButton->Interactable());
  EXPECT_FALSE(Lit<UI_RedPoint_MonthAttend>());

  // On the 3rd with days 1 and 3 taken last year: only today's cell, and the badge on.
  VornaTimeManager::Instance()->_RefreshTime(At(2026, 4, 3, 9));
  Hold("APRIL", 5, At(2025, 4, 3));
  pScreen->Refresh();
  EXPECT_EQ(States(*pScreen)[2], Status::VALID_ANIMATION);
  EXPECT_EQ(States(*pScreen)[0], Status::INCOMPLETE) << "last year's mark counts for nothing";
  // Last year's two marked days are not counted in the progress either.
  EXPECT_EQ(pScreen->m_ProgressLabel->Text(), "0/28");
  EXPECT_EQ(pScreen->m_listCell[0]->m_CountLabel->Text(), "x" + VornaGlobal::ConvertVornaNumber(1500, 0));
  EXPECT_EQ(pScreen->m_listCell[0]->m_DayLabel->Text(), "1");
  EXPECT_TRUE(pScreen->m_ReceiveButton->Interactable());
  EXPECT_TRUE(Lit<UI_RedPoint_MonthAttend>());
}

TEST_F(AttendanceScreenTest, APeriodTakenTodayWaitsForTheNextServerDay) {
  VornaTimeManager::Instance()->_RefreshTime(At(2026, 7, 2, 23));
  EXPECT_TRUE(Lit<UI_RedPoint_PeriodAttend>()) << "no record yet";
  // The record is stamped at midnight and the clock reads 23:00, so it is the calendar day that is
  // compared, not the exact time.
  Hold("WEEK", 2, At(2026, 7, 2));
  UI_Month_Attend_Handler* pScreen = Screen(eAttendanceType::PERIOD, eAttendanceGroup::NORMAL, 7);
  EXPECT_EQ(States(*pScreen),
            (std::vector<Status>{Status::COMPLETE, Status::COMPLETE, Status::INCOMPLETE, Status::INCOMPLETE,
                                 Status::INCOMPLETE, Status::INCOMPLETE, Status::INCOMPLETE}));
  EXPECT_EQ(pScreen->m_ProgressLabel->Text(), "2/7");
  EXPECT_FALSE(pScreen->m_ReceiveButton->Interactable());
  EXPECT_FALSE(Lit<UI_RedPoint_PeriodAttend>());

  // Only one hour after the previous clock, but past midnight: the next row opens with the new
  // day, not after 24 hours.
  VornaTimeManager::Instance()->_RefreshTime(At(2026, 7, 3, 0));
  pScreen->Refresh();
  EXPECT_EQ(States(*pScreen)[2], Status::VALID_ANIMATION);
  EXPECT_TRUE(pScreen->m_ReceiveButton->Interactable());
  EXPECT_TRUE(Lit<UI_RedPoint_PeriodAttend>());

  // Every row taken: all complete, nothing offered, the badge off.
  Records().GetInstanceData(AttendanceTemplateManager::Instance()->GetTemplateData("WEEK"))->ATTEND_VALUE(7);
  pScreen->Refresh();
  EXPECT_EQ(States(*pScreen), std::vector<Status>(7, Status::COMPLETE));
  EXPECT_FALSE(pScreen->m_ReceiveButton->Interactable());
  EXPECT_FALSE(Lit<UI_RedPoint_PeriodAttend>());
}

TEST_F(AttendanceScreenTest, TheSpecialScreenAndBadgeFollowTheHeldRecordWhateverItsWindow) {
  VornaTimeManager::Instance()->_RefreshTime(At(2026, 7, 3, 9));
  UI_Month_Attend_Handler* pScreen = Screen(eAttendanceType::PERIOD, eAttendanceGroup::SPECIAL, 15);
  EXPECT_TRUE(States(*pScreen).empty()) << "no special record, no calendar";
  // Unlike the period badge, which is lit when no record exists yet, this one needs a held record.
  EXPECT_FALSE(Lit<UI_RedPoint_SpecialAttend>());
  // The window closed long before the clock's date, yet the held record brings up its 7 rows. With
  // one row taken, the second cell, index 1, is on offer.
  Hold("CLOSED", 1, At(2025, 1, 20));
  pScreen->Refresh();
  EXPECT_EQ(States(*pScreen).size(), 7u);
  EXPECT_EQ(States(*pScreen)[1], Status::VALID_ANIMATION);
  EXPECT_TRUE(Lit<UI_RedPoint_SpecialAttend>());
}

}  // namespace
