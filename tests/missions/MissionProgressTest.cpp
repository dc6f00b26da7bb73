// The mission counters of the local game server: what each report counts into the store's
// missions, and a stage clear and a run's statistics moving them through the requests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionsGrantLinks.h"
#include "missions/MissionsRegistration.h"
#include "server/BaseDataBase.h"
#include "server/MissionProgressReport.h"
#include "server/PacketHandler.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/StageInstanceManager.h"
#include "stage/StagePacketHandlers.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;

// One-step missions, one per condition, and a two-step one whose steps want different items.
constexpr const char* kConditions = R"({"A": {
  "GET_GOLD": {"TYPE": 1, "ITEM_TKEY": "GOLD", "COUNT": 10},
  "GET_ANY": {"TYPE": 1, "COUNT": 10},
  "GET_KEY": {"TYPE": 1, "ITEM_TKEY": "KEY", "COUNT": 10},
  "GROUP_COIN": {"TYPE": 4, "GROUP": "COIN", "COUNT": 10},
  "KILL_PLAIN": {"TYPE": 200, "CHAR_TKEY": "MON_PLAIN", "COUNT": 10},
  "KILL_BATS": {"TYPE": 201, "CHAR_GROUP": "BATS", "COUNT": 10},
  "KILL_ALL": {"TYPE": 202, "COUNT": 10},
  "TOMB_3": {"TYPE": 3000, "RANK": 3, "COUNT": 1},
  "TOMB_0": {"TYPE": 3000, "RANK": 0, "COUNT": 1},
  "LEVELS": {"TYPE": 105, "COUNT": 10},
  "TRIPLE": {"TYPE": 2004, "COUNT": 1},
  "PLAY": {"TYPE": 5001, "COUNT": 1},
  "GET_GOLD_20": {"TYPE": 1, "ITEM_TKEY": "GOLD", "COUNT": 20},
  "DAILY_DONE": {"TYPE": 301, "INFO_TYPE": "DAILY", "COUNT": 3},
  "WEEKLY_DONE": {"TYPE": 301, "INFO_TYPE": "WEEKLY", "COUNT": 3},
  "SOUL_STAGE_2": {"TYPE": 1002, "EPISODE": 4000, "ACT": 1, "STAGE": 2, "COUNT": 1},
  "SOUL_STAGE_3": {"TYPE": 1002, "EPISODE": 4000, "ACT": 1, "STAGE": 3, "COUNT": 1},
  "PILLAGE_3": {"TYPE": 3002, "RANK": 3, "COUNT": 1},
  "PILLAGE_ALL": {"TYPE": 3003, "COUNT": 1},
  "TOMB_STARTS": {"TYPE": 3004, "COUNT": 1},
  "REFINE_ORE": {"TYPE": 4500, "ITEM_TKEY": "ORE", "COUNT": 1}}})";

