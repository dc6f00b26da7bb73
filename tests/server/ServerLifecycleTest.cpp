// The local game server's life over time: the delayed save, the periodic pass on real time with
// its skip count, clock check and 30 s refresh group, the live reward events, the one duplicate-login
// push, the login with the new-account preparation, and offline progress with its gold claim.
// Time is stepped; the feature folders are played by fakes that write down what they are asked.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/StateManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/InfoInstanceManager.h"
#include "data/InfoManager.h"
#include "data/InitItemManager.h"
#include "data/ItemChargeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "platform/engine/GameObject.h"
#include "server/GrantLinks.h"
#include "server/ServerLifecycleLinks.h"
#include "server/VirtualServerManager.h"
#include "support/TempFolder.h"

namespace {

using Msg = ePacketMessageType;
using Result = ePacketResult;

// Drives a VirtualServerManager by sending it messages and stepping time, then checks what it
// pushes, saves and asks of others. The fixture loads small tables, registers fakes for the links
// and the mailbox, and gives the server a stub store. Both fakes work on one stLinkWorld, which a
// test fills with their answers beforehand and reads afterwards. One listener keeps the pushes as
// text in the order they arrive. Setting the load flag by hand stands in for a login wherever the
// login itself is not under test.
constexpr int64_t kTicksPerSecond = 10'000'000;

// A store whose load finds the account (or not) at once, or fails; saves are counted with the
// real time they ran at.
class StubStore final : public BaseDataBase {
 public:
  // The user id is noted before the outcome is chosen, so a failed load leaves its trace in
  // m_listLogin too. In both branches the callback runs inside this call, without waiting for a
  // later tick.
  engine::Routine Load(std::string strUserID, std::function<void(bool)> fnComplete, bool) override {
    m_listLogin.push_back(strUserID);
    if (m_bLoadFails) {
      fnComplete(false);
      co_return;
    }
    // The flag is set before the callback, so whatever the server does inside the callback already
    // finds the store loaded. The failing branch returns earlier and leaves the flag alone.
    LOAD_COMPLETE(true);
    fnComplete(true);
  }
  bool Save() override {
    m_listSaveTimes.push_back(engine::Engine::Instance().RealTimeSinceStartup());
    return true;
  }
  bool m_bLoadFails = false;
  std::vector<std::string> m_listLogin;
  std::vector<double> m_listSaveTimes;
};

// State shared between a test and the two fakes. The fakes hold just a reference to it, so a test
// can change their answers or read their notes after it has handed the fakes themselves over to
// the registries.
struct stLinkWorld {
  int m_nShopRefreshes = 0;
  std::vector<int64_t> m_listRefreshTicks;
  std::vector<stLiveRewardEvent> m_listEvent;
  std::set<std::string> m_setCompleted;
  std::vector<std::string> m_listCompleted;
  bool m_bWarp = false;
  stWarpBonus m_warp;
  std::vector<double> m_listOffLineSeconds;
  int32_t m_nCashCost = 0;
  std::vector<stPostBoxMail> m_listMail;
};

class FakeLinks final : public IServerLifecycleLinks {
 public:
  explicit FakeLinks(stLinkWorld& world) : m_World(world) {}
  // Notes the server clock of each refresh, which lets a test measure the gaps between runs. It
  // leaves the change set untouched and returns false, so a refresh adds nothing to a push by
  // itself.
  bool RefreshShop(PacketChangeSet&) override {
    ++m_World.m_nShopRefreshes;
    m_World.m_listRefreshTicks.push_back(VornaTimeManager::Instance()->CURRENT_TICKS());
    return false;
  }
  // The time passed in is ignored: an event stays due until CompleteEvent has put its key into
  // m_setCompleted. An event the server does not complete is therefore offered again at the next
  // refresh.
  std::vector<stLiveRewardEvent> GetCurrentValidEvent(int64_t) const override {
    std::vector<stLiveRewardEvent> listDue;
    for (const stLiveRewardEvent& event : m_World.m_listEvent) {
      if (!m_World.m_setCompleted.count(event.KEY)) listDue.push_back(event);
    }
    return listDue;
  }
  // The key goes into the set that ends the event, and a readable line into the list that keeps
  // order and flags. With both flags set, E_TOMB is noted as "E_TOMB dated deliver".
  void CompleteEvent(const std::string& strKey, bool bHaveDate, bool bDeliver) override {
    m_World.m_setCompleted.insert(strKey);
    m_World.m_listCompleted.push_back(strKey + (bHaveDate ? " dated" : "") + (bDeliver ? " deliver" : ""));
  }
  // The bonus is filled in even when the answer is false, so a caller that used it without looking
  // at the return value would show up as a wrong length of offline time.
  bool GetWarpBonus(const BaseDataBase&, stWarpBonus& bonus) const override {
    bonus = m_World.m_warp;
    return m_World.m_bWarp;
  }
  stOffLineResult GetOffLineStage(const BaseDataBase&, double dSeconds) const override {
    m_World.m_listOffLineSeconds.push_back(dSeconds);
    return {};
  }
  int32_t GetOffLineCashCost() const override { return m_World.m_nCashCost; }

