// The exchange and speed-boost requests of the local game server: trading items at an exchange
// row's ratio and buying from an exchange shop, with one counter per exchanged pair; buying
// boosted time into a bank and taking over the time the client's battle left in its banks.
// Refused rows are checked by the table fixture to change nothing at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/InstanceManagerRegistry.h"
#include "data/ItemInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "shop/ExchangeInstanceManager.h"
#include "shop/ShopRegistration.h"
#include "shop/SpeedInstanceManager.h"
#include "support/TestRuntime.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// SetUp pins the server clock to this tick, so a test can compare a stored time for equality
// instead of allowing a margin.
constexpr int64_t kExchangeSpeedRequestsNow = test_runtime::kStartTicks;
// Ticks are 100 ns, so a minute is 600,000,000 of them and the 30 minutes of either speed row come
// to 18,000,000,000.
constexpr int64_t kHalfHour = 30 * 600'000'000LL;

// Every key the other tables are meant to resolve needs a row here. NO_SUCH has none, and the
// refused rows for missing templates depend on that: adding it would change their results.
constexpr const char* kItems = R"({"S": {
  "CASH": {"TYPE": 1002}, "ORE": {"TYPE": 1003}, "MAGIC_STONE": {"TYPE": 1003},
  "WEAPON_RACHEL_1": {"TYPE": 2201}, "WEAPON_RACHEL_2": {"TYPE": 2201},
  "SOUL_P": {"TYPE": 1701}, "PET_B": {"TYPE": 3001}}})";

// The weapon row is the content's own; SOUL_P stands in both the pet and the item sheet.
constexpr const char* kExchanges = R"({
  "EXCHANGE_TEMPLATE_PET": [
    {"ITEM_TKEY": "SOUL_P", "ITEM_COUNT": 2, "ITEM_REWARD_TKEY": "PET_B", "ITEM_REWARD_COUNT": 1}],
  "EXCHANGE_TEMPLATE_WEAPON": [
    {"ITEM_TKEY": "WEAPON_RACHEL_1", "ITEM_COUNT": 3, "TAB_TYPE": 0, "ITEM_RANK_TAB_TYPE": 1,
     "ITEM_REWARD_TKEY": "WEAPON_RACHEL_2", "ITEM_REWARD_COUNT": 1}],
  "EXCHANGE_TEMPLATE_ITEM": [
    {"ITEM_TKEY": "SOUL_P", "ITEM_COUNT": 1, "ITEM_REWARD_TKEY": "ORE", "ITEM_REWARD_COUNT": 5}],
  "EXCHANGE_SHOP_TEMPLATE": [{"DATA_TYPE": 1, "PACKAGE_NAME": "IP_EXCHANGE_MAGIC"}]})";

// The magic-stone shop's product carries a limit, a level bound and a real-money cost type, none
// of which an exchange applies.
constexpr const char* kShop = R"({"A": {
  "EX_MAGIC": {"BUY_TYPE": 1, "BUY_COUNT": 1, "COST_TYPE": 2, "ACCOUNT_LEVEL": 99, "COST_ID": "CASH",
               "COST_COUNT": 10, "PACKAGE_NAME": "IP_MAGIC"},
  "EX_ORE": {"COST_ID": "CASH", "COST_COUNT": 1, "PACKAGE_NAME": "IP_ORE"},
  "EX_NO_PACKAGE": {"COST_ID": "CASH", "COST_COUNT": 1, "PACKAGE_NAME": "IP_NONE"},
  "EX_EMPTY": {"COST_ID": "CASH", "COST_COUNT": 1, "PACKAGE_NAME": "IP_EMPTY"},
  "EX_NO_TARGET": {"COST_ID": "CASH", "COST_COUNT": 1, "PACKAGE_NAME": "IP_NO_ITEM"},
  "EX_NO_PRICE": {"COST_ID": "NO_SUCH", "COST_COUNT": 1, "PACKAGE_NAME": "IP_ORE"}}})";

