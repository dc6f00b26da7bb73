/*
 * Fills one store with records of each kind, saves it to the cloud and loads the same login into a
 * second store, which must then hold the same data. Records go in as store text through each
 * manager's own reader, so reading is exercised before the save as well as after it. A third store
 * is never loaded or saved; its managers only help to build the record texts. Loading spans
 * several world ticks, so RunLoad alternates cloud work with ticks until the completion is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/BaseInstanceData.h"
#include "data/DataFixture.h"
#include "missions/MissionInstanceManager.h"
#include "platform/cloud/Database.h"
#include "store/FirebaseDataBase.h"
#include "store/StoreFixtures.h"

namespace {

class StoreRoundTripTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStoredRecordKinds();
    // Items are filed only with a known template.
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"WEAPON": {"TYPE": 2201}}})"}});
    cloud::Open("", "");
  }
  void TearDown() override {
    // The stores go first, while the cloud and the fixture's world still stand; left to the
    // member's destructor they would outlive both.
    m_listStores.clear();
    cloud::Shutdown();
    DataFixture::TearDown();
  }
  FirebaseDataBase& MakeStore() {
    auto pStore = std::make_unique<FirebaseDataBase>();
    pStore->SetDeviceID("device-1");
    pStore->InitData();
    // Each store sits behind a unique_ptr, so references handed out earlier stay good when the
    // vector grows.
    m_listStores.push_back(std::move(pStore));
    return *m_listStores.back();
  }
  bool RunLoad(FirebaseDataBase& store, const std::string& strLogin) {
    int nResult = -1;
    VornaGlobal::StartRoutine(store.Load(
        strLogin, [&nResult](bool bOk) { nResult = bOk ? 1 : 0; }, false));
    // At most 200 rounds of 0.01, or 2 seconds of world time. A completion that never comes leaves
    // -1, which counts as a failed load.
    for (int i = 0; i < 200 && nResult < 0; ++i) {
      cloud::WaitIdle();
      world.Tick(0.01);
    }
    return nResult == 1;
  }
  // Every record a manager holds in its store form, in id order.
  static std::vector<std::string> Records(const BaseInstanceManager& manager) {
    std::vector<std::string> list;
    for (const BaseInstanceData* pData : manager.GetInstanceDataList()) list.push_back(pData->ToString());
    // Sorts by the text, so the order in which a manager holds its records does not matter.
    // Duplicates are kept, so a record loaded twice makes the lists differ.
    std::sort(list.begin(), list.end());
    return list;
  }

  std::vector<std::unique_ptr<FirebaseDataBase>> m_listStores;
};

TEST_F(StoreRoundTripTest, EverySavedRecordKindLoadsBackIntoAFreshStore) {
  FirebaseDataBase& played = MakeStore();
  ASSERT_TRUE(RunLoad(played, "round.trip"));
  played.USER_INSTANCE().SELECT_PORTRAIT_TKEY("portrait_1");
  played.USER_INSTANCE().FRESH_DATA(true);

  // The mission sets' period starts are the manager's own row.
  MissionInstanceManager* pMissions = played.GetManager<MissionInstanceManager>();
  ASSERT_NE(pMissions, nullptr);
  pMissions->DAILY_INIT_DATE(639'004'896'000'000'000);
  pMissions->WEEK_INIT_DATE(639'003'168'000'000'000);

  FirebaseDataBase& scratch = MakeStore();
  std::vector<eInstanceDataType> listKinds;
  for (BaseInstanceManager* pManager : played.GetManagerData()) {
    if (!pManager || pManager->INSTANCE_DATA_TYPE() == eInstanceDataType::NONE) continue;
    BaseInstanceManager* pScratch = nullptr;
    for (BaseInstanceManager* p : scratch.GetManagerData()) {
      if (p && p->INSTANCE_DATA_TYPE() == pManager->INSTANCE_DATA_TYPE()) pScratch = p;
    }
    ASSERT_NE(pScratch, nullptr);
    bool bAny = false;
    // The second id does not fit in 32 bits, so an id cut short on the way shows up as a changed
    // record.
    for (const int64_t lID : {int64_t{101}, int64_t{9'000'000'000'123}}) {
      const std::string strRecord = PlayedRecord(*pScratch, lID);
      if (strRecord.empty()) continue;
      ASSERT_TRUE(pManager->ReadStoreRecord(strRecord)) << strRecord;
      bAny = true;
    }
    // Marks the records and the manager's own row as changed, so that the save has them to write.
    for (BaseInstanceData* pData : pManager->GetInstanceDataList()) pData->FRESH_DATA(true);
    pManager->FRESH_DATA(true);
    if (bAny) listKinds.push_back(pManager->INSTANCE_DATA_TYPE());
  }
  // The kinds whose managers keep records today; each must have gone through its reader.
  using D = eInstanceDataType;
  for (const D eKind : {D::CHARACTER_DATA, D::ITEM_DATA, D::INFO_DATA, D::TEAM_DATA, D::TOMB_DATA, D::POSTBOX_DATA,
                        D::STAGE_DATA, D::DAILY_PASS_DATA, D::AUTO_DATA, D::SPEED_DATA, D::SKILL_DATA, D::MISSION_DATA,
                        D::SECRET_SHOP_DATA, D::PET_INCUBATOR_DATA, D::EXCHANGE_DATA, D::WRAITH_DATA}) {
    EXPECT_NE(std::find(listKinds.begin(), listKinds.end(), eKind), listKinds.end()) << GetInstanceDataTypeName(eKind);
  }
  ASSERT_TRUE(played.Save());
  cloud::WaitIdle();

  FirebaseDataBase& fresh = MakeStore();
  ASSERT_TRUE(RunLoad(fresh, "round.trip"));
  EXPECT_TRUE(fresh.ACCOUNT_VALID());
  EXPECT_EQ(fresh.USER_INSTANCE().ToString(), played.USER_INSTANCE().ToString());
  for (BaseInstanceManager* pManager : played.GetManagerData()) {
    if (!pManager || pManager->INSTANCE_DATA_TYPE() == eInstanceDataType::NONE) continue;
    const BaseInstanceManager* pLoaded = nullptr;
    for (BaseInstanceManager* p : fresh.GetManagerData()) {
      if (p && p->INSTANCE_DATA_TYPE() == pManager->INSTANCE_DATA_TYPE()) pLoaded = p;
    }
    ASSERT_NE(pLoaded, nullptr);
    const std::string strKind = GetInstanceDataTypeName(pManager->INSTANCE_DATA_TYPE());
    EXPECT_EQ(Records(*pLoaded), Records(*pManager)) << strKind;
    EXPECT_EQ(pLoaded->ToString(), pManager->ToString()) << strKind;
    // Data just loaded matches the store, so a set flag here would mean writing it again for
    // nothing.
    for (const BaseInstanceData* pData : pLoaded->GetInstanceDataList()) EXPECT_FALSE(pData->FRESH_DATA()) << strKind;
  }
  // The comparison above would also pass if both sides had lost the dates; the literal values rule
  // that out.
  EXPECT_EQ(fresh.GetManager<MissionInstanceManager>()->DAILY_INIT_DATE(), 639'004'896'000'000'000);
  EXPECT_EQ(fresh.GetManager<MissionInstanceManager>()->WEEK_INIT_DATE(), 639'003'168'000'000'000);
}

}  // namespace
