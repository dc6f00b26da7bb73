// The secret shop's requests (rolling the lists, buying a listed product, clearing the badge) and
// the loot requests (the wheel in force, one spin, many spins, opening chests) of the local game
// server. Refused rows are checked by the table fixture to change nothing at all.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceManagerRegistry.h"
#include "data/ItemInstanceManager.h"
#include "data/StatType.h"
#include "data/UserData.h"
#include "platform/Services.h"
#include "platform/common/DateTime.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopProductGrant.h"
#include "shop/ShopRegistration.h"
#include "support/TestRuntime.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;
using Entries = std::vector<std::tuple<int, std::string, double>>;

// 2025-03-12; the secret shop and the three-ticket wheel run through March, other wheels follow
// month by month, and from August nothing is in force.
constexpr int64_t kSecretShopWheelRequestsNow = test_runtime::kStartTicks;
// Length of one day in clock ticks, so the offsets below can be written as plain day counts.
constexpr int64_t kDay = DateTime::kTicksPerDay;
// Thirty days on from 12 March is 11 April, inside the range of the wheel whose package does not
// exist. The secret shop's range has ended by then.
constexpr int64_t kApril = kSecretShopWheelRequestsNow + 30 * kDay;
// 11 May, inside the range of the wheel that spins without tickets.
constexpr int64_t kMay = kSecretShopWheelRequestsNow + 60 * kDay;
// 10 June, inside the range of the list entry that names W_GONE, a template the wheel table does
// not hold.
constexpr int64_t kJune = kSecretShopWheelRequestsNow + 90 * kDay;
// 9 August, past the last END_DATE of both the secret shop and the wheel list. Rows that need
// nothing in force move the clock here.
constexpr int64_t kAugust = kSecretShopWheelRequestsNow + 150 * kDay;

// ORE doubles as the item that exists but is no chest. The two broken chests each fail for one
// reason: CHEST_NO_COUNT names a real package with a count of 0, CHEST_NO_PACKAGE has a count but
// names a package that is not in the package table. A PACKAGE_COUNT of 2 does not double what a
// chest gives: three CHESTs are expected to yield 3 ore, not 6.
constexpr const char* kSecretShopWheelRequestsItems = R"({"S": {
  "GOLD": {"TYPE": 1001}, "CASH": {"TYPE": 1002}, "ORE": {"TYPE": 1003}, "BONE": {"TYPE": 1008},
  "RESET": {"TYPE": 6002}, "WHEEL_TICKET": {"TYPE": 1404},
  "CHEST": {"TYPE": 1000, "PACKAGE_NAME": "IP_CHEST", "PACKAGE_COUNT": 2},
  "EVENT_CHEST": {"TYPE": 4002, "PACKAGE_NAME": "IP_CHEST", "PACKAGE_COUNT": 1},
  "BONE_CHEST": {"TYPE": 5000, "PACKAGE_NAME": "IP_BONE", "PACKAGE_COUNT": 2},
  "CHEST_NO_COUNT": {"TYPE": 1000, "PACKAGE_NAME": "IP_CHEST", "PACKAGE_COUNT": 0},
  "CHEST_NO_PACKAGE": {"TYPE": 1000, "PACKAGE_NAME": "IP_NONE", "PACKAGE_COUNT": 1}}})";

// Each product isolates one rule. S_ONCE has a limit of one purchase and costs 10 CASH, S_FREE has
// no limit and no price, S_REAL needs a receipt and must leave its 5 CASH uncharged, S_LEVEL needs
// account level 3, and S_NEXT appears just in the next list of the player's record. Changing a
// price or limit here changes the numbers the rows expect.
constexpr const char* kSecretShopWheelRequestsShop = R"({"A": {
  "S_ONCE": {"BUY_TYPE": 1, "BUY_COUNT": 1, "COST_TYPE": 0, "COST_ID": "CASH", "COST_COUNT": 10, "RENEWAL_VERSION": 2},
  "S_FREE": {"BUY_COUNT": 0, "COST_TYPE": 1, "PACKAGE_NAME": "IP_ORE", "PACKAGE_COUNT": 1},
  "S_REAL": {"COST_TYPE": 2, "COST_ID": "CASH", "COST_COUNT": 5, "PACKAGE_NAME": "IP_ORE", "PACKAGE_COUNT": 1},
  "S_LEVEL": {"COST_TYPE": 1, "ACCOUNT_LEVEL": 3},
  "S_NEXT": {"COST_TYPE": 1}}})";

// A roll costs 20 CASH when no ticket is held, which is why the rows give 19, 20 or 25. The
// required condition value of 5 is one above the 4 stored in the player's record, so a refresh
// that counted a clear by mistake would show up.
constexpr const char* kSecretShop = R"({"SECRET_SHOP_TEMPLATE": [
    {"START_DATE": "2025-03-01", "END_DATE": "2025-03-31", "PACKAGE_NAME": "IP_SECRET", "PACKAGE_COUNT": 2,
     "REQUIRE_CONDITION_VALUE": 5}],
  "PUBLIC": [{"REFRESH_ITEM_TKEY": "CASH", "REFRESH_ITEM_COUNT": 20}]})";

