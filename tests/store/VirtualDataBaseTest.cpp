/*
 * Tests the store that keeps accounts in a local SQLite file, each test in a temporary folder of
 * its own. The usual path is to load a login, save it, read or change the rows through a separate
 * connection, and then load the same login into another store on the same file. The load makes the
 * file and its tables, but the user's row appears only with a save, so a test that adds rows for a
 * user saves first. The later tests cover refused saves, unreadable files and rows with unusable
 * values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "buildings/PetIncubatorInstanceManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/device/Files.h"
#include "platform/device/SqlDatabase.h"
#include "shop/SecretShopInstanceManager.h"
#include "store/StoreFixtures.h"
#include "store/VirtualDataBase.h"
#include "support/TempFolder.h"
#include "tombs/TombInstanceManager.h"

namespace {

class VirtualDataBaseTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStoredRecordKinds();
    // The column test files four items side by side, each under a template of its own, hence the
    // four weapons.
    LoadTables(
        {{VornaString::ITEM_TEMPLATE,
          R"({"S": {"WEAPON": {"TYPE": 2201}, "W2": {"TYPE": 2201}, "W3": {"TYPE": 2201}, "W4": {"TYPE": 2201}}})"}});
    VirtualDataBase::RegisterBuiltInScript();
  }
  void TearDown() override {
    // Destroys the stores before the fixture's world ends and before m_folder, a member, is
    // destroyed with the file they use.
    m_listStores.clear();
    DataFixture::TearDown();
  }

  VirtualDataBase& MakeStore() {
    // Stores made in one test share the folder and therefore the file; that is how a later store
    // sees what an earlier one saved. The unique_ptr keeps earlier references good when the vector
    // grows.
    m_listStores.push_back(std::make_unique<VirtualDataBase>(m_folder.Path()));
    m_listStores.back()->InitData();
    return *m_listStores.back();
  }
  // The completion's answer, or -1 when it was not called.
  static int RunLoad(VirtualDataBase& store, const std::string& strLogin) {
    int nResult = -1;
    // Nothing ticks the world here, so the load has to call back before StartRoutine returns. A
    // load that suspended would give -1, which matches neither the 1 nor the 0 the tests expect.
    VornaGlobal::StartRoutine(store.Load(
        strLogin, [&nResult](bool bOk) { nResult = bOk ? 1 : 0; }, false));
    return nResult;
  }
  VirtualDataBase& LoadedStore(const std::string& strLogin) {
    VirtualDataBase& store = MakeStore();
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
    // After a failed load the test goes on with the store it gets.
    EXPECT_EQ(RunLoad(store, strLogin), 1) << store.LAST_ERROR();
    return store;
  }
  std::string FilePath() const { return m_folder / VirtualDataBase::kFileName; }
  // A second connection to the file, as another program would have.
  std::vector<device::SqlRow> Sql(const std::string& strSql, const std::vector<AnyValue>& listParams = {}) {
    // Opened anew for each call while the stores are still alive. A store that held a write
    // transaction open between its own calls would make the changes sent from here fail.
    device::SqlConnection connection;
    std::string strError;
    std::vector<device::SqlRow> listRows;
    EXPECT_TRUE(connection.Open("URI=file:" + FilePath(), strError)) << strError;
    EXPECT_TRUE(connection.Query(strSql, listParams, listRows, strError)) << strSql << ": " << strError;
    return listRows;
  }
  // The table name is joined into the text because SQL parameters can stand for values only, not
  // for names.
  int64_t Count(const std::string& strTable) { return device::SqlLong(Sql("SELECT count(*) FROM " + strTable)[0], 0); }

  TempFolder m_folder;
  std::vector<std::unique_ptr<VirtualDataBase>> m_listStores;
};

TEST_F(VirtualDataBaseTest, AFirstRunMakesTheFileWithEveryTableAndANewAccount) {
  ASSERT_FALSE(device::Exists(FilePath()));
  VirtualDataBase& store = MakeStore();
  // Taken before the load, to show below that a login not found in the file keeps the id the store
  // already had.
  const int64_t lDrawnID = store.USER_INSTANCE().USER_ID();
  EXPECT_EQ(RunLoad(store, "first.run"), 1) << store.LAST_ERROR();
  EXPECT_TRUE(store.LOAD_COMPLETE());
  EXPECT_TRUE(store.DB_CONNECT());
  // The load succeeds although the login has no row yet: the completion's answer tells whether the
  // file could be used, ACCOUNT_VALID whether the account was found in it. The flag checked below
  // makes the first save write the new user.
  EXPECT_FALSE(store.ACCOUNT_VALID());
  EXPECT_EQ(store.USER_INSTANCE().UNIQUE_STRING_ID(), "first.run");
  EXPECT_EQ(store.USER_INSTANCE().USER_ID(), lDrawnID);
  EXPECT_TRUE(store.USER_INSTANCE().FRESH_DATA());

  std::set<std::string> setTables;
  for (const device::SqlRow& row : Sql("SELECT name FROM sqlite_master WHERE type = 'table'")) {
    setTables.insert(device::SqlText(row, 0));
  }
  // The total catches a table too many, which the checks by name below would not notice.
  EXPECT_EQ(setTables.size(), 37u);
  EXPECT_TRUE(setTables.contains("USER_DATA"));
  for (const VirtualDataBase::stKind& kind : VirtualDataBase::KINDS()) {
    EXPECT_TRUE(setTables.contains(GetInstanceDataTypeName(kind.m_eRecordKind)));
    // Compares both ways: a kind with m_bManagerTable must have a manager table, and a kind
    // without it must not.
    EXPECT_EQ(setTables.contains(GetInstanceManagerTypeName(kind.m_eManagerKind)), kind.m_bManagerTable);
  }
}

TEST_F(VirtualDataBaseTest, EverySaveWritesTheFiveDailyManagerRowsAndTheOthersOnlyWhenChanged) {
  VirtualDataBase& store = LoadedStore("daily.rows");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(Count("USER_DATA"), 1);
  const std::vector<std::string> listEverySave = {"STAGE_MANAGER", "MISSION_MANAGER", "WRAITH_MANAGER",
                                                  "WRAITH_TOWER_MANAGER", "DAILY_DUNGEON_MANAGER"};
  // Removes the rows behind the store's back. What the next save puts back is then exactly what it
  // writes without being told of a change.
  for (const std::string& strTable : listEverySave) Sql("DELETE FROM " + strTable);
  Sql("DELETE FROM USER_DATA");

  ASSERT_TRUE(store.Save());
  for (const std::string& strTable : listEverySave) EXPECT_EQ(Count(strTable), 1) << strTable;
  EXPECT_EQ(Count("USER_DATA"), 0);  // not changed since the last save
  // This table was not emptied above, so the zero also shows that the first save left the
  // unchanged item manager out.
  EXPECT_EQ(Count("ITEM_MANAGER"), 0);

  store.GetManager<ItemInstanceManager>()->FRESH_DATA(true);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(Count("ITEM_MANAGER"), 1);
  EXPECT_FALSE(store.GetManager<ItemInstanceManager>()->FRESH_DATA());
}

TEST_F(VirtualDataBaseTest, StorageTextsAndTeamMembersReadBackFromTheirColumns) {
  VirtualDataBase& store = LoadedStore("columns");
  // Writes the user's row, so that the second load finds this account and its id. The rows
  // inserted below belong to it through that id.
  ASSERT_TRUE(store.Save());
  const int64_t lUserID = store.USER_INSTANCE().USER_ID();
  // Inventory items of one template stack, so each case has its own.
  struct stCase {
    int64_t m_lID;
    std::string m_strTemplate;
    std::string m_strStorage;
    eItemStorageType m_eRead;
  };
  // Case 3 shows that one unknown name spoils the whole text: it reads as INVENTORY, not as the
  // EQUIP_1 that is also named.
  const std::vector<stCase> listCases = {
      {1, "WEAPON", "EQUIP_1, EQUIP_3", eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_3},
      {2, "W2", "INVENTORY", eItemStorageType::INVENTORY},
      {3, "W3", "EQUIP_1, NOT_A_PRESET", eItemStorageType::INVENTORY},
      {4, "W4", "", eItemStorageType::INVENTORY},
  };
  for (const stCase& item : listCases) {
    // There is no column list, so the values must match the table's columns in number and order; a
    // new column in ITEM_DATA means changing this line too.
    Sql("INSERT INTO ITEM_DATA VALUES (?,?,?,1,0,?,0,'1','',0)",
        {AnyValue(lUserID), AnyValue(item.m_lID), AnyValue(item.m_strTemplate), AnyValue(item.m_strStorage)});
  }
  Sql("INSERT INTO TEAM_DATA VALUES (?,50,1,0,'[5,0,7]')", {AnyValue(lUserID)});
  Sql("INSERT INTO POSTBOX_DATA VALUES (?,60,'s','t','d',3,'GOLD',?,0,0)", {AnyValue(lUserID), AnyValue(1.5e30)});

  VirtualDataBase& fresh = LoadedStore("columns");
  const auto* pItems = fresh.GetManager<ItemInstanceManager>();
  for (const stCase& item : listCases) {
    ASSERT_NE(pItems->GetItem(item.m_lID), nullptr) << item.m_strStorage;
    EXPECT_EQ(pItems->GetItem(item.m_lID)->STORAGE_TYPE(), item.m_eRead) << item.m_strStorage;
  }
  // The list holds base pointers, hence the cast. Team 50 is the only one inserted, so it is the
  // first entry.
  const auto* pTeam =
      dynamic_cast<const TeamInstanceData*>(fresh.GetManager<TeamInstanceManager>()->GetInstanceDataList().at(0));
  ASSERT_NE(pTeam, nullptr);
  // The stored list is [5,0,7]; the 0 names no character and is dropped, which moves 7 up to
  // second place.
  EXPECT_EQ(pTeam->LIST_CHARACTER(), (std::vector<int64_t>{5, 7}));
  EXPECT_EQ(pTeam->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
  // A mail reward count beyond the 64-bit integers stays a real.
  ASSERT_NE(fresh.GetManager<PostBoxInstanceManager>()->GetInstanceData(60), nullptr);
  EXPECT_EQ(fresh.GetManager<PostBoxInstanceManager>()->GetInstanceData(60)->REWARD_COUNT(), 1.5e30);

  // Written back, the flags come out as their names in flag order.
  pItems->GetItem(1)->FRESH_DATA(true);
  ASSERT_TRUE(fresh.Save());
  EXPECT_EQ(device::SqlText(Sql("SELECT StorageType FROM ITEM_DATA WHERE UniqueID = 1")[0], 0), "EQUIP_1, EQUIP_3");
}

TEST_F(VirtualDataBaseTest, EmptyListsAreEmptyTextAndMissionsOutsideTheSetsStayOut) {
  VirtualDataBase& store = LoadedStore("lists");
  auto* pShops = store.GetManager<SecretShopInstanceManager>();
  // The record names only the third offer list and gives no BUY_COUNT. The saved text further down
  // has "BUY_COUNT":0, so a missing count is filled in and written out.
  ASSERT_TRUE(pShops->ReadStoreRecord(R"({"ID":"40","AFTER_NEXT_SHOP_DATA":[{"SHOP_TKEY":"S","SHOP_COUNT":2.5}]})"));
  pShops->GetInstanceData(int64_t{40})->FRESH_DATA(true);
  auto* pSlots = store.GetManager<PetIncubatorInstanceManager>();
  ASSERT_NE(pSlots->ReadData(R"({"ID":"41","SLOT_TEMPLATE":"SLOT_1"})"), nullptr);
  pSlots->GetInstanceData(41)->FRESH_DATA(true);
  ASSERT_TRUE(store.Save());
  const std::vector<device::SqlRow> listShop =
      Sql("SELECT CurrentOffers, NextOffers, AfterNextOffers FROM SECRET_SHOP_DATA WHERE UniqueID = 40");
  ASSERT_EQ(listShop.size(), 1u);
  EXPECT_EQ(device::SqlText(listShop[0], 0), "");
  EXPECT_EQ(device::SqlText(listShop[0], 1), "");
  EXPECT_EQ(device::SqlText(listShop[0], 2), R"([{"SHOP_TKEY":"S","SHOP_COUNT":2.5,"BUY_COUNT":0}])");
  EXPECT_EQ(device::SqlText(Sql("SELECT PackageItems FROM PET_INCUBATOR_DATA WHERE UniqueID = 41")[0], 0), "");

  const int64_t lUserID = store.USER_INSTANCE().USER_ID();
  // Items written by someone else: one list that is no JSON, and a raid and an event mission
  // (sets outside the six) beside an achievement.
  Sql("INSERT INTO PET_INCUBATOR_DATA VALUES (?,42,'SLOT_2','','',0,0,0,'{not json')", {AnyValue(lUserID)});
  Sql("INSERT INTO PET_INCUBATOR_DATA VALUES (?,43,'SLOT_3','','',0,0,0,?)",
      {AnyValue(lUserID), AnyValue(std::string(R"([{"TYPE":1,"TEMPLATE":"PET_A","COUNT":3},7])"))});
  // The ids follow from the sets: 2, 4 and 101 give missions 52, 54 and 151. Only 52 may come
  // back.
  for (const int32_t nSet : {2, 4, 101}) {
    Sql("INSERT INTO MISSION_DATA VALUES (?,?,?,3,2,'M','12.25')",
        {AnyValue(lUserID), AnyValue(int64_t{50 + nSet}), AnyValue(nSet)});
  }

  VirtualDataBase& fresh = LoadedStore("lists");
  const SecretShopInstanceData* pShop = fresh.GetManager<SecretShopInstanceManager>()->GetInstanceData(int64_t{40});
  ASSERT_NE(pShop, nullptr);
  EXPECT_TRUE(pShop->LIST_SECRET_SHOP_DATA().empty());
  EXPECT_TRUE(pShop->LIST_NEXT_SECRET_SHOP_DATA().empty());
  ASSERT_EQ(pShop->LIST_AFTER_NEXT_SECERT_SHOP_DATA().size(), 1u);
  EXPECT_EQ(pShop->LIST_AFTER_NEXT_SECERT_SHOP_DATA()[0].SHOP_TKEY, "S");
  EXPECT_EQ(pShop->LIST_AFTER_NEXT_SECERT_SHOP_DATA()[0].SHOP_COUNT, 2.5);
  const auto* pLoadedSlots = fresh.GetManager<PetIncubatorInstanceManager>();
  // Slot 41 was saved without items and slot 42 holds text that cannot be parsed. Both load with
  // an empty list: a bad list costs its contents, not the slot.
  for (const int64_t lID : {int64_t{41}, int64_t{42}}) {
    ASSERT_NE(pLoadedSlots->GetInstanceData(lID), nullptr) << lID;
    EXPECT_TRUE(pLoadedSlots->GetInstanceData(lID)->LIST_PACKAGE_ITEM().empty()) << lID;
  }
  ASSERT_NE(pLoadedSlots->GetInstanceData(43), nullptr);
  // Of the two array entries only the object becomes an item; the bare 7 is passed over.
  ASSERT_EQ(pLoadedSlots->GetInstanceData(43)->LIST_PACKAGE_ITEM().size(), 1u);
  EXPECT_EQ(pLoadedSlots->GetInstanceData(43)->LIST_PACKAGE_ITEM()[0].DATA_KEY(), "PET_A");
  EXPECT_EQ(pLoadedSlots->GetInstanceData(43)->LIST_PACKAGE_ITEM()[0].COUNT(), 3);

  const auto* pMissions = fresh.GetManager<MissionInstanceManager>();
  const MissionInstanceData* pKept = pMissions->GetInstanceData(52);
  ASSERT_NE(pKept, nullptr);
  EXPECT_EQ(pKept->MISSION_TYPE(), eMissionInfoType::ACHIEVEMENT);
  EXPECT_EQ(pKept->MISSION_LEVEL(), 3);
  EXPECT_EQ(pKept->MISSION_SPECIAL_LEVEL(), 2);
  EXPECT_EQ(pKept->MISSION_TEMPLATE_KEY(), "M");
  // The column holds the text '12.25', which is read back as a number.
  EXPECT_EQ(pKept->MISSION_VALUE(), 12.25);
  EXPECT_EQ(pMissions->GetInstanceData(54), nullptr);
  EXPECT_EQ(pMissions->GetInstanceData(151), nullptr);
  // Counts missions 54 and 151. The unreadable list of slot 42 and the stray 7 of slot 43 do not
  // count, since their rows were loaded.
  EXPECT_EQ(fresh.SKIPPED_ROWS(), 2);
}

TEST_F(VirtualDataBaseTest, ARefusedSaveRollsBackAndKeepsEverythingOwed) {
  VirtualDataBase& store = LoadedStore("refused");
  auto* pTombs = store.GetManager<TombInstanceManager>();
  ASSERT_TRUE(pTombs->ReadStoreRecord(R"({"ID":"31","TOMB_TKEY":"T"})"));
  ASSERT_TRUE(pTombs->ReadStoreRecord(R"({"ID":"32","TOMB_TKEY":"T"})"));
  // Leaves the store owing both sorts of work: tomb 31 to be written and, after the next line,
  // tomb 32 to be deleted.
  pTombs->GetInstanceDataList()[0]->FRESH_DATA(true);
  ASSERT_TRUE(pTombs->RemoveInstanceData(32));  // never in the file: its delete finds nothing
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON DAILY_DUNGEON_MANAGER BEGIN SELECT RAISE(ABORT, 'refused'); END");

  // The trigger sits on a table that every save writes, so it is sure to fire. RAISE(ABORT) undoes
  // only the failing statement; rows written earlier in the same transaction go away only because
  // the store rolls back.
  EXPECT_FALSE(store.Save());
  EXPECT_NE(store.LAST_ERROR().find("refused"), std::string::npos) << store.LAST_ERROR();
  EXPECT_EQ(Count("USER_DATA"), 0);
  EXPECT_EQ(Count("TOMB_DATA"), 0);
  EXPECT_EQ(Count("STAGE_MANAGER"), 0);
  // Flags and the list of deletes may be cleared only once the whole save has succeeded. Cleared
  // earlier, these changes would be missing from the retry below and lost without an error.
  EXPECT_TRUE(store.USER_INSTANCE().FRESH_DATA());
  EXPECT_TRUE(pTombs->GetInstanceDataList()[0]->FRESH_DATA());
  EXPECT_EQ(pTombs->DBDeleteDataEnumerable(), std::vector<int64_t>{32});

  Sql("DROP TRIGGER refuse");
  ASSERT_TRUE(store.Save()) << store.LAST_ERROR();
  EXPECT_EQ(Count("USER_DATA"), 1);
  // Tomb 31 alone; 32 was removed before it was ever written.
  EXPECT_EQ(Count("TOMB_DATA"), 1);
  EXPECT_TRUE(pTombs->DBDeleteDataEnumerable().empty());
  EXPECT_FALSE(store.USER_INSTANCE().FRESH_DATA());
}

TEST_F(VirtualDataBaseTest, AFileItCannotReadFailsTheLoadAndIsNeverWrittenOver) {
  struct stCase {
    const char* m_szName;
    std::string m_strBytes;
  };
  const std::vector<stCase> listCases = {
      {"not a database", std::string("this is not an SQLite file at all, just some text\n")},
      {"a damaged header", std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')},
  };
  for (const stCase& file : listCases) {
    ASSERT_TRUE(device::WriteText(FilePath(), file.m_strBytes));
    VirtualDataBase& store = MakeStore();
    // Exactly 0: the completion must be called with false, not left uncalled.
    EXPECT_EQ(RunLoad(store, "damaged"), 0) << file.m_szName;
    EXPECT_FALSE(store.LOAD_COMPLETE()) << file.m_szName;
    EXPECT_FALSE(store.LAST_ERROR().empty()) << file.m_szName;
    // After a failed load the store holds only a blank account; saving it could replace data that
    // might still be recovered. The bytes are compared next to show that neither the load nor the
    // save touched the file.
    EXPECT_FALSE(store.Save()) << file.m_szName;
    EXPECT_EQ(device::ReadText(FilePath()).value_or(""), file.m_strBytes) << file.m_szName;
  }
}

TEST_F(VirtualDataBaseTest, AMissingTableOrForeignRowsFailOrSkipWithoutACrash) {
  {
    VirtualDataBase& store = LoadedStore("tables");
    ASSERT_TRUE(store.Save());
    const int64_t lUserID = store.USER_INSTANCE().USER_ID();
    // A row too short for its table's reader, and values of the wrong kinds everywhere.
    Sql("INSERT INTO TOMB_DATA (UserID, UniqueID, TombKey) VALUES (?, 7, x'00ff')", {AnyValue(lUserID)});
    // 2.5e300 is far outside the 64-bit integers, x'01' is a blob, and the 1e400 in the next row
    // is too large for a double.
    Sql("INSERT INTO STAGE_DATA VALUES (?, 8, 'one', 2.5e300, NULL, x'01', 'later', '{not json')", {AnyValue(lUserID)});
    Sql("INSERT INTO TEAM_DATA VALUES (?, 9, 'x', -1, '[\"a\", 1e400, {}]')", {AnyValue(lUserID)});
  }
  VirtualDataBase& fresh = MakeStore();
  // Unusable rows must not cost the player the account: the load still succeeds and finds it.
  EXPECT_EQ(RunLoad(fresh, "tables"), 1) << fresh.LAST_ERROR();
  EXPECT_TRUE(fresh.ACCOUNT_VALID());

  // A missing table, unlike a bad row, fails the whole load. It is not quietly made again, and the
  // error names it.
  Sql("DROP TABLE QUIZ_DATA");
  VirtualDataBase& broken = MakeStore();
  EXPECT_EQ(RunLoad(broken, "tables"), 0);
  EXPECT_NE(broken.LAST_ERROR().find("QUIZ_DATA"), std::string::npos) << broken.LAST_ERROR();
  EXPECT_FALSE(broken.LOAD_COMPLETE());
}

}  // namespace