// IP_NONE, which EX_NO_PACKAGE points to, has no entry here, while IP_EMPTY is present without
// entries; the requests answer ITEM_PACKAGE_EMPTY for both. In IP_MAGIC the order of the entries
// matters more than RATE, because an exchange takes the first one.
constexpr const char* kPackages = R"({
  "IP_MAGIC": [{"TYPE": 1, "DATA_ID": "MAGIC_STONE", "MIN": 1, "MAX": 3, "RATE": 10},
               {"TYPE": 1, "DATA_ID": "ORE", "MIN": 1, "MAX": 1, "RATE": 90}],
  "IP_ORE": [{"TYPE": 1, "DATA_ID": "ORE", "MIN": 4, "MAX": 4, "RATE": 100}],
  "IP_EMPTY": [],
  "IP_NO_ITEM": [{"TYPE": 1, "DATA_ID": "NO_SUCH", "MIN": 1, "MAX": 1, "RATE": 100}]})";

// The x2 row is earned by a video, so it is filled free; the x3 row costs CASH.
constexpr const char* kSpeed = R"({"SPEED_INFO": {
  "DOUBLE": {"COST_TYPE": 1, "COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": 50, "SPEED": 2, "MINUTE": 30},
  "TRIPLE": {"COST_TYPE": 2, "COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": 120, "SPEED": 3, "MINUTE": 30}}})";

// The reasons of every premium-currency change, in order.
class CashReasons final : public IGrantTracking {
 public:
  // Stores just the reason text of each record, in order of arrival, so a test compares the whole
  // list and notices an extra change as well as a missing one.
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override {
    s_listReason.push_back(dicRecord->Get("MessageType")->AsString());
  }
  // Static because the tracker itself is handed over to GrantTracking, which leaves the tests no
  // pointer to it. The list therefore outlives a test and a table row, and has to be cleared
  // before the request whose reasons are checked.
  static inline std::vector<std::string> s_listReason;
};

using Entries = std::vector<std::tuple<int, std::string, double>>;

