// The stage requests of the local game server: start, clear, failure, jump and set, each a table
// of starting records, request, result and changed records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "buildings/BuildingsRegistration.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "core/VornaGlobal.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "modes/WraithTowerInstanceManager.h"
#include "modes/WraithTowerPacketHandlers.h"
#include "platform/cloud/Database.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/ShopRegistration.h"
#include "social/RankingSystemManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StagePacketHandlers.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// Four acts with one rule each. Act 1/1 is the long campaign, whose reward list mixes one paying
// package with three that pay nothing. Act 1/2 has only five stages and a join cost of 2 KEY,
// which makes clamping and payment easy to see. Episode 6000 is used with the wraith tower team
// and has a separate failure package; episode 7000 is used with the daily dungeon team.
constexpr const char* kStages = R"({"S":[
  {"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":10000,"FIRST_ITEM_TKEY":"FIRST","FIRST_ITEM_COUNT":3,
   "REWARD_PACKAGE":["R_GOLD","R_OTHER","NOPE","R_ZERO"]},
  {"EPISODE_ID":1,"ACT_ID":2,"LEVEL_MIN":1,"LEVEL_MAX":5,"COST_ITEM_TKEY":"KEY","COST_ITEM_COUNT":2,
   "REWARD_PACKAGE":["R_GEXP","R_GOLD"]},
  {"EPISODE_ID":6000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100,"TEAM_INSTANCE_TYPE":600,
   "REWARD_PACKAGE":["R_GOLD"],"FAIL_REWARD_PACKAGE":["R_KEY"]},
  {"EPISODE_ID":7000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"REWARD_PACKAGE":["R_GOLD"]}]})";

// The key, not the type, tells most of these items apart: KEY, FIRST, LOOT and both pets share one
// type. GEXP has a type of its own because a set lists it without paying it. STONE is what a
// rebirth takes and RB what it gives.
constexpr const char* kStageRequestsItems = R"({"S": {
  "GOLD": {"TYPE": 1001}, "STONE": {"TYPE": 1003}, "KEY": {"TYPE": 1007}, "FIRST": {"TYPE": 1007},
  "LOOT": {"TYPE": 1007}, "GEXP": {"TYPE": 3202},
  "RB": {"TYPE": 1004}, "PET_A": {"TYPE": 1007}, "PET_B": {"TYPE": 1007}}})";

// R_GOLD has a SEED and no growth, so it pays 10 at each stage tested, be it 2, 10 or 11. R_ZERO
// and R_OTHER name GOLD as well: if either began to pay, an expected 10 would change or the reward
// list would get another entry.
constexpr const char* kRewards = R"({"S": {
  "R_GOLD": {"TYPE": 3, "ITEM_TKEY": "GOLD", "SEED": 10},
  "R_KEY": {"TYPE": 3, "ITEM_TKEY": "KEY", "SEED": 1},
  "R_GEXP": {"TYPE": 3, "ITEM_TKEY": "GEXP", "SEED": 4},
  "R_ZERO": {"TYPE": 3, "ITEM_TKEY": "GOLD", "SEED": 0},
  "R_OTHER": {"TYPE": 1, "ITEM_TKEY": "GOLD", "SEED": 10}}})";

// Every tenth stage is a chest stage, and the find chance takes every draw.
constexpr const char* kChest = R"({"S":[{"TYPE":"MULTIPLE","DATA_TYPE":"INTEGER","VALUE":10},
  {"TYPE":"CHEST_FIND_CHANCE_PER","DATA_TYPE":"INTEGER","VALUE":99},
  {"TYPE":"PACKAGE_NAME","DATA_TYPE":"STRING","VALUE":"P_CHEST"},
  {"TYPE":"BONE_PACKAGE_NAME","DATA_TYPE":"STRING","VALUE":"P_BONE"}]})";

// The tests rely on these edges: stage 49 is refused and 60 accepted around the minimum of 50,
// type 1 costs 10 KEY, type 2 has a cost of 0 and takes nothing, and type 0 names no cost at all.
// The pet thresholds of 100 and 300 lie on either side of the 250 and 350 used as starting stages.
constexpr const char* kRebirth = R"({"PUBLIC":[{"TYPE":"SEED","VALUE":2},{"TYPE":"STAGE_PER","VALUE":0.5},
    {"TYPE":"REWARD_STAGE_MULTIPLE","VALUE":5},{"TYPE":"MIN_REBIRTH_STAGE","VALUE":50}],
  "REBIRTH":[{"REBIRTH_TYPE":0,"MULTIPLE":1},{"REBIRTH_TYPE":1,"MULTIPLE":2,"COST_COUNT":10,"COST_TKEY":"KEY"},
             {"REBIRTH_TYPE":2,"MULTIPLE":3,"COST_COUNT":0,"COST_TKEY":"KEY"}],
  "REBIRTH_LEVEL_BUFF":[{"ACCOUNT_LEVEL":1,"PER":0.1}],
  "REBIRTH_PET_BUFF":[{"STAGE":100,"ITEM_KEY":"PET_A","POST_TITLE":"T","POST_DESC":"D"},{"STAGE":300,"ITEM_KEY":"PET_B"}]})";

// Serves one table as the stats of TEAM_1 and none for the other teams. It keeps a reference, so
// the table must outlive the registered source; the fixture passes its static table for that
// reason. Because nothing is copied, a value that a test sets later is seen by the next lookup.
class FixedTeamStat final : public ITeamStatSource {
 public:
  explicit FixedTeamStat(const FactorTable& table) : m_Table(table) {}
  const FactorTable* GetTeamStat(eTeamType eTeam) const override {
    return eTeam == eTeamType::TEAM_1 ? &m_Table : nullptr;
  }

 private:
  const FactorTable& m_Table;
};

// A hero template with a level, a bone mimic and a plain monster.
class HeroTemplate final : public ICharacterTemplateSource {
 public:
  // The templates are parsed once and held as members, so the pointers that GetTemplate returns
  // stay valid as long as this source does. The two ordinary monsters differ only in GROUP, which
  // decides whether a kill is also counted for a group.
  HeroTemplate()
      : m_Hero("CHAR_HERO", json::Parse(R"({"CHARACTER_TYPE": 2, "COMPONENT": ["CHARACTER_LEVEL"]})").m_Node),
        m_BoneMimic("MON_BONE", json::Parse(R"({"CHARACTER_TYPE": 600})").m_Node),
        m_Monster("MON_PLAIN", json::Parse(R"({"CHARACTER_TYPE": 3})").m_Node),
        m_Grouped("MON_GROUPED", json::Parse(R"({"CHARACTER_TYPE": 3, "GROUP": "BATS"})").m_Node) {}
  // A key outside the four gives a null pointer. The kill test uses that with MON_NONE, which has
  // to end in UNKNOWN_CHARACTER.
  const CharacterTemplateData* GetTemplate(std::string_view strKey) const override {
    if (strKey == "CHAR_HERO") return &m_Hero;
    if (strKey == "MON_BONE") return &m_BoneMimic;
    if (strKey == "MON_GROUPED") return &m_Grouped;
    return strKey == "MON_PLAIN" ? &m_Monster : nullptr;
  }

 private:
  CharacterTemplateData m_Hero;
  CharacterTemplateData m_BoneMimic;
  CharacterTemplateData m_Monster;
  CharacterTemplateData m_Grouped;
};

// Writes every counter it is given as one line, and holds the pending monster gold.
class CountingMissions final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet&, const std::string& strKey, double dCount) override { Log("get", strKey, dCount); }
  void ApplyItemGroupGet(PacketChangeSet&, const std::string& strGroup, double dCount) override {
    Log("group get", strGroup, dCount);
  }
  // Item uses and tombs leave no line in the log, so the call lists that the tests compare hold
  // only gains, skills, kills, play steps and rebirths.
  void ApplyItemUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
  void ApplySkillUse(PacketChangeSet&, const std::string& strKey, double dCount) override {
    Log("skill", strKey, dCount);
  }
  void ApplyMonsterKill(PacketChangeSet&, const std::string& strKey, double dCount) override {
    Log("kill", strKey, dCount);
  }
  void ApplyMonsterGroupKill(PacketChangeSet&, const std::string& strGroup, double dCount) override {
    Log("group kill", strGroup, dCount);
  }
  void ApplyMonsterTotalKill(PacketChangeSet&, double dCount) override { Log("total kill", "", dCount); }
  void ApplyPlayOnTimeTotal(PacketChangeSet&, double dCount) override { Log("play step", "", dCount); }
  void ApplyRebirthCount(PacketChangeSet&, double dCount) override { Log("rebirth", "", dCount); }
  void ApplyRebirthTypeCount(PacketChangeSet&, int32_t nType, double dCount) override {
    Log("rebirth type", std::to_string(nType), dCount);
  }
  // Hands over the pending gold and sets it to 0 in one step, so a second call before the next
  // test row would count nothing.
  double GetGoldAndInit(PacketChangeSet&) override { return std::exchange(s_dPendingGold, 0); }

  // A line is the word, the key and the count with a space between each. An empty key therefore
  // leaves two spaces, as in "total kill  4", and the expected lists must be written that way. The
  // count is cut to a whole number.
  static void Log(const char* szWhat, const std::string& strKey, double dCount) {
    s_listCall.push_back(std::string(szWhat) + " " + strKey + " " + std::to_string(static_cast<int64_t>(dCount)));
  }
  // The log and the pending gold are static because the object itself is moved into the registry.
  // The tests can then reach both by class name, but must reset them between rows.
  static inline std::vector<std::string> s_listCall;
  static inline double s_dPendingGold = 0;
};

// The drop event in force, as the test sets it.
class FixedDropEvent final : public IGrantDropEvent {
 public:
  // The event is filled in even when none is running, so only the return value says whether it
  // counts. The row with no event in force depends on this: it supplies a complete event of 3 LOOT
  // together with false.
  bool GetCurrentDropEvent(stDropEvent& dropEvent) const override {
    dropEvent = s_Event;
    return s_bRunning;
  }
  static inline stDropEvent s_Event;
  static inline bool s_bRunning = false;
};

