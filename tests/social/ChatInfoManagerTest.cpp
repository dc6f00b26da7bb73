/*
 * Checks how the chat settings and block rows are read from table JSON, and how the report records
 * kept per user behave. The table tests either load through the fixture and read the shared
 * ChatInfoManager, or feed text straight into a local one. The record tests apply sections to a
 * ChatInfoInstanceManager, or set up one record by hand, and look at the result. The clock and the
 * shared ChatInfoManager are set before a record is asked about its reports, since its answers
 * depend on both.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/GameDataManager.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "platform/common/DateTime.h"
#include "platform/device/Files.h"
#include "social/ChatInfoInstanceManager.h"
#include "social/ChatInfoManager.h"
#include "support/PackedContent.h"

namespace {

class ChatInfoManagerTest : public DataFixture {};

TEST_F(ChatInfoManagerTest, TheFirstInfoRowAndEveryBlockRowAreRead) {
  // The 7 is no object and is passed over, so the first object row supplies the settings and the
  // row with 9 is ignored. In BLOCK the null is skipped, leaving two rows, and the missing
  // BLOCK_MINUTE reads as 0.
  LoadTables({{"CHAT_INFO", R"({
      "CHAT_INFO":[7,{"MAX_REPORT_COUNT":5,"RETRY_REPORT_HOUR":24,"GM":["GM_VORNA"]},{"MAX_REPORT_COUNT":9}],
      "BLOCK":[{"START_BLOCK_NUM":1,"END_BLOCK_NUM":3,"BLOCK_MINUTE":60},null,{"START_BLOCK_NUM":4,"END_BLOCK_NUM":10}]})"}});
  const ChatInfoManager* pManager = ChatInfoManager::Instance();
  EXPECT_EQ(pManager->CHAT_INFO_DATA().MAX_REPORT_COUNT, 5);
  EXPECT_EQ(pManager->CHAT_INFO_DATA().RETRY_REPORT_HOUR, 24);
  EXPECT_EQ(pManager->CHAT_INFO_DATA().MAX_BLOCK_COUNT, 0);
  EXPECT_TRUE(pManager->IsGM("GM_VORNA"));
  EXPECT_FALSE(pManager->IsGM("gm_vorna"));
  ASSERT_EQ(pManager->LIST_BLOCK_INFO().size(), 2u);
  EXPECT_EQ(pManager->LIST_BLOCK_INFO()[0].BLOCK_MINUTE, 60);
  EXPECT_EQ(pManager->LIST_BLOCK_INFO()[1].BLOCK_MINUTE, 0);
}

TEST_F(ChatInfoManagerTest, ASheetThatIsNotAnArrayEndsTheReadAndIsLogged) {
  ChatInfoManager manager;
  // BLOCK is read before the bad sheet and stays; CHAT_INFO comes after it and is not reached, so
  // its count stays 0 and its GM list unset.
  manager._LoadChatInfo(
      R"({"BLOCK":[{"BLOCK_MINUTE":5}],"BROKEN":{},"CHAT_INFO":[{"MAX_REPORT_COUNT":5,"GM":["A"]}]})");
  EXPECT_EQ(manager.LIST_BLOCK_INFO().size(), 1u);
  EXPECT_EQ(manager.CHAT_INFO_DATA().MAX_REPORT_COUNT, 0);
  EXPECT_FALSE(manager.CHAT_INFO_DATA().LIST_GM.has_value());
  EXPECT_FALSE(manager.IsGM("A"));
  EXPECT_TRUE(LoggedContaining("BROKEN"));
}

TEST_F(ChatInfoManagerTest, BlockMinutesSumTheRowOfEveryNewCount) {
  ChatInfoManager manager;
  manager._LoadChatInfo(R"({"BLOCK":[{"START_BLOCK_NUM":1,"END_BLOCK_NUM":2,"BLOCK_MINUTE":10},
      {"START_BLOCK_NUM":3,"END_BLOCK_NUM":5,"BLOCK_MINUTE":60},{"START_BLOCK_NUM":1,"END_BLOCK_NUM":9,"BLOCK_MINUTE":7}]})");
  // Both ends count: 2 gives 10, then 3 and 4 give 60 each. The last row also covers these counts,
  // but the earlier row wins and its 7 is not added.
  EXPECT_EQ(manager.GetBlockMinute(2, 4), 10 + 60 + 60);
  // Equal counts give 0 even though a rising range includes its start.
  EXPECT_EQ(manager.GetBlockMinute(4, 4), 0);
  EXPECT_EQ(manager.GetBlockMinute(5, 3), 0);
  EXPECT_EQ(manager.GetBlockMinute(8, 12), 7 + 7);  // counts no row covers add nothing
}

// A standing as the community server sends it: numbers as numbers or text, bad report keys
// skipped, the reports kept when a later section leaves them out.
TEST_F(ChatInfoManagerTest, ChatInfoSectionsUpdateTheRecordOfTheirIdInPlace) {
  ChatInfoInstanceManager records;
  EXPECT_EQ(records.ApplyChatInfo(json::Parse("[1]").m_Node), nullptr);
  EXPECT_EQ(records.ApplyChatInfo(nullptr), nullptr);
  ChatInfoInstanceData* pRecord = records.ApplyChatInfo(json::Parse(R"({"ID":"42","SEND_REPORT_COUNT":2,
      "SEND_INIT_DATE":"100","RECEIVE_REPORT_COUNT":"3","BLOCK_TICKS":900,"REPORT_USER":{"7":50,"x7":60,"8":"70"}})")
                                                            .m_Node);
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->UNIQUE_ID(), 42);
  EXPECT_EQ(pRecord->SEND_INIT_DATE_TICKS(), 100);
  EXPECT_EQ(pRecord->RECEIVE_REPORT_COUNT(), 3);
  EXPECT_EQ(pRecord->CHAT_BLOCK_TICKS(), 900);
  EXPECT_EQ(pRecord->DIC_REPORT_USER(), (std::map<int64_t, int64_t>{{7, 50}, {8, 70}}));

  // The numeric ID finds the record made from the text "42", so pointers handed out earlier still
  // refer to it.
  EXPECT_EQ(records.ApplyChatInfo(json::Parse(R"({"ID":42,"SEND_REPORT_COUNT":3})").m_Node), pRecord);
  EXPECT_EQ(records.DIC_CHAT_INFO_INSTANCE_DATA().size(), 1u);
  EXPECT_EQ(pRecord->SEND_REPORT_COUNT(), 3);
  // BLOCK_TICKS was left out this time, which resets the earlier 900 to 0.
  EXPECT_EQ(pRecord->CHAT_BLOCK_TICKS(), 0);
  EXPECT_EQ(pRecord->DIC_REPORT_USER().size(), 2u);
  EXPECT_TRUE(records.HasUser(42));
  EXPECT_EQ(records.AddNewUser(42), pRecord);
  EXPECT_EQ(records.AddNewUser(43)->UNIQUE_ID(), 43);

  ChatInfoInstanceData copy;
  ASSERT_TRUE(copy.Parse(pRecord->ToDictionary()));
  EXPECT_EQ(copy.ToDictionary()->ToString(), pRecord->ToDictionary()->ToString());
}

TEST_F(ChatInfoManagerTest, TheReportsLeftCountOnlyTodaysReports) {
  VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(2026, 2, 12).Ticks() + 5 * DateTime::kTicksPerHour);
  const int64_t lToday = DateTime::FromDate(2026, 2, 12).Ticks();
  ASSERT_EQ(VornaTimeManager::Instance()->TODAY_DATE_TICKS(), lToday);
  ChatInfoInstanceData record(1);
  record.SEND_REPORT_COUNT(7);
  // With a start date one day back, the 7 sent reports no longer count and the full 5 are left.
  record.SEND_INIT_DATE_TICKS(lToday - DateTime::kTicksPerSecond * 86400);
  EXPECT_EQ(record.GetRestSendReportCount(5), 5);
  record.SEND_INIT_DATE_TICKS(lToday);
  // 7 sent today against a limit of 5 stops at 0 rather than going to -2.
  EXPECT_EQ(record.GetRestSendReportCount(5), 0);
  record.SEND_REPORT_COUNT(2);
  EXPECT_EQ(record.GetRestSendReportCount(5), 3);

  ChatInfoManager::Instance()->_LoadChatInfo(R"({"CHAT_INFO":[{"RETRY_REPORT_HOUR":2}]})");
  record.SetReportUser(7, 0);
  record.SetReportUser(8, ChatInfoInstanceData::kHourTicks);
  // At two hours and one tick, the report from tick 0 is past the two-hour limit and goes, while
  // the one from hour one stays. The result tells whether anything was removed, so the same call
  // again gives false.
  EXPECT_TRUE(record.RefreshReportUser(2 * ChatInfoInstanceData::kHourTicks + 1));
  EXPECT_EQ(record.DIC_REPORT_USER(), (std::map<int64_t, int64_t>{{8, ChatInfoInstanceData::kHourTicks}}));
  EXPECT_FALSE(record.RefreshReportUser(2 * ChatInfoInstanceData::kHourTicks + 1));
}

// The game's own tables, as the build packs them.
TEST_F(ChatInfoManagerTest, ThePackedContentLoadsWithoutTableErrors) {
  ASSERT_TRUE(LoadPackedGameData());
  EXPECT_GT(ChatInfoManager::Instance()->CHAT_INFO_DATA().MAX_REPORT_COUNT, 0);
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
}

}  // namespace
