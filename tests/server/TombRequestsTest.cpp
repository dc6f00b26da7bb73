// The tomb requests of the local game server: starting an excavation with a pillager, selling,
// collecting, reinforcing and cutting the time of one, the storage's preset and level, and the
// maintenance request that adds a tomb; each a table of starting records, request, result and
// changed records.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateSource.h"
#include "data/FormulaManager.h"
#include "data/ItemInstanceManager.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerHandlerTable.h"
#include "tombs/TombFormula.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombPacketHandlers.h"
#include "tombs/TombSearchManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// Tomb times in this test are offsets from this fixed moment. SetUp and Given both set the time
// manager to it, so a row can compare start and end ticks for exact equality.
constexpr int64_t kTombNow = 639'000'000'000'000'000;
constexpr int64_t kTombHour = ServerGrants::kTicksPerHour;
// Owned characters: two pillagers on the field, one without a live character, and a hero. The
// manager serves them by priority: A 5, the ghost 4, B 3.
constexpr int64_t kDiggerA = 1;
constexpr int64_t kDiggerB = 2;
// Given puts a record with this id in the store, but SetUp adds no battle character for it. A
// request naming it therefore passes the ownership check and fails at the live character.
constexpr int64_t kDiggerGhost = 3;
constexpr int64_t kTombHero = 4;

// CHARACTER_TYPE 1000 is what makes a record a pillager here; type 2, the hero, is refused as a
// digger. PRIORITY is the key by which the automatic manager orders them, in either direction.
constexpr const char* kTombRequestsCharacters = R"({"P": {
  "DIGGER_A": {"CHARACTER_TYPE": 1000, "PRIORITY": 5}, "DIGGER_B": {"CHARACTER_TYPE": 1000, "PRIORITY": 3},
  "DIGGER_GHOST": {"CHARACTER_TYPE": 1000, "PRIORITY": 4}, "HERO": {"CHARACTER_TYPE": 2}}})";

// GEM pays for reinforcements, time cuts, storage levels and the manager. The payout rows expect
// the seed column BONE as the item BONE and PET_BONE as the item FEED, although no tomb table here
// names these two items.
constexpr const char* kTombRequestsItems = R"({"S": {
  "GEM": {"TYPE": 1002}, "BONE": {"TYPE": 1008}, "FEED": {"TYPE": 1013},
  "W_D": {"TYPE": 2201}, "W_C": {"TYPE": 2201}, "W_SSS": {"TYPE": 2201, "PACKAGE_NAME": "IP_SSS"},
  "W_DRAWN": {"TYPE": 2201}}})";

// The SSS weapon's package, drawn once: a collection takes its first entry, a tomb.
constexpr const char* kTombRequestsPackages = R"({
  "IP_SSS": [{"TYPE": 2, "GROUP_ID": 0, "DATA_ID": "T_FREE", "MIN": 1, "MAX": 1},
             {"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "W_DRAWN", "MIN": 1, "MAX": 1}]})";

// T_A digs 12 h, its reinforcement costs 10 gems (doubling per reinforcement), its time cut 5.
constexpr const char* kTombRequestsKinds = R"({"S": {
  "T_A": {"GROUP": 1, "RANK": 1, "RANK_GROUP": 2, "TIME": 720, "REWARD_SEED": "SEED",
          "REQUIRE_TIME_CUT_ITEM_TKEY": "GEM", "REQUIRE_TOMB_REINFORCE_ITEM_TKEY": "GEM"},
  "T_FREE": {"GROUP": 1, "RANK": 1, "RANK_GROUP": 1, "TIME": 60, "REWARD_SEED": "SEED"},
  "T_NO_SEED": {"RANK": 1, "RANK_GROUP": 1, "TIME": 60, "REWARD_SEED": "NONE"},
  "T_R3": {"RANK": 3, "RANK_GROUP": 1, "TIME": 60}, "T_R1_60": {"RANK": 1, "RANK_GROUP": 1, "TIME": 60},
  "T_R1_30": {"RANK": 1, "RANK_GROUP": 1, "TIME": 30}, "T_GROUP_3": {"RANK": 1, "RANK_GROUP": 3, "TIME": 60}}})";

// No level growth (L_PER 0): a reward count is its seed. Rank 1 pays D 2.5, C 3.5, SSS 2, bones
// 2.5, pet bones 1.5 and sells at 1; rank 2 pays D 4 and bones 5 and sells at 0.5. The manager
// costs 100 gems, free once the condition is complete.
std::string TombPublic(int32_t nCostPer, int32_t nMaxTimeCut, const std::string& strOpenCondition) {
  // The varying values are spliced between raw string pieces. Reinforcing starts at 10 gems and is
  // refused at count 3; a place count of 2 plus 3 per storage level gives 2 + 2 x 3 = 8 at level
  // 2. Weapon B names an item the item table lacks and no SEED row has a B count, so no expected
  // payout contains it.
  return R"({"TOMB_PUBLIC": [
    {"TYPE": "REWARD_WEAPON_D", "VALUE": "W_D", "DATA_TYPE": "STRING"},
    {"TYPE": "REWARD_WEAPON_C", "VALUE": "W_C", "DATA_TYPE": "STRING"},
    {"TYPE": "REWARD_WEAPON_B", "VALUE": "NO_ITEM", "DATA_TYPE": "STRING"},
    {"TYPE": "REWARD_WEAPON_SSS", "VALUE": "W_SSS", "DATA_TYPE": "STRING"},
    {"TYPE": "TOMB_REINFORCE_COST_PER", "VALUE": ")" +
         std::to_string(nCostPer) + R"(", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TIME_CUT", "VALUE": ")" +
         std::to_string(nMaxTimeCut) + R"(", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_REINFORCE", "VALUE": "3", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT", "VALUE": "2", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT_MAX", "VALUE": "2", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT_ADD", "VALUE": "3", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT_ADD_COST_TKEY", "VALUE": "GEM", "DATA_TYPE": "STRING"},
    {"TYPE": "MAX_TOMB_COUNT_ADD_COST_COUNT", "VALUE": "100", "DATA_TYPE": "DOUBLE"}],
  "TOMB_PUBLIC_DATA": [{"MANAGER_FREE_OPEN_CONDITION": ")" +
         strOpenCondition + R"(", "MANAGER_BUY_COST_ITEM_TKEY": "GEM", "MANAGER_BUY_COST_ITEM_COUNT": 100}],
  "TOMB_FORMULA": [{"TYPE": "ENHANCE_REWARD", "MULTIPLE": 1, "SEED_2": 10},
                   {"TYPE": "DECREASE_TIME_COST", "MULTIPLE": 1, "SEED_2": 5}],
  "SEED": [{"RANK": 1, "D": 2.5, "C": 3.5, "SSS": 2, "BONE": 2.5, "PET_BONE": 1.5, "SELL": 1},
           {"RANK": 2, "D": 4, "BONE": 5, "SELL": 0.5}]})";
}

// What the mission link was told, one line per call, in call order. It is a global because the
// link object itself is handed over to its registry in SetUp; Given empties it so that a row sees
// the lines of its own request.
std::vector<std::string> g_listTombMission;