// Each template is an array of steps, and MISSION_LEVEL 1 stands on the first of them. Most have
// one step, so at level 2 they are finished; M_KEY_THEN_GOLD and M_GOLD_10_20 have two, to show
// which step is counted and what a climb does to the value. M_GONE must stay out of this table,
// because two tests use it as the key of a template that does not exist.
constexpr const char* kTemplates = R"({
  "M_GET_GOLD": [{"CONDITION_KEY": "GET_GOLD"}], "M_GET_ANY": [{"CONDITION_KEY": "GET_ANY"}],
  "M_GET_KEY": [{"CONDITION_KEY": "GET_KEY"}], "M_GROUP_COIN": [{"CONDITION_KEY": "GROUP_COIN"}],
  "M_KILL_PLAIN": [{"CONDITION_KEY": "KILL_PLAIN"}], "M_KILL_BATS": [{"CONDITION_KEY": "KILL_BATS"}],
  "M_KILL_ALL": [{"CONDITION_KEY": "KILL_ALL"}], "M_TOMB_3": [{"CONDITION_KEY": "TOMB_3"}],
  "M_TOMB_0": [{"CONDITION_KEY": "TOMB_0"}], "M_LEVELS": [{"CONDITION_KEY": "LEVELS"}],
  "M_TRIPLE": [{"CONDITION_KEY": "TRIPLE"}], "M_PLAY": [{"CONDITION_KEY": "PLAY"}],
  "M_KEY_THEN_GOLD": [{"CONDITION_KEY": "GET_KEY"}, {"CONDITION_KEY": "GET_GOLD"}],
  "M_GOLD_10_20": [{"CONDITION_KEY": "GET_GOLD"}, {"CONDITION_KEY": "GET_GOLD_20"}],
  "M_DAILY_DONE": [{"CONDITION_KEY": "DAILY_DONE"}], "M_WEEKLY_DONE": [{"CONDITION_KEY": "WEEKLY_DONE"}],
  "M_SOUL_STAGE_2": [{"CONDITION_KEY": "SOUL_STAGE_2"}], "M_SOUL_STAGE_3": [{"CONDITION_KEY": "SOUL_STAGE_3"}],
  "M_PILLAGE_3": [{"CONDITION_KEY": "PILLAGE_3"}], "M_PILLAGE_ALL": [{"CONDITION_KEY": "PILLAGE_ALL"}],
  "M_TOMB_STARTS": [{"CONDITION_KEY": "TOMB_STARTS"}], "M_REFINE_ORE": [{"CONDITION_KEY": "REFINE_ORE"}]})";

// Gives the kill missions two monsters to look up: MON_PLAIN, which has no group, and MON_BAT of
// the group BATS. The difference lets a kill count by key, by group and in total be told apart.
// Any other key yields null.
class GroupedMonsters final : public ICharacterTemplateSource {
 public:
  GroupedMonsters()
      : m_Plain("MON_PLAIN", json::Parse(R"({"CHARACTER_TYPE": 3})").m_Node),
        m_Bat("MON_BAT", json::Parse(R"({"CHARACTER_TYPE": 3, "GROUP": "BATS"})").m_Node) {}
  // The pointer leads into this object's own members, so it is good for as long as the source
  // itself lives.
  const CharacterTemplateData* GetTemplate(std::string_view strKey) const override {
    if (strKey == "MON_PLAIN") return &m_Plain;
    return strKey == "MON_BAT" ? &m_Bat : nullptr;
  }

 private:
  CharacterTemplateData m_Plain;
  CharacterTemplateData m_Bat;
};

// Loads the mission tables and puts missions straight into a store. Tests call the counter on that
// store or send requests through the handlers, then read the values back by mission id.
class MissionProgressTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // The stage of episode 1, act 1 pays R_GOLD, which the stage test expects to arrive as 10
    // GOLD. GOLD is also of the group COIN, so one payment can move both an item mission and a
    // group mission.
    LoadTables({{"MISSION_CONDITION", kConditions},
                {"MISSION_TEMPLATE", kTemplates},
                {"STAGE_TEMPLATE", R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100,
                  "REWARD_PACKAGE":["R_GOLD"]}]})"},
                {"ITEM_TEMPLATE", R"({"S": {"GOLD": {"TYPE": 1001, "GROUP": "COIN"}}})"},
                {"REWARD_PACKAGE", R"({"S": {"R_GOLD": {"TYPE": 3, "ITEM_TKEY": "GOLD", "SEED": 10}}})"}});
    RegisterMissionsInstanceTypes();
    MakeServer(true);
  }

  // A mission of the template in a set, owed to nobody; its id is returned.
  static int64_t Mission(BaseDataBase& store, const char* szTemplate, eMissionInfoType eSet = eMissionInfoType::DAILY,
                         int32_t nLevel = 1) {
    auto pMission = std::make_unique<MissionInstanceData>();
    pMission->MISSION_TEMPLATE_KEY(szTemplate);
    pMission->MISSION_TYPE(eSet);
    pMission->MISSION_LEVEL(nLevel);
    // Both flags are cleared so that the new record is not itself waiting to be sent. The stage
    // test compares the ids in MISSION_UPDATE exactly, and a record still marked from its setup
    // would show up there beside the ones the request moved.
    pMission->MODIFIER(false);
    pMission->FRESH_DATA(false);
    MissionInstanceData* pAdded = store.GetManager<MissionInstanceManager>()->AddMission(std::move(pMission));
    // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
    // value. A mission that was refused gives the id 0.
    EXPECT_NE(pAdded, nullptr);
    return pAdded ? pAdded->UNIQUE_ID() : 0;
  }
  static double Value(BaseDataBase& store, int64_t lID) {
    // The id must be one the store holds, as the record is dereferenced without a check.
    return store.GetManager<MissionInstanceManager>()->GetInstanceData(lID)->MISSION_VALUE();
  }
};

