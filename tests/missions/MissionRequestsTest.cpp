// The mission claims of the local game server: one step of one mission, and every reachable step
// of a set at once; each a table of starting records, request, result and changed records.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/VornaString.h"
#include "data/ItemInstanceManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;
using Kind = eMissionInfoType;

// ART is the artifact that can be held once, and CASH the premium currency whose payments reach
// the tracking log. GOLD and ORE are plain rewards.
constexpr const char* kItems = R"({"S": {"GOLD": {"TYPE": 1001}, "CASH": {"TYPE": 1002}, "ORE": {"TYPE": 1007},
  "ART": {"TYPE": 2100}}})";

// MIN equals MAX in every entry, so a draw always gives 2 ORE, 9 GOLD and one TOMB_A and the tests
// can expect exact counts. TYPE has another meaning here than in a mission step: a tomb is 2 in a
// package entry but 1 in a step's reward.
constexpr const char* kPackages = R"({
  "IP_BOX": [{"TYPE": 1, "DATA_ID": "ORE", "MIN": 2, "MAX": 2}, {"TYPE": 3, "DATA_ID": "GOLD", "MIN": 9, "MAX": 9},
             {"TYPE": 2, "DATA_ID": "TOMB_A", "MIN": 1, "MAX": 1}]})";

// KILL_10 gates nearly all the steps that pay. No kill is reported in these tests, so its missions
// keep the value they start with, and only the completion and tomb conditions are moved by the
// claims themselves.
constexpr const char* kMissionRequestsConditions = R"({"A": {
  "KILL_10": {"TYPE": 202, "COUNT": 10},
  "DAILY_3": {"TYPE": 301, "INFO_TYPE": "DAILY", "COUNT": 3},
  "WEEKLY_3": {"TYPE": 301, "INFO_TYPE": "WEEKLY", "COUNT": 3},
  "TOMB_RANK_3": {"TYPE": 3000, "RANK": 3, "COUNT": 5},
  "TOMB_ANY": {"TYPE": 3001, "COUNT": 5}}})";

// A step's TYPE says how its reward is paid: 0 an item, 1 a tomb, 2 a package. The counts 4 of
// M_TOMB and 7 of M_PACK are there to show that those two kinds ignore them. M_NO_TOMB names a
// tomb that the content below does not know. M_WEEKLY_3, M_TOMB_RANK_3 and M_TOMB_ANY have no
// reward, as they are watched as counters and not claimed.
constexpr const char* kMissionRequestsTemplates = R"({
  "M_GOLD": [{"CONDITION_KEY": "KILL_10", "NAME": "N_GOLD", "DESC": "D_GOLD", "TYPE": 0, "REWARD_TKEY": "GOLD",
              "REWARD_COUNT": 5}],
  "M_CASH": [{"CONDITION_KEY": "KILL_10", "NAME": "N_CASH", "DESC": "D_CASH", "TYPE": 0, "REWARD_TKEY": "CASH",
              "REWARD_COUNT": 3}],
  "M_LADDER": [{"CONDITION_KEY": "KILL_10", "TYPE": 0, "REWARD_TKEY": "GOLD", "REWARD_COUNT": 5},
               {"CONDITION_KEY": "KILL_10", "TYPE": 0, "REWARD_TKEY": "ORE", "REWARD_COUNT": 2},
               {"CONDITION_KEY": "KILL_10", "TYPE": 0, "REWARD_TKEY": "GOLD", "REWARD_COUNT": 1}],
  "M_ART": [{"CONDITION_KEY": "KILL_10", "TYPE": 0, "REWARD_TKEY": "ART", "REWARD_COUNT": 1}],
  "M_TOMB": [{"CONDITION_KEY": "KILL_10", "TYPE": 1, "REWARD_TKEY": "TOMB_A", "REWARD_COUNT": 4}],
  "M_NO_TOMB": [{"CONDITION_KEY": "KILL_10", "TYPE": 1, "REWARD_TKEY": "TOMB_GONE", "REWARD_COUNT": 1}],
  "M_PACK": [{"CONDITION_KEY": "KILL_10", "TYPE": 2, "REWARD_TKEY": "IP_BOX", "REWARD_COUNT": 7}],
  "M_DAILY_3": [{"CONDITION_KEY": "DAILY_3", "TYPE": 0, "REWARD_TKEY": "GOLD", "REWARD_COUNT": 1}],
  "M_WEEKLY_3": [{"CONDITION_KEY": "WEEKLY_3"}],
  "M_TOMB_RANK_3": [{"CONDITION_KEY": "TOMB_RANK_3"}], "M_TOMB_ANY": [{"CONDITION_KEY": "TOMB_ANY"}],
  "M_GUIDE": [{"CONDITION_KEY": "KILL_10", "TYPE": 0, "REWARD_TKEY": "GOLD", "REWARD_COUNT": 1},
              {"CONDITION_KEY": "KILL_10", "TYPE": 0, "REWARD_TKEY": "GOLD", "REWARD_COUNT": 2}]})";

