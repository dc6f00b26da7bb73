// The mailbox requests of the local game server: one mail received with its reward paid by kind,
// every plain mail received at once, and the reward list folded so each key shows once. Refused
// rows are checked by the table fixture to change nothing at all.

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
#include "missions/PostBoxInstanceManager.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/ServerGrants.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopRegistration.h"
#include "support/TestRuntime.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;
using Entries = std::vector<std::tuple<int, std::string, double>>;

// Mail refreshes the clock to this moment, so delete times and pass starts can be given as exact
// distances from it.
constexpr int64_t kPostBoxRequestsNow = test_runtime::kStartTicks;
// A tick is 100 nanoseconds, so 60 seconds are 600,000,000 ticks. A day is 864,000,000,000 of
// them, far beyond 32 bits, so the sums have to stay in int64_t.
constexpr int64_t kMinute = 600'000'000LL;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;
// The request body below repeats this number as text. 901 serves as the id of a mail that does not
// exist.
constexpr int64_t kMailID = 900;

// BOX_LOST and SPEED_LOST name a package that the package table does not have. They show that an
// item which must be opened is refused when there is nothing to draw from.
constexpr const char* kPostBoxRequestsItems = R"({"S": {
  "CASH": {"TYPE": 1002, "GROUP": "CASH"}, "ORE": {"TYPE": 1003, "GROUP": "ORE"},
  "BOX": {"TYPE": 1100, "GROUP": "BOXES", "PACKAGE_NAME": "IP_BOX", "PACKAGE_COUNT": 1},
  "BOX_LOST": {"TYPE": 1100, "PACKAGE_NAME": "IP_NONE", "PACKAGE_COUNT": 1},
  "SPEED": {"TYPE": 6000, "PACKAGE_NAME": "IP_SPEED", "PACKAGE_COUNT": 1},
  "SPEED_LOST": {"TYPE": 6000, "PACKAGE_NAME": "IP_NONE", "PACKAGE_COUNT": 1},
  "AUTO": {"TYPE": 6001, "PACKAGE_NAME": "IP_AUTO", "PACKAGE_COUNT": 1}}})";

// MIN equals MAX and each package has one entry, so every draw is fixed: 4 ORE from a box, 3 from
// a product. SPEED_HOURS and AUTO_DAYS are no item templates; their counts are used as amounts of
// time.
constexpr const char* kPostBoxRequestsPackages = R"({
  "IP_BOX": [{"TYPE": 1, "DATA_ID": "ORE", "MIN": 4, "MAX": 4, "RATE": 100}],
  "IP_SPEED": [{"TYPE": 1, "DATA_ID": "SPEED_HOURS", "MIN": 2, "MAX": 2, "RATE": 100}],
  "IP_AUTO": [{"TYPE": 1, "DATA_ID": "AUTO_DAYS", "MIN": 1, "MAX": 1, "RATE": 100}],
  "IP_PRODUCT": [{"TYPE": 1, "DATA_ID": "ORE", "MIN": 3, "MAX": 3, "RATE": 100}]})";

// P_LEVEL differs from P_ORE by an account level that the test account does not reach. P_GONE is
// used by the rows but left out here.
constexpr const char* kPostBoxRequestsShop = R"({"A": {
  "P_ORE": {"COST_ID": "CASH", "COST_COUNT": 10, "PACKAGE_NAME": "IP_PRODUCT", "PACKAGE_COUNT": 1},
  "P_LEVEL": {"COST_ID": "CASH", "COST_COUNT": 10, "ACCOUNT_LEVEL": 99, "PACKAGE_NAME": "IP_PRODUCT"}}})";

// An hour drawn from a speed item is worth 30 minutes in the bank, so the fixed draw of 2 gives 60
// minutes per item.
constexpr const char* kPostBoxRequestsSpeed = R"({"SPEED_INFO": {"TRIPLE": {"SPEED": 3, "MINUTE": 30}}})";
constexpr const char* kAuto = R"({"AUTO_INFO": {"DAY": {"DAYS": 3}}})";