// Runs each request as a table of rows. A row holds a name, a function that prepares the store,
// the request body, the expected result, the answer's expected update sections and a check of
// answer and store; a null function means nothing to prepare or nothing more to check. The helpers
// below build the records and bodies for the rows, and read counts, records and answer slots back.
class StageRequestsTest : public PacketTableFixture {
 protected:
  // The tables and instance types come first, then the packet handlers and team stats, and
  // MakeServer last, so the server is made with all of them in place. A test that needs another
  // source, such as character templates, registers it before its first RunRows.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{"STAGE_TEMPLATE", kStages},
                {"ITEM_TEMPLATE", kStageRequestsItems},
                {"REWARD_PACKAGE", kRewards},
                {"ITEM_PACKAGE_TEMPLATE", R"({"P_CHEST": [{"TYPE": 1, "DATA_ID": "LOOT", "MIN": 1, "MAX": 1}],
                    "P_BONE": [{"TYPE": 1, "DATA_ID": "KEY", "MIN": 4, "MAX": 4}]})"},
                {"CHEST_PUBLIC", kChest},
                {"REBIRTH_FACTORY", kRebirth}});
    RegisterGrowthInstanceTypes();
    RegisterStageInstanceTypes();
    // The secret shop and the incubators follow the campaign, so every store holds them.
    RegisterShopInstanceTypes();
    RegisterBuildingsInstanceTypes();
    PacketHandlerRegistry::AddList(GetStagePacketHandlers());
    // The stone bonus: 10 %.
    s_TeamTable.SetData(eStatType::CONTENT_BATTLE_REBIRTH_STONE_PER, 10);
    // The rebirth's stone quantity bonus: 50 %.
    s_TeamTable.SetData(eStatType::CONTENT_REBIRTH_STONE_QUANTITY_PER, 50);
    // The source wraps the shared static table, so the two bonuses set above apply to every test
    // of this fixture: 10 turns 7 stones into 7.7 before rounding, and 50 turns 240 rebirth stones
    // into about 360. The stage jump bonus is not set here, so a row whose result depends on it
    // must set it itself.
    UserData::TeamStats::Register(std::make_unique<FixedTeamStat>(s_TeamTable));
    MakeServer(true);
  }

  static StageInstanceManager& Stages(BaseDataBase& store) { return *store.GetManager<StageInstanceManager>(); }
  static ItemInstanceManager& Items(BaseDataBase& store) { return *store.GetManager<ItemInstanceManager>(); }
  static double Count(BaseDataBase& store, const char* szKey) { return Items(store).GetItemCount(szKey); }

  // A progress record of the act at a stage, owed to nobody.
  static void Record(BaseDataBase& store, int32_t nEpisode, int32_t nAct, int32_t nStage, int32_t nClear = 0) {
    StageInstanceData* pRecord = Stages(store).AddStageInstanceData(nEpisode, nAct);
    // ASSERT returns only from this helper, not from the test that called it. The row goes on, but
    // the failure is still recorded.
    ASSERT_NE(pRecord, nullptr);
    pRecord->CURRENT_STAGE(nStage);
    pRecord->CLEAR_COUNT(nClear);
    // With both marks cleared the prepared record passes for one that was already delivered, so a
    // change reported in the answer comes from the request and not from this preparation.
    pRecord->MODIFIER(false);
    pRecord->FRESH_DATA(false);
  }
  // Adds a team of the given kind. A tower's clear and failure need one and answer UNKNOWN_TEAM
  // without it, whereas the campaign rows do without.
  static void Team(BaseDataBase& store, eTeamInstanceType eKind) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eKind);
    pTeam->MODIFIER(false);
    pTeam->FRESH_DATA(false);
    ASSERT_TRUE(store.GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  }
  static void Grant(BaseDataBase& store, const char* szKey, double dCount) {
    ASSERT_TRUE(Items(store).IncreaseItem(szKey, dCount));
  }
  // The result is dereferenced unchecked, so use this only where the row or a successful start has
  // made the record.
  static const StageInstanceData& At(BaseDataBase& store, int32_t nEpisode, int32_t nAct) {
    return *Stages(store).GetStageInstanceData(nEpisode, nAct);
  }
  // The third number means what the request makes of it: a jump adds it to the current stage, a
  // set takes it as the target. From stage 3, a 4 would be stage 7 for the one and 4 for the
  // other, before the act's limits apply.
  static std::string Body3(int32_t nEpisode, int32_t nAct, int32_t nThird) {
    return R"({"INT_DATA_1":{"INT":)" + std::to_string(nEpisode) + R"(},"INT_DATA_2":{"INT":)" + std::to_string(nAct) +
           R"(},"INT_DATA_3":{"INT":)" + std::to_string(nThird) + "}}";
  }
  static std::string Body2(int32_t nEpisode, int32_t nAct) {
    return R"({"INT_DATA_1":{"INT":)" + std::to_string(nEpisode) + R"(},"INT_DATA_2":{"INT":)" + std::to_string(nAct) +
           "}}";
  }
  // Gives the slot as JSON text, or an empty string if the answer has no such slot. A comparison
  // with "" thus checks that nothing was listed, and a comparison with text also fixes the order
  // of entries and keys.
  static std::string Slot(const json::NodePtr& answer, Body eSlot) {
    const json::NodePtr slot = answer->Get(GetPacketBodyTypeName(eSlot));
    return slot ? slot->ToString() : std::string();
  }

  // Static because the registered stat source refers to it while GoogleTest makes a new fixture
  // object for every test. Values set by one test therefore remain until something sets them
  // again.
  static inline FactorTable s_TeamTable;
};

// The sections of a successful set. It names neither the secret shop nor the incubators, in line
// with a set counting no stages for them.
const std::vector<Body> kPaid = {Body::STAGE_UPDATE, Body::INFO_UPDATE, Body::ITEM_UPDATE};
// The sections of a successful clear. They are expected even where the request changed nothing in
// them: a tower clear names the shop and the incubator although both keep their counts.
const std::vector<Body> kCleared = {Body::STAGE_UPDATE, Body::INFO_UPDATE, Body::SECRET_SHOP_UPDATE,
                                    Body::PET_INCUBATOR_UPDATE, Body::ITEM_UPDATE};
const std::vector<Body> kJumped = {Body::STAGE_UPDATE, Body::SECRET_SHOP_UPDATE, Body::INFO_UPDATE,
                                   Body::PET_INCUBATOR_UPDATE, Body::ITEM_UPDATE};

// Covers both outcomes of a start: an act without a record gets one at its first stage, while an
// existing record keeps its stage. Slots holding a string or an array instead of an object end in
// the same UNKNOWN_STAGE as an act that does not exist.
TEST_F(StageRequestsTest, AStartMakesTheFirstRecordAndPaysTheJoinCost) {
  RunRows(Msg::STAGE_START,
          {
              {"a first start makes the record at the act's first stage",
               nullptr,
               Body2(1, 1),
               Result::SUCCESS,
               {Body::STAGE_UPDATE, Body::ITEM_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 1); }},
              {"a second start keeps the stage",
               [](BaseDataBase& store) { Record(store, 1, 1, 7); },
               Body2(1, 1),
               Result::SUCCESS,
               {Body::STAGE_UPDATE, Body::ITEM_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 7); }},
              {"the join cost is paid",
               [](BaseDataBase& store) { Grant(store, "KEY", 5); },
               Body2(1, 2),
               Result::SUCCESS,
               {Body::STAGE_UPDATE, Body::ITEM_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The act costs 2 KEY, so 5 leave 3. The next row grants 1 KEY and must be
                 // refused with no update section at all.
                 EXPECT_EQ(Count(store, "KEY"), 3);
                 EXPECT_EQ(At(store, 1, 2).CURRENT_STAGE(), 1);
               }},
              {"a short join cost makes no record either",
               [](BaseDataBase& store) { Grant(store, "KEY", 1); },
               Body2(1, 2),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"an unknown act", nullptr, Body2(1, 9), Result::UNKNOWN_STAGE, {}, nullptr},
              {"garbage slots", nullptr, R"({"INT_DATA_1":"x","INT_DATA_2":[1]})", Result::UNKNOWN_STAGE, {}, nullptr},
          });
}

// Follows one clear through payment, completion and movement for each kind of act. The campaign
// completes only at its last stage, a tower at every floor, and a dungeon with a paying package
// neither pays nor moves. A tower without its team has to be refused as a whole.
TEST_F(StageRequestsTest, AClearPaysStonesChestAndPackagesAndMovesOn) {
  RunRows(Msg::STAGE_END,
          {
              {"a chest and stone stage: 7 stones with 10 % are ceil(7.7)",
               [](BaseDataBase& store) { Record(store, 1, 1, 10); }, Body2(1, 1), Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The bonus is applied before rounding up: 7 x 1.1 = 7.7 becomes 8. Rounding down
                 // would give 7.
                 EXPECT_EQ(Count(store, "STONE"), 8);
                 // Stage 10 is a multiple of the chest table's 10, the find chance takes every
                 // draw, and P_CHEST holds exactly 1 LOOT. Nothing is left to luck, so the count
                 // can be compared exactly.
                 EXPECT_EQ(Count(store, "LOOT"), 1);
                 EXPECT_EQ(Count(store, "GOLD"), 10) << "only the stage-complete package with a count pays";
                 EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 11);
                 // The highest stage is the one reached by the clear, 11, and not the cleared
                 // stage 10.
                 EXPECT_EQ(store.GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE),
                           11);
                 // The order is part of the check: stones first, then the chest's content, then
                 // the stage packages. Each count is written as a string.
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1),
                           R"([{"TYPE":3,"TKEY":"STONE","COUNT":"8"},{"TYPE":3,"TKEY":"LOOT","COUNT":"1"},)"
                           R"({"TYPE":3,"TKEY":"GOLD","COUNT":"10"}])");
                 // CLEAR_STAGE holds the stage after the move here. A jump and a set report the
                 // stage before it, so the same key must be read according to the request.
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"CLEAR_STAGE":11})");
               }},
              {"a plain stage pays only its packages", [](BaseDataBase& store) { Record(store, 1, 1, 11); },
               Body2(1, 1), Result::SUCCESS, kCleared,
               [](const json::NodePtr&, BaseDataBase& store) {
                 // Stage 11 is no chest stage and carries no stones, so the two counts stay 0
                 // while the packages pay the same 10 GOLD as at stage 10.
                 EXPECT_EQ(Count(store, "STONE"), 0);
                 EXPECT_EQ(Count(store, "LOOT"), 0);
                 EXPECT_EQ(Count(store, "GOLD"), 10);
               }},
              {"the act's last stage completes and stays", [](BaseDataBase& store) { Record(store, 1, 1, 10000, 2); },
               Body2(1, 1), Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // At the act's LEVEL_MAX of 10000 there is no next stage: the clear count goes
                 // from 2 to 3, and the stage that is reported stays 10000.
                 EXPECT_EQ(At(store, 1, 1).CLEAR_COUNT(), 3);
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"COMPLETE":1,"CLEAR_STAGE":10000})");
               }},
              {"every tower floor completes",
               [](BaseDataBase& store) {
                 Record(store, 6000, 1, 4);
                 Team(store, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
               },
               Body2(6000, 1), Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // Floor 4 is far below the act's last floor of 100, yet the clear counts as a
                 // completion and the record still moves on to 5. In the campaign the two exclude
                 // each other: a clear either moves on or completes.
                 EXPECT_EQ(At(store, 6000, 1).CLEAR_COUNT(), 1);
                 EXPECT_EQ(At(store, 6000, 1).CURRENT_STAGE(), 5);
                 EXPECT_EQ(Count(store, "GOLD"), 10);
                 EXPECT_EQ(Count(store, "STONE"), 0) << "stones are the campaign's";
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"COMPLETE":1,"CLEAR_STAGE":5})");
               }},
              {"a dungeon's first paying package ends the rule: nothing paid, no move",
               [](BaseDataBase& store) {
                 Record(store, 7000, 1, 2);
                 Team(store, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON);
               },
               Body2(7000, 1), Result::SUCCESS, kCleared,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The dungeon lists R_GOLD, which paid 10 in the rows above, but here nothing
                 // arrives and the record stays at 2. The request still succeeds with the full set
                 // of sections, so the result alone does not show that a clear moved on.
                 EXPECT_EQ(Count(store, "GOLD"), 0);
                 EXPECT_EQ(At(store, 7000, 1).CURRENT_STAGE(), 2);
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), "");
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"CLEAR_STAGE":2})");
               }},
              {"a tower clear without its team changes nothing, not even at the top",
               [](BaseDataBase& store) { Record(store, 6000, 1, 100); },
               Body2(6000, 1),
               Result::UNKNOWN_TEAM,
               {},
               nullptr},
              {"no record of the act", nullptr, Body2(1, 1), Result::UNKNOWN_STAGE, {}, nullptr},
              {"an unknown act", nullptr, Body2(2, 1), Result::UNKNOWN_STAGE, {}, nullptr},
              {"no body", nullptr, "", Result::UNKNOWN_STAGE, {}, nullptr},
          });
}

