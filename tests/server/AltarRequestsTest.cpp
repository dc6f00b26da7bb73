// The altar requests of the local game server: the two upgrades, collecting, opening a further
// altar and choosing the preset; each a table of starting records, request, result and changed
// records.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "buildings/AltarInstanceManager.h"
#include "buildings/AltarPacketHandlers.h"
#include "buildings/BuildingsRegistration.h"
#include "core/ContentsConditionManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// The clock is set to this tick count in SetUp, so elapsed times and payments come out exact.
constexpr int64_t kNow = 638'000'000'000'000'000;
// A minute is 600,000,000 ticks, which makes a tick 100 ns; 30 minutes are 18,000,000,000 ticks.
constexpr int64_t kMinute = 600'000'000;
constexpr int64_t kAltarID = 101;

// ALTAR_1 is the live table's first altar; ALTAR_2 names no cost set, ALTAR_3 an unknown one;
// ALTAR_X has no gate.
constexpr const char* kAltars = R"({"A": {
  "ALTAR_1": {"TARGET_ITEM_TKEY": "GOLD", "STORAGE_UPGRADE_COST": "CUC_S", "STORAGE_SEED": 1000, "STORAGE_PER": 0.1,
              "MAKE_UPGRADE_COST": "CUC_M", "MAKE_SEED": 10, "MAKE_PER": 0.05},
  "ALTAR_2": {"TARGET_ITEM_TKEY": "GOLD", "STORAGE_SEED": 1000, "MAKE_UPGRADE_COST": ""},
  "ALTAR_3": {"TARGET_ITEM_TKEY": "GOLD", "STORAGE_UPGRADE_COST": "CUC_NONE"},
  "ALTAR_X": {"TARGET_ITEM_TKEY": "GOLD"}}})";

// Rows for levels 1, 2 and 4 only: the storage level stops at 3.
constexpr const char* kCosts = R"({
  "CUC_S": [{"RANK": 0, "ENHANCE": 1, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 10,
             "REQUIRE_ITEM_ID_2": "MAT", "REQUIRE_ITEM_SEED_2": 99},
            {"RANK": 0, "ENHANCE": 2, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 20},
            {"RANK": 1, "ENHANCE": 3, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 1},
            {"RANK": 0, "ENHANCE": 4, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 40}],
  "CUC_M": [{"RANK": 0, "ENHANCE": 1, "REQUIRE_ITEM_ID": "MAT", "REQUIRE_ITEM_COUNT": 5}]})";

// ALTAR_2 and ALTAR_3 are gated by the row of their own key. Conditions reports only MC_OPEN as
// unmet, so ALTAR_2 may open and ALTAR_3 may not.
constexpr const char* kGates = R"({"S": [
  {"CONDITION_TYPE": "ALTAR", "MISSION_CONDITION_KEY": "MC_DONE"},
  {"CONDITION_TYPE": "ALTAR_2", "MISSION_CONDITION_KEY": "MC_DONE"},
  {"CONDITION_TYPE": "ALTAR_3", "MISSION_CONDITION_KEY": "MC_OPEN"}]})";

// Answers each gate from the key alone; the value and the user are ignored, so no player record
// can open or close a gate in these tests.
class Conditions final : public IContentsConditionSource {
 public:
  bool IsMissionConditionComplete(const std::string& strKey, double, const UserData&) const override {
    return strKey != "MC_OPEN";
  }
};

