// The daily-dungeon requests of the local game server: starting a run, clearing its sub-stages,
// failing it, mopping up a cleared act and buying back an entry, each a table of starting records,
// request, result and changed records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/BuildingsRegistration.h"
#include "core/VornaTimeManager.h"
#include "data/ItemInstanceManager.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "modes/WraithInstanceManager.h"
#include "platform/common/DateTime.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "shop/ShopRegistration.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// Dungeon 7000 is open every day, 7001 on Monday, Wednesday and Friday; 7002 has acts but no row.
// Every act costs one CASH; act 6 pays CASH, so its reason text is seen.
constexpr const char* kStages = R"({"S":[
  {"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100,"COST_ITEM_TKEY":"CASH","COST_ITEM_COUNT":1},
  {"EPISODE_ID":7000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"CASH",
   "COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"FIRST","FIRST_ITEM_COUNT":3,"REWARD_PACKAGE":["R_MON","R_HALF","R_TENTH"]},
  {"EPISODE_ID":7000,"ACT_ID":2,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"CASH",
   "COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"FIRST","FIRST_ITEM_COUNT":3,"REWARD_PACKAGE":["R_MON","R_HALF","R_TENTH"]},
  {"EPISODE_ID":7000,"ACT_ID":3,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"CASH",
   "COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"FIRST","FIRST_ITEM_COUNT":3,"REWARD_PACKAGE":["R_MON","R_HALF","R_TENTH"]},
  {"EPISODE_ID":7000,"ACT_ID":4,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"CASH",
   "COST_ITEM_COUNT":1,"REWARD_PACKAGE":["R_HALF"]},
  {"EPISODE_ID":7000,"ACT_ID":5,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"CASH",
   "COST_ITEM_COUNT":1,"REWARD_PACKAGE":["R_HALF"]},
  {"EPISODE_ID":7000,"ACT_ID":6,"LEVEL_MIN":1,"LEVEL_MAX":1,"TEAM_INSTANCE_TYPE":700,"REWARD_PACKAGE":["R_CASH"]},
  {"EPISODE_ID":7001,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":3,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"CASH",
   "COST_ITEM_COUNT":1,"REWARD_PACKAGE":["R_HALF"]},
  {"EPISODE_ID":7002,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":3,"TEAM_INSTANCE_TYPE":700}]})";

// The TYPE numbers differ for all four keys, and a CASH count can be checked apart from the GOLD,
// FEED and FIRST paid by a clear.
constexpr const char* kDailyDungeonRequestsItems = R"({"S": {"GOLD": {"TYPE": 1001}, "CASH": {"TYPE": 1002},
  "FEED": {"TYPE": 1013}, "FIRST": {"TYPE": 1007}}})";

// The expected counts follow SEED x (1 + PER)^(act - 1), rounded up: R_HALF gives 10, 15 and 23
// for acts 1 to 3, R_TENTH gives 10, 12 and 13. R_CASH has no PER and stays at 2 even for act 6.
// R_MON is the only package of TYPE 1, and its SEED of 99 would stand out in any GOLD total it
// slipped into.
constexpr const char* kRewards = R"({"S": {
  "R_MON": {"TYPE": 1, "ITEM_TKEY": "GOLD", "SEED": 99},
  "R_HALF": {"TYPE": 3, "ITEM_TKEY": "GOLD", "SEED": 10, "PER": 0.5, "RANDOM_PER": 0},
  "R_TENTH": {"TYPE": 3, "ITEM_TKEY": "FEED", "SEED": 10, "PER": 0.1},
  "R_CASH": {"TYPE": 3, "ITEM_TKEY": "CASH", "SEED": 2}}})";

// Two entries a day, one purchase a day, and 50 CASH for that purchase: the rows below sit on or
// one beside these limits. ENTER_DAY counts from Sunday as 0, so Saturday is 6, which the list of
// 7000 has and that of 7001 lacks.
constexpr const char* kDungeons = R"({
  "PUBLIC":[{"KEY":"MAX_JOIN_COUNT","VALUE":2},{"KEY":"MAX_INIT_COUNT","VALUE":1},
            {"KEY":"INIT_ITEM_TKEY","VALUE":"CASH"},{"KEY":"INIT_COST_ITEM_COUNT","VALUE":50}],
  "DAILY_DUNGEON_INFO":[{"EPISODE":7000,"TITLE":"DD_GOLD","ENTER_DAY":[0,1,2,3,4,5,6]},
                        {"EPISODE":7001,"TITLE":"DD_FEED","ENTER_DAY":[1,3,5]}]})";

