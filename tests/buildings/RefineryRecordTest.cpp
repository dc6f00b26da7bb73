// The refinery lines: run time and counts, the boost arithmetic, their store, client and file forms
// and the manager's lookups.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "buildings/RefineryInstanceManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"

namespace {

constexpr int64_t kRefineryRecordNow = 638'000'000'000'000'000;
// One tick is 100 ns, so a minute is 60 x 10'000'000 ticks.
constexpr int64_t kRefineryRecordMinute = 600'000'000;

// REF_10: 10 minutes a run; REF_B boosts from level 5 (2 % a level).
constexpr const char* kTable = R"({
  "REFINERY": {
    "REF_10": {"COST_ITEM_TKEY": "FEED", "COST_ITEM_COUNT": 10, "MINUTE": 10, "ADD": 3, "ADD_UP": 5, "DECREASE_PER": 2}},
  "REFINE": {"R_2": {"REFINE_ITEM_TKEY": "GOLD", "REFINE_ITEM_COUNT": 2, "REFINE_ITEM_COUNT_UP": 3}},
  "P": [{"KEY": "DECREASE_LEVEL_START", "VALUE": 5}]})";

class RefineryRecordTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    VornaTimeManager::Instance()->_RefreshTime(kRefineryRecordNow);
    LoadTables({{VornaString::REFINERY_TEMPLATE, kTable}});
  }
  // Counts and rest times are worked out from the clock when they are asked for, so moving the
  // clock is all a test needs to age a running line.
  static void At(int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); }
  // A line of REF_10 running three runs of R_2 that started at kRefineryRecordNow.
  static std::unique_ptr<RefineryInstanceData> Running(double dRuns = 3) {
    // The id is fixed at 7 and returns in the written forms and the client test. The material key
    // and count are stored as passed, not derived from the runs: other run counts used below still
    // show 30.
    auto pLine = RefineryInstanceManager::CreateInstanceData(7);
    pLine->REFINERY_TEMPLATE_KEY("REF_10");
    EXPECT_TRUE(pLine->Running(dRuns, "R_2", "FEED", 30));
    return pLine;
  }
};

