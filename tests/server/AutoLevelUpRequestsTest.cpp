// The auto level-up pass's purchase: the key, the product row and the price are checked in that
// order; a purchase takes the price and moves the one pass record's end by the product's days,
// from its end while it runs and from now once it has ended. Refused rows are checked by the
// table fixture to change nothing at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/AutoLevelUpPacketHandlers.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/ItemInstanceManager.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageRegistration.h"
#include "support/TestRuntime.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

constexpr int64_t kAutoBuyNow = test_runtime::kStartTicks;
// A day in ticks of 100 nanoseconds: 86,400 seconds times 10,000,000.
constexpr int64_t kDay = 864'000'000'000;

constexpr const char* kAutoItems = R"({"S": {"CASH": {"TYPE": 1002}, "ORE": {"TYPE": 1003}}})";
// Requests name a product by number: 0 buys DAY for 100 and 1 buys WEEK for 500.
constexpr const char* kAutoRows = R"({"AUTO_INFO": {
  "DAY": {"TITLE": "AUTO_TITLE_DAY", "DESC": "AUTO_DESC_DAY", "COST_TYPE": 2, "COST_ITEM_TKEY": "CASH",
          "COST_ITEM_COUNT": 100, "DAYS": 1},
  "WEEK": {"TITLE": "AUTO_TITLE_WEEK", "DESC": "AUTO_DESC_WEEK", "COST_TYPE": 2, "COST_ITEM_TKEY": "CASH",
           "COST_ITEM_COUNT": 500, "DAYS": 7}}})";

// The reasons of every premium-currency change, in order.
class AutoBuyCashReasons final : public IGrantTracking {
 public:
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override {
    s_listReason.push_back(dicRecord->Get("MessageType")->AsString());
  }
  // Static because Register takes the instance away, so tests read the list without a pointer to
  // it. It outlives a test, which is why SetUp and Give clear it.
  static inline std::vector<std::string> s_listReason;
};

class AutoLevelUpRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // Rows() is virtual so that the broken-row suite can swap the table. SetUp runs after
    // construction, so the override is the one called.
    LoadTables({{VornaString::ITEM_TEMPLATE, kAutoItems}, {VornaString::AUTO_INFO, Rows()}});
    // The clock is set to a known tick, so the tests can compare a pass's end exactly.
    VornaTimeManager::Instance()->_RefreshTime(kAutoBuyNow);
    RegisterStageInstanceTypes();
    GrantTracking::Register(std::make_unique<AutoBuyCashReasons>());
    AutoBuyCashReasons::s_listReason.clear();
    RegisterAutoLevelUpPacketHandlers();
    MakeServer(true);
  }
  virtual const char* Rows() const { return kAutoRows; }

  // Starting records owe nothing to anybody.
  static void Settle(BaseDataBase& store) {
    // Clears the marks of all managers and records in the store, so it has to follow the last
    // seeding step; a mark left behind could be taken for a change made by the request.
    for (BaseInstanceManager* pManager : store.GetManagerData()) {
      pManager->MODIFIER(false);
      for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
        pData->MODIFIER(false);
        pData->FRESH_DATA(false);
      }
    }
  }
  // Adds to the cash already held. The increase is a currency change of its own, so the reasons
  // are emptied afterwards and the list holds what the request itself causes.
  static void Give(BaseDataBase& store, double dCash) {
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem("CASH", dCash));
    Settle(store);
    AutoBuyCashReasons::s_listReason.clear();
  }
  static double Cash(BaseDataBase& store) { return store.GetManager<ItemInstanceManager>()->GetItemCount("CASH"); }
  static AutoInstanceData* Pass(BaseDataBase& store) {
    return store.GetManager<AutoInstanceManager>()->GetInstanceData(eAutoInstanceType::LEVEL_UP);
  }
  // Writes the end straight into the record. A purchase counts from now at the earliest, so an
  // already ended pass could not be set up by buying one.
  static void GivePass(BaseDataBase& store, int64_t lEnd) {
    store.GetManager<AutoInstanceManager>()->ReadData(77, lEnd, eAutoInstanceType::LEVEL_UP);
    Settle(store);
  }
  // The value goes in as raw JSON, so the caller chooses its type: "0" gives a number, "\"0\"" a
  // text and "0.5" a fraction.
  static std::string Key(const std::string& strValue) { return R"({"INT_DATA_1": {"INT": )" + strValue + "}}"; }
};

const std::vector<Body> kAutoBuySections = {Body::ITEM_UPDATE, Body::AUTO_UPDATE};