// All cases run in order on one store, so each expected value is the running total and not the
// count of its own report. The gold mission, for instance, goes to 5 in the first case, is still 5
// after the KEY report, and reaches 6 with the report of an empty key. Moving or inserting a case
// changes the numbers of those after it.
TEST_F(MissionProgressTest, EachReportCountsTheMissionsItsConditionMatches) {
  BaseDataBase& store = Store();
  const int64_t lGold = Mission(store, "M_GET_GOLD");
  // The missions are spread over the daily, weekly, achievement, portrait, event-mission and guide
  // sets, so a set the counter fails to walk shows as a value left at 0.
  const int64_t lAny = Mission(store, "M_GET_ANY", eMissionInfoType::WEEKLY);
  const int64_t lKey = Mission(store, "M_GET_KEY", eMissionInfoType::ACHIEVEMENT);
  const int64_t lCoin = Mission(store, "M_GROUP_COIN", eMissionInfoType::PORTRAIT);
  const int64_t lTomb3 = Mission(store, "M_TOMB_3", eMissionInfoType::EVENT_MISSION);
  const int64_t lTomb0 = Mission(store, "M_TOMB_0", eMissionInfoType::GUIDE);
  const int64_t lTriple = Mission(store, "M_TRIPLE");
  const int64_t lLevels = Mission(store, "M_LEVELS", eMissionInfoType::ACHIEVEMENT);
  const int64_t lKeyThenGold = Mission(store, "M_KEY_THEN_GOLD");
  // Level 2 of a one-step template means no step is left. It shares its condition with lGold, so
  // its value staying 0 while lGold moves shows that a finished mission stops counting.
  const int64_t lDone = Mission(store, "M_GET_GOLD", eMissionInfoType::DAILY, 2);
  // Its template is not in the table, so there is no condition to match; the report has to pass
  // over it and leave the value at 0.
  const int64_t lNoTemplate = Mission(store, "M_GONE");
  struct stCase {
    const char* m_szReport;
    std::function<void(IGrantMissionProgress&, PacketChangeSet&)> m_fnReport;
    // Pairs of mission id and expected value. A mission left out of the list is not checked in
    // that case. The counts are whole numbers, which a double holds exactly, so they can be
    // compared with EXPECT_EQ.
    std::vector<std::pair<int64_t, double>> m_listExpected;
  };
  MissionProgressCounter counter;
  const std::vector<stCase> listCase = {
      {"gold is counted by its key; a condition without an item key takes none",
       [](IGrantMissionProgress& c, PacketChangeSet& s) { c.ApplyItemGet(s, "GOLD", 5); },
       {{lGold, 5}, {lAny, 0}, {lKey, 0}, {lKeyThenGold, 0}, {lDone, 0}, {lNoTemplate, 0}}},
      {"a ladder counts the item of the step it stands on",
       [](IGrantMissionProgress& c, PacketChangeSet& s) { c.ApplyItemGet(s, "KEY", 2); },
       {{lKey, 2}, {lKeyThenGold, 2}, {lGold, 5}}},
      {"an empty key counts every condition of the kind",
       [](IGrantMissionProgress& c, PacketChangeSet& s) { c.ApplyItemGet(s, "", 1); },
       {{lGold, 6}, {lAny, 1}, {lKey, 3}, {lKeyThenGold, 3}, {lDone, 0}}},
      {"groups match the condition's group",
       [](IGrantMissionProgress& c, PacketChangeSet& s) {
         // GEMS is reported first and matches no condition. The total of 4 then comes from COIN
         // alone; had GEMS been counted too, it would be 8.
         c.ApplyItemGroupGet(s, "GEMS", 4);
         c.ApplyItemGroupGet(s, "COIN", 4);
       },
       {{lCoin, 4}}},
      {"a tomb of rank 3 counts the rank-3 condition only; rank 0 counts both",
       [](IGrantMissionProgress& c, PacketChangeSet& s) {
         // Rank 3 takes TOMB_3 to 1, and rank 0 then takes TOMB_3 to 2 and TOMB_0 to 1. A rank of
         // 0 in the report therefore matches every rank, while a rank of 0 in the condition is
         // matched by a report of 0 and not by one of 3.
         c.ApplyTombGet(s, 3, 1);
         c.ApplyTombGet(s, 0, 1);
       },
       {{lTomb3, 2}, {lTomb0, 1}}},
      {"a triple rebirth counts the triple missions; other types none",
       [](IGrantMissionProgress& c, PacketChangeSet& s) {
         // Type 2 is the one that counts for the triple mission. Types 0 and 7 follow to show that
         // neither adds to it, so the value stays at 1.
         c.ApplyRebirthTypeCount(s, 2, 1);
         c.ApplyRebirthTypeCount(s, 0, 1);
         c.ApplyRebirthTypeCount(s, 7, 1);
       },
       {{lTriple, 1}}},
      {"levels gained count toward the level sum",
       [](IGrantMissionProgress& c, PacketChangeSet& s) { c.ApplyCharacterLevelUp(s, 3); },
       {{lLevels, 3}}},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szReport);
    // Every case gets a change set of its own, while the mission values stay in the store and
    // carry on to the next case.
    PacketChangeSet changes(store);
    c.m_fnReport(counter, changes);
    for (const auto& [lID, dValue] : c.m_listExpected) EXPECT_EQ(Value(store, lID), dValue) << lID;
  }

  // A report that moves no mission leaves the mission section out of the answer.
  PacketChangeSet untouched(store);
  // A new change set is needed here, as those above have already been told of moved missions.
  // M_GET_ANY does not hear this item either: a condition without an item key is reached by a
  // report with an empty key and by no named item.
  counter.ApplyItemGet(untouched, "NOTHING_WANTS_THIS", 1);
  EXPECT_TRUE(untouched.GetSections().empty());
}

