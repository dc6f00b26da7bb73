// The offline campaign: the stages the time away is worth at the table's pace, capped by the
// offline stage limit, with the time past the cap paying the capped stage's gold once per stage.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/VornaTimeManager.h"
#include "data/BaseFormula.h"
#include "data/FactorTable.h"
#include "data/FormulaManager.h"
#include "data/UserData.h"
#include "server/GrantLinks.h"
#include "stage/OffLineManager.h"
#include "stage/OffLineProcessInfo.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"
#include "support/CoreFixture.h"

namespace {

// The offline stage limit is the test's; every amount formula writes down its stage arguments.
class CapFormula final : public BaseFormula {
 public:
  // Static, because the manager gets its formula objects from a factory and the tests never hold
  // one. SetUp resets all three members, so nothing is carried from test to test.
  static inline double s_dCap = 0;
  static inline std::vector<stFormulaCalcData> s_listGold;
  static inline std::vector<double> s_listEventStages;
  // Amounts other than the cap are a flat 10, so a 10 in a result means that no bonus was put on
  // top. Only the gold and event calls are recorded, as their stage arguments are what the tests
  // look at.
  bool GetCalc(const stFormulaCalcData& calcData, eFormulaCalcType eCalcType,
               stFormulaReturnValue& outResult) override {
    if (eCalcType == eFormulaCalcType::REWARD_CALC_OFFLINE_STAGE) {
      outResult.VALUE = s_dCap;
      return true;
    }
    if (eCalcType == eFormulaCalcType::REWARD_CALC_OFFLINE_GOLD) s_listGold.push_back(calcData);
    if (eCalcType == eFormulaCalcType::REWARD_CALC_OFFLINE_EVENT) s_listEventStages.push_back(calcData.TEMP_DOUBLE_1);
    outResult.VALUE = 10;
    return true;
  }
};

// Reports a running drop event on every call and fills in nothing but its start, the one value the
// tests vary.
class StartedDropEvent final : public IGrantDropEvent {
 public:
  explicit StartedDropEvent(int64_t lStart) : m_lStart(lStart) {}
  bool GetCurrentDropEvent(stDropEvent& dropEvent) const override {
    dropEvent.START_TICKS = m_lStart;
    return true;
  }

 private:
  int64_t m_lStart;
};

constexpr int64_t kNow = 638'000'000'000'000'000;
// Ticks in one second, so a tick is 100 ns; kNow is counted in the same unit.
constexpr int64_t kOffLineStageSecond = 10'000'000;

class OffLineStageTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterStageInstanceTypes();
    // The reward and the tomb formulas both come from the stub, so its cap and its flat 10 stand
    // behind all the amounts compared here.
    FormulaManager::SetFormulaFactory(eFormulaType::REWARD_FORMULA, [] { return std::make_unique<CapFormula>(); });
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, [] { return std::make_unique<CapFormula>(); });
    CapFormula::s_listGold.clear();
    CapFormula::s_listEventStages.clear();
    CapFormula::s_dCap = 500;
    // Pins the clock, because a drop event's start is judged against the present time less the
    // time away.
    VornaTimeManager::Instance()->_RefreshTime(kNow);
    // At 30 s a stage, the 3600 s used throughout are worth 120 stages.
    m_offline._LoadOffLinePublic(R"({"S": [{"TYPE": "TIME_PER_STAGE", "DATA_TYPE": "INT", "VALUE": 30}]})");
    m_user.MakeManager(eInstanceManagerUseTarget::SERVER);
    // The player stands on stage 100, so an hour away leads to stage 220 when no cap is in the
    // way.
    m_user.GetManager<StageInstanceManager>()->ReadData(R"({"ID": 1, "EPISODE": 1, "ACT": 1, "STAGE": 100})");
  }
  void TearDown() override {
    // The factories are set through static calls and outlast the fixture, so the stub is taken out
    // here, before the base TearDown.
    FormulaManager::SetFormulaFactory(eFormulaType::REWARD_FORMULA, nullptr);
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
    CoreFixture::TearDown();
  }

  // The live player team's table, as the offline computation reads it.
  static FactorTable& Team() { return *CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1); }

  OffLineManager m_offline;
  UserData m_user;
};