// What the feature records behind the grants hold; the grants reach them through the fake below.
struct stWorld {
  // Falls with each AddTomb, so a later mail in the same request meets the space that earlier ones
  // left.
  int32_t m_nTombRest = 10;
  // The calls in the order they came. Most checks compare the whole list, so an unexpected extra
  // call fails as well.
  std::vector<std::string> m_listCall;
  // Read and written by the grants, so the second run of an auto item builds on the end set by the
  // first.
  int64_t m_lAutoEnd = 0;
  bool m_bPass = false;
  // The pass covers m_nPassDays from this start. Moving the start later is how a running pass is
  // made longer.
  int64_t m_lPassStart = 0;
  int32_t m_nPassDays = 7;
};
stWorld g_World;

// Answers from g_World and writes back to it, because the object itself is moved into the registry
// and is out of the tests' reach.
class FakeContent final : public IGrantContent {
 public:
  bool GetDuplicateReward(eItemType, const std::string&, std::string&, double&) const override { return false; }
  bool GetLevelUpAutoEnd(PacketChangeSet&, int64_t& lEndTicks) override {
    lEndTicks = g_World.m_lAutoEnd;
    return true;
  }
  void SetLevelUpAutoEnd(PacketChangeSet&, int64_t lEndTicks) override { g_World.m_lAutoEnd = lEndTicks; }
  // Logged apart from the adding of time, which makes it visible that a record is ensured even
  // when no time goes into the bank.
  void EnsureSpeedRecord(PacketChangeSet&, const std::string& strKey) override {
    g_World.m_listCall.push_back("bank " + strKey);
  }
  void AddSpeedTicks(PacketChangeSet&, const std::string& strKey, int64_t lTicks) override {
    // Whole minutes, with any rest cut off, keep the log readable.
    g_World.m_listCall.push_back("bank " + strKey + " +" + std::to_string(lTicks / kMinute) + "min");
  }
  bool FindTripleSpeedPass(const BaseDataBase&, const stSpeedInfo&, int64_t& lStartTicks,
                           int32_t& nDays) const override {
    // Start and days are filled in even when the answer is false, so a caller must go by the
    // return value.
    lStartTicks = g_World.m_lPassStart;
    nDays = g_World.m_nPassDays;
    return g_World.m_bPass;
  }
  void SetTripleSpeedPassStart(PacketChangeSet&, const stSpeedInfo&, int64_t lStartTicks) override {
    g_World.m_lPassStart = lStartTicks;
  }
  bool GetTombRankGroup(const std::string& strKey, int32_t& nRankGroup) const override {
    nRankGroup = 1;
    return strKey == "TOMB";
  }
  bool AddTomb(PacketChangeSet&, const std::string& strKey, int32_t) override {
    --g_World.m_nTombRest;
    g_World.m_listCall.push_back("tomb " + strKey);
    return true;
  }
  int32_t GetTombRestCount(const BaseDataBase&) const override { return g_World.m_nTombRest; }
  int32_t GetCampaignFindTombGroup(int32_t) const override { return 0; }
  std::string DrawTombOfGroup(int32_t, int32_t) const override { return ""; }
};

