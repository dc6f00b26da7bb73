// The refinery requests of the local game server: opening a line, the preset, the boost mode,
// starting, receiving and enhancing; each a table of starting records, request, result and changed
// records.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "buildings/BuildingsRegistration.h"
#include "buildings/RefineryInstanceManager.h"
#include "buildings/RefineryPacketHandlers.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// The clock for these tests, in ticks. With 600'000'000 ticks to the minute a tick is 100
// nanoseconds, so a run begun 23 minutes ago starts 13'800'000'000 below this value.
constexpr int64_t kRefineryRequestsNow = 638'000'000'000'000'000;
constexpr int64_t kRefineryRequestsMinute = 600'000'000;
constexpr int64_t kLineID = 101;

// REF_1 is bought (no condition), REF_FREE opens by its met condition, REF_SHUT's is not met.
constexpr const char* kRefinery = R"({
  "REFINERY": {
    "REF_1": {"UPGRADE_COST": "CUC_R", "COST_ITEM_TKEY": "FEED", "COST_ITEM_COUNT": 10, "MINUTE": 10, "ADD": 2,
              "ADD_UP": 5, "DECREASE_PER": 2, "BUY_COST_TKEY": "CASH", "BUY_COST_COUNT": 100},
    "REF_FREE": {"CONDITION_KEY": "MC_DONE", "BUY_COST_TKEY": "CASH", "BUY_COST_COUNT": 100},
    "REF_SHUT": {"CONDITION_KEY": "MC_OPEN", "BUY_COST_TKEY": "CASH", "BUY_COST_COUNT": 100}},
  "REFINE": {"R_GOLD": {"REFINE_ITEM_TKEY": "GOLD", "REFINE_ITEM_COUNT": 2, "REFINE_ITEM_COUNT_UP": 3},
             "R_SUPER": {"REFINE_ITEM_TKEY": "SUPER", "REFINE_ITEM_COUNT": 2, "REFINE_ITEM_COUNT_UP": 3}},
  "P": [{"KEY": "DECREASE_LEVEL_START", "VALUE": 5}]})";

// Rows for levels 1 and 2: level 3 is the top.
constexpr const char* kCosts = R"({"CUC_R": [
  {"RANK": 0, "ENHANCE": 1, "REQUIRE_ITEM_ID": "FEED", "REQUIRE_ITEM_COUNT": 5, "REQUIRE_ITEM_ID_2": "GOLD",
   "REQUIRE_ITEM_COUNT_2": 99},
  {"RANK": 0, "ENHANCE": 2, "REQUIRE_ITEM_ID": "FEED", "REQUIRE_ITEM_COUNT": 7}]})";

using Calls = std::vector<std::string>;

std::string RefineryNum(double dValue) {
  char szText[32];
  std::snprintf(szText, sizeof(szText), "%g", dValue);
  return szText;
}

// Notes, in call order, what a request reports to the missions as got, used or refined. Group gets
// and tomb calls are dropped, so comparing m_listCall says nothing about them.
class RefineryRequestsMissions final : public IGrantMissionProgress {
 public:
  explicit RefineryRequestsMissions(Calls& calls) : m_Calls(calls) {}
  void ApplyItemGet(PacketChangeSet&, const std::string& strKey, double dCount) override {
    m_Calls.push_back("get " + strKey + " " + RefineryNum(dCount));
  }
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string& strKey, double dCount) override {
    m_Calls.push_back("use " + strKey + " " + RefineryNum(dCount));
  }
  void ApplyItemGroupUse(PacketChangeSet&, const std::string& strGroup, double dCount) override {
    m_Calls.push_back("group use " + strGroup + " " + RefineryNum(dCount));
  }
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
  void ApplyRefineStart(PacketChangeSet&, const std::string& strKey, double dCount) override {
    m_Calls.push_back("refine " + strKey + " " + RefineryNum(dCount));
  }

 private:
  Calls& m_Calls;
};

