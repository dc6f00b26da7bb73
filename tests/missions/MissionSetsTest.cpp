// The player's six mission sets on the local game server: the records and their forms, the daily
// and weekly rebuilds at their period starts, the top-ups drawn from each set's make-up, the
// manager's stored dates, and the portraits that pay themselves after answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/ItemInstanceManager.h"
#include "missions/MissionInstanceData.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/common/DateTime.h"
#include "server/BaseDataBase.h"
#include "server/PacketTableFixture.h"

namespace {

// FREE lists no fields and holds at once, while FAR asks for stage 99, which the test player has
// not reached. Portrait steps use these two to be payable or blocked without any play.
constexpr const char* kMissionSetsConditions = R"({"A": {
  "FREE": {"TYPE": 0},
  "FAR": {"TYPE": 1000, "STAGE": 99},
  "GOLD_10": {"TYPE": 1, "ITEM_TKEY": "GOLD", "COUNT": 10}}})";

// Each key lists its steps in order. P_TWO pays 5 gold and then 7, so a total of 5 or 12 tells how
// many of its steps were paid. LADDER has its special step third, between the second and third
// normal ones.
constexpr const char* kMissionSetsTemplates = R"({
  "S1": [{"CONDITION_KEY": "GOLD_10"}], "S2": [{"CONDITION_KEY": "GOLD_10"}],
  "D1A": [{"CONDITION_KEY": "GOLD_10"}], "D1B": [{"CONDITION_KEY": "GOLD_10"}],
  "D2": [{"CONDITION_KEY": "GOLD_10"}], "D4": [{"CONDITION_KEY": "GOLD_10"}],
  "W1": [{"CONDITION_KEY": "GOLD_10"}],
  "ACH1": [{"CONDITION_KEY": "GOLD_10"}], "ACH2": [{"CONDITION_KEY": "GOLD_10"}],
  "EV1": [{"CONDITION_KEY": "GOLD_10"}], "G1": [{"CONDITION_KEY": "GOLD_10"}, {"CONDITION_KEY": "FAR"}],
  "P_FREE": [{"CONDITION_KEY": "FREE", "NAME": "N", "DESC": "D", "REWARD_TKEY": "PORTRAIT_X", "REWARD_COUNT": 1}],
  "P_TWO": [{"CONDITION_KEY": "FREE", "REWARD_TKEY": "GOLD", "REWARD_COUNT": 5},
            {"CONDITION_KEY": "FREE", "REWARD_TKEY": "GOLD", "REWARD_COUNT": 7}],
  "P_LOCKED": [{"CONDITION_KEY": "FAR", "REWARD_TKEY": "GOLD", "REWARD_COUNT": 100}],
  "LADDER": [{"CONDITION_KEY": "GOLD_10"}, {"CONDITION_KEY": "GOLD_10"}, {"CONDITION_KEY": "GOLD_10", "SPECIAL_TYPE": 1},
             {"CONDITION_KEY": "GOLD_10"}]})";

// DYNAMIC 0 marks a static mission; another number is the group it is drawn from. DAILY has five
// public slots and two static missions, which leaves draws for groups 1 to 3. Nothing is in group
// 3, and D4 in group 4 lies out of reach. The rows stand out of group order, so the result must
// not depend on their order.
constexpr const char* kInfo = R"({
  "PUBLIC": [{"MISSION_TYPE": "DAILY", "COUNT": 5}, {"MISSION_TYPE": "ACHIEVEMENT", "COUNT": 1}],
  "DAILY": [{"DYNAMIC": 0, "MISSION_TKEY": "S1"}, {"DYNAMIC": 4, "MISSION_TKEY": "D4"},
            {"DYNAMIC": 1, "MISSION_TKEY": "D1A"}, {"DYNAMIC": 2, "MISSION_TKEY": "D2"},
            {"DYNAMIC": 1, "MISSION_TKEY": "D1B"}, {"DYNAMIC": 0, "MISSION_TKEY": "S2"}],
  "WEEKLY": [{"DYNAMIC": 0, "MISSION_TKEY": "W1"}],
  "ACHIEVEMENT": [{"DYNAMIC": 1, "MISSION_TKEY": "ACH1"}, {"DYNAMIC": 1, "MISSION_TKEY": "ACH2"}],
  "PORTRAIT": [{"DYNAMIC": 0, "MISSION_TKEY": "P_FREE"}, {"DYNAMIC": 0, "MISSION_TKEY": "P_TWO"},
               {"DYNAMIC": 0, "MISSION_TKEY": "P_LOCKED"}],
  "GUIDE": [{"DYNAMIC": 0, "MISSION_TKEY": "G1"}],
  "EVENT_MISSION": [{"DYNAMIC": 0, "MISSION_TKEY": "EV1"}]})";