// The reason texts of every CASH movement.
class ReasonLog final : public IGrantTracking {
 public:
  // Keeps a reference, not a copy: the log itself is handed over to GrantTracking, and the tests
  // read the texts from the list they own. The list must outlive the log.
  explicit ReasonLog(std::vector<std::string>& listReason) : m_listReason(listReason) {}
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override {
    // The looked-up node is used at once, so a record without MessageType must not reach this log.
    m_listReason.push_back(dicRecord->Get("MessageType")->AsString());
  }

 private:
  std::vector<std::string>& m_listReason;
};

// Each test hands RunRows a table of rows. A row holds a name, a preparation of the store (nullptr
// leaves it as it is), the request body, the expected result, the expected update sections and a
// check of the answer and the store (nullptr for the refusals). The helpers are static because the
// preparations and checks are lambdas without captures.
class DailyDungeonRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, since the table loading and the server below are built on it.
    PacketTableFixture::SetUp();
    // All four tables belong together: a stage row names its reward packages and price item, the
    // packages name items, and the dungeon rows decide which episodes count as daily dungeons.
    LoadTables({{"STAGE_TEMPLATE", kStages},
                {"ITEM_TEMPLATE", kDailyDungeonRequestsItems},
                {"REWARD_PACKAGE", kRewards},
                {"DAILY_DUNGEON_INFO", kDungeons}});
    RegisterStageInstanceTypes();
    RegisterModesInstanceTypes();
    // Registered by other tests of the program too: every order sees the same sections.
    RegisterShopInstanceTypes();
    RegisterBuildingsInstanceTypes();
    RegisterModesPacketHandlers();
    // A Saturday: 7001 is closed.
    VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(2026, 1, 3, 12).Ticks());
    // The list is static and survives from one test to the next, so it is emptied before a new log
    // writes to it.
    s_listReason.clear();
    GrantTracking::Register(std::make_unique<ReasonLog>(s_listReason));
    // The server is made last, when the tables, instance types, packet handlers, clock and reason
    // log are all in place.
    MakeServer(true);
  }

  // Gives a reference, so the store must already have the manager; its types are registered in
  // SetUp.
  static DailyDungeonInstanceManager& Dungeons(BaseDataBase& store) {
    return *store.GetManager<DailyDungeonInstanceManager>();
  }
  // A record of the dungeon owed to nobody.
  static void Record(BaseDataBase& store, int32_t nEpisode, int32_t nInit, int32_t nJoin, int32_t nAct) {
    // Puts a record straight into the store, without a request and without a started run. A row
    // can thus begin at any mix of purchases, entries and cleared acts, such as 2 entries used
    // with act 3 cleared.
    std::unique_ptr<DailyDungeonInstanceData> pData = DailyDungeonInstanceManager::CreateInstanceData();
    pData->EPISODE(nEpisode);
    pData->INIT_COUNT(nInit);
    pData->JOIN_COUNT(nJoin);
    pData->LIMIT_CLEAR_ACT(nAct);
    // Both flags are taken off after the counts are set, so the prepared record does not look like
    // a change. If the answer then lists it, the request itself changed it.
    pData->MODIFIER(false);
    pData->FRESH_DATA(false);
    // The manager takes over the record here. A failed ASSERT leaves only this helper, not the
    // test that called it, and it needs a function returning void.
    ASSERT_NE(Dungeons(store).AddInstanceData(std::move(pData)), nullptr);
  }
  // Looks the record up by episode, not by its unique id. It gives nullptr when the dungeon has no
  // record, so rows that expect one to be made test the pointer first.
  static const DailyDungeonInstanceData* At(BaseDataBase& store, int32_t nEpisode) {
    return Dungeons(store).GetInstanceData(nEpisode);
  }
  static void Grant(BaseDataBase& store, const char* szKey, double dCount) {
    // Adds to the store directly, with no request. The expected reason lists hold a single text
    // even where CASH was granted first, so this leaves none behind.
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // Builds the request of a run that is under way: episode, act and the sub-stage reported.
  // Body3(7000, 1, 2) reports sub-stage 2 of act 1, with each number wrapped in its own INT
  // object.
  static std::string Body3(int32_t nEpisode, int32_t nAct, int32_t nThird) {
    return R"({"INT_DATA_1":{"INT":)" + std::to_string(nEpisode) + R"(},"INT_DATA_2":{"INT":)" + std::to_string(nAct) +
           R"(},"INT_DATA_3":{"INT":)" + std::to_string(nThird) + "}}";
  }
  // Starting and mopping up name an episode and an act but no sub-stage.
  static std::string Body2(int32_t nEpisode, int32_t nAct) {
    return R"({"INT_DATA_1":{"INT":)" + std::to_string(nEpisode) + R"(},"INT_DATA_2":{"INT":)" + std::to_string(nAct) +
           "}}";
  }
  // Buying back an entry concerns the whole dungeon, so the episode is enough.
  static std::string Body1(int32_t nEpisode) { return R"({"INT_DATA_1":{"INT":)" + std::to_string(nEpisode) + "}}"; }
  static std::string Slot(const json::NodePtr& answer, Body eSlot) {
    // An absent slot becomes an empty string, while an empty array would be written as []. A row
    // expecting "" therefore checks that the slot was not sent at all.
    const json::NodePtr slot = answer->Get(GetPacketBodyTypeName(eSlot));
    return slot ? slot->ToString() : std::string();
  }
  // The dungeon's record is the one the answer sends.
  static void ExpectSent(const json::NodePtr& answer, BaseDataBase& store, int32_t nEpisode) {
    // Reads the record after the request, so it also works for one the request has just made. The
    // list must hold exactly this one id: a second changed dungeon fails the check as well.
    const DailyDungeonInstanceData* pData = At(store, nEpisode);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(UpdatedIds(answer, Body::DAILY_DUNGEON_UPDATE), std::vector<std::string>{pData->UNIQUE_ID_STRING()});
  }

  // SetUp is the one place here that empties the list, not each row. The rows that compare it
  // whole come first in their tables or follow rows that move no CASH; a new row that moves CASH
  // belongs after them.
  static inline std::vector<std::string> s_listReason;
};

