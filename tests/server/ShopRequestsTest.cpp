// The shop requests of the local game server: buying a product (limits, level bounds, prices,
// store receipts, and the product grant's characters, package, passes and gold), buying back a
// limit, unlocking a costume and the ads bonus. Refused rows are checked by the table fixture to
// change nothing at all.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/FormulaManager.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceManagerRegistry.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardFormula.h"
#include "data/RewardPackageManager.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/Services.h"
#include "platform/common/DateTime.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopProductGrant.h"
#include "shop/ShopRegistration.h"
#include "support/TestRuntime.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// Sends shop messages to a local server whose tables are the small JSON texts below, and checks
// the result code, the answer's sections and the records left in the store. Most checks are rows
// of a table: a name, a preparation of the store, a request body, the expected result and
// sections, and an optional closer look. Cases that need several requests on one store send them
// directly. Mission counts and currency reasons are gathered by fakes in static lists, which
// outlive a test and are emptied in setup.
constexpr int64_t kNow = test_runtime::kStartTicks;
constexpr int64_t kShopRequestsDay = DateTime::kTicksPerDay;
// A daily-mail pass starts at the midnight of its buy day.
constexpr int64_t kToday = kNow - kNow % kShopRequestsDay;

// Costumes are items under the same key, so the CO_ rows here are what makes a costume obtainable.
// CO_NO_ITEM from the costume table and the key NO_SUCH are left out on purpose, to give the tests
// a costume and a reward without an item.
constexpr const char* kItems = R"({"S": {
  "GOLD": {"TYPE": 1001}, "CASH": {"TYPE": 1002}, "ORE": {"TYPE": 1003},
  "SOUL_A": {"TYPE": 1701}, "WPN_B": {"TYPE": 2201},
  "CO_PLAIN": {"TYPE": 2400}, "CO_DATED": {"TYPE": 2400}, "CO_EARNED": {"TYPE": 2400}, "CO_FREE": {"TYPE": 2400},
  "CO_COUNTED": {"TYPE": 2400}, "CO_COUNTED_0": {"TYPE": 2400}}})";

// COST_TYPE 0 is paid with the cost item, 1 is sold without a charge even where a cost is written
// down, and 2 needs a store receipt. A BUY_COUNT or MAX_ACCOUNT_LEVEL of 0 means no bound. P_REAL
// and P_ADS name a CASH price on purpose, so that a wrong charge would be noticed.
constexpr const char* kShop = R"({"A": {
  "P_ONCE": {"BUY_TYPE": 1, "BUY_COUNT": 1, "COST_TYPE": 0, "COST_ID": "CASH", "COST_COUNT": 10, "RENEWAL_VERSION": 4},
  "P_FREE": {"BUY_COUNT": 0, "COST_TYPE": 0, "COST_ID": "CASH", "COST_COUNT": 0},
  "P_LEVEL": {"COST_TYPE": 1, "COST_ID": "CASH", "COST_COUNT": 5, "ACCOUNT_LEVEL": 3, "MAX_ACCOUNT_LEVEL": 5},
  "P_LEVEL_OPEN": {"COST_TYPE": 1, "ACCOUNT_LEVEL": 3, "MAX_ACCOUNT_LEVEL": 0},
  "P_ADS": {"COST_TYPE": 1, "COST_ID": "CASH", "COST_COUNT": 5, "GOLD_TYPE": "GOLD_2"},
  "P_REAL": {"COST_TYPE": 2, "COST_ID": "CASH", "COST_COUNT": 5, "PACKAGE_NAME": "IP_ORE", "PACKAGE_COUNT": 1},
  "P_SELF": {"COST_TYPE": 0, "COST_ID": "CASH", "COST_COUNT": 50, "PACKAGE_NAME": "IP_CASH", "PACKAGE_COUNT": 1},
  "P_CHARS": {"COST_TYPE": 1, "CHAR_TKEY": ["CHAR_A", "CHAR_B", "CHAR_X"], "CHAR_REWARD_TKEY": "SOUL_A",
              "CHAR_REWARD_COUNT": 10, "NAME": "NAME_CHARS", "PACKAGE_NAME": "IP_FOR_B", "PACKAGE_COUNT": 1},
  "P_CHARS_CASH": {"COST_TYPE": 1, "CHAR_TKEY": ["CHAR_A"], "CHAR_REWARD_TKEY": "CASH", "CHAR_REWARD_COUNT": 3,
                   "NAME": "NAME_CASH"},
  "P_CHARS_NO_ITEM": {"COST_TYPE": 1, "CHAR_TKEY": ["CHAR_A"], "CHAR_REWARD_TKEY": "NO_SUCH", "CHAR_REWARD_COUNT": 10},
  "P_GOLD": {"COST_TYPE": 1, "GOLD_TYPE": "GOLD_3"},
  "P_RESET": {"BUY_TYPE": 1, "BUY_COUNT": 3, "COST_TYPE": 1, "INIT_COUNT": 2, "INIT_REQUIRE_TKEY": "CASH",
              "INIT_REQUIRE_COUNT": 100},
  "P_NO_LIMIT": {"BUY_COUNT": 0, "COST_TYPE": 1, "INIT_COUNT": 2, "INIT_REQUIRE_TKEY": "CASH", "INIT_REQUIRE_COUNT": 1},
  "X3_7": {"COST_TYPE": 1, "DAILY_PASS_TKEY": ["PASS_X3_7"]},
  "X3_30": {"COST_TYPE": 1, "DAILY_PASS_TKEY": ["PASS_X3_30"]},
  "X3_DAILY": {"COST_TYPE": 1, "DAILY_PASS_TKEY": ["PASS_X3_MAIL"]},
  "P_MAIL": {"COST_TYPE": 1, "DAILY_PASS_TKEY": ["PASS_MAIL"]},
  "P_TIMED": {"COST_TYPE": 1, "DAILY_PASS_TKEY": ["", "NO_PASS", "PASS_TIMED"]}}})";

// The triple-speed family: X3_7, X3_30 and X3_DAILY. PASS_TIMED is a timed pass outside it.
constexpr const char* kPasses = R"({"S": {
  "PASS_X3_7": {"DAYS": 7, "TRIPLE_SPEED": 1, "DAILY": 0},
  "PASS_X3_30": {"DAYS": 30, "TRIPLE_SPEED": 1, "DAILY": 0},
  "PASS_X3_MAIL": {"DAYS": 30, "TRIPLE_SPEED": 1, "DAILY": 1},
  "PASS_MAIL": {"DAYS": 30, "DAILY": 1},
  "PASS_TIMED": {"DAYS": 10, "DAILY": 0}}})";