// Builds a tick count from midnight of the date plus the time of day, so the default arguments
// give the exact start of a day, the value the stored period dates are compared with.
int64_t MissionSetsAt(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0) {
  return DateTime::FromDate(nYear, nMonth, nDay).Ticks() + nHour * DateTime::kTicksPerHour +
         nMinute * DateTime::kTicksPerMinute + nSecond * DateTime::kTicksPerSecond;
}
// Moves the clock of the shared time manager. It stays where it is put until the next call, so a
// test that depends on a moment sets it before the call under test.
void MissionSetsSetNow(int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); }

// A multiset ignores the order of the records but keeps duplicates, so a mission that was filed
// twice shows up in a comparison.
std::multiset<std::string> Keys(const InstanceDictionary<MissionInstanceData>& dicSet) {
  std::multiset<std::string> setKeys;
  for (const auto& [lID, pMission] : dicSet) setKeys.insert(pMission->MISSION_TEMPLATE_KEY());
  return setKeys;
}
// The ids are copied out, so a caller can remove records while going through the list, and can
// still name the old records after a rebuild has dropped them.
std::vector<int64_t> Ids(const InstanceDictionary<MissionInstanceData>& dicSet) {
  std::vector<int64_t> listIds;
  for (const auto& [lID, pMission] : dicSet) listIds.push_back(lID);
  return listIds;
}

class MissionSetsTest : public PacketTableFixture {
 protected:
  // The tables go in before the template manager is asked for, and the clock is set before the
  // server is made, so that whatever the server reads from either at its start is already the
  // test's own.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{"MISSION_CONDITION", kMissionSetsConditions},
                {"MISSION_TEMPLATE", kMissionSetsTemplates},
                {"MISSION_INFO", kInfo},
                {"ITEM_TEMPLATE", R"({"S": {"GOLD": {"TYPE": 1001}, "PORTRAIT_X": {"TYPE": 2000}}})"}});
    MissionTemplateManager::Instance();
    RegisterMissionsInstanceTypes();
    MissionSetsSetNow(MissionSetsAt(2026, 11, 4, 15));  // a Wednesday afternoon
    MakeServer(true);
  }
  MissionInstanceManager& Missions() { return *Store().GetManager<MissionInstanceManager>(); }
  // Files one record the way the server would hold it. The type is set before AddMission because
  // it decides which set takes the record, and a record left alone counts as DAILY. The manager
  // owns the record afterwards; the returned pointer is good only while the manager holds it.
  MissionInstanceData* File(const char* szKey, eMissionInfoType eSet) {
    std::unique_ptr<MissionInstanceData> pMission = MissionInstanceManager::CreateInstanceData(std::string(szKey));
    pMission->MISSION_TYPE(eSet);
    return Missions().AddMission(std::move(pMission));
  }
  // Tells whether the id is on the list of deletions still owed to the store. The manager is
  // reached through the server's database because this method is const and Missions() is not.
  bool Deleted(int64_t lID) const {
    const auto& listDelete = m_pServer->m_Database->GetManager<MissionInstanceManager>()->DIC_DELETE_DATA();
    return std::any_of(listDelete.begin(), listDelete.end(), [lID](const auto& entry) { return entry.first == lID; });
  }
};