TEST_F(OffLineStageTest, TheTimeIsWorthStagesAtThePaceUpToTheCap) {
  struct stCase {
    double m_dCap;
    double m_dLimit;
    double m_dRepeat;
  };
  // With cap 500 the full 100 + 120 = 220 is reached and nothing repeats. With cap 150 the gain
  // ends 70 stages past the cap, and the capped stage itself counts too: 220 - 150 + 1 = 71
  // repeats.
  for (const stCase& c : {stCase{500, 220, 0}, {150, 150, 71}}) {
    CapFormula::s_dCap = c.m_dCap;
    CapFormula::s_listGold.clear();
    const stOffLineResult result = m_offline.GetOffLineStage(&m_user, 3600);
    EXPECT_DOUBLE_EQ(result.LIMIT_STAGE, c.m_dLimit) << c.m_dCap;
    EXPECT_EQ(result.GOLD_COUNT, 10);
    // The formula is asked once, with the repeats as its third argument, not once for every
    // repeated stage.
    ASSERT_EQ(CapFormula::s_listGold.size(), 1u);
    EXPECT_DOUBLE_EQ(CapFormula::s_listGold[0].TEMP_DOUBLE_1, c.m_dLimit);
    EXPECT_DOUBLE_EQ(CapFormula::s_listGold[0].TEMP_DOUBLE_2, 100);
    EXPECT_DOUBLE_EQ(CapFormula::s_listGold[0].TEMP_DOUBLE_3, c.m_dRepeat) << c.m_dCap;
  }
  // Without a user there is no current stage either, so the limit is 0 and not 100.
  EXPECT_DOUBLE_EQ(m_offline.GetOffLineStage(nullptr, 3600).LIMIT_STAGE, 0);

  // Without a pace the time gains nothing and the stage stays.
  OffLineManager noTable;
  EXPECT_DOUBLE_EQ(noTable.GetOffLineStage(&m_user, 3600).LIMIT_STAGE, 100);
}

TEST_F(OffLineStageTest, TheTeamStatsSpeedThePaceAndRaiseStonesAndGold) {
  // Speed 500 takes 5 s off the 30 s pace: 3600 s are worth 144 stages from 100.
  Team().SetData(eStatType::CONTENT_OFF_LINE_GAME_SPEED_PER, 500);
  EXPECT_NEAR(m_offline.GetOffLineStage(&m_user, 3600).LIMIT_STAGE, 244, 1e-5);
  // Back to 0, so that only the two battle percents are at work in the next result.
  Team().SetData(eStatType::CONTENT_OFF_LINE_GAME_SPEED_PER, 0);

  Team().SetData(eStatType::CONTENT_BATTLE_REBIRTH_STONE_PER, 35);
  Team().SetData(eStatType::CONTENT_BATTLE_GOLD_PER, 35);
  const stOffLineResult result = m_offline.GetOffLineStage(&m_user, 3600);
  // 10 + 10 * 35 * 0.01 falls just short of 13.5 in single-precision percent: ceil gives 14.
  EXPECT_EQ(result.UNREFINED_STONE_COUNT, 14);
  // Gold keeps its fraction where the stones are rounded up, so the expected value repeats the
  // single-precision factor instead of naming 13.5.
  EXPECT_DOUBLE_EQ(result.GOLD_COUNT, 10 + 10 * 35 * static_cast<double>(0.01f));
  // Tombs and chests stay at the plain 10: neither percent applies to them.
  EXPECT_EQ(result.TOMB_COUNT, 10);
  EXPECT_EQ(result.CHEST_COUNT, 10);
}