// The family is listed by product keys and not by pass keys. The way from here to a pass leads
// through the product's DAILY_PASS_TKEY, for example from X3_30 to PASS_X3_30.
constexpr const char* kSpeed = R"({"S": {
  "TRIPLE": {"SPEED": 3, "MINUTE": 30, "PACKAGE": ["X3_7", "X3_30", "X3_DAILY"]}}})";

// MIN equals MAX and the rate is 100 in each row, so a draw has one outcome and the tests can
// compare exact counts. The row of IP_FOR_B is tied to CHAR_B and shows whether that character
// counted as owned when the package was opened.
constexpr const char* kPackages = R"({
  "IP_ORE": [{"TYPE": 1, "DATA_ID": "ORE", "MIN": 2, "MAX": 2, "RATE": 100}],
  "IP_CASH": [{"TYPE": 1, "DATA_ID": "CASH", "MIN": 30, "MAX": 30, "RATE": 100}],
  "IP_FOR_B": [{"TYPE": 1, "CHAR_TKEY": "CHAR_B", "DATA_ID": "ORE", "MIN": 7, "MAX": 7, "RATE": 100}]})";

// CO_DATED is on sale from 2025-03-01 00:00 to 2025-03-13 00:00 (its end date's whole day).
constexpr const char* kCostumes = R"({"C": {
  "CO_PLAIN": {"COSTUME_TYPE": 0, "MISSION_CONDITION_KEY": "ACCOUNT_5", "REQUIRE_ITEM": "CASH", "REQUIRE_ITEM_COUNT": 300},
  "CO_DATED": {"COSTUME_TYPE": 1, "START_DATE": "2025-03-01", "END_DATE": "2025-03-12",
               "MISSION_CONDITION_KEY": "ACCOUNT_5", "REQUIRE_ITEM": "CASH", "REQUIRE_ITEM_COUNT": 300},
  "CO_EARNED": {"MISSION_CONDITION_KEY": "ACCOUNT_AT_MOST_5", "REQUIRE_ITEM": "CASH", "REQUIRE_ITEM_COUNT": 300},
  "CO_FREE": {"REQUIRE_ITEM": "CASH", "REQUIRE_ITEM_COUNT": 300},
  "CO_COUNTED": {"MISSION_CONDITION_KEY": "KILLS_5", "REQUIRE_ITEM": "CASH", "REQUIRE_ITEM_COUNT": 300},
  "CO_COUNTED_0": {"MISSION_CONDITION_KEY": "KILLS_0", "REQUIRE_ITEM": "CASH", "REQUIRE_ITEM_COUNT": 300},
  "CO_NO_ITEM": {}}})";

// A starting account is below level 5, so ACCOUNT_5 is unmet and its costume must be paid, while
// ACCOUNT_AT_MOST_5 is met and makes its costume free. The two KILLS rows differ only in the count
// they require.
constexpr const char* kConditions = R"({"A": {
  "ACCOUNT_5": {"TYPE": 5000, "LEVEL": 5}, "ACCOUNT_AT_MOST_5": {"TYPE": 5002, "LEVEL": 5},
  "KILLS_5": {"TYPE": 200, "COUNT": 5}, "KILLS_0": {"TYPE": 200, "COUNT": 0}}})";

// Just CHAR_B has a starting weapon, which lets a test see that a newly made character is armed.
constexpr const char* kWeapons = R"({"CHAR_B": [{"ITEM_TID": "WPN_B", "EQUIP": 1}]})";

// Every ApplyItemGet the grants and handlers count, in order.
class ShopRequestsMissionCounter final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet&, const std::string& strItemKey, double dCount) override {
    s_listGet.emplace_back(strItemKey, dCount);
  }
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
  // Static, because the registry takes ownership of the counter and the tests keep no pointer to
  // it. Entries would carry over from one test to the next if SetUp did not clear the list.
  static inline std::vector<std::pair<std::string, double>> s_listGet;
};

// The reasons of every premium-currency change, in order.
class CashReasons final : public IGrantTracking {
 public:
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override {
    s_listReason.push_back(dicRecord->Get("MessageType")->AsString());
  }
  static inline std::vector<std::string> s_listReason;
};

