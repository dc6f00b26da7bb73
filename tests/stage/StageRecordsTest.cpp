/*
 * Follows stage and subscription records through their managers: reading, filing, lookup,
 * extension, removal and answer records. Some tests use a manager or record alone; others build a
 * UserData, whose GetDarkMageLevel and IsValidAuto draw on the managers that MakeManager creates.
 * Where the clock matters it is set by hand, so an end time can lie exactly on the present or one
 * tick after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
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
  // A record read from text is not fresh, yet it is marked as modified.
  EXPECT_FALSE(pRecord->FRESH_DATA());
  EXPECT_TRUE(pRecord->MODIFIER());
  EXPECT_EQ(pRecord->ToString(), R"({"ID":"12","EPISODE":1,"ACT":2,"STAGE":57,"CLEAR_COUNT":3,)"
                                 R"("START_TIME":638400000000000000,"COMPONENT":{}})");
  EXPECT_EQ(manager.GetStageInstanceData(12), pRecord);
  EXPECT_EQ(manager.GetStageInstanceData(1, 2), pRecord);
  EXPECT_EQ(manager.GetStageInstanceData(1, 1), nullptr);
  ASSERT_NE(manager.GetStageInstanceList(1), nullptr);
  EXPECT_EQ(manager.GetStageInstanceList(1)->size(), 1u);
  // An episode without records gives null, not an empty list, so callers have to test the pointer
  // before using it.
  EXPECT_EQ(manager.GetStageInstanceList(2), nullptr);
  // Id 12 is already filed, and the quoted "12" counts as the same id, so the second record is
  // refused even though its act differs.
  EXPECT_EQ(manager.ReadData(R"({"ID": "12", "EPISODE": 1, "ACT": 3})"), nullptr);

  // The manager form: the campaign team, 0 when missing.
  EXPECT_TRUE(manager.ReadManager(R"({"CAMPAIGN_TEAM": 2})"));
  EXPECT_EQ(manager.CAMPAIGN_TEAM_INSTANCE_TYPE(), 2);
  EXPECT_TRUE(manager.MODIFIER());
  EXPECT_EQ(manager.ToString(), R"({"CAMPAIGN_TEAM":2})");
  // An empty object is accepted and resets the team from 2 to 0, whereas an array is refused.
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
  // Act 2 alone leaves the level at 1, however high its stage. Once act 1 is read at stage 57 the
  // level is 5, and the stage 90 of act 2 still has no say.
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
  // The comparison is strict: an end equal to the current tick is already over, and one tick later
  // is still active.
  pRecord->END_TICKS(lNow);
  EXPECT_FALSE(user.IsValidAuto());
  pRecord->END_TICKS(lNow + 1);
  EXPECT_TRUE(user.IsValidAuto());

  const std::string strStored = pRecord->ToString();
  EXPECT_EQ(strStored, R"({"ID":")" + pRecord->UNIQUE_ID_STRING() + R"(","END_TIME":)" + std::to_string(lNow + 1) +
                           R"(,"AUTO_TYPE":0})");
  // The id and the stored text are both taken before the removal, so pRecord is not touched
  // afterwards.
  const int64_t lUniqueID = pRecord->UNIQUE_ID();
  pAuto->RemoveInstanceData(lUniqueID);
  EXPECT_FALSE(user.IsValidAuto());
  ASSERT_EQ(pAuto->DIC_DELETE_DATA().size(), 1u);
  // Removing the same id again neither fails nor enters it a second time in the deleted records.
  pAuto->RemoveInstanceData(lUniqueID);
  EXPECT_EQ(pAuto->DIC_DELETE_DATA().size(), 1u);

  // The stored text brings the subscription back after its removal, with the same end, and
  // IsValidAuto() holds again.
  AutoInstanceData* pRead = pAuto->ReadData(strStored);
  ASSERT_NE(pRead, nullptr);
  EXPECT_FALSE(pRead->FRESH_DATA());
  EXPECT_EQ(pRead->END_TICKS(), lNow + 1);
  EXPECT_EQ(pAuto->GetInstanceData(eAutoInstanceType::LEVEL_UP), pRead);
  EXPECT_TRUE(user.IsValidAuto());
}

TEST_F(StageRecordsTest, BuyingTimeExtendsARunningSubscriptionAndRestartsAnEndedOne) {
  constexpr int64_t kNow = 638400000000000000;
  // One day in ticks of 100 ns: 86,400 s times 10,000,000.
  constexpr int64_t kDay = 864'000'000'000;
  VornaTimeManager::Instance()->_RefreshTime(kNow);
  struct stCase {
    int64_t m_lEnd;
    int64_t m_lExpected;
  };
  // The added time counts from the later of the old end and now. An end 2 days ahead plus 7 days
  // gives now + 9 days; one 2 days past, or 0, gives now + 7 days. The last case would overflow,
  // as INT64_MAX - 1 day + 7 days exceeds the range, and is held at INT64_MAX.
  for (const stCase& c : {stCase{kNow + 2 * kDay, kNow + 9 * kDay},
                          {kNow - 2 * kDay, kNow + 7 * kDay},
                          {0, kNow + 7 * kDay},
                          {INT64_MAX - kDay, INT64_MAX}}) {
    EXPECT_EQ(ExtendSubscriptionEndTicks(c.m_lEnd, kNow, 7 * kDay), c.m_lExpected) << c.m_lEnd;
  }

  UserData user;
  user.MakeManager(eInstanceManagerUseTarget::SERVER);
  AutoInstanceManager* pAuto = user.GetManager<AutoInstanceManager>();
  ASSERT_NE(pAuto, nullptr);
  // With no record of this type yet, one is created and its time starts at kNow. The second call
  // below finds it and returns the same pointer, now at 7 + 1 = 8 days, so a type does not gather
  // several records.
  AutoInstanceData* pFirst = pAuto->ExtendInstanceData(eAutoInstanceType::LEVEL_UP, 7 * kDay, kNow);
  ASSERT_NE(pFirst, nullptr);
  EXPECT_TRUE(pFirst->FRESH_DATA());
  EXPECT_EQ(pFirst->END_TICKS(), kNow + 7 * kDay);
  EXPECT_TRUE(user.IsValidAuto());
  EXPECT_EQ(pAuto->ExtendInstanceData(eAutoInstanceType::LEVEL_UP, kDay, kNow), pFirst);
  EXPECT_EQ(pFirst->END_TICKS(), kNow + 8 * kDay);
  EXPECT_EQ(pAuto->DIC_AUTO_INSTANCE_DATA().Size(), 1u);

  pAuto->RemoveInstanceData(pFirst);
  // A null pointer is accepted and changes nothing: the deleted records still number one. The cast
  // selects the pointer overload.
  pAuto->RemoveInstanceData(static_cast<const AutoInstanceData*>(nullptr));
  EXPECT_EQ(pAuto->DIC_DELETE_DATA().size(), 1u);
  EXPECT_FALSE(user.IsValidAuto());

  // The local file store's columns give a record owed to nobody's copy yet.
  AutoInstanceData* pRow = pAuto->ReadData(55, kNow + 1, eAutoInstanceType::LEVEL_UP);
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->UNIQUE_ID(), 55);
  // Unlike a record read from text, one built from columns counts as fresh.
  EXPECT_TRUE(pRow->FRESH_DATA());
  EXPECT_TRUE(pRow->MODIFIER());
  EXPECT_TRUE(user.IsValidAuto());
  // Id 55 is taken, so the second row is refused and the first one keeps its end.
  EXPECT_EQ(pAuto->ReadData(55, kNow, eAutoInstanceType::LEVEL_UP), nullptr);
}

TEST_F(StageRecordsTest, TheSubscriptionFormReadsItsIdEitherWayAndMissingKeysAsZero) {
  struct stCase {
    const char* m_strForm;
    int64_t m_lID;
    int64_t m_lEnd;
  };
  for (const stCase& c : {stCase{R"({"ID": "77", "END_TIME": 5, "AUTO_TYPE": 0})", 77, 5},
                          {R"({"ID": 78, "END_TIME": 6})", 78, 6},
                          {"{}", 0, 0}}) {
    // The id 9 and the end 123 are deliberately not zero: for "{}" both must turn to 0, which
    // shows that a missing key overwrites the old value instead of leaving it.
    AutoInstanceData data(9);
    data.END_TICKS(123);
    ASSERT_TRUE(data.Parse(json::Parse(c.m_strForm).m_Node)) << c.m_strForm;
    EXPECT_EQ(data.UNIQUE_ID(), c.m_lID) << c.m_strForm;
    EXPECT_EQ(data.END_TICKS(), c.m_lEnd) << c.m_strForm;
    EXPECT_EQ(data.AUTO_INSTANCE_TYPE(), eAutoInstanceType::LEVEL_UP);
  }
}

TEST_F(StageRecordsTest, AnAnswerRereadsAKnownSubscriptionAddsANewOneAndDropsADeletedOne) {
  UserData user;
  user.MakeManager(eInstanceManagerUseTarget::CLIENT);
  AutoInstanceManager* pAuto = user.GetManager<AutoInstanceManager>();
  ASSERT_NE(pAuto, nullptr);
  ASSERT_NE(pAuto->AddAnswerRecord(3, json::Parse(R"({"ID": "3", "END_TIME": 10, "AUTO_TYPE": 0})").m_Node), nullptr);
  BaseInstanceData* pKnown = pAuto->GetAnswerRecord(3);
  ASSERT_NE(pKnown, nullptr);
  // Updates the filed record in place: a lookup by id then shows the end moved from 10 to 20.
  pAuto->ReadAnswerRecord(*pKnown, json::Parse(R"({"ID": "3", "END_TIME": 20, "AUTO_TYPE": 0})").m_Node);
  EXPECT_EQ(pAuto->GetInstanceData(3)->END_TICKS(), 20);
  pAuto->RemoveAnswerRecord(3);
  EXPECT_EQ(pAuto->GetInstanceData(3), nullptr);
  // Removal through an answer leaves no entry among the deleted records, in contrast to
  // RemoveInstanceData.
  EXPECT_TRUE(pAuto->DIC_DELETE_DATA().empty());
}

}  // namespace