// Turns mission calls into short text lines that rows compare as a whole list, so a missing, extra
// or reordered call fails the row.
class TombMissionLog final : public IGrantMissionProgress {
 public:
  // Item gains and uses leave no line. That is why a sale, which grants bones, can expect an empty
  // log, and a collection lists tomb lines alone.
  void ApplyItemGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupUse(PacketChangeSet&, const std::string&, double) override {}
  // The number is the kind's rank group, as GetTombRankGroup below supplies it: a T_FREE tomb,
  // RANK_GROUP 1, logs "get 1". The count is not logged, so two tombs gained show as two pairs of
  // lines.
  void ApplyTombGet(PacketChangeSet&, int32_t nRankGroup, double) override { Log("get " + std::to_string(nRankGroup)); }
  void ApplyTombGetTotal(PacketChangeSet&, double) override { Log("get total"); }
  // T_A has RANK 1 and RANK_GROUP 2, and collecting it is expected to log "pillage 2": the value
  // that arrives is the rank group, whatever the parameter is called.
  void ApplyTombPillageRank(PacketChangeSet&, int32_t nRank, double) override {
    Log("pillage " + std::to_string(nRank));
  }
  void ApplyTombPillageRankTotal(PacketChangeSet&, double) override { Log("pillage total"); }
  // The cast drops the fraction digits std::to_string would print for a double, giving "start 3"
  // and not "start 3.000000". A count of 0 is logged too, which the manager's empty start relies
  // on.
  void ApplyTombStart(PacketChangeSet&, double dCount) override { Log("start " + std::to_string(int(dCount))); }
  static void Log(std::string strLine) { g_listTombMission.push_back(std::move(strLine)); }
};

// The mission table holds MC_DONE (complete) and MC_OPEN (not yet); like the game's, the test
// counts any other key as complete.
class TombRequestsConditions final : public IGrantMissionCondition {
 public:
  // Tells a condition that exists from a key that names none. The purchase has to ask this as well
  // as the completion below, or an empty or unknown key would open the manager for free.
  bool HasMissionCondition(const std::string& strKey) const override {
    return strKey == "MC_DONE" || strKey == "MC_OPEN";
  }
  // Answers true for "" and "MC_UNKNOWN" as well as for "MC_DONE". The purchase rows with those
  // keys still expect the price to be paid, so completion alone must not decide.
  bool IsMissionConditionComplete(const BaseDataBase&, const std::string& strKey) const override {
    return strKey != "MC_OPEN";
  }
};

// The tombs of the game's content link: kinds from the tomb table, added to the tomb storage.
class TombRequestsContent final : public IGrantContent {
 public:
  // Links that have nothing to do with tombs give a neutral answer: false, or no change to the
  // store.
  bool GetDuplicateReward(eItemType, const std::string&, std::string&, double&) const override { return false; }
  bool GetLevelUpAutoEnd(PacketChangeSet&, int64_t&) override { return false; }
  void SetLevelUpAutoEnd(PacketChangeSet&, int64_t) override {}
  void EnsureSpeedRecord(PacketChangeSet&, const std::string&) override {}
  void AddSpeedTicks(PacketChangeSet&, const std::string&, int64_t) override {}
  bool FindTripleSpeedPass(const BaseDataBase&, const stSpeedInfo&, int64_t&, int32_t&) const override { return false; }
  void SetTripleSpeedPassStart(PacketChangeSet&, const stSpeedInfo&, int64_t) override {}
  // On an unknown key the output is left as it was and false is returned, so a caller may read
  // nRankGroup only after true.
  bool GetTombRankGroup(const std::string& strKey, int32_t& nRankGroup) const override {
    const TombTemplateData* pKind = TombTemplateManager::Instance()->GetTemplateData(strKey);
    if (pKind) nRankGroup = pKind->RANK_GROUP();
    return pKind != nullptr;
  }
  // Adds one tomb of the kind through the change set, so that it is reported under TOMB_UPDATE. An
  // unknown key returns false before Edit is reached; a store without a tomb storage also gives
  // false.
  bool AddTomb(PacketChangeSet& changes, const std::string& strKey, int32_t nLevel) override {
    const TombTemplateData* pKind = TombTemplateManager::Instance()->GetTemplateData(strKey);
    auto* pTombs = pKind ? changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE) : nullptr;
    return pTombs && pTombs->AddInstanceData(pKind, nLevel);
  }
  // These last three give empty answers. The package of this test names its tomb T_FREE directly,
  // so no row depends on drawing one from a group.
  int32_t GetTombRestCount(const BaseDataBase&) const override { return 0; }
  int32_t GetCampaignFindTombGroup(int32_t) const override { return 0; }
  std::string DrawTombOfGroup(int32_t, int32_t) const override { return {}; }
};

