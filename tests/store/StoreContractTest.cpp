// The contract every store behind the local game server keeps, run against each store: what a save
// wrote, a fresh copy loads back; deleted records stay deleted; a save that did not reach the
// database loses nothing, so the next save writes it all.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "platform/cloud/Database.h"
#include "platform/device/SqlDatabase.h"
#include "store/FirebaseDataBase.h"
#include "store/StoreFixtures.h"
#include "store/VirtualDataBase.h"
#include "support/PostgresServer.h"
#include "support/TempFolder.h"
#include "tombs/TombInstanceManager.h"

namespace {

std::string ValuesText(const stDBStatement& statement) {
  std::string str;
  for (const AnyValue& value : statement.PARAMS) str += VornaGlobal::GetString(value) + "|";
  return str;
}

// The cloud store: the embedded database, a refused save being one whose writes are purged
// before they reach it.
struct CloudStore {
  using Store = FirebaseDataBase;
  // "" when the store is ready, else why it cannot be tested here.
  static std::string Open() {
    cloud::Open("", "");
    return "";
  }
  static void Close() { cloud::Shutdown(); }
  static std::unique_ptr<Store> Make(const std::string&) {
    auto pStore = std::make_unique<Store>();
    pStore->SetDeviceID("device-1");
    return pStore;
  }
  static void Settle() { cloud::WaitIdle(); }
  static void RefusedSave(Store& store, const std::string&) {
    {
      // Held by an outer batch, the save's writes are still queued when they are purged.
      cloud::WriteBatch hold;
      store.Save();
      VornaGlobal::PurgeOutstandingWrites();
    }
    cloud::WaitIdle();
  }
  // What the store keeps of each: the store form.
  static std::string Kept(const BaseInstanceData& data) { return data.ToString(); }
  static std::string Kept(const BaseInstanceManager& manager) { return manager.ToString(); }
  static std::string Kept(const UserInstance& account) { return account.ToString(); }
};

// The same client on the PostgreSQL server backend, its tables dropped before each test.
struct ServerCloudStore : CloudStore {
  static std::string Open() {
    std::string strSkip;
    PostgresServer* pServer = PostgresServer::Shared(strSkip);
    if (!pServer) return strSkip;
    if (!pServer->EmptyDatabase()) return "the test database cannot be emptied";
    const cloud::stOpenReport report = cloud::OpenServer(pServer->Connection(), pServer->Password(), "");
    return report.m_eState == cloud::eOpenState::Ready ? "" : "the server backend did not open: " + report.m_strProblem;
  }
};

// The file store: a refused save is one the file turns down at its last statement.
struct FileStore {
  using Store = VirtualDataBase;
  static std::string Open() {
    VirtualDataBase::RegisterBuiltInScript();
    return "";
  }
  static void Close() {}
  static std::unique_ptr<Store> Make(const std::string& strFolder) { return std::make_unique<Store>(strFolder); }
  static void Settle() {}
  static void RefusedSave(Store& store, const std::string& strFolder) {
    Exec(strFolder,
         "CREATE TRIGGER refuse BEFORE INSERT ON DAILY_DUNGEON_MANAGER BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(store.Save());
    Exec(strFolder, "DROP TRIGGER refuse");
  }
  static void Exec(const std::string& strFolder, const std::string& strSql) {
    device::SqlConnection connection;
    std::string strError;
    ASSERT_TRUE(connection.Open("URI=file:" + strFolder + "/" + VirtualDataBase::kFileName, strError)) << strError;
    ASSERT_TRUE(connection.ExecuteScript(strSql, strError)) << strError;
  }
  // What the store keeps of each: its row.
  static std::string Kept(const BaseInstanceData& data) { return ValuesText(data.GetSaveQuery(1)); }
  static std::string Kept(const BaseInstanceManager& manager) { return ValuesText(manager.GetSaveQuery(1)); }
  static std::string Kept(const UserInstance& account) { return ValuesText(account.GetSaveQuery()); }
};

template <class K>
class StoreContractTest : public DataFixture {
 protected:
  using Store = typename K::Store;