 private:
  stLinkWorld& m_World;
};

class ServerLifecycleFakeMailbox final : public IGrantMailbox {
 public:
  explicit ServerLifecycleFakeMailbox(stLinkWorld& world) : m_World(world) {}
  // A mail of the key "REFUSED" is not taken.
  json::NodePtr AddPostBox(PacketChangeSet&, const stPostBoxMail& mail) override {
    if (mail.REWARD_TKEY == "REFUSED") return nullptr;
    m_World.m_listMail.push_back(mail);
    // An empty object is enough, since a caller can tell a mail that was taken from a refused one
    // by whether the node is null.
    return json::Node::MakeObject();
  }

 private:
  stLinkWorld& m_World;
};

class ServerLifecycleTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    // "GONE" stands in both starting lists but has no item template. A new account must therefore
    // come out with PORTRAIT_1 and 100 GOLD, the unknown rows being passed over.
    LoadTables({{VornaString::ITEM_TEMPLATE,
                 R"({"S": {"GOLD": {"TYPE": 1001}, "CASH": {"TYPE": 1002}, "TICKET": {"TYPE": 1400},
                           "PORTRAIT_1": {"TYPE": 1300}}})"},
                {VornaString::INIT_DATA,
                 R"({"INIT_PORTRAIT": [{"PORTRAIT_TEMPLATE_TKEY": "PORTRAIT_1"}, {"PORTRAIT_TEMPLATE_TKEY": "GONE"}],
                     "INIT_ITEM": [{"ITEM_TEMPLATE_ID": "GOLD", "COUNT": 100}, {"ITEM_TEMPLATE_ID": "GONE", "COUNT": 5}]})"}});
    // The results of these three calls are dropped. They are made for their effect alone, bringing
    // the managers up while the tables above are already in place.
    ItemTemplateManager::Instance();
    InfoManager::Instance();
    InitItemManager::Instance();
    engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
    VornaTimeManager::Instance()->_RefreshTime(world.UtcNowTicks());
    ServerLifecycleLinks::Register(std::make_unique<FakeLinks>(m_World));
    GrantMailbox::Register(std::make_unique<ServerLifecycleFakeMailbox>(m_World));

    m_pServer = std::make_unique<VirtualServerManager>();
    auto pStore = std::make_unique<StubStore>();
    // The plain pointer has to be taken before the move, which leaves pStore empty. The server
    // owns the store from then on, so m_pStore is good only until TearDown resets the server.
    m_pStore = pStore.get();
    m_pServer->m_Database = std::move(pStore);
    m_pServer->InitData();
    // Registered under NONE, this listener also receives LOGIN, ECHO and the other types the tests
    // look for. The body is turned into text at once, so later changes to the node cannot alter
    // what was recorded.
    m_pServer->Register(Msg::NONE, [this](Msg eType, const json::NodePtr& body) {
      m_listPush.emplace_back(eType, body ? body->ToString() : "");
    });
  }
  void TearDown() override {
    // The server goes first, while the runtime and singletons of the base fixture are still up.
    // The store goes with it.
    m_pServer.reset();
    DataFixture::TearDown();
  }

  void Step(double dSeconds) {
    // Time moves in ticks of 0.1 s, and adding 0.5 rounds the number of ticks. 17.5 s gives 175
    // ticks; without the rounding, a product just below a whole number would lose one.
    for (int i = 0; i < static_cast<int>(dSeconds * 10 + 0.5); ++i) world.Tick(0.1);
  }
  // The pass's NONE pushes, without the portrait-mission pushes that follow answers.
  int Pushes(Msg eType) const {
    int nCount = 0;
    for (const auto& [eSeen, strBody] : m_listPush) nCount += eSeen == eType ? 1 : 0;
    return nCount;
  }
  // Searches from the newest push backwards and parses the stored text again, so the result is a
  // separate node. It is null when nothing of that type was pushed, which is why tests check the
  // count or use ResultOf first.
  json::NodePtr LastPush(Msg eType) const {
    for (auto it = m_listPush.rbegin(); it != m_listPush.rend(); ++it) {
      if (it->first == eType) return json::Parse(it->second).m_Node;
    }
    return nullptr;
  }
  ItemInstanceManager& Items() { return *m_pStore->GetManager<ItemInstanceManager>(); }
  // A ticket stack one refill short of full, due since an hour.
  void DueTicket() {
    ItemChargeManager::Instance()->_LoadItemCharge(
        R"({"S": [{"ITEM_TKEY": "TICKET", "CHARGE_TYPE": 0, "CHARGE_TIME": 10, "CHARGE_COUNT": 1, "MAX_COUNT": 5}]})");
    ASSERT_TRUE(Items().IncreaseItem("TICKET", 4));
    ItemInstanceData* pTicket = Items().GetItem(std::string_view("TICKET"));
    pTicket->LAST_CHARGE_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS() - 3600 * kTicksPerSecond);
    // Giving the tickets changed the record, so its change mark is cleared here. An ITEM_UPDATE
    // seen later then comes from the recharge and not from this preparation.
    pTicket->MODIFIER(false);
  }
  void Login(const std::string& strUserID = "42") {
    m_pServer->ReceivedMessage(Msg::LOGIN,
                               json::Parse(R"({"STRING_DATA_1": {"STRING": ")" + strUserID + R"("}})").m_Node);
  }
  // Forgets earlier pushes first, so Pushes and LastPush speak about this request alone until time
  // is stepped or another message is sent. No time passes in between: the answer must arrive
  // within ReceivedMessage.
  json::NodePtr Request(Msg eType, const std::string& strBody = "{}") {
    m_listPush.clear();
    m_pServer->ReceivedMessage(eType, json::Parse(strBody).m_Node);
    return LastPush(eType);
  }
  // Tells three cases apart: -1 when there was no answer at all, 0 when the answer carries no
  // result code, and otherwise the code itself. A success thus reads as 0 whether or not the code
  // is written out.
  static int32_t ResultOf(const json::NodePtr& answer) {
    if (!answer) return -1;
    const json::NodePtr result = answer->Get("PACKET_RESULT");
    const json::NodePtr code = result ? result->Get("RESULT") : nullptr;
    return code ? code->AsInt() : 0;
  }

  TempFolder m_data;
  stLinkWorld m_World;
  std::unique_ptr<VirtualServerManager> m_pServer;
  StubStore* m_pStore = nullptr;
  std::vector<std::pair<Msg, std::string>> m_listPush;
};