// Fixture for shop requests on top of the table runner. Its static helpers take the store as an
// argument, since row preparations and checks are handed the store of their own row. Hero is not
// static because it needs the templates kept in m_dicHero.
class ShopRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // The stage's auto-play record, left registered by a test before this one, would edit a section of its own.
    InstanceManagerRegistry::Register("AutoInstanceManager", [] { return std::unique_ptr<BaseInstanceManager>(); });
    LoadTables({{VornaString::ITEM_TEMPLATE, kItems},
                {VornaString::SHOP_TEMPLATE, kShop},
                {VornaString::DAILY_PASS_TEMPLATE, kPasses},
                {VornaString::SPEED_INFO, kSpeed},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kPackages},
                {VornaString::COSTUME_TEMPLATE, kCostumes},
                {VornaString::MISSION_CONDITION, kConditions},
                {VornaString::WEAPON_TABLE, kWeapons},
                {VornaString::REWARD_PACKAGE,
                 R"({"S": {"GOLD_MIMIC": {"TYPE": 1, "TARGET_MON_TYPE": 500, "SEED_GOLD": 100}}})"}});
    for (const char* szKey : {"CHAR_A", "CHAR_B"}) {
      m_dicHero[szKey] = std::make_unique<CharacterTemplateData>(
          szKey, json::Parse(R"({"CHARACTER_TYPE": 2, "COMPONENT": ["CHARACTER_RANK"]})").m_Node);
    }
    // Looks a key up in m_dicHero and hands out a pointer the fixture keeps owning. Unknown keys
    // such as CHAR_X give null. The lambda holds this fixture's address, so TearDown has to take
    // it out again.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      const auto it = m_dicHero.find(std::string(strKey));
      return it == m_dicHero.end() ? nullptr : it->second.get();
    });
    VornaTimeManager::Instance()->_RefreshTime(kNow);
    RegisterShopInstanceTypes();
    RegisterMissionsInstanceTypes();
    GrantMissionProgress::Register(std::make_unique<ShopRequestsMissionCounter>());
    ShopRequestsMissionCounter::s_listGet.clear();
    GrantTracking::Register(std::make_unique<CashReasons>());
    CashReasons::s_listReason.clear();
    auto pStore = std::make_unique<services::LocalStorePurchases>();
    // Taken before the store is handed to the services, which own it afterwards. Tests use the
    // pointer to issue receipts and to look at what was verified.
    m_pStore = pStore.get();
    platform::Services::SetStorePurchases(std::move(pStore));
    RegisterShopPacketHandlers();
    // Comes last, when the tables, the record types, the clock and the handlers are in place for
    // the server to work with.
    MakeServer(true);
  }
  void TearDown() override {
    // Removes the lookup that captured this fixture; left in place, it would point at a destroyed
    // object once the test is over.
    RegisterCharacterTemplates(nullptr);
    PacketTableFixture::TearDown();
  }

  static ItemInstanceManager& Items(BaseDataBase& store) { return *store.GetManager<ItemInstanceManager>(); }
  static double Count(BaseDataBase& store, const char* szKey) { return Items(store).GetItemCount(szKey); }
  static DailyPassInstanceManager& Passes(BaseDataBase& store) { return *store.GetManager<DailyPassInstanceManager>(); }
  // Null for a product that was never bought, as its state is made by the first purchase. Tests
  // use that to show that a refused request left no state behind.
  static ShopInstanceData* State(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ShopInstanceManager>()->GetInstanceData(std::string_view(szKey));
  }
  // Starting records owe nothing to anybody.
  static void Settle(BaseDataBase& store) {
    for (BaseInstanceManager* pManager : store.GetManagerData()) {
      pManager->MODIFIER(false);
      for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
        pData->MODIFIER(false);
        pData->FRESH_DATA(false);
      }
    }
  }
  static void Give(BaseDataBase& store, const char* szKey, double dCount) {
    ASSERT_TRUE(Items(store).IncreaseItem(szKey, dCount));
  }
  // A level is set through the highest stage, at 100 stages per level, so level 3 is written as
  // 300. The first call has to come first: the second one dereferences the record without a check.
  static void Level(BaseDataBase& store, int32_t nLevel) {
    auto* pInfo = store.GetManager<InfoInstanceManager>();
    pInfo->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, nLevel * 100.0);
    pInfo->GetInstanceData(eInfoDataType::INFO_MAX_STAGE)->INFO_VALUE(nLevel * 100.0);
  }
  // Builds the state of a product as if it had been bought nBuy times in this period and never
  // before, with nInit resets already used. It must be a product of the shop table.
  static void Bought(BaseDataBase& store, const char* szKey, int32_t nBuy, int32_t nInit = 0) {
    auto pState = ShopInstanceManager::CreateInstanceData(ShopProductGrant::FindProduct(szKey));
    pState->BUY_COUNT(nBuy);
    pState->TOTAL_BUY_COUNT(nBuy);
    pState->INIT_COUNT(nInit);
    // One hour before now. A time different from kNow lets a test see whether a request moved it.
    pState->LAST_BUY_TICKS(kNow - kShopRequestsDay / 24);
    ASSERT_TRUE(store.GetManager<ShopInstanceManager>()->AddInstanceData(std::move(pState)));
  }
  // Adds a pass with a chosen start. The id is the number of passes held plus 100, which stays
  // unique as long as passes are only added between calls. The manager owns the pass; the returned
  // pointer is for checking.
  static DailyPassInstanceData* Pass(BaseDataBase& store, const char* szKey, int64_t lStart) {
    auto pPass =
        std::make_unique<DailyPassInstanceData>(static_cast<int64_t>(Passes(store).GetInstanceDataList().size() + 100));
    pPass->TEMPLATE_KEY(szKey);
    pPass->START_DATE_TICKS(lStart);
    return Passes(store).AddInstanceData(std::move(pPass));
  }
  void Hero(BaseDataBase& store, const char* szKey) {
    // The at call throws for a key other than CHAR_A and CHAR_B, so a mistyped key in a test ends
    // it instead of passing unseen.
    ASSERT_TRUE(store.GetManager<CharacterInstanceManager>()->AddCharacter(
        CharacterInstanceManager::CreateInstanceData(m_dicHero.at(szKey).get())));
  }
  // Writes the request body, with the receipt as a second field only when one is given. An empty
  // key still yields a body with an empty text, which is a different case from no body. Nothing is
  // escaped, so keys must be free of quotes and backslashes.
  static std::string Key(const char* szKey, const std::string& strReceipt = "") {
    std::string strBody = std::string(R"("STRING_DATA_1": {"STRING": ")") + szKey + "\"}";
    if (!strReceipt.empty()) strBody += R"(, "STRING_DATA_2": {"STRING": ")" + strReceipt + "\"}";
    return "{" + strBody + "}";
  }
  // The answer's reward entries as (type, key, count).
  static std::vector<std::tuple<int, std::string, double>> Rewards(const json::NodePtr& answer) {
    std::vector<std::tuple<int, std::string, double>> listEntry;
    const json::NodePtr list = answer->Get(GetPacketBodyTypeName(Body::ARRAY_DATA_1));
    if (!list) return listEntry;
    for (size_t n = 0; n < list->Size(); ++n) {
      const json::NodePtr entry = list->At(n);
      listEntry.emplace_back(static_cast<int>(entry->Get("TYPE")->AsLong()), entry->Get("TEMPLATE")->AsString(),
                             entry->Get("COUNT")->AsDouble());
    }
    return listEntry;
  }

  std::map<std::string, std::unique_ptr<CharacterTemplateData>> m_dicHero;
  services::LocalStorePurchases* m_pStore = nullptr;
};

using Entries = std::vector<std::tuple<int, std::string, double>>;

// A successful purchase is expected to carry these six sections even when the product grants
// nothing for some of them: P_LEVEL gives no character and no pass and still answers with the full
// set.
const std::vector<Body> kShopRequestsBuySections = {Body::CHARACTER_UPDATE, Body::ITEM_UPDATE,
                                                    Body::SHOP_UPDATE,      Body::DAILY_PASS_UPDATE,
                                                    Body::POSTBOX_UPDATE,   Body::MISSION_UPDATE};