// A section listed here may still be empty: a start outside the dungeons expects
// DAILY_DUNGEON_UPDATE too, though no record exists. What a section holds is checked separately
// through UpdatedIds.
const std::vector<Body> kStarted = {Body::STAGE_UPDATE, Body::WRAITH_UPDATE, Body::WRAITH_TOWER_UPDATE,
                                    Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE};
// These lists name update sections only. The DICTIONARY_DATA_1 and ARRAY_DATA_1 slots of a clear
// are compared as text in the rows.
const std::vector<Body> kCleared = {Body::STAGE_UPDATE,         Body::INFO_UPDATE, Body::SECRET_SHOP_UPDATE,
                                    Body::PET_INCUBATOR_UPDATE, Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE};
const std::vector<Body> kMoppedUp = {Body::STAGE_UPDATE, Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE};
const std::vector<Body> kBoughtBack = {Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE};

// The order of the tests is pinned by requests that break two rules at once, where the result must
// name the earlier one. On this Saturday 7001 is closed, yet without CASH the answer is
// NOT_ENOUGH_ITEM; with 1 CASH it becomes IMPOSSIBLE_DAILY_DUNGEON.
TEST_F(DailyDungeonRequestsTest, AStartChecksStagePriceWeekdayEntriesAndActInThatOrder) {
  RunRows(Msg::DAILY_STAGE_START,
          {
              {"a first start makes the record, counts the entry and pays the price last",
               [](BaseDataBase& store) { Grant(store, "CASH", 1); }, Body2(7000, 1), Result::SUCCESS, kStarted,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 const DailyDungeonInstanceData* pData = At(store, 7000);
                 ASSERT_NE(pData, nullptr);
                 EXPECT_EQ(pData->JOIN_COUNT(), 1);
                 // Starting counts an entry but clears nothing; the act is raised only by the last
                 // sub-stage.
                 EXPECT_EQ(pData->LIMIT_CLEAR_ACT(), 0);
                 EXPECT_EQ(Count(store, "CASH"), 0);
                 EXPECT_EQ(s_listReason, std::vector<std::string>{"DAILY_STAGE_START 7000"});
                 // The run remembered here is what a later DAILY_STAGE_END of the same act needs
                 // to be paid.
                 EXPECT_TRUE(Dungeons(store).IsRunning(7000, 1));
                 ExpectSent(answer, store, 7000);
               }},
              {"a start sends no wraith record, even one still marked for the client",
               [](BaseDataBase& store) {
                 Grant(store, "CASH", 1);
                 auto& wraiths = *store.GetManager<WraithInstanceManager>();
                 ASSERT_TRUE(wraiths.ReadStoreRecord(R"({"ID":"41","EPISODE":1000,"INIT_COUNT":1,"JOIN_COUNT":2})"));
                 ASSERT_TRUE(wraiths.ReadStoreRecord(R"({"ID":"42","EPISODE":1001})"));
                 // The int64_t argument selects the record by its ID; 41 is the ID, while its
                 // episode is 1000. Its mark is taken off and 42 is left as it was read, so the
                 // row covers both states, and the answer may list neither.
                 wraiths.GetInstanceData(int64_t{41})->MODIFIER(false);
               },
               Body2(7000, 1), Result::SUCCESS, kStarted,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_TRUE(UpdatedIds(answer, Body::WRAITH_UPDATE).empty());
                 EXPECT_EQ(store.GetManager<WraithInstanceManager>()->GetInstanceData(int64_t{41})->JOIN_COUNT(), 2);
               }},
              {"the last entry of the day starts and reaches the maximum",
               [](BaseDataBase& store) {
                 // One of the two entries is used, so this start is still allowed and brings the
                 // count to 2, the maximum.
                 Record(store, 7000, 0, 1, 0);
                 Grant(store, "CASH", 1);
               },
               Body2(7000, 1), Result::SUCCESS, kStarted,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(At(store, 7000)->JOIN_COUNT(), 2);
                 ExpectSent(answer, store, 7000);
               }},
              {"with act 3 cleared act 4 starts",
               [](BaseDataBase& store) {
                 // The next act after the cleared one is open: 3 + 1 = 4. The last row of this
                 // table asks for act 5 from the same record and is refused.
                 Record(store, 7000, 0, 0, 3);
                 Grant(store, "CASH", 1);
               },
               Body2(7000, 4), Result::SUCCESS, kStarted,
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_TRUE(Dungeons(store).IsRunning(7000, 4)); }},
              {"a stage that is no dungeon starts without a record",
               [](BaseDataBase& store) { Grant(store, "CASH", 1); }, Body2(1, 1), Result::SUCCESS, kStarted,
               [](const json::NodePtr&, BaseDataBase& store) {
                 // Episode 1 has a stage row but no dungeon row, so weekday, entries and act do
                 // not apply. The stage's price is still taken.
                 EXPECT_TRUE(Dungeons(store).GetInstanceDataList().empty());
                 EXPECT_EQ(Count(store, "CASH"), 0);
               }},
              {"an unknown act", nullptr, Body2(7000, 9), Result::UNKNOWN_STAGE, {}, nullptr},
              {"no body", nullptr, "", Result::UNKNOWN_STAGE, {}, nullptr},
              {"a price short by one is tested before any record is made",
               nullptr,
               Body2(7000, 1),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"the price before the weekday", nullptr, Body2(7001, 1), Result::NOT_ENOUGH_ITEM, {}, nullptr},
              {"a closed weekday even with entries left",
               [](BaseDataBase& store) { Grant(store, "CASH", 1); },
               Body2(7001, 1),
               Result::IMPOSSIBLE_DAILY_DUNGEON,
               {},
               nullptr},
              {"all entries used",
               [](BaseDataBase& store) {
                 Record(store, 7000, 0, 2, 0);
                 Grant(store, "CASH", 1);
               },
               Body2(7000, 1),
               Result::STAGE_JOIN_MAX,
               {},
               nullptr},
              {"the entries before the act",
               [](BaseDataBase& store) {
                 // Act 5 is also out of reach with act 3 cleared, so the request breaks both
                 // rules, and the used-up entries must be the one reported.
                 Record(store, 7000, 0, 2, 3);
                 Grant(store, "CASH", 1);
               },
               Body2(7000, 5),
               Result::STAGE_JOIN_MAX,
               {},
               nullptr},
              {"with act 3 cleared act 5 is not open",
               [](BaseDataBase& store) {
                 Record(store, 7000, 0, 0, 3);
                 Grant(store, "CASH", 1);
               },
               Body2(7000, 5),
               Result::NOT_CLEAR_STAGE,
               {},
               nullptr},
          });
}