// The campaign team's simulated tables: stat 45 at 10 and stat 44 at 20 under EQUIP_4 only.
class PresetBonus final : public ITeamStatSource {
 public:
  // The two values differ, so reading the wrong stat shows up in the sum: 20 in place of 10 would
  // pay about 1320 instead of 1210. m_None gets no stat and stands for a preset without a bonus.
  PresetBonus() {
    m_Bonus.SetData(eStatType::CONTENT_ALTAR_STORAGE_SIZE_PER, 10);
    m_Bonus.SetData(eStatType::CONTENT_ALTAR_DARK_STONE_PER, 20);
  }
  // Gives the bonus whatever the preset, so a collection that read this table instead of the
  // simulated one would pay the raised sum under EQUIP_1 too, and that row would fail.
  const FactorTable* GetTeamStat(eTeamType) const override { return &m_Bonus; }
  // A team other than TEAM_1 gets null, a preset other than EQUIP_4 an empty table. The pointers
  // lead into this object and are good only while it lives. The check on dCache also fails the
  // running test if the caller passes anything but 5.
  const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType ePreset, double dCache) const override {
    EXPECT_EQ(dCache, 5);
    if (eTeam != eTeamType::TEAM_1) return nullptr;
    return ePreset == eItemStorageType::EQUIP_4 ? &m_Bonus : &m_None;
  }

 private:
  FactorTable m_Bonus;
  FactorTable m_None;
};

class AltarRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{"ITEM_TEMPLATE", R"({"S": {"GOLD": {"TYPE": 1001}, "MAT": {"TYPE": 1007}}})"},
                {VornaString::ALTAR_TEMPLATE, kAltars},
                {"CONSTANT_UPGRADE_COST", kCosts},
                {VornaString::CONTENTS_CONDITION, kGates}});
    VornaTimeManager::Instance()->_RefreshTime(kNow);
    ContentsConditionSource::Register(std::make_unique<Conditions>());
    UserData::TeamStats::Register(std::make_unique<PresetBonus>());
    RegisterBuildingsInstanceTypes();
    RegisterBuildingsPacketHandlers();
    MakeServer(true);
  }

  static AltarInstanceManager& Altars(BaseDataBase& store) { return *store.GetManager<AltarInstanceManager>(); }
  // Altar 101 of the kind at those levels, started that many minutes ago, owed to nobody.
  static std::function<void(BaseDataBase&)> Altar(const char* szKey, int32_t nStorage, int32_t nMake,
                                                  double dMinutesAgo, double dGold = 0, double dMat = 0) {
    // Runs after Altar has returned, so the arguments are captured by copy. For szKey that copies
    // only the pointer: pass string literals.
    return [=](BaseDataBase& store) {
      // Turns minutes into a start tick: 30 gives kNow - 18,000,000,000, and a negative number
      // gives a start that lies in the future.
      AltarInstanceData* pAltar =
          Altars(store).ReadData(kAltarID, szKey, nStorage, nMake, kNow - static_cast<int64_t>(dMinutesAgo * kMinute));
      ASSERT_NE(pAltar, nullptr);
      // Clears the marks that the setup itself may have left, so an altar section in the answer
      // stems from the request.
      pAltar->MODIFIER(false);
      pAltar->FRESH_DATA(false);
      auto* pItems = store.GetManager<ItemInstanceManager>();
      if (dGold > 0) {
        ASSERT_TRUE(pItems->IncreaseItem("GOLD", dGold));
      }
      if (dMat > 0) {
        ASSERT_TRUE(pItems->IncreaseItem("MAT", dMat));
      }
    };
  }
  static const AltarInstanceData& Stored(BaseDataBase& store) { return *Altars(store).GetInstanceData(kAltarID); }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  static std::string ByID(int64_t lID) { return R"({"LONG_DATA_1":{"LONG":)" + std::to_string(lID) + "}}"; }
  static std::string Open(const char* szKey, int32_t nContents) {
    return R"({"STRING_DATA_1":{"STRING":")" + std::string(szKey) + R"("},"INT_DATA_1":{"INT":)" +
           std::to_string(nContents) + "}}";
  }
  static std::string Preset(int32_t nPreset) { return R"({"INT_DATA_1":{"INT":)" + std::to_string(nPreset) + "}}"; }
  static json::NodePtr AltarSection(const json::NodePtr& answer) {
    return answer->Get(GetPacketBodyTypeName(Body::ALTAR_UPDATE));
  }
};

const std::vector<Body> kItemAndAltar = {Body::ITEM_UPDATE, Body::ALTAR_UPDATE};