class TombRequestsTest : public PacketTableFixture {
 protected:
  // Loads the tables first, then fills the global registries, then puts characters on the field,
  // and makes the server last. What is registered here outlives the fixture object, so TearDown
  // takes back the character templates, the formula factory and the live characters.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTombTables(2, 2);
    // The records' kinds are the battle's templates, as the game wires them.
    RegisterCharacterTemplates(
        [](std::string_view strKey) { return CharacterManager::Instance()->GetTemplate(strKey); });
    // The tomb storage is given to each row's store by hand: a registered kind would stay in every
    // later test's store.
    RegisterTombFormula();
    GrantMissionProgress::Register(std::make_unique<TombMissionLog>());
    GrantContent::Register(std::make_unique<TombRequestsContent>());
    GrantMissionCondition::Register(std::make_unique<TombRequestsConditions>());
    RegisterTombsPacketHandlers();
    VornaTimeManager::Instance()->_RefreshTime(kTombNow);
    // The pillagers on the field stand for records of the same ids in every row's store.
    for (const auto& [lID, szKey] : {std::pair{kDiggerA, "DIGGER_A"}, {kDiggerB, "DIGGER_B"}, {kTombHero, "HERO"}}) {
      // The battle manager is given a raw pointer, so the record has to stay alive until TearDown
      // removes the character. Moving the unique_ptr into m_listLive does not move the record
      // itself, and the pointer stays valid.
      auto pRecord = CharacterInstanceManager::CreateInstanceData(lID, nullptr);
      pRecord->TEMPLATE_KEY(szKey);
      ASSERT_NE(CharacterManager::Instance()->AddCharacter(pRecord.get(), szKey, eTeamType::TEAM_1, 1.0), nullptr);
      m_listLive.push_back(std::move(pRecord));
    }
    MakeServer(true);
  }
  // The characters leave the battle manager before their records are freed, since it was handed
  // raw pointers to them. Clearing m_listLive first would leave the manager with dangling pointers
  // during the rest of the teardown.
  void TearDown() override {
    for (const auto& pRecord : m_listLive) CharacterManager::Instance()->RemoveCharacter(pRecord.get());
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
    RegisterCharacterTemplates(nullptr);
    PacketTableFixture::TearDown();
    m_listLive.clear();
  }

  // Tests call this again to change the rules halfway: a cost factor and cut limit of 0, or
  // another opening condition. The next test's SetUp loads 2, 2 and MC_DONE again, so such a
  // change lasts no longer than its test.
  static void LoadTombTables(int32_t nCostPer, int32_t nMaxTimeCut, const std::string& strOpenCondition = "MC_DONE") {
    LoadTables({{VornaString::ITEM_TEMPLATE, kTombRequestsItems},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kTombRequestsPackages},
                {"CHARACTER_TEMPLATE", kTombRequestsCharacters},
                {"TOMB_TEMPLATE", kTombRequestsKinds},
                {"TOMB_PUBLIC", TombPublic(nCostPer, nMaxTimeCut, strOpenCondition)}});
    // A table manager made before reads its tables again.
    if (TombTemplateManager::HasInstance()) TombTemplateManager::Instance()->InitData();
  }
  // Dereferences the manager unchecked, so it may be used only on a store that Given has prepared;
  // the fixture's store does not get a tomb storage by itself.
  static TombInstanceManager& Tombs(BaseDataBase& store) { return *store.GetManager<TombInstanceManager>(); }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // Null once the tomb is gone, which the collection rows test for. Rows that read a field through
  // it rely on the tomb still being there.
  static const TombInstanceData* At(BaseDataBase& store, int64_t lID) { return Tombs(store).GetInstanceData(lID); }

  // The owned characters and the gems, then the tombs; nothing owed to anybody.
  struct stTombSpec {
    // Rows fill this by position, as in {40, "T_A", "DIGGER_A", start, end, 1}, so reordering the
    // fields or putting a new one in the middle silently changes what existing rows mean. New
    // fields belong at the end, with a default.
    int64_t m_lID;
    const char* m_szKind;
    const char* m_szPillager = "";
    int64_t m_lStart = 0;  // from now
    int64_t m_lEnd = 0;    // from now; 0 for none
    int32_t m_nReinforce = 0;
    int32_t m_nTimeCut = 0;
    // True records the weapon keys on the tomb in advance. False leaves them out, and a collection
    // then has to draw the weapon's package.
    bool m_bItems = true;
  };
  // Returns a function that prepares one row's store. It captures its arguments by value, so one
  // result can be kept in a variable and serve several rows, each starting from the same records,
  // the same clock and an empty mission log.
  static std::function<void(BaseDataBase&)> Given(std::vector<stTombSpec> listTomb, double dGems = 0) {
    return [=](BaseDataBase& store) {
      VornaTimeManager::Instance()->_RefreshTime(kTombNow);
      g_listTombMission.clear();
      // Adds the tomb storage by hand when the store has none yet, so that running this on a store
      // that already has one does not add a second.
      if (!store.GetManager<TombInstanceManager>())
        store.AddManager<TombInstanceManager>(eInstanceManagerUseTarget::SERVER);
      auto* pCharacters = store.GetManager<CharacterInstanceManager>();
      for (const auto& [lID, szKey] : {std::pair{kDiggerA, "DIGGER_A"},
                                       {kDiggerB, "DIGGER_B"},
                                       {kDiggerGhost, "DIGGER_GHOST"},
                                       {kTombHero, "HERO"}}) {
        auto pRecord = CharacterInstanceManager::CreateInstanceData(lID, nullptr);
        pRecord->TEMPLATE_KEY(szKey);
        // An ASSERT leaves just this lambda, which must return void for that reason. The records
        // get the same ids as the characters on the field, and that is how a start finds the live
        // pillager.
        ASSERT_TRUE(pRecord->ResolveTemplate());
        ASSERT_TRUE(pCharacters->AddCharacter(std::move(pRecord)));
      }
      if (dGems > 0) {
        ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem("GEM", dGems));
      }
      // Tombs are added as finished records, in any state a row asks for, without going through a
      // start request. Combinations that no request would produce can be set up as well, such as a
      // running time with no pillager.
      for (const stTombSpec& spec : listTomb) {
        auto pTomb = std::make_unique<TombInstanceData>(spec.m_lID);
        pTomb->TOMB_TEMPLATE_KEY(spec.m_szKind);
        pTomb->ACCOUNT_LEVEL(1);
        pTomb->TARGET_PILLAGER(spec.m_szPillager);
        // Both offsets 0 mean a waiting tomb and leave the start at 0. With an end given, a start
        // offset of 0 means now: {10, "T_A", "DIGGER_B", 0, kTombHour} starts at kTombNow and ends
        // an hour later.
        pTomb->START_TIME_TICKS(spec.m_lStart == 0 && spec.m_lEnd == 0 ? 0 : kTombNow + spec.m_lStart);
        // An end offset of 0 stands for no end, so a tomb ending exactly now cannot be expressed.
        // Rows use -1 for one that finished a tick ago and 1 for one with a tick still to run.
        pTomb->END_TIME_TICKS(spec.m_lEnd == 0 ? 0 : kTombNow + spec.m_lEnd);
        pTomb->REWARD_REINFORCE_COUNT(spec.m_nReinforce);
        pTomb->TIME_CUT_COUNT(spec.m_nTimeCut);
        // Comes after the kind, level and reinforcement count are set, because the recorded
        // weapons depend on the tomb's rank: rank 1 has D, C and SSS, rank 2 has D alone.
        if (spec.m_bItems) pTomb->MakeTombItemTKEY(1, {});
        ASSERT_TRUE(Tombs(store).AddInstanceData(std::move(pTomb)));
      }
      // Building the records marked them as changed and new. Clearing the flags on the managers
      // and on their data leaves the request as the sole source of changes, so the bodies and ids
      // a row expects are the handler's own.
      for (BaseInstanceManager* pManager : store.GetManagerData()) {
        pManager->MODIFIER(false);
        for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
          pData->MODIFIER(false);
          pData->FRESH_DATA(false);
        }
      }
    };
  }
  static std::string Tomb1(int64_t lTomb) { return R"({"LONG_DATA_1":{"LONG":)" + std::to_string(lTomb) + "}}"; }
  // The first slot is the tomb and the second the character. A slot left out reads as 0, and no
  // record here has that id.
  static std::string Start(int64_t lTomb, int64_t lCharacter) {
    return R"({"LONG_DATA_1":{"LONG":)" + std::to_string(lTomb) + R"(},"LONG_DATA_2":{"LONG":)" +
           std::to_string(lCharacter) + "}}";
  }
  // The payout as text, or an empty string when the answer has no array. Comparing text fixes the
  // order of the entries and the way counts are written, as well as the counts.
  static std::string Reward(const json::NodePtr& answer) {
    const json::NodePtr arr = answer->Get("ARRAY_DATA_1");
    return arr ? arr->ToString() : std::string();
  }
  // Looks in the storage's list of deletions. This is a separate matter from At giving null: the
  // tomb must have left the storage and must also be recorded as deleted.
  static bool Deleted(BaseDataBase& store, int64_t lID) {
    for (const auto& [lDeleted, info] : Tombs(store).DIC_DELETE_DATA()) {
      if (lDeleted == lID) return true;
    }
    return false;
  }

  // Owns the records whose pointers the battle manager was given. An entry may be dropped only
  // after RemoveCharacter has been called for it.
  static inline std::vector<std::unique_ptr<CharacterInstanceData>> m_listLive;
};

// The bodies a successful row expects in the answer. A body can be expected although no record in
// it changed: adding an unknown kind still names the tombs, and selling nothing still names tombs
// and items.
const std::vector<Body> kTombOnly = {Body::TOMB_UPDATE};
const std::vector<Body> kTombItems = {Body::TOMB_UPDATE, Body::ITEM_UPDATE};