// One wheel per month, so moving the clock picks the case. W_THREE asks for 3 tickets a spin,
// W_NO_PACKAGE asks for 1 but names a package that is absent, and W_GONE is listed without a
// template. The ticket price of 3 matters to the single spin alone; the many-spins request charges
// one ticket per spin.
constexpr const char* kWheels = R"({"ROULETTE_LIST": [
    {"START_DATE": "2025-03-01", "END_DATE": "2025-03-31", "APPLY_TEMPLATE": "W_THREE"},
    {"START_DATE": "2025-04-01", "END_DATE": "2025-04-30", "APPLY_TEMPLATE": "W_NO_PACKAGE"},
    {"START_DATE": "2025-05-01", "END_DATE": "2025-05-31", "APPLY_TEMPLATE": "W_FREE"},
    {"START_DATE": "2025-06-01", "END_DATE": "2025-06-30", "APPLY_TEMPLATE": "W_GONE"}],
  "ROULETTE_TEMPLATE": {
    "W_THREE": {"REQUIRE_ITEM_TKEY": "WHEEL_TICKET", "REQUIRE_ITEM_COUNT": 3, "PACKAGE_NAME": "IP_WHEEL"},
    "W_NO_PACKAGE": {"REQUIRE_ITEM_TKEY": "WHEEL_TICKET", "REQUIRE_ITEM_COUNT": 1, "PACKAGE_NAME": "IP_NONE"},
    "W_FREE": {"REQUIRE_ITEM_TKEY": "", "REQUIRE_ITEM_COUNT": 1, "PACKAGE_NAME": "IP_WHEEL"}}})";

// Only ungrouped entries, so every draw is known: a wheel turn gives 5 gold (a gold entry, paid
// as an item), a chest 1 ore (its gold entry is not paid), a bone chest 4 bones and 1 ore.
constexpr const char* kSecretShopWheelRequestsPackages = R"({
  "IP_SECRET": [{"TYPE": 6, "DATA_ID": "S_FREE", "MIN": 1, "MAX": 1}, {"TYPE": 6, "DATA_ID": "S_ONCE", "MIN": 1, "MAX": 1}],
  "IP_ORE": [{"TYPE": 1, "DATA_ID": "ORE", "MIN": 2, "MAX": 2}],
  "IP_WHEEL": [{"TYPE": 3, "DATA_ID": "GOLD", "MIN": 5, "MAX": 5}],
  "IP_CHEST": [{"TYPE": 1, "DATA_ID": "ORE", "MIN": 1, "MAX": 1}, {"TYPE": 3, "DATA_ID": "GOLD", "MIN": 9, "MAX": 9}],
  "IP_BONE": [{"TYPE": 1, "DATA_ID": "BONE", "MIN": 4, "MAX": 4}, {"TYPE": 1, "DATA_ID": "ORE", "MIN": 1, "MAX": 1}]})";

// Stands in for the mission system and records item gains. The recorded list is static because the
// object itself is handed over to the registry, and the tests still need to read and clear it
// afterwards. The other hooks do nothing, so those events leave no trace here.
class MissionCounter final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet&, const std::string& strItemKey, double dCount) override {
    s_listGet.emplace_back(strItemKey, dCount);
  }
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
  static inline std::vector<std::pair<std::string, double>> s_listGet;
};

// Keeps the message text of each tracking record in arrival order. The list is emptied in SetUp
// but not between rows of one test, so rows look at its last entry rather than its first.
class SecretShopWheelRequestsCashReasons final : public IGrantTracking {
 public:
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override {
    s_listReason.push_back(dicRecord->Get("MessageType")->AsString());
  }
  static inline std::vector<std::string> s_listReason;
};

// Supplies the team bonus that bone chests read. It answers for TEAM_1 and gives null for any
// other team. The table is static so that a row can change the bonus after the source has been
// registered.
class BoneBonus final : public ITeamStatSource {
 public:
  const FactorTable* GetTeamStat(eTeamType eTeam) const override {
    return eTeam == eTeamType::TEAM_1 ? &s_Table : nullptr;
  }
  static inline FactorTable s_Table;
};

// The answer's reward entries as (type, key, count).
Entries Rewards(const json::NodePtr& answer) {
  Entries listEntry;
  // The answer leaves this array out when nothing was granted, so a missing node is read as an
  // empty list and not as an error.
  const json::NodePtr list = answer->Get(GetPacketBodyTypeName(Body::ARRAY_DATA_1));
  if (!list) return listEntry;
  for (size_t n = 0; n < list->Size(); ++n) {
    const json::NodePtr entry = list->At(n);
    listEntry.emplace_back(static_cast<int>(entry->Get("TYPE")->AsLong()), entry->Get("TEMPLATE")->AsString(),
                           entry->Get("COUNT")->AsDouble());
  }
  return listEntry;
}

// Gives null when the answer has no such slot, which lets a test check that a slot was left out.
// Callers that read a value from it must know it is present.
json::NodePtr Slot(const json::NodePtr& answer, Body eSlot) { return answer->Get(GetPacketBodyTypeName(eSlot)); }