// A run of act n of dungeon 7000 started, with the act cleared so far.
void Started(BaseDataBase& store, int32_t nAct, int32_t nLimitClearAct) {
  // Leaves the store as a successful start would for the entry count and the run, but without
  // price, weekday or act being tested. The first clear of act 2, for example, is prepared with
  // act 1 as the cleared one.
  std::unique_ptr<DailyDungeonInstanceData> pData = DailyDungeonInstanceManager::CreateInstanceData();
  pData->EPISODE(7000);
  pData->JOIN_COUNT(1);
  pData->LIMIT_CLEAR_ACT(nLimitClearAct);
  // As in Record, the flags are taken off so that only a change made by the request shows in the
  // answer.
  pData->MODIFIER(false);
  pData->FRESH_DATA(false);
  auto& dungeons = *store.GetManager<DailyDungeonInstanceManager>();
  ASSERT_NE(dungeons.AddInstanceData(std::move(pData)), nullptr);
  // The run is kept by the manager apart from the record's fields, so adding a record alone is not
  // enough: the row prepared with Record has an entry counted but no run, and its clear is
  // refused.
  dungeons.StartRun(7000, nAct);
}

// The last sub-stage is the act's LEVEL_MAX: 5 for acts 1 to 5 and 1 for act 6. Only that one
// pays, raises the cleared act and ends the run.
TEST_F(DailyDungeonRequestsTest, TheLastSubStagePaysTheActOncePerStartedRun) {
  RunRows(Msg::DAILY_STAGE_END,
          {
              {"a sub-stage before the last pays nothing and keeps the run",
               [](BaseDataBase& store) { Started(store, 1, 0); }, Body3(7000, 1, 2), Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // Sub-stage 2 of 5 is only echoed; COMPLETE appears with the last sub-stage
                 // alone.
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"CLEAR_STAGE":2})");
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), "");
                 EXPECT_EQ(At(store, 7000)->LIMIT_CLEAR_ACT(), 0);
                 EXPECT_EQ(At(store, 7000)->JOIN_COUNT(), 1);
                 EXPECT_TRUE(Dungeons(store).IsRunning(7000, 1));
                 // Nothing in the record changed, so the section is there but lists no id.
                 EXPECT_TRUE(UpdatedIds(answer, Body::DAILY_DUNGEON_UPDATE).empty());
               }},
              {"the first clear raises the act and pays the first item first",
               [](BaseDataBase& store) { Started(store, 1, 0); }, Body3(7000, 1, 5), Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"COMPLETE":1,"CLEAR_STAGE":5})");
                 // The text comparison fixes the order of the rewards as well as the counts, which
                 // are sent as strings.
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1),
                           R"([{"TYPE":3,"TKEY":"FIRST","COUNT":"3"},{"TYPE":3,"TKEY":"GOLD","COUNT":"10"},)"
                           R"({"TYPE":3,"TKEY":"FEED","COUNT":"10"}])");
                 EXPECT_EQ(At(store, 7000)->LIMIT_CLEAR_ACT(), 1);
                 EXPECT_EQ(Count(store, "FIRST"), 3);
                 // With R_MON paid too, the total would be 10 + 99 = 109.
                 EXPECT_EQ(Count(store, "GOLD"), 10) << "the monster-gold package is not the act's";
                 EXPECT_FALSE(Dungeons(store).IsRunning(7000, 1));
                 ExpectSent(answer, store, 7000);
               }},
              {"act 2: 10 x 1.5 and 10 x 1.1 in single precision, rounded up",
               [](BaseDataBase& store) { Started(store, 2, 1); }, Body3(7000, 2, 5), Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase&) {
                 // GOLD is 10 x 1.5 = 15. The single-precision 1.1 lies slightly above 1.1, so ten
                 // times it is just over 11 and rounds up to 12; exact arithmetic would give 11.
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1),
                           R"([{"TYPE":3,"TKEY":"FIRST","COUNT":"3"},{"TYPE":3,"TKEY":"GOLD","COUNT":"15"},)"
                           R"({"TYPE":3,"TKEY":"FEED","COUNT":"12"}])");
               }},
              {"act 3: 22.5 rounds up", [](BaseDataBase& store) { Started(store, 3, 2); }, Body3(7000, 3, 5),
               Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase&) {
                 // The growth is compounded: 10 x 1.5 x 1.5 = 22.5 gives 23, and 10 x 1.1 x 1.1 =
                 // 12.1 gives 13.
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1),
                           R"([{"TYPE":3,"TKEY":"FIRST","COUNT":"3"},{"TYPE":3,"TKEY":"GOLD","COUNT":"23"},)"
                           R"({"TYPE":3,"TKEY":"FEED","COUNT":"13"}])");
               }},
              {"clearing act 1 after act 3 pays act 1 and keeps act 3",
               [](BaseDataBase& store) { Started(store, 1, 3); }, Body3(7000, 1, 5), Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1),
                           R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"10"},{"TYPE":3,"TKEY":"FEED","COUNT":"10"}])");
                 // The cleared act only ever goes up here: clearing act 1 must not close acts 2 to
                 // 4 again. FIRST is missing from the rewards because act 1 was already cleared.
                 EXPECT_EQ(At(store, 7000)->LIMIT_CLEAR_ACT(), 3);
                 EXPECT_EQ(Count(store, "FIRST"), 0);
               }},
              {"the act reward names the clear and the team kind", [](BaseDataBase& store) { Started(store, 6, 5); },
               Body3(7000, 6, 1), Result::SUCCESS, kCleared,
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The preparation grants no CASH, so both pieces come from R_CASH.
                 EXPECT_EQ(Count(store, "CASH"), 2);
                 // The three literals join into one text, so a single movement is expected, not
                 // three.
                 EXPECT_EQ(s_listReason, std::vector<std::string>{"Ranking Reward[NotRecordRankingStageReward] "
                                                                  "DAILY_DUNGEON_DUNGEON_CLEAR "
                                                                  "E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON"});
               }},
              {"no record of the dungeon", nullptr, Body3(7000, 1, 5), Result::UNKNOWN_STAGE, {}, nullptr},
              {"an unknown act",
               [](BaseDataBase& store) { Started(store, 1, 0); },
               Body3(7000, 9, 5),
               Result::UNKNOWN_STAGE,
               {},
               nullptr},
              {"an act beyond the next one to clear, even a sub-stage before its last",
               [](BaseDataBase& store) { Started(store, 3, 1); },
               Body3(7000, 3, 2),
               Result::NOT_CLEAR_STAGE,
               {},
               nullptr},
              {"a last sub-stage without a started run",
               [](BaseDataBase& store) { Record(store, 7000, 0, 1, 0); },
               Body3(7000, 1, 5),
               Result::NOT_CLEAR_STAGE,
               {},
               nullptr},
              {"a last sub-stage of another act than the run's",
               [](BaseDataBase& store) { Started(store, 2, 1); },
               Body3(7000, 1, 5),
               Result::NOT_CLEAR_STAGE,
               {},
               nullptr},
          });
}

