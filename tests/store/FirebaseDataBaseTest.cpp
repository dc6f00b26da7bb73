/*
 * Drives FirebaseDataBase through logins, saves and failures, then compares the raw JSON left in
 * the database with what the store should have written. The fixture builds stores from small test
 * managers, pumps the load coroutine to its end and lets the tests mark records fresh, delete them
 * and call Save. Stores made in one test share the same database and partner link, so a second
 * store stands for a relogin or another device. Save only queues its writes, so results are read
 * after waiting for the cloud queue. Game time moves only through world.Tick, which makes ping
 * intervals and watchdog passes exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/BaseInstanceData.h"
#include "data/InstanceDictionary.h"
#include "modes/WraithInstanceManager.h"
#include "platform/Services.h"
#include "platform/cloud/Database.h"
#include "platform/services/CloudAuth.h"
#include "store/FirebaseDataBase.h"
#include "support/CoreFixture.h"
#include "support/PostgresServer.h"

namespace {

// The smallest record a store can carry. ToDictionary and Parse must agree on both keys: ID is
// held as a string and N as an integer, so id 11 with value 5 becomes {"ID":"11","N":5}, the exact
// text the tests compare.
class StoredRecord final : public BaseInstanceData {
 public:
  explicit StoredRecord(int64_t lUniqueID) { UNIQUE_ID(lUniqueID); }
  json::NodePtr ToDictionary() const override {
    json::NodePtr node = json::Node::MakeObject();
    node->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
    node->Set("N", json::Node::MakeInt(m_nValue));
    return node;
  }
  // A node that is null, not an object or without ID is rejected before anything is assigned, so a
  // failed parse leaves the record as it was.
  bool Parse(const json::NodePtr& nodeData) override {
    if (!nodeData || !nodeData->IsObject() || !nodeData->Has("ID")) return false;
    UNIQUE_ID(std::stoll(nodeData->Get("ID")->AsString()));
    m_nValue = static_cast<int>(nodeData->Get("N")->AsLong());
    return true;
  }
  using BaseInstanceData::Parse;
  int m_nValue = 0;
};

// A manager of one record kind with manager fields, as the feature managers keep them.
template <eInstanceDataType eRecordKind, eInstanceManagerType eManagerKind>
class StoredManager final : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eManagerKind; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eRecordKind; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicData.template ToList<BaseInstanceData>();
  }
  json::NodePtr ToDictionary() const override {
    json::NodePtr node = json::Node::MakeObject();
    node->Set("FIELD", json::Node::MakeInt(m_nField));
    return node;
  }
  bool Parse(const json::NodePtr& nodeData) override {
    if (!nodeData || !nodeData->IsObject()) return false;
    m_nField = static_cast<int>(nodeData->Get("FIELD")->AsLong());
    return true;
  }
  using BaseInstanceManager::Parse;
  // Takes one stored record during a load. The id 0 given at construction is a placeholder that
  // Parse replaces with the stored ID.
  bool ReadStoreRecord(const std::string& strJsonData) override {
    auto pData = std::make_unique<StoredRecord>(0);
    if (!pData->Parse(strJsonData)) return false;
    // The record now equals its stored copy, so it must not count as changed; otherwise the next
    // save would write it straight back.
    pData->FRESH_DATA(false);
    // The id is read before the move because pData is null afterwards.
    const int64_t lID = pData->UNIQUE_ID();
    m_dicData.Add(lID, std::move(pData));
    return true;
  }
  // Adds a record as changed, so the next save owes it to the store. The manager's own flag is not
  // touched here: its fields are written only when the manager itself is marked fresh. The
  // returned pointer is borrowed; the dictionary owns the record until it is removed.
  StoredRecord* Add(int64_t lUniqueID, int nValue) {
    auto pData = std::make_unique<StoredRecord>(lUniqueID);
    pData->m_nValue = nValue;
    pData->FRESH_DATA(true);
    StoredRecord* pHeld = pData.get();
    m_dicData.Add(lUniqueID, std::move(pData));
    return pHeld;
  }
  // Dropping the record from memory would not touch its stored row, so the id is also queued as a
  // deletion for a later save to carry out.
  void Delete(int64_t lUniqueID) {
    m_dicData.Remove(lUniqueID);
    _AddDeleteData(lUniqueID);
  }
  int m_nField = 0;
  InstanceDictionary<StoredRecord> m_dicData;
};

using TombStore = StoredManager<eInstanceDataType::TOMB_DATA, eInstanceManagerType::TOMB_MANAGER>;
using StageStore = StoredManager<eInstanceDataType::STAGE_DATA, eInstanceManagerType::STAGE_MANAGER>;
using MailStore = StoredManager<eInstanceDataType::POSTBOX_DATA, eInstanceManagerType::POSTBOX_MANAGER>;

// Records how often a store calls its partner instead of sending anything. The fixture keeps a
// shared pointer to it, so tests can read the counts after a save.
class CountingPartner final : public IStorePartnerLink {
 public:
  void SavePlayerData(const std::vector<std::pair<std::string, std::string>>&) override { ++m_nPlayerSaves; }
  void SaveCharacterSync(const std::string&, const std::string&) override {}
  void Ping() override { ++m_nPings; }
  bool IsNFT(int64_t) const override { return false; }
  int64_t CommunityUserId() const override { return m_lCommunityUserId; }
  int m_nPlayerSaves = 0;
  int m_nPings = 0;
  // While this is 0 a new account gets an id of its own; a non-zero value is the id a new account
  // takes.
  int64_t m_lCommunityUserId = 0;
};

// Collects both kinds of crash report line in one list, so a test that expects a single entry also
// proves that nothing else was reported. The list belongs to the fixture and has to outlive the
// reporter.
class LinesCrashReporter final : public services::ICrashReporter {
 public:
  explicit LinesCrashReporter(std::vector<std::string>* pLines) : m_pLines(pLines) {}
  void LogNonFatal(const std::string& strMessage) override { m_pLines->push_back(strMessage); }
  void Log(const std::string& strLine) override { m_pLines->push_back(strLine); }

 private:
  std::vector<std::string>* m_pLines;
};

class FirebaseDataBaseTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    platform::Services::SetCrashReporter(std::make_unique<LinesCrashReporter>(&m_listCrashLines));
    cloud::Open("", "");
  }
  // Stores go first, while the database they read, write and watch is still open; the base fixture
  // is torn down last, in reverse of SetUp.
  void TearDown() override {
    m_listStores.clear();
    cloud::Shutdown();
    CoreFixture::TearDown();
  }

  // A store of the three kinds; bLoad runs its login load to the end.
  FirebaseDataBase* MakeStore(const std::string& strLogin, const std::string& strDevice, bool bLoad = true) {
    auto pStore = std::make_unique<FirebaseDataBase>();
    pStore->AddManager<TombStore>(eInstanceManagerUseTarget::SERVER);
    pStore->AddManager<StageStore>(eInstanceManagerUseTarget::SERVER);
    pStore->AddManager<MailStore>(eInstanceManagerUseTarget::SERVER);
    pStore->SetDeviceID(strDevice);
    pStore->SetPartnerLink(m_pPartner);
    // Managers, device id and partner link are in place before InitData and the load, since the
    // login claim written during a load carries the device id.
    pStore->InitData();
    // The raw pointer stays valid until TearDown: m_listStores may reallocate, but that moves the
    // unique_ptrs and not the stores they own.
    FirebaseDataBase* pHeld = pStore.get();
    m_listStores.push_back(std::move(pStore));
    if (bLoad) {
      // EXPECT is needed here because ASSERT returns without a value, which does not compile in a
      // function that returns a pointer.
      EXPECT_TRUE(RunLoad(*pHeld, strLogin));
    }
    return pHeld;
  }
  // Runs the load coroutine to its callback. nResult is -1 while pending, then 1 for success or 0
  // for refusal. A load that never answers also returns false, as -1 is not 1.
  bool RunLoad(FirebaseDataBase& store, const std::string& strLogin) {
    int nResult = -1;
    VornaGlobal::StartRoutine(store.Load(
        strLogin, [&nResult](bool bOk) { nResult = bOk ? 1 : 0; }, false));
    // Each pass lets queued cloud work finish and then gives the coroutine a frame to pick it up.
    // The limit of 200 passes at 0.01 s is at most 2 s of game time, which counts towards ping and
    // save intervals.
    for (int i = 0; i < 200 && nResult < 0; ++i) {
      cloud::WaitIdle();
      world.Tick(0.01);
    }
    return nResult == 1;
  }
  // Waiting alone is not enough where the store reacts to a result, so one short frame follows. It
  // adds 0.01 s to the game clock.
  void Settle() {
    cloud::WaitIdle();
    world.Tick(0.01);
  }
  // Reads a path as JSON text, or "" when nothing is stored there. Waiting first makes earlier
  // queued writes visible. Blocking on the future keeps the promise alive until the callback has
  // used it.
  std::string Raw(const std::string& path) {
    cloud::WaitIdle();
    std::promise<std::string> done;
    cloud::Database::DefaultInstance().GetReference(path).GetValueAsync(
        [&done](const cloud::stGetResult& r) { done.set_value(r.m_Snapshot.GetRawJsonValue()); });
    return done.get_future().get();
  }
  static std::string UserID(FirebaseDataBase& store) { return std::to_string(store.USER_INSTANCE().USER_ID()); }
  // Counts log lines equal to the whole text, so a longer line that merely contains it is not
  // counted.
  int CountLogged(const std::string& strLine) const {
    int n = 0;
    for (const auto& str : m_listLog) n += str == strLine ? 1 : 0;
    return n;
  }

  std::vector<std::string> m_listCrashLines;
  std::shared_ptr<CountingPartner> m_pPartner = std::make_shared<CountingPartner>();
  std::vector<std::unique_ptr<FirebaseDataBase>> m_listStores;
};

TEST_F(FirebaseDataBaseTest, LoginIdsThatWouldLeaveTheAccountPathAreRefused) {
  // Firebase keys cannot hold # $ [ or ], and a slash would add a path level. A dot is also
  // forbidden there but is common in logins, so it is mapped to a dash instead of refused.
  for (const char* szLogin : {"a/b", "a#b", "a$b", "a[b", "a]b", ""}) {
    FirebaseDataBase* pStore = MakeStore("", "device-1", false);
    EXPECT_FALSE(RunLoad(*pStore, szLogin)) << szLogin;
    EXPECT_FALSE(pStore->LOAD_COMPLETE()) << szLogin;
    EXPECT_FALSE(pStore->Save()) << szLogin;
  }
  EXPECT_EQ(FirebaseDataBase::ToAccountKey("x.y.z"), "x-y-z");
  // An empty root shows that a refused login left no trace at all, not even a login claim.
  EXPECT_EQ(Raw(""), "");
}

TEST_F(FirebaseDataBaseTest, TheFirstSavePingsAndLaterOnesOnlyAfterTheInterval) {
  struct stCase {
    // The cases sit on both sides of the boundary: 4.99 s after the first ping is still too early,
    // while exactly 5 s is enough.
    double m_dGapSeconds;
    int m_nPings;  // after two saves that far apart
  };
  for (const stCase& test : {stCase{3, 1}, stCase{4.99, 1}, stCase{5, 2}, stCase{8, 2}}) {
    // A new partner for each case starts the count at zero; the previous case's store keeps its
    // own.
    m_pPartner = std::make_shared<CountingPartner>();
    FirebaseDataBase* pStore = MakeStore("pinger", "device-1");
    ASSERT_TRUE(pStore->Save());
    EXPECT_EQ(m_pPartner->m_nPings, 1) << test.m_dGapSeconds;
    world.Tick(test.m_dGapSeconds);
    ASSERT_TRUE(pStore->Save());
    EXPECT_EQ(m_pPartner->m_nPings, test.m_nPings) << test.m_dGapSeconds;
  }
}

TEST_F(FirebaseDataBaseTest, SaveWritesWhatChangedUnderTheLayoutAndNothingTwice) {
  FirebaseDataBase* pStore = MakeStore("x.y.z", "device-1");
  const std::string strUser = UserID(*pStore);
  auto* pItems = pStore->GetManager<TombStore>();
  auto* pStages = pStore->GetManager<StageStore>();
  auto* pMail = pStore->GetManager<MailStore>();
  pItems->Add(11, 5);
  pItems->Add(12, 6);
  pItems->m_nField = 3;
  // Manager fields have a flag separate from the records', so without this line TOMB_MANAGER would
  // not be written even though two records are.
  pItems->FRESH_DATA(true);
  pStages->Add(0, 1);  // no id yet: not written, no longer fresh
  pMail->Add(21, 9);

  // Without a portrait the account is not written and stays owed.
  ASSERT_TRUE(pStore->Save());
  Settle();
  EXPECT_EQ(Raw("USER_DATA/x-y-z"), "");
  EXPECT_EQ(Raw("TOMB_DATA/" + strUser), R"({"11":{"ID":"11","N":5},"12":{"ID":"12","N":6}})");
  EXPECT_EQ(Raw("TOMB_MANAGER/" + strUser), R"({"FIELD":3})");
  EXPECT_EQ(Raw("STAGE_DATA/" + strUser), "");
  EXPECT_FALSE(pStages->GetInstanceDataList().front()->FRESH_DATA());
  EXPECT_EQ(Raw("POSTBOX_DATA/" + strUser + "/21"), R"({"ID":"21","N":9})");
  EXPECT_EQ(m_pPartner->m_nPings, 1);

  // The portrait was all that held the account back, so this save writes USER_DATA and hands the
  // player to the partner once.
  pStore->USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");
  pStore->USER_INSTANCE().FRESH_DATA(true);
  pItems->Delete(12);
  pItems->m_dicData.Find(11)->m_nValue = 7;
  // m_nValue is a plain field and changing it marks nothing, so the flag is set by hand.
  pItems->m_dicData.Find(11)->FRESH_DATA(true);
  world.Tick(3);  // under the ping interval
  ASSERT_TRUE(pStore->Save());
  Settle();
  EXPECT_NE(Raw("USER_DATA/x-y-z/PORTRAIT"), "");
  EXPECT_EQ(m_pPartner->m_nPlayerSaves, 1);
  EXPECT_EQ(Raw("TOMB_DATA/" + strUser), R"({"11":{"ID":"11","N":7}})");
  EXPECT_EQ(m_pPartner->m_nPings, 1);

  // Written items are not written again: a value changed behind the store's back stays as stored.
  cloud::Database::DefaultInstance().GetReference("TOMB_DATA/" + strUser + "/11/N").SetValueAsync(int64_t{99});
  world.Tick(3);
  ASSERT_TRUE(pStore->Save());
  EXPECT_EQ(Raw("TOMB_DATA/" + strUser + "/11/N"), "99");
  // The interval runs from the last ping, not the last save. This save comes about 3 s after the
  // previous one but about 6 s after the ping, so a second ping is due.
  EXPECT_EQ(m_pPartner->m_nPings, 2);
}

TEST_F(FirebaseDataBaseTest, AFailedWriteLeavesItsItemFreshForTheNextSave) {
  FirebaseDataBase* pStore = MakeStore("ann", "device-1");
  const std::string strUser = UserID(*pStore);
  auto* pItems = pStore->GetManager<TombStore>();
  pItems->Add(11, 5);
  pItems->FRESH_DATA(true);
  {
    // Held by an outer batch, the save's writes are still queued when they are purged.
    cloud::WriteBatch hold;
    // Save returns true once its writes are queued; their later failure is not visible in this
    // result.
    ASSERT_TRUE(pStore->Save());
    // The purge has to happen inside the scope, because the end of the batch would release the
    // writes to the database.
    VornaGlobal::PurgeOutstandingWrites();
  }
  Settle();
  EXPECT_EQ(Raw("TOMB_DATA/" + strUser), "");
  ASSERT_TRUE(pStore->Save());
  Settle();
  EXPECT_EQ(Raw("TOMB_DATA/" + strUser + "/11"), R"({"ID":"11","N":5})");
  // The manager record was purged too and is retried. Its field is still 0, which shows that the
  // flag, not a non-default value, decides what is written.
  EXPECT_EQ(Raw("TOMB_MANAGER/" + strUser), R"({"FIELD":0})");
}

// A deletion is owed to two receivers, the store and the client, and leaves the list once both
// have it. Record 11 has reached the client before the failed save and 12 has not, so the two
// entries must end differently.
TEST_F(FirebaseDataBaseTest, ARefusedRemovalIsOwedToTheNextSave) {
  FirebaseDataBase* pStore = MakeStore("ann", "device-1");
  const std::string strUser = UserID(*pStore);
  auto* pItems = pStore->GetManager<TombStore>();
  pItems->Add(11, 5);
  pItems->Add(12, 6);
  ASSERT_TRUE(pStore->Save());
  Settle();
  pItems->Delete(11);
  pItems->CompleteClientDelivery();  // 11 reached the client: the store's delivery is its last
  // Deleted after CompleteClientDelivery on purpose: called later, that would have settled 12 as
  // well.
  pItems->Delete(12);
  {
    cloud::WriteBatch hold;
    ASSERT_TRUE(pStore->Save());
    VornaGlobal::PurgeOutstandingWrites();
  }
  Settle();
  // Both removals were purged, so both rows are still stored and both stay owed.
  EXPECT_EQ(Raw("TOMB_DATA/" + strUser), R"({"11":{"ID":"11","N":5},"12":{"ID":"12","N":6}})");
  ASSERT_TRUE(pStore->Save());
  Settle();
  EXPECT_EQ(Raw("TOMB_DATA/" + strUser), "");
  // Owed to the store only: the client is not sent 11 again, and still gets 12.
  EXPECT_TRUE(pItems->DBDeleteDataEnumerable().empty());
  ASSERT_EQ(pItems->DIC_DELETE_DATA().size(), 1u);
  EXPECT_EQ(pItems->DIC_DELETE_DATA()[0].first, 12);
  EXPECT_FALSE(pItems->DIC_DELETE_DATA()[0].second.CLIENT_DELIVERY);
}

TEST_F(FirebaseDataBaseTest, SkipsRefuseToWriteAndLeaveTheLastSaveAlone) {
  FirebaseDataBase* pLoading = MakeStore("ann", "device-1", false);
  pLoading->GetManager<TombStore>()->Add(1, 1);
  const int64_t lBefore = pLoading->LAST_SAVE_TICKS();
  // Time moves on so that a refused save which wrongly stamped itself would show a different tick
  // value.
  world.Tick(2);
  EXPECT_FALSE(pLoading->Save());  // before the load completed
  EXPECT_EQ(pLoading->LAST_SAVE_TICKS(), lBefore);

  FirebaseDataBase* pStore = MakeStore("bob", "device-1");
  pStore->GetManager<TombStore>()->Add(1, 1);
  VornaGlobal::isMaintenance = true;
  EXPECT_FALSE(pStore->Save());
  // The flag is global, so it is cleared at once; left on, it would block saves in later tests as
  // well.
  VornaGlobal::isMaintenance = false;
  EXPECT_EQ(Raw("TOMB_DATA"), "");
  // Neither the unfinished load nor maintenance logs this error. A duplicate login does, once per
  // refused save, hence the 2 below.
  EXPECT_EQ(CountLogged("[error] Not Save"), 0);
  pStore->DUPLICATE_LOGIN(true);
  EXPECT_FALSE(pStore->Save());
  EXPECT_FALSE(pStore->Save());
  EXPECT_EQ(CountLogged("[error] Not Save"), 2);
  EXPECT_EQ(Raw("TOMB_DATA"), "");
}

TEST_F(FirebaseDataBaseTest, LoadReadsBackWhatWasSavedAndReportsTheLoginLoad) {
  FirebaseDataBase* pFirst = MakeStore("ann.b", "device-1");
  pFirst->USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");
  pFirst->USER_INSTANCE().FRESH_DATA(true);
  pFirst->GetManager<TombStore>()->Add(11, 5);
  pFirst->GetManager<TombStore>()->m_nField = 4;
  pFirst->GetManager<TombStore>()->FRESH_DATA(true);
  pFirst->GetManager<MailStore>()->Add(21, 9);
  ASSERT_TRUE(pFirst->Save());
  Settle();
  // ACCOUNT_VALID tells what the load found, not what has been saved since: this login began
  // without a stored account, so it stays false after the account is written.
  EXPECT_FALSE(pFirst->ACCOUNT_VALID());

  FirebaseDataBase* pSecond = MakeStore("ann.b", "device-1");
  EXPECT_TRUE(pSecond->ACCOUNT_VALID());
  EXPECT_EQ(pSecond->USER_INSTANCE().USER_ID(), pFirst->USER_INSTANCE().USER_ID());
  EXPECT_FALSE(pSecond->USER_INSTANCE().FRESH_DATA());
  auto* pItems = pSecond->GetManager<TombStore>();
  ASSERT_NE(pItems->m_dicData.Find(11), nullptr);
  EXPECT_EQ(pItems->m_dicData.Find(11)->m_nValue, 5);
  EXPECT_FALSE(pItems->m_dicData.Find(11)->FRESH_DATA());
  EXPECT_EQ(pItems->m_nField, 4);
  EXPECT_NE(pSecond->GetManager<MailStore>()->m_dicData.Find(21), nullptr);
  EXPECT_TRUE(Logged("LOAD COMPLETE"));
}

// Reuses one store object for several logins, which is where data of one player could leak into
// the next.
TEST_F(FirebaseDataBaseTest, ASecondLoginWithANewIdStartsAFreshAccountAndLeavesTheFirstStored) {
  FirebaseDataBase* pStore = MakeStore("ann.b", "device-1");
  pStore->USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");
  pStore->GetManager<TombStore>()->Add(11, 5);
  pStore->GetManager<TombStore>()->m_nField = 4;
  pStore->GetManager<TombStore>()->FRESH_DATA(true);
  ASSERT_TRUE(pStore->Save());
  Settle();
  FirebaseDataBase* pReload = MakeStore("ann.b", "device-1");
  ASSERT_TRUE(pReload->ACCOUNT_VALID());
  const std::string strAnn = UserID(*pReload);
  const std::string strStored = Raw("TOMB_DATA/" + strAnn);
  ASSERT_NE(strStored, "");

  // The load has to empty the managers even though nothing is stored under the new id; otherwise
  // record 11 would be saved under the new player.
  ASSERT_TRUE(RunLoad(*pReload, "new.c"));
  EXPECT_FALSE(pReload->ACCOUNT_VALID()) << "nothing is stored under the new id";
  EXPECT_NE(UserID(*pReload), strAnn);
  EXPECT_EQ(pReload->USER_INSTANCE().UNIQUE_STRING_ID(), "new-c");
  EXPECT_TRUE(pReload->GetManager<TombStore>()->m_dicData.Empty());
  EXPECT_EQ(pReload->GetManager<TombStore>()->m_nField, 0);
  ASSERT_TRUE(pReload->Save());
  Settle();
  // Emptying the managers must not count as deleting their records, or this save would have
  // removed the first player's rows.
  EXPECT_EQ(Raw("TOMB_DATA/" + strAnn), strStored);
  EXPECT_EQ(Raw("TOMB_DATA/" + UserID(*pReload)), "");

  // The first player loads back whole.
  ASSERT_TRUE(RunLoad(*pReload, "ann.b"));
  EXPECT_EQ(UserID(*pReload), strAnn);
  ASSERT_NE(pReload->GetManager<TombStore>()->m_dicData.Find(11), nullptr);
  EXPECT_EQ(pReload->GetManager<TombStore>()->m_nField, 4);
}

// The community server checks that a login's id is the one its partner token names: a new account
// takes that id, a stored one keeps the id its records are filed under.
TEST_F(FirebaseDataBaseTest, ANewAccountTakesTheCommunityTokensIdAndAStoredOneKeepsItsOwn) {
  FirebaseDataBase* pStored = MakeStore("ann.b", "device-1");
  pStored->USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");
  pStored->GetManager<TombStore>()->Add(11, 5);
  ASSERT_TRUE(pStored->Save());
  Settle();
  const std::string strAnn = UserID(*pStored);

  // Set only after ann.b was stored, so that account already has an id of its own and the next
  // login is the first to see 42.
  m_pPartner->m_lCommunityUserId = 42;
  FirebaseDataBase* pNew = MakeStore("new.c", "device-1");
  EXPECT_FALSE(pNew->ACCOUNT_VALID());
  EXPECT_EQ(UserID(*pNew), "42");
  pNew->GetManager<TombStore>()->Add(12, 6);
  ASSERT_TRUE(pNew->Save());
  Settle();
  EXPECT_NE(Raw("TOMB_DATA/42"), "");

  FirebaseDataBase* pReload = MakeStore("ann.b", "device-1");
  ASSERT_TRUE(pReload->ACCOUNT_VALID());
  // Records are filed under the user id, so switching ann.b to 42 would make the load look under
  // TOMB_DATA/42 and miss record 11.
  EXPECT_EQ(UserID(*pReload), strAnn);
  EXPECT_NE(pReload->GetManager<TombStore>()->m_dicData.Find(11), nullptr);
}

TEST_F(FirebaseDataBaseTest, ALoginOnAnotherDeviceStopsSavingHereOnce) {
  FirebaseDataBase* pHere = MakeStore("ann", "device-1");
  pHere->USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");
  pHere->USER_INSTANCE().FRESH_DATA(true);
  // The account must be stored before the second login, so that both devices resolve to the same
  // user id and therefore the same claim path.
  ASSERT_TRUE(pHere->Save());
  Settle();
  const std::string strUser = UserID(*pHere);
  // Its own claim, also under another version, changes nothing.
  cloud::Database::DefaultInstance()
      .GetReference("LAST_LOGIN_CHECK/" + strUser)
      .SetRawJsonValueAsync(R"({"DEVICE":"device-1","VERSION":"9.9"})");
  Settle();
  EXPECT_FALSE(pHere->DUPLICATE_LOGIN());

  FirebaseDataBase* pThere = MakeStore("ann", "device-2");
  Settle();
  EXPECT_TRUE(pHere->DUPLICATE_LOGIN());
  // The new device sees its own claim and must not take it for a foreign one.
  EXPECT_FALSE(pThere->DUPLICATE_LOGIN());
  EXPECT_EQ(Raw("LAST_LOGIN_CHECK/" + strUser + "/DEVICE"), R"("device-2")");
  pHere->GetManager<TombStore>()->Add(5, 5);
  EXPECT_FALSE(pHere->Save());
  // Claims after the take-over are not watched any more.
  cloud::Database::DefaultInstance()
      .GetReference("LAST_LOGIN_CHECK/" + strUser)
      .SetRawJsonValueAsync(R"({"DEVICE":"device-3"})");
  Settle();
  EXPECT_EQ(Raw("TOMB_DATA/" + strUser), "");
}

TEST_F(FirebaseDataBaseTest, TheClaimRecordsTheSignedInUsersPhoneNumber) {
  // The cast relies on the fixture installing LocalCloudAuth, whose SignIn sets the current user
  // directly.
  auto& auth = static_cast<services::LocalCloudAuth&>(platform::Services::CloudAuth());
  struct stCase {
    const char* m_szUid;
    const char* m_szPhone;
    const char* m_szStored;
  };
  // Both a user id and a phone number are needed: the first two cases lack one of them and store
  // nothing.
  for (const stCase& c :
       {stCase{"", "+100", ""}, stCase{"uid-1", "", ""}, stCase{"uid-1", "+15550100", R"({"PHONE":"+15550100"})"}}) {
    auth.SignIn(services::stCloudUser{c.m_szUid, "Ann", c.m_szPhone});
    FirebaseDataBase* pStore = MakeStore("ann", "device-1");
    EXPECT_EQ(Raw("PHONE/" + UserID(*pStore)), c.m_szStored) << c.m_szUid << " " << c.m_szPhone;
    // Clears the row so that one case cannot pass on what another left behind.
    cloud::Database::DefaultInstance().GetReference("PHONE").RemoveValueAsync();
  }

  // The login system's user, when it names one.
  const services::stCloudUser user{"uid-2", "Bob", "+15550199"};
  FirebaseDataBase* pStore = MakeStore("bob", "device-1", false);
  // The provider is set before the load because the phone number is recorded during it. The uid-1
  // user is still signed in from the loop, so finding Bob's number shows that the provider's user
  // wins.
  pStore->SetSignedInUser([&user] { return &user; });
  ASSERT_TRUE(RunLoad(*pStore, "bob"));
  EXPECT_EQ(Raw("PHONE/" + UserID(*pStore) + "/PHONE"), R"("+15550199")");
}

TEST_F(FirebaseDataBaseTest, WatchdogSavesWhenOverdueAndGivesUpAfterFourTries) {
  FirebaseDataBase* pStore = MakeStore("ann", "device-1", false);  // a load that never completes
  VornaGlobal::StartRoutine(pStore->HandleSaveData());
  world.Tick(0.01);
  EXPECT_EQ(pStore->TOTAL_TRY(), 0);
  for (int nPass = 1; nPass <= 4; ++nPass) {
    for (int i = 0; i < 30; ++i) world.Tick(1);
    // The extra fraction of a second carries the clock past the 30 s mark, so a pass due right at
    // the boundary has run.
    world.Tick(0.01);
  }
  // Passes at 60, 90 and 120 s tried to save.
  EXPECT_EQ(pStore->TOTAL_TRY(), 3);
  EXPECT_FALSE(pStore->SYNC_GIVEN_UP());
  // Another 60 s covers the passes due at 150 and 180 s, enough for the fourth try and for giving
  // up.
  for (int i = 0; i < 60; ++i) world.Tick(1);
  world.Tick(0.01);
  EXPECT_TRUE(pStore->SYNC_GIVEN_UP());
  EXPECT_FALSE(pStore->DUPLICATE_LOGIN());  // its own message, not the other device's
  EXPECT_EQ(world.TimeScale(), 0.0f);
  ASSERT_EQ(m_listCrashLines.size(), 1u);
  // rfind with position 0 is a starts-with test. Only the first digit of the seconds is fixed,
  // since the exact age depends on the small extra ticks.
  EXPECT_EQ(m_listCrashLines[0].rfind("Data sync error. Please relogin the game. Last synced 1", 0), 0u);
  EXPECT_NE(m_listCrashLines[0].find(" seconds ago." + UserID(*pStore)), std::string::npos) << m_listCrashLines[0];
  EXPECT_EQ(FirebaseDataBase::SyncErrorText(183.5),
            "Data sync error. Please relogin the game. Last synced 183.5 seconds ago.");

  // A store that saves resets its count once a pass finds the last save recent.
  world.SetTimeScale(1);
  FirebaseDataBase* pSaving = MakeStore("bob", "device-1");
  VornaGlobal::StartRoutine(pSaving->HandleSaveData());
  for (int i = 0; i < 61; ++i) world.Tick(1);
  world.Tick(0.01);
  // The pass at 60 s found the save overdue, counted one try and saved. The pass at 90 s then sees
  // a save only 30 s old and sets the count back to 0.
  EXPECT_EQ(pSaving->TOTAL_TRY(), 1);
  for (int i = 0; i < 30; ++i) world.Tick(1);
  world.Tick(0.01);
  EXPECT_EQ(pSaving->TOTAL_TRY(), 0);
}

TEST_F(FirebaseDataBaseTest, TrackingRecordsAreWrittenEvenBeforeTheLoad) {
  FirebaseDataBase* pStore = MakeStore("ann", "device-1", false);
  pStore->SaveTracking("77", AnyDictionary{{"CostID", std::string("CASH")}, {"Amount", int64_t{5}}});
  const std::string strLogs = Raw("PLAYER_LOGS/77");
  // Searches for the record inside the text because it sits under a further key that the test does
  // not fix. Amount comes before CostID as the database returns keys sorted.
  EXPECT_NE(strLogs.find(R"({"Amount":5,"CostID":"CASH"})"), std::string::npos) << strLogs;
}

// The wraith area's records only travel: loaded at login, neither they nor their manager are
// written back until they change.
TEST_F(FirebaseDataBaseTest, LoadedWraithRecordsAndTheirManagerAreNotWrittenBackUnchanged) {
  const auto WraithStore = [this](const std::string& strLogin) {
    auto pStore = std::make_unique<FirebaseDataBase>();
    pStore->AddManager<WraithInstanceManager>(eInstanceManagerUseTarget::SERVER);
    pStore->SetDeviceID("device-1");
    pStore->SetPartnerLink(m_pPartner);
    pStore->InitData();
    FirebaseDataBase* pHeld = pStore.get();
    m_listStores.push_back(std::move(pStore));
    EXPECT_TRUE(RunLoad(*pHeld, strLogin));
    return pHeld;
  };
  FirebaseDataBase* pFirst = WraithStore("wraith.player");
  pFirst->USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");  // so the account is written
  pFirst->USER_INSTANCE().FRESH_DATA(true);
  auto* pWraiths = pFirst->GetManager<WraithInstanceManager>();
  // 31 is the unique id, which names the stored row; 1003 set below is the episode, by which
  // GetInstanceData finds the record.
  auto pData = WraithInstanceManager::CreateInstanceData(31);
  pData->EPISODE(1003);
  pData->INIT_COUNT(1);
  pData->JOIN_COUNT(2);
  pWraiths->AddInstanceData(std::move(pData));
  pWraiths->INIT_DATE(638'700'000'000'000'000);
  ASSERT_TRUE(pFirst->Save());
  Settle();
  const std::string strUser = UserID(*pFirst);
  const std::string strRecord = "WRAITH_DATA/" + strUser + "/31";
  const std::string strManager = "WRAITH_MANAGER/" + strUser;
  ASSERT_EQ(Raw(strRecord), R"({"EPISODE":1003,"ID":"31","INIT_COUNT":1,"JOIN_COUNT":2})");  // keys sorted
  ASSERT_EQ(Raw(strManager), R"({"INIT_DATE":638700000000000000})");

  FirebaseDataBase* pSecond = WraithStore("wraith.player");
  const WraithInstanceManager* pLoaded = pSecond->GetManager<WraithInstanceManager>();
  const WraithInstanceData* pRecord = pLoaded->GetInstanceData(1003);
  ASSERT_NE(pRecord, nullptr);
  // ToString keeps the order in which the record sets its keys, unlike the sorted text read from
  // the database above.
  EXPECT_EQ(pRecord->ToString(), R"({"ID":"31","EPISODE":1003,"INIT_COUNT":1,"JOIN_COUNT":2})");
  EXPECT_TRUE(pRecord->MODIFIER()) << "owed to the client";
  EXPECT_FALSE(pRecord->FRESH_DATA());
  EXPECT_EQ(pLoaded->INIT_DATE(), 638'700'000'000'000'000);
  EXPECT_FALSE(pLoaded->FRESH_DATA());

  // Values changed behind the store's back show what a save writes.
  cloud::Database::DefaultInstance().GetReference(strRecord + "/JOIN_COUNT").SetValueAsync(int64_t{99});
  cloud::Database::DefaultInstance().GetReference(strManager + "/INIT_DATE").SetValueAsync(int64_t{5});
  world.Tick(3);
  ASSERT_TRUE(pSecond->Save());
  Settle();
  EXPECT_EQ(Raw(strRecord + "/JOIN_COUNT"), "99");
  EXPECT_EQ(Raw(strManager + "/INIT_DATE"), "5");

  // A change is written.
  pSecond->GetManager<WraithInstanceManager>()->GetInstanceData(1003)->JOIN_COUNT(0);
  world.Tick(3);
  ASSERT_TRUE(pSecond->Save());
  Settle();
  EXPECT_EQ(Raw(strRecord + "/JOIN_COUNT"), "0");
}

// On the server backend a claim another process commits reaches this one's watch.
class FirebaseDataBaseServerTest : public FirebaseDataBaseTest {
 protected:
  // The base SetUp opens the embedded backend first and OpenServer then switches to PostgreSQL.
  // Without a server the test is skipped with the reason left in m_strSkip; TearDown still runs.
  void SetUp() override {
    FirebaseDataBaseTest::SetUp();
    m_pServer = PostgresServer::Shared(m_strSkip);
    if (!m_pServer) GTEST_SKIP() << m_strSkip;
    // The server is shared between tests, so rows left by an earlier one have to go before the
    // store opens it.
    ASSERT_TRUE(m_pServer->EmptyDatabase());
    const cloud::stOpenReport report = cloud::OpenServer(m_pServer->Connection(), m_pServer->Password(), "");
    ASSERT_EQ(report.m_eState, cloud::eOpenState::Ready) << report.m_strProblem;
  }
  PostgresServer* m_pServer = nullptr;
  std::string m_strSkip;
};

TEST_F(FirebaseDataBaseServerTest, ALoginInAnotherProcessStopsSavingHere) {
  FirebaseDataBase* pHere = MakeStore("ann", "device-1");
  pHere->USER_INSTANCE().FRESH_DATA(true);
  ASSERT_TRUE(pHere->Save());
  Settle();
  const std::string strClaim = "LAST_LOGIN_CHECK/" + UserID(*pHere);
  // The value column holds JSON text, so the device name comes back in quotes, followed by the
  // newline that ends the row.
  ASSERT_EQ(m_pServer->Query("SELECT value FROM cloud_rows WHERE path = '" + strClaim + "/DEVICE'"), "\"device-1\"\n");
  EXPECT_FALSE(pHere->DUPLICATE_LOGIN());

  // Another game's login claims the account: its rows and its notice, in one transaction.
  ASSERT_TRUE(m_pServer->Exec("BEGIN; DELETE FROM cloud_rows WHERE path LIKE '" + strClaim +
                              "/%'; INSERT INTO cloud_rows VALUES ('" + strClaim +
                              "/DEVICE', '\"device-2\"', nextval('cloud_version')); SELECT "
                              "pg_notify('cloud_changes', currval('cloud_version') || ' " +
                              strClaim + "'); COMMIT"));
  // The notice arrives from the server at its own pace, so the test polls for up to 20 s of real
  // time and stops as soon as the flag is set. The game clock would not do, as it moves only when
  // ticked.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pHere->DUPLICATE_LOGIN() && std::chrono::steady_clock::now() < deadline) Settle();
  EXPECT_TRUE(pHere->DUPLICATE_LOGIN());
  pHere->GetManager<TombStore>()->Add(5, 5);
  EXPECT_FALSE(pHere->Save());
}

}  // namespace