// A start begins at the later of now and the end of what the pillager already digs, and lasts the
// kind's TIME. Finished tombs count towards the limit of two until they are collected. The tomb is
// looked up before the character: with both unknown the answer is UNKNOWN_TOMB.
TEST_F(TombRequestsTest, AStartRunsNowOrQueuesBehindThePillagersTombAndRefusesInOrder) {
  RunRows(
      Msg::TOMB_START,
      {
          {"a free pillager starts now for the kind's 12 h", Given({{10, "T_A"}}), Start(10, kDiggerA), Result::SUCCESS,
           kTombOnly,
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(At(store, 10)->TARGET_PILLAGER(), "DIGGER_A");
             EXPECT_EQ(At(store, 10)->START_TIME_TICKS(), kTombNow);
             // TIME is in minutes: 720 / 60 = 12 hours after the start.
             EXPECT_EQ(At(store, 10)->END_TIME_TICKS(), kTombNow + 12 * kTombHour);
             // Given has already recorded weapon keys on this tomb, so this holds that a started
             // tomb has keys, not that the start was the one to make them.
             EXPECT_FALSE(At(store, 10)->DIC_ITEM_TKEY().empty());
             EXPECT_EQ(g_listTombMission, (std::vector<std::string>{"start 1"}));
           }},
          {"behind a tomb running 2 h more it is reserved from that end",
           Given({{10, "T_A"}, {11, "T_A", "DIGGER_A", -10 * kTombHour, 2 * kTombHour}}), Start(10, kDiggerA),
           Result::SUCCESS, kTombOnly,
           [](const json::NodePtr&, BaseDataBase& store) {
             // The earlier tomb ends 2 h from now, so this one starts there and ends at 2 + 12 =
             // 14 h. Its start lies ahead of the clock, which makes it reserved and not running.
             EXPECT_EQ(At(store, 10)->START_TIME_TICKS(), kTombNow + 2 * kTombHour);
             EXPECT_EQ(At(store, 10)->END_TIME_TICKS(), kTombNow + 14 * kTombHour);
             EXPECT_EQ(At(store, 10)->GetTombStatus(), eTombStatus::RESERVE);
           }},
          {"behind a finished uncollected tomb it starts now",
           Given({{10, "T_A"}, {11, "T_A", "DIGGER_A", -13 * kTombHour, -kTombHour}}), Start(10, kDiggerA),
           Result::SUCCESS, kTombOnly,
           [](const json::NodePtr&, BaseDataBase& store) {
             // The other tomb ended an hour ago. Starting from that end would credit an hour not
             // dug, so the start is now. The finished tomb still fills one of the two places, as
             // the next row shows.
             EXPECT_EQ(At(store, 10)->START_TIME_TICKS(), kTombNow);
             EXPECT_EQ(At(store, 10)->GetTombStatus(), eTombStatus::RUNNING);
           }},
          {"a pillager holding two tombs is full",
           Given({{10, "T_A"},
                  {11, "T_A", "DIGGER_A", -13 * kTombHour, -kTombHour},
                  {12, "T_A", "DIGGER_A", -kTombHour, kTombHour}}),
           Start(10, kDiggerA),
           Result::TOMB_RUNNING_FAILED,
           {},
           nullptr},
          {"a tomb another pillager digs",
           Given({{10, "T_A", "DIGGER_B", 0, kTombHour}}),
           Start(10, kDiggerA),
           Result::TOMB_RUNNING_FAILED,
           {},
           nullptr},
          {"a pillager without a live character",
           Given({{10, "T_A"}}),
           Start(10, kDiggerGhost),
           Result::TOMB_RUNNING_FAILED,
           {},
           nullptr},
          {"a hero is no pillager", Given({{10, "T_A"}}), Start(10, kTombHero), Result::UNKNOWN_CHARACTER, {}, nullptr},
          {"a character not owned", Given({{10, "T_A"}}), Start(10, 99), Result::UNKNOWN_CHARACTER, {}, nullptr},
          {"an unknown tomb comes first",
           Given({{10, "T_A", "DIGGER_B", 0, kTombHour}}),
           Start(11, 99),
           Result::UNKNOWN_TOMB,
           {},
           nullptr},
          {"missing slots read 0", Given({{10, "T_A"}}), "{}", Result::UNKNOWN_TOMB, {}, nullptr},
      });
}

TEST_F(TombRequestsTest, ACollectionPaysGradesBonesAndPetBonesAndRemovesTheTomb) {
  const std::vector<Body> kTombPaid = {Body::TOMB_UPDATE, Body::ITEM_UPDATE};
  RunRows(
      Msg::TOMB_RECV,
      {
          {"recorded weapons round halves to even; bones stay fractional",
           Given({{20, "T_A", "DIGGER_A", -12 * kTombHour, -1}}), Tomb1(20), Result::SUCCESS, kTombPaid,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // Rank 1 seeds: SSS 2 stays 2, C 3.5 becomes 4 and D 2.5 becomes 2, both going to the
             // even neighbour. The list runs from the best weapon down, then bones, then pet
             // bones, and the last two are not rounded.
             EXPECT_EQ(Reward(answer), R"([{"TYPE":1,"TEMPLATE":"W_SSS","COUNT":2},)"
                                       R"({"TYPE":1,"TEMPLATE":"W_C","COUNT":4},)"
                                       R"({"TYPE":1,"TEMPLATE":"W_D","COUNT":2},)"
                                       R"({"TYPE":1,"TEMPLATE":"BONE","COUNT":2.5},)"
                                       R"({"TYPE":1,"TEMPLATE":"FEED","COUNT":1.5}])");
             EXPECT_EQ(Count(store, "BONE"), 2.5);
             EXPECT_EQ(Count(store, "FEED"), 1.5);
             EXPECT_EQ(At(store, 20), nullptr);
             EXPECT_TRUE(Deleted(store, 20));
             // The weapons and bones gained leave no line, so just the two pillage lines remain.
             // The rank group of T_A is 2.
             EXPECT_EQ(g_listTombMission, (std::vector<std::string>{"pillage 2", "pillage total"}));
           }},
          {"without recorded keys the SSS package is drawn, its first entry times the count",
           Given({{20, "T_A", "DIGGER_A", -12 * kTombHour, -1, 0, 0, false}}), Tomb1(20), Result::SUCCESS, kTombPaid,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // SSS has a count of 2 and the package's first entry yields 1 each, so T_FREE x 2. C
             // and D have no package, and without recorded keys they are not paid at all. TYPE 2
             // marks a tomb, TYPE 1 an item.
             EXPECT_EQ(Reward(answer), R"([{"TYPE":2,"TEMPLATE":"T_FREE","COUNT":2},)"
                                       R"({"TYPE":1,"TEMPLATE":"BONE","COUNT":2.5},)"
                                       R"({"TYPE":1,"TEMPLATE":"FEED","COUNT":1.5}])");
             // Tomb 20 is gone and a count of 2 became two separate records, not one with an
             // amount. The ASSERT keeps the loop from passing on an empty storage.
             ASSERT_EQ(Tombs(store).DIC_TOMB_INSTANCE_DATA().Size(), 2u) << "the drawn tombs, as tombs";
             for (const BaseInstanceData* pData : Tombs(store).GetInstanceDataList())
               EXPECT_EQ(static_cast<const TombInstanceData*>(pData)->TOMB_TEMPLATE_KEY(), "T_FREE");
             // A drawn tomb must not be booked as an item of the same key as well.
             EXPECT_EQ(Count(store, "T_FREE"), 0);
             // Each drawn tomb reports its own pair of gains, and these come before the lines of
             // the collected tomb.
             EXPECT_EQ(g_listTombMission, (std::vector<std::string>{"get 1", "get total", "get 1", "get total",
                                                                    "pillage 2", "pillage total"}));
           }},
          {"a kind without a reward seed pays nothing and lists nothing",
           Given({{20, "T_NO_SEED", "DIGGER_A", -kTombHour, -1}}), Tomb1(20), Result::SUCCESS, kTombPaid,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // The array is absent, not empty, when there is nothing to list. The tomb is deleted
             // all the same, so an excavation without a reward does not block its pillager for
             // good.
             EXPECT_EQ(answer->Get("ARRAY_DATA_1"), nullptr);
             EXPECT_TRUE(Deleted(store, 20));
           }},
          {"an excavation still running",
           Given({{20, "T_A", "DIGGER_A", -kTombHour, 1}}),
           Tomb1(20),
           Result::TOMB_NOT_END,
           {},
           nullptr},
          {"a waiting tomb passes the end check",
           Given({{20, "T_A"}}),
           Tomb1(20),
           Result::TOMB_NOT_RUNNING,
           {},
           nullptr},
          {"a pillager no longer owned",
           Given({{20, "T_A", "DIGGER_GONE", -kTombHour, -1}}),
           Tomb1(20),
           Result::TOMB_NOT_RUNNING,
           {},
           nullptr},
          {"an unknown tomb",
           Given({{20, "T_A", "DIGGER_A", -kTombHour, -1}}),
           Tomb1(21),
           Result::UNKNOWN_TOMB,
           {},
           nullptr},
      });
}