// Sends several requests to one store, which the rows cannot show: what matters is what the
// earlier request left behind.
TEST_F(DailyDungeonRequestsTest, ARepeatedClearOrOneAfterAFailureIsRefused) {
  Started(Store(), 1, 0);
  json::NodePtr answer = Send(Msg::DAILY_STAGE_END, json::Parse(Body3(7000, 1, 5)).m_Node);
  ASSERT_TRUE(answer);
  EXPECT_EQ(ResultOf(answer), Result::SUCCESS);
  // Act 1 is still within reach by the cleared act, so the refusal comes from the run alone, which
  // the first clear ended.
  answer = Send(Msg::DAILY_STAGE_END, json::Parse(Body3(7000, 1, 5)).m_Node);
  EXPECT_EQ(ResultOf(answer), Result::NOT_CLEAR_STAGE);
  EXPECT_EQ(Count(Store(), "FIRST"), 3);
  EXPECT_EQ(Count(Store(), "GOLD"), 10);

  // Act 1 is cleared by now, so act 2 is the next one, and only the missing run can refuse its
  // clear after the failure.
  Dungeons(Store()).StartRun(7000, 2);
  EXPECT_EQ(ResultOf(Send(Msg::DAILY_STAGE_FAILED, json::Parse(Body3(7000, 2, 3)).m_Node)), Result::SUCCESS);
  EXPECT_EQ(ResultOf(Send(Msg::DAILY_STAGE_END, json::Parse(Body3(7000, 2, 5)).m_Node)), Result::NOT_CLEAR_STAGE);
  // The refused clear did not raise the act to 2.
  EXPECT_EQ(At(Store(), 7000)->LIMIT_CLEAR_ACT(), 1);
}