// Rows that break two rules at once prove the order: the one at its limit holds no CASH either and
// must still report the limit. The level bounds are inclusive, with 3 and 5 accepted and 2 and 6
// refused for P_LEVEL.
TEST_F(ShopRequestsTest, BuyChecksKeyLevelLimitAndPriceInOrderAndCountsThePurchase) {
  RunRows(Msg::SHOP_BUY,
          {
              {"no body", {}, "", Result::UNKNOWN_SHOP_ITEM, {}, {}},
              {"a mistyped key", {}, R"({"STRING_DATA_1": {"STRING": 5}})", Result::UNKNOWN_SHOP_ITEM, {}, {}},
              {"unknown", {}, Key("NO_SUCH"), Result::UNKNOWN_SHOP_ITEM, {}, {}},
              {"below the level",
               [](BaseDataBase& s) { Level(s, 2), Settle(s); },
               Key("P_LEVEL"),
               Result::NOT_ENOUGH_LEVEL,
               {},
               {}},
              {"above the highest level",
               [](BaseDataBase& s) { Level(s, 6), Settle(s); },
               Key("P_LEVEL"),
               Result::NOT_ENOUGH_LEVEL,
               {},
               {}},
              {"at the lowest level",
               [](BaseDataBase& s) { Level(s, 3), Settle(s); },
               Key("P_LEVEL"),
               Result::SUCCESS,
               kShopRequestsBuySections,
               {}},
              {"at the highest level",
               [](BaseDataBase& s) { Level(s, 5), Settle(s); },
               Key("P_LEVEL"),
               Result::SUCCESS,
               kShopRequestsBuySections,
               {}},
              {"no upper bound",
               [](BaseDataBase& s) { Level(s, 90), Settle(s); },
               Key("P_LEVEL_OPEN"),
               Result::SUCCESS,
               kShopRequestsBuySections,
               {}},
              {"limit reached, though the price is short too",
               [](BaseDataBase& s) { Bought(s, "P_ONCE", 1), Settle(s); },
               Key("P_ONCE"),
               Result::SHOP_ITEM_BUY_MAX,
               {},
               {}},
              {"price short",
               [](BaseDataBase& s) { Give(s, "CASH", 9), Settle(s); },
               Key("P_ONCE"),
               Result::NOT_ENOUGH_ITEM,
               {},
               {}},
              {"the first purchase makes the state", [](BaseDataBase& s) { Give(s, "CASH", 10), Settle(s); },
               Key("P_ONCE"), Result::SUCCESS, kShopRequestsBuySections,
               [](const json::NodePtr& answer, BaseDataBase& s) {
                 const ShopInstanceData* pState = State(s, "P_ONCE");
                 ASSERT_NE(pState, nullptr);
                 EXPECT_EQ(pState->BUY_COUNT(), 1);
                 EXPECT_EQ(pState->TOTAL_BUY_COUNT(), 1);
                 EXPECT_EQ(pState->LAST_BUY_TICKS(), kNow);
                 // The new state takes over the product's RENEWAL_VERSION, which is 4 for P_ONCE.
                 EXPECT_EQ(pState->REWARD_STEP(), 4);
                 EXPECT_EQ(Count(s, "CASH"), 0);
                 EXPECT_EQ(CashReasons::s_listReason.back(), "SHOP_BUY Buy P_ONCE");
                 // The shop section names the record by its own unique id and not by the product
                 // key, and it holds just the one this purchase made.
                 EXPECT_EQ(UpdatedIds(answer, Body::SHOP_UPDATE),
                           std::vector<std::string>{std::to_string(pState->UNIQUE_ID())});
                 EXPECT_EQ(answer->Get(GetPacketBodyTypeName(Body::ARRAY_DATA_1)), nullptr) << "left out when empty";
               }},
              {"an ads product to a player holding none of its price item",
               {},
               Key("P_ADS"),
               Result::SUCCESS,
               kShopRequestsBuySections,
               [](const json::NodePtr&, BaseDataBase& s) { EXPECT_EQ(Count(s, "CASH"), 0); }},
              {"the price item the product grants counts before the charge",
               [](BaseDataBase& s) { Give(s, "CASH", 50), Settle(s); }, Key("P_SELF"), Result::SUCCESS,
               kShopRequestsBuySections,
               [](const json::NodePtr& answer, BaseDataBase& s) {
                 // 50 held plus 30 granted less 50 charged leaves 30. In the next row 40 + 30
                 // would cover the price of 50, yet the request is refused, because the price is
                 // checked against what was held before.
                 EXPECT_EQ(Count(s, "CASH"), 30);
                 // The reward entry shows the 30 that were granted and not the net change of -20.
                 EXPECT_EQ(Rewards(answer), (Entries{{1, "CASH", 30}}));
               }},
              {"yet the check comes before the grant",
               [](BaseDataBase& s) { Give(s, "CASH", 40), Settle(s); },
               Key("P_SELF"),
               Result::NOT_ENOUGH_ITEM,
               {},
               {}},
          });
}

// The three purchases go to one store, so each finds the state the last one left. Missions are
// told the running count of the period, 1 then 2 then 3, and not 1 for each purchase.
TEST_F(ShopRequestsTest, AnUnlimitedProductSellsOnAndMissionsCountThePeriodsPurchases) {
  for (int n = 1; n <= 3; ++n) {
    const json::NodePtr answer = Send(Msg::SHOP_BUY, json::Parse(Key("P_FREE")).m_Node);
    ASSERT_EQ(ResultOf(answer), Result::SUCCESS) << n;
  }
  EXPECT_EQ(State(Store(), "P_FREE")->BUY_COUNT(), 3);
  EXPECT_EQ(State(Store(), "P_FREE")->TOTAL_BUY_COUNT(), 3);
  std::vector<double> listCounted;
  for (const auto& [strKey, dCount] : ShopRequestsMissionCounter::s_listGet) {
    // The counter also hears of items a grant hands out, so just the entries under the product key
    // are compared.
    if (strKey == "P_FREE") listCounted.push_back(dCount);
  }
  EXPECT_EQ(listCounted, (std::vector<double>{1, 2, 3}));
}

TEST_F(ShopRequestsTest, ARealMoneyProductNeedsAReceiptTheStoreApprovesOnce) {
  RunRows(Msg::SHOP_BUY,
          {
              {"no receipt", {}, Key("P_REAL"), Result::CONDITION_FAILED, {}, {}},
              {"a receipt the store never issued", {}, Key("P_REAL", "forged"), Result::CONDITION_FAILED, {}, {}},
          });
  // Issued for P_ADS and then presented for P_REAL, this receipt is genuine but belongs to another
  // product. Keeping it also allows the closing check that the refusal did not spend it.
  const std::string strOther = m_pStore->IssueReceipt("P_ADS");
  const std::string strReceipt = m_pStore->IssueReceipt("P_REAL");
  EXPECT_EQ(ResultOf(Send(Msg::SHOP_BUY, json::Parse(Key("P_REAL", strOther)).m_Node)), Result::CONDITION_FAILED)
      << "another product's receipt";
  // The refusal has to come before any record is made.
  EXPECT_EQ(State(Store(), "P_REAL"), nullptr);

  const json::NodePtr answer = Send(Msg::SHOP_BUY, json::Parse(Key("P_REAL", strReceipt)).m_Node);
  ASSERT_EQ(ResultOf(answer), Result::SUCCESS);
  EXPECT_EQ(Rewards(answer), (Entries{{1, "ORE", 2}}));
  EXPECT_EQ(Count(Store(), "ORE"), 2);
  EXPECT_EQ(Count(Store(), "CASH"), 0) << "granted without a charge";

  // The whole store is compared and not just ORE, so a replayed receipt may not even move a
  // counter or a time.
  const std::string strBefore = Snapshot(Store());
  EXPECT_EQ(ResultOf(Send(Msg::SHOP_BUY, json::Parse(Key("P_REAL", strReceipt)).m_Node)), Result::CONDITION_FAILED)
      << "the same receipt again";
  EXPECT_EQ(Snapshot(Store()), strBefore);
  ASSERT_FALSE(m_pStore->VERIFICATIONS().empty());
  // The replay was put to the store under the key of the requested product, so the refusal rests
  // on a verification.
  EXPECT_EQ(m_pStore->VERIFICATIONS().back().m_strProductKey, "P_REAL");
  // The other product's receipt was not used up by the refused request.
  EXPECT_TRUE(m_pStore->VerifyReceipt("P_ADS", strOther));
}