// Logs just two kinds of progress, an item got and an item group used. The empty overrides leave
// the other reports out of the log.
class ItemReasons final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet&, const std::string& strKey, double dCount) override {
    g_World.m_listCall.push_back("got " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupUse(PacketChangeSet&, const std::string& strGroup, double) override {
    g_World.m_listCall.push_back("used " + strGroup);
  }
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
};

class PostBoxRequestsTest : public PacketTableFixture {
 protected:
  // The shop types and handlers are registered besides the mailbox ones because a mail can carry a
  // shop product.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, kPostBoxRequestsItems},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kPostBoxRequestsPackages},
                {VornaString::SHOP_TEMPLATE, kPostBoxRequestsShop},
                {VornaString::SPEED_INFO, kPostBoxRequestsSpeed},
                {VornaString::AUTO_INFO, kAuto}});
    VornaTimeManager::Instance()->_RefreshTime(kPostBoxRequestsNow);
    RegisterShopInstanceTypes();
    RegisterMissionsInstanceTypes();
    RegisterShopPacketHandlers();
    RegisterMissionsPacketHandlers();
    GrantContent::Register(std::make_unique<FakeContent>());
    GrantMissionProgress::Register(std::make_unique<ItemReasons>());
    g_World = stWorld{};
    MakeServer(true);
  }
  void TearDown() override {
    // The registry is reached through static calls and lasts beyond this fixture. Each name gets a
    // factory that makes no manager, so stores made by later tests do not carry these records.
    for (const char* szName : {"MissionInstanceManager", "PostBoxInstanceManager", "DailyPassInstanceManager",
                               "AttendanceInstanceManager", "BreezeMissionInstanceManager", "QuizInstanceManager"}) {
      InstanceManagerRegistry::Register(szName, [] { return std::unique_ptr<BaseInstanceManager>(); });
    }
    PacketTableFixture::TearDown();
  }

  static PostBoxInstanceManager& Mailbox(BaseDataBase& store) { return *store.GetManager<PostBoxInstanceManager>(); }
  // A settled mail of that id: owed to nobody. The first mail of a row starts it with a valid
  // clock and fresh feature records.
  static void Mail(BaseDataBase& store, int64_t lID, ePostRewardType eType, const char* szKey, double dCount,
                   int64_t lDelete = kPostBoxRequestsNow + kDay) {
    // An empty mailbox marks the first mail of a row. Changes to the clock or to g_World must
    // therefore come after the first Mail call, or they are reset here.
    if (Mailbox(store).DIC_POSTBOX_INSTANCE_DATA().Size() == 0) {
      VornaTimeManager::Instance()->_RefreshTime(kPostBoxRequestsNow);
      g_World = stWorld{};
    }
    auto pMail = std::make_unique<PostBoxInstanceData>(lID);
    pMail->Set("T", "D", static_cast<int32_t>(eType), szKey, dCount, lDelete);
    // Set comes first and the marks are cleared after it, before the mail is moved into the
    // mailbox, so the setup leaves nothing to be saved or sent.
    pMail->MODIFIER(false);
    pMail->FRESH_DATA(false);
    ASSERT_TRUE(Mailbox(store).AddInstanceData(std::move(pMail)));
  }
  // The key is kept as a pointer until the row runs, so it has to be a string literal.
  static std::function<void(BaseDataBase&)> One(ePostRewardType eType, const char* szKey, double dCount) {
    return [=](BaseDataBase& store) { Mail(store, kMailID, eType, szKey, dCount); };
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  static Entries Rewards(const json::NodePtr& answer) {
    Entries listEntry;
    const json::NodePtr list = answer ? answer->Get(GetPacketBodyTypeName(Body::ARRAY_DATA_1)) : nullptr;
    // A missing list and an empty one both come back as no entries. The checks for Entries{} do
    // not tell the two apart.
    if (!list) return listEntry;
    for (const json::NodePtr& entry : list->Elements()) {
      listEntry.emplace_back(static_cast<int>(entry->Get("TYPE")->AsLong()), entry->Get("TEMPLATE")->AsString(),
                             entry->Get("COUNT")->AsDouble());
    }
    return listEntry;
  }
  // The mail is gone and owed to the store and the client as deleted.
  static void ExpectReceived(BaseDataBase& store) {
    EXPECT_EQ(Mailbox(store).GetInstanceData(kMailID), nullptr);
    // Compares the full list of owed deletions, so a second deleted mail would fail too.
    EXPECT_EQ(Mailbox(store).DBDeleteDataEnumerable(), std::vector<int64_t>{kMailID});
  }
};