TEST_F(MissionSetsTest, RecordsClimbTheirLadderKeepTheirValueAndReadBackEveryForm) {
  std::unique_ptr<MissionInstanceData> pLadder = MissionInstanceManager::CreateInstanceData(77, std::string("LADDER"));
  EXPECT_EQ(pLadder->UNIQUE_ID(), 77);
  ASSERT_NE(pLadder->MISSION_TEMPLATE(), nullptr);
  EXPECT_EQ(MissionInstanceManager::CreateInstanceData(pLadder->MISSION_TEMPLATE())->MISSION_TEMPLATE_KEY(), "LADDER");
  // A null template is accepted and gives a record with an empty key.
  EXPECT_EQ(MissionInstanceManager::CreateInstanceData(8, nullptr)->MISSION_TEMPLATE_KEY(), "");
  EXPECT_TRUE(MissionInstanceManager::CreateInstanceData(std::string("GONE"))->IsMax()) << "no template is finished";

  // Normal, normal, special, normal: the level and the special level climb in turn.
  pLadder->MISSION_VALUE(13);
  // The state expected after one more IncreaseMissionLevel call, with a fresh ladder starting at
  // level 1, special level 1.
  struct stStep {
    int32_t m_nLevel;
    int32_t m_nSpecial;
    bool m_bMax;
  };
  // From 1/1 the first call finishes a normal step and gives 2/1, the second gives 3/1. There the
  // special step is due, so the third call raises the special level to 3/2. The fourth finishes
  // the last normal step at 4/2, which is the end, and a fifth call leaves it there.
  for (const stStep& step : {stStep{2, 1, false}, {3, 1, false}, {3, 2, false}, {4, 2, true}, {4, 2, true}}) {
    pLadder->IncreaseMissionLevel();
    EXPECT_EQ(pLadder->MISSION_LEVEL(), step.m_nLevel);
    EXPECT_EQ(pLadder->MISSION_SPECIAL_LEVEL(), step.m_nSpecial);
    EXPECT_EQ(pLadder->IsMax(), step.m_bMax) << step.m_nLevel << "/" << step.m_nSpecial;
  }
  EXPECT_EQ(pLadder->MISSION_VALUE(), 13) << "the value runs on from step to step";

  // A whole number, a fraction and a value beyond the range of a 64-bit integer must all come back
  // exactly. The template is compared by address: reading a record finds the shared template by
  // its key and makes no copy.
  for (const double dValue : {13.0, 2.5, 1.5e20}) {
    pLadder->MISSION_VALUE(dValue);
    MissionInstanceData read;
    ASSERT_TRUE(read.Parse(pLadder->ToString()));
    EXPECT_EQ(read.MISSION_VALUE(), dValue) << pLadder->ToString();
    EXPECT_EQ(read.MISSION_TEMPLATE(), pLadder->MISSION_TEMPLATE());
  }
  // The ladder still holds the last value of the loop. Large values are written as quoted text
  // with a capital E and a signed exponent, and stored rows depend on that form.
  EXPECT_NE(pLadder->ToString().find(R"("VALUE":"1.5E+20")"), std::string::npos) << pLadder->ToString();

  MissionInstanceData odd;
  // A special level of 0 is raised to 1, the lowest there is. A value that is no number reads as 0
  // and does not fail the whole record.
  ASSERT_TRUE(odd.Parse(R"({"ID":"5","KEY":"LADDER","SPECIAL_LEVEL":0,"VALUE":"lots"})"));
  EXPECT_EQ(odd.MISSION_SPECIAL_LEVEL(), 1);
  EXPECT_EQ(odd.MISSION_VALUE(), 0);
  // One log line for the unreadable value, and none from the three good values read before it.
  EXPECT_EQ(std::count_if(m_listLog.begin(), m_listLog.end(),
                          [](const std::string& str) { return str.find("VALUE") != std::string::npos; }),
            1);
  MissionInstanceData bare;
  // An empty object is a valid record made of defaults, whereas an array is refused.
  ASSERT_TRUE(bare.Parse(R"({})"));
  EXPECT_EQ(bare.MISSION_LEVEL(), 1);
  EXPECT_EQ(bare.MISSION_SPECIAL_LEVEL(), 1);
  EXPECT_EQ(bare.MISSION_TYPE(), eMissionInfoType::DAILY);
  EXPECT_FALSE(bare.Parse(R"([1])"));
}

