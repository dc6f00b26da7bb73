/*
 * Checks what a FirebaseDataBase hands an IStoreLiveEvents and what it writes back for it, on a
 * cloud database opened for each test. RecordingEvents keeps its calls as lines of text, so a test
 * compares whole sequences. Completion dates leave through PendingDeliveries during a save and are
 * acknowledged through CompleteDelivery at a later one; event lists arrive with the load, then
 * from a listener. A check made before the database is idle and the world has ticked may see older
 * state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaGlobal.h"
#include "platform/cloud/Database.h"
#include "store/FirebaseDataBase.h"
#include "support/CoreFixture.h"

namespace {

// Records what the store hands the live-event lists, in order.
class RecordingEvents final : public IStoreLiveEvents {
 public:
  void ClearData() override { m_listCalls.push_back("clear"); }
  void ReadData(const std::string& strKey, const std::string& strJsonData) override {
    m_listCalls.push_back("event " + strKey + " " + strJsonData);
  }
  void ReadCompleteEvent(const std::string& strKey, int64_t lTicks) override {
    m_listCalls.push_back("done " + strKey + " " + std::to_string(lTicks));
  }
  // Returned by value, so CompleteDelivery can erase from the list while a caller still walks its
  // copy.
  std::vector<std::pair<std::string, int64_t>> PendingDeliveries() const override { return m_listPending; }
  void CompleteDelivery(const std::string& strKey, int64_t lTicks) override {
    m_listCalls.push_back("stored " + strKey + " " + std::to_string(lTicks));
    // Key and ticks must both match: another date pending under the same key stays.
    std::erase(m_listPending, std::pair<std::string, int64_t>(strKey, lTicks));
  }

  std::vector<std::string> m_listCalls;
  std::vector<std::pair<std::string, int64_t>> m_listPending;
};

class StoreLiveEventsTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    cloud::Open("", "");
  }
  void TearDown() override {
    // The stores go first, as they still listen on the database that Shutdown closes.
    m_listStores.clear();
    cloud::Shutdown();
    CoreFixture::TearDown();
  }
  FirebaseDataBase& MakeStore(std::shared_ptr<RecordingEvents> pEvents) {
    auto pStore = std::make_unique<FirebaseDataBase>();
    pStore->SetDeviceID("device-1");
    pStore->SetLiveEvents(std::move(pEvents));
    pStore->InitData();
    m_listStores.push_back(std::move(pStore));
    return *m_listStores.back();
  }
  bool RunLoad(FirebaseDataBase& store) {
    // -1 means no answer yet, 0 a failed load and 1 a good one; after 200 frames without an answer
    // the load counts as failed.
    int nResult = -1;
    VornaGlobal::StartRoutine(store.Load(
        "event.player", [&nResult](bool bOk) { nResult = bOk ? 1 : 0; }, false));
    for (int i = 0; i < 200 && nResult < 0; ++i) Settle();
    return nResult == 1;
  }
  void Settle() {
    // Database results first, then the frame, so a routine waiting on them can go on within the
    // same call.
    cloud::WaitIdle();
    world.Tick(0.01);
  }
  static void Put(const std::string& strPath, const std::string& strJson) {
    cloud::Database::DefaultInstance().GetReference(strPath).SetRawJsonValueAsync(strJson);
    cloud::WaitIdle();
  }
  static std::string Raw(const std::string& strPath) {
    // Lets writes already queued land before the read. The later wait is needed because the
    // callback fills locals of this function; "?" tells a read that never answered from one that
    // did.
    cloud::WaitIdle();
    std::string strValue;
    bool bDone = false;
    cloud::Database::DefaultInstance().GetReference(strPath).GetValueAsync([&](const cloud::stGetResult& r) {
      strValue = r.m_Snapshot.GetRawJsonValue();
      bDone = true;
    });
    cloud::WaitIdle();
    return bDone ? strValue : "?";
  }

  std::vector<std::unique_ptr<FirebaseDataBase>> m_listStores;
};

TEST_F(StoreLiveEventsTest, CompletionDatesAreSavedOnceAsTextAndReadBackAtTheNextLogin) {
  auto pFirst = std::make_shared<RecordingEvents>();
  FirebaseDataBase& first = MakeStore(pFirst);
  ASSERT_TRUE(RunLoad(first));
  first.USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");
  first.USER_INSTANCE().FRESH_DATA(true);
  // These ticks lie beyond 2^53, where a double no longer holds every integer; the record expected
  // below has them as quoted text.
  pFirst->m_listPending = {{"E1", 638000000000000000}};
  ASSERT_TRUE(first.Save());
  const std::string strDates = "PUSH/EVENT_RECEIVED_DATA/" + std::to_string(first.USER_INSTANCE().USER_ID());
  EXPECT_EQ(Raw(strDates), R"({"E1":{"LAST_DATE":"638000000000000000"}})");
  // Dropped at the next save, once the write was stored; nothing is written again.
  EXPECT_EQ(pFirst->m_listPending.size(), 1u);
  // Raw has already waited for the write, yet the entry was still pending: the acknowledgement
  // comes from inside a later Save, not from the write's completion.
  first.USER_INSTANCE().FRESH_DATA(true);
  ASSERT_TRUE(first.Save());
  EXPECT_TRUE(pFirst->m_listPending.empty());
  // Entries without a readable date record nothing; a number is read as it is.
  Put(strDates + "/E2", R"({"OTHER":1})");
  // The whole text must be a number: "12x" is not read as 12.
  Put(strDates + "/E3", R"({"LAST_DATE":"12x"})");
  Put(strDates + "/E4", R"({"LAST_DATE":true})");
  Put(strDates + "/E5", R"({"LAST_DATE":42})");

  auto pSecond = std::make_shared<RecordingEvents>();
  FirebaseDataBase& second = MakeStore(pSecond);
  ASSERT_TRUE(RunLoad(second));
  ASSERT_TRUE(second.ACCOUNT_VALID());
  EXPECT_EQ(pSecond->m_listCalls, (std::vector<std::string>{"clear", "done E1 638000000000000000", "done E5 42"}));
}

TEST_F(StoreLiveEventsTest, ARefusedDeliveryStaysPendingAndIsWrittenAgainAtTheNextSave) {
  auto pEvents = std::make_shared<RecordingEvents>();
  FirebaseDataBase& store = MakeStore(pEvents);
  ASSERT_TRUE(RunLoad(store));
  // A key the database refuses faults the write.
  pEvents->m_listPending = {{"BAD.KEY", 5}, {"E1", 7}};
  store.USER_INSTANCE().FRESH_DATA(true);
  ASSERT_TRUE(store.Save());
  // Both writes have to finish before the second save, which can then acknowledge E1 and keep
  // BAD.KEY, refused for the dot in its key.
  cloud::WaitIdle();
  store.USER_INSTANCE().FRESH_DATA(true);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(pEvents->m_listPending, (std::vector<std::pair<std::string, int64_t>>{{"BAD.KEY", 5}}));
  EXPECT_EQ(std::count(pEvents->m_listCalls.begin(), pEvents->m_listCalls.end(), "stored E1 7"), 1);
}

TEST_F(StoreLiveEventsTest, TheEventListsFollowTheCommunityNodeAfterTheLoad) {
  Put("PUSH/EVENT/E1", R"({"TYPE":1})");
  auto pEvents = std::make_shared<RecordingEvents>();
  FirebaseDataBase& store = MakeStore(pEvents);
  ASSERT_TRUE(RunLoad(store));
  Settle();
  // The load's read, then the listener's first report of the same node.
  EXPECT_EQ(pEvents->m_listCalls,
            (std::vector<std::string>{"clear", R"(event E1 {"TYPE":1})", "clear", R"(event E1 {"TYPE":1})"}));

  pEvents->m_listCalls.clear();
  Put("PUSH/EVENT/E2", R"({"TYPE":2})");
  Settle();
  // A change to one child brings the whole node again: a clear, then E1 repeated beside the new
  // E2.
  EXPECT_EQ(pEvents->m_listCalls,
            (std::vector<std::string>{"clear", R"(event E1 {"TYPE":1})", R"(event E2 {"TYPE":2})"}));

  // The node removed: the lists are emptied and stay so.
  pEvents->m_listCalls.clear();
  cloud::Database::DefaultInstance().GetReference("PUSH/EVENT").RemoveValueAsync();
  Settle();
  EXPECT_EQ(pEvents->m_listCalls, (std::vector<std::string>{"clear"}));
}

}  // namespace