// Requests go out at 0, 0.3 and so on up to 2.7 s, and time ends at 4.0 s. The save is due 3.0 s
// after the first one. If each request restarted the delay, it would fall at 5.7 s and none would
// have run yet. The tolerance of 0.11 covers one 0.1 s tick.
TEST_F(ServerLifecycleTest, ABurstOfRequestsIsOneSaveAboutThreeSecondsAfterTheFirst) {
  m_pServer->m_bLoadComplete = true;
  const double dFirst = world.RealTimeSinceStartup();
  for (int i = 0; i < 10; ++i) {
    m_pServer->ReceivedMessage(Msg::ECHO, json::Node::MakeObject());
    Step(0.3);
  }
  Step(1.0);
  ASSERT_EQ(m_pStore->m_listSaveTimes.size(), 1u);
  EXPECT_NEAR(m_pStore->m_listSaveTimes[0] - dFirst, 3.0, 0.11);

  // A stopped save never runs, and the next request schedules a fresh one.
  ASSERT_TRUE(m_pServer->SaveRequest(1.f));
  m_pServer->StopSaveRequestCoroutine();
  EXPECT_FALSE(m_pServer->IsSavePending());
  Step(2.0);
  EXPECT_EQ(m_pStore->m_listSaveTimes.size(), 1u);
  // Being accepted here shows that stopping the earlier save also cleared the pending state; a
  // leftover mark would block later saves.
  EXPECT_TRUE(m_pServer->SaveRequest(0.f));
}