// Here too the values add up from case to case on one store, so the order of the table is part of
// the expectations.
TEST_F(MissionProgressTest, CompletionsBattleSoulClearsPillagesAndRefineriesCountTheirMissions) {
  BaseDataBase& store = Store();
  const int64_t lDaily = Mission(store, "M_DAILY_DONE");
  // The same template as lDaily, placed in the weekly set. The condition's INFO_TYPE names the set
  // whose completions are counted, and that is independent of the set the mission itself sits in,
  // so both move together.
  const int64_t lDailyInWeek = Mission(store, "M_DAILY_DONE", eMissionInfoType::WEEKLY);
  const int64_t lWeekly = Mission(store, "M_WEEKLY_DONE", eMissionInfoType::ACHIEVEMENT);
  const int64_t lSoul2 = Mission(store, "M_SOUL_STAGE_2");
  const int64_t lSoul3 = Mission(store, "M_SOUL_STAGE_3");
  const int64_t lPillage3 = Mission(store, "M_PILLAGE_3", eMissionInfoType::GUIDE);
  const int64_t lPillageAll = Mission(store, "M_PILLAGE_ALL");
  const int64_t lStarts = Mission(store, "M_TOMB_STARTS", eMissionInfoType::EVENT_MISSION);
  const int64_t lOre = Mission(store, "M_REFINE_ORE", eMissionInfoType::PORTRAIT);
  struct stCase {
    const char* m_szReport;
    std::function<void(IGrantMissionProgress&, PacketChangeSet&)> m_fnReport;
    std::vector<std::pair<int64_t, double>> m_listExpected;
  };
  // Being constexpr, it can be read inside the lambdas below although they capture nothing.
  constexpr int32_t kDaily = static_cast<int32_t>(eMissionInfoType::DAILY);
  MissionProgressCounter counter;
  const std::vector<stCase> listCase = {
      {"a daily completion counts the daily-completion missions of every set",
       [](IGrantMissionProgress& c, PacketChangeSet& s) { c.ApplyMissionComplete(s, kDaily, "", 1); },
       {{lDaily, 1}, {lDailyInWeek, 1}, {lWeekly, 0}}},
      {"a target key counts only the missions of that template",
       [](IGrantMissionProgress& c, PacketChangeSet& s) {
         // Neither mission moves on the first call. The daily-completion missions are of another
         // template than the target, and the mission of the target template wants weekly
         // completions while this one is daily. The second call names M_DAILY_DONE and takes both
         // of its missions from 1 to 2.
         c.ApplyMissionComplete(s, kDaily, "M_WEEKLY_DONE", 1);
         c.ApplyMissionComplete(s, kDaily, "M_DAILY_DONE", 1);
       },
       {{lDaily, 2}, {lDailyInWeek, 2}, {lWeekly, 0}}},
      {"a battle-soul clear counts the stage it names",
       [](IGrantMissionProgress& c, PacketChangeSet& s) {
         // Episode, act and stage must all agree. The first call matches SOUL_STAGE_2 in full; the
         // second has the right episode and the stage 3, but act 2 where SOUL_STAGE_3 wants act 1,
         // so that one stays at 0.
         c.ApplyBattleSoulClear(s, 4000, 1, 2, 1);
         c.ApplyBattleSoulClear(s, 4000, 2, 3, 1);
       },
       {{lSoul2, 1}, {lSoul3, 0}}},
      {"pillages by rank and in all, and pillage starts",
       [](IGrantMissionProgress& c, PacketChangeSet& s) {
         // Rank 2 misses the rank-3 condition, rank 3 meets it and rank 0 matches every rank,
         // which makes 2. The total is a report of its own: PILLAGE_ALL ends at exactly the 3
         // given to it, so the three rank reports add nothing there.
         c.ApplyTombPillageRank(s, 2, 1);
         c.ApplyTombPillageRank(s, 3, 1);
         c.ApplyTombPillageRank(s, 0, 1);
         c.ApplyTombPillageRankTotal(s, 3);
         c.ApplyTombStart(s, 2);
       },
       {{lPillage3, 2}, {lPillageAll, 3}, {lStarts, 2}}},
      {"a refinery run counts its recipe item",
       [](IGrantMissionProgress& c, PacketChangeSet& s) {
         // SAND has no mission and comes first, so a value of 1 afterwards can come from ORE
         // alone.
         c.ApplyRefineStart(s, "SAND", 1);
         c.ApplyRefineStart(s, "ORE", 1);
       },
       {{lOre, 1}}},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szReport);
    PacketChangeSet changes(store);
    c.m_fnReport(counter, changes);
    for (const auto& [lID, dValue] : c.m_listExpected) EXPECT_EQ(Value(store, lID), dValue) << lID;
  }
}