// Gives each key a mission condition and calls it met unless the key is MC_OPEN. REF_FREE's
// MC_DONE therefore counts as met and REF_SHUT's MC_OPEN does not, without any mission records.
class RefineryRequestsConditions final : public IGrantMissionCondition {
 public:
  bool HasMissionCondition(const std::string&) const override { return true; }
  bool IsMissionConditionComplete(const BaseDataBase&, const std::string& strKey) const override {
    return strKey != "MC_OPEN";
  }
};

// The campaign team's simulated table under EQUIP_2 only; the rows fill it.
class PresetStats final : public ITeamStatSource {
 public:
  explicit PresetStats(FactorTable& stats) : m_Stats(stats) {}
  // No live stats: a handler that took its bonus from here instead of the simulated table would
  // miss it and charge 36 instead of 39 in the start rows that set a stat.
  const FactorTable* GetTeamStat(eTeamType) const override { return nullptr; }
  const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType ePreset, double dCache) const override {
    EXPECT_EQ(dCache, 5);
    // Other teams and presets have no table, so a stat reaches the result only if the handler asks
    // for the preset chosen in the line manager.
    if (eTeam != eTeamType::TEAM_1 || ePreset != eItemStorageType::EQUIP_2) return nullptr;
    return &m_Stats;
  }

 private:
  FactorTable& m_Stats;
};

// One starting line, an idle REF_1 at level 1 unless told otherwise. A null key means no line at
// all. Run fills the fields by position, so changing their order changes what Run builds.
struct stLine {
  const char* m_szKey = "REF_1";
  int32_t m_nLevel = 1;
  eBoostMode m_eMode = eBoostMode::OFF;
  double m_dMinutesAgo = 0;  // the start; idle when m_dRuns is 0
  double m_dRuns = 0;
  const char* m_szRecipe = "";
  // Material paid for all the runs together, not per run: 50 for five runs is 10 a run, and
  // receiving works out the refund from it.
  double m_dPaid = 0;
};

class RefineryRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{"ITEM_TEMPLATE", R"({"S": {"GOLD": {"TYPE": 1001}, "FEED": {"TYPE": 1007, "GROUP": "G_FEED"},
                                           "CASH": {"TYPE": 1000}, "SUPER": {"TYPE": 1010}}})"},
                {VornaString::REFINERY_TEMPLATE, kRefinery},
                {"CONSTANT_UPGRADE_COST", kCosts}});
    // Pins the clock before the rows compute their start times, so elapsed minutes are exact and
    // RUN_TIME can be compared for equality.
    VornaTimeManager::Instance()->_RefreshTime(kRefineryRequestsNow);
    // Given is static and its lambdas run later, so they reach the stats and the call list through
    // these pointers. Google Test makes a new fixture object per test, hence they are set again
    // here.
    s_pStats = &m_Stats;
    s_pCalls = &m_listCall;
    UserData::TeamStats::Register(std::make_unique<PresetStats>(m_Stats));
    GrantMissionProgress::Register(std::make_unique<RefineryRequestsMissions>(m_listCall));
    GrantMissionCondition::Register(std::make_unique<RefineryRequestsConditions>());
    RegisterBuildingsInstanceTypes();
    RegisterBuildingsPacketHandlers();
    MakeServer(true);
  }

  static RefineryInstanceManager& Lines(BaseDataBase& store) { return *store.GetManager<RefineryInstanceManager>(); }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // The line as row 101, owed to nobody, with those items owned; stats under EQUIP_2 when given.
  static std::function<void(BaseDataBase&)> Given(stLine line,
                                                  std::vector<std::pair<const char*, double>> listItem = {},
                                                  std::vector<std::pair<eStatType, double>> listStat = {}) {
    // Runs later, so line, items and stats are captured by value. It must return void, because
    // ASSERT_NE and ASSERT_TRUE leave it with a plain return.
    return [=](BaseDataBase& store) {
      if (line.m_szKey) {
        // An idle line has start 0. Otherwise the start is counted back from the pinned clock:
        // 29.5 minutes gives 17'700'000'000 ticks, exact in a double before the cast.
        const int64_t lStart =
            line.m_dRuns == 0
                ? 0
                : kRefineryRequestsNow - static_cast<int64_t>(line.m_dMinutesAgo * kRefineryRequestsMinute);
        RefineryInstanceData* pLine =
            Lines(store).ReadData(kLineID, line.m_szKey, line.m_szRecipe, line.m_nLevel, line.m_eMode, lStart,
                                  line.m_dRuns, line.m_dRuns == 0 ? "" : "FEED", line.m_dPaid);
        ASSERT_NE(pLine, nullptr);
        // Clears the changed mark, so a REFINERY_UPDATE in the answer comes from the request and
        // not from this preparation.
        pLine->MODIFIER(false);
      }
      for (const auto& [szItem, dCount] : listItem) {
        ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(szItem, dCount));
      }
      // EQUIP_2 is the one preset PresetStats answers for. The manager's changed mark is cleared
      // after the choice, as the line's is above. Rows without stats leave the preset alone.
      if (!listStat.empty()) {
        Lines(store).SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_2);
        Lines(store).MODIFIER(false);
        // Writes into the fixture's own table, which is not emptied between the rows of one test:
        // a stat set here stays for later rows that choose EQUIP_2.
        for (const auto& [eStat, dValue] : listStat) s_pStats->SetData(eStat, dValue);
      }
      // Comes last, so that whatever granting the items reported is dropped, along with the calls
      // of the row before.
      s_pCalls->clear();
    };
  }
  static stLine None() {
    stLine line;
    line.m_szKey = nullptr;
    return line;
  }
  static stLine Level(int32_t nLevel, eBoostMode eMode = eBoostMode::OFF) {
    stLine line;
    line.m_nLevel = nLevel;
    line.m_eMode = eMode;
    return line;
  }
  static stLine Run(double dMinutesAgo, double dRuns, double dPaid, const char* szRecipe = "R_GOLD",
                    eBoostMode eMode = eBoostMode::OFF, int32_t nLevel = 1) {
    return stLine{"REF_1", nLevel, eMode, dMinutesAgo, dRuns, szRecipe, dPaid};
  }
  // Inserts the key without escaping, so it has to be plain text with no quote or backslash. The
  // same goes for Mode and Start.
  static std::string Key(const char* szKey) { return R"({"STRING_DATA_1":{"STRING":")" + std::string(szKey) + "\"}}"; }
  static std::string Mode(const char* szKey, int32_t nMode) {
    return R"({"STRING_DATA_1":{"STRING":")" + std::string(szKey) + R"("},"INT_DATA_1":{"INT":)" +
           std::to_string(nMode) + "}}";
  }
  // Takes the run count as text and puts it in as a bare JSON number, so the rows can send 0, -2
  // or 1.5 as written.
  static std::string Start(const char* szKey, const char* szRecipe, const std::string& strRuns) {
    return R"({"STRING_DATA_1":{"STRING":")" + std::string(szKey) + R"("},"STRING_DATA_2":{"STRING":")" + szRecipe +
           R"("},"DOUBLE_DATA_1":{"DOUBLE":)" + strRuns + "}}";
  }
  static json::NodePtr Slot(const json::NodePtr& answer, Body eSlot) {
    return answer->Get(GetPacketBodyTypeName(eSlot));
  }
  static const RefineryInstanceData& Stored(BaseDataBase& store) { return *Lines(store).GetInstanceData(kLineID); }

  static inline FactorTable* s_pStats = nullptr;
  static inline Calls* s_pCalls = nullptr;
  FactorTable m_Stats;
  Calls m_listCall;
};

// Sections changed by a successful open, start, receive or enhance. ITEM_UPDATE is expected even
// when no count moves, as in the free opening, which leaves 100 CASH untouched, and in the receipt
// from an idle line.
const std::vector<Body> kItemAndLine = {Body::ITEM_UPDATE, Body::REFINERY_UPDATE};