// Runs each request against the small tables above. The static helpers fall into three groups:
// some put starting records into a store, some build the JSON body of a request, and some read the
// answer back. A table row typically gives items, sends one body through RunRows, and checks both
// the answer and the store it changed.
class ExchangeSpeedRequestsTest : public PacketTableFixture {
 protected:
  // The base fixture comes first, then tables, clock, instance types, tracker and handlers, and
  // the server last, so that its store is built when all of these are in place. Keep new
  // registrations above MakeServer.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, kItems},
                {VornaString::EXCHANGE_TEMPLATE, kExchanges},
                {VornaString::SHOP_TEMPLATE, kShop},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kPackages},
                {VornaString::SPEED_INFO, kSpeed}});
    VornaTimeManager::Instance()->_RefreshTime(kExchangeSpeedRequestsNow);
    RegisterShopInstanceTypes();
    RegisterMissionsInstanceTypes();
    GrantTracking::Register(std::make_unique<CashReasons>());
    CashReasons::s_listReason.clear();
    RegisterShopPacketHandlers();
    MakeServer(true);
  }
  void TearDown() override {
    // The missions' records stay out of the stores of the tests that follow in this program.
    for (const char* szName : {"MissionInstanceManager", "PostBoxInstanceManager", "DailyPassInstanceManager",
                               "AttendanceInstanceManager", "BreezeMissionInstanceManager", "QuizInstanceManager"}) {
      // The factory registered here yields a null manager for the name.
      InstanceManagerRegistry::Register(szName, [] { return std::unique_ptr<BaseInstanceManager>(); });
    }
    PacketTableFixture::TearDown();
  }

  // Reads the holding from the store rather than from the answer, so a check fails if a request
  // reports a change it did not make.
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // Starting records owe nothing to anybody.
  static void Settle(BaseDataBase& store) {
    // Clears the change flags on both levels, manager and record. A flag left over from the
    // preparation could not be told apart from one set by the request under test.
    for (BaseInstanceManager* pManager : store.GetManagerData()) {
      pManager->MODIFIER(false);
      for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
        pData->MODIFIER(false);
        pData->FRESH_DATA(false);
      }
    }
  }
  // Puts items into the store as if they had been there before the request: the flags are settled
  // and the reasons recorded by the increase are dropped. It returns void because ASSERT_TRUE
  // needs that; a failed assertion leaves this helper, not the calling test.
  static void Give(BaseDataBase& store, const char* szKey, double dCount) {
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
    Settle(store);
    CashReasons::s_listReason.clear();
  }
  static ExchangeInstanceManager& Exchanges(BaseDataBase& store) {
    return *store.GetManager<ExchangeInstanceManager>();
  }
  static SpeedInstanceManager& Banks(BaseDataBase& store) { return *store.GetManager<SpeedInstanceManager>(); }
  // Adds a bank with a chosen id, which lets a report name it in fixed JSON text. The rest is
  // added to a new bank, so it starts at exactly lRest. The manager owns the record after the
  // move, and the returned pointer is just a view of it.
  static SpeedInstanceData* Bank(BaseDataBase& store, int64_t lID, const char* szKey, int64_t lRest) {
    auto pBank = std::make_unique<SpeedInstanceData>(lID);
    pBank->SPEED_INFO_TKEY(szKey);
    pBank->IncreaseTicks(lRest);
    SpeedInstanceData* pAdded = Banks(store).AddInstanceData(std::move(pBank));
    Settle(store);
    return pAdded;
  }

  // strUnits is pasted into the JSON as it stands, so the caller decides its type: 1.5 arrives as
  // a number, while a text such as NaN must bring its own quotes. The keys are not escaped either.
  static std::string Exchange(const char* szSource, const char* szTarget, const std::string& strUnits) {
    return std::string(R"({"STRING_DATA_1": {"STRING": ")") + szSource + R"("}, "STRING_DATA_2": {"STRING": ")" +
           szTarget + R"("}, "DOUBLE_DATA_1": {"DOUBLE": )" + strUnits + "}}";
  }
  // Names the product in STRING_DATA_1 and sends no target, since the target follows from the
  // product's package. The units are pasted in raw, as in Exchange.
  static std::string Soul(const char* szProduct, const std::string& strUnits) {
    return std::string(R"({"STRING_DATA_1": {"STRING": ")") + szProduct + R"("}, "DOUBLE_DATA_1": {"DOUBLE": )" +
           strUnits + "}}";
  }
  // The key is not the SPEED value of a row: 0 reaches the x2 row and 1 the x3 row, while 2 is
  // refused as unknown.
  static std::string SpeedKey(int nKey) { return R"({"INT_DATA_1": {"INT": )" + std::to_string(nKey) + "}}"; }
  // strBanks is a whole JSON value, normally an object that maps a bank's id, written as text, to
  // its REST. Passing it raw also allows malformed shapes such as an array.
  static std::string Report(const std::string& strBanks) { return R"({"TO_DICTIONARY_1": )" + strBanks + "}"; }

  // The answer's reward entries as (type, key, count).
  static Entries Rewards(const json::NodePtr& answer) {
    // An answer without the array gives an empty list, so a comparison with expected entries fails
    // with a readable difference instead of dereferencing null.
    Entries listEntry;
    const json::NodePtr list = answer->Get(GetPacketBodyTypeName(Body::ARRAY_DATA_1));
    if (!list) return listEntry;
    for (size_t n = 0; n < list->Size(); ++n) {
      const json::NodePtr entry = list->At(n);
      listEntry.emplace_back(static_cast<int>(entry->Get("TYPE")->AsLong()), entry->Get("TEMPLATE")->AsString(),
                             entry->Get("COUNT")->AsDouble());
    }
    return listEntry;
  }
  // The pair's counter is the one record the answer names, and the section carries the manager.
  static void ExpectCounter(const json::NodePtr& answer, BaseDataBase& store, const char* szSource,
                            const char* szTarget, double dCount) {
    // dCount is the pair's running total in units, not in items: two units at three to one count
    // as 2, although six items are paid.
    const ExchangeInstanceData* pCounter = Exchanges(store).GetInstanceData(szSource, szTarget);
    ASSERT_NE(pCounter, nullptr);
    EXPECT_EQ(pCounter->ADD_KEY(), std::string(szSource) + "_" + szTarget);
    EXPECT_DOUBLE_EQ(pCounter->EXCHANGE_COUNT(), dCount);
    // Holds because the clock moves only through _RefreshTime here, so the request and this check
    // see the same tick.
    EXPECT_EQ(pCounter->LAST_EXCHANGE_TICKS(), VornaTimeManager::Instance()->CURRENT_TICKS());
    // Comparing with a list of one id also fails when the answer names a second counter.
    EXPECT_EQ(UpdatedIds(answer, Body::EXCHANGE_UPDATE), std::vector<std::string>{pCounter->UNIQUE_ID_STRING()});
    const json::NodePtr section = answer->Get(GetPacketBodyTypeName(Body::EXCHANGE_UPDATE));
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->Get(BaseInstanceManager::MANAGER_DATA)) << answer->ToString();
  }
};