TEST_F(TombRequestsTest, ASaleGrantsRoundedBonesOfEveryListedOrNamedTomb) {
  // Tomb 30 (rank 1): bones 2.5 x 1 -> 2, pet bones 1.5 x 1 -> 2; tomb 31 (rank 2): bones
  // 5 x 0.5 = 2.5 -> 2, no pet bones.
  const auto sold = [](double dBones, double dFeed, std::vector<int64_t> listGone) {
    // Builds the check of a row from the expected totals and the ids that must be gone. The store
    // starts without bones or feed, so the counts are exactly what the sale granted.
    return [=](const json::NodePtr&, BaseDataBase& store) {
      EXPECT_EQ(Count(store, "BONE"), dBones);
      EXPECT_EQ(Count(store, "FEED"), dFeed);
      for (const int64_t lID : listGone) EXPECT_TRUE(Deleted(store, lID)) << lID;
      EXPECT_TRUE(g_listTombMission.empty());
    };
  };
  // Tomb 31 has one reinforcement, which lifts T_A from rank 1 to rank 2. Tomb 32 is in no
  // request.
  const auto given = Given({{30, "T_A"}, {31, "T_A", "", 0, 0, 1}, {32, "T_A"}});
  // In the first row the id 30 appears twice and is paid once: 4 bones and 2 feed are the worth of
  // 30 and 31 alone. A named tomb that is unknown refuses the whole request, so the listed tombs
  // 30 and 31 stay unsold.
  RunRows(Msg::TOMB_DELETE,
          {
              {"a list in order, unknown ids and non-integers skipped", given,
               R"({"TO_ARRAY_1":{"ARRAY":[30,"x",999,31,30,1.5]}})", Result::SUCCESS, kTombItems, sold(4, 2, {30, 31})},
              {"one named tomb", given, Tomb1(30), Result::SUCCESS, kTombItems, sold(2, 2, {30})},
              {"an unknown named tomb sells nothing of the list either",
               given,
               R"({"TO_ARRAY_1":{"ARRAY":[30,31]},"LONG_DATA_1":{"LONG":999}})",
               Result::UNKNOWN_TOMB,
               {},
               nullptr},
              {"nothing named sells nothing", given, "{}", Result::SUCCESS, kTombItems, sold(0, 0, {})},
          });
}

// The price is 10 x 2^n for n reinforcements already made: 10, 20, 40, so 19 gems fall short of
// the second. A waiting tomb has no pillager either, yet answers TOMB_ALREADY_END; at the cap with
// no pillager the answer is TOMB_REINFORCE_MAX. Both checks thus come before the one for the
// pillager.
TEST_F(TombRequestsTest, AReinforcementRaisesTheRankAtARisingPrice) {
  const auto paid = [](double dGemsLeft, int32_t nCount) {
    // The count is expected to go up by one from the row's starting value, and the gems to drop by
    // that step's price. The end time is the same in the rows using this, one hour from now, so a
    // single check serves them.
    return [=](const json::NodePtr&, BaseDataBase& store) {
      EXPECT_EQ(Count(store, "GEM"), dGemsLeft);
      EXPECT_EQ(At(store, 40)->REWARD_REINFORCE_COUNT(), nCount);
      EXPECT_EQ(At(store, 40)->END_TIME_TICKS(), kTombNow + kTombHour) << "times stay";
    };
  };
  RunRows(Msg::TOMB_REINFORCE,
          {
              {"the first costs the base 10", Given({{40, "T_A", "DIGGER_A", -kTombHour, kTombHour}}, 100), Tomb1(40),
               Result::SUCCESS, kTombItems,
               [&](const json::NodePtr& answer, BaseDataBase& store) {
                 paid(90, 1)(answer, store);
                 // Rank 2 pays only D of the named weapons.
                 EXPECT_EQ(At(store, 40)->DIC_ITEM_TKEY(), (TombInstanceData::ItemList{{0, "W_D"}}));
               }},
              {"the second base x 2", Given({{40, "T_A", "DIGGER_A", -kTombHour, kTombHour, 1}}, 100), Tomb1(40),
               Result::SUCCESS, kTombItems, paid(80, 2)},
              {"the third base x 4", Given({{40, "T_A", "DIGGER_A", -kTombHour, kTombHour, 2}}, 100), Tomb1(40),
               Result::SUCCESS, kTombItems, paid(60, 3)},
              {"a reserved excavation too", Given({{40, "T_A", "DIGGER_A", kTombHour / 2, kTombHour}}, 100), Tomb1(40),
               Result::SUCCESS, kTombItems, paid(90, 1)},
              {"a kind without a cost item is free", Given({{40, "T_FREE", "DIGGER_A", -kTombHour, kTombHour}}),
               Tomb1(40), Result::SUCCESS, kTombItems, paid(0, 1)},
              {"short of the price",
               Given({{40, "T_A", "DIGGER_A", -kTombHour, kTombHour, 1}}, 19),
               Tomb1(40),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"no pillager",
               Given({{40, "T_A", "", -kTombHour, kTombHour}}, 100),
               Tomb1(40),
               Result::TOMB_NOT_RUNNING,
               {},
               nullptr},
              {"at the most reinforcements",
               Given({{40, "T_A", "", -kTombHour, kTombHour, 3}}, 100),
               Tomb1(40),
               Result::TOMB_REINFORCE_MAX,
               {},
               nullptr},
              {"a waiting tomb", Given({{40, "T_A"}}, 100), Tomb1(40), Result::TOMB_ALREADY_END, {}, nullptr},
              {"a finished one",
               Given({{40, "T_A", "DIGGER_A", -kTombHour, -1}}, 100),
               Tomb1(40),
               Result::TOMB_ALREADY_END,
               {},
               nullptr},
              {"an unknown tomb", Given({}, 100), Tomb1(40), Result::UNKNOWN_TOMB, {}, nullptr},
          });
}