// TOMB_A is of rank group 3; the tombs added are written down.
class Tombs final : public IGrantContent {
 public:
  explicit Tombs(std::vector<std::string>& listAdded) : m_listAdded(listAdded) {}
  // No substitute is offered for an item already held, in line with the rows where a held artifact
  // pays nothing.
  bool GetDuplicateReward(eItemType, const std::string&, std::string&, double&) const override { return false; }
  bool GetLevelUpAutoEnd(PacketChangeSet&, int64_t&) override { return false; }
  void SetLevelUpAutoEnd(PacketChangeSet&, int64_t) override {}
  void EnsureSpeedRecord(PacketChangeSet&, const std::string&) override {}
  void AddSpeedTicks(PacketChangeSet&, const std::string&, int64_t) override {}
  bool FindTripleSpeedPass(const BaseDataBase&, const stSpeedInfo&, int64_t&, int32_t&) const override { return false; }
  void SetTripleSpeedPassStart(PacketChangeSet&, const stSpeedInfo&, int64_t) override {}
  // The group is written for every key, so it is the return value that tells whether the tomb
  // exists: true for TOMB_A, false for TOMB_GONE.
  bool GetTombRankGroup(const std::string& strKey, int32_t& nRankGroup) const override {
    nRankGroup = 3;
    return strKey == "TOMB_A";
  }
  // Accepts any key, so a caller that skipped the lookup above would leave TOMB_GONE in the list.
  // The account level is noted along with the key, giving entries such as "TOMB_A at 1".
  bool AddTomb(PacketChangeSet&, const std::string& strKey, int32_t nAccountLevel) override {
    m_listAdded.push_back(strKey + " at " + std::to_string(nAccountLevel));
    return true;
  }
  // A constant that AddTomb does not lower.
  int32_t GetTombRestCount(const BaseDataBase&) const override { return 10; }
  int32_t GetCampaignFindTombGroup(int32_t) const override { return 0; }
  std::string DrawTombOfGroup(int32_t, int32_t) const override { return {}; }

 private:
  std::vector<std::string>& m_listAdded;
};

// Keeps the MessageType of each tracking record and nothing else, which is enough to see that
// premium currency was paid and for which step. A record must have that field, as it is read
// without a check.
class CashLog final : public IGrantTracking {
 public:
  explicit CashLog(std::vector<std::string>& listReason) : m_listReason(listReason) {}
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override {
    m_listReason.push_back(dicRecord->Get("MessageType")->AsString());
  }

 private:
  std::vector<std::string>& m_listReason;
};

// One starting mission of a row: its template, its set, the value already counted and the step it
// stands on. Level 1 is the first step, and one above the number of steps means finished.
struct stMission {
  const char* m_szTemplate;
  Kind m_eSet;
  double m_dValue;
  int32_t m_nLevel = 1;
};