// Prepares tables, clock, hooks and a server for each test, and offers helpers that write player
// state straight into the store, bypassing the requests under test. Helpers that change the store
// leave change marks behind, so Settle has to run between them and the request.
class SecretShopWheelRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // The stage's auto-play record, left registered by a test before this one, would edit a section of its own.
    InstanceManagerRegistry::Register("AutoInstanceManager", [] { return std::unique_ptr<BaseInstanceManager>(); });
    LoadTables({{VornaString::ITEM_TEMPLATE, kSecretShopWheelRequestsItems},
                {VornaString::SHOP_TEMPLATE, kSecretShopWheelRequestsShop},
                {VornaString::SECRET_SHOP_TEMPLATE, kSecretShop},
                {VornaString::ROULETTE_TEMPLATE, kWheels},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kSecretShopWheelRequestsPackages}});
    // Puts the clock in March, where both the secret shop and the three-ticket wheel are in force.
    // Tests that send a request without going through Rows rely on this.
    VornaTimeManager::Instance()->_RefreshTime(kSecretShopWheelRequestsNow);
    RegisterShopInstanceTypes();
    GrantMissionProgress::Register(std::make_unique<MissionCounter>());
    MissionCounter::s_listGet.clear();
    GrantTracking::Register(std::make_unique<SecretShopWheelRequestsCashReasons>());
    SecretShopWheelRequestsCashReasons::s_listReason.clear();
    // The table is static and would otherwise carry a bonus over from an earlier test.
    BoneBonus::s_Table = FactorTable();
    UserData::TeamStats::Register(std::make_unique<BoneBonus>());
    auto pStore = std::make_unique<services::LocalStorePurchases>();
    // The raw pointer is taken before ownership moves to the platform services. It stays usable as
    // long as this store remains registered there, and each SetUp replaces it.
    m_pStore = pStore.get();
    platform::Services::SetStorePurchases(std::move(pStore));
    RegisterShopPacketHandlers();
    // The server is made last, once the tables, clock, hooks and packet handlers are all in place.
    MakeServer(true);
  }

  // Every row starts at the fixture's now on a valid clock; a row's own set-up may move it.
  void Rows(Msg eType, std::vector<stPacketRow> listRow) {
    for (stPacketRow& row : listRow) {
      // Wraps the row's own set-up in one that first resets the shared state. The old function is
      // moved into the capture before the new one is assigned to the same member, so the wrapper
      // calls the original and not itself.
      row.m_fnSetUp = [fnSetUp = std::move(row.m_fnSetUp)](BaseDataBase& s) {
        // An earlier row may have moved the clock to another month or made it invalid, and the
        // clock is shared by all rows.
        VornaTimeManager::Instance()->_RefreshTime(kSecretShopWheelRequestsNow);
        MissionCounter::s_listGet.clear();
        // Rows written with {} have no set-up, and calling an empty std::function would throw.
        if (fnSetUp) fnSetUp(s);
        // Must come after the row's set-up: it clears the marks left by that set-up, so that what
        // is marked as changed afterwards comes from the request.
        Settle(s);
      };
    }
    RunRows(eType, listRow);
  }

  static ItemInstanceManager& Items(BaseDataBase& store) { return *store.GetManager<ItemInstanceManager>(); }
  static double Count(BaseDataBase& store, const char* szKey) { return Items(store).GetItemCount(szKey); }
  // A failed ASSERT leaves just this helper, not the calling test, so the test goes on and its
  // later checks fail too.
  static void Give(BaseDataBase& store, const char* szKey, double dCount) {
    ASSERT_TRUE(Items(store).IncreaseItem(szKey, dCount));
  }
  // Marks the whole store as unchanged: the flag on each manager, then the changed and fresh flags
  // on each of its records. Counts and other values are untouched.
  static void Settle(BaseDataBase& store) {
    for (BaseInstanceManager* pManager : store.GetManagerData()) {
      pManager->MODIFIER(false);
      for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
        pData->MODIFIER(false);
        pData->FRESH_DATA(false);
      }
    }
  }
  // The player's secret shop from its store form.
  static void Secret(BaseDataBase& store, const char* szRecord) {
    // The record is built from the same JSON form in which it is stored, then handed to the
    // manager, which owns it from there on.
    auto pShop = std::make_unique<SecretShopInstanceData>();
    ASSERT_TRUE(pShop->Parse(json::Parse(szRecord).m_Node));
    ASSERT_TRUE(store.GetManager<SecretShopInstanceManager>()->AddInstanceData(std::move(pShop)));
  }
  // Null when the player has no secret shop record; one row depends on this to show that an
  // ordinary purchase creates none.
  static SecretShopInstanceData* SecretOf(BaseDataBase& store) {
    return store.GetManager<SecretShopInstanceManager>()->GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  }
  // Writes the current, next and after-next lists as one line so a single comparison covers all of
  // them. Each entry reads key:SHOP_COUNT/BUY_COUNT and each list ends with a bar, so an empty
  // list leaves a lone bar. A current list with S_ONCE sold once and two empty lists gives
  // "S_ONCE:1/1 | | | ". The player must have a record.
  static std::string Lists(BaseDataBase& store) {
    const SecretShopInstanceData* pShop = SecretOf(store);
    std::string strText;
    for (const auto* pList : {&pShop->LIST_SECRET_SHOP_DATA(), &pShop->LIST_NEXT_SECRET_SHOP_DATA(),
                              &pShop->LIST_AFTER_NEXT_SECERT_SHOP_DATA()}) {
      for (const stSecretShopData& entry : *pList) {
        strText += entry.SHOP_TKEY + ":" + std::to_string(static_cast<int>(entry.SHOP_COUNT)) + "/" +
                   std::to_string(entry.BUY_COUNT) + " ";
      }
      strText += "| ";
    }
    return strText;
  }
  // Adds a purchase state as if the product had been bought before. The two counts are separate on
  // purpose: nBuy is what the purchase limit is tested against, nTotal is the running total that
  // missions are told. The product must exist in the shop table and have no state yet.
  static void Bought(BaseDataBase& store, const char* szKey, int32_t nBuy, int32_t nTotal) {
    auto pState = ShopInstanceManager::CreateInstanceData(ShopProductGrant::FindProduct(szKey));
    pState->BUY_COUNT(nBuy);
    pState->TOTAL_BUY_COUNT(nTotal);
    ASSERT_TRUE(store.GetManager<ShopInstanceManager>()->AddInstanceData(std::move(pState)));
  }
  // Null for a product that has no purchase state. A first successful purchase creates one.
  static ShopInstanceData* State(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ShopInstanceManager>()->GetInstanceData(std::string_view(szKey));
  }
  // Builds the request body: the product or chest key in STRING_DATA_1 and, if given, the receipt
  // in STRING_DATA_2. The texts are inserted without escaping, so they must not contain quotes or
  // backslashes.
  static std::string Key(const std::string& strKey, const std::string& strReceipt = "") {
    std::string strBody = R"("STRING_DATA_1": {"STRING": ")" + strKey + "\"}";
    if (!strReceipt.empty()) strBody += R"(, "STRING_DATA_2": {"STRING": ")" + strReceipt + "\"}";
    return "{" + strBody + "}";
  }
  // The count is inserted as raw JSON text, not as a number, so a row can send 2.5 as well as a
  // quoted "NaN" or "Infinity", which JSON has no number form for.
  static std::string Spins(const std::string& strCount) { return R"({"DOUBLE_DATA_1": {"DOUBLE": )" + strCount + "}}"; }

  // Not owned; used to issue receipts that the purchase check will accept.
  services::LocalStorePurchases* m_pStore = nullptr;
};