TEST_F(MissionSetsTest, SetsAreFoundByIdAndKeyAndStoredEventMissionsOfAGoneTemplateAreDropped) {
  const int64_t lAchievement = File("ACH1", eMissionInfoType::ACHIEVEMENT)->UNIQUE_ID();
  const int64_t lPortrait = File("P_FREE", eMissionInfoType::PORTRAIT)->UNIQUE_ID();
  const int64_t lGuide = File("G1", eMissionInfoType::GUIDE)->UNIQUE_ID();
  const int64_t lDaily = File("S1", eMissionInfoType::DAILY)->UNIQUE_ID();
  EXPECT_EQ(Missions().GetAchievement(lAchievement)->MISSION_TEMPLATE_KEY(), "ACH1");
  // The daily record is held by the same manager, but a lookup by id answers only for its own set.
  EXPECT_EQ(Missions().GetAchievement(lDaily), nullptr);
  EXPECT_EQ(Missions().GetDailyMission(lDaily)->UNIQUE_ID(), lDaily);
  EXPECT_EQ(Missions().GetAchievement(std::string("ACH1"))->UNIQUE_ID(), lAchievement);
  EXPECT_EQ(Missions().GetPortrait(std::string("P_FREE"))->UNIQUE_ID(), lPortrait);
  EXPECT_EQ(Missions().GetGuideMission(std::string("G1"))->UNIQUE_ID(), lGuide);
  EXPECT_EQ(Missions().GetGuideMission(std::string("S1")), nullptr) << "another set's key";
  EXPECT_EQ(Missions().GetAchievement(std::string()), nullptr);
  EXPECT_EQ(Missions().GetPortrait(std::string()), nullptr) << "no portrait without a key is held";
  // An empty key is looked up like any other: null while no portrait has one, found as soon as
  // such a portrait is filed.
  EXPECT_NE(File("", eMissionInfoType::PORTRAIT), nullptr);
  EXPECT_NE(Missions().GetPortrait(std::string()), nullptr);

  // MissionSetsAt load: an event mission whose template is gone goes and is owed as deleted; the kinds
  // without a set are neither kept nor deleted.
  EXPECT_EQ(Missions().ReadData(R"({"ID":"901","KEY":"GONE","TYPE":1000})"), nullptr);
  EXPECT_TRUE(Deleted(901));
  EXPECT_NE(Missions().ReadData(R"({"ID":"902","KEY":"GONE","TYPE":2})"), nullptr) << "only event missions go";
  // ReadData answers null here as it did for 901, but these two ids must not reach the deletion
  // list. A null result alone therefore does not mean that the stored row will be removed.
  for (const char* szRecord : {R"({"ID":"903","KEY":"EV1","TYPE":4})", R"({"ID":"904","KEY":"EV1","TYPE":100})"}) {
    EXPECT_EQ(Missions().ReadData(szRecord), nullptr) << szRecord;
  }
  EXPECT_FALSE(Deleted(903));
  EXPECT_FALSE(Deleted(904));
  // The same type as 901, but with a template that exists, so the record is kept and lands in the
  // event set.
  const MissionInstanceData* pLoaded = Missions().ReadData(R"({"ID":"905","KEY":"EV1","TYPE":1000,"VALUE":"4"})");
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_FALSE(pLoaded->FRESH_DATA()) << "a loaded record is not owed to the store again";
  EXPECT_EQ(Missions().GetEventMission(905), pLoaded);
}