// Runs the claim requests against tables with known rewards. Tomb and tracking calls go to the two
// recorders above, which write into this fixture's lists, so a row can check what was paid beyond
// the item counts.
class MissionRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, kItems},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kPackages},
                {"MISSION_CONDITION", kMissionRequestsConditions},
                {"MISSION_TEMPLATE", kMissionRequestsTemplates}});
    RegisterMissionsInstanceTypes();
    RegisterMissionsPacketHandlers();
    // Both recorders hold references to members of this fixture, so they may not stay registered
    // after it is gone; TearDown takes them out.
    GrantContent::Register(std::make_unique<Tombs>(m_listTomb));
    GrantTracking::Register(std::make_unique<CashLog>(m_listCashReason));
    MakeServer(true);
  }
  void TearDown() override {
    // Unregistered before the base is torn down and before the lists they write into are
    // destroyed.
    GrantContent::Register(nullptr);
    GrantTracking::Register(nullptr);
    PacketTableFixture::TearDown();
  }

  // Missions with ids 1, 2, ... in the order given, owed to nobody; the art held when bArt.
  std::function<void(BaseDataBase&)> With(std::vector<stMission> listMission, bool bArt = false) {
    // The missions are captured by value, since the returned function runs after the argument list
    // is gone. The fixture is captured by pointer and has to be alive when the function is called.
    return [this, listMission, bArt](BaseDataBase& store) {
      // The rows share one fixture, so the records of the row before have to be dropped before
      // this one starts.
      m_listTomb.clear();
      m_listCashReason.clear();
      int64_t lID = 0;
      for (const stMission& m : listMission) {
        // The id is raised before use, so the first mission gets 1. Rows then name missions by
        // their place in the list.
        auto pMission = MissionInstanceManager::CreateInstanceData(++lID, m.m_szTemplate);
        pMission->MISSION_TYPE(m.m_eSet);
        pMission->MISSION_VALUE(m.m_dValue);
        pMission->MISSION_LEVEL(m.m_nLevel);
        // A starting record must not count as changed; otherwise the update sections would list
        // it, and rows that expect an empty section or a single id would fail.
        pMission->MODIFIER(false);
        pMission->FRESH_DATA(false);
        // ASSERT is allowed here because the lambda returns void. On failure it leaves the lambda
        // but not the test.
        ASSERT_TRUE(Missions(store).AddMission(std::move(pMission)));
      }
      if (bArt) {
        ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem("ART", 1));
      }
    };
  }
  static MissionInstanceManager& Missions(BaseDataBase& store) { return *store.GetManager<MissionInstanceManager>(); }
  static const MissionInstanceData& Mission(BaseDataBase& store, int64_t lID) {
    // The id has to exist, as the result is dereferenced without a check.
    return *Missions(store).GetInstanceData(lID);
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  static std::string Claim(int64_t lID, Kind eSet) {
    // For mission 1 of the daily set this gives {"LONG_DATA_1":{"LONG":1},"INT_DATA_1":{"INT":0}}:
    // the id in a long slot and the set in an int slot.
    return R"({"LONG_DATA_1":{"LONG":)" + std::to_string(lID) + R"(},"INT_DATA_1":{"INT":)" +
           std::to_string(static_cast<int32_t>(eSet)) + "}}";
  }
  // Takes a plain number rather than a Kind, so that a row can send 77, which is no kind at all.
  static std::string ClaimAll(int32_t nSet) { return R"({"INT_DATA_1":{"INT":)" + std::to_string(nSet) + "}}"; }
  static std::string Rewards(const json::NodePtr& answer) {
    const json::NodePtr rewards = answer->Get(GetPacketBodyTypeName(Body::ARRAY_DATA_1));
    // The word "none" keeps an answer without a reward list apart from one whose list is empty.
    return rewards ? rewards->ToString() : "none";
  }

  // Tombs and premium payments of the row being run. They live in the fixture because the
  // recorders keep references to them.
  std::vector<std::string> m_listTomb;
  std::vector<std::string> m_listCashReason;
};

// Every successful claim answers with both sections, also when nothing was paid or changed; in
// that case they are present but empty.
const std::vector<Body> kClaimed = {Body::ITEM_UPDATE, Body::MISSION_UPDATE};

