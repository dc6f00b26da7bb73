#include <gtest/gtest.h>

#include <string>

#include "core/VornaTimeManager.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"
#include "support/CoreFixture.h"

namespace {

class StageRecordsTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterStageInstanceTypes();
  }
};

TEST_F(StageRecordsTest, AStageRecordReadsBackAndIsFiledByEpisode) {
  StageInstanceManager manager;
  StageInstanceData* pRecord = manager.ReadData(
      R"({"ID": 12, "EPISODE": 1, "ACT": 2, "STAGE": 57, "CLEAR_COUNT": 3, "START_TIME": 638400000000000000})");
  ASSERT_NE(pRecord, nullptr);
  EXPECT_FALSE(pRecord->FRESH_DATA());
  EXPECT_TRUE(pRecord->MODIFIER());
  EXPECT_EQ(pRecord->ToString(), R"({"ID":"12","EPISODE":1,"ACT":2,"STAGE":57,"CLEAR_COUNT":3,)"
                                 R"("START_TIME":638400000000000000,"COMPONENT":{}})");
  EXPECT_EQ(manager.GetStageInstanceData(12), pRecord);
  EXPECT_EQ(manager.GetStageInstanceData(1, 2), pRecord);
  EXPECT_EQ(manager.GetStageInstanceData(1, 1), nullptr);
  ASSERT_NE(manager.GetStageInstanceList(1), nullptr);
  EXPECT_EQ(manager.GetStageInstanceList(1)->size(), 1u);
  EXPECT_EQ(manager.GetStageInstanceList(2), nullptr);
  EXPECT_EQ(manager.ReadData(R"({"ID": "12", "EPISODE": 1, "ACT": 3})"), nullptr);

  // The manager form: the campaign team, 0 when missing.
  EXPECT_TRUE(manager.ReadManager(R"({"CAMPAIGN_TEAM": 2})"));
  EXPECT_EQ(manager.CAMPAIGN_TEAM_INSTANCE_TYPE(), 2);
  EXPECT_TRUE(manager.MODIFIER());
  EXPECT_EQ(manager.ToString(), R"({"CAMPAIGN_TEAM":2})");
  EXPECT_TRUE(manager.ReadManager("{}"));
  EXPECT_EQ(manager.CAMPAIGN_TEAM_INSTANCE_TYPE(), 0);
  EXPECT_FALSE(manager.ReadManager("[]"));
}

TEST_F(StageRecordsTest, TheDarkMageLevelReadsTheCampaignActOnly) {
  UserData user;
  user.MakeManager(eInstanceManagerUseTarget::CLIENT);
  StageInstanceManager* pStages = user.GetManager<StageInstanceManager>();
  ASSERT_NE(pStages, nullptr);
  pStages->ReadData(R"({"ID": 1, "EPISODE": 1, "ACT": 2, "STAGE": 90})");
  EXPECT_EQ(user.GetDarkMageLevel(), 1);
  pStages->ReadData(R"({"ID": 2, "EPISODE": 1, "ACT": 1, "STAGE": 57})");
  EXPECT_EQ(user.GetDarkMageLevel(), 5);
}

TEST_F(StageRecordsTest, TheAutoLevelUpIsActiveWhileItsEndLiesAhead) {
  VornaTimeManager::Instance()->_RefreshTime(638400000000000000);
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  UserData user;
  user.MakeManager(eInstanceManagerUseTarget::SERVER);
  AutoInstanceManager* pAuto = user.GetManager<AutoInstanceManager>();
  ASSERT_NE(pAuto, nullptr);
  EXPECT_FALSE(user.IsValidAuto());

  AutoInstanceData* pRecord =
      pAuto->AddInstanceData(AutoInstanceManager::CreateInstanceData(eAutoInstanceType::LEVEL_UP));
  ASSERT_NE(pRecord, nullptr);
  EXPECT_TRUE(pRecord->FRESH_DATA());
  EXPECT_TRUE(pRecord->MODIFIER());
  pRecord->END_TICKS(lNow);
  EXPECT_FALSE(user.IsValidAuto());
  pRecord->END_TICKS(lNow + 1);
  EXPECT_TRUE(user.IsValidAuto());

  const std::string strStored = pRecord->ToString();
  EXPECT_EQ(strStored, R"({"ID":")" + pRecord->UNIQUE_ID_STRING() + R"(","END_TIME":)" + std::to_string(lNow + 1) +
                           R"(,"AUTO_TYPE":0})");
  const int64_t lUniqueID = pRecord->UNIQUE_ID();
  pAuto->RemoveInstanceData(lUniqueID);
  EXPECT_FALSE(user.IsValidAuto());
  ASSERT_EQ(pAuto->DIC_DELETE_DATA().size(), 1u);
  pAuto->RemoveInstanceData(lUniqueID);
  EXPECT_EQ(pAuto->DIC_DELETE_DATA().size(), 1u);

  AutoInstanceData* pRead = pAuto->ReadData(strStored);
  ASSERT_NE(pRead, nullptr);
  EXPECT_FALSE(pRead->FRESH_DATA());
  EXPECT_EQ(pRead->END_TICKS(), lNow + 1);
  EXPECT_EQ(pAuto->GetInstanceData(eAutoInstanceType::LEVEL_UP), pRead);
  EXPECT_TRUE(user.IsValidAuto());
}

}  // namespace
