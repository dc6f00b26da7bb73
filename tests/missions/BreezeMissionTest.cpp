/*
 * Exercises the Breeze mission data from small JSON texts: reward lookup in the loaded template
 * tables, and a manager that holds states, standings and rankings sent as sections. Sections are
 * applied one after another to the same manager, so later checks in a test build on what earlier
 * sections left behind. Record addresses are compared as well as values, because a change must
 * update the held record instead of replacing it. The clock is fixed in SetUp and moved by hand
 * where a cached ranking has to expire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "missions/BreezeMissionTemplateManager.h"
#include "server/MissionProgressReport.h"

namespace {

constexpr int64_t kBreezeNow = 638'400'000'000'000'000;

class BreezeMissionTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The reward rows clash on purpose: two share rank 2, and the bands 0.1 to 0.2 and 0.15 to 0.3
    // overlap, so a lookup has to show which row it prefers. REWARD_TYPE 0 rows match by rank, 1
    // by fraction and 2 by score.
    LoadTables({{"MISSION_CONDITION", R"({"A":{"KILLS":{"TYPE":202,"COUNT":1}}})"}, {"BREEZE_MISSION_TEMPLATE", R"({
        "BREEZE_MISSION_TEMPLATE":[{"TEMPLATE_KEY":"KILL","CONDITION_KEY":"KILLS","REWARD_TKEY":"R"},
                                   {"TEMPLATE_KEY":"GOLD","END_DATE":"2026-12-31"}],
        "R":[{"REWARD_TYPE":0,"RANKING":2,"REWARD_PACKAGE":"FIRST"},{"REWARD_TYPE":0,"RANKING":2,"REWARD_PACKAGE":"SECOND"},
             {"REWARD_TYPE":1,"MIN_PER":0,"MAX_PER":0.1},{"REWARD_TYPE":1,"MIN_PER":0.1,"MAX_PER":0.2},
             {"REWARD_TYPE":1,"MIN_PER":0.15,"MAX_PER":0.3,"REWARD_PACKAGE":"LATE"},
             {"REWARD_TYPE":2,"MIN_SCORE":0,"MAX_SCORE":100}]})"}});
    VornaTimeManager::Instance()->_RefreshTime(kBreezeNow);
  }

  static json::NodePtr Json(const std::string& strText) { return json::Parse(strText).m_Node; }

  // Gives "key:state" texts in the manager's own order, so one comparison checks membership, state
  // and order together.
  static std::vector<std::string> StateKeys(const BreezeMissionInstanceManager& manager) {
    std::vector<std::string> listKey;
    for (const BreezeMissionCalcInfo* pInfo : manager.GetBreezeMissionCalcInfos()) {
      listKey.push_back(pInfo->BREEZE_MISSION_TKEY() + ":" + std::to_string(static_cast<int>(pInfo->STATE())));
    }
    return listKey;
  }

  BreezeMissionInstanceManager m_Manager;
};

TEST_F(BreezeMissionTest, RewardRowsMatchByExactRankOrTheLastBandHoldingTheFraction) {
  const BreezeMissionRewardData* pReward = BreezeMissionTemplateManager::Instance()->GetMissionRewardData("R");
  ASSERT_NE(pReward, nullptr);
  stBreezeRankingReward reward;
  // The argument's type selects the lookup: an int is a rank, a float is a fraction. Writing 0.15
  // or 3 with the wrong type would ask a different question.
  ASSERT_TRUE(pReward->GetRankingReward(2, reward));
  EXPECT_EQ(reward.REWARD_PACKAGE, "FIRST");
  // 0.15 as a double lies below 0.15f; the single-precision compare still finds the later band.
  ASSERT_TRUE(pReward->GetRankingReward(0.15f, reward));
  EXPECT_EQ(reward.REWARD_PACKAGE, "LATE");
  EXPECT_FLOAT_EQ(reward.MIN_PER, 0.15f);
  // Dirties the row first, so that the 0 read after the miss proves the lookup cleared it.
  reward.RANKING = 9;
  EXPECT_FALSE(pReward->GetRankingReward(3, reward));
  EXPECT_EQ(reward.RANKING, 0) << "a miss leaves an all-zero row";
  // 0.5 lies above the highest fraction band but inside the score row's 0 to 100, so a lookup that
  // ignored the row type would find it.
  EXPECT_FALSE(pReward->GetRankingReward(0.5f, reward)) << "score rows are matched by neither lookup";

  const BreezeMissionTemplateData* pKill = BreezeMissionTemplateManager::Instance()->GetMissionTemplateData("KILL");
  ASSERT_NE(pKill, nullptr);
  // KILL's row gives no calculation times, so these are the values a template falls back on.
  EXPECT_EQ(pKill->CALC_START_TICKS(), 864'000'000'000);
  EXPECT_EQ(pKill->CALC_END_TICKS(), 882'000'000'000);
}

TEST_F(BreezeMissionTest, StateSectionsReplaceChangeAndDelete) {
  // A full list wins over what rides beside it; a repeated key keeps its first record.
  m_Manager.ApplyStateSection(Json(R"({"NEW":[{"ID":"12","TKEY":"KILL","STATE":1},{"TKEY":"KILL","STATE":4},3,
      {"TKEY":"GOLD","STATE":3,"END_TICKS":77}],"DELETE":["KILL"]})"));
  // KILL keeps state 1, not the 4 of its repeat, and survives the DELETE beside the list. The bare
  // 3 is skipped.
  EXPECT_EQ(StateKeys(m_Manager), (std::vector<std::string>{"KILL:1", "GOLD:3"}));
  const BreezeMissionCalcInfo* pKill = m_Manager.GetBreezeMissionCalcInfo("KILL");
  ASSERT_NE(pKill, nullptr);
  EXPECT_EQ(pKill->UNIQUE_ID(), 12) << "the id reads from decimal text";
  EXPECT_NE(pKill->TEMPLATE_DATA(), nullptr);
  // The end sent with the state is what the record reports.
  EXPECT_EQ(m_Manager.GetBreezeMissionCalcInfo("GOLD")->CALC_END_TICKS(), 77);
  EXPECT_EQ(m_Manager.GetBreezeMissionCalcInfo(""), nullptr);

  m_Manager.ApplyStateSection(
      Json(R"({"CHANGE":[{"TKEY":"KILL","STATE":3},{"TKEY":"NOT_IN_TABLE","STATE":1}],"DELETE":["","GOLD",5]})"));
  // GOLD is deleted, while the empty key and the number 5 are passed over. A changed key that was
  // not held is added, even when the template table lacks it.
  EXPECT_EQ(StateKeys(m_Manager), (std::vector<std::string>{"KILL:3", "NOT_IN_TABLE:1"}));
  EXPECT_EQ(m_Manager.GetBreezeMissionCalcInfo("KILL"), pKill) << "a change is read into the held record";
  EXPECT_EQ(m_Manager.GetBreezeMissionCalcInfo("NOT_IN_TABLE")->TEMPLATE_DATA(), nullptr);

  m_Manager.ApplyStateSection(Json(R"({"NEW":"not a list"})"));
  EXPECT_EQ(StateKeys(m_Manager).size(), 2u) << "a new list of the wrong type counts as missing";
  // Called directly, the parser empties the states when it gets no list, whereas the section call
  // above left them alone.
  m_Manager.ParseStateNew(nullptr);
  EXPECT_TRUE(StateKeys(m_Manager).empty()) << "without a list the states are empty";
}

TEST_F(BreezeMissionTest, StandingSectionsFileRecordsByCompetitionAndUser) {
  m_Manager.ApplyMissionSection(Json(R"({"NEW":[{"TKEY":"KILL","USER_ID":"7","VALUE":5,"STATE":1,"PER":0.5,"RANKING":3},
      {"TKEY":"GOLD","USER_ID":7,"VALUE":"lots"},{"TKEY":"","USER_ID":7},{"TKEY":"KILL","USER_ID":8},[]]})"));
  // USER_ID arrived as text here and as a number for GOLD, and both are filed under user 7. The
  // entry with an empty key and the [] are dropped.
  const BreezeMissionInstanceData* pKill = m_Manager.GetMissionTarget("KILL", 7);
  ASSERT_NE(pKill, nullptr);
  EXPECT_EQ(pKill->VALUE(), 5);
  EXPECT_EQ(pKill->STATE(), eBreezeMissionInstanceState::RUNNING);
  EXPECT_FLOAT_EQ(pKill->PER(), 0.5f);
  EXPECT_EQ(pKill->RANKING(), 3);
  // The fraction and rank are read from the server but not written back out.
  EXPECT_EQ(pKill->ToDictionary()->ToString(), R"({"USER_ID":"7","TKEY":"KILL","VALUE":5,"STATE":1})");
  EXPECT_EQ(m_Manager.GetMissionTarget("GOLD", 7)->VALUE(), 0) << "a value that is no number reads 0";
  EXPECT_EQ(m_Manager.GetMissionTargets("KILL")->size(), 2u);
  EXPECT_EQ(m_Manager.GetMissionTargets(""), nullptr);
  const std::vector<BreezeMissionInstanceData*> listOwn = m_Manager.GetTargetUserInstanceData(7);
  ASSERT_EQ(listOwn.size(), 2u);
  EXPECT_EQ(listOwn[0]->BREEZE_MISSION_TEMPLATE_KEY(), "KILL");

  m_Manager.ApplyMissionSection(Json(R"({"CHANGE":[{"TKEY":"KILL","USER_ID":7,"VALUE":9}]})"));
  EXPECT_EQ(m_Manager.GetMissionTarget("KILL", 7), pKill);
  EXPECT_EQ(pKill->VALUE(), 9);

  m_Manager.ApplyMissionSection(Json(R"({"NEW":{}})"));
  EXPECT_NE(m_Manager.GetMissionTarget("KILL", 7), nullptr) << "without a new list nothing is emptied";
  m_Manager.ApplyMissionSection(Json(R"({"NEW":[{"TKEY":"GOLD","USER_ID":9}]})"));
  // A valid new list replaces the standings of other competitions too: it names GOLD alone, yet
  // KILL is gone.
  EXPECT_EQ(m_Manager.GetMissionTarget("KILL", 7), nullptr);
  EXPECT_NE(m_Manager.GetMissionTarget("GOLD", 9), nullptr);
}

TEST_F(BreezeMissionTest, AValueIsAddedOnlyForTheTemplatesConditionType) {
  const BreezeMissionTemplateData* pKill = BreezeMissionTemplateManager::Instance()->GetMissionTemplateData("KILL");
  EXPECT_FALSE(m_Manager.HasInstanceData(0, pKill));
  m_Manager.AddInstanceData(7, pKill);
  // Adding the same user and competition twice must leave one record.
  m_Manager.AddInstanceData(7, pKill);
  ASSERT_TRUE(m_Manager.HasInstanceData(7, pKill));
  EXPECT_FALSE(m_Manager.HasInstanceData(7, nullptr));
  ASSERT_EQ(m_Manager.GetMissionTargets("KILL")->size(), 1u);
  BreezeMissionInstanceData* pData = m_Manager.GetMissionTarget("KILL", 7);
  stMissionCallbackData cbData;
  cbData.COUNT = 4;
  EXPECT_TRUE(pData->AddMissionValue(static_cast<eMissionConditionType>(202), cbData));
  // KILL's condition has type 202, so 203 is refused and the value stays at 4 instead of reaching
  // 8.
  EXPECT_FALSE(pData->AddMissionValue(static_cast<eMissionConditionType>(203), cbData));
  EXPECT_EQ(pData->VALUE(), 4);
}

TEST_F(BreezeMissionTest, ARankingIsCachedInArrivalOrderFor30Seconds) {
  m_Manager.ApplyRankingSection(Json(R"({"TKEY":"KILL","RANKING":[{"USER_ID":"5","RANKING":1,"VALUE":30,
      "NICKNAME":"Bo","GUILD_NAME":"Ace","A_L":12,"PORTRAIT":"P"},{"USER_ID":0,"RANKING":2},"row",{"USER_ID":3,"RANKING":3}]})"));
  const BreezeMissionInstanceManager::RankingMap* pRanking = m_Manager.GetRankingData("KILL");
  ASSERT_NE(pRanking, nullptr);
  // User 0 and the bare text are dropped, which leaves users 5 and 3. Entries are reached by
  // position, with the user id as first and the row as second.
  ASSERT_EQ(pRanking->size(), 2u);
  EXPECT_EQ((*pRanking)[0].second.NICK_NAME, "Bo");
  EXPECT_EQ((*pRanking)[0].second.ACCOUNT_LEVEL, 12);
  EXPECT_EQ((*pRanking)[0].second.ToString(), R"({"USER_ID":"5","RANKING":1,"VALUE":30})");
  EXPECT_EQ((*pRanking)[1].first, 3);

  // One second short of the limit, so the ranking still counts as valid.
  VornaTimeManager::Instance()->_RefreshTime(kBreezeNow + 290'000'000);
  EXPECT_TRUE(m_Manager.IsValidRankingData("KILL"));
  VornaTimeManager::Instance()->_RefreshTime(kBreezeNow + BreezeMissionInstanceManager::kRankingValidTicks);
  // The limit itself is already too late: validity ends at exactly kRankingValidTicks after
  // arrival.
  EXPECT_FALSE(m_Manager.IsValidRankingData("KILL"));
  EXPECT_FALSE(m_Manager.IsValidRankingData("GOLD"));

  // Rows of nobody leave the map empty, so the screen asks again.
  m_Manager.SetRankingData("KILL", Json(R"([{"USER_ID":0,"RANKING":1}])"));
  // The key is still there and its old rows are gone. An empty ranking counts as invalid however
  // recently it arrived.
  EXPECT_TRUE(m_Manager.GetRankingData("KILL")->empty());
  EXPECT_FALSE(m_Manager.IsValidRankingData("KILL"));
}

}  // namespace