// Each row breaks one requirement and leaves the others met, so its result can be traced to that
// one cause. The refused answers carry no sections.
TEST_F(MissionRequestsTest, ClaimingOneStepRefusesWhatCannotBeClaimed) {
  // Both missions have reached 10 of 10 and could be claimed, 1 as daily and 2 as weekly. What is
  // refused in the rows using it is thus the fault of the request and not of the mission.
  const auto ready = With({{"M_GOLD", Kind::DAILY, 10}, {"M_GOLD", Kind::WEEKLY, 10}});
  // The portrait row holds a portrait mission that is met, so it is the set that is refused. Level
  // 2 of the one-step M_GOLD is past its last step. A value of 9.5 against 10 is not rounded up.
  // Slots of the wrong type are read as 0, which makes daily set and id 0, and the ids start at 1.
  RunRows(Msg::MISSION_COMPLETE,
          {
              {"portraits pay themselves",
               With({{"M_GOLD", Kind::PORTRAIT, 10}}),
               Claim(1, Kind::PORTRAIT),
               Result::UNKNOWN_MISSION,
               {},
               nullptr},
              {"the plain event set", ready, Claim(1, Kind::EVENT), Result::UNKNOWN_MISSION, {}, nullptr},
              {"a kind outside the sets", ready, Claim(1, Kind::RAID_1), Result::UNKNOWN_MISSION, {}, nullptr},
              {"an unknown id", ready, Claim(9, Kind::DAILY), Result::UNKNOWN_MISSION, {}, nullptr},
              {"an id of another set", ready, Claim(2, Kind::DAILY), Result::UNKNOWN_MISSION, {}, nullptr},
              {"finished",
               With({{"M_GOLD", Kind::DAILY, 10, 2}}),
               Claim(1, Kind::DAILY),
               Result::MISSION_MAX_LEVEL,
               {},
               nullptr},
              {"not yet met",
               With({{"M_GOLD", Kind::DAILY, 9.5}}),
               Claim(1, Kind::DAILY),
               Result::MISSION_NOT_COMPLETE,
               {},
               nullptr},
              {"slots of the wrong kind read as daily id 0",
               ready,
               R"({"LONG_DATA_1":{"STRING":"1"},"INT_DATA_1":{"STRING":"1"}})",
               Result::UNKNOWN_MISSION,
               {},
               nullptr},
              {"a body that is no object", ready, "[1]", Result::CONDITION_FAILED, {}, nullptr},
          });
}