TEST_F(DailyDungeonRequestsTest, AFailureAnswersTheSubStageAndChangesNoRecord) {
  // The expected sections leave out DAILY_DUNGEON_UPDATE, since a failure has no changed dungeon
  // record to send.
  RunRows(Msg::DAILY_STAGE_FAILED,
          {
              {"the reported sub-stage comes back", [](BaseDataBase& store) { Started(store, 1, 0); },
               Body3(7000, 1, 3), Result::SUCCESS, std::vector<Body>{Body::STAGE_UPDATE, Body::ITEM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"DAILY_DUNGEON_FAILED_STAGE":3})");
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), "");
                 const DailyDungeonInstanceData* pData = At(store, 7000);
                 // The entry spent on the start is not given back.
                 EXPECT_EQ(pData->JOIN_COUNT(), 1);
                 EXPECT_FALSE(pData->MODIFIER());
                 // The run lives outside the record, so it can end while the record stays
                 // unmarked.
                 EXPECT_FALSE(Dungeons(store).IsRunning(7000, 1));
               }},
              {"no record of the dungeon", nullptr, Body3(7000, 1, 3), Result::UNKNOWN_STAGE, {}, nullptr},
              {"an unknown act",
               [](BaseDataBase& store) { Started(store, 1, 0); },
               Body3(7000, 9, 3),
               Result::UNKNOWN_STAGE,
               {},
               nullptr},
          });
}