  void SetUp() override {
    DataFixture::SetUp();
    RegisterStoredRecordKinds();
    // Items are filed only with a known template.
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"WEAPON": {"TYPE": 2201}}})"}});
    m_pDevice->m_strDataPath = m_folder.Path();
    if (const std::string strSkip = K::Open(); !strSkip.empty()) GTEST_SKIP() << strSkip;
  }
  void TearDown() override {
    m_listStores.clear();
    K::Close();
    DataFixture::TearDown();
  }

  Store& MakeStore() {
    std::unique_ptr<Store> pStore = K::Make(m_folder.Path());
    pStore->InitData();
    m_listStores.push_back(std::move(pStore));
    return *m_listStores.back();
  }
  bool RunLoad(Store& store, const std::string& strLogin) {
    int nResult = -1;
    VornaGlobal::StartRoutine(store.Load(
        strLogin, [&nResult](bool bOk) { nResult = bOk ? 1 : 0; }, false));
    for (int i = 0; i < 200 && nResult < 0; ++i) {
      K::Settle();
      world.Tick(0.01);
    }
    return nResult == 1;
  }
  // A loaded player with two records of every kind whose manager keeps records, everything fresh.
  Store& PlayedStore(const std::string& strLogin) {
    Store& played = MakeStore();
    EXPECT_TRUE(RunLoad(played, strLogin));
    played.USER_INSTANCE().SELECT_PORTRAIT_TKEY("portrait_1");
    played.USER_INSTANCE().NICK_NAME("it's \"me\"; DROP TABLE USER_DATA; --");
    Store& scratch = MakeStore();
    for (BaseInstanceManager* pManager : played.GetManagerData()) {
      if (!pManager || pManager->INSTANCE_DATA_TYPE() == eInstanceDataType::NONE) continue;
      BaseInstanceManager* pScratch = ManagerOfKind(scratch, pManager->INSTANCE_DATA_TYPE());
      for (const int64_t lID : {int64_t{101}, int64_t{9'000'000'000'123}}) {
        const std::string strRecord = pScratch ? PlayedRecord(*pScratch, lID) : "";
        if (!strRecord.empty()) {
          EXPECT_TRUE(pManager->ReadStoreRecord(strRecord)) << strRecord;
        }
      }
      for (BaseInstanceData* pData : pManager->GetInstanceDataList()) pData->FRESH_DATA(true);
      pManager->FRESH_DATA(true);
    }
    // A manager's own fields travel too: the dungeons' last reset, beyond 32 bits as real ticks are.
    auto* pDungeons = played.template GetManager<DailyDungeonInstanceManager>();
    EXPECT_NE(pDungeons, nullptr);
    if (pDungeons) pDungeons->INIT_DATE(638'700'000'000'000'000);
    // The tomb storage's values, a kind key that needs quoting in a file and the reward items.
    auto* pTombs = played.template GetManager<TombInstanceManager>();
    EXPECT_NE(pTombs, nullptr);
    if (pTombs) {
      pTombs->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_2);
      pTombs->STORAGE_LEVEL(3);
      pTombs->MANAGER_OPEN(1);
      if (TombInstanceData* pTomb = pTombs->GetInstanceData(101)) {
        pTomb->TOMB_TEMPLATE_KEY("it's");
        pTomb->ParseItemData(json::Parse(R"({"6":"W_SSS","0":"W_D"})").m_Node);
      }
    }
    return played;
  }
  static std::vector<std::string> Kept(const BaseInstanceManager& manager) {
    std::vector<std::string> list;
    for (const BaseInstanceData* pData : manager.GetInstanceDataList()) list.push_back(K::Kept(*pData));
    std::sort(list.begin(), list.end());
    return list;
  }
  // Every record, manager and the account of the fresh copy as the played one had them.
  void ExpectSameAs(const Store& played, const Store& fresh) {
    EXPECT_TRUE(fresh.ACCOUNT_VALID());
    EXPECT_EQ(K::Kept(fresh.USER_INSTANCE()), K::Kept(played.USER_INSTANCE()));
    size_t nKinds = 0;
    for (BaseInstanceManager* pManager : played.GetManagerData()) {
      if (!pManager || pManager->INSTANCE_DATA_TYPE() == eInstanceDataType::NONE) continue;
      const BaseInstanceManager* pLoaded = ManagerOfKind(fresh, pManager->INSTANCE_DATA_TYPE());
      ASSERT_NE(pLoaded, nullptr);
      const std::string strKind = GetInstanceDataTypeName(pManager->INSTANCE_DATA_TYPE());
      EXPECT_EQ(Kept(*pLoaded), Kept(*pManager)) << strKind;
      EXPECT_EQ(K::Kept(*pLoaded), K::Kept(*pManager)) << strKind;
      nKinds += pLoaded->GetInstanceDataList().empty() ? 0 : 1;
    }
    // The kinds whose managers keep records today.
    EXPECT_EQ(nKinds, 24u);
  }

  TempFolder m_folder;
  std::vector<std::unique_ptr<Store>> m_listStores;
};