// The leaderboard row of a user as the community database holds it; "" for none.
std::string BoardRow(const std::string& strBoard, const std::string& strSeason, const std::string& strUserID) {
  // Lets the writes started by the request finish first; a read before that could miss the row and
  // look like a board without one.
  cloud::WaitIdle();
  std::string strRow;
  VornaGlobal::GetFirebaseCommunityRoot()
      .Child("COMMUNITY")
      .Child("RANKING")
      .Child(strBoard)
      .Child(strSeason)
      .Child(strUserID)
      .GetValueAsync([&strRow](const cloud::stGetResult& result) { strRow = result.m_Snapshot.GetRawJsonValue(); });
  // The callback writes into strRow by reference, so this wait must come before the return: it
  // lets the callback run while the local still exists and before its value is handed back.
  cloud::WaitIdle();
  return strRow;
}

// Builds the season key of the weekly board, the year and the season number joined by an
// underscore. The tower's board is read under the fixed season "1" instead.
std::string ThisWeek() {
  return std::to_string(VornaTimeManager::Instance()->NOW().Year()) + "_" +
         std::to_string(VornaGlobal::GetVornaSeason());
}

// Checks what a clear writes to two boards and to the tower info. Each row has its own user ID,
// from 71 to 74, so a board entry left by one row cannot satisfy or spoil another. The rows' order
// matters too, since the third puts an entry into a cache shared by the whole process.
TEST_F(StageRequestsTest, AClearWritesTheLeaderboardsUnlessAnotherDeviceTookOver) {
  const auto player = [](int64_t lUserID, bool bDuplicate) {
    // The arguments are captured by copy because the returned function runs only when its row
    // does, after this call has ended. Other rows call it first and then add their tower records.
    return [=](BaseDataBase& store) {
      store.USER_INSTANCE().USER_ID(lUserID);
      store.USER_INSTANCE().NICK_NAME("Nick" + std::to_string(lUserID));
      store.USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORT_A");
      store.USER_INSTANCE().MODIFIER(false);
      store.USER_INSTANCE().FRESH_DATA(false);
      store.DUPLICATE_LOGIN(bDuplicate);
      // The campaign stands at 11, so a campaign clear reaches 12, which is the score expected on
      // the board.
      Record(store, 1, 1, 11);
    };
  };
  const auto towerInfo = [](BaseDataBase& store) {
    return store.GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_MAX_WRAITH_TOWER);
  };
  RunRows(
      Msg::STAGE_END,
      {
          {"the reached stage is written; without a tower record no tower row and no tower info", player(71, false),
           Body2(1, 1), Result::SUCCESS, kCleared,
           [towerInfo](const json::NodePtr&, BaseDataBase& store) {
             // DATA is itself JSON stored as a string, which is why its quotes are escaped inside
             // the raw text. The whole row is compared, so an added or reordered key would fail
             // here.
             EXPECT_EQ(BoardRow("MAX_STAGE", ThisWeek(), "71"),
                       R"({"DATA":"{\"LEVEL\":1,\"PORTRAIT\":\"PORT_A\"}","NICK":"Nick71","STAGE_SCORE":12})");
             EXPECT_EQ(BoardRow("MAX_WRAITH_TOWER", "1", "71"), "");
             EXPECT_EQ(towerInfo(store), 0);
           }},
          {"a tower clear writes the campaign's stage on the week's board, not its floor (before a cached row wins)",
           [player](BaseDataBase& store) {
             player(74, false)(store);
             Record(store, 6000, 1, 26);
             Team(store, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
             // The highest stage is set to 40 while the campaign record stands at 11 and the tower
             // at 26. The three numbers differ on purpose of the check: a score of 40 can only
             // have come from the info value.
             store.GetManager<InfoInstanceManager>()->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 40);
           },
           Body2(6000, 1), Result::SUCCESS, kCleared,
           [towerInfo](const json::NodePtr&, BaseDataBase& store) {
             // Clearing floor 26 moves the tower record to 27, and the info holds the floor below
             // the record: 26.
             EXPECT_EQ(towerInfo(store), 26);
             const json::NodePtr stage = json::Parse(BoardRow("MAX_STAGE", ThisWeek(), "74")).m_Node;
             ASSERT_TRUE(stage);
             EXPECT_EQ(stage->Get("STAGE_SCORE")->AsLong(), 40);
           }},
          {"a climbed tower writes the floor below its record and a higher cached week row wins",
           [player](BaseDataBase& store) {
             player(72, false)(store);
             Record(store, 6000, 1, 26);
             IRankingSystemData& cache =
                 RankingSystemManager::Instance()->_GetOrMakeRankingSystemData(eRankingType::MAX_STAGE);
             // The cached score of 500 beats the stage 12 that this clear reaches, and the board
             // must end up with 500. The cache belongs to a singleton and outlives the row, so
             // rows that expect a plain score come before this one.
             cache.AddMyRankingData(VornaGlobal::GetVornaSeason(), "72", R"({"NICK":"Nick72","STAGE_SCORE":500})");
           },
           Body2(1, 1), Result::SUCCESS, kCleared,
           [towerInfo](const json::NodePtr&, BaseDataBase& store) {
             // This clear is the campaign's, so the tower record stays at 26 and the floor below
             // it is 25. Clearing the tower itself gave 26 in the row before.
             EXPECT_EQ(towerInfo(store), 25);
             const json::NodePtr stage = json::Parse(BoardRow("MAX_STAGE", ThisWeek(), "72")).m_Node;
             ASSERT_TRUE(stage);
             EXPECT_EQ(stage->Get("STAGE_SCORE")->AsLong(), 500);
             const json::NodePtr tower = json::Parse(BoardRow("MAX_WRAITH_TOWER", "1", "72")).m_Node;
             ASSERT_TRUE(tower);
             // The floor leads the score; the ten digits after it are the seconds left to 2030.
             const std::string strScore = tower->Get("STAGE_SCORE")->AsString();
             // Two digits of floor and ten digits of time make twelve. The length is asserted
             // first, so that the prefix taken next is known to belong to a score of the expected
             // form.
             ASSERT_EQ(strScore.size(), 12u);
             EXPECT_EQ(strScore.substr(0, 2), "25");
             EXPECT_EQ(tower->Get("NICK")->AsString(), "Nick72");
             EXPECT_EQ(tower->Get("GUILD_NAME")->AsString(), "");
           }},
          {"a duplicate login is paid and moves on but writes no row",
           [player](BaseDataBase& store) {
             // The duplicate login is marked and a climbed tower added, so both boards would have
             // something to write. That makes the two empty rows below a result of the login mark,
             // while the payment, the move and the info value still take place.
             player(73, true)(store);
             Record(store, 6000, 1, 26);
           },
           Body2(1, 1), Result::SUCCESS, kCleared,
           [towerInfo](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(Count(store, "GOLD"), 10);
             EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 12);
             EXPECT_EQ(towerInfo(store), 25);
             EXPECT_EQ(BoardRow("MAX_STAGE", ThisWeek(), "73"), "");
             EXPECT_EQ(BoardRow("MAX_WRAITH_TOWER", "1", "73"), "");
           }},
      });
}