const std::string kBody = R"({"LONG_DATA_1": {"LONG": 900}})";
// Expected for every paid mail, even one received for nothing. A shop product adds SHOP_UPDATE to
// these.
const std::vector<Body> kMailSections = {Body::ITEM_UPDATE, Body::MISSION_UPDATE, Body::POSTBOX_UPDATE};

// A mail is removed only after its reward could be paid; a refused one stays in the mailbox. A
// mail whose key is empty or unknown as an item, or whose count is 0, is not refused but received
// without a reward, so it cannot stay forever.
TEST_F(PostBoxRequestsTest, OneMailIsCheckedThenPaidByItsKind) {
  using Type = ePostRewardType;
  // An empty list asserts that nothing was granted or reported while the mail was still removed.
  auto fnCalls = [](std::vector<std::string> listCall) {
    return [listCall](const json::NodePtr&, BaseDataBase& store) {
      EXPECT_EQ(g_World.m_listCall, listCall);
      ExpectReceived(store);
    };
  };
  // Halves go to the even neighbour: 2.5 tombs become 2 and 3.5 become 4, so neither cutting off
  // nor rounding up would pass both rows. Three tombs with two free places are refused as a whole;
  // none is stored.
  RunRows(
      Msg::POST_BOX_RECV,
      {
          {"the clock is not valid",
           [](BaseDataBase& s) {
             // Mail refreshes the clock for the first mail, so the clock is made invalid after it.
             Mail(s, kMailID, Type::ITEM, "CASH", 5), VornaTimeManager::Instance()->LAST_REQUEST_TICKS(0);
           },
           kBody,
           Result::NETWORK_DISCONNECTED,
           {},
           {}},
          {"no such mail",
           One(Type::ITEM, "CASH", 5),
           R"({"LONG_DATA_1": {"LONG": 901}})",
           Result::UNKNOWN_POSTBOX,
           {},
           {}},
          {"received already",
           [](BaseDataBase& s) {
             Mail(s, kMailID, Type::ITEM, "CASH", 5);
             Mailbox(s).GetInstanceData(kMailID)->RECV_COMPLETE(true);
             // The mark is cleared again because the mail was changed after Mail had settled it.
             Mailbox(s).GetInstanceData(kMailID)->MODIFIER(false);
           },
           kBody,
           Result::ALREADY_RECV_POSTBOX,
           {},
           {}},
          {"deleted a tick ago",
           [](BaseDataBase& s) { Mail(s, kMailID, Type::ITEM, "CASH", 5, kPostBoxRequestsNow - 1); },
           kBody,
           Result::EXPIRATION_DATE,
           {},
           {}},
          {"due this very tick: still paid",
           [](BaseDataBase& s) { Mail(s, kMailID, Type::ITEM, "CASH", 5, kPostBoxRequestsNow); }, kBody,
           Result::SUCCESS, kMailSections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // The delete time equals the current tick and the mail is still paid, while one tick
             // earlier is refused. The last valid tick is the delete time itself.
             EXPECT_EQ(Count(s, "CASH"), 5);
             EXPECT_EQ(Rewards(answer), Entries{}) << "a plain item lists nothing";
             ExpectReceived(s);
           }},
          {"3 tombs, 2 free places",
           [](BaseDataBase& s) { Mail(s, kMailID, Type::TOMB, "TOMB", 3), g_World.m_nTombRest = 2; },
           kBody,
           Result::TOMB_STORAGE_NOT_REST,
           {},
           {}},
          {"2.5 tombs are 2", One(Type::TOMB, "TOMB", 2.5), kBody, Result::SUCCESS, kMailSections,
           fnCalls({"tomb TOMB", "tomb TOMB"})},
          {"3.5 tombs are 4", One(Type::TOMB, "TOMB", 3.5), kBody, Result::SUCCESS, kMailSections,
           fnCalls({"tomb TOMB", "tomb TOMB", "tomb TOMB", "tomb TOMB"})},
          {"a product that is gone", One(Type::SHOP, "P_GONE", 1), kBody, Result::UNKNOWN_SHOP_ITEM, {}, {}},
          {"a product above the account level", One(Type::SHOP, "P_LEVEL", 1), kBody, Result::NOT_ENOUGH_LEVEL, {}, {}},
          {"a product: one purchase counted and granted",
           One(Type::SHOP, "P_ORE", 1),
           kBody,
           Result::SUCCESS,
           {Body::ITEM_UPDATE, Body::MISSION_UPDATE, Body::POSTBOX_UPDATE, Body::SHOP_UPDATE},
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // The row gives no CASH although P_ORE costs 10, so a product from a mail is granted
             // without its price.
             EXPECT_EQ(Count(s, "ORE"), 3);
             EXPECT_EQ(Rewards(answer), (Entries{{1, "ORE", 3}}));
             const ShopInstanceData* pState =
                 s.GetManager<ShopInstanceManager>()->GetInstanceData(std::string_view("P_ORE"));
             ASSERT_NE(pState, nullptr);
             // The mail goes through the purchase record like a bought product, so it counts as a
             // purchase there.
             EXPECT_EQ(pState->TOTAL_BUY_COUNT(), 1);
             ExpectReceived(s);
           }},
          {"a box whose package is gone", One(Type::ITEM, "BOX_LOST", 1), kBody, Result::ITEM_PACKAGE_EMPTY, {}, {}},
          {"two boxes: two draws, listed once", One(Type::ITEM, "BOX", 2), kBody, Result::SUCCESS, kMailSections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // Two draws of 4 ORE make 8, and the answer folds them into a single entry.
             EXPECT_EQ(Count(s, "ORE"), 8);
             EXPECT_EQ(Count(s, "BOX"), 0) << "a box is opened, not kept";
             EXPECT_EQ(Rewards(answer), (Entries{{1, "ORE", 8}}));
             // The use of the group is reported after the contents of the boxes were granted.
             EXPECT_EQ(g_World.m_listCall.back(), "used BOXES");
             ExpectReceived(s);
           }},
          {"a speed item without its package: no bank made",
           One(Type::ITEM, "SPEED_LOST", 1),
           kBody,
           Result::ITEM_PACKAGE_EMPTY,
           {},
           {}},
          {"2 speed items, the pass ended: 2 x 2 h x 30 min in the bank",
           [](BaseDataBase& s) {
             // The pass is set up after Mail, which clears g_World for the first mail.
             Mail(s, kMailID, Type::ITEM, "SPEED", 2);
             g_World.m_bPass = true;
             // A pass of 7 days that started 7 days ago ends exactly now and already counts as
             // ended, so the time goes to the bank.
             g_World.m_lPassStart = kPostBoxRequestsNow - 7 * kDay;
           },
           kBody, Result::SUCCESS, kMailSections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // The item runs twice. Each run ensures the record and then adds 2 x 30 = 60 minutes.
             EXPECT_EQ(g_World.m_listCall, (std::vector<std::string>{"bank TRIPLE", "bank TRIPLE +60min", "bank TRIPLE",
                                                                     "bank TRIPLE +60min"}));
             EXPECT_EQ(g_World.m_lPassStart, kPostBoxRequestsNow - 7 * kDay);
             // The entry shows 2, not the 4 hours that both runs drew together.
             EXPECT_EQ(Rewards(answer), (Entries{{1, "SPEED_HOURS", 2}}));
             EXPECT_EQ(Count(s, "SPEED"), 0);
             ExpectReceived(s);
           }},
          {"an auto item of 1.5 runs twice", One(Type::ITEM, "AUTO", 1.5), kBody, Result::SUCCESS, kMailSections,
           [](const json::NodePtr& answer, BaseDataBase& s) {
             // 1.5 is rounded to two runs of 3 days each. The stored end was 0, long past, so the
             // first run counts from now and the second adds to its result.
             EXPECT_EQ(g_World.m_lAutoEnd, kPostBoxRequestsNow + 2 * 3 * kDay);
             // The list shows the mail's own count of 1.5, although two runs were made from it.
             EXPECT_EQ(Rewards(answer), (Entries{{1, "AUTO_DAYS", 1.5}}));
             ExpectReceived(s);
           }},
          {"an item without template: received for nothing", One(Type::ITEM, "NO_SUCH", 5), kBody, Result::SUCCESS,
           kMailSections, fnCalls({})},
          {"an empty key: received for nothing", One(Type::TOMB, "", 5), kBody, Result::SUCCESS, kMailSections,
           fnCalls({})},
          {"a count of 0: received for nothing", One(Type::SHOP, "P_GONE", 0), kBody, Result::SUCCESS, kMailSections,
           fnCalls({})},
          {"a product with no grant registered",
           [](BaseDataBase& s) { Mail(s, kMailID, Type::SHOP, "P_ORE", 1), GrantShopProduct::Register(nullptr); },
           kBody,
           Result::UNKNOWN_SHOP_ITEM,
           {},
           {}},  // last: the grant stays away for the rows after it
      });
}