TEST_F(RefineryRequestsTest, ALineOpensOnceFreeByItsConditionElseForItsPrice) {
  const auto Opened = [](const char* szKey, double dCash) {
    return [=](const json::NodePtr& answer, BaseDataBase& store) {
      ASSERT_EQ(Lines(store).DIC_REFINERY_INSTANCE_DATA().Size(), 1u);
      const RefineryInstanceData* pLine = Lines(store).GetInstanceData(szKey);
      ASSERT_NE(pLine, nullptr);
      EXPECT_EQ(pLine->LEVEL(), 1);
      EXPECT_FALSE(pLine->IsRunning());
      EXPECT_EQ(Count(store, "CASH"), dCash);
      EXPECT_EQ(Slot(answer, Body::REFINERY_UPDATE)->Get("MANAGER")->ToString(), R"({"STORAGE_TYPE":1})");
    };
  };
  // A row is its name, starting records, request body, result, changed sections and a check of
  // answer and store. The price is 100 CASH: 99 is refused, 100 leaves 0 and 150 leaves 50, while
  // REF_FREE keeps its 100 because MC_DONE is met. Refused rows list no changed section.
  RunRows(Msg::REFINERY_OPEN,
          {
              {"unknown line", Given(None(), {{"CASH", 500}}), Key("REF_NONE"), Result::UNKNOWN_REFINERY, {}, nullptr},
              {"held already", Given(Level(1), {{"CASH", 500}}), Key("REF_1"), Result::ALREADY_REFINERY, {}, nullptr},
              {"no condition and one short",
               Given(None(), {{"CASH", 99}}),
               Key("REF_1"),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"no condition always charges", Given(None(), {{"CASH", 100}}), Key("REF_1"), Result::SUCCESS,
               kItemAndLine, Opened("REF_1", 0)},
              {"a met condition opens it free", Given(None(), {{"CASH", 100}}), Key("REF_FREE"), Result::SUCCESS,
               kItemAndLine, Opened("REF_FREE", 100)},
              {"an unmet condition charges", Given(None(), {{"CASH", 150}}), Key("REF_SHUT"), Result::SUCCESS,
               kItemAndLine, Opened("REF_SHUT", 50)},
          });
}

TEST_F(RefineryRequestsTest, ThePresetMustBeOneOfTheTenEquipmentPresets) {
  RunRows(Msg::REFINERY_STORAGE_TYPE,
          {{"EQUIP_4",
            nullptr,
            R"({"INT_DATA_1":{"INT":8}})",
            Result::SUCCESS,
            {Body::REFINERY_UPDATE},
            [](const json::NodePtr& answer, BaseDataBase& store) {
              EXPECT_EQ(Lines(store).SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_4);
              EXPECT_EQ(Slot(answer, Body::REFINERY_UPDATE)->Get("MANAGER")->ToString(), R"({"STORAGE_TYPE":8})");
            }}});
  // 0 has no bit set, 3 has two and -1 has them all, so none of them names one preset; 2048 is a
  // single bit but lies outside the ten presets. A refusal leaves the change list empty.
  for (const int32_t nSent : {0, 3, -1, 2048}) {
    RunRows(Msg::REFINERY_STORAGE_TYPE, {{"not one preset: " + std::to_string(nSent),
                                          nullptr,
                                          R"({"INT_DATA_1":{"INT":)" + std::to_string(nSent) + "}}",
                                          Result::CONDITION_FAILED,
                                          {},
                                          nullptr}});
  }
}