// Counts campaign stages for a secret shop and an incubating egg that both start at 10. The
// conditions of 100 and 1000 lie well above the highest count reached, 15, so no row completes
// either one and the bare counters can be compared.
TEST_F(StageRequestsTest, CampaignStagesAdvanceTheSecretShopAndTheIncubators) {
  LoadTables({{"STAGE_TEMPLATE", kStages},
              {"ITEM_TEMPLATE", kStageRequestsItems},
              {"REWARD_PACKAGE", kRewards},
              {"SECRET_SHOP_TEMPLATE", R"({"SECRET_SHOP_TEMPLATE": [{"REQUIRE_CONDITION_VALUE": 100}]})"},
              {"PET_TEMPLATE", R"({"EGG_INFO": [{"ITEM_TKEY": "EGG", "TYPE": "NORMAL", "STAGE_CONDITION": 1000}],
                  "INCUBATOR_INFO": [{"ITEM_TKEY": "INC", "TYPE": "NORMAL"}]})"}});
  // A shop and a running egg, each with 10 stages counted.
  const auto counted = [](bool bTrustedClock) {
    return [=](BaseDataBase& store) {
      VornaTimeManager& clock = *VornaTimeManager::Instance();
      // Zero ticks stand for a clock that is not trusted, the current ticks for one that is. The
      // clock is a singleton, so every row sets this value again instead of inheriting it from the
      // row before.
      clock.LAST_REQUEST_TICKS(bTrustedClock ? clock.CURRENT_TICKS() : 0);
      // Two stages below the act's end: a clear can still move on, while a jump of 5 runs into the
      // limit.
      Record(store, 1, 1, 9998);
      auto pShop = std::make_unique<SecretShopInstanceData>();
      pShop->CONDITION_VALUE(10);
      pShop->MODIFIER(false);
      pShop->FRESH_DATA(false);
      // The manager takes over the shop. No data type is set on it, yet the check below finds it
      // under ZOZIZ_SECRET, so that is the type a newly made shop has.
      ASSERT_TRUE(store.GetManager<SecretShopInstanceManager>()->AddInstanceData(std::move(pShop)));
      auto pSlot = std::make_unique<PetIncubatorInstanceData>();
      pSlot->INCUBATOR_TKEY("INC");
      pSlot->EGG_TKEY("EGG");
      pSlot->CONDITION_VALUE(10);
      pSlot->MODIFIER(false);
      pSlot->FRESH_DATA(false);
      ASSERT_NE(store.GetManager<PetIncubatorInstanceManager>()->AddInstanceData(std::move(pSlot)), nullptr);
    };
  };
  const auto expect = [](int64_t lShop, int64_t lSlot) {
    return [=](const json::NodePtr&, BaseDataBase& store) {
      const auto& shops = *store.GetManager<SecretShopInstanceManager>();
      EXPECT_EQ(shops.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET)->CONDITION_VALUE(), lShop);
      const auto& slots = store.GetManager<PetIncubatorInstanceManager>()->DIC_PET_INCUBATOR_INSTANCE_DATA();
      // Each row adds a single incubator, so the first entry of the map is the one to check.
      EXPECT_EQ(slots.begin()->second->CONDITION_VALUE(), lSlot);
    };
  };
  // The jump goes from 9998 to 10000, a move of only 2, but both counters rise by the requested 5,
  // from 10 to 15. The clock is not trusted in this row and the shop counts all the same; only the
  // clear below makes the shop wait for the clock.
  RunRows(Msg::STAGE_JUMP, {{"a jump of 5 from 9998 counts 5 though the act ends at 10000", counted(false),
                             Body3(1, 1, 5), Result::SUCCESS, kJumped, expect(15, 15)}});
  // With a trusted clock a clear takes both counters from 10 to 11. Without it the egg still gets
  // its stage and the shop stays at 10. The tower row keeps the clock trusted, so there the kind
  // of stage alone holds both back.
  RunRows(Msg::STAGE_END,
          {
              {"a clear counts one", counted(true), Body2(1, 1), Result::SUCCESS, kCleared, expect(11, 11)},
              {"while the clock is not trusted the shop waits", counted(false), Body2(1, 1), Result::SUCCESS, kCleared,
               expect(10, 11)},
              {"a tower floor is no campaign stage",
               [counted](BaseDataBase& store) {
                 counted(true)(store);
                 Record(store, 6000, 1, 4);
                 Team(store, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
               },
               Body2(6000, 1), Result::SUCCESS, kCleared, expect(10, 10)},
          });
  // The set goes from 9998 to 20. Both counters stay at 10, so it neither adds stages nor takes
  // any away.
  RunRows(Msg::STAGE_SET,
          {{"a set counts nothing", counted(true), Body3(1, 1, 20), Result::SUCCESS, kPaid, expect(10, 10)}});
}

// The three kinds of act answer a failure differently: the campaign leaves everything as it is, a
// dungeon goes back to its first stage, and a tower pays its failure packages and keeps the floor.
// Only the tower row names an item section, and only a tower needs its team.
TEST_F(StageRequestsTest, AFailureMovesOnlyDungeonsAndPaysOnlyTowers) {
  RunRows(Msg::STAGE_FAILED,
          {
              {"the campaign changes nothing",
               [](BaseDataBase& store) { Record(store, 1, 1, 40); },
               Body2(1, 1),
               Result::SUCCESS,
               {Body::STAGE_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 40);
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), "");
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), "");
               }},
              {"a dungeon reports the stage before and starts over",
               [](BaseDataBase& store) { Record(store, 7000, 1, 3); },
               Body2(7000, 1),
               Result::SUCCESS,
               {Body::STAGE_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The record goes from 3 to 1 while the answer reports 2, the last stage that was
                 // passed. The reported stage therefore has to be worked out from the record as it
                 // was before the reset.
                 EXPECT_EQ(At(store, 7000, 1).CURRENT_STAGE(), 1);
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"DAILY_DUNGEON_FAILED_STAGE":2})");
               }},
              {"a tower pays its failure packages and stays",
               [](BaseDataBase& store) {
                 Record(store, 6000, 1, 9);
                 Team(store, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
               },
               Body2(6000, 1),
               Result::SUCCESS,
               {Body::STAGE_UPDATE, Body::ITEM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The KEY comes from the tower's FAIL_REWARD_PACKAGE. GOLD stays at 0 because the
                 // packages for a clear are left alone.
                 EXPECT_EQ(Count(store, "KEY"), 1);
                 EXPECT_EQ(Count(store, "GOLD"), 0);
                 EXPECT_EQ(At(store, 6000, 1).CURRENT_STAGE(), 9);
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), R"([{"TYPE":3,"TKEY":"KEY","COUNT":"1"}])");
                 // A tower reports the floor that was failed, 9, and not the one before it as a
                 // dungeon does. The two values also travel under different keys.
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"WRAITH_TOWER_FAILED_STAGE":9})");
               }},
              {"a tower without its team",
               [](BaseDataBase& store) { Record(store, 6000, 1, 9); },
               Body2(6000, 1),
               Result::UNKNOWN_TEAM,
               {},
               nullptr},
              {"no record", nullptr, Body2(7000, 1), Result::UNKNOWN_STAGE, {}, nullptr},
          });
}

// A jump pays one stage's rewards however far it goes, and the count must be at least 1: 0 and -20
// both end in NOT_ENOUGH_COUNT with no update section. Only a set can move a record back.
TEST_F(StageRequestsTest, AJumpPaysOneStageAndMovesForwardOnly) {
  RunRows(Msg::STAGE_JUMP,
          {
              {"the jump caps at the act's last stage", [](BaseDataBase& store) { Record(store, 1, 1, 9998); },
               Body3(1, 1, 5), Result::SUCCESS, kJumped,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // 9998 + 5 would be 10003, so the move stops at 10000. The highest-stage info
                 // follows the capped stage, while CLEAR_STAGE holds the stage the jump started
                 // from.
                 EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 10000);
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"CLEAR_STAGE":9998})");
                 EXPECT_EQ(store.GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE),
                           10000);
               }},
              {"stones are paid but not listed", [](BaseDataBase& store) { Record(store, 1, 1, 10); }, Body3(1, 1, 1),
               Result::SUCCESS, kJumped,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The stones are those of a clear at stage 10, ceil(7.7) = 8, but they appear
                 // only in the item count and not in the reward list checked below.
                 EXPECT_EQ(Count(store, "STONE"), 8);
                 EXPECT_EQ(Count(store, "LOOT"), 0) << "no chest on a jump";
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"10"}])");
               }},
              {"the first time at the last stage pays the first item",
               [](BaseDataBase& store) { Record(store, 1, 1, 10000); }, Body3(1, 1, 1), Result::SUCCESS, kJumped,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The record already stands at the last stage with a clear count of 0, so this
                 // jump completes the act for the first time and pays the 3 FIRST. The count then
                 // becomes 1, the value with which the next row starts and gets none.
                 EXPECT_EQ(Count(store, "FIRST"), 3);
                 EXPECT_EQ(At(store, 1, 1).CLEAR_COUNT(), 1);
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"COMPLETE":1,"CLEAR_STAGE":10000})");
               }},
              {"later times do not", [](BaseDataBase& store) { Record(store, 1, 1, 10000, 1); }, Body3(1, 1, 1),
               Result::SUCCESS, kJumped,
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "FIRST"), 0); }},
              {"a jump of none",
               [](BaseDataBase& store) { Record(store, 1, 1, 50); },
               Body3(1, 1, 0),
               Result::NOT_ENOUGH_COUNT,
               {},
               nullptr},
              {"a jump back",
               [](BaseDataBase& store) { Record(store, 1, 1, 50); },
               Body3(1, 1, -20),
               Result::NOT_ENOUGH_COUNT,
               {},
               nullptr},
              {"no record", nullptr, Body3(1, 1, 3), Result::UNKNOWN_STAGE, {}, nullptr},
          });
}

// A set takes its third number as the target stage and clamps it to the act: in an act of stages 1
// to 5, a target of -7 gives 1 and 99 gives 5. Unlike a jump, it refuses neither a negative number
// nor a move back.
TEST_F(StageRequestsTest, ASetListsGuildExperienceUnpaidAndStaysInsideTheAct) {
  RunRows(Msg::STAGE_SET,
          {
              {"guild experience is listed, not paid", [](BaseDataBase& store) { Record(store, 1, 2, 2); },
               Body3(1, 2, 4), Result::SUCCESS, kPaid,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The list shows 4 GEXP although none reaches the item store, so a listed reward
                 // is not proof of a paid one. GOLD in the same answer is both listed and paid.
                 EXPECT_EQ(Count(store, "GEXP"), 0);
                 EXPECT_EQ(Count(store, "GOLD"), 10);
                 EXPECT_EQ(At(store, 1, 2).CURRENT_STAGE(), 4);
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1),
                           R"([{"TYPE":3,"TKEY":"GEXP","COUNT":"4"},{"TYPE":3,"TKEY":"GOLD","COUNT":"10"}])");
                 // The stage before the set, 2, and not the target 4.
                 EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"CLEAR_STAGE":2})");
               }},
              {"below the first stage is the first", [](BaseDataBase& store) { Record(store, 1, 2, 3); },
               Body3(1, 2, -7), Result::SUCCESS, kPaid,
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(At(store, 1, 2).CURRENT_STAGE(), 1); }},
              {"past the last stage is the last", [](BaseDataBase& store) { Record(store, 1, 2, 3); }, Body3(1, 2, 99),
               Result::SUCCESS, kPaid,
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(At(store, 1, 2).CURRENT_STAGE(), 5); }},
              {"no record", nullptr, Body3(1, 2, 3), Result::UNKNOWN_STAGE, {}, nullptr},
          });
}