// A single request outside the table, with a pass that began 2 of its 7 days ago and is still
// running.
TEST_F(PostBoxRequestsTest, ASpeedItemLengthensARunningTriplePassInstead) {
  Mail(Store(), kMailID, ePostRewardType::ITEM, "SPEED", 2);
  g_World.m_bPass = true;
  g_World.m_lPassStart = kPostBoxRequestsNow - 2 * kDay;
  ASSERT_EQ(ResultOf(Send(Msg::POST_BOX_RECV, json::Parse(kBody).m_Node)), Result::SUCCESS);
  // Each of the two items moves the start 2 hours later, so the pass ends 4 hours later. Here an
  // hour counts in full and not as the 30 minutes it is worth in the bank.
  EXPECT_EQ(g_World.m_lPassStart, kPostBoxRequestsNow - 2 * kDay + 2 * 2 * kHour) << "twice by 2 h";
  EXPECT_EQ(g_World.m_listCall, (std::vector<std::string>{"bank TRIPLE", "bank TRIPLE"})) << "no bank time";
}

// The first receipt removes the mail, so repeating the same request finds nothing and the 5 CASH
// are not paid again.
TEST_F(PostBoxRequestsTest, ASecondReceiptFindsNoMail) {
  Mail(Store(), kMailID, ePostRewardType::ITEM, "CASH", 5);
  EXPECT_EQ(ResultOf(Send(Msg::POST_BOX_RECV, json::Parse(kBody).m_Node)), Result::SUCCESS);
  EXPECT_EQ(ResultOf(Send(Msg::POST_BOX_RECV, json::Parse(kBody).m_Node)), Result::UNKNOWN_POSTBOX);
  EXPECT_EQ(Count(Store(), "CASH"), 5);
}