// A shop with its badge on, four unsold entries in the current list, one in the next and none
// after that. The empty third list matters to the refresh test, which checks what a roll does with
// it.
constexpr const char* kShopRecord = R"({"ID": "7", "CON_V": 4, "REDPOINT_TYPE": 1,
    "SHOP_DATA": [{"SHOP_TKEY": "S_ONCE"}, {"SHOP_TKEY": "S_FREE"}, {"SHOP_TKEY": "S_REAL"}, {"SHOP_TKEY": "S_LEVEL"}],
    "NEXT_SHOP_DATA": [{"SHOP_TKEY": "S_NEXT"}]})";
// The same shop once S_ONCE and S_FREE were bought from it.
constexpr const char* kSoldRecord = R"({"ID": "7", "REDPOINT_TYPE": 1,
    "SHOP_DATA": [{"SHOP_TKEY": "S_ONCE", "SHOP_COUNT": 1, "BUY_COUNT": 1},
                  {"SHOP_TKEY": "S_FREE", "SHOP_COUNT": 1, "BUY_COUNT": 1}]})";

// Sections a successful refresh must carry: the shop record that was rolled and the item that paid
// for it.
const std::vector<Body> kRefreshSections = {Body::SECRET_SHOP_UPDATE, Body::ITEM_UPDATE};

// The rows combine failures to pin the order of the checks. A short price with an invalid clock
// reports the price, so the price is tested before the clock. The later rows hold the full 20
// CASH, so they reach the clock, the shop in force and the player's record in turn.
TEST_F(SecretShopWheelRequestsTest, RefreshChecksPriceClockShopAndRecordInOrderThenRollsForTheTicketFirst) {
  // Makes a set-up with the player's record and the given amount of CASH. An amount of 0 gives no
  // item at all.
  auto fnCash = [](double dCash) {
    return [dCash](BaseDataBase& s) {
      Secret(s, kShopRecord);
      if (dCash > 0) Give(s, "CASH", dCash);
    };
  };
  // Holding any amount of RESET selects the ticket as payment. Half a ticket is then too little,
  // and the request is refused even though 20 CASH would have covered the roll.
  Rows(Msg::SECRET_REFRESH,
       {
           {"no ticket and the price short", fnCash(19), "", Result::NOT_ENOUGH_ITEM, {}, {}},
           {"a part ticket cannot pay for the roll it chooses",
            [](BaseDataBase& s) { Secret(s, kShopRecord), Give(s, "RESET", 0.5), Give(s, "CASH", 20); },
            "",
            Result::NOT_ENOUGH_ITEM,
            {},
            {}},
           {"clock invalid and the price short",
            [](BaseDataBase& s) { Secret(s, kShopRecord), VornaTimeManager::Instance()->LAST_REQUEST_TICKS(0); },
            "",
            Result::NOT_ENOUGH_ITEM,
            {},
            {}},
           {"clock invalid and payable",
            [fnCash](BaseDataBase& s) { fnCash(20)(s), VornaTimeManager::Instance()->LAST_REQUEST_TICKS(0); },
            "",
            Result::NETWORK_DISCONNECTED,
            {},
            {}},
           {"no shop in force",
            [fnCash](BaseDataBase& s) { fnCash(20)(s), VornaTimeManager::Instance()->_RefreshTime(kAugust); },
            "",
            Result::UNKNOWN_TEMPLATE,
            {},
            {}},
           {"no record", [](BaseDataBase& s) { Give(s, "CASH", 20); }, "", Result::UNKNOWN_INSTANCE, {}, {}},
           {"one ticket and no refresh item: the ticket is taken",
            [](BaseDataBase& s) { Secret(s, kShopRecord), Give(s, "RESET", 1); }, "", Result::SUCCESS, kRefreshSections,
            [](const json::NodePtr& answer, BaseDataBase& s) {
              EXPECT_EQ(Count(s, "RESET"), 0);
              // The four old entries are gone and S_NEXT has moved up to the current list. The
              // after-next list was empty before the roll, and the next list still holds S_NEXT.
              // The new roll lands in the after-next list, with both entries of IP_SECRET in table
              // order and nothing sold.
              EXPECT_EQ(Lists(s), "S_NEXT:0/0 | S_NEXT:0/0 | S_FREE:0/0 S_ONCE:0/0 | ");
              EXPECT_EQ(UpdatedIds(answer, Body::SECRET_SHOP_UPDATE), std::vector<std::string>{"7"});
            }},
           {"the price paid keeps the badge and the clears counted", fnCash(25), "", Result::SUCCESS, kRefreshSections,
            [](const json::NodePtr&, BaseDataBase& s) {
              // 25 held less the price of 20.
              EXPECT_EQ(Count(s, "CASH"), 5);
              EXPECT_EQ(SecretShopWheelRequestsCashReasons::s_listReason.back(),
                        "SECRET_REFRESH Secret Shop Refresh CASH");
              EXPECT_EQ(SecretOf(s)->REDPOINT_TYPE(), eRedPointType::YES);
              // Still the 4 from the stored record: a paid refresh neither resets the count nor
              // adds to it.
              EXPECT_EQ(SecretOf(s)->CONDITION_VALUE(), 4);
            }},
       });
}