TEST_F(ServerLifecycleTest, AfterAResumeFiveValidTicksOnlyCountDownAndTheSixthRechargesAndPushes) {
  m_pServer->m_bLoadComplete = true;
  DueTicket();
  m_pServer->UPDATE_SKIP_COUNT(5);
  // Stops half a second short of the tick at 18 s, so that the count has just run down to 0 while
  // the overdue ticket is still at 4. The next 1.0 s brings in that sixth tick.
  Step(17.5);  // ticks at 3, 6, 9, 12 and 15 s
  EXPECT_EQ(m_pServer->UPDATE_SKIP_COUNT(), 0);
  EXPECT_EQ(Pushes(Msg::NONE), 0);
  EXPECT_EQ(Items().GetItemCount("TICKET"), 4);

  Step(1.0);
  ASSERT_EQ(Pushes(Msg::NONE), 1);
  EXPECT_EQ(Items().GetItemCount("TICKET"), 5);
  const json::NodePtr push = LastPush(Msg::NONE);
  EXPECT_TRUE(push->Get("ITEM_UPDATE")) << push->ToString();
  EXPECT_TRUE(m_pServer->IsSavePending());
}

// The ticks at 3, 6 and 9 s find no network and must not use up the refresh group's turn. The tick
// at 12 s then does both jobs, recharge and shop refresh, with a single push.
TEST_F(ServerLifecycleTest, WithoutAValidClockNothingIsPushedAndTheFirstValidTickRunsTheRefreshGroup) {
  m_pServer->m_bLoadComplete = true;
  DueTicket();
  m_pDevice->m_bInternetReachable = false;
  Step(10.0);
  EXPECT_EQ(Pushes(Msg::NONE), 0);
  EXPECT_EQ(m_World.m_nShopRefreshes, 0);

  m_pDevice->m_bInternetReachable = true;
  Step(3.0);
  EXPECT_EQ(Pushes(Msg::NONE), 1);
  EXPECT_EQ(m_World.m_nShopRefreshes, 1);
}