// Goes through the mailbox and takes what can be paid without opening anything. A mail that cannot
// be paid is passed over and does not make the request fail.
TEST_F(PostBoxRequestsTest, ReceiveAllPaysThePlainMailsAndLeavesTheRest) {
  using Type = ePostRewardType;
  BaseDataBase& store = Store();
  Mail(store, 1, Type::ITEM, "CASH", 5);
  Mail(store, 2, Type::TOMB, "TOMB", 2);
  Mail(store, 3, Type::TOMB, "TOMB", 2);  // 1 free place left by then
  Mail(store, 4, Type::SHOP, "P_ORE", 1);
  Mail(store, 5, Type::ITEM, "BOX", 1);
  Mail(store, 6, Type::ITEM, "SPEED", 1);
  Mail(store, 7, Type::ITEM, "AUTO", 1);
  Mail(store, 8, Type::ITEM, "ORE", 2, kPostBoxRequestsNow - 1);
  Mail(store, 9, Type::ITEM, "NO_SUCH", 1);
  Mail(store, 10, Type::ITEM, "ORE", 0);
  // Set after the mails, since the first of them resets g_World. Mail 2 uses two of the three
  // places; mail 3 then needs two, finds one and stays whole.
  g_World.m_nTombRest = 3;
  const json::NodePtr answer = Send(Msg::POST_BOX_ALL_RECV, nullptr);
  ASSERT_EQ(ResultOf(answer), Result::SUCCESS);
  EXPECT_EQ(SectionsOf(answer), (std::vector<Body>{Body::ITEM_UPDATE, Body::MISSION_UPDATE, Body::POSTBOX_UPDATE}));
  EXPECT_EQ(Rewards(answer), Entries{});
  EXPECT_EQ(Count(store, "CASH"), 5);
  // The calls come in the order of the mail ids, and mail 3 leaves no tomb call behind.
  EXPECT_EQ(g_World.m_listCall, (std::vector<std::string>{"got CASH 5", "tomb TOMB", "tomb TOMB"}));
  std::vector<int64_t> listLeft;
  for (const auto& [lID, pMail] : Mailbox(store).DIC_POSTBOX_INSTANCE_DATA()) listLeft.push_back(lID);
  // Kept are the tombs without space, the product, the items that have to be opened (box, speed
  // and auto) and mail 8, which expired one tick ago and is neither paid nor deleted.
  EXPECT_EQ(listLeft, (std::vector<int64_t>{3, 4, 5, 6, 7, 8}));
  // Mails 9 and 10 carry an unknown item and a count of 0. They pay nothing but are deleted like
  // the paid ones.
  EXPECT_EQ(Mailbox(store).DBDeleteDataEnumerable(), (std::vector<int64_t>{1, 2, 9, 10}));

  // Six mails are still there, so the refusal comes from the clock and not from an empty mailbox.
  VornaTimeManager::Instance()->LAST_REQUEST_TICKS(0);
  EXPECT_EQ(ResultOf(Send(Msg::POST_BOX_ALL_RECV, nullptr)), Result::NETWORK_DISCONNECTED);
}