// The player has no mission, mail, pass, tomb or auto records here.
const std::vector<Body> kBuySections = {Body::CHARACTER_UPDATE, Body::ITEM_UPDATE, Body::SECRET_SHOP_UPDATE,
                                        Body::SHOP_UPDATE};

// An entry can be bought once from the player's list, whatever the product's own limit says. The
// refusal code for a sold entry depends on the rest: with a limit and a purchase state that has
// reached it, the answer is SHOP_ITEM_BUY_MAX, otherwise the entry simply counts as not on offer.
TEST_F(SecretShopWheelRequestsTest, BuyTakesEachListedEntryOnceAfterItsChecks) {
  auto fnListed = [](double dCash) {
    return [dCash](BaseDataBase& s) {
      Secret(s, kShopRecord);
      if (dCash > 0) Give(s, "CASH", dCash);
    };
  };
  // Each refused row passes the checks it is not about. S_LEVEL has no price, so CASH cannot be
  // the cause, and "price short" holds 9 of the 10 needed for a product that is listed and unsold.
  Rows(Msg::SECRET_BUY,
       {
           {"no body", fnListed(10), "", Result::UNKNOWN_SHOP_ITEM, {}, {}},
           {"unknown product", fnListed(10), Key("S_NONE"), Result::UNKNOWN_SHOP_ITEM, {}, {}},
           {"no shop in force",
            [fnListed](BaseDataBase& s) { fnListed(10)(s), VornaTimeManager::Instance()->_RefreshTime(kAugust); },
            Key("S_ONCE"),
            Result::UNKNOWN_SHOP_ITEM,
            {},
            {}},
           {"below the level, though listed", fnListed(0), Key("S_LEVEL"), Result::NOT_ENOUGH_LEVEL, {}, {}},
           {"only in the next list", fnListed(0), Key("S_NEXT"), Result::UNKNOWN_SHOP_ITEM, {}, {}},
           {"price short", fnListed(9), Key("S_ONCE"), Result::NOT_ENOUGH_ITEM, {}, {}},
           {"sold, with a state and a limit of 1",
            [](BaseDataBase& s) { Secret(s, kSoldRecord), Bought(s, "S_ONCE", 1, 1), Give(s, "CASH", 10); },
            Key("S_ONCE"),
            Result::SHOP_ITEM_BUY_MAX,
            {},
            {}},
           {"sold, with a limit but no state",
            [](BaseDataBase& s) { Secret(s, kSoldRecord), Give(s, "CASH", 10); },
            Key("S_ONCE"),
            Result::UNKNOWN_SHOP_ITEM,
            {},
            {}},
           {"sold, without a limit",
            [](BaseDataBase& s) { Secret(s, kSoldRecord), Bought(s, "S_FREE", 1, 1); },
            Key("S_FREE"),
            Result::UNKNOWN_SHOP_ITEM,
            {},
            {}},
           {"a real-money product without a verified receipt",
            fnListed(10),
            Key("S_REAL", "forged"),
            Result::CONDITION_FAILED,
            {},
            {}},
           {"never bought: no limit test, the entry is sold and the price taken", fnListed(10), Key("S_ONCE"),
            Result::SUCCESS, kBuySections,
            [](const json::NodePtr& answer, BaseDataBase& s) {
              // Just the bought entry changes, from 0/0 to 1/1. It stays in the list as sold
              // instead of being removed, and the next list is left alone.
              EXPECT_EQ(Lists(s), "S_ONCE:1/1 S_FREE:0/0 S_REAL:0/0 S_LEVEL:0/0 | S_NEXT:0/0 | | ");
              // The player had no state for S_ONCE before, so this one was created by the
              // purchase.
              const ShopInstanceData* pState = State(s, "S_ONCE");
              ASSERT_NE(pState, nullptr);
              EXPECT_EQ(pState->BUY_COUNT(), 1);
              EXPECT_EQ(pState->TOTAL_BUY_COUNT(), 1);
              EXPECT_EQ(pState->LAST_BUY_TICKS(), kSecretShopWheelRequestsNow);
              // Matches the RENEWAL_VERSION of 2 that S_ONCE has in the shop table.
              EXPECT_EQ(pState->REWARD_STEP(), 2);
              EXPECT_EQ(Count(s, "CASH"), 0);
              EXPECT_EQ(SecretShopWheelRequestsCashReasons::s_listReason.back(), "SECRET_BUY S_ONCE");
              EXPECT_EQ(UpdatedIds(answer, Body::SECRET_SHOP_UPDATE), std::vector<std::string>{"7"});
              EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), nullptr) << "left out when empty";
            }},
           {"missions count every purchase of the product so far",
            [fnListed](BaseDataBase& s) { fnListed(0)(s), Bought(s, "S_FREE", 0, 7); }, Key("S_FREE"), Result::SUCCESS,
            kBuySections,
            [](const json::NodePtr& answer, BaseDataBase& s) {
              // 7 earlier purchases plus this one. The limit count started at 0 in the same state,
              // which shows that the two are kept apart.
              EXPECT_EQ(State(s, "S_FREE")->TOTAL_BUY_COUNT(), 8);
              // The mission hook gets the new total of 8, not an increase of 1. Reading the first
              // record also pins that the product is reported before any other gain.
              EXPECT_EQ(MissionCounter::s_listGet.front(), (std::pair<std::string, double>{"S_FREE", 8}));
              // One draw of IP_ORE, whose minimum and maximum are both 2.
              EXPECT_EQ(Rewards(answer), (Entries{{1, "ORE", 2}}));
            }},
           {"without a record it keeps an ordinary product's limit",
            [](BaseDataBase& s) { Bought(s, "S_ONCE", 1, 1), Give(s, "CASH", 10); },
            Key("S_ONCE"),
            Result::SHOP_ITEM_BUY_MAX,
            {},
            {}},
           {"without a record it sells as an ordinary product",
            {},
            Key("S_NEXT"),
            Result::SUCCESS,
            kBuySections,
            [](const json::NodePtr&, BaseDataBase& s) {
              // Selling an ordinary product must not create a secret shop record.
              EXPECT_EQ(SecretOf(s), nullptr);
              EXPECT_EQ(State(s, "S_NEXT")->BUY_COUNT(), 1);
            }},
       });
}