TEST_F(RefineryRequestsTest, BoostSwitchesTheModeFromTheBoostLevelOn) {
  // The boost level is 5, from DECREASE_LEVEL_START. Asking for OFF at level 4 would be the same
  // mode, yet it answers ALREADY_SUPER_LEVEL, so the level is judged before the mode. At level 5
  // an unknown mode 2 gets CONDITION_FAILED and an unchanged mode gets SAME_MODE.
  RunRows(
      Msg::REFINERY_BOOST,
      {
          {"unknown line", Given(Level(5)), Mode("REF_NONE", 1), Result::UNKNOWN_REFINERY, {}, nullptr},
          {"not held", Given(None()), Mode("REF_1", 1), Result::NOT_HAVE_REFINERY, {}, nullptr},
          {"below the boost level, on", Given(Level(4)), Mode("REF_1", 1), Result::ALREADY_SUPER_LEVEL, {}, nullptr},
          {"below the boost level, off", Given(Level(4)), Mode("REF_1", 0), Result::ALREADY_SUPER_LEVEL, {}, nullptr},
          {"no such mode", Given(Level(5)), Mode("REF_1", 2), Result::CONDITION_FAILED, {}, nullptr},
          {"the same mode", Given(Level(5)), Mode("REF_1", 0), Result::SAME_MODE, {}, nullptr},
          {"on, also during a run",
           Given(Run(3, 2, 20, "R_GOLD", eBoostMode::OFF, 5)),
           Mode("REF_1", 1),
           Result::SUCCESS,
           {Body::REFINERY_UPDATE},
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(Stored(store).BOOST_MODE(), eBoostMode::ON);
             EXPECT_TRUE(Stored(store).IsRunning());
           }},
      });
}

TEST_F(RefineryRequestsTest, StartPaysEveryRunUpFrontAndRunsFromNow) {
  // The rows also fix the order of the checks. The running line owns no FEED, so NOT_ENOUGH_ITEM
  // would answer if the cost came first. Runs must be whole and above zero: at 10 FEED a run, -2
  // would otherwise make a cost of -20 and add material.
  RunRows(
      Msg::REFINERY_START,
      {
          {"unknown line",
           Given(Level(1), {{"FEED", 100}}),
           Start("REF_NONE", "R_GOLD", "1"),
           Result::UNKNOWN_REFINERY,
           {},
           nullptr},
          {"unknown recipe",
           Given(Level(1), {{"FEED", 100}}),
           Start("REF_1", "R_NONE", "1"),
           Result::UNKNOWN_REFINE,
           {},
           nullptr},
          {"not held",
           Given(None(), {{"FEED", 100}}),
           Start("REF_1", "R_GOLD", "1"),
           Result::NOT_HAVE_REFINERY,
           {},
           nullptr},
          {"running, before any cost",
           Given(Run(3, 2, 20)),
           Start("REF_1", "R_GOLD", "1"),
           Result::ALREADY_RUNNING_REFINERY,
           {},
           nullptr},
          {"no runs",
           Given(Level(1), {{"FEED", 100}}),
           Start("REF_1", "R_GOLD", "0"),
           Result::NOT_ENOUGH_COUNT,
           {},
           nullptr},
          {"negative runs would pay",
           Given(Level(1), {{"FEED", 100}}),
           Start("REF_1", "R_GOLD", "-2"),
           Result::NOT_ENOUGH_COUNT,
           {},
           nullptr},
          {"part of a run",
           Given(Level(1), {{"FEED", 100}}),
           Start("REF_1", "R_GOLD", "1.5"),
           Result::NOT_ENOUGH_COUNT,
           {},
           nullptr},
          // (stat 61 of 1 + 2 for level 2 in OFF + 10) x 3 = 39.
          {"one short",
           Given(Level(2), {{"FEED", 38}}, {{eStatType::CONTENT_REFINERY_DARK_STONE_COST_ADD, 1}}),
           Start("REF_1", "R_GOLD", "3"),
           Result::NOT_ENOUGH_ITEM,
           {},
           nullptr},
          {"exactly enough", Given(Level(2), {{"FEED", 39}}, {{eStatType::CONTENT_REFINERY_DARK_STONE_COST_ADD, 1}}),
           Start("REF_1", "R_GOLD", "3"), Result::SUCCESS, kItemAndLine,
           [this](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(Count(store, "FEED"), 0);
             const RefineryInstanceData& line = Stored(store);
             EXPECT_TRUE(line.IsRunning());
             EXPECT_EQ(line.RUN_TIME(), kRefineryRequestsNow);
             EXPECT_EQ(line.RUN_COUNT(), 3);
             EXPECT_EQ(line.REFINE_TEMPLATE_KEY(), "R_GOLD");
             EXPECT_EQ(line.MATERIAL_ITEM_TKEY(), "FEED");
             // The whole payment is kept on the line, not the price of one run: receiving refunds
             // the part of it that belongs to runs not made.
             EXPECT_EQ(line.MATERIAL_ITEM_COUNT(), 39);
             EXPECT_EQ(m_listCall, (Calls{"use FEED 39", "group use G_FEED 39"}));
           }},
      });
}