// The sections expected in the answer to a successful exchange, shared by both exchange requests.
// Refused rows expect none.
const std::vector<Body> kExchangeSections = {Body::ITEM_UPDATE, Body::MISSION_UPDATE, Body::EXCHANGE_UPDATE};

// Several rows break two rules at once, and the result shows which check runs first. The order is:
// both keys present, both templates known, finite units of at least one, a row for the source, the
// row's own target, and last the holding. Moving a check in the handler changes the result of such
// a row.
TEST_F(ExchangeSpeedRequestsTest, ExchangeItemChecksKeysUnitsRowTargetAndHoldingInOrder) {
  // Six is exactly two units at the weapon row's three to one.
  const auto fnSix = [](BaseDataBase& s) { Give(s, "WEAPON_RACHEL_1", 6); };
  // A row holds its name, the store's preparation, the request body, the expected result, the
  // expected sections and a check of the outcome. Rows do not build on each other: the holdings
  // expected below add up only if each one starts from a fresh store.
  RunRows(
      Msg::EXCHANGE_ITEM,
      {
          {"no body", {}, "", Result::UNKNOWN_ITEM, {}, {}},
          {"no target", fnSix, Exchange("WEAPON_RACHEL_1", "", "1"), Result::UNKNOWN_ITEM, {}, {}},
          {"a mistyped source",
           fnSix,
           R"({"STRING_DATA_1": {"STRING": []}, "STRING_DATA_2": {"STRING": "WEAPON_RACHEL_2"}})",
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"no source template, though the units are short too",
           fnSix,
           Exchange("NO_SUCH", "WEAPON_RACHEL_2", "0.5"),
           Result::UNKNOWN_EXCHANGE,
           {},
           {}},
          {"no target template", fnSix, Exchange("WEAPON_RACHEL_1", "NO_SUCH", "1"), Result::UNKNOWN_EXCHANGE, {}, {}},
          {"half a unit, though the source has no row",
           fnSix,
           Exchange("WEAPON_RACHEL_2", "WEAPON_RACHEL_1", "0.5"),
           Result::NOT_ENOUGH_COUNT,
           {},
           {}},
          {"NaN units",
           fnSix,
           Exchange("WEAPON_RACHEL_1", "WEAPON_RACHEL_2", "\"NaN\""),
           Result::NOT_ENOUGH_COUNT,
           {},
           {}},
          {"infinite units",
           fnSix,
           Exchange("WEAPON_RACHEL_1", "WEAPON_RACHEL_2", "\"Infinity\""),
           Result::NOT_ENOUGH_COUNT,
           {},
           {}},
          {"negative units",
           fnSix,
           Exchange("WEAPON_RACHEL_1", "WEAPON_RACHEL_2", "-2"),
           Result::NOT_ENOUGH_COUNT,
           {},
           {}},
          {"a source without a row",
           fnSix,
           Exchange("WEAPON_RACHEL_2", "WEAPON_RACHEL_1", "1"),
           Result::UNKNOWN_EXCHANGE,
           {},
           {}},
          {"a target that is not the row's, though the source is short too",
           {},
           Exchange("WEAPON_RACHEL_1", "ORE", "1"),
           Result::UNKNOWN_EXCHANGE,
           {},
           {}},
          {"the item row's target of a source the pet sheet holds, at the item row's ratio",
           [](BaseDataBase& s) { Give(s, "SOUL_P", 10); }, Exchange("SOUL_P", "ORE", "2"), Result::SUCCESS,
           kExchangeSections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // The target selects the sheet. ORE leads to the item row, so two units take 2 x 1 of
             // the 10 SOUL_P and give 2 x 5 ORE. The pet row's ratio would have taken 4.
             EXPECT_EQ(Count(s, "SOUL_P"), 8);
             EXPECT_EQ(Count(s, "ORE"), 10);
             ExpectCounter(answer, s, "SOUL_P", "ORE", 2);
           }},
          {"one short",
           [](BaseDataBase& s) { Give(s, "WEAPON_RACHEL_1", 5); },
           Exchange("WEAPON_RACHEL_1", "WEAPON_RACHEL_2", "2"),
           Result::NOT_ENOUGH_ITEM,
           {},
           {}},
          {"two units at three to one", fnSix, Exchange("WEAPON_RACHEL_1", "WEAPON_RACHEL_2", "2"), Result::SUCCESS,
           kExchangeSections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // Two units cost 2 x 3 = 6 and use up the holding, so a holding equal to the price is
             // enough.
             EXPECT_EQ(Count(s, "WEAPON_RACHEL_1"), 0);
             EXPECT_EQ(Count(s, "WEAPON_RACHEL_2"), 2);
             EXPECT_EQ(Rewards(answer), (Entries{{1, "WEAPON_RACHEL_2", 2}}));
             ExpectCounter(answer, s, "WEAPON_RACHEL_1", "WEAPON_RACHEL_2", 2);
           }},
          {"one and a half units", fnSix, Exchange("WEAPON_RACHEL_1", "WEAPON_RACHEL_2", "1.5"), Result::SUCCESS,
           kExchangeSections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // Units above one may be fractional and nothing is rounded: 1.5 x 3 = 4.5 leaves 1.5
             // of 6, and 1.5 x 1 is given. These values are exact in a double, so plain equality
             // works.
             EXPECT_EQ(Count(s, "WEAPON_RACHEL_1"), 1.5);
             EXPECT_EQ(Count(s, "WEAPON_RACHEL_2"), 1.5);
             ExpectCounter(answer, s, "WEAPON_RACHEL_1", "WEAPON_RACHEL_2", 1.5);
           }},
          {"the pet row wins over the item row", [](BaseDataBase& s) { Give(s, "SOUL_P", 2); },
           Exchange("SOUL_P", "PET_B", "1"), Result::SUCCESS, kExchangeSections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // With PET_B as the target the same source uses the pet row, and one unit takes both
             // SOUL_P.
             EXPECT_EQ(Count(s, "SOUL_P"), 0);
             EXPECT_EQ(Count(s, "PET_B"), 1);
             ExpectCounter(answer, s, "SOUL_P", "PET_B", 1);
           }},
      });
}