// Follows a rebirth from the cost to the new campaign stage. The accepted rows check how stones,
// multiple, bonus and level buff combine, how the jump bonus decides the new stage, and what is
// removed. The refused rows each break one condition: cost, stage, type or record.
TEST_F(StageRequestsTest, ARebirthTradesTheCampaignForRebirthStones) {
  // The campaign record at a stage with the stage-jump bonus, a hero at level 9, stones, gold, keys.
  const auto reached = [](int32_t nStage, double dJumpPer, double dStones) {
    return [=](BaseDataBase& store) {
      // This writes into the table shared by all tests, so each row built with this helper sets
      // its own bonus, 0 included, and does not inherit that of the row before.
      s_TeamTable.SetData(eStatType::CONTENT_STAGE_JUMP_PER, dJumpPer);
      Record(store, 1, 1, nStage);
      // A row with 0 stones skips the grant and so starts without any STONE; the other grants are
      // the same in every row built here.
      if (dStones > 0) Grant(store, "STONE", dStones);
      Grant(store, "GOLD", 77);
      Grant(store, "KEY", 10);
      auto pHero = CharacterInstanceManager::CreateInstanceData(5, CharacterInstanceData::FindTemplate("CHAR_HERO"));
      // The cast is to a reference, so a component of another type throws std::bad_cast and fails
      // the test. The component itself comes from the COMPONENT list of the CHAR_HERO template.
      dynamic_cast<CharacterLevelComponent&>(*pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL)).LEVEL(9);
      ASSERT_TRUE(store.GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pHero)));
    };
  };
  const auto heroLevel = [](BaseDataBase& store) {
    // The ID is the 5 given to the hero above. The braces make it an int64_t, the type in which
    // the ID is looked up here.
    const CharacterInstanceData* pHero = store.GetManager<CharacterInstanceManager>()->GetCharacter(int64_t{5});
    return dynamic_cast<CharacterLevelComponent&>(*pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))
        .LEVEL();
  };
  // Must come before RunRows: the preparing functions look up CHAR_HERO only when their row runs,
  // and need the templates registered by then.
  CharacterInstanceData::TemplateSource::Register(std::make_unique<HeroTemplate>());
  const auto type = [](int32_t nType) { return R"({"INT_DATA_1":{"INT":)" + std::to_string(nType) + "}}"; };
  const std::vector<Body> kAnswer = {Body::CHARACTER_UPDATE, Body::STAGE_UPDATE, Body::ITEM_UPDATE, Body::INFO_UPDATE};
  RunRows(
      Msg::REBIRTH,
      {
          {"120 stones, double, 50 % more and a 0.1 level buff, unrounded; the stage-100 pet is mailed",
           reached(250, 10, 120), type(1), Result::SUCCESS, kAnswer,
           [heroLevel](const json::NodePtr& answer, BaseDataBase& store) {
             // The new stage is a share of the old one: 250 x 10 % = 25.
             EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 25);
             EXPECT_EQ(heroLevel(store), 1);
             // Chest stages up to 25 are 10 and 20, each worth 1 LOOT. The rebirth empties STONE
             // and GOLD, so this yield has to be paid after that removal or be kept out of it.
             EXPECT_EQ(Count(store, "LOOT"), 2) << "the yield up to the new stage outlives the removals";
             // 120 stones x multiple 2 = 240; the 50 % bonus brings about 360, and the level buff
             // of 0.1 about 396. The percentage goes through 0.01f, which as a double is slightly
             // less than 0.01, so the expected value is computed the same way here. The next check
             // makes sure that the sum stays below 396 and is not rounded up.
             const double dStones = (240 + 50 * 240 * static_cast<double>(0.01f)) * 1.1;
             EXPECT_DOUBLE_EQ(Count(store, "RB"), dStones);
             EXPECT_LT(dStones, 396);
             EXPECT_EQ(Count(store, "STONE"), 0);
             EXPECT_EQ(Count(store, "GOLD"), 0);
             EXPECT_EQ(Count(store, "KEY"), 0) << "the double's cost";
             const json::NodePtr arrReward = answer->Get("ARRAY_DATA_1");
             // The stones and the pet lead; what the campaign up to the new stage yields follows.
             ASSERT_TRUE(arrReward && arrReward->Size() >= 2) << answer->ToString();
             EXPECT_EQ(arrReward->Elements()[0]->Get("TKEY")->AsString(), "RB");
             EXPECT_EQ(arrReward->Elements()[1]->ToString(), R"({"TYPE":3,"TKEY":"PET_A","COUNT":"1"})");
             const InfoInstanceManager& info = *store.GetManager<InfoInstanceManager>();
             EXPECT_EQ(info.GetInstanceDataValue(eInfoDataType::INFO_TOTAL_REBIRTH_COUNT), 1);
             EXPECT_DOUBLE_EQ(info.GetInstanceDataValue(eInfoDataType::INFO_TOTAL_REBIRTH_STONE_COUNT), dStones);
           }},
          {"350 x 1 x 0.01f is just under 3.5: stage 3", reached(350, 1, 0), type(0), Result::SUCCESS, kAnswer,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // 0.01f lies slightly below 0.01, so the product stays under 3.5 and the campaign
             // restarts at 3. With an exact 3.5, rounding to the nearest number would give 4.
             EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 3);
             EXPECT_EQ(Count(store, "RB"), 0) << "no stones, no rebirth stones";
             EXPECT_EQ(Count(store, "KEY"), 10) << "the normal rebirth is free";
             const json::NodePtr arrReward = answer->Get("ARRAY_DATA_1");
             ASSERT_TRUE(arrReward && arrReward->Size() >= 1);
             // With no stones to trade there is no RB entry, so the pet moves up to the front of
             // the list. Stage 350 is past the threshold of 300, which brings PET_B.
             EXPECT_EQ(arrReward->Elements()[0]->ToString(), R"({"TYPE":3,"TKEY":"PET_B","COUNT":"1"})");
           }},
          {"450 gives 4", reached(450, 1, 0), type(0), Result::SUCCESS, kAnswer,
           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 4); }},
          {"without the jump bonus the campaign restarts at 1", reached(60, 0, 5), type(2), Result::SUCCESS, kAnswer,
           [](const json::NodePtr&, BaseDataBase& store) {
             // 60 x 0 % is 0, which is no stage, so the result is raised to the act's first.
             EXPECT_EQ(At(store, 1, 1).CURRENT_STAGE(), 1);
             // Type 2 has a multiple of 3: 5 stones become 15, about 22.5 with the bonus and about
             // 24.75 with the buff.
             EXPECT_DOUBLE_EQ(Count(store, "RB"), (15 + 50 * 15 * static_cast<double>(0.01f)) * 1.1);
             EXPECT_EQ(Count(store, "KEY"), 10) << "a cost of 0 takes nothing";
           }},
          {"a short cost",
           [](BaseDataBase& store) { Record(store, 1, 1, 250); },
           type(1),
           Result::NOT_ENOUGH_ITEM,
           {},
           nullptr},
          {"below the rebirth stage", reached(49, 10, 5), type(0), Result::NOT_CLEAR_STAGE, {}, nullptr},
          {"an unknown type", reached(250, 10, 5), type(5), Result::UNKNOWN_REBIRTH_TYPE, {}, nullptr},
          {"a negative type", reached(250, 10, 5), type(-1), Result::UNKNOWN_REBIRTH_TYPE, {}, nullptr},
          {"no campaign record", nullptr, type(0), Result::UNKNOWN_STAGE, {}, nullptr},
      });
}

// A kill can pay in two ways: a bone mimic opens its package, and a drop event in force pays its
// item. For the event, four things must hold together: the request carries it, it is running, its
// reward is of the item kind, and its count is above 0. Each row without loot breaks just one of
// them.
TEST_F(StageRequestsTest, AKilledMonsterPaysItsDrop) {
  CharacterInstanceData::TemplateSource::Register(std::make_unique<HeroTemplate>());
  GrantDropEvent::Register(std::make_unique<FixedDropEvent>());
  // The third slot says whether the monster carried the drop event, 1 for yes. It defaults to 0,
  // so the rows that are not about events need not mention it. The act is fixed at 1.
  const auto kill = [](const char* szMonster, int32_t nEpisode, int32_t nEventFlag = 0) {
    return R"({"STRING_DATA_1":{"STRING":")" + std::string(szMonster) + R"("},"INT_DATA_1":{"INT":)" +
           std::to_string(nEpisode) + R"(},"INT_DATA_2":{"INT":1},"INT_DATA_3":{"INT":)" + std::to_string(nEventFlag) +
           "}}";
  };
  const auto campaign = [](BaseDataBase& store) {
    // The event state is static, so it is switched off here; otherwise an event set by an earlier
    // row could still be running.
    FixedDropEvent::s_bRunning = false;
    Record(store, 1, 1, 10);
  };
  const auto event = [](bool bRunning, double dCount, ePostRewardType eType) {
    return [=](BaseDataBase& store) {
      Record(store, 1, 1, 10);
      FixedDropEvent::s_bRunning = bRunning;
      FixedDropEvent::s_Event = {"LOOT", "MONSTER", "EV", dCount, eType};
    };
  };
  // Not a row of its own: the four rows that must pay nothing borrow its section list and its
  // check, while the name, body and result given here go unused.
  const stPacketRow noLoot{
      "", nullptr, "", Result::SUCCESS, {Body::ITEM_UPDATE}, [](const json::NodePtr& answer, BaseDataBase& store) {
        EXPECT_EQ(Count(store, "LOOT"), 0);
        EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), "");
      }};
  RunRows(Msg::MONSTER_KILL,
          {
              {"a bone mimic opens the bone package",
               campaign,
               kill("MON_BONE", 1),
               Result::SUCCESS,
               {Body::ITEM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // P_BONE has 4 as both minimum and maximum, so the draw is certain. KEY appears
                 // in no other reward of this row, which shows that the bone package and not the
                 // chest package was opened.
                 EXPECT_EQ(Count(store, "KEY"), 4);
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), R"([{"TYPE":3,"TKEY":"KEY","COUNT":"4"}])");
               }},
              {"a plain monster lists nothing",
               campaign,
               kill("MON_PLAIN", 1),
               Result::SUCCESS,
               {Body::ITEM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase&) { EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), ""); }},
              {"a carried drop event pays its item and lists it",
               event(true, 3, ePostRewardType::ITEM),
               kill("MON_PLAIN", 1, 1),
               Result::SUCCESS,
               {Body::ITEM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(Count(store, "LOOT"), 3);
                 EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), R"([{"TYPE":3,"TKEY":"LOOT","COUNT":"3"}])");
               }},
              {"an uncarried event pays nothing", event(true, 3, ePostRewardType::ITEM), kill("MON_PLAIN", 1, 0),
               Result::SUCCESS, noLoot.m_listSection, noLoot.m_fnExpect},
              {"a tomb event pays nothing at a kill", event(true, 3, ePostRewardType::TOMB), kill("MON_PLAIN", 1, 1),
               Result::SUCCESS, noLoot.m_listSection, noLoot.m_fnExpect},
              {"an event without a count pays nothing", event(true, 0, ePostRewardType::ITEM), kill("MON_PLAIN", 1, 1),
               Result::SUCCESS, noLoot.m_listSection, noLoot.m_fnExpect},
              {"no event in force pays nothing", event(false, 3, ePostRewardType::ITEM), kill("MON_PLAIN", 1, 1),
               Result::SUCCESS, noLoot.m_listSection, noLoot.m_fnExpect},
              {"an unknown monster is checked before the stage",
               nullptr,
               kill("MON_NONE", 99),
               Result::UNKNOWN_CHARACTER,
               {},
               nullptr},
              {"no record of the act", nullptr, kill("MON_BONE", 1), Result::UNKNOWN_STAGE, {}, nullptr},
              {"an unknown act", campaign, kill("MON_BONE", 99), Result::UNKNOWN_STAGE, {}, nullptr},
          });
}