TEST_F(MissionSetsTest, ANewAccountGetsEverySetAndTodaysAndThisMondaysStart) {
  // A Sunday counts six days back to its Monday.
  MissionSetsSetNow(MissionSetsAt(2026, 11, 8, 9, 30));
  // The check is true while the current day's set is still good. A new account has no date yet, so
  // it is false and the refresh below builds the sets.
  EXPECT_FALSE(Missions().DailyInitTimeCheck());
  EXPECT_TRUE(Missions().RefreshMission());
  // The stored dates are the midnights that start the periods, not the moment of the refresh: at
  // 09:30 on Sunday the 8th, the day starts on the 8th and the week on Monday the 2nd.
  EXPECT_EQ(Missions().DAILY_INIT_DATE(), MissionSetsAt(2026, 11, 8));
  EXPECT_EQ(Missions().WEEK_INIT_DATE(), MissionSetsAt(2026, 11, 2));
  EXPECT_TRUE(Missions().MODIFIER()) << "the new dates are saved";
  Missions().RefreshEternalMission();
  Missions().RefreshEventMission();
  Missions().RefreshGuideMission();
  EXPECT_EQ(Keys(Missions().DIC_WEEK()), std::multiset<std::string>{"W1"});
  EXPECT_EQ(Keys(Missions().DIC_PORTRAIT()), (std::multiset<std::string>{"P_FREE", "P_TWO", "P_LOCKED"}));
  EXPECT_EQ(Keys(Missions().DIC_EVENT_MISSION()), std::multiset<std::string>{"EV1"});
  EXPECT_EQ(Keys(Missions().DIC_GUIDE_MISSION()), std::multiset<std::string>{"G1"});
  EXPECT_EQ(Missions().DIC_ACHIEVEMENT().Size(), 1u) << "one public slot, no static mission: one group's draw";
  for (const auto& [lID, pMission] : Missions().DIC_GUIDE_MISSION()) {
    EXPECT_EQ(pMission->MISSION_TYPE(), eMissionInfoType::GUIDE);
    // A newly made record is marked as changed, which is what gets it saved and sent.
    EXPECT_TRUE(pMission->MODIFIER());
  }
  EXPECT_FALSE(Missions().RefreshMission()) << "built once a period";
  EXPECT_FALSE(Missions().PortraitMake()) << "a top-up adds what is missing only";
}

TEST_F(MissionSetsTest, TheDailySetTakesItsStaticMissionsAndOneDrawPerGroupUpToItsCount) {
  // Five public slots, two static: groups 1, 2 and 3, where 3 is empty and 4 never comes.
  std::set<std::string> setDrawn;
  // Each pass replaces the set of the pass before. If the call added to it instead, the size would
  // grow past 4 and D1A and D1B would soon be held together.
  for (uint64_t uSeed = 1; uSeed <= 24; ++uSeed) {
    VornaGlobal::SeedRandom(uSeed);
    ASSERT_TRUE(Missions()._CreateMissionInfo(eMissionInfoType::DAILY, true));
    const std::multiset<std::string> setKeys = Keys(Missions().DIC_DAILY());
    ASSERT_EQ(setKeys.size(), 4u);
    // Both static missions and D2, the only member of its group, come with every seed. With one of
    // D1A and D1B that makes four, one short of the five slots, because the draw for group 3 finds
    // nothing and is not passed on to group 4.
    EXPECT_EQ(setKeys.count("S1") + setKeys.count("S2") + setKeys.count("D2"), 3u);
    EXPECT_EQ(setKeys.count("D1A") + setKeys.count("D1B"), 1u);
    EXPECT_EQ(setKeys.count("D4"), 0u);
    for (const std::string& strKey : setKeys) setDrawn.insert(strKey);
  }
  EXPECT_TRUE(setDrawn.count("D1A") && setDrawn.count("D1B")) << "either member of group 1 is drawn";

  // The same seed draws the same set.
  VornaGlobal::SeedRandom(5);
  Missions()._CreateMissionInfo(eMissionInfoType::DAILY, true);
  const std::multiset<std::string> setFirst = Keys(Missions().DIC_DAILY());
  VornaGlobal::SeedRandom(5);
  Missions()._CreateMissionInfo(eMissionInfoType::DAILY, true);
  // Compared by key, since a rebuild makes new records with new ids.
  EXPECT_EQ(Keys(Missions().DIC_DAILY()), setFirst);
}