// The order differs from the item exchange: units come before any key, then the product, its
// package, the package's first item, the price item's template and last the holding. Half a unit
// of an unknown product is therefore refused for its count.
TEST_F(ExchangeSpeedRequestsTest, ExchangeSoulChecksUnitsProductPackageItemsAndPriceInOrder) {
  // 25 CASH pays for two units of EX_MAGIC at 10 each but not for three.
  const auto fnCash = [](BaseDataBase& s) { Give(s, "CASH", 25); };
  RunRows(Msg::EXCHANGE_SOUL,
          {
              {"no body", {}, "", Result::NOT_ENOUGH_COUNT, {}, {}},
              {"half a unit of no product", fnCash, Soul("NO_SUCH", "0.5"), Result::NOT_ENOUGH_COUNT, {}, {}},
              {"NaN units", fnCash, Soul("EX_MAGIC", "\"NaN\""), Result::NOT_ENOUGH_COUNT, {}, {}},
              {"infinite units", fnCash, Soul("EX_MAGIC", "\"-Infinity\""), Result::NOT_ENOUGH_COUNT, {}, {}},
              {"no product", fnCash, Soul("NO_SUCH", "1"), Result::UNKNOWN_EXCHANGE, {}, {}},
              {"no package", fnCash, Soul("EX_NO_PACKAGE", "1"), Result::ITEM_PACKAGE_EMPTY, {}, {}},
              {"a package without entries", fnCash, Soul("EX_EMPTY", "1"), Result::ITEM_PACKAGE_EMPTY, {}, {}},
              {"a first entry naming no item, though the price is short too",
               {},
               Soul("EX_NO_TARGET", "1"),
               Result::UNKNOWN_ITEM,
               {},
               {}},
              {"a price item without template", fnCash, Soul("EX_NO_PRICE", "1"), Result::UNKNOWN_ITEM, {}, {}},
              {"price short", fnCash, Soul("EX_MAGIC", "3"), Result::NOT_ENOUGH_ITEM, {}, {}},
              {"the first entry's most, whatever the product's limit, level and cost type", fnCash,
               Soul("EX_MAGIC", "2"), Result::SUCCESS, kExchangeSections,
               [](const json::NodePtr& answer, BaseDataBase& s) {
                 // Two units cost 2 x 10, which leaves 5 of the 25.
                 EXPECT_EQ(Count(s, "CASH"), 5);
                 // Each unit gives the first entry's MAX, so two units give 2 x 3 = 6 and the
                 // result does not vary between runs.
                 EXPECT_EQ(Count(s, "MAGIC_STONE"), 6);
                 // The second entry has a RATE of 90 and still yields nothing, which shows that no
                 // draw takes place.
                 EXPECT_EQ(Count(s, "ORE"), 0);
                 EXPECT_EQ(Rewards(answer), (Entries{{1, "MAGIC_STONE", 6}}));
                 // A single reason, because the price is the one premium-currency change of the
                 // request.
                 EXPECT_EQ(CashReasons::s_listReason, std::vector<std::string>{"ExchangeSoul: E_ITEM_PACKAGE_ITEM"});
                 // The counter is kept for the price item and the item received; the product key
                 // EX_MAGIC is not part of it.
                 ExpectCounter(answer, s, "CASH", "MAGIC_STONE", 2);
               }},
          });
}