// Each success moves the level from 1 to 2, whatever the step paid. Rows where nothing is paid
// still expect SUCCESS, so the climb does not depend on the reward.
TEST_F(MissionRequestsTest, ClaimingOneStepPaysItByItsRewardKindAndClimbs) {
  RunRows(Msg::MISSION_COMPLETE,
          {
              {"an item; the value runs on; the premium currency's log names the step",
               With({{"M_CASH", Kind::DAILY, 12}}), Claim(1, Kind::DAILY), Result::SUCCESS, kClaimed,
               [&](const json::NodePtr& answer, BaseDataBase& store) {
                 // 12 counted against a target of 10: the step pays its 3 CASH, the level goes to
                 // 2 and the value stays at 12.
                 EXPECT_EQ(Count(store, "CASH"), 3);
                 EXPECT_EQ(Mission(store, 1).MISSION_LEVEL(), 2);
                 EXPECT_EQ(Mission(store, 1).MISSION_VALUE(), 12);
                 // The log text is built from the name of the set and the step's NAME and DESC.
                 EXPECT_EQ(m_listCashReason, (std::vector<std::string>{"MissionComplete[DAILY] N_CASH / D_CASH"}));
                 EXPECT_EQ(UpdatedIds(answer, Body::MISSION_UPDATE), (std::vector<std::string>{"1"}));
                 // A single claim carries no reward list; that belongs to claiming a whole set.
                 EXPECT_EQ(Rewards(answer), "none");
               }},
              {"an artifact held already pays nothing, yet the step is claimed",
               With({{"M_ART", Kind::ACHIEVEMENT, 10}}, true), Claim(1, Kind::ACHIEVEMENT), Result::SUCCESS, kClaimed,
               [](const json::NodePtr&, BaseDataBase& store) {
                 // Still the one put in by the setup, so the claim did not add a second.
                 EXPECT_EQ(Count(store, "ART"), 1);
                 EXPECT_EQ(Mission(store, 1).MISSION_LEVEL(), 2);
               }},
              {"an artifact not held is paid", With({{"M_ART", Kind::EVENT_MISSION, 10}}),
               Claim(1, Kind::EVENT_MISSION), Result::SUCCESS, kClaimed,
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "ART"), 1); }},
              {"one tomb whatever the count, counted by its rank group and in the total",
               With({{"M_TOMB", Kind::DAILY, 10}, {"M_TOMB_RANK_3", Kind::WEEKLY, 0}, {"M_TOMB_ANY", Kind::WEEKLY, 0}}),
               Claim(1, Kind::DAILY), Result::SUCCESS, kClaimed,
               [&](const json::NodePtr&, BaseDataBase& store) {
                 // The step's count is 4, yet one tomb is added. The 1 is the account level handed
                 // to AddTomb.
                 EXPECT_EQ(m_listTomb, (std::vector<std::string>{"TOMB_A at 1"}));
                 // The tomb paid is reported like any other. Tombs puts TOMB_A in rank group 3, so
                 // the rank-3 mission and the any-rank mission both go from 0 to 1, although they
                 // sit in another set than the one claimed.
                 EXPECT_EQ(Mission(store, 2).MISSION_VALUE(), 1);
                 EXPECT_EQ(Mission(store, 3).MISSION_VALUE(), 1);
                 EXPECT_EQ(Mission(store, 1).MISSION_LEVEL(), 2);
               }},
              {"a tomb the table lacks pays nothing; the step is claimed", With({{"M_NO_TOMB", Kind::DAILY, 10}}),
               Claim(1, Kind::DAILY), Result::SUCCESS, kClaimed,
               [&](const json::NodePtr&, BaseDataBase& store) {
                 // AddTomb would have written down any key, so an empty list shows that the
                 // unknown tomb was stopped before that call.
                 EXPECT_TRUE(m_listTomb.empty());
                 EXPECT_EQ(Mission(store, 1).MISSION_LEVEL(), 2);
               }},
              {"a package is drawn once with a place for each entry; the step's count is not used",
               With({{"M_PACK", Kind::DAILY, 10}}), Claim(1, Kind::DAILY), Result::SUCCESS, kClaimed,
               [&](const json::NodePtr&, BaseDataBase& store) {
                 // One draw gives 2 ORE and 9 GOLD. Drawn once for each of the step's count of 7,
                 // it would be 14 and 63.
                 EXPECT_EQ(Count(store, "ORE"), 2);
                 EXPECT_EQ(Count(store, "GOLD"), 9);
                 EXPECT_EQ(m_listTomb, (std::vector<std::string>{"TOMB_A at 1"}));
               }},
              {"a daily claim counts for the daily 'complete 3' missions, its own included",
               With({{"M_DAILY_3", Kind::DAILY, 3}, {"M_DAILY_3", Kind::WEEKLY, 0}, {"M_WEEKLY_3", Kind::WEEKLY, 0}}),
               Claim(1, Kind::DAILY), Result::SUCCESS, kClaimed,
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The mission had 3 of 3 and its own claim is a daily completion as well, so it
                 // stands at 4 afterwards.
                 EXPECT_EQ(Mission(store, 1).MISSION_VALUE(), 4);
                 EXPECT_EQ(Mission(store, 1).MISSION_LEVEL(), 2);
                 EXPECT_EQ(Mission(store, 2).MISSION_VALUE(), 1) << "a weekly mission may count daily claims";
                 EXPECT_EQ(Mission(store, 3).MISSION_VALUE(), 0) << "its condition names the weekly set";
               }},
              {"a guide step past its target starts the next from nothing", With({{"M_GUIDE", Kind::GUIDE, 12}}),
               Claim(1, Kind::GUIDE), Result::SUCCESS, kClaimed,
               [](const json::NodePtr&, BaseDataBase& store) {
                 // Guides differ from the other sets here: the 12 counted fall back to 0, so the 2
                 // beyond the target are lost as well, where the daily mission in the first row
                 // kept its 12.
                 EXPECT_EQ(Mission(store, 1).MISSION_VALUE(), 0);
                 EXPECT_EQ(Mission(store, 1).MISSION_LEVEL(), 2);
                 EXPECT_EQ(Count(store, "GOLD"), 1);
               }},
          });
}