// A cut halves the time not yet dug and costs 5 gems; for a tomb that has not begun this is its
// whole length. Tombs queued behind it move forward by the same amount and keep their own length.
// The limit loaded here is 2 cuts, so a count of 2 is refused even with gems to spare.
TEST_F(TombRequestsTest, ATimeCutHalvesWhatIsLeftAndMovesTheQueueUp) {
  // Tomb 50 has dug 10 h of 12; tomb 51 is reserved behind it for its own 12 h.
  const auto given = [](double dGems, int32_t nCuts = 0) {
    return Given({{50, "T_A", "DIGGER_A", -10 * kTombHour, 2 * kTombHour, 0, nCuts},
                  {51, "T_A", "DIGGER_A", 2 * kTombHour, 14 * kTombHour}},
                 dGems);
  };
  RunRows(
      Msg::TOMB_TIME_CUT,
      {
          {"the running tomb ends 1 h earlier and the reserved one follows", given(10), Tomb1(50), Result::SUCCESS,
           kTombItems,
           [](const json::NodePtr&, BaseDataBase& store) {
             // 2 h were left, so 1 h remains.
             EXPECT_EQ(At(store, 50)->END_TIME_TICKS(), kTombNow + kTombHour);
             EXPECT_EQ(At(store, 50)->TIME_CUT_COUNT(), 1);
             EXPECT_EQ(At(store, 51)->START_TIME_TICKS(), kTombNow + kTombHour);
             // The reserved tomb keeps its 12 h and starts at the new end: 1 + 12 = 13 h. Without
             // the move the pillager would stand idle from the first hour to the second.
             EXPECT_EQ(At(store, 51)->END_TIME_TICKS(), kTombNow + 13 * kTombHour);
             EXPECT_EQ(Count(store, "GEM"), 5);
           }},
          {"the reserved tomb halves its whole length", given(10), Tomb1(51), Result::SUCCESS, kTombItems,
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(At(store, 51)->START_TIME_TICKS(), kTombNow + 2 * kTombHour);
             // The 12 h become 6, counted from an unchanged start: 2 + 6 = 8 h. The tomb ahead of
             // it in the queue is not touched.
             EXPECT_EQ(At(store, 51)->END_TIME_TICKS(), kTombNow + 8 * kTombHour);
             EXPECT_EQ(At(store, 50)->END_TIME_TICKS(), kTombNow + 2 * kTombHour);
           }},
          {"short of the price", given(4), Tomb1(50), Result::NOT_ENOUGH_ITEM, {}, nullptr},
          {"at the most cuts", given(10, 2), Tomb1(50), Result::TOMB_TIME_CUT_MAX, {}, nullptr},
          {"no pillager", Given({{50, "T_A", "", 0, kTombHour}}, 10), Tomb1(50), Result::TOMB_NOT_RUNNING, {}, nullptr},
          {"a waiting tomb", Given({{50, "T_A"}}, 10), Tomb1(50), Result::TOMB_ALREADY_END, {}, nullptr},
          {"an unknown tomb", given(10), Tomb1(52), Result::UNKNOWN_TOMB, {}, nullptr},
      });
}

TEST_F(TombRequestsTest, WithoutACostFactorEveryReinforcementCostsTheBaseAndNoCutIsAllowed) {
  // The tables are replaced for the rest of this test. A limit of 0 cuts means none is allowed,
  // not that the number is unlimited.
  LoadTombTables(0, 0);
  // With a count of 2 the factor 2 would ask for 40. A factor of 0 must turn the growth off and
  // not multiply the price by 0, so 10 is paid and 90 are left.
  RunRows(Msg::TOMB_REINFORCE,
          {{"the third at the base price", Given({{40, "T_A", "DIGGER_A", -kTombHour, kTombHour, 2}}, 100), Tomb1(40),
            Result::SUCCESS, kTombItems,
            [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "GEM"), 90); }}});
  RunRows(Msg::TOMB_TIME_CUT, {{"a first cut",
                                Given({{50, "T_A", "DIGGER_A", -kTombHour, kTombHour}}, 100),
                                Tomb1(50),
                                Result::TOMB_TIME_CUT_MAX,
                                {},
                                nullptr}});
}

TEST_F(TombRequestsTest, TheStoragePresetIsOneEquipmentPresetAndTheLevelHasAFlatPriceAndACap) {
  // The value is a bit mask in which exactly one of the ten preset bits may be set: preset n is 1
  // << (n - 1), so preset 3 is 4 and preset 10 is 512. 1024 is the bit after the last preset, 3
  // holds the bits of presets 1 and 2, and 0 holds none.
  const auto preset = [](const char* szName, int32_t nValue, Result eResult) {
    return stPacketRow{szName,
                       Given({}),
                       R"({"INT_DATA_1":{"INT":)" + std::to_string(nValue) + "}}",
                       eResult,
                       IsPacketSuccess(eResult) ? kTombOnly : std::vector<Body>{},
                       [nValue](const json::NodePtr&, BaseDataBase& store) {
                         EXPECT_EQ(static_cast<int32_t>(Tombs(store).SELECT_EQUIP_INSTANCE_TYPE()), nValue);
                       }};
  };
  RunRows(Msg::TOMB_STORAGE_TYPE,
          {preset("preset 3", 4, Result::SUCCESS), preset("preset 10", 512, Result::SUCCESS),
           preset("the costume bit", 1024, Result::CONDITION_FAILED),
           preset("two presets", 3, Result::CONDITION_FAILED), preset("none", 0, Result::CONDITION_FAILED)});

  // Given clears the change flags before the level is set, so the flag has to be cleared once more
  // here. Otherwise a refused row would start with a storage already marked as changed.
  const auto level = [](int32_t nLevel, double dGems) {
    return [=](BaseDataBase& store) {
      Given({}, dGems)(store);
      Tombs(store).STORAGE_LEVEL(nLevel);
      Tombs(store).MODIFIER(false);
    };
  };
  // The price is 100 gems at any level, with level 2 as the top. At the top the level is refused
  // before the gems matter: 150 would have been enough.
  RunRows(Msg::TOMB_STORAGE_LEVEL_UP,
          {
              {"a level for 100 gems and 3 places", level(1, 150), "", Result::SUCCESS, kTombItems,
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(Tombs(store).STORAGE_LEVEL(), 2);
                 // The capacity at level 2 is 2 places plus 3 for each of two levels, 8 in total,
                 // and the storage is empty.
                 EXPECT_EQ(Tombs(store).GetRestCount(), 2 + 2 * 3);
                 EXPECT_EQ(Count(store, "GEM"), 50);
               }},
              {"at the top level nothing is spent", level(2, 150), "", Result::TOMB_STORAGE_MAX_LEVEL, {}, nullptr},
              {"short of the price", level(0, 99), "", Result::NOT_ENOUGH_ITEM, {}, nullptr},
          });
}

TEST_F(TombRequestsTest, TheMaintenanceRequestAddsAStampedTombBeyondTheCapacity) {
  // Two tombs fill the two places of a storage without levels.
  const auto full = Given({{60, "T_A"}, {61, "T_A"}});
  RunRows(
      Msg::ADMIN_ADD_TOMB,
      {
          {"a kind into a full storage", full, R"({"STRING_DATA_1":{"STRING":"T_FREE"}})", Result::SUCCESS, kTombOnly,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             EXPECT_EQ(Tombs(store).DIC_TOMB_INSTANCE_DATA().Size(), 3u);
             // 2 places less 3 tombs: the rest count goes below zero when tombs are added past the
             // capacity, so code that reads it must not take it for a size.
             EXPECT_EQ(Tombs(store).GetRestCount(), -1);
             EXPECT_EQ(UpdatedIds(answer, Body::TOMB_UPDATE).size(), 1u);
             // The new tomb's id is not known in advance, so it is found as the one that is
             // neither 60 nor 61. It must carry the store's account level and wait for a pillager.
             for (const BaseInstanceData* pData : Tombs(store).GetInstanceDataList()) {
               const auto* pTomb = static_cast<const TombInstanceData*>(pData);
               if (pTomb->UNIQUE_ID() != 60 && pTomb->UNIQUE_ID() != 61) {
                 EXPECT_EQ(pTomb->ACCOUNT_LEVEL(), store.GetAccountLevel());
                 EXPECT_EQ(pTomb->GetTombStatus(), eTombStatus::WAIT);
               }
             }
             EXPECT_EQ(g_listTombMission, (std::vector<std::string>{"get 1", "get total"}));
           }},
          {"an unknown kind adds nothing", full, R"({"STRING_DATA_1":{"STRING":"T_NONE"}})", Result::SUCCESS, kTombOnly,
           [](const json::NodePtr&, BaseDataBase& store) {
             // An unknown kind is answered with success and names the tombs as changed, so the
             // unchanged number of tombs and the empty log are what show that nothing was added.
             EXPECT_EQ(Tombs(store).DIC_TOMB_INSTANCE_DATA().Size(), 2u);
             EXPECT_TRUE(g_listTombMission.empty());
           }},
      });
}