using StoreKinds = ::testing::Types<CloudStore, ServerCloudStore, FileStore>;
class StoreKindNames {
 public:
  template <class T>
  static std::string GetName(int) {
    if constexpr (std::is_same_v<T, CloudStore>) return "Cloud";
    if constexpr (std::is_same_v<T, ServerCloudStore>) return "ServerCloud";
    return "File";
  }
};
TYPED_TEST_SUITE(StoreContractTest, StoreKinds, StoreKindNames);

TYPED_TEST(StoreContractTest, APlayedPlayerOfEveryRecordKindLoadsBackIntoAFreshCopy) {
  auto& played = this->PlayedStore("contract.player");
  ASSERT_TRUE(played.Save());
  TypeParam::Settle();
  for (BaseInstanceManager* pManager : played.GetManagerData()) {
    for (const BaseInstanceData* pData : pManager->GetInstanceDataList()) {
      EXPECT_FALSE(pData->FRESH_DATA()) << GetInstanceDataTypeName(pManager->INSTANCE_DATA_TYPE());
    }
  }

  auto& fresh = this->MakeStore();
  ASSERT_TRUE(this->RunLoad(fresh, "contract.player"));
  this->ExpectSameAs(played, fresh);
}

TYPED_TEST(StoreContractTest, ADeletedRecordIsGoneFromTheNextLoadAndDeliveredOnce) {
  auto& played = this->PlayedStore("contract.deleter");
  ASSERT_TRUE(played.Save());
  auto* pTombs = played.template GetManager<TombInstanceManager>();
  ASSERT_NE(pTombs, nullptr);
  ASSERT_EQ(pTombs->GetInstanceDataList().size(), 2u);
  ASSERT_TRUE(pTombs->RemoveInstanceData(101));
  ASSERT_EQ(pTombs->DBDeleteDataEnumerable(), std::vector<int64_t>{101});
  ASSERT_TRUE(played.Save());
  TypeParam::Settle();
  EXPECT_TRUE(pTombs->DBDeleteDataEnumerable().empty());

  auto& fresh = this->MakeStore();
  ASSERT_TRUE(this->RunLoad(fresh, "contract.deleter"));
  const auto* pLoaded = fresh.template GetManager<TombInstanceManager>();
  ASSERT_NE(pLoaded, nullptr);
  ASSERT_EQ(pLoaded->GetInstanceDataList().size(), 1u);
  EXPECT_EQ(pLoaded->GetInstanceDataList().front()->UNIQUE_ID(), 9'000'000'000'123);
}

TYPED_TEST(StoreContractTest, ASaveThatNeverReachedTheDatabaseLosesNothing) {
  auto& played = this->PlayedStore("contract.unlucky");
  auto* pTombs = played.template GetManager<TombInstanceManager>();
  ASSERT_NE(pTombs, nullptr);
  // A deletion of a record the database never had rides along: it must not come back either.
  ASSERT_TRUE(pTombs->RemoveInstanceData(101));
  TypeParam::RefusedSave(played, this->m_folder.Path());
  ASSERT_TRUE(played.Save());
  TypeParam::Settle();

  auto& fresh = this->MakeStore();
  ASSERT_TRUE(this->RunLoad(fresh, "contract.unlucky"));
  this->ExpectSameAs(played, fresh);
}

}  // namespace