TEST_F(MissionSetsTest, ATopUpWhoseDrawIsHeldAddsNothingThatTime) {
  // The achievement set's one group: held ACH1 blocks the draws that pick it.
  int nAdded = 0;
  int nHeldDraws = 0;
  for (uint64_t uSeed = 1; uSeed <= 24; ++uSeed) {
    // Empties the set before each seed, so that ACH1 is the only record held when the draw is
    // made. Ids returns a copy, which keeps the removal from disturbing the loop.
    for (const int64_t lID : Ids(Missions().DIC_ACHIEVEMENT())) Missions().RemoveInstanceData(lID);
    File("ACH1", eMissionInfoType::ACHIEVEMENT);
    VornaGlobal::SeedRandom(uSeed);
    // The draw picks a key first and only then looks whether it is held; a held key is not drawn
    // again. The public count limits the draws and not the records, so a set with one slot can end
    // up holding both ACH1 and ACH2.
    if (Missions().AchievementMake()) {
      ++nAdded;
      EXPECT_EQ(Keys(Missions().DIC_ACHIEVEMENT()), (std::multiset<std::string>{"ACH1", "ACH2"}));
    } else {
      ++nHeldDraws;
      EXPECT_EQ(Keys(Missions().DIC_ACHIEVEMENT()), std::multiset<std::string>{"ACH1"});
    }
  }
  // Both outcomes have to occur among the 24 seeds, or one branch above would have checked
  // nothing.
  EXPECT_GT(nAdded, 0);
  EXPECT_GT(nHeldDraws, 0);
}

TEST_F(MissionSetsTest, TheDailyAndWeeklyPeriodsEndStrictlyAfterTheirLengthAndRebuildOnce) {
  MissionSetsSetNow(MissionSetsAt(2026, 11, 2, 8));  // Monday
  Missions().RefreshMission();
  ASSERT_EQ(Missions().DAILY_INIT_DATE(), MissionSetsAt(2026, 11, 2));
  const std::vector<int64_t> listOld = Ids(Missions().DIC_DAILY());
  ASSERT_FALSE(listOld.empty());
  // Clears the mark left by the first build, so the checks below see only what the next refreshes
  // change.
  Missions().MODIFIER(false);

  // Exactly one day after the stored date the old set still stands: the period ends only when more
  // than its length has passed, so the one tick added below is what triggers the rebuild.
  MissionSetsSetNow(MissionSetsAt(2026, 11, 3));  // Tuesday 00:00:00 exactly
  EXPECT_TRUE(Missions().DailyInitTimeCheck());
  EXPECT_FALSE(Missions().RefreshMission());
  EXPECT_EQ(Ids(Missions().DIC_DAILY()), listOld);
  EXPECT_FALSE(Missions().MODIFIER());

  MissionSetsSetNow(MissionSetsAt(2026, 11, 3) + 1);
  EXPECT_TRUE(Missions().RefreshMission());
  EXPECT_EQ(Missions().DAILY_INIT_DATE(), MissionSetsAt(2026, 11, 3));
  EXPECT_EQ(Missions().WEEK_INIT_DATE(), MissionSetsAt(2026, 11, 2)) << "the week runs on";
  EXPECT_TRUE(Missions().MODIFIER());
  // A rebuild must both drop the old records from memory and owe their deletion to the store, or
  // they would come back with the next load.
  for (const int64_t lID : listOld) {
    EXPECT_TRUE(Deleted(lID)) << lID;
    EXPECT_EQ(Missions().GetInstanceData(lID), nullptr);
  }
  EXPECT_EQ(Missions().DIC_DAILY().Size(), 4u);

  // Away from Wednesday to the next Friday: one weekly rebuild, from that Friday's Monday.
  MissionSetsSetNow(MissionSetsAt(2026, 11, 4, 20));
  Missions().RefreshMission();
  const std::vector<int64_t> listWeek = Ids(Missions().DIC_WEEK());
  // Eleven days after the stored Monday, the 2nd. The dates are taken from the current day and not
  // stepped forward, so the daily date goes straight from the 4th to the 13th.
  MissionSetsSetNow(MissionSetsAt(2026, 11, 13, 10));
  EXPECT_TRUE(Missions().RefreshMission());
  EXPECT_EQ(Missions().WEEK_INIT_DATE(), MissionSetsAt(2026, 11, 9));
  EXPECT_EQ(Missions().DAILY_INIT_DATE(), MissionSetsAt(2026, 11, 13));
  EXPECT_EQ(Missions().DIC_WEEK().Size(), 1u);
  // The weekly set is W1 before and after, so only the new id shows that it was rebuilt.
  EXPECT_NE(Ids(Missions().DIC_WEEK()), listWeek);
  EXPECT_FALSE(Missions().RefreshMission());
}