// ---- the automatic tomb manager ----

constexpr int64_t kTombMinute = kTombHour / 60;
// A manager start names characters and items besides the tombs, even when it hands out nothing.
const std::vector<Body> kManagerStart = {Body::TOMB_UPDATE, Body::CHARACTER_UPDATE, Body::ITEM_UPDATE};

// The rows' records with the manager bought.
std::function<void(BaseDataBase&)> Opened(std::function<void(BaseDataBase&)> fnGiven) {
  // Runs the row's own records first, because Given is what adds the tomb storage dereferenced
  // here. Opening the manager marks the storage as changed after Given cleared the flags, so the
  // flag is cleared again.
  return [fnGiven](BaseDataBase& store) {
    fnGiven(store);
    auto& tombs = *store.GetManager<TombInstanceManager>();
    tombs.MANAGER_OPEN(1);
    tombs.MODIFIER(false);
  };
}

// The first slot picks the order of the tombs and the second that of the pillagers. An empty
// request means 0 and 0: sort 0 and the highest priority first.
std::string ManagerStart(int32_t nSort, int32_t nPillagerOrder) {
  return R"({"INT_DATA_1":{"INT":)" + std::to_string(nSort) + R"(},"INT_DATA_2":{"INT":)" +
         std::to_string(nPillagerOrder) + "}}";
}

// The tomb is dug by the pillager from that many minutes after now.
void ExpectDug(BaseDataBase& store, int64_t lID, const char* szPillager, int64_t lStartMinutes) {
  // An ASSERT in a helper leaves only the helper, so the caller goes on with its next tomb. The id
  // is printed because one row checks several tombs through the same lines.
  const TombInstanceData* pTomb = store.GetManager<TombInstanceManager>()->GetInstanceData(lID);
  ASSERT_NE(pTomb, nullptr) << lID;
  EXPECT_EQ(pTomb->TARGET_PILLAGER(), szPillager) << lID;
  EXPECT_EQ(pTomb->START_TIME_TICKS(), kTombNow + lStartMinutes * kTombMinute) << lID;
}

void ExpectWaiting(BaseDataBase& store, int64_t lID) {
  const TombInstanceData* pTomb = store.GetManager<TombInstanceManager>()->GetInstanceData(lID);
  ASSERT_NE(pTomb, nullptr) << lID;
  EXPECT_EQ(pTomb->GetTombStatus(), eTombStatus::WAIT) << lID;
}

TEST_F(TombRequestsTest, TheManagerOpensFreeOnlyForACompleteNamedConditionElseForItsPrice) {
  // The gems left tell the two ways of opening apart: 150 of 150 for a free opening, 50 after
  // paying the price of 100.
  const auto bought = [](double dGemsLeft) {
    return [=](const json::NodePtr&, BaseDataBase& store) {
      EXPECT_EQ(Tombs(store).MANAGER_OPEN(), 1);
      EXPECT_EQ(Count(store, "GEM"), dGemsLeft);
    };
  };
  // These rows run with the condition MC_DONE that SetUp loaded. A second purchase is refused even
  // though its condition is complete.
  RunRows(Msg::TOMB_MANAGER_BUY,
          {
              {"a complete condition spends nothing", Given({}, 150), "", Result::SUCCESS, kTombItems, bought(150)},
              {"once open it stays open", Opened(Given({}, 150)), "", Result::TOMB_MANAGER_ALREADY_OPEN, {}, nullptr},
          });
  // Three reasons for not opening free: a condition not yet complete, none named, and a key the
  // mission table lacks. For the last two the test's link would report completion, so they hold
  // the check for existence in place.
  for (const char* szCondition : {"MC_OPEN", "", "MC_UNKNOWN"}) {
    SCOPED_TRACE(std::string("condition '") + szCondition + "'");
    LoadTombTables(2, 2, szCondition);
    RunRows(Msg::TOMB_MANAGER_BUY,
            {
                {"the price is paid", Given({}, 150), "{}", Result::SUCCESS, kTombItems, bought(50)},
                {"short of the price", Given({}, 99), "", Result::NOT_ENOUGH_ITEM, {}, nullptr},
            });
  }
}

TEST_F(TombRequestsTest, TheManagerHandsTheWaitingTombsToThePillagersInPriorityOrderTwoEach) {
  // In sort 0 the order is 11 (rank 1, 60 min), 12 (rank 1, 30 min), 10 (rank 3).
  const auto three = Opened(Given({{10, "T_R3"}, {11, "T_R1_60"}, {12, "T_R1_30"}}));
  // A triple is tomb, pillager and start in minutes from now. In the first row A gets 11 at 0 and
  // 12 at 60, when the 60 minutes of 11 are over, and B gets 10 at 0. In sort 1 the order is 10
  // (rank 3), 12 (30 min), 11. One line with the total is logged, not one per tomb.
  const auto dealt = [](std::vector<std::tuple<int64_t, const char*, int64_t>> listDug, const char* szMission) {
    return [=](const json::NodePtr&, BaseDataBase& store) {
      for (const auto& [lID, szPillager, lStart] : listDug) ExpectDug(store, lID, szPillager, lStart);
      EXPECT_EQ(g_listTombMission, (std::vector<std::string>{szMission}));
    };
  };
  // The ghost pillager (priority 4) has no live character: it is passed over and the next takes
  // what it would have.
  RunRows(Msg::TOMB_MANAGER_START,
          {
              {"descending: A takes the first two, one queued at the other's end, B the third", three, "{}",
               Result::SUCCESS, kManagerStart,
               dealt({{11, "DIGGER_A", 0}, {12, "DIGGER_A", 60}, {10, "DIGGER_B", 0}}, "start 3")},
              {"ascending priority: B first", three, ManagerStart(0, 1), Result::SUCCESS, kManagerStart,
               dealt({{11, "DIGGER_B", 0}, {12, "DIGGER_B", 60}, {10, "DIGGER_A", 0}}, "start 3")},
              {"sort 1: rank down, then minutes up", three, ManagerStart(1, 0), Result::SUCCESS, kManagerStart,
               dealt({{10, "DIGGER_A", 0}, {12, "DIGGER_A", 60}, {11, "DIGGER_B", 0}}, "start 3")},
              {"finished tombs hold places: two fill A, one leaves B one place, taken now",
               Opened(Given({{20, "T_A", "DIGGER_A", -2 * kTombHour, -1},
                             {21, "T_A", "DIGGER_A", -2 * kTombHour, -1},
                             {22, "T_A", "DIGGER_B", -2 * kTombHour, -1},
                             {11, "T_R1_60"},
                             {12, "T_R1_30"}})),
               ManagerStart(0, 0), Result::SUCCESS, kManagerStart,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // A holds two finished tombs and gets nothing. B holds one, so there is one
                 // place; that tomb has ended, so 11 starts at once. Nobody is left for 12, and
                 // just 11 is reported as changed.
                 ExpectDug(store, 11, "DIGGER_B", 0);
                 ExpectWaiting(store, 12);
                 EXPECT_EQ(UpdatedIds(answer, Body::TOMB_UPDATE), (std::vector<std::string>{"11"}));
                 EXPECT_EQ(g_listTombMission, (std::vector<std::string>{"start 1"}));
               }},
              {"a rank group left out stays waiting",
               [&](BaseDataBase& store) {
                 Opened(Given({{13, "T_GROUP_3"}, {11, "T_R1_60"}}))(store);
                 // This setting lives in a singleton and not in the row's store, so a fresh store
                 // does not reset it. It is set while the row is prepared and taken back in its
                 // check.
                 TombSearchManager::Instance()->GROUP_RARE(1);
               },
               ManagerStart(0, 0), Result::SUCCESS, kManagerStart,
               [](const json::NodePtr&, BaseDataBase& store) {
                 TombSearchManager::Instance()->GROUP_RARE(0);
                 ExpectDug(store, 11, "DIGGER_A", 0);
                 ExpectWaiting(store, 13);
               }},
              {"nothing to hand out still counts the starts", Opened(Given({})), ManagerStart(0, 0), Result::SUCCESS,
               kManagerStart,
               [](const json::NodePtr& answer, BaseDataBase&) {
                 EXPECT_TRUE(UpdatedIds(answer, Body::TOMB_UPDATE).empty());
                 // The mission call is made with a count of 0 when the manager is open and finds
                 // no waiting tomb. A manager not bought, in the next row, makes no call at all.
                 EXPECT_EQ(g_listTombMission, (std::vector<std::string>{"start 0"}));
               }},
              {"a manager not bought hands out nothing",
               Given({{11, "T_R1_60"}}),
               ManagerStart(0, 0),
               Result::SUCCESS,
               {},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The answer is still a success, without any changed body. A client cannot tell
                 // this from the result code alone.
                 ExpectWaiting(store, 11);
                 EXPECT_TRUE(g_listTombMission.empty());
               }},
          });
  // Puts the setting back once more in case the row's check did not run, so that a failure there
  // does not spread to later tests.
  TombSearchManager::Instance()->GROUP_RARE(0);
}