// Sends several requests to one store, unlike the tables, because a counter's total can be seen
// only across requests.
TEST_F(ExchangeSpeedRequestsTest, ThePairsCounterAddsUpAndEachTargetOfOnePriceKeepsItsOwn) {
  Give(Store(), "CASH", 100);
  Give(Store(), "WEAPON_RACHEL_1", 9);
  // The values are product keys, and Soul turns each into a body for one unit.
  for (const char* szBody : {"EX_MAGIC", "EX_MAGIC", "EX_ORE"}) {
    ASSERT_EQ(ResultOf(Send(Msg::EXCHANGE_SOUL, json::Parse(Soul(szBody, "1")).m_Node)), Result::SUCCESS);
  }
  ASSERT_EQ(ResultOf(Send(Msg::EXCHANGE_ITEM, json::Parse(Exchange("WEAPON_RACHEL_1", "WEAPON_RACHEL_2", "1")).m_Node)),
            Result::SUCCESS);
  // Moves the clock by 50 ticks between the two weapon exchanges, so ExpectCounter can tell a
  // renewed LAST_EXCHANGE_TICKS from the first one.
  VornaTimeManager::Instance()->_RefreshTime(kExchangeSpeedRequestsNow + 50);
  const json::NodePtr answer =
      Send(Msg::EXCHANGE_ITEM, json::Parse(Exchange("WEAPON_RACHEL_1", "WEAPON_RACHEL_2", "2")).m_Node);
  // One unit and then two make 3. The answer must name this counter alone, although the store
  // holds two others from the earlier requests.
  ExpectCounter(answer, Store(), "WEAPON_RACHEL_1", "WEAPON_RACHEL_2", 3);
  EXPECT_DOUBLE_EQ(Exchanges(Store()).GetInstanceData("CASH", "MAGIC_STONE")->EXCHANGE_COUNT(), 2);
  EXPECT_DOUBLE_EQ(Exchanges(Store()).GetInstanceData("CASH", "ORE")->EXCHANGE_COUNT(), 1);
  // Four kinds of request body would not matter here; pairs do: CASH to MAGIC_STONE, CASH to ORE,
  // and the weapon pair.
  EXPECT_EQ(Exchanges(Store()).GetInstanceDataList().size(), 3u);
  // Two EX_MAGIC at 10 and one EX_ORE at 1 take 21 of the 100.
  EXPECT_EQ(Count(Store(), "CASH"), 79);
  EXPECT_EQ(Count(Store(), "ORE"), 4);
}