// The altar's storage level picks the cost row: level 1 asks 10 GOLD and level 2 asks 20. Level 3
// has just a RANK 1 row, which does not count, so 3 is the top even though a level 4 row exists.
TEST_F(AltarRequestsTest, StorageUpgradesStepOneLevelForTheCostRowOfTheLevel) {
  const int64_t lStart = kNow - 30 * kMinute;
  RunRows(
      Msg::ALTAR_STORAGE_UPGRADE,
      {
          {"an equal count suffices and leaves 0; the accumulation runs on", Altar("ALTAR_1", 1, 1, 30, 10),
           ByID(kAltarID), Result::SUCCESS, kItemAndAltar,
           [&](const json::NodePtr& answer, BaseDataBase& store) {
             // Level 1 costs 10 of the 10 GOLD held. The row's second item, MAT, has a seed but no
             // count and the setup adds no MAT, yet the upgrade goes through.
             EXPECT_EQ(Stored(store).STORAGE_LEVEL(), 2);
             EXPECT_EQ(Stored(store).MAKE_LEVEL(), 1);
             // An upgrade must not restart the accumulation, or the player would lose the 30
             // minutes gathered so far.
             EXPECT_EQ(Stored(store).RUN_TIME(), lStart);
             EXPECT_EQ(Count(store, "GOLD"), 0);
             EXPECT_EQ(UpdatedIds(answer, Body::ALTAR_UPDATE), (std::vector<std::string>{"101"}));
             const json::NodePtr sent = AltarSection(answer)->Get("UPDATE")->Get("101");
             // The stored value is the start tick, the sent one is now minus start, 18,000,000,000
             // here, so the two forms cannot be compared directly.
             EXPECT_EQ(sent->Get("RUN_TIME")->AsLong(), 30 * kMinute) << "the client form is elapsed ticks";
             ASSERT_TRUE(AltarSection(answer)->Get("MANAGER"));
             EXPECT_EQ(AltarSection(answer)->Get("MANAGER")->ToString(), R"({"STORAGE_TYPE":1})");
           }},
          {"level 2 takes the second row", Altar("ALTAR_1", 2, 1, 0, 25), ByID(kAltarID), Result::SUCCESS,
           kItemAndAltar,
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(Stored(store).STORAGE_LEVEL(), 3);
             EXPECT_EQ(Count(store, "GOLD"), 5);
           }},
          {"one short", Altar("ALTAR_1", 1, 1, 0, 9.5), ByID(kAltarID), Result::NOT_ENOUGH_ITEM, {}, nullptr},
          {"a gap in the rank-0 rows is the top",
           Altar("ALTAR_1", 3, 1, 0, 100),
           ByID(kAltarID),
           Result::UPGRADE_MAX,
           {},
           nullptr},
          {"no cost set named", Altar("ALTAR_2", 1, 1, 0, 100), ByID(kAltarID), Result::UPGRADE_ERROR, {}, nullptr},
          {"an unknown cost set", Altar("ALTAR_3", 1, 1, 0, 100), ByID(kAltarID), Result::UPGRADE_ERROR, {}, nullptr},
          {"an unknown altar", Altar("ALTAR_1", 1, 1, 0, 100), ByID(7), Result::UNKNOWN_ALTAR, {}, nullptr},
          {"an altar whose kind is gone",
           Altar("ALTAR_GONE", 1, 1, 0, 100),
           ByID(kAltarID),
           Result::UNKNOWN_ALTAR,
           {},
           nullptr},
      });
}

// Storage level 4 and make level 1 in the first row tell the two apart: only the make level picks
// the cost and only it moves. CUC_M has a single row, for level 1, so make level 2 is already the
// top.
TEST_F(AltarRequestsTest, MakeUpgradesUseTheMakeLevelAndItsCostSet) {
  RunRows(
      Msg::ALTAR_MAKE_UPGRADE,
      {
          {"the make row", Altar("ALTAR_1", 4, 1, 0, 0, 5), ByID(kAltarID), Result::SUCCESS, kItemAndAltar,
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(Stored(store).MAKE_LEVEL(), 2);
             EXPECT_EQ(Stored(store).STORAGE_LEVEL(), 4);
             EXPECT_EQ(Count(store, "MAT"), 0);
           }},
          {"the make set ends at 2", Altar("ALTAR_1", 1, 2, 0, 0, 5), ByID(kAltarID), Result::UPGRADE_MAX, {}, nullptr},
          {"an empty cost key", Altar("ALTAR_2", 1, 1, 0, 0, 5), ByID(kAltarID), Result::UPGRADE_ERROR, {}, nullptr},
      });
}