// Rewards are expected in the order they are granted. CHAR_B has to be made before the package is
// opened, since the 7 ORE of IP_FOR_B are paid only to an owner of CHAR_B. CHAR_X has no template
// and is passed over.
TEST_F(ShopRequestsTest, CharactersComeFirstAndANewOneCountsForThePackage) {
  RunRows(Msg::SHOP_BUY,
          {
              {"owned A gives its items, new B is made and armed, unknown X gives nothing",
               [this](BaseDataBase& s) { Hero(s, "CHAR_A"), Settle(s); }, Key("P_CHARS"), Result::SUCCESS,
               kShopRequestsBuySections,
               [](const json::NodePtr& answer, BaseDataBase& s) {
                 EXPECT_EQ(Rewards(answer), (Entries{{1, "SOUL_A", 10}, {5, "CHAR_B", 1}, {1, "ORE", 7}}));
                 EXPECT_EQ(Count(s, "SOUL_A"), 10);
                 const CharacterInstanceData* pB = s.GetManager<CharacterInstanceManager>()->GetCharacter("CHAR_B");
                 ASSERT_NE(pB, nullptr);
                 // Compares addresses: the weapon in the first slot of the new character must be
                 // the very WPN_B record of the inventory. An item that was merely granted would
                 // not be found in the slot.
                 EXPECT_EQ(Items(s).GetEquipWeapon(pB->UNIQUE_ID(), eItemStorageType::EQUIP_1),
                           Items(s).GetItem(std::string_view("WPN_B")));
                 // Only the new character is sent. CHAR_A was owned already and its reward is an
                 // item, so its own record did not change.
                 EXPECT_EQ(UpdatedIds(answer, Body::CHARACTER_UPDATE),
                           std::vector<std::string>{std::to_string(pB->UNIQUE_ID())});
               }},
              {"an owned character whose reward names no item gives nothing",
               [this](BaseDataBase& s) { Hero(s, "CHAR_A"), Settle(s); }, Key("P_CHARS_NO_ITEM"), Result::SUCCESS,
               kShopRequestsBuySections,
               [](const json::NodePtr& answer, BaseDataBase&) { EXPECT_TRUE(Rewards(answer).empty()); }},
          });
}

// The campaign stage is only handed through, so any address stands for it.
const StageTemplateData* CampaignStage() {
  static const int s_nStage = 0;
  // The pointer is good for comparing and passing on only. No stage object lies behind it, so code
  // that read a field through it would read an unrelated integer.
  return reinterpret_cast<const StageTemplateData*>(&s_nStage);
}

// Answers "nothing there" to each question except the campaign stage, so the price of gold is the
// one thing this content can influence.
class CampaignContent final : public IGrantContent {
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
  const StageTemplateData* GetCampaignStage() const override { return CampaignStage(); }
};

// The campaign stage's rewards: a mimic's gold, for the campaign stage only.
class MimicGold final : public IRewardFormulaSource {
 public:
  std::vector<const RewardPackageTemplate*> GetStageRewardPackages(const StageTemplateData* pStage) const override {
    // Compares the address with the one CampaignContent gives out. A price worked out for another
    // stage, or for none, would find no reward package here.
    if (pStage != CampaignStage()) return {};
    return {RewardPackageManager::Instance()->GetPackageTemplate("GOLD_MIMIC")};
  }
};

// Uses the grant directly, as a request outside the shop would. Checking and granting are separate
// calls: CheckProduct changes nothing here, and GrantProduct neither charges nor counts a
// purchase.
TEST_F(ShopRequestsTest, TheRegisteredProductGrantChecksAndGrantsForOtherRequests) {
  IGrantShopProduct* pGrant = GrantShopProduct::Get();
  ASSERT_NE(pGrant, nullptr);
  EXPECT_EQ(pGrant->CheckProduct(Store(), "NO_SUCH"), Result::UNKNOWN_SHOP_ITEM);
  EXPECT_EQ(pGrant->CheckProduct(Store(), ""), Result::UNKNOWN_SHOP_ITEM);
  EXPECT_EQ(pGrant->CheckProduct(Store(), "P_LEVEL"), Result::NOT_ENOUGH_LEVEL);
  EXPECT_EQ(pGrant->CheckProduct(Store(), "P_CHARS_CASH"), Result::SUCCESS);

  Hero(Store(), "CHAR_A");
  PacketChangeSet changes(Store());
  const json::NodePtr listReward = json::Node::MakeArray();
  pGrant->GrantProduct(changes, "P_CHARS_CASH", "SecretShopBuy: ", listReward);
  // An unknown key must add no reward and no currency reason, which is why the checks below still
  // find one entry of each.
  pGrant->GrantProduct(changes, "NO_SUCH", "SecretShopBuy: ", listReward);
  ASSERT_EQ(listReward->Size(), 1u);
  EXPECT_EQ(listReward->At(0)->Get("TEMPLATE")->AsString(), "CASH");
  EXPECT_EQ(Count(Store(), "CASH"), 3);
  // The reason is the caller's text, then the product key, then " - " and the product's NAME.
  // Comparing the whole list also proves that CASH changed just once.
  EXPECT_EQ(CashReasons::s_listReason, std::vector<std::string>{"SecretShopBuy: P_CHARS_CASH - NAME_CASH"});
  EXPECT_EQ(State(Store(), "P_CHARS_CASH"), nullptr) << "the grant alone counts no purchase";
}