// The counterpart of the "forged" row: the same product and the same CASH, but with a receipt
// issued by the registered store.
TEST_F(SecretShopWheelRequestsTest, ARealMoneyProductIsGrantedForAVerifiedReceiptWithoutACharge) {
  Secret(Store(), kShopRecord);
  Give(Store(), "CASH", 10);
  // Rows does this for its own rows; a test that sends directly has to do it by hand after
  // preparing the store.
  Settle(Store());
  const std::string strReceipt = m_pStore->IssueReceipt("S_REAL");
  const json::NodePtr answer = Send(Msg::SECRET_BUY, json::Parse(Key("S_REAL", strReceipt)).m_Node);
  ASSERT_EQ(ResultOf(answer), Result::SUCCESS);
  EXPECT_EQ(Rewards(answer), (Entries{{1, "ORE", 2}}));
  // S_REAL lists a cost of 5 CASH, yet all 10 remain, because the receipt stands for the payment.
  EXPECT_EQ(Count(Store(), "CASH"), 10);
  EXPECT_EQ(Lists(Store()), "S_ONCE:0/0 S_FREE:0/0 S_REAL:1/1 S_LEVEL:0/0 | S_NEXT:0/0 | | ");
}

TEST_F(SecretShopWheelRequestsTest, TheBadgeGoesOffOnce) {
  Rows(Msg::SECRET_REDPOINT_REFRESH,
       {
           {"no shop in force",
            [](BaseDataBase& s) { Secret(s, kShopRecord), VornaTimeManager::Instance()->_RefreshTime(kAugust); },
            "",
            Result::UNKNOWN_TEMPLATE,
            {},
            {}},
           {"no record", {}, "", Result::UNKNOWN_INSTANCE, {}, {}},
       });
  // The success case is sent by hand because two requests have to hit the same store one after the
  // other. It also needs the clock in March: the row just above resets it, whereas the August row
  // would leave no shop in force.
  Secret(Store(), kShopRecord);
  Settle(Store());
  const json::NodePtr answer = Send(Msg::SECRET_REDPOINT_REFRESH, nullptr);
  ASSERT_EQ(ResultOf(answer), Result::SUCCESS);
  EXPECT_EQ(SectionsOf(answer), std::vector<Body>{Body::SECRET_SHOP_UPDATE});
  EXPECT_EQ(SecretOf(Store())->REDPOINT_TYPE(), eRedPointType::NO);
  const std::string strBefore = Snapshot(Store());
  // With the badge already off there is nothing to clear, and the request is refused with the same
  // code as a missing record.
  EXPECT_EQ(ResultOf(Send(Msg::SECRET_REDPOINT_REFRESH, nullptr)), Result::UNKNOWN_INSTANCE) << "the second in a row";
  EXPECT_EQ(Snapshot(Store()), strBefore);
}

TEST_F(SecretShopWheelRequestsTest, TheWheelInForceIsToldAndNoneGivesItsCode) {
  // SetUp left the clock in March, so the wheel in force is W_THREE.
  const json::NodePtr answer = Send(Msg::ROULETTE_REQUEST, nullptr);
  ASSERT_EQ(ResultOf(answer), Result::SUCCESS);
  const json::NodePtr dicWheel = Slot(answer, Body::DICTIONARY_DATA_1);
  ASSERT_TRUE(dicWheel) << answer->ToString();
  // Compares the whole text, so the order of the keys is part of what is checked. Both times are
  // the ticks of the dates in the wheel list, with no day added to the end date.
  EXPECT_EQ(dicWheel->ToString(), R"({"START_TIME":)" + std::to_string(DateTime::FromDate(2025, 3, 1).Ticks()) +
                                      R"(,"END_TIME":)" + std::to_string(DateTime::FromDate(2025, 3, 31).Ticks()) +
                                      R"(,"TEMPLATE":"W_THREE","VALID_DATE":true})");
  // Asking about the wheel changes nothing of the player's, so no update section may be present.
  EXPECT_TRUE(SectionsOf(answer).empty());

  for (const Msg eType : {Msg::ROULETTE_REQUEST, Msg::ROULETTE_START, Msg::ROULETTE_ATONCE_START}) {
    SCOPED_TRACE(GetPacketMessageTypeName(eType));
    // A fresh server for each request type, so tickets given in one pass do not pile up in the
    // next.
    MakeServer(true);
    VornaTimeManager::Instance()->_RefreshTime(kAugust);
    // Ten tickets would pay for any of these requests, which rules out a shortage as the reason
    // for the refusal. The body likewise carries a valid count of 1 for the request that needs
    // one.
    Give(Store(), "WHEEL_TICKET", 10);
    Settle(Store());
    const std::string strBefore = Snapshot(Store());
    EXPECT_EQ(ResultOf(Send(eType, json::Parse(Spins("1")).m_Node)), Result::UNKNOWN_ROULETTE);
    EXPECT_EQ(Snapshot(Store()), strBefore);
  }
}