// A mop-up needs no started run, only a cleared act. Its tests begin with the dungeon's record:
// act 99 without a record gives NOT_CLEAR_STAGE, and with one it gives UNKNOWN_STAGE.
TEST_F(DailyDungeonRequestsTest, AMopUpPaysACleardActsPackagesForOneEntryAndThePrice) {
  RunRows(Msg::DAILY_STAGE_MOP_UP,
          {
              {"act 3 of 3 cleared: one entry, the price and act 3's packages without the first item",
               [](BaseDataBase& store) {
                 Record(store, 7000, 0, 1, 3);
                 Grant(store, "CASH", 1);
               },
               Body2(7000, 3), Result::SUCCESS, kMoppedUp,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The same amounts as a clear of act 3, without FIRST and without the
                 // monster-gold package.
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1),
                           R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"23"},{"TYPE":3,"TKEY":"FEED","COUNT":"13"}])");
                 EXPECT_EQ(At(store, 7000)->JOIN_COUNT(), 2);
                 EXPECT_EQ(Count(store, "CASH"), 0);
                 EXPECT_EQ(Count(store, "FIRST"), 0);
                 // The reason carries the dungeon's TITLE, whereas the reason of a start carries
                 // the episode number.
                 EXPECT_EQ(s_listReason, std::vector<std::string>{"DAILY_STAGE_MOP_UP Dungeon Join Cost: DD_GOLD"});
                 ExpectSent(answer, store, 7000);
               }},
              {"never entered: refused before the act is looked up",
               nullptr,
               Body2(7000, 99),
               Result::NOT_CLEAR_STAGE,
               {},
               nullptr},
              {"an unknown act",
               [](BaseDataBase& store) { Record(store, 7000, 0, 0, 3); },
               Body2(7000, 99),
               Result::UNKNOWN_STAGE,
               {},
               nullptr},
              {"the price",
               [](BaseDataBase& store) { Record(store, 7000, 0, 0, 3); },
               Body2(7000, 1),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"a closed weekday",
               [](BaseDataBase& store) {
                 // Act 1 counts as cleared, no entry is used and the price is there, so the
                 // weekday is the only ground for refusal.
                 Record(store, 7001, 0, 0, 1);
                 Grant(store, "CASH", 1);
               },
               Body2(7001, 1),
               Result::IMPOSSIBLE_DAILY_DUNGEON,
               {},
               nullptr},
              {"all entries used",
               [](BaseDataBase& store) {
                 Record(store, 7000, 0, 2, 3);
                 Grant(store, "CASH", 1);
               },
               Body2(7000, 1),
               Result::STAGE_JOIN_MAX,
               {},
               nullptr},
              {"with act 3 cleared act 4 is not",
               [](BaseDataBase& store) {
                 // Act 4 could be started from this record, being the next one, but a mop-up stops
                 // at the cleared act itself.
                 Record(store, 7000, 0, 0, 3);
                 Grant(store, "CASH", 1);
               },
               Body2(7000, 4),
               Result::NOT_CLEAR_STAGE,
               {},
               nullptr},
          });
}