TEST_F(ShopRequestsTest, GoldIsPricedByTheCampaignStage) {
  // Both sources have to be registered before the request: one names the campaign stage, the other
  // supplies the GOLD_MIMIC package for it.
  GrantContent::Register(std::make_unique<CampaignContent>());
  RewardFormula::Sources::Register(std::make_unique<MimicGold>());
  stFormulaReturnValue expected;
  // The expected amount comes from the same formula with the product's GOLD_TYPE, the campaign
  // stage and a count of 1. The test therefore pins the arguments and not the formula's own
  // numbers.
  ASSERT_TRUE(FormulaManager::Instance()->GetBuyGold(expected, "GOLD_3", CampaignStage(), 1));
  // Without this check, a formula that found nothing would let 0 match 0 further down.
  ASSERT_GT(expected.VALUE, 0);
  const json::NodePtr answer = Send(Msg::SHOP_BUY, json::Parse(Key("P_GOLD")).m_Node);
  ASSERT_EQ(ResultOf(answer), Result::SUCCESS);
  EXPECT_EQ(Rewards(answer), (Entries{{3, "GOLD", expected.VALUE}}));
  EXPECT_EQ(Count(Store(), "GOLD"), expected.VALUE);
}

// A pass's start, or -1 when the player holds none of the key.
int64_t StartOf(BaseDataBase& store, const char* szKey) {
  const DailyPassInstanceData* pPass =
      store.GetManager<DailyPassInstanceManager>()->GetInstanceData(std::string_view(szKey));
  // A real start is never negative, so -1 cannot be mistaken for one.
  return pPass ? pPass->START_DATE_TICKS() : -1;
}

// Lengthening a pass moves its start forward. PASS_X3_7 began 2 days ago with 5 days left; 30 days
// more put its start 28 days ahead and its end 35 days ahead. A daily-mail pass is not lengthened,
// and X3_DAILY leaves the running 7-day pass of its own family as it is.
TEST_F(ShopRequestsTest, PassesLengthenTheRunningFamilyPassOrTheirOwnAndAreMadeWhenNoneIsHeld) {
  const int64_t kRunning = kNow - 2 * kShopRequestsDay;
  // 40 days is longer than the longest pass in the table, which lasts 30, so a pass with this
  // start has ended whichever it is.
  const int64_t kEnded = kNow - 40 * kShopRequestsDay;
  struct stCase {
    const char* m_szName;
    std::vector<std::pair<const char*, int64_t>> m_listHeld;
    const char* m_szProduct;
    // The entry names the pass that was bought, even when the days went to another one: X3_30
    // reports PASS_X3_30 while PASS_X3_7 is the pass that grew.
    Entries m_listReward;
    // Each key's start after the purchase (-1: not held).
    std::vector<std::pair<const char*, int64_t>> m_listAfter;
  };
  const std::vector<stCase> listCase = {
      {"x3 bought while the family's 7-day pass runs: the running pass gets 30 days more",
       {{"PASS_X3_7", kRunning}},
       "X3_30",
       {{4, "PASS_X3_30", 1}},
       {{"PASS_X3_7", kRunning + 30 * kShopRequestsDay}, {"PASS_X3_30", -1}}},
      {"the family's pass has ended: it goes and the bought pass starts now",
       {{"PASS_X3_7", kEnded}},
       "X3_30",
       {{4, "PASS_X3_30", 1}},
       {{"PASS_X3_7", -1}, {"PASS_X3_30", kNow}}},
      {"no pass held: a new one", {}, "X3_7", {{4, "PASS_X3_7", 1}}, {{"PASS_X3_7", kNow}}},
      {"a running daily-mail pass: nothing", {{"PASS_MAIL", kRunning}}, "P_MAIL", {}, {{"PASS_MAIL", kRunning}}},
      {"an ended daily-mail pass is made again",
       {{"PASS_MAIL", kEnded}},
       "P_MAIL",
       {{4, "PASS_MAIL", 1}},
       {{"PASS_MAIL", kToday}}},
      {"a daily-mail pass of the family with none held is made",
       {{"PASS_X3_7", kRunning}},
       "X3_DAILY",
       {{4, "PASS_X3_MAIL", 1}},
       {{"PASS_X3_MAIL", kToday}, {"PASS_X3_7", kRunning}}},
      {"a timed pass outside the family held and running is lengthened by its days",
       {{"PASS_TIMED", kRunning}},
       "P_TIMED",
       {{4, "PASS_TIMED", 1}},
       {{"PASS_TIMED", kRunning + 10 * kShopRequestsDay}}},
      {"a timed pass outside the family that has ended is made again",
       {{"PASS_TIMED", kEnded}},
       "P_TIMED",
       {{4, "PASS_TIMED", 1}},
       {{"PASS_TIMED", kNow}}},
      {"a timed pass outside the family, none held: made; empty and unknown keys skipped",
       {},
       "P_TIMED",
       {{4, "PASS_TIMED", 1}},
       {{"PASS_TIMED", kNow}}},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szName);
    // Each case starts from a fresh store, so passes and purchase counts of the case before cannot
    // leak in.
    MakeServer(true);
    for (const auto& [szKey, lStart] : c.m_listHeld) ASSERT_NE(Pass(Store(), szKey, lStart), nullptr);
    Settle(Store());
    const size_t nHeld = Passes(Store()).GetInstanceDataList().size();
    const json::NodePtr answer = Send(Msg::SHOP_BUY, json::Parse(Key(c.m_szProduct)).m_Node);
    ASSERT_EQ(ResultOf(answer), Result::SUCCESS);
    EXPECT_EQ(Rewards(answer), c.m_listReward);
    for (const auto& [szKey, lStart] : c.m_listAfter) EXPECT_EQ(StartOf(Store(), szKey), lStart) << szKey;
    EXPECT_EQ(State(Store(), c.m_szProduct)->BUY_COUNT(), 1) << "the purchase counts";
    // With no reward expected, the number of passes must stay the same too. Checking the start
    // alone would miss a second pass added beside the running one.
    if (c.m_listReward.empty()) {
      EXPECT_EQ(Passes(Store()).GetInstanceDataList().size(), nHeld);
    }
  }
}