TEST_F(MissionProgressTest, TheValueRunsPastTheStepAndCarriesOverToTheNext) {
  BaseDataBase& store = Store();
  const int64_t lID = Mission(store, "M_GOLD_10_20");
  MissionInstanceData* pMission = store.GetManager<MissionInstanceManager>()->GetInstanceData(lID);
  // Two short of the first step's 10, so that the 5 GOLD reported below cross the threshold: 8 + 5
  // = 13, with no cut at 10.
  pMission->MISSION_VALUE(8);
  MissionProgressCounter counter;
  PacketChangeSet changes(store);
  counter.ApplyItemGet(changes, "GOLD", 5);
  EXPECT_EQ(Value(store, lID), 13);
  EXPECT_TRUE(MissionInstanceManager::MissionCompleteCheck(pMission, &store));
  // The climb moves the level and leaves the value alone. The 3 above the first target are kept,
  // and so are the 10 below it: the second step starts at 13 of 20, not at 0 or 3.
  pMission->IncreaseMissionLevel();
  double dCurrent = 0;
  double dRequired = 0;
  // Level 2 now selects GET_GOLD_20. This is an ASSERT because the two out values mean nothing if
  // the call fails.
  ASSERT_TRUE(MissionInstanceManager::GetMissionCurrentCount(pMission, &store, dCurrent, dRequired));
  EXPECT_EQ(dCurrent, 13);
  EXPECT_EQ(dRequired, 20);
  EXPECT_FALSE(MissionInstanceManager::MissionCompleteCheck(pMission, &store));
}

