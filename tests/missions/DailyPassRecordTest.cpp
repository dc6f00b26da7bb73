// The daily-pass records: the stored form binds the pass to its template.

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"

namespace {

class DailyPassRecordTest : public DataFixture {};

TEST_F(DailyPassRecordTest, StoredPassesBindTheirTemplateAndAreFoundByItsKey) {
  LoadTables({{"DAILY_PASS_TEMPLATE", R"({"S":{"PASS_X3":{"DAYS":7,"TRIPLE_SPEED":1}}})"}});
  DailyPassInstanceManager passes;
  const DailyPassInstanceData* pPass = passes.ReadData(
      R"({"ID":"9","TEMPLATE":"PASS_X3","LAST_RECEIVE_DATE_TICKS":20,"START_DATE_TICKS":10,"RECEIVE_COUNT":2})");
  ASSERT_NE(pPass, nullptr);
  EXPECT_FALSE(pPass->FRESH_DATA());
  ASSERT_NE(pPass->DAILY_PASS_TEMPLATE(), nullptr);
  EXPECT_EQ(pPass->DAILY_PASS_TEMPLATE()->DAYS(), 7);
  EXPECT_EQ(pPass->ToString(),
            R"({"ID":"9","TEMPLATE":"PASS_X3","LAST_RECEIVE_DATE_TICKS":20,"START_DATE_TICKS":10,"RECEIVE_COUNT":2})");
  EXPECT_EQ(passes.GetInstanceData(std::string_view("PASS_X3")), pPass);
  EXPECT_EQ(passes.GetInstanceData(std::string_view("PASS_X2")), nullptr);

  // A pass whose template is gone keeps its key and has no template.
  const DailyPassInstanceData* pOrphan = passes.ReadData(R"({"ID":"10","TEMPLATE":"GONE"})");
  ASSERT_NE(pOrphan, nullptr);
  EXPECT_EQ(pOrphan->TEMPLATE_KEY(), "GONE");
  EXPECT_EQ(pOrphan->DAILY_PASS_TEMPLATE(), nullptr);
  EXPECT_EQ(passes.ReadData(R"({"ID":"9"})"), nullptr) << "an id held already";
  passes.RemoveInstanceData(9);
  EXPECT_EQ(passes.DBDeleteDataEnumerable(), (std::vector<int64_t>{9}));
}

}  // namespace