// Shared by spins and chests. A spin also raises the player's use count, but that record is not
// among the sections the answer carries.
const std::vector<Body> kSpinSections = {Body::ITEM_UPDATE};

// A spin's answer: the gold won (one entry of 5 per turn, listed as the gold it is), the entry
// the wheel stops on, the tickets left and the spins counted.
std::function<void(const json::NodePtr&, BaseDataBase&)> Spun(double dGold, double dTickets, double dSpins) {
  // The expected numbers are captured by value because the check runs long after this function has
  // returned.
  return [dGold, dTickets, dSpins](const json::NodePtr& answer, BaseDataBase& s) {
    // Turns of the same prize are merged: two turns give one entry of 10 gold, not two entries of
    // 5.
    EXPECT_EQ(Rewards(answer), (Entries{{3, "GOLD", dGold}}));
    EXPECT_EQ(Slot(answer, Body::SERVER_STRING_DATA_1)->AsString(), "GOLD");
    // The stop entry shows the amount of a single prize, so it stays 5 however many turns were
    // made.
    EXPECT_EQ(Slot(answer, Body::SERVER_DOUBLE_DATA_1)->AsDouble(), 5);
    const ItemInstanceManager& items = *s.GetManager<ItemInstanceManager>();
    EXPECT_EQ(items.GetItemCount("GOLD"), dGold);
    EXPECT_EQ(items.GetItemCount("WHEEL_TICKET"), dTickets);
    // The use count grows by the number of spins asked for, not by the turns made: 2.5 spins turn
    // the wheel twice but count as 2.5.
    const InfoInstanceData* pInfo = s.GetManager<InfoInstanceManager>()->GetInstanceData(eInfoDataType::INFO_USE_COUNT);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->INFO_VALUE(), dSpins);
  };
}

// Set-up for a spin row: moves the clock to pick the wheel, then gives tickets. Rows resets the
// clock before calling it, so the time chosen here is the one the request sees.
std::function<void(BaseDataBase&)> Tickets(double dCount, int64_t lTicks = kSecretShopWheelRequestsNow) {
  return [dCount, lTicks](BaseDataBase& s) {
    VornaTimeManager::Instance()->_RefreshTime(lTicks);
    if (dCount > 0) {
      ASSERT_TRUE(s.GetManager<ItemInstanceManager>()->IncreaseItem("WHEEL_TICKET", dCount));
    }
  };
}

// A single spin pays the wheel's own price: 4 tickets less 3 leaves 1. The April row holds exactly
// the 1 ticket its wheel costs, so the missing package is the sole reason for refusal, and the
// unchanged store shows that no ticket was taken.
TEST_F(SecretShopWheelRequestsTest, OneSpinCostsTheWheelsTicketsAndAWheelWithoutItsPackageTakesNone) {
  Rows(Msg::ROULETTE_START,
       {
           {"a wheel whose template is gone", Tickets(3, kJune), "", Result::UNKNOWN_ROULETTE, {}, {}},
           {"three tickets a spin, two held", Tickets(2), "", Result::NOT_ENOUGH_ITEM, {}, {}},
           {"no package: refused before the charge", Tickets(1, kApril), "", Result::ITEM_PACKAGE_EMPTY, {}, {}},
           {"a spin", Tickets(4), "", Result::SUCCESS, kSpinSections, Spun(5, 1, 1)},
           {"a wheel without a ticket spins free", Tickets(0, kMay), "", Result::SUCCESS, kSpinSections, Spun(5, 0, 1)},
       });
}

TEST_F(SecretShopWheelRequestsTest, ManySpinsTakeOneTicketEachAndTurnNRoundedHalvesToEven) {
  // The count is checked for more than being positive: NaN, both infinities and 100001 are refused
  // as well. The last of these is sent with 200000 tickets held, so the refusal comes from the
  // bound and not from a shortage.
  Rows(
      Msg::ROULETTE_ATONCE_START,
      {
          {"more spins than tickets", Tickets(2), Spins("3"), Result::NOT_ENOUGH_ITEM, {}, {}},
          {"no package: refused before the charge", Tickets(5, kApril), Spins("2"), Result::ITEM_PACKAGE_EMPTY, {}, {}},
          {"no body", Tickets(5), "", Result::NOT_ENOUGH_COUNT, {}, {}},
          {"half a spin rounds to none", Tickets(5), Spins("0.5"), Result::NOT_ENOUGH_COUNT, {}, {}},
          {"a negative count would add tickets", Tickets(5), Spins("-2"), Result::NOT_ENOUGH_COUNT, {}, {}},
          {"not a number", Tickets(5), Spins("\"NaN\""), Result::NOT_ENOUGH_COUNT, {}, {}},
          {"minus infinity", Tickets(5), Spins("\"-Infinity\""), Result::NOT_ENOUGH_COUNT, {}, {}},
          {"infinite", Tickets(5), Spins("\"Infinity\""), Result::NOT_ENOUGH_COUNT, {}, {}},
          {"beyond the repeat bound, though held", Tickets(200000), Spins("100001"), Result::NOT_ENOUGH_COUNT, {}, {}},
          {"two spins for the two tickets a single spin cannot pay", Tickets(2), Spins("2"), Result::SUCCESS,
           kSpinSections, Spun(10, 0, 2)},
          {"2.5 takes 2.5 tickets and turns twice", Tickets(3), Spins("2.5"), Result::SUCCESS, kSpinSections,
           Spun(10, 0.5, 2.5)},
          {"3.5 turns four times", Tickets(4), Spins("3.5"), Result::SUCCESS, kSpinSections, Spun(20, 0.5, 3.5)},
          {"0.6 turns once", Tickets(1), Spins("0.6"), Result::SUCCESS, kSpinSections, Spun(5, 0.4, 0.6)},
          {"a free wheel takes no ticket", Tickets(0, kMay), Spins("3"), Result::SUCCESS, kSpinSections,
           Spun(15, 0, 3)},
      });
}