// Play data never fails in these rows: a negative time, unreadable text and a missing body all
// answer SUCCESS with an info section and leave the play time at 0. Times are in ticks of 100 ns,
// so 350,000,000 ticks are 35 s.
TEST_F(StageRequestsTest, PlayDataRecordsThePlayTimeAndReadsNothingFromBadText) {
  // How a later run's time merges is the info kind's rule; here the first run's time is kept.
  const auto playTime = [](BaseDataBase& store) {
    return store.GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_TOTAL_PLAY_TIME);
  };
  RunRows(Msg::PLAY_DATA,
          {
              {"35 s of play",
               nullptr,
               R"({"STRING_DATA_1":{"STRING":"{\"ELAPSED_TIME\":350000000}"}})",
               Result::SUCCESS,
               {Body::INFO_UPDATE},
               [playTime](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(playTime(store), 350'000'000); }},
              {"no time played",
               nullptr,
               R"({"STRING_DATA_1":{"STRING":"{\"ELAPSED_TIME\":-5}"}})",
               Result::SUCCESS,
               {Body::INFO_UPDATE},
               [playTime](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(playTime(store), 0); }},
              {"unreadable text",
               nullptr,
               R"({"STRING_DATA_1":{"STRING":"{not json"}})",
               Result::SUCCESS,
               {Body::INFO_UPDATE},
               [playTime](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(playTime(store), 0); }},
              {"no body",
               nullptr,
               "",
               Result::SUCCESS,
               {Body::INFO_UPDATE},
               [playTime](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(playTime(store), 0); }},
          });
}

// Compares the exact calls that a reported run and a rebirth make to the mission counters. The run
// rows also follow the waiting play time, which is kept in the store between requests until it is
// enough for a step.
TEST_F(StageRequestsTest, RunsAndRebirthsCountTheirMissions) {
  CharacterInstanceData::TemplateSource::Register(std::make_unique<HeroTemplate>());
  GrantMissionProgress::Register(std::make_unique<CountingMissions>());
  using CallList = std::vector<std::string>;
  const auto start = [](int64_t lAccumulated, double dPendingGold) {
    return [=](BaseDataBase& store) {
      // The log and the pending gold are static, so both are reset per row; otherwise the calls of
      // the previous row would stand at the head of the list.
      CountingMissions::s_listCall.clear();
      CountingMissions::s_dPendingGold = dPendingGold;
      store.PLAY_TIME_ACCUMULATOR(lAccumulated);
    };
  };
  // The run is JSON text inside a JSON string, hence the escaped quotes. It reports 2 uses of a
  // skill, 3 kills of an ungrouped monster, 1 kill of a grouped one and 35 s of play.
  const std::string strRun = R"({"STRING_DATA_1":{"STRING":"{\"SKILL\":[{\"SKILL_NAME\":\"SK_A\",\"COUNT\":2}],)"
                             R"(\"MONSTER_LIST\":[{\"CHARACTER_TKEY\":\"MON_PLAIN\",\"COUNT\":3},)"
                             R"({\"CHARACTER_TKEY\":\"MON_GROUPED\",\"COUNT\":1}],\"ELAPSED_TIME\":350000000}"}})";
  RunRows(Msg::PLAY_DATA,
          {
              {"30 s waiting plus 35 s is one play step and the wait restarts at 0; the pending gold is counted",
               start(300'000'000, 7),
               strRun,
               Result::SUCCESS,
               {Body::INFO_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The total is one call for the whole run, 3 + 1 = 4, while kills are counted per
                 // monster. Only MON_GROUPED adds a group line. GOLD has no group in the item
                 // table, so its group call has an empty key and shows two spaces.
                 EXPECT_EQ(CountingMissions::s_listCall,
                           (CallList{"skill SK_A 2", "kill MON_PLAIN 3", "kill MON_GROUPED 1", "group kill BATS 1",
                                     "total kill  4", "play step  1", "get GOLD 7", "group get  7"}));
                 // 300,000,000 + 350,000,000 ticks are 65 s. They give one step, and the
                 // accumulator goes back to 0 without carrying a remainder over.
                 EXPECT_EQ(store.PLAY_TIME_ACCUMULATOR(), 0);
                 EXPECT_EQ(
                     store.GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_TOTAL_GOLD), 7);
               }},
              {"20 s waiting plus 35 s waits on; no gold pending counts none",
               start(200'000'000, 0),
               strRun,
               Result::SUCCESS,
               {Body::INFO_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The skill, two kills, one group kill and the total make five calls. A play step
                 // or a gold call would be a sixth.
                 EXPECT_EQ(CountingMissions::s_listCall.size(), 5u);
                 // 20 s and 35 s make 55 s, which is not yet a step, so the sum is kept for the
                 // next run.
                 EXPECT_EQ(store.PLAY_TIME_ACCUMULATOR(), 550'000'000);
               }},
              {"unreadable text counts nothing",
               start(300'000'000, 0),
               R"({"STRING_DATA_1":{"STRING":"{not json"}})",
               Result::SUCCESS,
               {Body::INFO_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // Text that cannot be read leaves the waiting time as it was, at 30 s, and
                 // triggers no call.
                 EXPECT_TRUE(CountingMissions::s_listCall.empty());
                 EXPECT_EQ(store.PLAY_TIME_ACCUMULATOR(), 300'000'000);
               }},
          });
  RunRows(
      Msg::REBIRTH,
      {
          {"a rebirth counts one rebirth and one of its type",
           [start](BaseDataBase& store) {
             start(0, 0)(store);
             // Stage 60 is past the minimum of 50 and type 2 costs nothing, so no items have to be
             // granted for this rebirth.
             Record(store, 1, 1, 60);
           },
           R"({"INT_DATA_1":{"INT":2}})",
           Result::SUCCESS,
           {Body::CHARACTER_UPDATE, Body::STAGE_UPDATE, Body::ITEM_UPDATE, Body::INFO_UPDATE},
           [](const json::NodePtr&, BaseDataBase&) {
             // The campaign's yield up to the new stage is counted after them.
             const CallList& listCall = CountingMissions::s_listCall;
             // The range taken next reaches two entries past the beginning, so a shorter list has
             // to end the check here.
             ASSERT_GE(listCall.size(), 2u);
             EXPECT_EQ(CallList(listCall.begin(), listCall.begin() + 2), (CallList{"rebirth  1", "rebirth type 2 1"}));
           }},
      });
}

}  // namespace

// ---- The wraith tower's requests: mopping up the highest cleared floor, sequential starts and
// their bought resets, and the tower steps of the plain stage start and clear. ----

namespace {

// The tower costs one CASH a floor; 5000 is a side stage of a team kind without rewards, 1 the
// campaign.
constexpr const char* kTowerStages = R"({"S":[
  {"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100,"COST_ITEM_TKEY":"CASH","COST_ITEM_COUNT":1},
  {"EPISODE_ID":6000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100,"TEAM_INSTANCE_TYPE":600,"COST_ITEM_TKEY":"CASH",
   "COST_ITEM_COUNT":1,"REWARD_PACKAGE":["T_GOLD"],"MOPUP_REWARD_PACKAGE":["T_SOUL","T_GOLD"],
   "FIND_WRAITH_TOWER_TKEY":"T_FIND"},
  {"EPISODE_ID":5000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100,"TEAM_INSTANCE_TYPE":50,"COST_ITEM_TKEY":"CASH",
   "COST_ITEM_COUNT":1,"MOPUP_REWARD_PACKAGE":["T_GOLD"]}]})";

// BOX is the only item here with a package of its own, P_BOX, which holds 7 GOLD. It is opened on
// arrival, so the tests look for its value in GOLD and expect no BOX.
constexpr const char* kTowerItems = R"({"S": {"GOLD": {"TYPE": 1001}, "CASH": {"TYPE": 1002},
  "SOUL": {"TYPE": 1500}, "BOX": {"TYPE": 1100, "PACKAGE_NAME": "P_BOX"}}})";

// T_GOLD and T_SOUL start from the same SEED, so a difference between the two in a mop-up comes
// from the soul bonus. T_FIND gives the one BOX of the floor reward.
constexpr const char* kTowerRewards = R"({"S": {
  "T_GOLD": {"TYPE": 3, "ITEM_TKEY": "GOLD", "SEED": 10},
  "T_SOUL": {"TYPE": 3, "ITEM_TKEY": "SOUL", "SEED": 10},
  "T_FIND": {"TYPE": 3, "ITEM_TKEY": "BOX", "SEED": 1}}})";