TEST_F(RefineryRequestsTest, ReceivePaysTheRunsMadeAndRefundsTheRest) {
  // Only whole runs count: 23 minutes at 10 a run make 2, worth 2 x 2 = 4 GOLD, and the other 3 of
  // 5 return 50 x 3 / 5 = 30 FEED. At 51 minutes the count stops at the 5 paid runs, so there are
  // 10 GOLD and no refund.
  RunRows(
      Msg::REFINERY_RECV,
      {
          {"unknown line", Given(Run(23, 5, 50)), Key("REF_NONE"), Result::UNKNOWN_REFINERY, {}, nullptr},
          {"not held", Given(None()), Key("REF_1"), Result::NOT_HAVE_REFINERY, {}, nullptr},
          // 2 a run, 5 runs of 10 minutes, 50 paid, 23 minutes on: 2 runs made.
          {"early", Given(Run(23, 5, 50)), Key("REF_1"), Result::SUCCESS, kItemAndLine,
           [this](const json::NodePtr& answer, BaseDataBase& store) {
             EXPECT_EQ(Count(store, "GOLD"), 4);
             EXPECT_EQ(Count(store, "FEED"), 30);
             EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1)->ToString(), R"({"TYPE":1,"TEMPLATE":"GOLD","COUNT":4})");
             EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_2)->ToString(), R"({"TYPE":1,"TEMPLATE":"FEED","COUNT":30})");
             // The use is what the two finished runs took, 50 - 30 = 20, and is reported before
             // the product. The 30 FEED coming back are not reported as got.
             EXPECT_EQ(m_listCall, (Calls{"use FEED 20", "group use G_FEED 20", "get GOLD 4", "refine GOLD 4"}));
             EXPECT_FALSE(Stored(store).IsRunning());
             EXPECT_EQ(Stored(store).MATERIAL_ITEM_COUNT(), 0);
           }},
          {"complete: nothing back", Given(Run(51, 5, 50)), Key("REF_1"), Result::SUCCESS, kItemAndLine,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             EXPECT_EQ(Count(store, "GOLD"), 10);
             EXPECT_EQ(Count(store, "FEED"), 0);
             EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_2), nullptr);
           }},
          {"the super stone bonus",
           Given(Run(23, 5, 50, "R_SUPER"), {}, {{eStatType::CONTENT_REFINERY_SUPER_STONE_PER, 10}}), Key("REF_1"),
           Result::SUCCESS, kItemAndLine,
           [](const json::NodePtr&, BaseDataBase& store) {
             // The bonus is 10 percent of 4, with the percent taken as a single-precision 0.01,
             // which is 0.00999999977648. So 4 + 4 x 10 x 0.00999999977648 gives 4.39999999106
             // rather than 4.4; a double 0.01 would fail this comparison.
             EXPECT_DOUBLE_EQ(Count(store, "SUPER"), 4.399999991059303);
           }},
          {"idle: nothing either way", Given(Level(1)), Key("REF_1"), Result::SUCCESS, kItemAndLine,
           [this](const json::NodePtr& answer, BaseDataBase&) {
             // An idle line answers SUCCESS with neither slot, unlike a run just started, whose
             // product slot is there with COUNT 0.
             EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), nullptr);
             EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_2), nullptr);
             EXPECT_TRUE(m_listCall.empty());
           }},
          {"just started: all back, 0 made", Given(Run(0, 5, 50)), Key("REF_1"), Result::SUCCESS, kItemAndLine,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             EXPECT_EQ(Count(store, "FEED"), 50);
             EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1)->ToString(), R"({"TYPE":1,"TEMPLATE":"GOLD","COUNT":0})");
           }},
          // ON at level 5 saves 2 %: 9.8-minute runs, 3 made by 29.5 minutes where OFF made 2.
          {"boosted: the mode of now", Given(Run(29.5, 5, 50, "R_GOLD", eBoostMode::ON, 5)), Key("REF_1"),
           Result::SUCCESS, kItemAndLine,
           [](const json::NodePtr&, BaseDataBase& store) {
             // Three runs give 9, which is 3 a run: ON takes REFINE_ITEM_COUNT_UP, while OFF takes
             // REFINE_ITEM_COUNT, 2 a run, for 4 from two runs. The refund is 50 x 2 / 5 = 20.
             EXPECT_EQ(Count(store, "GOLD"), 9);
             EXPECT_EQ(Count(store, "FEED"), 20);
           }},
          {"not boosted", Given(Run(29.5, 5, 50, "R_GOLD", eBoostMode::OFF, 5)), Key("REF_1"), Result::SUCCESS,
           kItemAndLine,
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(Count(store, "GOLD"), 4);
             EXPECT_EQ(Count(store, "FEED"), 30);
           }},
      });
}