// The ladder's three steps each want 10 in all, not 10 more than the step before, so a value of 35
// satisfies them all from the start. Even so a request climbs one step, and three requests are
// needed.
TEST_F(MissionRequestsTest, OneStepPerRequestEvenPastSeveralThresholds) {
  // The setup is called directly on the store, because these requests have to follow one another
  // on the same records.
  With({{"M_LADDER", Kind::DAILY, 35}})(Store());
  for (int32_t nLevel = 2; nLevel <= 4; ++nLevel) {
    const json::NodePtr answer = Send(Msg::MISSION_COMPLETE, json::Parse(Claim(1, Kind::DAILY)).m_Node);
    ASSERT_EQ(ResultOf(answer), Result::SUCCESS);
    EXPECT_EQ(Mission(Store(), 1).MISSION_LEVEL(), nLevel);
    EXPECT_EQ(Mission(Store(), 1).MISSION_VALUE(), 35);
  }
  // The first and third steps pay 5 + 1 = 6 GOLD, the second 2 ORE.
  EXPECT_EQ(Count(Store(), "GOLD"), 6);
  EXPECT_EQ(Count(Store(), "ORE"), 2);
  // Level 4 is past the third and last step, so a fourth claim is refused although the value is
  // still 35.
  EXPECT_EQ(ResultOf(Send(Msg::MISSION_COMPLETE, json::Parse(Claim(1, Kind::DAILY)).m_Node)),
            Result::MISSION_MAX_LEVEL);
}