// P_RESET allows 3 purchases, 2 resets and costs 100 CASH per reset. The row with 2 purchases and
// 2 resets breaks two rules and reports UNKNOWN_SHOP_ITEM, so the limit is looked at before the
// resets. A missing state and a product without a limit get the same code.
TEST_F(ShopRequestsTest, InitBuysBackAUsedUpLimitAsOftenAsAllowed) {
  RunRows(Msg::SHOP_INIT, {
                              {"no body", {}, "", Result::UNKNOWN_SHOP_ITEM, {}, {}},
                              {"unknown", {}, Key("NO_SUCH"), Result::UNKNOWN_SHOP_ITEM, {}, {}},
                              {"never bought",
                               [](BaseDataBase& s) { Give(s, "CASH", 100), Settle(s); },
                               Key("P_RESET"),
                               Result::UNKNOWN_SHOP_ITEM,
                               {},
                               {}},
                              {"a product without a limit",
                               [](BaseDataBase& s) { Give(s, "CASH", 100), Bought(s, "P_NO_LIMIT", 5), Settle(s); },
                               Key("P_NO_LIMIT"),
                               Result::UNKNOWN_SHOP_ITEM,
                               {},
                               {}},
                              {"the limit not yet reached, though the resets are used up",
                               [](BaseDataBase& s) { Give(s, "CASH", 100), Bought(s, "P_RESET", 2, 2), Settle(s); },
                               Key("P_RESET"),
                               Result::UNKNOWN_SHOP_ITEM,
                               {},
                               {}},
                              {"resets used up",
                               [](BaseDataBase& s) { Give(s, "CASH", 100), Bought(s, "P_RESET", 3, 2), Settle(s); },
                               Key("P_RESET"),
                               Result::SHOP_ITEM_INIT_MAX,
                               {},
                               {}},
                              {"price short",
                               [](BaseDataBase& s) { Give(s, "CASH", 99), Bought(s, "P_RESET", 3, 1), Settle(s); },
                               Key("P_RESET"),
                               Result::NOT_ENOUGH_ITEM,
                               {},
                               {}},
                              {"bought back",
                               [](BaseDataBase& s) { Give(s, "CASH", 100), Bought(s, "P_RESET", 3, 1), Settle(s); },
                               Key("P_RESET"),
                               Result::SUCCESS,
                               {Body::ITEM_UPDATE, Body::SHOP_UPDATE, Body::MISSION_UPDATE},
                               [](const json::NodePtr&, BaseDataBase& s) {
                                 const ShopInstanceData* pState = State(s, "P_RESET");
                                 EXPECT_EQ(Count(s, "CASH"), 0);
                                 // A reset empties the period's count and raises the resets used
                                 // from 1 to 2. The lifetime total of 3 stays.
                                 EXPECT_EQ(pState->BUY_COUNT(), 0);
                                 EXPECT_EQ(pState->INIT_COUNT(), 2);
                                 EXPECT_EQ(pState->TOTAL_BUY_COUNT(), 3);
                                 // A reset is not a purchase, so the time of the last one stays
                                 // where Bought put it, one hour back.
                                 EXPECT_EQ(pState->LAST_BUY_TICKS(), kNow - kShopRequestsDay / 24);
                                 EXPECT_EQ(CashReasons::s_listReason.back(), "SHOP_INIT ShopInit");
                               }},
                          });
}

TEST_F(ShopRequestsTest, CostumeUnlocksForItsPriceOrFreeOnceEarned) {
  // 19/48 of a day is 9 h 30 min, so the test's now is 2025-03-12 09:30. Going back 11 days and
  // that part of a day reaches midnight of the first sale day.
  const int64_t kSaleStart = kNow - 11 * kShopRequestsDay - kShopRequestsDay * 19 / 48;  // 2025-03-01 00:00
  const int64_t kSaleEnd = kSaleStart + 12 * kShopRequestsDay;                           // 2025-03-13 00:00
  const std::vector<Body> listSection = {Body::ITEM_UPDATE, Body::MISSION_UPDATE};
  auto fnRich = [](BaseDataBase& s) { Give(s, "CASH", 300), Settle(s); };
  // Returns a preparation instead of setting the clock here, so the time changes when the row runs
  // and not while the table is being built. Both values are captured by copy because fnAt has
  // returned by then.
  auto fnAt = [fnRich](int64_t lTicks) {
    return [fnRich, lTicks](BaseDataBase& s) {
      VornaTimeManager::Instance()->_RefreshTime(lTicks);
      fnRich(s);
    };
  };
  // Makes the check for a paid CO_PLAIN with a given rest of CASH: 300 less the price of 300
  // leaves 0.
  auto fnPaid = [](double dLeft) {
    return [dLeft](const json::NodePtr&, BaseDataBase& s) {
      EXPECT_EQ(Count(s, "CASH"), dLeft);
      EXPECT_NE(Items(s).GetItem(std::string_view("CO_PLAIN")), nullptr);
      EXPECT_EQ(CashReasons::s_listReason.back(), "COSTUME_BUY Buy CO_PLAIN");
    };
  };
  // Both ends of the sale are exclusive: it is refused exactly at the start and at the end, and
  // sold one tick before the end. A request without a usable key reports UNKNOWN_ITEM, while a
  // costume that is missing, has no item or is off sale reports UNKNOWN_COSTUME.
  RunRows(Msg::COSTUME_BUY,
          {
              {"no key", fnRich, "", Result::UNKNOWN_ITEM, {}, {}},
              {"a key that is not text", fnRich, R"({"STRING_DATA_1": {"INT": 5}})", Result::UNKNOWN_ITEM, {}, {}},
              {"an empty key", fnRich, Key(""), Result::UNKNOWN_ITEM, {}, {}},
              {"unknown", fnRich, Key("CO_NONE"), Result::UNKNOWN_COSTUME, {}, {}},
              {"a costume without its item", fnRich, Key("CO_NO_ITEM"), Result::UNKNOWN_COSTUME, {}, {}},
              {"dated, at its start", fnAt(kSaleStart), Key("CO_DATED"), Result::UNKNOWN_COSTUME, {}, {}},
              {"dated, at its end", fnAt(kSaleEnd), Key("CO_DATED"), Result::UNKNOWN_COSTUME, {}, {}},
              {"dated, within", fnAt(kSaleEnd - 1), Key("CO_DATED"), Result::SUCCESS, listSection, {}},
              {"owned",
               [](BaseDataBase& s) { Give(s, "CASH", 300), Give(s, "CO_PLAIN", 1), Settle(s); },
               Key("CO_PLAIN"),
               Result::ALREADY_COSTUME,
               {},
               {}},
              {"price short",
               [](BaseDataBase& s) { Give(s, "CASH", 299), Settle(s); },
               Key("CO_PLAIN"),
               Result::NOT_ENOUGH_ITEM,
               {},
               {}},
              {"paid", fnRich, Key("CO_PLAIN"), Result::SUCCESS, listSection, fnPaid(0)},
              {"earned: free",
               {},
               Key("CO_EARNED"),
               Result::SUCCESS,
               listSection,
               [](const json::NodePtr&, BaseDataBase& s) { EXPECT_EQ(Count(s, "CO_EARNED"), 1); }},
              {"no condition: free", fnRich, Key("CO_FREE"), Result::SUCCESS, listSection,
               [](const json::NodePtr&, BaseDataBase& s) {
                 // CO_FREE has a price written down but no mission condition, and a costume
                 // without a condition costs nothing even to a player who could pay.
                 EXPECT_EQ(Count(s, "CASH"), 300);
                 EXPECT_EQ(Count(s, "CO_FREE"), 1);
               }},
              // A counted condition is tested with a count of 0: only a required count of 0 is met.
              {"counted, unmet: priced", fnRich, Key("CO_COUNTED"), Result::SUCCESS, listSection,
               [](const json::NodePtr&, BaseDataBase& s) { EXPECT_EQ(Count(s, "CASH"), 0); }},
              {"counted, unmet and short", {}, Key("CO_COUNTED"), Result::NOT_ENOUGH_ITEM, {}, {}},
              {"counted to 0: free",
               {},
               Key("CO_COUNTED_0"),
               Result::SUCCESS,
               listSection,
               [](const json::NodePtr&, BaseDataBase& s) { EXPECT_EQ(Count(s, "CO_COUNTED_0"), 1); }},
          });
}