// What the community-counted missions hear: every event, whether or not a mission of the store
// wanted it, with the key or the rank it concerns.
TEST_F(MissionProgressTest, EveryCountedEventIsAnnouncedWithItsKeyOrRank) {
  struct stHeard {
    int32_t m_nType;
    int32_t m_nRank;
    double m_dCount;
    std::string m_strKey;
    // Defaulted so that the whole list of events can be compared at once, order included.
    bool operator==(const stHeard&) const = default;
  };
  class Listener final : public IMissionProgressListener {
   public:
    // The registry owns the listener, which writes into a list owned by the test; the list is
    // therefore declared before the listener is registered.
    explicit Listener(std::vector<stHeard>& listHeard) : m_listHeard(listHeard) {}
    void OnMissionProgress(int32_t nType, const stMissionCallbackData& cbData) override {
      m_listHeard.push_back({nType, cbData.RANK, cbData.COUNT, cbData.STRING_DATA});
    }

   private:
    std::vector<stHeard>& m_listHeard;
  };
  std::vector<stHeard> listHeard;
  MissionProgressListener::Register(std::make_unique<Listener>(listHeard));

  BaseDataBase& store = Store();
  MissionProgressCounter counter;
  PacketChangeSet changes(store);
  // The store holds no mission yet, so every event up to the refinery run is announced without
  // having counted anything.
  counter.ApplyMonsterKill(changes, "NOBODY_HUNTS_THIS", 2);
  counter.ApplyItemGroupGet(changes, "COIN", 3);
  counter.ApplyTombGet(changes, 4, 1);
  // The set of the completed mission, 1 here, is heard as the rank, and the target template as the
  // string.
  counter.ApplyMissionComplete(changes, 1, "M_TARGET", 1);
  // Episode, act and stage appear in neither the rank nor the string: the event is heard with rank
  // 0 and an empty key.
  counter.ApplyBattleSoulClear(changes, 4000, 1, 7, 1);
  counter.ApplyTombPillageRank(changes, 5, 1);
  counter.ApplyTombPillageRankTotal(changes, 1);
  counter.ApplyTombStart(changes, 1);
  counter.ApplyRefineStart(changes, "ORE", 2);
  // The event is announced once the sets are counted.
  const int64_t lGold = Mission(store, "M_GET_GOLD");
  // Reads the mission's value from within the callback. Announced before counting, the event would
  // find 0 there; announced after, it finds the 4 just added.
  class ValueProbe final : public IMissionProgressListener {
   public:
    ValueProbe(BaseDataBase& store, int64_t lID, double& dHeard) : m_Store(store), m_lID(lID), m_dHeard(dHeard) {}
    void OnMissionProgress(int32_t, const stMissionCallbackData&) override { m_dHeard = Value(m_Store, m_lID); }

   private:
    BaseDataBase& m_Store;
    int64_t m_lID;
    double& m_dHeard;
  };
  // A value no count can give, so a callback that never comes is not mistaken for one that read 0.
  double dValueHeard = -1;
  // This takes the place of the first listener, which is why the GOLD event below is missing from
  // listHeard.
  MissionProgressListener::Register(std::make_unique<ValueProbe>(store, lGold, dValueHeard));
  counter.ApplyItemGet(changes, "GOLD", 4);
  EXPECT_EQ(dValueHeard, 4);
  // The nine events in the order of the calls above. The first number is the TYPE of the condition
  // kind the report feeds, the same number as in kConditions: a monster kill by key is 200, an
  // item group 4.
  EXPECT_EQ(listHeard, (std::vector<stHeard>{{200, 0, 2, "NOBODY_HUNTS_THIS"},
                                             {4, 0, 3, "COIN"},
                                             {3000, 4, 1, ""},
                                             {301, 1, 1, "M_TARGET"},
                                             {1002, 0, 1, ""},
                                             {3002, 5, 1, ""},
                                             {3003, 0, 1, ""},
                                             {3004, 0, 1, ""},
                                             {4500, 0, 2, "ORE"}}));
}