TEST_F(RefineryRequestsTest, EnhanceChargesTheFirstItemOfTheLevelsRow) {
  // Level 2 needs 7 FEED, so 6 is one short. Level 1 needs 5 FEED, and its row also names 99 GOLD,
  // which the player lacks; success shows that the second item is not charged. UPGRADE_MAX answers
  // both a level without a cost row and a line without UPGRADE_COST, such as REF_FREE.
  RunRows(
      Msg::REFINERY_ENHANCE,
      {
          {"unknown line", Given(Level(1), {{"FEED", 10}}), Key("REF_NONE"), Result::UNKNOWN_REFINERY, {}, nullptr},
          {"not held", Given(None(), {{"FEED", 10}}), Key("REF_1"), Result::NOT_HAVE_REFINERY, {}, nullptr},
          {"the top level", Given(Level(3), {{"FEED", 10}}), Key("REF_1"), Result::UPGRADE_MAX, {}, nullptr},
          {"no cost set", Given(stLine{"REF_FREE"}, {{"FEED", 10}}), Key("REF_FREE"), Result::UPGRADE_MAX, {}, nullptr},
          {"one short", Given(Level(2), {{"FEED", 6}}), Key("REF_1"), Result::NOT_ENOUGH_ITEM, {}, nullptr},
          {"the first item only", Given(Level(1), {{"FEED", 5}}), Key("REF_1"), Result::SUCCESS, kItemAndLine,
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(Stored(store).LEVEL(), 2);
             EXPECT_EQ(Count(store, "FEED"), 0);
           }},
      });
}

TEST_F(RefineryRequestsTest, TheFirstLineIsMadeOnceIdleAtLevelOne) {
  PacketChangeSet changes(Store());
  // The second call must find the first call's line and add nothing; the count of 1 and the single
  // changed section show it.
  MakeRefinery(changes);
  MakeRefinery(changes);
  ASSERT_EQ(Lines(Store()).DIC_REFINERY_INSTANCE_DATA().Size(), 1u);
  const RefineryInstanceData* pLine = Lines(Store()).GetInstanceData("REFINERY_1");
  ASSERT_NE(pLine, nullptr);
  EXPECT_EQ(pLine->LEVEL(), 1);
  EXPECT_EQ(pLine->RUN_TIME(), 0);
  EXPECT_EQ(changes.GetSections(), (std::vector<Body>{Body::REFINERY_UPDATE}));
}

}  // namespace
