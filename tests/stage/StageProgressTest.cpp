/*
 * Exercises how a stage record moves between stages, how it is created and found, and how it
 * becomes a database row and is read back. The fixture loads a table with two acts: episode 1 act
 * 1 with stages 1 to 10000, and episode 7000 act 2 with stages 5 to 9. A record whose episode and
 * act match a row is linked to that template and takes its limits from it; one without a match
 * keeps its plain numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/DataFixture.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

class StageProgressTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    LoadTables({{"STAGE_TEMPLATE", R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":10000},
                                           {"EPISODE_ID":7000,"ACT_ID":2,"LEVEL_MIN":5,"LEVEL_MAX":9}]})"}});
  }

  // A campaign record at a stage, its template linked.
  StageInstanceData* CampaignAt(int32_t nStage) {
    // Found first and added only when absent, so repeated calls within a test return the same
    // record with its stage set anew.
    StageInstanceData* pRecord = m_manager.GetStageInstanceData(1, 1);
    if (!pRecord) pRecord = m_manager.AddStageInstanceData(1, 1);
    pRecord->CURRENT_STAGE(nStage);
    return pRecord;
  }

  StageInstanceManager m_manager;
};

TEST_F(StageProgressTest, StageOperationsHoldTheActsBounds) {
  // Each case puts the record at m_nStart, applies one operation and expects m_nExpect twice: as
  // the returned value and as the stage stored in the record.
  struct stCase {
    const char* m_szName;
    int32_t m_nStart;
    int32_t (*m_fnOperate)(StageInstanceData&);
    int32_t m_nExpect;
  };
  // The caps come from LEVEL_MAX: 9998 + 5 would be 10003 and becomes 10000. In the second case 10
  // + INT32_MAX does not fit an int32_t, so the limit has to hold without relying on that 32-bit
  // sum.
  const stCase arrCase[] = {
      {"+5 caps at the last stage", 9998, [](StageInstanceData& r) { return r.IncreaseStageValue(5); }, 10000},
      {"a huge jump caps, never wraps", 10, [](StageInstanceData& r) { return r.IncreaseStageValue(INT32_MAX); },
       10000},
      {"decrease stops at the first stage", 1, [](StageInstanceData& r) { return r.DecreaseStageValue(); }, 1},
      {"decrease steps one back", 40, [](StageInstanceData& r) { return r.DecreaseStageValue(); }, 39},
      {"set caps at the last stage", 5, [](StageInstanceData& r) { return r.SetStageValue(12000); }, 10000},
      {"set has no lower bound", 5, [](StageInstanceData& r) { return r.SetStageValue(0); }, 0},
      {"init goes back to the first stage", 77,
       [](StageInstanceData& r) {
         // Reads the stage back itself, so that this case has the same int32_t signature as the
         // others.
         r.InitStageValue();
         return r.CURRENT_STAGE();
       },
       1},
  };
  for (const stCase& testCase : arrCase) {
    SCOPED_TRACE(testCase.m_szName);
    StageInstanceData* pRecord = CampaignAt(testCase.m_nStart);
    // Cleared after CampaignAt, so the flag checked below can only come from the operation. It is
    // expected even when the number stays put, as in the decrease from 1 to 1.
    pRecord->MODIFIER(false);
    EXPECT_EQ(testCase.m_fnOperate(*pRecord), testCase.m_nExpect);
    EXPECT_EQ(pRecord->CURRENT_STAGE(), testCase.m_nExpect);
    EXPECT_TRUE(pRecord->MODIFIER());
  }
  EXPECT_FALSE(CampaignAt(9999)->IS_MAX());
  EXPECT_TRUE(CampaignAt(10000)->IS_MAX());
}

TEST_F(StageProgressTest, ANewActStartsAtItsFirstStageAndIsFoundByItsTemplate) {
  StageInstanceData* pDungeon = m_manager.AddStageInstanceData(7000, 2);
  ASSERT_NE(pDungeon, nullptr);
  // The start is the act's LEVEL_MIN, 5 in the fixture's table, not a fixed 1.
  EXPECT_EQ(pDungeon->CURRENT_STAGE(), 5);
  EXPECT_EQ(pDungeon->TEMPLATE_DATA(), StageManager::Instance()->GetStage(eEpisodeType::DAILY_DUNGEON_BONE, 2));
  EXPECT_TRUE(pDungeon->FRESH_DATA());
  EXPECT_EQ(m_manager.GetStageInstanceData(pDungeon->TEMPLATE_DATA()), pDungeon);
  // The cast picks the overload that takes a template. A null template finds no record, although
  // one is filed.
  EXPECT_EQ(m_manager.GetStageInstanceData(static_cast<const StageTemplateData*>(nullptr)), nullptr);
  EXPECT_EQ(m_manager.AddStageInstanceData(7000, 3), nullptr) << "an act the tables do not know";
  // The refused act 3 has left nothing behind: the episode still lists only act 2.
  EXPECT_EQ(m_manager.GetStageInstanceList(7000)->size(), 1u);
}

TEST_F(StageProgressTest, AnUnknownActKeepsItsNumbersWithoutACap) {
  // Episode 1 has no act 9 in the table, so no limit applies: stage 20000 stays as read, and
  // adding 5 gives 20005 rather than act 1's cap of 10000.
  StageInstanceData* pRecord = m_manager.ReadData(R"({"ID":"31","EPISODE":1,"ACT":9,"STAGE":20000,"CLEAR_COUNT":4})");
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->TEMPLATE_DATA(), nullptr);
  EXPECT_EQ(pRecord->CURRENT_STAGE(), 20000);
  EXPECT_FALSE(pRecord->IS_MAX());
  EXPECT_EQ(pRecord->IncreaseStageValue(5), 20005);
  EXPECT_EQ(pRecord->SetStageValue(50000), 50000);
  EXPECT_EQ(pRecord->DecreaseStageValue(), 49999);
  // A known act read back is linked.
  StageInstanceData* pCampaign = m_manager.ReadData(R"({"ID":32,"EPISODE":1,"ACT":1,"STAGE":3})");
  ASSERT_NE(pCampaign, nullptr);
  EXPECT_NE(pCampaign->TEMPLATE_DATA(), nullptr);
}

TEST_F(StageProgressTest, LocalFileRowsAreBoundValuesThatReadBack) {
  StageInstanceData* pRecord = m_manager.ReadData(
      R"({"ID":"41","EPISODE":1,"ACT":1,"STAGE":57,"CLEAR_COUNT":2,"START_TIME":638400000000000000})");
  ASSERT_NE(pRecord, nullptr);
  const stDBStatement row = pRecord->GetSaveQuery(1234);
  EXPECT_EQ(row.QUERY, "INSERT OR REPLACE INTO STAGE_DATA VALUES (?,?,?,?,?,?,?,?)");
  ASSERT_EQ(row.PARAMS.size(), 8u);
  // Position matters, as the query has bare placeholders. The argument of GetSaveQuery is bound
  // first and the record's id second, as a number although the text form gave it as "41".
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[0]), 1234);
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[1]), 41);
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[4]), 57);
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[6]), 638400000000000000);

  StageInstanceManager readBack;
  // The same values in the order of the columns, without the leading 1234. Comparing the whole
  // text afterwards covers the fields not checked one by one above.
  StageInstanceData* pRow = readBack.ReadData(41, 1, 1, 57, 2, 638400000000000000, "");
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->ToString(), pRecord->ToString());
  EXPECT_NE(pRow->TEMPLATE_DATA(), nullptr);

  m_manager.CAMPAIGN_TEAM_INSTANCE_TYPE(2);
  const stDBStatement managerRow = m_manager.GetSaveQuery(1234);
  EXPECT_EQ(managerRow.QUERY, "INSERT OR REPLACE INTO STAGE_MANAGER VALUES (?,?)");
  ASSERT_EQ(managerRow.PARAMS.size(), 2u);
  readBack.ReadManager(managerRow.PARAMS);
  EXPECT_EQ(readBack.CAMPAIGN_TEAM_INSTANCE_TYPE(), 2);
  readBack.ReadManager(std::vector<AnyValue>{AnyValue(int64_t{1})});
  EXPECT_EQ(readBack.CAMPAIGN_TEAM_INSTANCE_TYPE(), 2) << "a row without the column changes nothing";
}

}  // namespace