std::function<void(BaseDataBase&)> Chests(const char* szKey, double dCount, double dBonus = 0) {
  return [szKey, dCount, dBonus](BaseDataBase& s) {
    // Set even when the bonus is 0, because the table is static and would keep the value of an
    // earlier row.
    BoneBonus::s_Table.SetData(eStatType::CONTENT_BONE_MIMIC_BONE_PER, dBonus);
    if (dCount > 0) {
      ASSERT_TRUE(s.GetManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
    }
  };
}

// What a chest request left: its rewards and the counts of the chest, ore and bones.
std::function<void(const json::NodePtr&, BaseDataBase&)> Opened(const char* szChest, const Entries& listReward) {
  // Captures the rewards by value. The chest key is kept as a pointer, which is fine for the
  // string literals used here.
  return [szChest, listReward](const json::NodePtr& answer, BaseDataBase& s) {
    EXPECT_EQ(Rewards(answer), listReward);
    const ItemInstanceManager& items = *s.GetManager<ItemInstanceManager>();
    EXPECT_EQ(items.GetItemCount(szChest), 0) << "every chest is opened";
    // The store held none of these items before, so the count after opening must equal the reward
    // told in the answer.
    for (const auto& [nType, strKey, dCount] : listReward) EXPECT_EQ(items.GetItemCount(strKey), dCount) << strKey;
    EXPECT_EQ(items.GetItemCount("GOLD"), 0) << "a gold entry of a chest is not paid";
  };
}

// The number of turns comes from the chests held, not from the request, which names just the kind.
// Bones are scaled by the bonus in percent: 4 at 50 is 4 x 1.5 = 6. Five chests at 20 give 5 x 4 x
// 1.2 = 24; cutting each chest's 4.8 to a whole number first would give 20. Ore is not scaled.
TEST_F(SecretShopWheelRequestsTest, EveryHeldChestOfAKindOpensInOneRequest) {
  // Refusals come in two kinds: UNKNOWN_ITEM when the key names no chest, and ITEM_PACKAGE_EMPTY
  // when it does but nothing can be drawn. A holding of 0.4 falls in the second group, since it
  // does not amount to one turn.
  Rows(Msg::CHEST_OPEN,
       {
           {"no body", {}, "", Result::UNKNOWN_ITEM, {}, {}},
           {"unknown", {}, Key("NO_SUCH"), Result::UNKNOWN_ITEM, {}, {}},
           {"not a chest", Chests("ORE", 3), Key("ORE"), Result::UNKNOWN_ITEM, {}, {}},
           {"none held", {}, Key("CHEST"), Result::ITEM_PACKAGE_EMPTY, {}, {}},
           {"a part chest makes no turn", Chests("CHEST", 0.4), Key("CHEST"), Result::ITEM_PACKAGE_EMPTY, {}, {}},
           {"no package count", Chests("CHEST_NO_COUNT", 2), Key("CHEST_NO_COUNT"), Result::ITEM_PACKAGE_EMPTY, {}, {}},
           {"no package", Chests("CHEST_NO_PACKAGE", 2), Key("CHEST_NO_PACKAGE"), Result::ITEM_PACKAGE_EMPTY, {}, {}},
           {"three chests", Chests("CHEST", 3), Key("CHEST"), Result::SUCCESS, kSpinSections,
            Opened("CHEST", {{1, "ORE", 3}})},
           {"an event chest", Chests("EVENT_CHEST", 1), Key("EVENT_CHEST"), Result::SUCCESS, kSpinSections,
            Opened("EVENT_CHEST", {{1, "ORE", 1}})},
           {"a bone chest with a bonus of 50: bones 4 become 6, the ore stays", Chests("BONE_CHEST", 1, 50),
            Key("BONE_CHEST"), Result::SUCCESS, kSpinSections, Opened("BONE_CHEST", {{1, "BONE", 6}, {1, "ORE", 1}})},
           {"five bone chests with a bonus of 20", Chests("BONE_CHEST", 5, 20), Key("BONE_CHEST"), Result::SUCCESS,
            kSpinSections, Opened("BONE_CHEST", {{1, "BONE", 24}, {1, "ORE", 5}})},
           {"the bonus is for bone chests only", Chests("CHEST", 1, 50), Key("CHEST"), Result::SUCCESS, kSpinSections,
            Opened("CHEST", {{1, "ORE", 1}})},
       });
}

}  // namespace