// INIT_COUNT counts the purchases and JOIN_COUNT the entries used; a purchase raises the first by
// one and lowers the second by one.
TEST_F(DailyDungeonRequestsTest, AnEntryIsBoughtBackOnlyWhenAllAreUsedAndWithinTheDailyPurchases) {
  RunRows(Msg::STAGE_JOIN_INIT,
          {
              {"one entry back for the flat price",
               [](BaseDataBase& store) {
                 Record(store, 7000, 0, 2, 1);
                 Grant(store, "CASH", 50);
               },
               Body1(7000), Result::SUCCESS, kBoughtBack,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(At(store, 7000)->INIT_COUNT(), 1);
                 // One entry comes back, 2 - 1 = 1; the count is not set to zero.
                 EXPECT_EQ(At(store, 7000)->JOIN_COUNT(), 1);
                 EXPECT_EQ(At(store, 7000)->LIMIT_CLEAR_ACT(), 1);
                 EXPECT_EQ(Count(store, "CASH"), 0);
                 EXPECT_EQ(s_listReason, std::vector<std::string>{"STAGE_JOIN_INIT StageJoinCountInit"});
                 ExpectSent(answer, store, 7000);
               }},
              {"an episode without a dungeon row changes nothing",
               [](BaseDataBase& store) { Grant(store, "CASH", 50); }, Body1(7002), Result::SUCCESS, kBoughtBack,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // Dungeon 7002 has a stage row but no dungeon row. The request still succeeds,
                 // but makes no record and takes no CASH, and the CASH from the preparation is not
                 // listed as a change either.
                 EXPECT_TRUE(Dungeons(store).GetInstanceDataList().empty());
                 EXPECT_EQ(Count(store, "CASH"), 50);
                 EXPECT_TRUE(UpdatedIds(answer, Body::ITEM_UPDATE).empty());
               }},
              {"entries left",
               [](BaseDataBase& store) { Record(store, 7000, 0, 1, 0); },
               Body1(7000),
               Result::CONDITION_FAILED,
               {},
               nullptr},
              {"never entered: all entries left and no record made",
               nullptr,
               Body1(7000),
               Result::CONDITION_FAILED,
               {},
               nullptr},
              {"today's purchases used, even with the entries used up",
               [](BaseDataBase& store) {
                 // One purchase is the daily maximum, so the 50 CASH and the used-up entries do
                 // not help.
                 Record(store, 7000, 1, 2, 0);
                 Grant(store, "CASH", 50);
               },
               Body1(7000),
               Result::STAGE_INIT_MAX,
               {},
               nullptr},
              {"the price short by one",
               [](BaseDataBase& store) {
                 Record(store, 7000, 0, 2, 0);
                 // One below the price of 50, with all entries used and no purchase made, so only
                 // the price can refuse.
                 Grant(store, "CASH", 49);
               },
               Body1(7000),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
          });
}

}  // namespace