// Follows the counts from real requests rather than from direct calls: a stage clear whose reward
// is counted, and a statistics packet whose kills and play time are. The stage types, the stage
// handlers and the monster source are registered here because no other test in this fixture needs
// them.
TEST_F(MissionProgressTest, AStageClearAndARunsStatisticsMoveTheirMissions) {
  RegisterStageInstanceTypes();
  PacketHandlerRegistry::AddList(GetStagePacketHandlers());
  CharacterInstanceData::TemplateSource::Register(std::make_unique<GroupedMonsters>());
  // Refilled by the setup of each row and read by its check, both through a reference, so it has
  // to be declared outside the rows.
  std::vector<int64_t> listID;
  const auto missions = [&listID](BaseDataBase& store) {
    // The order fixes the indices used below: 0 gold, 1 coin group, 2 plain kills, 3 bat kills, 4
    // all kills, 5 play time, 6 levels.
    listID = {Mission(store, "M_GET_GOLD"),  Mission(store, "M_GROUP_COIN"), Mission(store, "M_KILL_PLAIN"),
              Mission(store, "M_KILL_BATS"), Mission(store, "M_KILL_ALL"),   Mission(store, "M_PLAY"),
              Mission(store, "M_LEVELS")};
    StageInstanceData* pRecord = store.GetManager<StageInstanceManager>()->AddStageInstanceData(1, 1);
    pRecord->MODIFIER(false);
    pRecord->FRESH_DATA(false);
  };
  // GOLD satisfies GET_GOLD by its key and GROUP_COIN by its group, so the 10 paid by the clear
  // take both to 10. The answer must carry those two missions and none of the other five.
  RunRows(Msg::STAGE_END, {{"the clear's gold counts the gold and coin missions, which go out with the answer",
                            missions,
                            R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":1}})",
                            ePacketResult::SUCCESS,
                            {Body::STAGE_UPDATE, Body::MISSION_UPDATE, Body::INFO_UPDATE, Body::ITEM_UPDATE},
                            [&listID](const json::NodePtr& answer, BaseDataBase& store) {
                              EXPECT_EQ(Value(store, listID[0]), 10);
                              EXPECT_EQ(Value(store, listID[1]), 10);
                              EXPECT_EQ(Value(store, listID[2]), 0);
                              EXPECT_EQ(
                                  UpdatedIds(answer, Body::MISSION_UPDATE),
                                  (std::vector<std::string>{std::to_string(listID[0]), std::to_string(listID[1])}));
                            }}});
  RunRows(Msg::PLAY_DATA,
          {{"kills by monster, group and total, and a minute of play",
            [&](BaseDataBase& store) {
              missions(store);
              // Together with the ELAPSED_TIME of the request this makes 550,000,000 + 100,000,000
              // = 650,000,000, for which the play mission is expected to count exactly one.
              store.PLAY_TIME_ACCUMULATOR(550'000'000);
            },
            R"({"STRING_DATA_1":{"STRING":"{\"MONSTER_LIST\":[{\"CHARACTER_TKEY\":\"MON_PLAIN\",\"COUNT\":3},)"
            R"({\"CHARACTER_TKEY\":\"MON_BAT\",\"COUNT\":2}],\"ELAPSED_TIME\":100000000}"}})",
            ePacketResult::SUCCESS,
            {Body::MISSION_UPDATE, Body::INFO_UPDATE},
            [&listID](const json::NodePtr&, BaseDataBase& store) {
              // The 3 plain monsters count by key and the 2 bats by group, while the total takes
              // both: 3 + 2 = 5. MON_PLAIN has no group and adds nothing to the bats. No level was
              // gained, so the last mission stays at 0.
              EXPECT_EQ(Value(store, listID[2]), 3);
              EXPECT_EQ(Value(store, listID[3]), 2);
              EXPECT_EQ(Value(store, listID[4]), 5);
              EXPECT_EQ(Value(store, listID[5]), 1);
              EXPECT_EQ(Value(store, listID[6]), 0);
            }}});
}