TEST_F(ServerLifecycleTest, TheRefreshGroupRunsAtMostOncePerThirtySecondsOfServerClock) {
  Step(6.0);  // ticks before the login do nothing
  EXPECT_EQ(m_World.m_nShopRefreshes, 0);
  m_pServer->m_bLoadComplete = true;
  Step(100.0);
  // The first working tick runs it; later ones only once the clock is past 30 s on, so the runs
  // are more than 30 s and at most one tick more apart.
  ASSERT_GE(m_World.m_listRefreshTicks.size(), 3u);
  for (size_t i = 1; i < m_World.m_listRefreshTicks.size(); ++i) {
    const int64_t lGap = m_World.m_listRefreshTicks[i] - m_World.m_listRefreshTicks[i - 1];
    EXPECT_GT(lGap, VirtualServerManager::kRefreshGroupTicks) << i;
    // The slack is 35 * 10,000,000 / 10 ticks, or 3.5 s: one 3 s pass plus half a second. With
    // runs 33 s apart, the 100 s hold at least three of them, for example at 9, 42 and 75 s.
    EXPECT_LE(lGap, VirtualServerManager::kRefreshGroupTicks + 35 * kTicksPerSecond / 10) << i;
  }
}

TEST_F(ServerLifecycleTest, LiveRewardEventsArePostedOnceByKindAndCompletedForDelivery) {
  m_World.m_listEvent = {{"E_TOMB", eEventSystemDataType::REWARD_TOMB, "T1", "D1", "TOMB_A", 2, true},
                         {"E_ITEM", eEventSystemDataType::REWARD_ITEM, "T2", "D2", "GOLD", 50, false},
                         {"E_SALE", eEventSystemDataType::SPEED_TRIPLE_SALE, "T3", "D3", "GOLD", 1, false},
                         {"E_STONE", eEventSystemDataType::UNDEFINED_REBIRTH_STONE_MULTIPLE, "T", "D", "GOLD", 1, true},
                         // Nothing to pay, or a mail the mailbox refused: not completed, so still due.
                         {"E_NO_KEY", eEventSystemDataType::REWARD_ITEM, "T", "D", "", 5, false},
                         {"E_ZERO", eEventSystemDataType::REWARD_ITEM, "T", "D", "GOLD", 0, false},
                         {"E_REFUSED", eEventSystemDataType::REWARD_TOMB, "T", "D", "REFUSED", 1, true}};
  m_pServer->m_bLoadComplete = true;
  Step(3.0);
  ASSERT_EQ(m_World.m_listMail.size(), 2u);
  EXPECT_EQ(m_World.m_listMail[0].REWARD_TYPE, ePostRewardType::TOMB);
  EXPECT_EQ(m_World.m_listMail[0].REWARD_TKEY, "TOMB_A");
  EXPECT_EQ(m_World.m_listMail[0].TITLE, "T1");
  EXPECT_EQ(m_World.m_listMail[1].REWARD_TYPE, ePostRewardType::ITEM);
  EXPECT_EQ(m_World.m_listMail[1].REWARD_COUNT, 50);
  EXPECT_EQ(m_World.m_listCompleted, (std::vector<std::string>{"E_TOMB dated deliver", "E_ITEM deliver"}));
  // Two mails were posted in this pass, yet they share one push.
  EXPECT_EQ(Pushes(Msg::NONE), 1);

  // Time is now 39 s. The first group ran at 3 s, so the second falls on the pass at 36 s. The
  // five events left uncompleted are offered again there and still yield no mail.
  Step(36.0);  // the next refresh group finds them completed
  EXPECT_EQ(m_World.m_nShopRefreshes, 2);
  EXPECT_EQ(m_World.m_listMail.size(), 2u);
}

TEST_F(ServerLifecycleTest, ALoginElsewhereIsPushedExactlyOnceAndEndsThePass) {
  m_pServer->m_bLoadComplete = true;
  // The due ticket is bait: had the pass gone on after the duplicate login, one of the roughly ten
  // ticks would have recharged it and pushed NONE.
  DueTicket();
  m_pStore->DUPLICATE_LOGIN(true);
  Step(30.0);
  EXPECT_EQ(Pushes(Msg::DUPLICATE_LOGIN), 1);
  EXPECT_EQ(LastPush(Msg::DUPLICATE_LOGIN)->ToString(), "{}");
  EXPECT_EQ(Pushes(Msg::NONE), 0);
  EXPECT_TRUE(m_pServer->UPDATE_ENDED());
  EXPECT_FALSE(m_pServer->SaveRequest(0.f));
}