TEST_F(MissionSetsTest, TheManagerRowKeepsBothDatesAndIsNeverAnswered) {
  Missions().DAILY_INIT_DATE(MissionSetsAt(2026, 11, 4));
  Missions().WEEK_INIT_DATE(MissionSetsAt(2026, 11, 2));
  const std::string strRow = Missions().ToString();
  // The exact text matters because stored rows are read back by these names. The weekly date is
  // stored as WEEKLY_INIT_DATE although its accessor says WEEK, and both dates are plain numbers
  // without quotes.
  EXPECT_EQ(strRow, R"({"DAILY_INIT_DATE":)" + std::to_string(MissionSetsAt(2026, 11, 4)) + R"(,"WEEKLY_INIT_DATE":)" +
                        std::to_string(MissionSetsAt(2026, 11, 2)) + "}");
  MissionInstanceManager read;
  ASSERT_TRUE(read.Parse(strRow));
  EXPECT_EQ(read.DAILY_INIT_DATE(), MissionSetsAt(2026, 11, 4));
  EXPECT_EQ(read.WEEK_INIT_DATE(), MissionSetsAt(2026, 11, 2));
  // Read into the manager that already holds both dates: a missing date is set to 0 and does not
  // keep its former value.
  ASSERT_TRUE(read.Parse(R"({"DAILY_INIT_DATE":5})"));
  EXPECT_EQ(read.WEEK_INIT_DATE(), 0) << "a missing date reads 0";
  EXPECT_FALSE(read.Parse(R"("not a row")"));

  // Rebuilt in the periodic pass: the answer's section names the new records and the old ids,
  // never the manager.
  Missions().DAILY_INIT_DATE(0);
  MissionSetsSetNow(MissionSetsAt(2026, 11, 4, 16));
  Missions().RefreshMission();
  // Opened after the first build, so that the section holds what the second build changes: one
  // deletion for each id in listOld, and an update for each record that took their place.
  PacketChangeSet changes(Store());
  changes.Edit(ePacketBodyType::MISSION_UPDATE);
  MissionSetsSetNow(MissionSetsAt(2026, 11, 5, 1));
  const std::vector<int64_t> listOld = Ids(Missions().DIC_DAILY());
  ASSERT_FALSE(listOld.empty());
  ASSERT_TRUE(Missions().RefreshMission());
  json::NodePtr answer = json::Node::MakeObject();
  changes.WriteAnswer(answer);
  const json::Node* pSection = answer->Find(GetPacketBodyTypeName(ePacketBodyType::MISSION_UPDATE));
  ASSERT_NE(pSection, nullptr) << answer->ToString();
  EXPECT_FALSE(pSection->Has(BaseInstanceManager::MANAGER_DATA));
  const json::Node* pDelete = pSection->Find(BaseInstanceManager::DELETE_DATA);
  ASSERT_NE(pDelete, nullptr) << answer->ToString();
  EXPECT_EQ(pDelete->Size(), listOld.size());
  const json::Node* pUpdate = pSection->Find(BaseInstanceManager::UPDATE_DATA);
  ASSERT_NE(pUpdate, nullptr);
  for (const int64_t lID : Ids(Missions().DIC_DAILY())) EXPECT_TRUE(pUpdate->Has(std::to_string(lID))) << lID;
}