// The free x2 purchase is expected to carry the same sections as the paid x3 one, ITEM_UPDATE
// included.
const std::vector<Body> kSpeedBuySections = {Body::SPEED_UPDATE, Body::ITEM_UPDATE, Body::MISSION_UPDATE};

TEST_F(ExchangeSpeedRequestsTest, SpeedBuyFillsTheRowsBankForItsPriceOrFree) {
  RunRows(
      Msg::SPEED_BUY,
      {
          {"no such speed", {}, SpeedKey(2), Result::UNKNOWN_SPEED_TYPE, {}, {}},
          {"a negative speed", {}, SpeedKey(-1), Result::UNKNOWN_SPEED_TYPE, {}, {}},
          {"x3 one short", [](BaseDataBase& s) { Give(s, "CASH", 119); }, SpeedKey(1), Result::NOT_ENOUGH_ITEM, {}, {}},
          {"x3 for its price", [](BaseDataBase& s) { Give(s, "CASH", 130); }, SpeedKey(1), Result::SUCCESS,
           kSpeedBuySections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // The row costs 120, so 130 leaves 10; the row before it holds 119 and is refused.
             EXPECT_EQ(Count(s, "CASH"), 10);
             EXPECT_EQ(CashReasons::s_listReason, std::vector<std::string>{"SPEED_BUY Cost TRIPLE"});
             // The explicit string_view looks the bank up by its SPEED_INFO key. The update test
             // below passes a number to find a bank by id.
             const SpeedInstanceData* pBank = Banks(s).GetInstanceData(std::string_view("TRIPLE"));
             ASSERT_NE(pBank, nullptr);
             // The bank holds the row's MINUTE as ticks, and SPEED does not multiply it: x3 and x2
             // both store 18,000,000,000.
             EXPECT_EQ(pBank->REST_TICKS(), kHalfHour);
             EXPECT_EQ(UpdatedIds(answer, Body::SPEED_UPDATE), std::vector<std::string>{pBank->UNIQUE_ID_STRING()});
           }},
          {"x2 free, to a player without the price", [](BaseDataBase&) { CashReasons::s_listReason.clear(); },
           SpeedKey(0), Result::SUCCESS, kSpeedBuySections,
           [](const json::NodePtr&, BaseDataBase& s) {
             // This row gives no items, so its preparation clears the reasons itself. Otherwise
             // the entry left by the x3 row would still be in the static list.
             EXPECT_TRUE(CashReasons::s_listReason.empty());
             const SpeedInstanceData* pBank = Banks(s).GetInstanceData(std::string_view("DOUBLE"));
             ASSERT_NE(pBank, nullptr);
             EXPECT_EQ(pBank->REST_TICKS(), kHalfHour);
           }},
      });
}