TEST_F(ServerLifecycleTest, ANewAccountIsPreparedOnceAndAnsweredAsNewThenAsKnown) {
  EXPECT_EQ(ResultOf(Request(Msg::LOGIN, R"({"STRING_DATA_1": {"STRING": "42"}})")), 1);
  EXPECT_EQ(m_pStore->m_listLogin, std::vector<std::string>{"42"});
  EXPECT_TRUE(m_pServer->LOAD_COMPLETE());
  EXPECT_TRUE(m_pStore->ACCOUNT_VALID());
  EXPECT_EQ(m_pStore->USER_INSTANCE().SELECT_PORTRAIT_TKEY(), "PORTRAIT_1");
  EXPECT_EQ(Items().GetItemCount("GOLD"), 100);
  EXPECT_EQ(m_pStore->USER_INSTANCE().LAST_REQUEST_TICKS(), VornaTimeManager::Instance()->CURRENT_TICKS());
  const json::NodePtr answer = LastPush(Msg::LOGIN);
  EXPECT_TRUE(answer->Get("ACCOUNT_UPDATE"));
  EXPECT_TRUE(answer->Get("ITEM_UPDATE"));
  // The result comes last, after every record section.
  EXPECT_EQ(answer->Members().back().first, "PACKET_RESULT");

  // The first save follows one second after the login.
  const double dLogin = world.RealTimeSinceStartup();
  Step(1.5);
  ASSERT_EQ(m_pStore->m_listSaveTimes.size(), 1u);
  EXPECT_NEAR(m_pStore->m_listSaveTimes[0] - dLogin, 1.0, 0.11);

  // Code 1 marked the new account and 0 marks the known one. GOLD staying at 100 rather than 200
  // shows that the starting items were not handed out again.
  EXPECT_EQ(ResultOf(Request(Msg::LOGIN, R"({"STRING_DATA_1": {"STRING": "42"}})")), 0);
  EXPECT_EQ(Items().GetItemCount("GOLD"), 100);
}

TEST_F(ServerLifecycleTest, AFailedLoadAnswersItsCodeAndArmsNothing) {
  m_pStore->m_bLoadFails = true;
  EXPECT_EQ(ResultOf(Request(Msg::LOGIN, R"({"STRING_DATA_1": {"STRING": "42"}})")),
            static_cast<int32_t>(Result::NETWORK_DISCONNECTED));
  EXPECT_FALSE(m_pServer->LOAD_COMPLETE());
  EXPECT_FALSE(m_pStore->ACCOUNT_VALID());
  EXPECT_EQ(Items().GetItemCount("GOLD"), 0);
  // Longer than both the 1 s delay after a login and the 3 s delay after other requests, so a save
  // armed by either would have run by now.
  Step(5.0);
  EXPECT_TRUE(m_pStore->m_listSaveTimes.empty());
}