TEST_F(TombRequestsTest, TheManagerCollectsEveryFinishedTombOfAnOwnedPillagerIntoOneMergedList) {
  RunRows(Msg::TOMB_MANAGER_RECV,
          {
              {"two payouts merge by item, bones too; a gone pillager's and a running tomb stay",
               Opened(Given({{20, "T_A", "DIGGER_A", -12 * kTombHour, -1},
                             {21, "T_A", "DIGGER_B", -12 * kTombHour, -1},
                             {22, "T_A", "DIGGER_GONE", -12 * kTombHour, -1},
                             {23, "T_A", "DIGGER_B", -1, kTombHour}})),
               "", Result::SUCCESS, kTombItems,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // Merging adds up payouts already rounded per tomb: C is 4 + 4 = 8, not 3.5 x 2 =
                 // 7, and D is 2 + 2 = 4, not 5. Bones and pet bones are added unrounded, 2.5 x 2
                 // = 5 and 1.5 x 2 = 3.
                 EXPECT_EQ(Reward(answer), R"([{"TYPE":1,"TEMPLATE":"W_SSS","COUNT":4},)"
                                           R"({"TYPE":1,"TEMPLATE":"W_C","COUNT":8},)"
                                           R"({"TYPE":1,"TEMPLATE":"W_D","COUNT":4},)"
                                           R"({"TYPE":1,"TEMPLATE":"BONE","COUNT":5},)"
                                           R"({"TYPE":1,"TEMPLATE":"FEED","COUNT":3}])");
                 EXPECT_EQ(Count(store, "W_C"), 8);
                 EXPECT_EQ(Count(store, "BONE"), 5);
                 EXPECT_TRUE(Deleted(store, 20));
                 EXPECT_TRUE(Deleted(store, 21));
                 // Tomb 22 has finished, but its pillager is not among the owned characters, so it
                 // is passed over and the request still succeeds. A single collection of such a
                 // tomb is refused instead.
                 EXPECT_NE(At(store, 22), nullptr);
                 EXPECT_NE(At(store, 23), nullptr);
                 // The payout is merged, the mission calls are not: each collected tomb reports
                 // its own pair.
                 EXPECT_EQ(g_listTombMission,
                           (std::vector<std::string>{"pillage 2", "pillage total", "pillage 2", "pillage total"}));
               }},
              {"nothing finished lists nothing", Opened(Given({{23, "T_A", "DIGGER_B", -1, kTombHour}})), "",
               Result::SUCCESS, kTombItems,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(answer->Get("ARRAY_DATA_1"), nullptr);
                 EXPECT_NE(At(store, 23), nullptr);
               }},
              {"a manager not bought collects nothing",
               Given({{20, "T_A", "DIGGER_A", -12 * kTombHour, -1}}),
               "",
               Result::SUCCESS,
               {},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // Without the manager the finished tomb stays where it is, unpaid, and can still
                 // be collected by a single request.
                 EXPECT_EQ(answer->Get("ARRAY_DATA_1"), nullptr);
                 EXPECT_NE(At(store, 20), nullptr);
                 EXPECT_EQ(Count(store, "BONE"), 0);
                 EXPECT_TRUE(g_listTombMission.empty());
               }},
          });
}

// Only a tomb whose start lies ahead can be given back. A running or waiting one is refused with
// the same UNKNOWN_TOMB as an id that does not exist, so the result does not say which of these it
// was.
TEST_F(TombRequestsTest, AReserveCancelReturnsOnlyAReservedTombToWaiting) {
  // Tomb 50 runs 2 h more; tomb 51, reinforced and cut once, is reserved behind it.
  const auto given = Given({{50, "T_A", "DIGGER_A", -10 * kTombHour, 2 * kTombHour},
                            {51, "T_A", "DIGGER_A", 2 * kTombHour, 14 * kTombHour, 1, 1},
                            {52, "T_A"}});
  RunRows(Msg::TOMB_MANAGER_RESERVE_CANCEL,
          {
              {"the reserved tomb waits again with its counts and items", given, Tomb1(51), Result::SUCCESS, kTombOnly,
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 const TombInstanceData* pTomb = At(store, 51);
                 EXPECT_EQ(pTomb->GetTombStatus(), eTombStatus::WAIT);
                 // Both times at 0 are what the other rows use for a waiting tomb, so they have to
                 // be cleared along with the pillager; a leftover end time would make the tomb
                 // look like an excavation.
                 EXPECT_EQ(pTomb->START_TIME_TICKS(), 0);
                 EXPECT_EQ(pTomb->END_TIME_TICKS(), 0);
                 EXPECT_EQ(pTomb->TARGET_PILLAGER(), "");
                 // The reinforcement and cut already made stay with the tomb, as do its recorded
                 // weapons. What was paid for them is kept, and so are the counts that the limits
                 // and the rising price are measured by.
                 EXPECT_EQ(pTomb->REWARD_REINFORCE_COUNT(), 1);
                 EXPECT_EQ(pTomb->TIME_CUT_COUNT(), 1);
                 EXPECT_FALSE(pTomb->DIC_ITEM_TKEY().empty());
                 // Tomb 50, still running ahead of it, is not reported: cancelling the reserved
                 // tomb does not touch the one before it.
                 EXPECT_EQ(UpdatedIds(answer, Body::TOMB_UPDATE), (std::vector<std::string>{"51"}));
               }},
              {"a running tomb", given, Tomb1(50), Result::UNKNOWN_TOMB, {}, nullptr},
              {"a waiting tomb", given, Tomb1(52), Result::UNKNOWN_TOMB, {}, nullptr},
              {"an unknown tomb", given, Tomb1(53), Result::UNKNOWN_TOMB, {}, nullptr},
              {"missing slots read 0", given, "{}", Result::UNKNOWN_TOMB, {}, nullptr},
          });
}

}  // namespace