// Allows 3 sequential starts and sells a reset for 50 CASH. The multiple of 5 puts the extra floor
// reward on floors 5, 10 and so on.
constexpr const char* kTowerTable = R"({
  "WRAITH_TOWER_INFO":[{"INDEX":0,"CHARACTER_TKEY":"C0"},{"INDEX":1,"CHARACTER_TKEY":"C1"},
                       {"INDEX":2,"CHARACTER_TKEY":"C2"}],
  "PUBLIC":[{"KEY":"MAX_SEQUENTIAL_COUNT","VALUE":3},{"KEY":"SEQUENTIAL_INIT_TKEY","VALUE":"CASH"},
            {"KEY":"SEQUENTIAL_INIT_COUNT","VALUE":50}],
  "FIND_WRAITH_TOWER":[{"MULTIPLE":5}]})";

// The tower team's own preset doubles wraith souls; the live campaign table has no bonus.
class TowerPresetStat final : public ITeamStatSource {
 public:
  TowerPresetStat() { m_Table.SetData(eStatType::CONTENT_WRAITH_SOUL_OF_DEATH_PER, 100); }
  const FactorTable* GetTeamStat(eTeamType) const override { return nullptr; }
  // Answers only for TEAM_1 with EQUIP_2, the preset that the helper TowerTeam selects. A lookup
  // with another preset or of the live stats gets null, so doubled souls show that the tower's own
  // preset was used.
  const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType ePreset, double) const override {
    return eTeam == eTeamType::TEAM_1 && ePreset == eItemStorageType::EQUIP_2 ? &m_Table : nullptr;
  }

 private:
  FactorTable m_Table;
};

// The game's two tower operations of the grants' content; the rest answers "nothing there".
class TowerContent final : public IGrantContent {
 public:
  bool GetDuplicateReward(eItemType, const std::string&, std::string&, double&) const override { return false; }
  bool GetLevelUpAutoEnd(PacketChangeSet&, int64_t&) override { return false; }
  void SetLevelUpAutoEnd(PacketChangeSet&, int64_t) override {}
  void EnsureSpeedRecord(PacketChangeSet&, const std::string&) override {}
  void AddSpeedTicks(PacketChangeSet&, const std::string&, int64_t) override {}
  bool FindTripleSpeedPass(const BaseDataBase&, const stSpeedInfo&, int64_t&, int32_t&) const override { return false; }
  void SetTripleSpeedPassStart(PacketChangeSet&, const stSpeedInfo&, int64_t) override {}
  bool GetTombRankGroup(const std::string&, int32_t&) const override { return false; }
  bool AddTomb(PacketChangeSet&, const std::string&, int32_t) override { return false; }
  int32_t GetTombRestCount(const BaseDataBase&) const override { return 0; }
  int32_t GetCampaignFindTombGroup(int32_t) const override { return 0; }
  std::string DrawTombOfGroup(int32_t, int32_t) const override { return {}; }
  // The leading :: is needed: without it the name would find this member itself, and the call
  // would recurse without end. The reward key below is forwarded the same way.
  bool MakeWraithTowerRecord(PacketChangeSet& changes, int32_t nEpisode, int32_t nFloor) override {
    return ::MakeWraithTowerRecord(changes, nEpisode, nFloor);
  }
  std::string GetWraithTowerRewardKey(const StageTemplateData& stageTemplate, int32_t nFloor) const override {
    return ::GetWraithTowerRewardKey(stageTemplate, nFloor);
  }
};

class TowerReasonLog final : public IGrantTracking {
 public:
  // Keeps a reference to the caller's list, which must outlive the registered log. The fixture
  // hands over its static vector.
  explicit TowerReasonLog(std::vector<std::string>& listReason) : m_listReason(listReason) {}
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override {
    m_listReason.push_back(dicRecord->Get("MessageType")->AsString());
  }

 private:
  std::vector<std::string>& m_listReason;
};

// Prepares the tower's own requests together with the plain start and clear, which have tower
// steps too. In the helpers, a stage record holds the floor to play next, so a record at 5 means
// that floor 4 is the highest cleared, and a tower record holds the number of sequential starts
// already used.
class WraithTowerRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTowerTables(kTowerTable);
    RegisterGrowthInstanceTypes();
    RegisterStageInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterShopInstanceTypes();
    RegisterBuildingsInstanceTypes();
    PacketHandlerRegistry::AddList(GetStagePacketHandlers());
    RegisterModesPacketHandlers();
    UserData::TeamStats::Register(std::make_unique<TowerPresetStat>());
    GrantContent::Register(std::make_unique<TowerContent>());
    // The log is static and emptied once per test, not per row. A check for exactly one line
    // therefore fits only the first successful row of a test, and it also shows that the refused
    // rows before it logged nothing.
    s_listTowerReason.clear();
    GrantTracking::Register(std::make_unique<TowerReasonLog>(s_listTowerReason));
    MakeServer(true);
  }

  // Only the tower table varies; the stages, items and rewards stay the same. A test can call this
  // again with another table, as the one without a daily allowance does.
  void LoadTowerTables(const char* szTower) {
    LoadTables({{"STAGE_TEMPLATE", kTowerStages},
                {"ITEM_TEMPLATE", kTowerItems},
                {"REWARD_PACKAGE", kTowerRewards},
                {"ITEM_PACKAGE_TEMPLATE", R"({"P_BOX": [{"TYPE": 1, "DATA_ID": "GOLD", "MIN": 7, "MAX": 7}]})"},
                {"WRAITH_TOWER_TEMPLATE", szTower}});
  }

  // A progress record of the act at a floor, owed to nobody.
  static void Floor(BaseDataBase& store, int32_t nEpisode, int32_t nStage) {
    StageInstanceData* pRecord = store.GetManager<StageInstanceManager>()->AddStageInstanceData(nEpisode, 1);
    ASSERT_NE(pRecord, nullptr);
    pRecord->CURRENT_STAGE(nStage);
    pRecord->MODIFIER(false);
    pRecord->FRESH_DATA(false);
  }
  static void Tower(BaseDataBase& store, int32_t nCount) {
    // The stage record and the tower record are separate, and a row may need either one alone, so
    // this adds only the tower's. The manager takes ownership and returns null if it refuses the
    // record.
    std::unique_ptr<WraithTowerInstanceData> pData = WraithTowerInstanceManager::CreateInstanceData();
    pData->EPISODE(6000);
    pData->SEQUENTIAL_COUNT(nCount);
    pData->MODIFIER(false);
    pData->FRESH_DATA(false);
    ASSERT_NE(store.GetManager<WraithTowerInstanceManager>()->AddInstanceData(std::move(pData)), nullptr);
  }
  static void TowerTeam(BaseDataBase& store) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
    // The preset must match the one that TowerPresetStat answers for, or the soul bonus would be
    // missing.
    pTeam->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_2);
    pTeam->MODIFIER(false);
    pTeam->FRESH_DATA(false);
    ASSERT_TRUE(store.GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  }
  static void Grant(BaseDataBase& store, const char* szKey, double dCount) {
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // Gives null when no tower record has been made, which the tests use to check that a request did
  // not create one. Its episode key is fixed at 6000.
  static const WraithTowerInstanceData* TowerOf(BaseDataBase& store) {
    return store.GetManager<WraithTowerInstanceManager>()->GetInstanceData(6000);
  }
  static const StageInstanceData* FloorOf(BaseDataBase& store, int32_t nEpisode) {
    return store.GetManager<StageInstanceManager>()->GetStageInstanceData(nEpisode, 1);
  }
  // Reads the expected amount from the reward package itself, so the tests do not depend on how it
  // grows by floor. The key must exist, since the lookup is not checked.
  static double PackageAt(const char* szKey, int32_t nStage) {
    return RewardPackageManager::Instance()->GetPackageTemplate(szKey)->GetItemCount(nStage);
  }
  static std::string TowerBody(int32_t nEpisode, int32_t nAct) {
    return R"({"INT_DATA_1":{"INT":)" + std::to_string(nEpisode) + R"(},"INT_DATA_2":{"INT":)" + std::to_string(nAct) +
           "}}";
  }
  static std::string Rewards(const json::NodePtr& answer) {
    const json::NodePtr slot = answer->Get(GetPacketBodyTypeName(Body::ARRAY_DATA_1));
    return slot ? slot->ToString() : std::string();
  }

  static inline std::vector<std::string> s_listTowerReason;
};

// A mop-up pays the floor below the record without moving it. The refused rows each lack one
// thing: a climbed floor, the price, the tower record or the team. The rows after the paid one
// show the exceptions, where the request succeeds but one of these is not needed or nothing is
// earned.
TEST_F(WraithTowerRequestsTest, AMopUpPaysTheHighestClearedFloorWithTheTowerPresetsBonus) {
  const auto paid = [](BaseDataBase& store) {
    Floor(store, 6000, 5);
    Tower(store, 0);
    TowerTeam(store);
    Grant(store, "CASH", 1);
  };
  const std::vector<Body> kMopUp = {Body::STAGE_UPDATE, Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE};
  RunRows(Msg::STAGE_MOP_UP,
          {
              {"no floor climbed", nullptr, TowerBody(6000, 1), Result::NOT_CLEAR_STAGE, {}, nullptr},
              {"without the price",
               [](BaseDataBase& store) {
                 Floor(store, 6000, 5);
                 Tower(store, 0);
                 TowerTeam(store);
               },
               TowerBody(6000, 1),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"a tower floor without a tower record",
               [](BaseDataBase& store) {
                 Floor(store, 6000, 5);
                 TowerTeam(store);
                 Grant(store, "CASH", 1);
               },
               TowerBody(6000, 1),
               Result::UNKNOWN_STAGE,
               {},
               nullptr},
              {"without the tower team nothing is paid",
               [](BaseDataBase& store) {
                 Floor(store, 6000, 5);
                 Tower(store, 0);
                 Grant(store, "CASH", 1);
               },
               TowerBody(6000, 1),
               Result::UNKNOWN_TEAM,
               {},
               nullptr},
              {"floor 4 with the preset's soul bonus", paid, TowerBody(6000, 1), Result::SUCCESS, kMopUp,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(Count(store, "CASH"), 0);
                 // The 100 % bonus doubles the souls of floor 4, with a small tolerance for
                 // floating-point error. GOLD is compared exactly and gets no bonus. Paying the
                 // record's floor 5 would ask the packages for another stage.
                 EXPECT_NEAR(Count(store, "SOUL"), 2 * PackageAt("T_SOUL", 4), 1e-6);
                 EXPECT_EQ(Count(store, "GOLD"), PackageAt("T_GOLD", 4));
                 EXPECT_EQ(FloorOf(store, 6000)->CURRENT_STAGE(), 5) << "the floor stays";
                 EXPECT_NE(Rewards(answer).find("SOUL"), std::string::npos) << Rewards(answer);
                 EXPECT_EQ(s_listTowerReason, std::vector<std::string>{"STAGE_MOP_UP StageMopUp"});
               }},
              {"nothing cleared: floor 0 is no tower floor, so no tower record is needed",
               [](BaseDataBase& store) {
                 // A record at 1 means that nothing is cleared, so the floor to pay is 0. The same
                 // request with a record at 5 and no tower record ends in UNKNOWN_STAGE; here it
                 // succeeds and still takes the 1 CASH.
                 Floor(store, 6000, 1);
                 TowerTeam(store);
                 Grant(store, "CASH", 1);
               },
               TowerBody(6000, 1), Result::SUCCESS, kMopUp,
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "CASH"), 0); }},
              {"a team kind below 100 pays the price and earns nothing",
               [](BaseDataBase& store) {
                 // Episode 5000 has team kind 50. It lists T_GOLD for a mop-up, yet neither GOLD
                 // nor a reward entry appears, although the price is taken. No team and no tower
                 // record are needed here.
                 Floor(store, 5000, 5);
                 Grant(store, "CASH", 1);
               },
               TowerBody(5000, 1), Result::SUCCESS, kMopUp,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(Count(store, "CASH"), 0);
                 EXPECT_EQ(Count(store, "GOLD"), 0);
                 EXPECT_EQ(Rewards(answer), "");
               }},
          });
}