TEST_F(OffLineStageTest, DropEventsPayByTheUncappedGainWhenOnBeforeTheTimeAway) {
  CapFormula::s_dCap = 150;
  struct stCase {
    int64_t m_lStart;
    double m_dEvents;
  };
  // The time away began 3600 s ago. An event that started at that very tick still pays, one that
  // started a second later pays nothing.
  for (const stCase& c : {stCase{kNow - 3600 * kOffLineStageSecond, 10}, {kNow - 3599 * kOffLineStageSecond, 0}}) {
    GrantDropEvent::Register(std::make_unique<StartedDropEvent>(c.m_lStart));
    CapFormula::s_listEventStages.clear();
    EXPECT_EQ(m_offline.GetOffLineStage(&m_user, 3600).EVENT_COUNT, c.m_dEvents) << c.m_lStart;
  }
  // The last case was the late event and the list was cleared before it, so an empty list shows
  // that the event formula was not even asked.
  ASSERT_EQ(CapFormula::s_listEventStages.size(), 0u);
  GrantDropEvent::Register(std::make_unique<StartedDropEvent>(kNow - 3600 * kOffLineStageSecond));
  m_offline.GetOffLineStage(&m_user, 3600);
  ASSERT_EQ(CapFormula::s_listEventStages.size(), 1u);
  // The uncapped gain is 3600 / 30 = 120, where the cap of 150 would leave 150 - 100 = 50.
  EXPECT_DOUBLE_EQ(CapFormula::s_listEventStages[0], 120);  // not the capped 50
  // The registration is global, so the test's event is taken out again at the end.
  GrantDropEvent::Register(nullptr);
}

TEST_F(OffLineStageTest, APaceOfZeroOrLessGainsNothingAndStaysFinite) {
  // As 500 takes 5 s off, 3000 takes off the whole 30 s, and 9000 would leave -60 s a stage.
  // Neither may reach a division that gives infinity or stages gained backwards.
  for (double dSpeed : {3000.0, 9000.0}) {
    Team().SetData(eStatType::CONTENT_OFF_LINE_GAME_SPEED_PER, dSpeed);
    const stOffLineResult result = m_offline.GetOffLineStage(&m_user, 3600);
    EXPECT_DOUBLE_EQ(result.LIMIT_STAGE, 100) << dSpeed;
    ASSERT_EQ(CapFormula::s_listGold.size(), 1u);
    EXPECT_DOUBLE_EQ(CapFormula::s_listGold[0].TEMP_DOUBLE_3, 0);
    for (double dValue : {result.GOLD_COUNT, result.UNREFINED_STONE_COUNT, result.EVENT_COUNT}) {
      EXPECT_TRUE(std::isfinite(dValue));
    }
    // The next speed must again find exactly one recorded gold call.
    CapFormula::s_listGold.clear();
  }
}

TEST_F(OffLineStageTest, TheAccountScreenGetsTheRoundedCapAndTheTimeToIt) {
  struct stCase {
    double m_dCap;
    int32_t m_nLimit;
  };
  // Halves go to the even neighbour: 220.5 becomes 220 and 221.5 becomes 222.
  for (const stCase& c : {stCase{220.5, 220}, {221.5, 222}, {220.4, 220}}) {
    CapFormula::s_dCap = c.m_dCap;
    int32_t nLimit = 0;
    // Neither start value is an expected one, so an output left unwritten fails the checks.
    double dSeconds = -1;
    m_offline.GetOffLineInfo(&m_user, eItemStorageType::EQUIP_1, nLimit, dSeconds);
    EXPECT_EQ(nLimit, c.m_nLimit) << c.m_dCap;
    // The time is counted to the rounded limit: (222 - 100) * 30 = 3660 s, not the 3645 s up to
    // 221.5.
    EXPECT_DOUBLE_EQ(dSeconds, 30.0 * (c.m_nLimit - 100)) << c.m_dCap;
  }
  int32_t nLimit = 0;
  double dSeconds = -1;
  m_offline.GetOffLineInfo(nullptr, eItemStorageType::EQUIP_1, nLimit, dSeconds);
  // With no user the outputs are still written, as stage 1 and no time.
  EXPECT_EQ(nLimit, 1);
  EXPECT_EQ(dSeconds, 0);
}