// The payment is elapsed minutes times rate, at most the capacity. 60 x 10.5 is about 630; 200 x
// 10.5 would be 2100, but the storage holds about 1100, which it reached after roughly 105
// minutes. The odd decimals come from 1.05f and 1.1f, floats widened to double. The comparison is
// exact, so computing in double throughout would fail these rows.
TEST_F(AltarRequestsTest, CollectingPaysTheRateOverTheElapsedMinutesUpToTheCapacity) {
  struct stCase {
    const char* m_szName;
    double m_dMinutesAgo;
    double m_dPaid;
  };
  for (const stCase& c : {
           // Rate 10 x 1.05f a minute, capacity 1000 x 1.1f: fractions are kept.
           stCase{"an hour", 60, 629.9999713897705},
           {"long after it filled: the capacity, the surplus is lost", 200, 1100.000023841858},
           {"right after a collection", 0, 0},
           {"a start after now pays nothing and takes nothing", -60, 0},
       }) {
    // Each case starts with 1 GOLD in stock, so the checked count is 1 plus the payment, and a
    // payment that overwrote the stock would show.
    RunRows(Msg::ALTAR_ITEM_RECV,
            {{c.m_szName, Altar("ALTAR_1", 1, 1, c.m_dMinutesAgo, 1), ByID(kAltarID), Result::SUCCESS, kItemAndAltar,
              [&](const json::NodePtr& answer, BaseDataBase& store) {
                EXPECT_EQ(Count(store, "GOLD"), 1 + c.m_dPaid);
                EXPECT_EQ(Stored(store).RUN_TIME(), kNow) << "the accumulation starts over, also for 0";
                EXPECT_EQ(AltarSection(answer)->Get("UPDATE")->Get("101")->Get("RUN_TIME")->AsLong(), 0);
              }}});
  }
  RunRows(Msg::ALTAR_ITEM_RECV,
          {{"an unknown altar", Altar("ALTAR_1", 1, 1, 60), ByID(7), Result::UNKNOWN_ALTAR, {}, nullptr}});
}

TEST_F(AltarRequestsTest, TheChosenPresetsTeamStatsRaiseTheWholeAccumulation) {
  const auto full = [](eItemStorageType ePreset) {
    return [=](BaseDataBase& store) {
      // 500 minutes at 10.5 would be 5250, far beyond the capacity, so the sum depends on the
      // capacity and the bonus alone.
      Altar("ALTAR_1", 1, 1, 500)(store);
      Altars(store).SELECT_EQUIP_INSTANCE_TYPE(ePreset);
      Altars(store).MODIFIER(false);
    };
  };
  RunRows(
      Msg::ALTAR_ITEM_RECV,
      {
          {"EQUIP_4 carries stat 45 = 10", full(eItemStorageType::EQUIP_4), ByID(kAltarID), Result::SUCCESS,
           kItemAndAltar,
           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "GOLD"), 1210.000023767352); }},
          {"another preset has none", full(eItemStorageType::EQUIP_1), ByID(kAltarID), Result::SUCCESS, kItemAndAltar,
           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "GOLD"), 1100.000023841858); }},
      });
}