TEST_F(AutoLevelUpRequestsTest, ChecksTheKeyThenThePrice) {
  const auto fnCash = [](BaseDataBase& s) { Give(s, 600); };
  const auto fnPassEnd = [](int64_t lEnd, double dCash) {
    // The values are captured by copy because the check runs later, inside RunRows, when the
    // parameters of fnPassEnd are gone.
    return [lEnd, dCash](const json::NodePtr& answer, BaseDataBase& s) {
      EXPECT_EQ(Cash(s), dCash);
      const AutoInstanceData* pPass = Pass(s);
      ASSERT_NE(pPass, nullptr);
      EXPECT_EQ(pPass->END_TICKS(), lEnd);
      // The answer must name the very record the store now holds, and no second one.
      EXPECT_EQ(UpdatedIds(answer, Body::AUTO_UPDATE), std::vector<std::string>{pPass->UNIQUE_ID_STRING()});
      EXPECT_EQ(UpdatedIds(answer, Body::ITEM_UPDATE).size(), 1u);
    };
  };
  // The 600 cash covers either product, so the bad-key rows can fail on the key alone. The row
  // with key -1 holds no cash and still reports the key, which shows that the key is checked
  // before the price. 99 is one short of a day, 100 leaves 0, and a week takes 600 down to 100.
  RunRows(Msg::AUTO_LEVELUP_BUY,
          {
              {"no body", fnCash, "", Result::UNKNOWN_AUTO_LEVELUP, {}, {}},
              {"no key", fnCash, "{}", Result::UNKNOWN_AUTO_LEVELUP, {}, {}},
              {"a key as text", fnCash, Key("\"0\""), Result::UNKNOWN_AUTO_LEVELUP, {}, {}},
              {"a fractional key", fnCash, Key("0.5"), Result::UNKNOWN_AUTO_LEVELUP, {}, {}},
              {"a key that is no object", fnCash, R"({"INT_DATA_1": 0})", Result::UNKNOWN_AUTO_LEVELUP, {}, {}},
              {"key 2", fnCash, Key("2"), Result::UNKNOWN_AUTO_LEVELUP, {}, {}},
              {"key -1, though the price is short too", {}, Key("-1"), Result::UNKNOWN_AUTO_LEVELUP, {}, {}},
              {"a day one short", [](BaseDataBase& s) { Give(s, 99); }, Key("0"), Result::NOT_ENOUGH_ITEM, {}, {}},
              {"nothing held", {}, Key("1"), Result::NOT_ENOUGH_ITEM, {}, {}},
              {"a day for exactly its price", [](BaseDataBase& s) { Give(s, 100); }, Key("0"), Result::SUCCESS,
               kAutoBuySections, fnPassEnd(kAutoBuyNow + kDay, 0)},
              {"a week", fnCash, Key("1"), Result::SUCCESS, kAutoBuySections, fnPassEnd(kAutoBuyNow + 7 * kDay, 100)},
              {"a day onto a running pass",
               [](BaseDataBase& s) {
                 Give(s, 600);
                 // Five ticks are left to run, and they must survive: the new end is now + 5 + one
                 // day.
                 GivePass(s, kAutoBuyNow + 5);
               },
               Key("0"), Result::SUCCESS, kAutoBuySections, fnPassEnd(kAutoBuyNow + 5 + kDay, 500)},
              {"a day after a pass that ended yesterday",
               [](BaseDataBase& s) {
                 Give(s, 600);
                 // Counting from the old end would give now - one day + one day = now, a purchase
                 // worth nothing. The expected end is now + one day.
                 GivePass(s, kAutoBuyNow - kDay);
               },
               Key("0"), Result::SUCCESS, kAutoBuySections, fnPassEnd(kAutoBuyNow + kDay, 500)},
          });
}

TEST_F(AutoLevelUpRequestsTest, TwoDaysFromNoRecordMakeOnePassTwoDaysLong) {
  // Two days cost 200, so 250 leaves 50. The first purchase makes the record and ends it at now +
  // one day; the second finds it running and moves it to now + two days.
  Give(Store(), 250);
  for (int n = 0; n < 2; ++n)
    ASSERT_EQ(ResultOf(Send(Msg::AUTO_LEVELUP_BUY, json::Parse(Key("0")).m_Node)), Result::SUCCESS);
  EXPECT_EQ(Store().GetManager<AutoInstanceManager>()->GetInstanceDataList().size(), 1u);
  EXPECT_EQ(Pass(Store())->END_TICKS(), kAutoBuyNow + 2 * kDay);
  EXPECT_EQ(Cash(Store()), 50);
  // One reason per payment, ending in the product's row key. A payment split in two or left
  // unreported would change the list.
  EXPECT_EQ(AutoBuyCashReasons::s_listReason,
            (std::vector<std::string>{"AUTO_LEVELUP_BUY AutoLevelUPBuy DAY", "AUTO_LEVELUP_BUY AutoLevelUPBuy DAY"}));
}

// The managers read their tables once per test, so each broken row is a test of its own.
class AutoLevelUpBrokenRowTest : public AutoLevelUpRequestsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  const char* Rows() const override { return GetParam(); }
};

TEST_P(AutoLevelUpBrokenRowTest, CountsAsMissing) {
  Give(Store(), 600);
  // Taken after the seeding, so the comparison covers just what the request did to the store.
  const std::string strBefore = Snapshot(Store());
  // The refusal must be the one for an unknown product, even for the infinite price, which could
  // otherwise pass as cash running short.
  EXPECT_EQ(ResultOf(Send(Msg::AUTO_LEVELUP_BUY, json::Parse(Key("0")).m_Node)), Result::UNKNOWN_AUTO_LEVELUP);
  EXPECT_EQ(Snapshot(Store()), strBefore);
}

// The first five rows each spoil one field of DAY: a price that is negative, not a number or
// infinite, or a day count of zero or less. Charged as it stands, a price of -1 would add cash,
// and -3 days would pull the end back. The last row is sound but is WEEK, so key 0 must not settle
// for whichever row comes first.
INSTANTIATE_TEST_SUITE_P(
    Rows, AutoLevelUpBrokenRowTest,
    ::testing::Values(R"({"AUTO_INFO": {"DAY": {"COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": -1, "DAYS": 1}}})",
                      R"({"AUTO_INFO": {"DAY": {"COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": "NaN", "DAYS": 1}}})",
                      R"({"AUTO_INFO": {"DAY": {"COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": "Infinity", "DAYS": 1}}})",
                      R"({"AUTO_INFO": {"DAY": {"COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": 1, "DAYS": 0}}})",
                      R"({"AUTO_INFO": {"DAY": {"COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": 1, "DAYS": -3}}})",
                      R"({"AUTO_INFO": {"WEEK": {"COST_ITEM_TKEY": "CASH", "COST_ITEM_COUNT": 1, "DAYS": 7}}})"));

}  // namespace