// The bonus pays count * (multiple - 1), since the first payment was already made. For 4 ORE, a
// multiple of 3 pays 8 and 1.5 pays 2. Multiples of 0, 1 and NaN are handled like 2 and pay 4.
TEST_F(ShopRequestsTest, AdsBonusPaysTheListedRealCountsAgainByTheMultiple) {
  // Type 1 reads this list, with the key in TEMPLATE and the count as a number. Only ORE and CASH
  // can be paid: the rest have an unknown key, a count that is negative, zero or missing, or are
  // no objects. The 5 in the CASH entry is not kept, as its reward comes back with type 1.
  const std::string kPackageList = R"([{"TYPE": 1, "TEMPLATE": "ORE", "COUNT": 4}, {"TYPE": 5, "TEMPLATE": "CASH",
      "COUNT": 2}, {"TYPE": 1, "TEMPLATE": "NO_SUCH", "COUNT": 1}, {"TYPE": 1, "TEMPLATE": "GOLD", "COUNT": -5},
      {"TYPE": 1, "TEMPLATE": "GOLD", "COUNT": 0}, {"TYPE": 1, "TEMPLATE": "GOLD"}, null, 7, "ORE"])";
  // Type 0 reads this list, with the key in TKEY and the count as text. "NaN" and "1e999" are no
  // finite numbers and are skipped. The last CASH entry is valid, so a bad entry does not stop
  // those after it.
  const std::string kGameList =
      R"([{"TYPE": 0, "TKEY": "ORE", "COUNT": "4"}, {"TYPE": 0, "TKEY": "CASH", "COUNT": "NaN"},
      {"TYPE": 0, "TKEY": "GOLD", "COUNT": "-1"}, {"TYPE": 0, "TKEY": "GOLD", "COUNT": "0"}, {"TYPE": 0, "TKEY": "GOLD", "COUNT": "1e999"},
      {"TYPE": 0, "TKEY": "GOLD"}, {"TYPE": 0, "TKEY": "CASH", "COUNT": "1"}])";
  // The multiple is inserted as raw JSON. That is how the case with quotes sends NaN as a text,
  // which JSON could not express as a number.
  auto fnBody = [](int nType, const std::string& strMultiple, const std::string& strList) {
    return R"({"INT_DATA_1": {"INT": )" + std::to_string(nType) + R"(}, "DOUBLE_DATA_1": {"DOUBLE": )" + strMultiple +
           R"(}, "TO_ARRAY_1": {"ARRAY": )" + strList + "}}";
  };
  struct stCase {
    int m_nType;
    std::string m_strMultiple;
    std::string m_strList;
    Entries m_listReward;
  };
  // The last two cases are an unknown type and a single object in place of the list. Both pay
  // nothing and still answer with success.
  for (const stCase& c : {
           stCase{1, "0", kPackageList, {{1, "ORE", 4}, {1, "CASH", 2}}},
           stCase{1, "1", kPackageList, {{1, "ORE", 4}, {1, "CASH", 2}}},
           stCase{1, "2", kPackageList, {{1, "ORE", 4}, {1, "CASH", 2}}},
           stCase{1, "1.5", kPackageList, {{1, "ORE", 2}, {1, "CASH", 1}}},
           stCase{1, "3", kPackageList, {{1, "ORE", 8}, {1, "CASH", 4}}},
           stCase{1, "\"NaN\"", kPackageList, {{1, "ORE", 4}, {1, "CASH", 2}}},
           stCase{0, "3", kGameList, {{1, "ORE", 8}, {1, "CASH", 2}}},
           stCase{2, "3", kPackageList, {}},
           stCase{1, "3", R"({"TYPE": 1, "TEMPLATE": "ORE", "COUNT": 4})", {}},
       }) {
    SCOPED_TRACE(std::to_string(c.m_nType) + " x" + c.m_strMultiple);
    MakeServer(true);
    // SetUp clears the list once per test only. Without this, a case that paid no CASH would find
    // the reason left by the case before.
    CashReasons::s_listReason.clear();
    const json::NodePtr answer =
        Send(Msg::ADS_REWARD_GET, json::Parse(fnBody(c.m_nType, c.m_strMultiple, c.m_strList)).m_Node);
    ASSERT_TRUE(answer);
    EXPECT_EQ(ResultOf(answer), Result::SUCCESS);
    // Both sections are sent even in the cases that pay nothing.
    EXPECT_EQ(SectionsOf(answer), (std::vector<Body>{Body::ITEM_UPDATE, Body::MISSION_UPDATE}));
    EXPECT_EQ(Rewards(answer), c.m_listReward);
    double dOre = 0;
    for (const auto& [nType, strKey, dCount] : c.m_listReward) {
      if (strKey == "ORE") dOre = dCount;
    }
    EXPECT_EQ(Count(Store(), "ORE"), dOre);
    EXPECT_EQ(Count(Store(), "GOLD"), 0) << "no negative, text or missing count is paid";
    if (!c.m_listReward.empty()) {
      ASSERT_FALSE(CashReasons::s_listReason.empty());
      // The reason depends on which kind of list was read. The paying cases each include CASH, so
      // a last entry is there to compare.
      EXPECT_EQ(CashReasons::s_listReason.back(),
                c.m_nType == 1 ? "RepackingAdsReward: ITEM_PACKAGE_INSTANCE - E_ITEM_PACKAGE_ITEM"
                               : "RepackingAdsReward: GAME_REWARD_ITEM");
    }
  }
}

}  // namespace