TEST_F(MissionSetsTest, CompletedPortraitsPayTheirStepAndRiseOnePerPassAtMostOncePerThirtySeconds) {
  Missions().PortraitMake();
  ItemInstanceManager* pItems = Store().GetManager<ItemInstanceManager>();
  // One full interval after the set-up time, so a pass is due on the first message.
  const int64_t lStart = VornaTimeManager::Instance()->CURRENT_TICKS() + VirtualServerManager::kPortraitCheckTicks;
  MissionSetsSetNow(lStart);
  // The message itself asks for nothing about missions; the portrait pass runs after the server
  // has dealt with it.
  m_pServer->ReceivedMessage(ePacketMessageType::ECHO, nullptr);
  m_pServer->ReceivedMessage(ePacketMessageType::ECHO, nullptr);  // within 30 s: no second pass
  const MissionInstanceData* pFree = Missions().GetPortrait(std::string("P_FREE"));
  const MissionInstanceData* pTwo = Missions().GetPortrait(std::string("P_TWO"));
  const MissionInstanceData* pLocked = Missions().GetPortrait(std::string("P_LOCKED"));
  EXPECT_TRUE(pFree->IsMax()) << "unlocked";
  EXPECT_EQ(pItems->GetItemCount(std::string("PORTRAIT_X")), 1);
  // Each pass pays and raises a portrait by one step. Level 2 and 5 gold show that the second
  // message at the same moment started no pass, since that would have paid the other 7 as well.
  EXPECT_EQ(pTwo->MISSION_LEVEL(), 2);
  EXPECT_EQ(pItems->GetGoldCount(), 5);
  EXPECT_EQ(pLocked->MISSION_LEVEL(), 1) << "its condition does not hold";

  // The next pass is due when exactly the interval has gone by. It pays the second step of P_TWO,
  // 5 + 7 = 12 gold, and the record pointers taken above still show the current state.
  MissionSetsSetNow(lStart + VirtualServerManager::kPortraitCheckTicks);
  m_pServer->ReceivedMessage(ePacketMessageType::ECHO, nullptr);
  EXPECT_TRUE(pTwo->IsMax());
  EXPECT_EQ(pItems->GetGoldCount(), 12);
  EXPECT_EQ(pItems->GetItemCount(std::string("PORTRAIT_X")), 1) << "a finished portrait pays no more";
  // The push after the pass carries the changed portrait.
  ASSERT_FALSE(m_listAnswer.empty());
  // The push comes after the answer to the message, so it is the last entry of the list.
  const json::NodePtr push = m_listAnswer.back().second;
  const json::Node* pSection = push->Find(GetPacketBodyTypeName(ePacketBodyType::MISSION_UPDATE));
  ASSERT_NE(pSection, nullptr);
  EXPECT_TRUE(pSection->Find(BaseInstanceManager::UPDATE_DATA)->Has(pTwo->UNIQUE_ID_STRING())) << push->ToString();
}

}  // namespace