// The server looks the gate up by the altar's kind, whatever contents number the request carries.
// An unmet gate and a missing gate give the same NOT_ENOUGH_LEVEL, while a kind that the table
// lacks is UNKNOWN_ALTAR; each refusal leaves the answer without sections.
TEST_F(AltarRequestsTest, OpeningFollowsTheServersOwnGateAndKeepsOneAltarPerKind) {
  RunRows(Msg::ALTAR_OPEN,
          {
              {"a met gate opens a new altar for free",
               Altar("ALTAR_1", 1, 1, 10),
               Open("ALTAR_2", 11),
               Result::SUCCESS,
               {Body::ALTAR_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 const AltarInstanceData* pNew = Altars(store).GetInstanceData("ALTAR_2");
                 ASSERT_NE(pNew, nullptr);
                 EXPECT_EQ(pNew->STORAGE_LEVEL(), 1);
                 EXPECT_EQ(pNew->MAKE_LEVEL(), 1);
                 EXPECT_EQ(pNew->RUN_TIME(), kNow);
                 // The store also holds altar 101, but only the new altar's id is sent, as the
                 // other has not changed.
                 EXPECT_EQ(UpdatedIds(answer, Body::ALTAR_UPDATE),
                           (std::vector<std::string>{pNew->UNIQUE_ID_STRING()}));
               }},
              {"an unmet gate", nullptr, Open("ALTAR_3", 12), Result::NOT_ENOUGH_LEVEL, {}, nullptr},
              {"the request's contents type does not choose the gate",
               nullptr,
               Open("ALTAR_3", 1),
               Result::NOT_ENOUGH_LEVEL,
               {},
               nullptr},
              {"a kind without a gate", nullptr, Open("ALTAR_X", 1), Result::NOT_ENOUGH_LEVEL, {}, nullptr},
              {"a kind already owned",
               Altar("ALTAR_2", 1, 1, 10),
               Open("ALTAR_2", 11),
               Result::CONDITION_FAILED,
               {},
               nullptr},
              {"an unknown kind", nullptr, Open("ALTAR_9", 1), Result::UNKNOWN_ALTAR, {}, nullptr},
              {"no kind", nullptr, "{}", Result::UNKNOWN_ALTAR, {}, nullptr},
          });
}

TEST_F(AltarRequestsTest, ThePresetMustBeOneOfTheTenEquipmentPresets) {
  RunRows(Msg::ALTAR_STORAGE_TYPE, {{"EQUIP_4",
                                     nullptr,
                                     Preset(8),
                                     Result::SUCCESS,
                                     {Body::ALTAR_UPDATE},
                                     [](const json::NodePtr& answer, BaseDataBase& store) {
                                       EXPECT_EQ(Altars(store).SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_4);
                                       EXPECT_EQ(AltarSection(answer)->Get("MANAGER")->ToString(),
                                                 R"({"STORAGE_TYPE":8})");
                                     }}});
  // Presets are single bits, EQUIP_4 being 8, and the ten of them fill 1 to 512. 0 has no bit set,
  // 3 has two, 1024 and 2048 lie above the range and -1 sets every bit.
  for (const int32_t nSent : {0, 3, 1024, -1, 2048}) {
    RunRows(
        Msg::ALTAR_STORAGE_TYPE,
        {{"not one preset: " + std::to_string(nSent), nullptr, Preset(nSent), Result::CONDITION_FAILED, {}, nullptr}});
  }
}

// Calls MakeAltar directly, without a request: the first call makes the altar, the second finds
// the kind taken and the third has no template.
TEST_F(AltarRequestsTest, AnAltarIsMadeOncePerKindAndOnlyForAKnownTemplate) {
  PacketChangeSet changes(Store());
  MakeAltar(changes, "ALTAR_1");
  MakeAltar(changes, "ALTAR_1");
  MakeAltar(changes, "ALTAR_NONE");
  ASSERT_EQ(Altars(Store()).DIC_ALTAR_INSTANCE_DATA().Size(), 1u);
  const AltarInstanceData* pAltar = Altars(Store()).GetInstanceData("ALTAR_1");
  EXPECT_EQ(pAltar->RUN_TIME(), kNow);
  EXPECT_EQ(pAltar->STORAGE_LEVEL(), 1);
  EXPECT_TRUE(Logged("ALTAR Null"));
  // A single section after three calls: neither the repeat nor the unknown kind adds another.
  EXPECT_EQ(changes.GetSections(), (std::vector<Body>{Body::ALTAR_UPDATE}));
}

}  // namespace