// A sequential start takes the price and adds one to the tower's used starts, up to the 3 of the
// table. On a stage outside the tower it is only a paid start. A refusal, be it for the stage, the
// price or the limit, comes with no update section.
TEST_F(WraithTowerRequestsTest, ASequentialStartUsesOneOfTheDaysStartsOnTowerFloorsOnly) {
  const std::vector<Body> kStarted = {Body::STAGE_UPDATE, Body::WRAITH_TOWER_UPDATE, Body::ITEM_UPDATE};
  RunRows(
      Msg::STAGE_SEQUENTIAL,
      {
          {"a pair naming no stage makes nothing",
           [](BaseDataBase& store) { Grant(store, "CASH", 1); },
           TowerBody(6000, 9),
           Result::UNKNOWN_STAGE,
           {},
           nullptr},
          {"without the price no record is made", nullptr, TowerBody(6000, 1), Result::NOT_ENOUGH_ITEM, {}, nullptr},
          {"the day's starts used up",
           [](BaseDataBase& store) {
             Floor(store, 6000, 4);
             Tower(store, 3);
             Grant(store, "CASH", 1);
           },
           TowerBody(6000, 1),
           Result::STAGE_JOIN_MAX,
           {},
           nullptr},
          {"the last start left",
           [](BaseDataBase& store) {
             Floor(store, 6000, 4);
             Tower(store, 2);
             Grant(store, "CASH", 1);
           },
           TowerBody(6000, 1), Result::SUCCESS, kStarted,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // The count goes from 2 to 3, the table's limit, so this start is just allowed; the
             // row before begins at 3 and is refused.
             EXPECT_EQ(TowerOf(store)->SEQUENTIAL_COUNT(), 3);
             EXPECT_EQ(Count(store, "CASH"), 0);
             EXPECT_EQ(UpdatedIds(answer, Body::WRAITH_TOWER_UPDATE),
                       std::vector<std::string>{TowerOf(store)->UNIQUE_ID_STRING()});
             EXPECT_EQ(s_listTowerReason, std::vector<std::string>{"STAGE_SEQUENTIAL 6000, 1"});
           }},
          {"the first visit makes both records", [](BaseDataBase& store) { Grant(store, "CASH", 1); },
           TowerBody(6000, 1), Result::SUCCESS, kStarted,
           [](const json::NodePtr&, BaseDataBase& store) {
             ASSERT_NE(FloorOf(store, 6000), nullptr);
             EXPECT_EQ(FloorOf(store, 6000)->CURRENT_STAGE(), 1);
             ASSERT_NE(TowerOf(store), nullptr);
             // The new tower record already counts the start that made it. A plain start makes the
             // record with 0 instead.
             EXPECT_EQ(TowerOf(store)->SEQUENTIAL_COUNT(), 1);
           }},
          {"another stage is a paid start that counts nothing", [](BaseDataBase& store) { Grant(store, "CASH", 1); },
           TowerBody(1, 1), Result::SUCCESS, kStarted,
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(Count(store, "CASH"), 0);
             // The campaign start costs its 1 CASH but leaves no tower record behind, even though
             // the answer names the tower section.
             EXPECT_EQ(TowerOf(store), nullptr);
           }},
      });
}

TEST_F(WraithTowerRequestsTest, WithoutADailyAllowanceEveryTowerStartIsRefused) {
  // Without PUBLIC entries there is no limit to read and it counts as 0. A start needs a used
  // count below the limit, and 0 is not below 0, so even the first one is refused with the price
  // at hand.
  LoadTowerTables(R"({"WRAITH_TOWER_INFO":[{"INDEX":0},{"INDEX":1}]})");
  RunRows(Msg::STAGE_SEQUENTIAL, {{"no count is below 0",
                                   [](BaseDataBase& store) { Grant(store, "CASH", 1); },
                                   TowerBody(6000, 1),
                                   Result::STAGE_JOIN_MAX,
                                   {},
                                   nullptr}});
}

// A reset is sold only when all 3 starts are used: with 2 used it ends in CONDITION_FAILED
// although 100 CASH are there. The price of 50 is checked at both sides, 49 refused and 50 taken
// down to 0. On a stage outside the tower the request succeeds, names the same sections and takes
// nothing.
TEST_F(WraithTowerRequestsTest, AResetIsSoldAtAFlatPriceOnceTheStartsAreUsedUp) {
  const auto usedUp = [](double dCash) {
    return [dCash](BaseDataBase& store) {
      Floor(store, 6000, 4);
      Tower(store, 3);
      Grant(store, "CASH", dCash);
    };
  };
  RunRows(Msg::STAGE_SEQUENTIAL_INIT,
          {
              {"no floor climbed", nullptr, TowerBody(6000, 1), Result::UNKNOWN_STAGE, {}, nullptr},
              {"starts remain",
               [](BaseDataBase& store) {
                 Floor(store, 6000, 4);
                 Tower(store, 2);
                 Grant(store, "CASH", 100);
               },
               TowerBody(6000, 1),
               Result::CONDITION_FAILED,
               {},
               nullptr},
              {"one short of the price", usedUp(49), TowerBody(6000, 1), Result::NOT_ENOUGH_ITEM, {}, nullptr},
              {"exactly the price",
               usedUp(50),
               TowerBody(6000, 1),
               Result::SUCCESS,
               {Body::ITEM_UPDATE, Body::WRAITH_TOWER_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(Count(store, "CASH"), 0);
                 EXPECT_EQ(TowerOf(store)->SEQUENTIAL_COUNT(), 0);
                 EXPECT_EQ(s_listTowerReason, std::vector<std::string>{"STAGE_SEQUENTIAL_INIT StageSequentialInit"});
               }},
              {"another stage changes nothing",
               [](BaseDataBase& store) {
                 Floor(store, 1, 4);
                 Grant(store, "CASH", 100);
               },
               TowerBody(1, 1),
               Result::SUCCESS,
               {Body::ITEM_UPDATE, Body::WRAITH_TOWER_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "CASH"), 100); }},
          });
}

TEST_F(WraithTowerRequestsTest, APlainStartMakesTheTowerRecordOnceAndEveryFifthFloorAddsTheFloorReward) {
  // Each start costs 1 CASH and the test makes two, so the second is paid for as well.
  Grant(Store(), "CASH", 2);
  json::NodePtr body = json::Parse(TowerBody(6000, 1)).m_Node;
  json::NodePtr answer = Send(Msg::STAGE_START, body);
  ASSERT_TRUE(answer);
  ASSERT_NE(TowerOf(Store()), nullptr);
  // The plain start makes the tower record but uses none of the day's sequential starts.
  EXPECT_EQ(TowerOf(Store())->SEQUENTIAL_COUNT(), 0);
  EXPECT_EQ(UpdatedIds(answer, Body::WRAITH_TOWER_UPDATE),
            std::vector<std::string>{TowerOf(Store())->UNIQUE_ID_STRING()});
  const std::string strTowerID = TowerOf(Store())->UNIQUE_ID_STRING();
  answer = Send(Msg::STAGE_START, body);
  // The record exists by now and is neither changed nor replaced: no update is listed, the ID
  // stays the same and the list still holds one entry.
  EXPECT_TRUE(UpdatedIds(answer, Body::WRAITH_TOWER_UPDATE).empty()) << answer->ToString();
  EXPECT_EQ(TowerOf(Store())->UNIQUE_ID_STRING(), strTowerID);
  EXPECT_EQ(Store().GetManager<WraithTowerInstanceManager>()->GetInstanceDataList().size(), 1u);

  // Added only now, because the starts above do without a team while the clears below need one.
  TowerTeam(Store());
  struct stCase {
    int32_t m_nFloor;
    double m_dBoxGold;
  };
  // Floor 4 is no multiple of 5 and pays its package alone. Floor 5 adds T_FIND, whose single BOX
  // opens into 7 GOLD.
  for (const stCase& c : {stCase{4, 0}, stCase{5, 7}}) {
    SCOPED_TRACE(c.m_nFloor);
    // Puts the record on the floor under test, so neither case depends on where the clear before
    // it left the record. The const comes only from the helper's return type.
    const_cast<StageInstanceData*>(FloorOf(Store(), 6000))->CURRENT_STAGE(c.m_nFloor);
    // The store is shared by both cases and the gold adds up, so each clear is measured by its
    // difference.
    const double dBefore = Count(Store(), "GOLD");
    answer = Send(Msg::STAGE_END, body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Count(Store(), "GOLD") - dBefore, PackageAt("T_GOLD", c.m_nFloor) + c.m_dBoxGold) << answer->ToString();
    EXPECT_EQ(Count(Store(), "BOX"), 0) << "the box opens instead of being paid";
  }
}

}  // namespace