// The set is walked once, in record order. Each record is climbed for as long as its value meets
// the next step, and its rewards are added up per template into one list for the answer.
TEST_F(MissionRequestsTest, ClaimingASetPaysEveryReachableStepAndSumsTheRewards) {
  RunRows(
      Msg::MISSION_ALL_RECV,
      {
          {"portraits", With({{"M_GOLD", Kind::PORTRAIT, 10}}), ClaimAll(3), Result::UNKNOWN_MISSION, {}, nullptr},
          {"the plain event set",
           With({{"M_GOLD", Kind::DAILY, 10}}),
           ClaimAll(4),
           Result::UNKNOWN_MISSION,
           {},
           nullptr},
          {"guide steps are claimed one by one",
           With({{"M_GUIDE", Kind::GUIDE, 10}}),
           ClaimAll(5),
           Result::UNKNOWN_MISSION,
           {},
           nullptr},
          {"a kind outside the sets", With({}), ClaimAll(77), Result::UNKNOWN_MISSION, {}, nullptr},
          {"a kind of the wrong slot type reads as daily", With({{"M_GOLD", Kind::WEEKLY, 10}}),
           R"({"INT_DATA_1":{"LONG":1}})", Result::SUCCESS, kClaimed,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // The weekly mission has its 10 and would have climbed to 2 had the set been read as
             // weekly. The number sent sits in a long slot, so it is read as 0, the daily set.
             EXPECT_EQ(Mission(store, 1).MISSION_LEVEL(), 1);
             EXPECT_EQ(Rewards(answer), "none");
           }},
          {"nothing to claim: empty sections, no list",
           With({{"M_GOLD", Kind::DAILY, 9}, {"M_GOLD", Kind::DAILY, 10, 2}}), ClaimAll(0), Result::SUCCESS, kClaimed,
           [](const json::NodePtr& answer, BaseDataBase&) {
             // One mission is a single count short and the other is finished. That is a success
             // with nothing in it, not an error, and the reward list is left out altogether.
             EXPECT_EQ(Rewards(answer), "none");
             EXPECT_TRUE(UpdatedIds(answer, Body::MISSION_UPDATE).empty());
             EXPECT_TRUE(UpdatedIds(answer, Body::ITEM_UPDATE).empty());
           }},
          {"three steps of one record; later records see the earlier claims, earlier ones are not revisited",
           With({{"M_DAILY_3", Kind::DAILY, 2},
                 {"M_LADDER", Kind::DAILY, 35},
                 {"M_GOLD", Kind::DAILY, 10},
                 {"M_DAILY_3", Kind::DAILY, 0},
                 {"M_GOLD", Kind::WEEKLY, 10}}),
           ClaimAll(0), Result::SUCCESS, kClaimed,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // The walk goes as follows. Mission 1 has 2 of 3 and is passed over. Mission 2 climbs
             // three steps and mission 3 one, and each claim adds 1 to missions 1 and 4. Mission 4
             // then stands at 4 of 3, is claimed, and counts its own claim to reach 5.
             EXPECT_EQ(Mission(store, 2).MISSION_LEVEL(), 4);
             EXPECT_EQ(Mission(store, 2).MISSION_VALUE(), 35);
             EXPECT_EQ(Mission(store, 3).MISSION_LEVEL(), 2);
             EXPECT_EQ(Mission(store, 4).MISSION_LEVEL(), 2) << "four claims before it";
             EXPECT_EQ(Mission(store, 4).MISSION_VALUE(), 5);
             EXPECT_EQ(Mission(store, 1).MISSION_LEVEL(), 1) << "visited before the claims";
             // Started at 2 and heard five daily claims, three from the ladder and one each from
             // missions 3 and 4. At 7 of 3 it could be claimed now, but that takes another
             // request.
             EXPECT_EQ(Mission(store, 1).MISSION_VALUE(), 7);
             EXPECT_EQ(Mission(store, 5).MISSION_LEVEL(), 1) << "another set";
             // 5 + 1 from the ladder, 5 from M_GOLD and 1 from mission 4. The weekly M_GOLD pays
             // nothing here.
             EXPECT_EQ(Count(store, "GOLD"), 12);
             // Each template has one entry with its sum, in the order in which it was first paid:
             // GOLD on the ladder's first step, ORE on its second.
             EXPECT_EQ(Rewards(answer), R"([{"TYPE":1,"TEMPLATE":"GOLD","COUNT":12},)"
                                        R"({"TYPE":1,"TEMPLATE":"ORE","COUNT":2}])");
           }},
          {"tombs as tombs, packages drawn, a held artifact neither paid nor listed",
           With({{"M_ART", Kind::WEEKLY, 10},
                 {"M_TOMB", Kind::WEEKLY, 10},
                 {"M_PACK", Kind::WEEKLY, 10},
                 {"M_NO_TOMB", Kind::WEEKLY, 10}},
                true),
           ClaimAll(1), Result::SUCCESS, kClaimed,
           [&](const json::NodePtr& answer, BaseDataBase& store) {
             // All four climb, including the held artifact and the unknown tomb, which pay
             // nothing.
             for (int64_t lID = 1; lID <= 4; ++lID) EXPECT_EQ(Mission(store, lID).MISSION_LEVEL(), 2);
             EXPECT_EQ(Count(store, "ART"), 1);
             // The package is opened on the spot and never lands among the items under its own
             // key.
             EXPECT_EQ(Count(store, "IP_BOX"), 0);
             EXPECT_EQ(Count(store, "ORE"), 2);
             // One tomb is the reward of M_TOMB and the other comes out of the package.
             EXPECT_EQ(m_listTomb, (std::vector<std::string>{"TOMB_A at 1", "TOMB_A at 1"}));
             // Both tombs are summed into one entry although they have different sources; its TYPE
             // is 2, where items have 1. Neither ART nor TOMB_GONE appears, since nothing was paid
             // for them.
             EXPECT_EQ(Rewards(answer), R"([{"TYPE":2,"TEMPLATE":"TOMB_A","COUNT":2},)"
                                        R"({"TYPE":1,"TEMPLATE":"ORE","COUNT":2},)"
                                        R"({"TYPE":1,"TEMPLATE":"GOLD","COUNT":9}])");
           }},
      });
}

}  // namespace