TEST(OffLineTableTest, UnknownKindsAndDataTypesAreSkippedAndTheFirstDuplicateKept) {
  OffLineManager offline;
  offline._LoadOffLinePublic(R"({"A": [
      {"TYPE": "TIME_PER_STAGE", "DATA_TYPE": "INT", "VALUE": 30},
      {"TYPE": "TIME_PER_STAGE", "DATA_TYPE": "INT", "VALUE": 99},
      {"TYPE": "TIME_PER_STAGE", "DATA_TYPE": "DOUBLE", "VALUE": 2.5},
      {"TYPE": "NO_SUCH_KIND", "DATA_TYPE": "INT", "VALUE": 7},
      {"TYPE": "CASH_COST", "DATA_TYPE": "LONG", "VALUE": 7},
      null, 5, "row",
      {"TYPE": "BUTTON_OK", "DATA_TYPE": "STRING", "VALUE": "OK"}],
    "B": {"TYPE": "CASH_COST", "DATA_TYPE": "INT", "VALUE": 100}})");
  // A value is found by its kind and its data type together, so the integer 30 and the double 2.5
  // of one kind live side by side, while the second integer, 99, is ignored.
  EXPECT_EQ(offline.GetDataInt(eOffLineDataType::TIME_PER_STAGE), 30);
  EXPECT_EQ(offline.GetDataDouble(eOffLineDataType::TIME_PER_STAGE), 2.5);
  // Neither CASH_COST row counts: LONG is no known data type, and group B is a single object where
  // a list is read. A value that was not loaded reads as 0 or as an empty text.
  EXPECT_EQ(offline.GetDataInt(eOffLineDataType::CASH_COST), 0);
  EXPECT_EQ(offline.GetDataString(eOffLineDataType::BUTTON_OK), "OK");
  EXPECT_EQ(offline.GetDataString(eOffLineDataType::CASH_COST), "");
}

TEST(OffLineProcessInfoTest, TheComebackPushIsShownOnlyWhenTheCampaignMovedOn) {
  struct stCase {
    const char* m_strBody;
    bool m_bValid;
  };
  // Valid needs a start above 0 and a limit beyond it: 5 to 9 passes, 0 to 9 and 9 to 9 do not.
  // The bodies without a limit fail as well.
  for (const stCase& c : {
           stCase{R"({"SERVER_INT_DATA_1": 5, "SERVER_INT_DATA_2": 9, "SERVER_DOUBLE_DATA_1": 600,
                      "ARRAY_DATA_1": [{"TYPE": 0}]})",
                  true},
           {R"({"SERVER_INT_DATA_1": 0, "SERVER_INT_DATA_2": 9})", false},
           {R"({"SERVER_INT_DATA_1": 9, "SERVER_INT_DATA_2": 9})", false},
           {R"({"SERVER_INT_DATA_1": "5", "ARRAY_DATA_1": {}})", false},
           {"{}", false},
       }) {
    const auto parsed = json::Parse(c.m_strBody);
    ASSERT_TRUE(parsed.Ok()) << c.m_strBody;
    const auto pInfo = OffLineProcessInfo::Parse(parsed.m_Node);
    EXPECT_EQ(pInfo->IS_VALID(), c.m_bValid) << c.m_strBody;
    // Holds for the invalid bodies too: a reward field that is absent or an object still reads as
    // an array, so callers can walk it without a check.
    ASSERT_TRUE(pInfo->ARR_REWARD() && pInfo->ARR_REWARD()->IsArray());
  }
  const auto pInfo = OffLineProcessInfo::Parse(json::Parse(R"({"SERVER_INT_DATA_1": 5, "SERVER_INT_DATA_2": 9,
      "SERVER_DOUBLE_DATA_1": 600.5, "ARRAY_DATA_1": [{"TYPE": 0}]})")
                                                   .m_Node);
  EXPECT_EQ(pInfo->START_STAGE(), 5);
  EXPECT_EQ(pInfo->LIMIT_STAGE(), 9);
  EXPECT_EQ(pInfo->TOTAL_SECOND(), 600.5);
  EXPECT_EQ(pInfo->ARR_REWARD()->Size(), 1u);
  // A null node gives an object that is not valid, not a null pointer.
  EXPECT_FALSE(OffLineProcessInfo::Parse(nullptr)->IS_VALID());
}

}  // namespace