TEST_F(MissionProgressTest, StoredMissionsReadBackIntoTheirSets) {
  MissionInstanceManager& missions = *Store().GetManager<MissionInstanceManager>();
  // ID and VALUE are stored as strings and the other numbers as numbers. The special level of 0 is
  // deliberately out of range.
  ASSERT_NE(missions.ReadData(R"({"ID":"11","KEY":"M_GET_GOLD","LEVEL":1,"SPECIAL_LEVEL":0,"TYPE":2,"VALUE":"7.5"})"),
            nullptr);
  const MissionInstanceData* pRead = missions.GetInstanceData(11);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->MISSION_SPECIAL_LEVEL(), 1) << "a special level below 1 is 1";
  EXPECT_EQ(pRead->MISSION_VALUE(), 7.5);
  // A record read back from storage is not marked as new.
  EXPECT_FALSE(pRead->FRESH_DATA());
  // Writing gives the same text as was read, field order and string forms included, except for the
  // special level corrected from 0 to 1.
  EXPECT_EQ(pRead->ToDictionary()->ToString(),
            R"({"ID":"11","KEY":"M_GET_GOLD","LEVEL":1,"SPECIAL_LEVEL":1,"TYPE":2,"VALUE":"7.5"})");
  // An event mission whose template is gone is dropped and owed as deleted; a raid kind is skipped.
  EXPECT_EQ(missions.ReadData(R"({"ID":"12","KEY":"M_GONE","TYPE":1000})"), nullptr);
  // Looks the id up among the deletions the manager still has to pass on.
  const auto deleted = [&missions](int64_t lID) {
    for (const auto& [lDeleted, info] : missions.DIC_DELETE_DATA()) {
      if (lDeleted == lID) return true;
    }
    return false;
  };
  EXPECT_TRUE(deleted(12));
  // The template exists this time, so it is the kind alone that makes the read return null; unlike
  // the record above, this one is not put among the deletions.
  EXPECT_EQ(missions.ReadData(R"({"ID":"13","KEY":"M_GET_GOLD","TYPE":100})"), nullptr);
  EXPECT_FALSE(deleted(13));
  // Valid JSON, but an array where an object is expected: it is refused and adds nothing, so
  // mission 11 is still the one record held.
  EXPECT_EQ(missions.ReadData("[1]"), nullptr);
  EXPECT_EQ(missions.GetInstanceDataList().size(), 1u);
}

}  // namespace