// 240 CASH covers exactly two purchases at 120, and the second one must add 18,000,000,000 ticks
// to the bank the first one made.
TEST_F(ExchangeSpeedRequestsTest, BuyingTheSameBoostTwiceFillsOneBank) {
  Give(Store(), "CASH", 240);
  for (int n = 0; n < 2; ++n)
    ASSERT_EQ(ResultOf(Send(Msg::SPEED_BUY, json::Parse(SpeedKey(1)).m_Node)), Result::SUCCESS);
  ASSERT_EQ(Banks(Store()).GetInstanceDataList().size(), 1u);
  EXPECT_EQ(Banks(Store()).GetInstanceData(std::string_view("TRIPLE"))->REST_TICKS(), 36'000'000'000);
}

TEST_F(ExchangeSpeedRequestsTest, SpeedUpdateKeepsTheClientsRestAndSkipsWhatItCannotUse) {
  // 501 holds 100 ticks and 502 holds 200; the checks see whether either moved or was flagged.
  const auto fnBanks = [](BaseDataBase& s) {
    // The ids are fixed because the reports below name 501 and 502 in their text.
    Bank(s, 501, "DOUBLE", 100);
    Bank(s, 502, "TRIPLE", 200);
  };
  // The two numbers are the rests expected after the request, for 501 and then 502. A bank the
  // report does not change keeps its 100 or 200.
  struct stCase {
    const char* m_pName;
    std::string m_strBody;
    int64_t m_lDouble;
    int64_t m_lTriple;
  };
  // A rest is taken when it is a whole, non-negative JSON number that fits 64 bits and sits
  // directly under the id of a held bank. It may rise as well as fall, and 0 is valid. Anything
  // else is skipped for that member alone, so 501 still takes its 7 between two unusable
  // neighbours.
  const std::vector<stCase> listCase = {
      {"lowered and raised, both kept", Report(R"({"501": {"REST": 40}, "502": {"REST": 9000}})"), 40, 9000},
      {"drained to nothing", Report(R"({"501": {"REST": 0}})"), 0, 200},
      {"no body", "", 100, 200},
      {"no object", Report(R"([{"REST": 1}])"), 100, 200},
      {"a member named 0", Report(R"({"0": {"REST": 5}})"), 100, 200},
      {"names that are no ids", Report(R"({"abc": {"REST": 5}, "501x": {"REST": 5}, " 501": {"REST": 5}})"), 100, 200},
      {"an id not held", Report(R"({"999": {"REST": 5}})"), 100, 200},
      {"a value that is no object", Report(R"({"501": 5, "502": "40"})"), 100, 200},
      {"a negative rest", Report(R"({"501": {"REST": -1}})"), 100, 200},
      {"a fractional rest", Report(R"({"501": {"REST": 40.5}})"), 100, 200},
      {"a rest past 64 bits", Report(R"({"501": {"REST": 99999999999999999999}})"), 100, 200},
      {"a rest as text", Report(R"({"501": {"REST": "40"}})"), 100, 200},
      {"no rest, or one nested", Report(R"({"501": {"X": {"REST": 5}}, "502": {"REST": {"REST": 5}}})"), 100, 200},
      {"one usable member among others", Report(R"({"0": {"REST": 1}, "501": {"REST": 7}, "999": {"REST": 1}})"), 7,
       200},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_pName);
    // A new server for each case brings both banks back to 100 and 200 and keeps a change from
    // leaking into the next case.
    MakeServer(true);
    fnBanks(Store());
    // An empty text stands for a request without a body, which is sent as a null node and not
    // parsed.
    const json::NodePtr answer =
        Send(Msg::SPEED_UPDATE, c.m_strBody.empty() ? nullptr : json::Parse(c.m_strBody).m_Node);
    ASSERT_TRUE(answer);
    // Accepted and skipped reports get the same empty answer, so the banks have to be read to see
    // what happened.
    EXPECT_EQ(answer->ToString(), "{}") << "no section and no result";
    for (const auto& [lID, lRest] : {std::pair<int64_t, int64_t>{501, c.m_lDouble}, {502, c.m_lTriple}}) {
      const SpeedInstanceData* pBank = Banks(Store()).GetInstanceData(lID);
      ASSERT_NE(pBank, nullptr);
      EXPECT_EQ(pBank->REST_TICKS(), lRest) << lID;
      // A taken report is owed to the store, never echoed to the client.
      EXPECT_FALSE(pBank->MODIFIER()) << lID;
      // The expected flag is derived from whether the rest differs from its start. In the drained
      // case 501 goes from 100 to 0 and is flagged, while 502 stays at 200 and is not. A new case
      // should therefore not report a bank's starting value.
      EXPECT_EQ(pBank->FRESH_DATA(), lRest != (lID == 501 ? 100 : 200)) << lID;
    }
    EXPECT_EQ(Banks(Store()).GetInstanceDataList().size(), 2u) << "no bank is made";
  }
}

}  // namespace
