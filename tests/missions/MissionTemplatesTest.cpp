/*
 * Checks how the mission-side table managers turn JSON tables into lookups: conditions, mission
 * ladders and sets, daily passes, timed events, attendance, competitions, quizzes and tips. A
 * typical test loads small tables, asks the manager for its shared instance and then looks up
 * good, odd and missing rows, with the fixture's log showing which rows were reported. The event
 * tests also move the shared clock, because an event lookup depends on the time and may be kept
 * for a minute, which makes the order of their calls matter. The last test runs the managers over
 * the packed game tables and takes any log line as a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/GameDataManager.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "missions/AdviceTemplateManager.h"
#include "missions/AttendanceTemplateManager.h"
#include "missions/BreezeMissionTemplateManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "missions/GameEventManager.h"
#include "missions/MissionTemplateManager.h"
#include "missions/QuizTemplateManager.h"
#include "platform/common/DateTime.h"
#include "platform/device/Files.h"
#include "support/PackedContent.h"

namespace {

// The tables must be in place before a manager's Instance() is called, as the manager fills itself
// from them.
class MissionTemplatesTest : public DataFixture {};

TEST_F(MissionTemplatesTest, ConditionsReadTheFieldsOfTheirKindAndUnknownKindsAreLoggedAndSkipped) {
  // The rows sit one level down, in named sheets, and are found by their own key whatever sheet
  // they are in. A row that is no object, like the one in sheet B, is skipped.
  LoadTables({{"MISSION_CONDITION", R"({"A":{
      "LEVEL_UP":{"TYPE":100,"LEVEL":10,"CHAR_TKEY":"CHAR_RACHEL","COUNT":7},
      "CLEARS":{"TYPE":1001,"COUNT":2.5,"EPISODE":1,"ACT":3},
      "KILLS":{"TYPE":202,"COUNT":2.5},
      "WEEKLY":{"TYPE":301,"INFO_TYPE":"WEEKLY","COUNT":3},
      "ANY_SET":{"TYPE":301,"COUNT":1},
      "SKILL":{"TYPE":6001,"LEVEL":4,"SKILL_DATA":"SKILL_FIRE","CHARACTER_TKEY":"CHAR_RAUL"},
      "BROKEN":{"TYPE":9999,"COUNT":1}},
    "B":{"NOT_A_ROW":3}})"}});
  const MissionTemplateManager* pManager = MissionTemplateManager::Instance();

  const MissionConditionData* pLevel = pManager->GetMissionConditionData("LEVEL_UP");
  ASSERT_NE(pLevel, nullptr);
  EXPECT_EQ(pLevel->CONDITION_TYPE(), eMissionConditionType::CHARACTER_LEVEL);
  EXPECT_EQ(pLevel->RANK_ENHANCE_LEVEL(), 10);
  EXPECT_EQ(pLevel->TID(), "CHAR_RACHEL");
  // The row does give a COUNT of 7, but a level condition takes its number from LEVEL and never
  // reads that field.
  EXPECT_EQ(pLevel->COUNT(), 0) << "a field the kind does not list keeps its default";

  const MissionConditionData* pClears = pManager->GetMissionConditionData("CLEARS");
  ASSERT_NE(pClears, nullptr);
  // 2.5 is cut to 2 for this kind, while the kill condition below keeps the same 2.5 unchanged.
  EXPECT_EQ(pClears->COUNT(), 2) << "stage clears count whole clears";
  EXPECT_EQ(pClears->EPISODE(), 1);
  EXPECT_EQ(pClears->ACT(), 3);
  EXPECT_EQ(pManager->GetMissionConditionData("KILLS")->COUNT(), 2.5);

  EXPECT_EQ(pManager->GetMissionConditionData("WEEKLY")->INFO_TYPE(), eMissionInfoType::WEEKLY);
  // A row without INFO_TYPE falls back to DAILY, so it cannot be told apart from one that names
  // DAILY.
  EXPECT_EQ(pManager->GetMissionConditionData("ANY_SET")->INFO_TYPE(), eMissionInfoType::DAILY);

  const MissionConditionData* pSkill = pManager->GetMissionConditionData("SKILL");
  ASSERT_NE(pSkill, nullptr);
  // The main key of a skill condition is the skill, and the character goes to CHAR_ID. In the
  // level condition above the character itself is the main key, so what TID holds depends on the
  // kind.
  EXPECT_EQ(pSkill->TID(), "SKILL_FIRE");
  EXPECT_EQ(pSkill->CHAR_ID(), "CHAR_RAUL");

  // A row of an unknown kind is dropped whole, so its key answers null just as a key that was
  // never listed.
  EXPECT_EQ(pManager->GetMissionConditionData("BROKEN"), nullptr);
  EXPECT_TRUE(Logged("MISSION_CONDITION - 9999"));
  EXPECT_EQ(pManager->GetMissionConditionData(""), nullptr);
  EXPECT_EQ(pManager->GetMissionConditionData("NOT_A_ROW"), nullptr);
}

TEST_F(MissionTemplatesTest, SpecialStepsTakeTheirPlaceInTheLadderAndSetsReadTheirMakeUp) {
  // The null in LADDER is passed over and takes up no level. That leaves the normal steps A, B and
  // C and the special step S, which is due once the two normal steps before it are done.
  LoadTables({{"MISSION_TEMPLATE", R"({
      "LADDER":[{"DESC":"A"},{"DESC":"B"},{"DESC":"S","SPECIAL_TYPE":1},null,{"DESC":"C","REWARD_COUNT":5,"TYPE":2}],
      "EMPTY":[], "":[{"DESC":"X"}], "NOT_A_LIST":{}, "M1":[{"DESC":"A"}], "M2":[{"DESC":"A"}],
      "SPECIALS_ONLY":[{"DESC":"S1","SPECIAL_TYPE":1},{"DESC":"S2","SPECIAL_TYPE":2}],
      "TWO_LATE":[{"DESC":"A"},{"DESC":"B"},{"DESC":"C"},{"DESC":"S1","SPECIAL_TYPE":1},{"DESC":"S2","SPECIAL_TYPE":1}]})"},
              {"MISSION_INFO", R"({"PUBLIC":[{"MISSION_TYPE":"DAILY","COUNT":3},{"MISSION_TYPE":"NOPE","COUNT":9}],
      "DAILY":[{"DYNAMIC":0,"MISSION_TKEY":"M1"},{"DYNAMIC":1,"MISSION_TKEY":"M2"},{"DYNAMIC":0,"MISSION_TKEY":""},
               {"DYNAMIC":1,"MISSION_TKEY":"NO_SUCH_MISSION"}],
      "WEEKLY":[], "NOPE":[{"MISSION_TKEY":"M3"}]})"}});
  const MissionTemplateManager* pManager = MissionTemplateManager::Instance();
  const MissionTemplateData* pLadder = pManager->GetMissionTemplateData("LADDER");
  ASSERT_NE(pLadder, nullptr);
  EXPECT_EQ(pLadder->MAX_LEVEL(), 3);
  EXPECT_EQ(pLadder->MAX_SPECIAL_LEVEL(), 1);
  // One position on the ladder with the kind of step due there and its description; NONE with an
  // empty text means that no step is there.
  struct stCase {
    int32_t m_nLevel;
    int32_t m_nSpecialLevel;
    eMissionTemplateSpecialType m_eType;
    const char* m_pDesc;
  };
  // At level 3 the special step comes first: S while the special level is 1, then C once it is 2.
  // Level 4 lies past the last normal step and level 0 before the first, so neither has one.
  for (const stCase& c : {stCase{1, 1, eMissionTemplateSpecialType::NORMAL, "A"},
                          {2, 1, eMissionTemplateSpecialType::NORMAL, "B"},
                          {3, 1, eMissionTemplateSpecialType::SPECIAL, "S"},
                          {3, 2, eMissionTemplateSpecialType::NORMAL, "C"},
                          {4, 2, eMissionTemplateSpecialType::NONE, ""},
                          {0, 2, eMissionTemplateSpecialType::NONE, ""}}) {
    stMissionTemplateData step;
    // Filled with old text beforehand, because a lookup that finds nothing must still reset the
    // step. Otherwise a caller who reuses the variable would see the previous step.
    step.DESC = "stale";
    EXPECT_EQ(pLadder->GetMissionTemplateData(c.m_nLevel, c.m_nSpecialLevel, step), c.m_eType) << c.m_nLevel;
    EXPECT_EQ(step.DESC, c.m_pDesc) << c.m_nLevel << "/" << c.m_nSpecialLevel;
  }
  // Only special steps: no normal level, the first one due at once. Two specials after the same
  // three normals come one after the other at level 4.
  const MissionTemplateData* pSpecials = pManager->GetMissionTemplateData("SPECIALS_ONLY");
  ASSERT_NE(pSpecials, nullptr);
  EXPECT_EQ(pSpecials->MAX_LEVEL(), 0);
  const MissionTemplateData* pLate = pManager->GetMissionTemplateData("TWO_LATE");
  ASSERT_NE(pLate, nullptr);
  // In TWO_LATE the level stays at 4 while the special level goes from 1 to 2, and at 4/3 nothing
  // is left. In SPECIALS_ONLY the same happens at level 1.
  for (const auto& [pMission, nLevel, nSpecialLevel, pDesc] : {std::tuple{pSpecials, 1, 1, "S1"},
                                                               {pSpecials, 1, 2, "S2"},
                                                               {pLate, 3, 1, "C"},
                                                               {pLate, 4, 1, "S1"},
                                                               {pLate, 4, 2, "S2"},
                                                               {pLate, 4, 3, ""}}) {
    stMissionTemplateData step;
    pMission->GetMissionTemplateData(nLevel, nSpecialLevel, step);
    EXPECT_EQ(step.DESC, pDesc) << nLevel << "/" << nSpecialLevel;
    // The special steps are the ones whose description starts with S. REQUIRE_LEVEL is the number
    // of normal steps listed before them, so such a step is due one level later: 3 for TWO_LATE
    // means level 4, and 0 for SPECIALS_ONLY means level 1.
    if (*pDesc == 'S') {
      EXPECT_EQ(step.REQUIRE_LEVEL, pMission == pLate ? 3 : 0);
    }
  }

  stMissionTemplateData step;
  pLadder->GetMissionTemplateData(3, 2, step);
  EXPECT_EQ(step.REWARD_ITEM_TYPE, eMissionRewardType::PACKAGE);
  EXPECT_EQ(step.REWARD_ITEM_COUNT, 5);
  // An empty list still makes a template, one without levels, so a caller must not take a non-null
  // template to have a first step. An empty key or a value that is no list makes none.
  ASSERT_NE(pManager->GetMissionTemplateData("EMPTY"), nullptr);
  EXPECT_EQ(pManager->GetMissionTemplateData("EMPTY")->MAX_LEVEL(), 0);
  EXPECT_EQ(pManager->GetMissionTemplateData(""), nullptr);
  EXPECT_EQ(pManager->GetMissionTemplateData("NOT_A_LIST"), nullptr);

  const MissionInfoData* pDaily = pManager->GetMissionInfoData(eMissionInfoType::DAILY);
  ASSERT_NE(pDaily, nullptr);
  // Of the four daily rows two remain: the one with an empty key and the one naming a missing
  // template are left out, so every key in these lists can be looked up.
  EXPECT_EQ(pDaily->LIST_STATIC_MISSION, std::vector<std::string>{"M1"});
  ASSERT_EQ(pDaily->LIST_DYNAMIC_MISSION.size(), 1u);
  EXPECT_EQ(pDaily->LIST_DYNAMIC_MISSION[0].MISSION_TKEY, "M2");
  EXPECT_TRUE(LoggedContaining("NO_SUCH_MISSION")) << "a key without a template is left out, and said";
  // A set whose list is empty is not kept at all, unlike an empty mission template, so callers
  // have to expect null here.
  EXPECT_EQ(pManager->GetMissionInfoData(eMissionInfoType::WEEKLY), nullptr);
  stMissionPublicInfo info;
  EXPECT_TRUE(pManager->GetMissionPublicInfo(eMissionInfoType::DAILY, info));
  EXPECT_EQ(info.MISSION_MAX_COUNT, 3);
  // The same variable is passed again while it holds 3. The failed lookup sets it back to 0, so an
  // old count cannot be mistaken for this set's.
  EXPECT_FALSE(pManager->GetMissionPublicInfo(eMissionInfoType::WEEKLY, info));
  EXPECT_EQ(info.MISSION_MAX_COUNT, 0);
}

TEST_F(MissionTemplatesTest, ADailyPassListsItsIcons) {
  LoadTables({{"DAILY_PASS_TEMPLATE",
               R"({"S":{"PASS":{"DAYS":30,"DAILY":1,"TRIPLE_SPEED":1,"DAILY_DESC":"D","ICON":["a",3,"b"]},
                        "BARE":{}}})"}});
  const DailyPassTemplateManager* pManager = DailyPassTemplateManager::Instance();
  const DailyPassTemplateData* pPass = pManager->GetTemplateData("PASS");
  ASSERT_NE(pPass, nullptr);
  EXPECT_EQ(pPass->DAYS(), 30);
  EXPECT_TRUE(pPass->DAILY_DATA());
  EXPECT_EQ(pPass->TRIPLE_SPEED(), 1);
  EXPECT_EQ(pPass->DAILY_DESC_NAME(), "D");
  EXPECT_EQ(pPass->LIST_ICON(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(pManager->GetTemplateData("BARE")->LIST_ICON().empty());
  EXPECT_EQ(pManager->GetTemplateData("NONE"), nullptr);
}

// Shares the clock helpers of the event tests. The manager keeps some answers for a minute of this
// clock, so each step in time below is chosen to fall inside or outside that minute.
class GameEventManagerTest : public DataFixture {
 protected:
  static int64_t At(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond = 0) {
    return DateTime::FromDate(nYear, nMonth, nDay).Ticks() + nHour * DateTime::kTicksPerHour +
           nMinute * DateTime::kTicksPerMinute + nSecond * DateTime::kTicksPerSecond;
  }
  static void SetNow(int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); }
  // Returns a pointer so that no event at all can be told from an event with an empty name.
  // Calling it is a real lookup and may start a new minute for the kept answer.
  const std::string* Current() {
    const GameEventData* pData = GameEventManager::Instance()->GetCurrentDateGameEventData();
    return pData ? &pData->STRING_TABLE_KEY() : nullptr;
  }
};

TEST_F(GameEventManagerTest, DatedEventsComeFirstThenDailyWindowsThenTheDefaultAndAnswersAreKeptAMinute) {
  const std::string strTable = R"({
      "DROP":[
        {"STRING_TABLE":"DEFAULT_1"},
        {"STRING_TABLE":"EVENING","START_TIME":"20:00","END_TIME":"21:00","REWARD_COUNT":2.5,"PROBABILITY":0.5,
         "PROBABILITY_SKIP":3,"STAGE_MIN_COUNT":2,"STAGE_MAX_COUNT":4,"TARGET":1},
        {"STRING_TABLE":"WINTER","START_DATE":"2026-12-01","END_DATE":"2026-12-31","START_TIME":"00:00","END_TIME":"12:00"},
        {"STRING_TABLE":"WINTER_LATE","START_DATE":"2026-12-20","END_DATE":"2026-12-31"},
        {"STRING_TABLE":"DEFAULT_2"}],
      "GAME_SHOP_EVENT":[{"TYPE":1,"USE_ITEM_TKEY":"CHEST_DEFAULT"},
                         {"TYPE":1,"USE_ITEM_TKEY":"CHEST_EVENING","START_TIME":"20:00","END_TIME":"21:00"}]})";
  // A moment and the name of the event expected to hold at it.
  struct stCase {
    int64_t m_lNow;
    const char* m_pExpected;
  };
  // For a row with both dates the times belong to the ends of the span and are no daily window:
  // WINTER runs from December 1, 00:00 to December 31, 12:00. That is why it holds at 20:30 on the
  // 25th, when WINTER_LATE and EVENING would fit as well.
  for (const stCase& c : {
           stCase{At(2026, 12, 25, 20, 30), "WINTER"},  // dated beats the daily window, the earlier row wins
           {At(2026, 12, 31, 12, 0), "WINTER"},         // both ends included
           {At(2026, 11, 10, 21, 0, 30), "EVENING"},    // minutes compared, seconds dropped
           {At(2026, 11, 10, 21, 1), "DEFAULT_2"},      // the last undated row is the default
           {At(2027, 1, 1, 12, 0), "DEFAULT_2"},
       }) {
    GameEventManager manager;  // fresh, so no answer is kept from the case before
    manager._LoadTextAsset(strTable);
    SetNow(c.m_lNow);
    const GameEventData* pData = manager.GetCurrentDateGameEventData();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->STRING_TABLE_KEY(), c.m_pExpected);
  }

  LoadTables({{"GAME_EVENT_DATA", strTable}});
  // This lookup starts the minute: the answer is kept until 21:01:20.
  SetNow(At(2026, 11, 10, 21, 0, 20));
  EXPECT_EQ(*Current(), "EVENING");
  const GameEventData* pEvening = GameEventManager::Instance()->GetCurrentDateGameEventData();
  EXPECT_EQ(pEvening->REWARD_COUNT(), 2.5);
  EXPECT_EQ(pEvening->PROBABILITY(), 0.5);
  EXPECT_EQ(pEvening->PROBABILITY_SKIP(), 3);
  EXPECT_EQ(pEvening->EVENT_TARGET(), eGameEventTarget::MONSTER);
  // Both ends of the range, 2 and 4, are allowed results.
  for (int i = 0; i < 20; ++i) {
    const int32_t nCount = pEvening->GetRandomCount();
    EXPECT_TRUE(nCount >= 2 && nCount <= 4) << nCount;
  }
  // The window has closed by now, but the answer is only 50 s old.
  SetNow(At(2026, 11, 10, 21, 1, 10));
  EXPECT_EQ(*Current(), "EVENING") << "kept for 60 s";
  // At exactly 60 s the kept answer no longer counts, and the new lookup finds the default.
  SetNow(At(2026, 11, 10, 21, 0, 20) + GameEventManager::kCacheTicks);
  EXPECT_EQ(*Current(), "DEFAULT_2");

  GameEventManager* pManager = GameEventManager::Instance();
  SetNow(At(2026, 11, 11, 20, 10));
  // The default chest row stands first in the table, yet the open window wins: a default is used
  // only when nothing else holds.
  EXPECT_EQ(pManager->GetCurrentDataGameShopEventData(eGameEventType::CHEST)->USE_ITEM_TKEY(), "CHEST_EVENING");
  EXPECT_EQ(pManager->GetCurrentDataGameShopEventData(eGameEventType::MISSION), nullptr)
      << "the chest default does not answer for a mission event";
  // Nearly two hours later, so no kept answer can stand in the way and the default takes over
  // again.
  SetNow(At(2026, 11, 11, 22, 0));
  EXPECT_EQ(pManager->GetCurrentDataGameShopEventData(eGameEventType::CHEST)->USE_ITEM_TKEY(), "CHEST_DEFAULT");
}

TEST_F(GameEventManagerTest, WithoutADefaultNothingHoldsAndANullAnswerIsNotKept) {
  // The bare 7 among the rows is logged and skipped without losing NOON. No row here is free of
  // both dates and times, so there is no default to fall back on.
  LoadTables({{"GAME_EVENT_DATA", R"({"DROP":[{"STRING_TABLE":"NOON","START_TIME":"12:00","END_TIME":"13:00"}, 7],
                                      "OTHER":{"STRING_TABLE":"IGNORED"}})"}});
  GameEventManager::Instance();
  SetNow(At(2026, 5, 1, 11, 59, 50));
  EXPECT_EQ(Current(), nullptr);
  // Only 10 s after the lookup that found nothing. If that null were kept for a minute like a real
  // answer, NOON would be missed here.
  SetNow(At(2026, 5, 1, 12, 0));
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(*Current(), "NOON");
  EXPECT_TRUE(LoggedContaining("GAME_EVENT_DATA"));
}

TEST_F(GameEventManagerTest, OddRowsFallToTheDefaultAndShopEventsAnswerOnlyForTheirOwnType) {
  // The DROP rows cover a start date without an end date, an unknown target and a plain daily
  // window. In the shop list the dated row has an unknown type, the mission row has a window but
  // no default, and only the chest has a default.
  LoadTables({{"GAME_EVENT_DATA", R"({
      "DROP":[{"STRING_TABLE":"DATED_DAILY","START_DATE":"2026-05-01","START_TIME":"10:00","END_TIME":"23:00"},
              {"STRING_TABLE":"ODD","TARGET":9},
              {"STRING_TABLE":"NOON","START_TIME":"12:00","END_TIME":"13:00"}],
      "BROKEN":5,
      "GAME_SHOP_EVENT":[{"TYPE":7,"PREFAB_NAME":"ODD_DATED","START_DATE":"2026-05-01","END_DATE":"2026-05-01",
                          "START_TIME":"00:00","END_TIME":"12:00"},
                         {"TYPE":0,"PREFAB_NAME":"MISSION_LATE","START_TIME":"12:00","END_TIME":"23:00"},
                         {"TYPE":1,"PREFAB_NAME":"CHEST_DEFAULT"}]})"}});
  GameEventManager* pManager = GameEventManager::Instance();
  // A start date alone makes a daily window whose start holds the date: it never matches.
  SetNow(At(2026, 5, 1, 11, 0));
  EXPECT_EQ(*Current(), "ODD");
  // The unknown number is carried through as it is and not replaced by a known target, so code
  // that switches on the target can meet values outside the enum.
  EXPECT_EQ(pManager->GetCurrentDateGameEventData()->EVENT_TARGET(), static_cast<eGameEventTarget>(9));
  // Answers a dash when no event holds, which keeps a missing event apart from one with an empty
  // prefab name. It takes a number so that types outside the enum can be asked for too.
  auto shop = [&](int32_t nType) {
    const GameShopEventData* pData = pManager->GetCurrentDataGameShopEventData(static_cast<eGameEventType>(nType));
    return pData ? pData->PREFAB_NAME() : std::string("-");
  };
  // The dated row is open and a mission event is asked for. The row belongs to another type, so it
  // must not answer, although it does for its own type in the next check.
  SetNow(At(2026, 5, 1, 11, 59, 30));
  EXPECT_EQ(shop(0), "-") << "a dated row of an unknown type holds for neither button";
  EXPECT_EQ(shop(7), "ODD_DATED");
  // A window that opens 10 s after a lookup is not seen until the answer is a minute old; the
  // null mission answer is looked up again at once, other types are never kept.
  SetNow(At(2026, 5, 1, 11, 59, 50));
  EXPECT_EQ(*Current(), "ODD");
  EXPECT_EQ(shop(1), "CHEST_DEFAULT");
  // 59 s after the lookup that found ODD, so NOON stays hidden although its window has opened.
  SetNow(At(2026, 5, 1, 12, 0, 49));
  EXPECT_EQ(*Current(), "ODD");
  EXPECT_EQ(shop(0), "MISSION_LATE");
  // The dated row ended at 12:00:00 sharp and is over 49 s later. Daily windows compare whole
  // minutes and would still hold here, as the mission window does at 23:00:30 below.
  EXPECT_EQ(shop(7), "-") << "the default is of another type";
  // Now the kept answer is 60 s old and is looked up again.
  SetNow(At(2026, 5, 1, 12, 0, 50));
  EXPECT_EQ(*Current(), "NOON");
  EXPECT_EQ(shop(1), "CHEST_DEFAULT");
  // The last mission lookup was hours ago, so this is a new one. The window still holds because
  // 23:00:30 counts as 23:00, and the answer is kept from this moment until 23:01:30.
  SetNow(At(2026, 5, 1, 23, 0, 30));
  EXPECT_EQ(shop(0), "MISSION_LATE");
  SetNow(At(2026, 5, 1, 23, 1, 29));
  EXPECT_EQ(shop(0), "MISSION_LATE") << "kept for 60 s after its window closed";
  SetNow(At(2026, 5, 1, 23, 1, 30));
  EXPECT_EQ(shop(0), "-") << "the chest default does not stand in for a mission event";
}

TEST_F(MissionTemplatesTest, AttendanceCalendarsAndTheirRewardTables) {
  // The sheet ATTEND lists the calendars, and other sheets that are arrays become reward tables
  // under their own names. P points to its table R through ATTEND_REWARD_DATA.
  LoadTables({{"ATTENDANCE_TEMPLATE", R"({
      "ATTEND":[{"ATTEND_KEY":"P","TYPE":"PERIOD","START_DATE":"2026-01-01","END_DATE":"2026-01-31",
                 "ATTEND_REWARD_DATA":"R","GROUP":1,"HIDE":1,"NEW_ATTEND_LEVEL":10},
                {"ATTEND_KEY":"M","TYPE":"WEEKLY","MONTH":12},
                {"TYPE":"PERIOD"}],
      "R":[{"INDEX":1,"ITEM_TKEY":"GOLD","COUNT":100},{"INDEX":2,"ITEM_TKEY":"CASH","COUNT":5},
           {"INDEX":2,"ITEM_TKEY":"GOLD","COUNT":1}],
      "NOT_A_TABLE":{}})"}});
  const AttendanceTemplateManager* pManager = AttendanceTemplateManager::Instance();
  const AttendanceTemplateData* pPeriod = pManager->GetTemplateData("P");
  ASSERT_NE(pPeriod, nullptr);
  EXPECT_EQ(pPeriod->ATTENDANCE_TYPE(), eAttendanceType::PERIOD);
  EXPECT_EQ(pPeriod->START_TIME(), DateTime::FromDate(2026, 1, 1).Ticks());
  EXPECT_EQ(pPeriod->ATTENDANCE_GROUP(), eAttendanceGroup::SPECIAL);
  EXPECT_EQ(pPeriod->HIDE_OPTION(), eAttendHideOption::DATE_OR_COMPLETE_HIDE);
  EXPECT_EQ(pPeriod->NEW_ATTEND_LEVEL(), 10);
  // WEEKLY is not a known calendar type, and the row is kept as a monthly one and not dropped.
  EXPECT_EQ(pManager->GetTemplateData("M")->ATTENDANCE_TYPE(), eAttendanceType::MONTH) << "unknown names read MONTH";
  EXPECT_EQ(pManager->DIC_TEMPLATE_DATA().Size(), 2u) << "a calendar without a key is skipped";

  // Three rows but two days, since the second row for day 2 is left out of the count.
  EXPECT_EQ(pManager->GetDayCount("R"), 2);
  stAttendanceReward reward;
  ASSERT_TRUE(pManager->GetRewardData("R")->GetRewardData(2, reward));
  EXPECT_EQ(reward.ITEM_TKEY, "CASH") << "the first row of a day is kept";
  // A day without a reward answers false and also clears the reward, which still held the CASH row
  // from the lookup before.
  EXPECT_FALSE(pManager->GetRewardData("R")->GetRewardData(3, reward));
  EXPECT_TRUE(reward.ITEM_TKEY.empty());
  EXPECT_EQ(pManager->GetRewardData(""), nullptr);
  // The count is 0 for a table that was not loaded, so a caller can ask for it without checking
  // the table first.
  EXPECT_EQ(pManager->GetDayCount("NOT_A_TABLE"), 0);
  EXPECT_TRUE(LoggedContaining("listed twice"));
}

TEST_F(MissionTemplatesTest, CompetitionsFindTheirConditionAndRewardTable) {
  // The sheet named like the table itself lists the competitions, and other array sheets are
  // reward tables. The conditions are loaded as well because a competition answers with the
  // condition its key stands for.
  LoadTables({{"MISSION_CONDITION", R"({"A":{"KILLS":{"TYPE":202,"COUNT":100}}})"}, {"BREEZE_MISSION_TEMPLATE", R"({
      "BREEZE_MISSION_TEMPLATE":[{"TEMPLATE_KEY":"B1","PRIORITY":2,"CONDITION_KEY":"KILLS","END_DATE":"2026-12-31",
                                  "REWARD_TKEY":"REWARDS"},
                                 {"PRIORITY":9}],
      "REWARDS":[{"REWARD_TYPE":1,"MIN_PER":0,"MAX_PER":0.1,"REWARD_PACKAGE":"IP_CHEST_NORMAL","REWARD_PACKAGE_COUNT":2}],
      "":[{"RANKING":1}], "NOT_A_SHEET":3})"}});
  const BreezeMissionTemplateManager* pManager = BreezeMissionTemplateManager::Instance();
  const BreezeMissionTemplateData* pData = pManager->GetMissionTemplateData("B1");
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->PRIORITY(), 2);
  ASSERT_NE(pData->CONDITION_DATA(), nullptr);
  EXPECT_EQ(pData->CONDITION_DATA()->COUNT(), 100);
  // The end date is a full day of the competition, so the reckoning starts at the next midnight:
  // an end on December 31, 2026 gives January 1, 2027, 00:00.
  EXPECT_EQ(pData->CALC_START_TICKS(), DateTime::FromDate(2027, 1, 1).Ticks());
  const BreezeMissionRewardData* pReward = pManager->GetMissionRewardData(pData->REWARD_TKEY());
  ASSERT_NE(pReward, nullptr);
  ASSERT_EQ(pReward->LIST_REWARD().size(), 1u);
  EXPECT_EQ(pReward->LIST_REWARD()[0].BREEZE_REWARD_TYPE, eBreezeReward::PER);
  // Compared as floats, because 0.1 has no exact binary form and an exact comparison with the
  // double would fail.
  EXPECT_FLOAT_EQ(pReward->LIST_REWARD()[0].MAX_PER, 0.1f);
  EXPECT_EQ(pReward->LIST_REWARD()[0].REWARD_PACKAGE_COUNT, 2);
  // A row without a key is logged and kept under the empty key.
  EXPECT_TRUE(Logged("Error BREEZE KEY"));
  ASSERT_NE(pManager->GetMissionTemplateData(""), nullptr);
  EXPECT_EQ(pManager->GetMissionTemplateData("")->PRIORITY(), 9);
  // A sheet with an empty name and one that is no array are both left out, in contrast to the
  // competition without a key, which can still be found.
  EXPECT_EQ(pManager->GetMissionRewardData(""), nullptr);
  EXPECT_EQ(pManager->GetMissionRewardData("NOT_A_SHEET"), nullptr);
}

TEST_F(MissionTemplatesTest, QuizzesIncludeTheirEndDateAndListTheirQuestionsByPosition) {
  LoadTables({{"QUIZ_TEMPLATE", R"({
      "QUIZ_TEMPLATE":{"Q1":{"START_DATE":"2026-12-01","END_DATE":"2026-12-02","QUIZ_INFO_TKEY":"QI","PREFAB":"Pf_Ui_Quiz"},
                       "BAD":7},
      "QI":[{"QUESTION":"first","CORRECT":2,"REWARD_COUNT":5},"skipped",{"QUESTION":"third"}]})"}});
  const QuizTemplateManager* pManager = QuizTemplateManager::Instance();
  const QuizTemplateData* pQuiz = pManager->GetTemplateData("Q1");
  ASSERT_NE(pQuiz, nullptr);
  // The stored end is the midnight after the last day, here December 3 for an end date of December
  // 2. Code that compares with it must treat it as the first moment outside the quiz.
  EXPECT_EQ(pQuiz->END_DATE_TICKS(), DateTime::FromDate(2026, 12, 3).Ticks());
  EXPECT_EQ(pQuiz->PREFAB_NAME(), "Pf_Ui_Quiz");
  // The quiz holds only the key of its question list, so getting from a quiz to its questions
  // takes this second lookup.
  const QuizInfoData* pInfo = pManager->GetQuizInfoData(pQuiz->QUIZ_INFO_KEY());
  ASSERT_NE(pInfo, nullptr);
  ASSERT_EQ(pInfo->LIST_QUIZ_INFO.size(), 2u);
  EXPECT_EQ(pInfo->LIST_QUIZ_INFO[0].CORRECT, 2);
  EXPECT_EQ(pInfo->LIST_QUIZ_INFO[1].QUESTION, "third");
  // QUIZ_INDEX keeps the place in the table's array: the third entry has 2, although it is second
  // in the list because the text before it was skipped. The two numbers differ as soon as an entry
  // is dropped.
  EXPECT_EQ(pInfo->LIST_QUIZ_INFO[1].QUIZ_INDEX, 2);
  // Looked up by list position, not by place in the array; past the end a zeroed question.
  EXPECT_EQ(pInfo->GetTotalQuizCount(), 2);
  stQuizInfoData question;
  EXPECT_TRUE(pInfo->GetQuizInfoData(1, question));
  EXPECT_EQ(question.QUESTION, "third");
  // The variable still holds the third question, so the empty text below shows that a failed
  // lookup clears it. A negative position fails in the same way.
  EXPECT_FALSE(pInfo->GetQuizInfoData(2, question));
  EXPECT_TRUE(question.QUESTION.empty());
  EXPECT_FALSE(pInfo->GetQuizInfoData(-1, question));
  EXPECT_EQ(pManager->GetTemplateData("BAD"), nullptr);
  EXPECT_TRUE(LoggedContaining("BAD"));
}

TEST_F(MissionTemplatesTest, ATabListsItsTipsWithTheFoundOneFirst) {
  LoadTables({{"ADVICE_TEMPLATE", R"({"ADVICE_TEMPLATE":[
      {"TAB_TYPE":0,"ADVICE_TKEY":"GOLD"},{"TAB_TYPE":1,"ADVICE_TKEY":"LEVEL"},{"TAB_TYPE":0,"ADVICE_TKEY":"CASH"},
      {"TAB_TYPE":0,"ADVICE_TKEY":"GOLD","NAME":"second"}], "OTHER":[{"TAB_TYPE":0,"ADVICE_TKEY":"X"}]})"}});
  const AdviceTemplateManager* pManager = AdviceTemplateManager::Instance();
  // Five rows are written but three tips load: the second GOLD row is reported as a duplicate, and
  // the sheet OTHER is not read.
  EXPECT_EQ(pManager->DIC_ADVICE_TEMPLATE().Size(), 3u);
  EXPECT_TRUE(LoggedContaining("listed twice"));
  // CASH stands after GOLD in the table and is moved to the front because it is the key asked for.
  // The other tips of the tab follow it, and only the first is marked as selected.
  const auto listFound = pManager->GetListAdviceTemplateData(eAdviceType::COIN, "CASH");
  ASSERT_EQ(listFound.size(), 2u);
  EXPECT_TRUE(listFound[0].SELECT);
  EXPECT_EQ(listFound[0].ADVICE_TEMPLATE->ADVICE_TKEY(), "CASH");
  EXPECT_FALSE(listFound[1].SELECT);
  EXPECT_EQ(listFound[1].ADVICE_TEMPLATE->ADVICE_TKEY(), "GOLD");
  // With no key to find, the tips keep the order of the table and none is selected.
  const auto listPlain = pManager->GetListAdviceTemplateData(eAdviceType::COIN, "");
  ASSERT_EQ(listPlain.size(), 2u);
  EXPECT_FALSE(listPlain[0].SELECT);
  EXPECT_EQ(listPlain[0].ADVICE_TEMPLATE->ADVICE_TKEY(), "GOLD");
}

// A lone tip written as an object is not taken for a list with one entry.
TEST_F(MissionTemplatesTest, ATipSheetThatIsNoArrayLoadsNothing) {
  LoadTables({{"ADVICE_TEMPLATE", R"({"ADVICE_TEMPLATE":{"TAB_TYPE":0,"ADVICE_TKEY":"GOLD"}})"}});
  EXPECT_EQ(AdviceTemplateManager::Instance()->DIC_ADVICE_TEMPLATE().Size(), 0u);
}

TEST_F(MissionTemplatesTest, AFindKeyOfAnotherTabHighlightsNothingAndAnEmptyOneMatchesAnEmptyKey) {
  LoadTables({{"ADVICE_TEMPLATE", R"({"ADVICE_TEMPLATE":[{"TAB_TYPE":0,"ADVICE_TKEY":"GOLD"},
      {"TAB_TYPE":1,"ADVICE_TKEY":"LEVEL"},{"TAB_TYPE":1,"ADVICE_TKEY":""}]})"}});
  const AdviceTemplateManager* pManager = AdviceTemplateManager::Instance();
  // LEVEL exists, but under the other tab. The tab's own tips are still listed, only without a
  // selection.
  const auto listCoin = pManager->GetListAdviceTemplateData(eAdviceType::COIN, "LEVEL");
  ASSERT_EQ(listCoin.size(), 1u);
  EXPECT_FALSE(listCoin[0].SELECT);
  // The tip with the empty key is last in the table but comes first here. An empty find key
  // therefore means no selection only as long as no tip of the tab has an empty key.
  const auto listGrow = pManager->GetListAdviceTemplateData(eAdviceType::GROW, "");
  ASSERT_EQ(listGrow.size(), 2u);
  EXPECT_TRUE(listGrow[0].SELECT) << "an empty find key matches the tip without a key";
  EXPECT_EQ(listGrow[0].ADVICE_TEMPLATE->ADVICE_TKEY(), "");
}

TEST_F(MissionTemplatesTest, AStepLinksItsOwnTipOrItsRewardsAndNoneWithoutAReward) {
  // The step is filled bit by bit, and each lookup shows what the latest field changed. A reward
  // is needed before there is any link, and the tip key then decides where it leads.
  stMissionTemplateData step;
  step.ADVICE_TYPE = 1;
  EXPECT_EQ(AdviceTemplateManager::GetAdviceFindData(step), nullptr);
  step.ADVICE_TKEY = "LEVEL";
  EXPECT_EQ(AdviceTemplateManager::GetAdviceFindData(step), nullptr) << "a tip key alone links nothing";
  step.REWARD_ITEM_TKEY = "GOLD";
  auto pFind = AdviceTemplateManager::GetAdviceFindData(step);
  ASSERT_TRUE(pFind);
  EXPECT_EQ(pFind->ADVICE_KEY, "LEVEL");
  EXPECT_EQ(pFind->TAB_INDEX, 1);
  // Without a tip key of its own the step links the tip named like its reward. The tab is the
  // step's ADVICE_TYPE in both cases and is passed on unchanged.
  step.ADVICE_TKEY.clear();
  step.ADVICE_TYPE = 100;
  pFind = AdviceTemplateManager::GetAdviceFindData(step);
  ASSERT_TRUE(pFind);
  EXPECT_EQ(pFind->ADVICE_KEY, "GOLD");
  EXPECT_EQ(pFind->TAB_INDEX, 100);
}

// The game's own tables, as the build packs them.
TEST_F(MissionTemplatesTest, ThePackedContentLoadsWithoutTableErrors) {
  ASSERT_TRUE(LoadPackedGameData());
  // Asking for each manager is what makes it read its tables, so the calls whose result is not
  // used matter too. They have to come before the log is checked, or their errors would be missed.
  const MissionTemplateManager* pMissions = MissionTemplateManager::Instance();
  DailyPassTemplateManager::Instance();
  GameEventManager::Instance();
  AttendanceTemplateManager::Instance();
  const BreezeMissionTemplateManager* pBreeze = BreezeMissionTemplateManager::Instance();
  QuizTemplateManager::Instance();
  const AdviceTemplateManager* pAdvice = AdviceTemplateManager::Instance();
  // Each logged line becomes a failure of its own, so one run names all the faulty rows.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
  // Every tab of the tips screen has two tips, and gold (a mission reward) links its own.
  for (const eAdviceType eTab : {eAdviceType::COIN, eAdviceType::GROW, eAdviceType::ETC})
    EXPECT_EQ(pAdvice->GetListAdviceTemplateData(eTab, "").size(), 2u) << static_cast<int32_t>(eTab);
  EXPECT_TRUE(pAdvice->GetListAdviceTemplateData(eAdviceType::COIN, "GOLD").front().SELECT);

  // Every step and competition names a condition the table holds.
  const MissionInfoData* pDaily = pMissions->GetMissionInfoData(eMissionInfoType::DAILY);
  ASSERT_NE(pDaily, nullptr);
  // The lookup asks for level 1, special level 1, which is the opening step of each static daily
  // mission.
  for (const std::string& strKey : pDaily->LIST_STATIC_MISSION) {
    const MissionTemplateData* pMission = pMissions->GetMissionTemplateData(strKey);
    ASSERT_NE(pMission, nullptr) << strKey;
    stMissionTemplateData step;
    pMission->GetMissionTemplateData(1, 1, step);
    EXPECT_NE(pMissions->GetMissionConditionData(step.MISSION_CONDITION_KEY), nullptr) << strKey;
  }
  // Both links of a competition are followed: the condition it resolved itself, and the reward
  // table that is looked up by key. A wrong key in the tables shows up here under the
  // competition's name.
  for (const auto& [strKey, pData] : pBreeze->DIC_TEMPLATE_DATA()) {
    EXPECT_NE(pData->CONDITION_DATA(), nullptr) << strKey;
    EXPECT_NE(pBreeze->GetMissionRewardData(pData->REWARD_TKEY()), nullptr) << strKey;
  }
  // The pass is used without a null check, so the packed tables must hold this key.
  EXPECT_FALSE(DailyPassTemplateManager::Instance()->GetTemplateData("DAILY_PASS_SPEED")->LIST_ICON().empty());
}

}  // namespace
