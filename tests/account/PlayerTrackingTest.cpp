// The premium-currency log: records stamped and stored in the player log, and their net change
// posted to the gems ledger of the local partner service.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PartnerLoopbackFixture.h"
#include "account/LoginProviders.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "core/MainThreadDispatcher.h"
#include "data/UserManager.h"
#include "platform/common/AnyValue.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/GrantLinks.h"
#include "server/VirtualServerManager.h"

namespace {

// The value is 2^53 + 1. A double would round it to 9007199254740992, so any detour through
// floating point shows up as a wrong last digit.
constexpr int64_t kUserID = 9'007'199'254'740'993;  // not exact as a double

// One SaveTracking call as the store received it: the user id as text and a copy of the record.
struct stStored {
  std::string m_strUserID;
  AnyDictionary m_dicData;
};
// Kept at file scope because the stores are made through a factory, out of the test's reach. It
// outlives each case, so SetUp empties it.
std::vector<stStored> s_listStored;

class RecordingStore final : public BaseDataBase {
 public:
  void SaveTracking(const std::string& strUserID, const AnyDictionary& dicData) override {
    s_listStored.push_back({strUserID, dicData});
  }
};

class RecordingStoreFactory final : public IServerStoreFactory {
 public:
  // Each call makes a new store, but all of them write to the one shared list.
  std::unique_ptr<BaseDataBase> MakeStore() override { return std::make_unique<RecordingStore>(); }
};

class PlayerTrackingTest : public PartnerLoopbackFixture {
 protected:
  void SetUp() override {
    PartnerLoopbackFixture::SetUp();
    s_listStored.clear();
    engine::GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
    VirtualServerManager::StoreFactory::Register(std::make_unique<RecordingStoreFactory>());
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
    RegisterPlayerTracking();
    UserManager::Instance()->SELF_USER_ID(kUserID);
    UserInstance& self = UserManager::Instance()->GetSelf()->USER_INSTANCE();
    // The number and the text id differ, which lets the cases tell the two stamps apart: user_id
    // takes the text and user_unique_id the number.
    self.USER_ID(kUserID);
    self.UNIQUE_STRING_ID("self-unique");
    m_pDevice->m_strAppVersion = "1.2.3";
  }
  // A guest session on the local partner service: its token is the ledger's bearer.
  void SignIn() {
    Connect();
    DebugLogin guest;
    std::optional<bool> result;
    guest.Login([&result](bool b) { result = b; });
    ASSERT_TRUE(Pump([&result] { return result.has_value(); }));
    ASSERT_EQ(result, true);
  }
  // The amount is derived from the two balances, so Cash(150, 100) carries a CostAmount of -50.
  // The order of the Set calls matters, since one case compares the record's keys as a sequence.
  static json::NodePtr Cash(double dLast, double dNew, const char* szType = "CASH INCREASED") {
    const json::NodePtr record = json::Node::MakeObject();
    record->Set("MessageType", json::Node::MakeString(szType));
    record->Set("CostID", json::Node::MakeString("CASH"));
    record->Set("CostAmount", json::Node::MakeDouble(dNew - dLast));
    record->Set("LastAmount", json::Node::MakeDouble(dLast));
    record->Set("NewAmount", json::Node::MakeDouble(dNew));
    return record;
  }
  std::vector<partner::stGemsTransaction> Ledger() {
    return m_pService->WithStore([](partner::PartnerStore& store) { return store.GemsTransactions(); });
  }
  // Every post of the test has ended: no log line is still to come.
  void Log(const json::NodePtr& record, size_t nPosts) {
    // The log keeps growing through a test, so posts are counted from this point on.
    const size_t nBefore = Posts();
    GrantTracking::Get()->TrackingPlayerLogs(record);
    // With nPosts at 0 this is true at once and waits for nothing; the three frames that follow
    // give an unwanted post a chance to show before the exact count is checked.
    Pump([&] { return Posts() >= nBefore + nPosts; }, 600);
    for (int i = 0; i < 3; ++i) world.Tick(1.0 / 30);
    EXPECT_EQ(Posts(), nBefore + nPosts);
  }
  bool LoggedStart(const std::string& strStart) const {
    for (const std::string& strLine : m_listLog) {
      // A match at position 0 is required, so the text must open the line, unlike with Logged.
      if (strLine.rfind(strStart, 0) == 0) return true;
    }
    return false;
  }
  size_t Posts() const {
    size_t n = 0;
    // A post that has ended, well or badly, writes one line with this opening, which makes the
    // lines a count of finished posts.
    for (const std::string& strLine : m_listLog) n += strLine.rfind("Tracking Gem Update:", 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(PlayerTrackingTest, CashChangesAreStoredAndTheirNetAmountPosted) {
  SignIn();
  // Another currency: neither stored nor posted.
  const json::NodePtr gold = Cash(1, 2);
  gold->Set("CostID", json::Node::MakeString("GOLD"));
  Log(gold, 0);
  EXPECT_TRUE(s_listStored.empty());

  // Kept in a variable because the stamps are written into this same node, which is inspected
  // after the call.
  const json::NodePtr rise = Cash(100, 150);
  Log(rise, 1);
  Log(Cash(150, 100, "CASH DECREASED"), 1);
  ASSERT_EQ(s_listStored.size(), 2u);
  EXPECT_EQ(s_listStored[0].m_strUserID, std::to_string(kUserID));
  // The five stamps, after what the server wrote, in order.
  std::vector<std::string> listKeys;
  for (const auto& [strKey, pValue] : rise->Members()) listKeys.push_back(strKey);
  EXPECT_EQ(listKeys, (std::vector<std::string>{"MessageType", "CostID", "CostAmount", "LastAmount", "NewAmount",
                                                "version", "platform", "user_id", "user_unique_id", "datetime"}));
  EXPECT_EQ(rise->Find("version")->AsString(), "1.2.3");
  EXPECT_EQ(rise->Find("user_id")->AsString(), "self-unique");
  EXPECT_EQ(rise->Find("user_unique_id")->AsString(), std::to_string(kUserID));
  // UTC ticks of when it was logged: the clock has gone on since.
  const int64_t lTicks = std::stoll(rise->Find("datetime")->AsString());
  EXPECT_GT(lTicks, 638'773'686'000'000'000);
  EXPECT_LE(lTicks, engine::Engine::Instance().UtcNowTicks());

  const std::vector<partner::stGemsTransaction> listLedger = Ledger();
  ASSERT_EQ(listLedger.size(), 2u);
  EXPECT_EQ(listLedger[0].m_lUserId, kUserID);
  // A rise is booked as credit and a fall as debit, with the other side at 0: 100 to 150 gives a
  // credit of 50, 150 to 100 a debit of 50.
  EXPECT_EQ(listLedger[0].m_lDrAmount, 0);
  EXPECT_EQ(listLedger[0].m_lCrAmount, 50);
  EXPECT_EQ(listLedger[0].m_strParticular, "CASH INCREASED");
  EXPECT_EQ(listLedger[1].m_lDrAmount, 50);
  EXPECT_EQ(listLedger[1].m_lCrAmount, 0);
  EXPECT_EQ(listLedger[1].m_strParticular, "CASH DECREASED");
  // The session user comes from the partner login and is separate from the game's numeric id in
  // m_lUserId.
  EXPECT_EQ(listLedger[0].m_strSessionUser, UserDataGlobal::userData->user_id.value_or(""));
  // The line holds the ledger's answer and then the body that was sent, where the id still ends in
  // 993.
  EXPECT_TRUE(
      Logged("Tracking Gem Update:{\"result\":true}\n{\"user_id\":9007199254740993,\"dr_amount\":0,"
             "\"cr_amount\":50,\"particular\":\"CASH INCREASED\"}"));
}

TEST_F(PlayerTrackingTest, RecordsWithoutTwoDifferent32BitCountsAreStoredNotPosted) {
  SignIn();
  // In turn: no change at all, a balance that is not a whole number, and 5,000,000,000, which is
  // above the 32-bit limit of 2,147,483,647.
  std::vector<json::NodePtr> listRecords{Cash(100, 100), Cash(100.5, 120), Cash(100, 5'000'000'000.0)};
  // Counts sent as text.
  const json::NodePtr text = Cash(1, 2);
  text->Set("LastAmount", json::Node::MakeString("1"));
  listRecords.push_back(text);
  // No CostID and another message.
  const json::NodePtr other = json::Node::MakeObject();
  other->Set("MessageType", json::Node::MakeString("GIFT"));
  // The pair 1 and 9 would do for a post; what rules this record out is that nothing marks it as
  // premium currency. It is still stored, unlike the GOLD record of the case above.
  other->Set("LastAmount", json::Node::MakeInt(1));
  other->Set("NewAmount", json::Node::MakeInt(9));
  listRecords.push_back(other);
  // No pair of amounts.
  const json::NodePtr none = json::Node::MakeObject();
  none->Set("MessageType", json::Node::MakeString("CASH INCREASED"));
  listRecords.push_back(none);
  // A session exists, so the lack of posts is due to the records themselves.
  for (const json::NodePtr& record : listRecords) Log(record, 0);
  EXPECT_EQ(s_listStored.size(), listRecords.size());
  EXPECT_TRUE(Ledger().empty());

  // Both pairs: the plain amounts hold; a package is appended to the message with no separator.
  const json::NodePtr package = json::Node::MakeObject();
  package->Set("MessageType", json::Node::MakeString("SHOP BUY"));
  package->Set("Package", json::Node::MakeString("PKG_1"));
  package->Set("CostID", json::Node::MakeString("CASH"));
  package->Set("LastCostAmount", json::Node::MakeInt(10));
  package->Set("NewCostAmount", json::Node::MakeInt(20));
  package->Set("LastAmount", json::Node::MakeInt(300));
  package->Set("NewAmount", json::Node::MakeInt(200));
  // The plain pair falls from 300 to 200 and gives a debit of 100. Had the cost pair of 10 and 20
  // been used, it would have been a credit of 10.
  Log(package, 1);
  // Without CostID a "CASH INCREASED" record is the premium currency.
  const json::NodePtr plain = json::Node::MakeObject();
  plain->Set("MessageType", json::Node::MakeString("CASH INCREASED"));
  // With no plain amounts present the cost pair is used, and it may start below zero: -5 to 5 is a
  // credit of 10.
  plain->Set("LastCostAmount", json::Node::MakeInt(-5));
  plain->Set("NewCostAmount", json::Node::MakeInt(5));
  Log(plain, 1);
  const std::vector<partner::stGemsTransaction> listLedger = Ledger();
  ASSERT_EQ(listLedger.size(), 2u);
  EXPECT_EQ(listLedger[0].m_strParticular, "SHOP BUYPKG_1");
  EXPECT_EQ(listLedger[0].m_lDrAmount, 100);
  EXPECT_EQ(listLedger[1].m_lCrAmount, 10);
}

TEST_F(PlayerTrackingTest, FailedPostsAreLoggedAndDropped) {
  // No session: the local ledger refuses the post; the record is stored all the same.
  Connect();
  Log(Cash(1, 2), 1);
  EXPECT_TRUE(LoggedStart("Tracking Gem Update:[401]"));
  EXPECT_EQ(s_listStored.size(), 1u);

  // Signed in from here on, so the failures below come from the faults and not from a missing
  // session.
  SignIn();
  // The number in brackets is the HTTP status, or 0 when the connection drops without one. A
  // garbled answer has no bracket and is logged as it came.
  for (const auto& [eFault, szLog] : {std::pair{partner::eFault::eStatus500, "Tracking Gem Update:[500]"},
                                      std::pair{partner::eFault::eDrop, "Tracking Gem Update:[0]"},
                                      std::pair{partner::eFault::eGarble, "Tracking Gem Update:\x01 not an answer"}}) {
    m_pService->SetFault(eFault, 1);
    Log(Cash(1, 2), 1);
    EXPECT_TRUE(LoggedStart(szLog)) << szLog;
  }
  EXPECT_TRUE(Ledger().empty());
  // One record from before the sign-in and three from the loop: a failed post does not keep a
  // record out of the player log.
  EXPECT_EQ(s_listStored.size(), 4u);
  // The settings' address wins; plain http:// elsewhere than this machine is never sent.
  VornaString::GEMS_LEDGER_URL = "http://ledger.example";
  // Log still expects one line, because a post refused for its address is logged like any other
  // that failed.
  Log(Cash(1, 2), 1);
  EXPECT_TRUE(LoggedStart("Tracking Gem Update:[0]no allowed ledger address"));
  VornaString::GEMS_LEDGER_URL.clear();
}

}  // namespace