TEST(PostBoxMergeTest, EachKeyOnceInTheOrderOfItsFirstEntry) {
  auto fnList = [](const char* szJson) { return json::Parse(szJson).m_Node; };
  // The 7 is no reward entry and is skipped without ending the merge. The two entries for A become
  // 2 + 3 = 5 at the place of the first.
  const json::NodePtr merged = ServerGrants::_MergePackageInstance(fnList(
      R"([{"TYPE": 1, "TEMPLATE": "A", "COUNT": 2}, 7, {"TYPE": 2, "TEMPLATE": "T", "COUNT": 1},
          {"TYPE": 1, "TEMPLATE": "A", "COUNT": 3}])"));
  EXPECT_EQ(merged->ToString(),
            fnList(R"([{"TYPE":1,"TEMPLATE":"A","COUNT":5},{"TYPE":2,"TEMPLATE":"T","COUNT":1}])")->ToString());
  // A missing list gives an empty one, so the caller always gets a list back.
  EXPECT_EQ(ServerGrants::_MergePackageInstance(nullptr)->ToString(), "[]");

  // Into a target list: a list, or one entry.
  const json::NodePtr target = fnList(R"([{"TYPE": 2, "TEMPLATE": "T", "COUNT": 1}])");
  // This form changes the target in place. A has no entry there yet and is appended at the end.
  ServerGrants::_MergePackageInstance(target, fnList(R"([{"TYPE": 1, "TEMPLATE": "A", "COUNT": 2}])"));
  // The second argument may be a bare entry instead of a list. Entries are matched by TEMPLATE
  // alone: T comes in with TYPE 1, is added to the T of TYPE 2 as 1 + 4 = 5, and the target keeps
  // its own TYPE.
  ServerGrants::_MergePackageInstance(target, fnList(R"({"TYPE": 1, "TEMPLATE": "T", "COUNT": 4})"));
  EXPECT_EQ(target->ToString(),
            fnList(R"([{"TYPE":2,"TEMPLATE":"T","COUNT":5},{"TYPE":1,"TEMPLATE":"A","COUNT":2}])")->ToString());
}

}  // namespace