TEST_F(RefineryRecordTest, RunTimeRoundsToTheMillisecondAndNeverFallsBelowOne) {
  auto pLine = Running();
  // 15 % off 10 minutes leaves 510 s, which is 5'100'000'000 ticks.
  EXPECT_EQ(pLine->GetRunTicks(15), 5'100'000'000) << "8.5 minutes";
  EXPECT_EQ(pLine->GetRunTicks(0), 10 * kRefineryRecordMinute);
  // 10 minutes less 99.99999975 % is 0.15 ms: still a millisecond.
  EXPECT_EQ(pLine->GetRunTicks(99.99999975), 10'000);
  // At 100 nothing is left of the run, and at 250 the plain result would be minus 15 minutes; both
  // land on the floor of one millisecond, 10'000 ticks.
  EXPECT_EQ(pLine->GetRunTicks(100), 10'000);
  EXPECT_EQ(pLine->GetRunTicks(250), 10'000) << "a saving above 100 % must not make runs end before they start";
  EXPECT_EQ(pLine->GetRunTicks(99.9997), 20'000) << "1.8 ms rounds up";
  // The floor holds only for a line whose refinery row is found; with an unknown key the run time
  // is 0, so callers can meet a zero here.
  pLine->REFINERY_TEMPLATE_KEY("NONE");
  EXPECT_EQ(pLine->GetRunTicks(0), 0);
}

TEST_F(RefineryRecordTest, RunsCountWhileTimePassesAndCompleteStrictlyAfterTheLast) {
  auto pLine = Running();
  EXPECT_TRUE(pLine->IsRunning());
  EXPECT_FALSE(pLine->Running(1, "R_2", "FEED", 10)) << "a running line takes no second start";
  // Three runs give 2 items each with the boost off and 3 each with it on, from REFINE_ITEM_COUNT
  // and REFINE_ITEM_COUNT_UP. The elapsed time plays no part in this count.
  EXPECT_EQ(pLine->GetCompleteCount(eBoostMode::OFF), 6);
  EXPECT_EQ(pLine->GetCompleteCount(eBoostMode::ON), 9);

  // 25 minutes hold two finished runs of 10, so 2 x 2 = 4 items. The half-done third run adds
  // nothing, and 5 minutes remain until it ends.
  At(kRefineryRecordNow + 25 * kRefineryRecordMinute);
  EXPECT_EQ(pLine->GetCurrentCount(eBoostMode::OFF, 0), 4);
  EXPECT_FALSE(pLine->IsComplete(0));
  EXPECT_EQ(pLine->GetRestTicks(0), 5 * kRefineryRecordMinute);

  At(kRefineryRecordNow + 30 * kRefineryRecordMinute);
  EXPECT_EQ(pLine->GetCurrentCount(eBoostMode::OFF, 0), 6);
  EXPECT_EQ(pLine->GetCurrentCount(eBoostMode::ON, 0), 9) << "the mode of the asking, not of the start";
  EXPECT_FALSE(pLine->IsComplete(0)) << "the end itself is not past it";
  EXPECT_EQ(pLine->GetRestTicks(0), 0);
  // A single tick past the end turns the answer, because completion asks for more than the full
  // run time, not for at least that.
  At(kRefineryRecordNow + 30 * kRefineryRecordMinute + 1);
  EXPECT_TRUE(pLine->IsComplete(0));

  // 100 minutes would hold ten runs, but only the three ordered ones count.
  At(kRefineryRecordNow + 100 * kRefineryRecordMinute);
  EXPECT_EQ(pLine->GetCurrentCount(eBoostMode::OFF, 0), 6) << "capped at the ordered runs";
  // The elapsed time is now minus one minute; the count must stop at 0 and not turn negative.
  At(kRefineryRecordNow - kRefineryRecordMinute);
  EXPECT_EQ(pLine->GetCurrentCount(eBoostMode::OFF, 0), 0) << "a start after now made nothing";

  // The clock still stands before the start here, and Complete() succeeds all the same: it does
  // not ask how much time has passed. What it clears is the run, meaning recipe, run count, start
  // and material, while the refinery key and the level remain.
  EXPECT_TRUE(pLine->Complete());
  EXPECT_FALSE(pLine->IsRunning());
  EXPECT_EQ(pLine->ToString(),
            R"({"ID":"7","REFINERY":"REF_10","REFINE":"","LEVEL":1,"BOOST_MODE":0,"RUN_COUNT":0,"RUN_TIME":0,)"
            R"("MATERIAL_TKEY":"","MATERIAL_COUNT":0})");
}

TEST_F(RefineryRecordTest, AnUnknownRecipeOrLineCountsAsNotRunning) {
  auto pLine = Running();
  pLine->REFINE_TEMPLATE_KEY("NONE");
  // Far past the end of the third run, so the refusals below come from the unknown recipe and not
  // from the time.
  At(kRefineryRecordNow + 100 * kRefineryRecordMinute);
  EXPECT_FALSE(pLine->IsRunning());
  EXPECT_FALSE(pLine->IsComplete(0));
  EXPECT_EQ(pLine->GetCurrentCount(eBoostMode::OFF, 0), 0);
  EXPECT_EQ(pLine->GetCompleteCount(eBoostMode::OFF), 0);
  EXPECT_EQ(pLine->GetCurrentCount(static_cast<eBoostMode>(2), 0), 0);
}

TEST_F(RefineryRecordTest, TheBoostBonusAndTheModeCostGrowWithTheLevel) {
  auto pLine = RefineryInstanceManager::CreateInstanceData(1);
  pLine->REFINERY_TEMPLATE_KEY("REF_10");
  struct stCase {
    int32_t m_nLevel;
    bool m_bSuper;
    double m_dBonus;
    double m_dNextBonus;
  };
  // The bonus is 2 for each level from 5 on, with level 5 counted: 2 x (7 - 5 + 1) = 6. The next
  // bonus applies the same rule to level + 1, so level 4 already shows 2, while level 3 shows 0
  // because level 4 is still below the start.
  for (const stCase& row :
       {stCase{4, false, 0, 2}, stCase{5, true, 2, 4}, stCase{7, true, 6, 8}, stCase{3, false, 0, 0}}) {
    SCOPED_TRACE(row.m_nLevel);
    pLine->LEVEL(row.m_nLevel);
    EXPECT_EQ(pLine->IsSuperLevel(false), row.m_bSuper);
    EXPECT_EQ(pLine->GetBounsDecreasePer(), row.m_dBonus);
    EXPECT_EQ(pLine->GetNextBounsDecreasePer(), row.m_dNextBonus);
  }
  // The loop left the line at level 3, so the level is set again before the costs are checked.
  pLine->LEVEL(4);
  EXPECT_EQ(pLine->GetModeCostCount(false), 9) << "OFF: 3 a level above 1";
  // True asks for the next level: 3 x (5 - 1) = 12 with the boost off. With it on, the level
  // counts in full, so 5 x 4 = 20 becomes 5 x 5 = 25.
  EXPECT_EQ(pLine->GetModeCostCount(true), 12);
  pLine->BOOST_MODE(eBoostMode::ON);
  EXPECT_EQ(pLine->GetModeCostCount(false), 20) << "ON: 5 a level";
  EXPECT_EQ(pLine->GetModeCostCount(true), 25);
  // A value that is neither OFF nor ON costs 0.
  pLine->BOOST_MODE(static_cast<eBoostMode>(3));
  EXPECT_EQ(pLine->GetModeCostCount(false), 0);
}

TEST_F(RefineryRecordTest, WithoutTheBoostLevelRowEveryLineBoosts) {
  // Replaces the table with one that has no DECREASE_LEVEL_START. The start level then counts as
  // 0, and a new line at level 1 gets 2 x (1 - 0 + 1) = 4.
  LoadTables({{VornaString::REFINERY_TEMPLATE, R"({"REFINERY": {"REF_10": {"MINUTE": 10, "DECREASE_PER": 2}}})"}});
  auto pLine = RefineryInstanceManager::CreateInstanceData(1);
  pLine->REFINERY_TEMPLATE_KEY("REF_10");
  EXPECT_TRUE(pLine->IsSuperLevel(false));
  EXPECT_EQ(pLine->GetBounsDecreasePer(), 4) << "2 % times level + 1";
}

TEST_F(RefineryRecordTest, TheClientGetsTheElapsedTicksLastAndRebuildsTheStart) {
  auto pLine = Running(5);
  At(kRefineryRecordNow + 3 * kRefineryRecordMinute);
  // The store form keeps the absolute start, while the client form below carries the time elapsed
  // since it, which does not depend on the receiver's clock.
  EXPECT_EQ(pLine->ToString(),
            R"({"ID":"7","REFINERY":"REF_10","REFINE":"R_2","LEVEL":1,"BOOST_MODE":0,"RUN_COUNT":5,"RUN_TIME":)" +
                std::to_string(kRefineryRecordNow) + R"(,"MATERIAL_TKEY":"FEED","MATERIAL_COUNT":30})");
  // The elapsed 3 minutes are fixed when this node is built; moving the clock afterwards does not
  // change them.
  const json::NodePtr sent = pLine->ToClientDictionary();
  EXPECT_EQ(sent->ToString(), R"({"ID":"7","REFINERY":"REF_10","REFINE":"R_2","LEVEL":1,"BOOST_MODE":0,"RUN_COUNT":5,)"
                              R"("MATERIAL_TKEY":"FEED","MATERIAL_COUNT":30,"RUN_TIME":)" +
                                  std::to_string(3 * kRefineryRecordMinute) + "}");

  RefineryInstanceManager client;
  At(kRefineryRecordNow + 4 * kRefineryRecordMinute);
  ASSERT_NE(client.AddAnswerRecord(7, sent), nullptr);
  // The receiver takes its own now, minute 4, less the 3 minutes sent, and so puts the start at
  // minute 1.
  EXPECT_EQ(client.GetInstanceData("REF_10")->RUN_TIME(), kRefineryRecordNow + kRefineryRecordMinute)
      << "received a minute later";

  // An idle line's start becomes the receive time, and it stays idle.
  auto pIdle = RefineryInstanceManager::CreateInstanceData(8);
  pIdle->REFINERY_TEMPLATE_KEY("REF_10");
  // An idle line has a start of 0 and must send 0; now minus 0 would be an enormous elapsed time.
  EXPECT_EQ(pIdle->ToClientDictionary()->Get("RUN_TIME")->AsLong(), 0);
  ASSERT_NE(client.AddAnswerRecord(8, pIdle->ToClientDictionary()), nullptr);
  EXPECT_EQ(client.GetInstanceData(int64_t{8})->RUN_TIME(), kRefineryRecordNow + 4 * kRefineryRecordMinute);
  // The rebuilt start is not 0, so the start alone must not decide whether a line runs.
  EXPECT_FALSE(client.GetInstanceData(int64_t{8})->IsRunning());
  // The answer must be an object; a bare number adds no line.
  EXPECT_EQ(client.AddAnswerRecord(9, json::Node::MakeInt(3)), nullptr);
}

TEST_F(RefineryRecordTest, TheFileRowBindsEveryValueInItsOwnOrderAndReadsBack) {
  auto pLine = Running(2.5);
  // The apostrophe would end a quoted literal in SQL text. The values travel as bound parameters,
  // so the key needs no escaping and must come back unchanged.
  pLine->REFINERY_TEMPLATE_KEY("REF_'10");
  pLine->LEVEL(6);
  pLine->BOOST_MODE(eBoostMode::ON);
  const stDBStatement statement = pLine->GetSaveQuery(5);
  EXPECT_EQ(statement.QUERY, "INSERT OR REPLACE INTO REFINERY_DATA VALUES (?,?,?,?,?,?,?,?,?,?)");
  // Nine fields of the store form and the argument 5 make ten. The size is asserted because the
  // next lines index into the list.
  ASSERT_EQ(statement.PARAMS.size(), 10u);
  EXPECT_EQ(statement.PARAMS[6], AnyValue(kRefineryRecordNow)) << "the start before the run count";
  // The run count is bound as a double, so half a run is not cut off.
  EXPECT_EQ(statement.PARAMS[7], AnyValue(2.5));

  RefineryInstanceManager manager;
  ASSERT_TRUE(manager.ReadRowRecord(statement.PARAMS));
  const RefineryInstanceData* pRead = manager.GetInstanceData("REF_'10");
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->ToString(), pLine->ToString());
  EXPECT_FALSE(pRead->FRESH_DATA());
  // A row with too few values is refused as a whole.
  EXPECT_FALSE(manager.ReadRowRecord({AnyValue(int64_t{5}), AnyValue(int64_t{3})}));

  // The store form reads back too, and missing keys take the defaults.
  EXPECT_EQ(manager.ReadData(Running()->ToString()), nullptr) << "an id already held is refused";
  RefineryInstanceData empty(9);
  ASSERT_TRUE(empty.Parse(std::string("{}")));
  EXPECT_EQ(empty.LEVEL(), 1);
  EXPECT_EQ(empty.BOOST_MODE(), eBoostMode::OFF);
  EXPECT_FALSE(empty.Parse(std::string("[1]")));

  manager.SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  // The type is written as its number, which is 4 for EQUIP_3.
  EXPECT_EQ(manager.ToString(), R"({"STORAGE_TYPE":4})");
  EXPECT_EQ(manager.GetSaveQuery(5).QUERY, "INSERT OR REPLACE INTO REFINERY_MANAGER VALUES (?,?)");
  // A removed line leaves the lookup but is kept in the delete list.
  manager.RemoveInstanceData(manager.GetInstanceData("REF_'10"));
  EXPECT_EQ(manager.GetInstanceData("REF_'10"), nullptr);
  ASSERT_EQ(manager.DIC_DELETE_DATA().size(), 1u);
}

}  // namespace