// The limit is inclusive: 119.9 s pushes nothing and 120.0 s does. With the hero, 3600 s count as
// 4050, which is 450 more. The clock is not stepped between the cases, so each gap is exact.
TEST_F(ServerLifecycleTest, OfflineProgressStartsAtTwoMinutesAndTheWarpHeroLengthensIt) {
  m_pServer->m_bLoadComplete = true;
  struct stCase {
    double m_dGap;
    bool m_bWarp;
    int m_nPushes;
    double m_dSeconds;
  };
  for (const stCase& c :
       {stCase{119.9, false, 0, 0}, {120.0, false, 1, 120.0}, {3600, false, 1, 3600}, {3600, true, 1, 4050}}) {
    m_World.m_bWarp = c.m_bWarp;
    m_World.m_warp = {10, 30};
    m_World.m_listOffLineSeconds.clear();
    const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
    // Rounded to the nearest tick, because 119.9 has no exact binary form and a plain cast would
    // cut it down.
    m_pStore->USER_INSTANCE().LAST_REQUEST_TICKS(lNow - static_cast<int64_t>(c.m_dGap * kTicksPerSecond + 0.5));
    Request(Msg::ECHO);
    ASSERT_EQ(Pushes(Msg::OFFLINE_PROCESS), c.m_nPushes) << c.m_dGap;
    // The request time moves up to now also in the case too short for a push, so short gaps do not
    // add up to offline time.
    EXPECT_EQ(m_pStore->USER_INSTANCE().LAST_REQUEST_TICKS(), lNow);
    if (!c.m_nPushes) continue;
    ASSERT_EQ(m_World.m_listOffLineSeconds.size(), 1u);
    EXPECT_DOUBLE_EQ(m_World.m_listOffLineSeconds[0], c.m_dSeconds);
    const json::NodePtr push = LastPush(Msg::OFFLINE_PROCESS);
    EXPECT_DOUBLE_EQ(push->Get("SERVER_DOUBLE_DATA_1")->AsDouble(), c.m_dSeconds) << push->ToString();
    EXPECT_FALSE(push->Get("PACKET_RESULT"));
  }
  // A login is never itself offline time.
  m_pStore->USER_INSTANCE().LAST_REQUEST_TICKS(1);
  // Marks the account as known, so that the login does not go through the new-account preparation.
  // The request time of 1 lies far back and would earn a push for another message.
  m_pStore->ACCOUNT_VALID(true);
  Request(Msg::LOGIN, R"({"STRING_DATA_1": {"STRING": "42"}})");
  EXPECT_EQ(Pushes(Msg::OFFLINE_PROCESS), 0);
}

// Type 1 claims for free and type 0 costs 30 CASH. A refused claim keeps the waiting gold, a
// successful one uses it up. The last claim has 20 + 10 = 30 CASH, spends it all and adds 40 to
// the 500 GOLD.
TEST_F(ServerLifecycleTest, TheOffLineGoldIsClaimedOnceAndOnlyForItsTwoCostTypes) {
  m_pServer->m_bLoadComplete = true;
  m_World.m_nCashCost = 30;
  ASSERT_TRUE(Items().IncreaseItem("CASH", 20));
  auto claim = [&](int nCost) {
    return Request(Msg::OFFLINE_GOLD, R"({"INT_DATA_1": {"INT": )" + std::to_string(nCost) + "}}");
  };
  EXPECT_EQ(ResultOf(claim(1)), static_cast<int32_t>(Result::INVALID_OFFLINE_GOLD));

  m_pStore->LAST_OFFLINE_GOLD(500);
  for (int nCost : {2, -1}) EXPECT_EQ(ResultOf(claim(nCost)), static_cast<int32_t>(Result::CONDITION_FAILED));
  EXPECT_EQ(ResultOf(claim(0)), static_cast<int32_t>(Result::NOT_ENOUGH_ITEM));  // 20 of 30
  EXPECT_EQ(Items().GetItemCount("GOLD"), 0);
  EXPECT_EQ(m_pStore->LAST_OFFLINE_GOLD(), 500);

  const json::NodePtr answer = claim(1);
  EXPECT_EQ(ResultOf(answer), 0);
  EXPECT_DOUBLE_EQ(answer->Get("SERVER_DOUBLE_DATA_1")->AsDouble(), 500);
  EXPECT_EQ(Items().GetItemCount("GOLD"), 500);
  EXPECT_EQ(Items().GetItemCount("CASH"), 20);
  EXPECT_EQ(ResultOf(claim(1)), static_cast<int32_t>(Result::INVALID_OFFLINE_GOLD));

  m_pStore->LAST_OFFLINE_GOLD(40);
  ASSERT_TRUE(Items().IncreaseItem("CASH", 10));
  EXPECT_EQ(ResultOf(claim(0)), 0);
  EXPECT_EQ(Items().GetItemCount("CASH"), 0);
  EXPECT_EQ(Items().GetItemCount("GOLD"), 540);
}

}  // namespace
