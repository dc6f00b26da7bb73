#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class ItemInstanceManagerTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {
      "GOLD": {"TYPE": 1001, "GROUP": "COIN"},
      "GOLD_EVENT": {"TYPE": 1001, "GROUP": "COIN", "RENEWAL": 2},
      "CASH": {"TYPE": 1002},
      "MAT": {"TYPE": 1013, "STACK_SIZE": 10, "GROUP": "MATS"},
      "ORE": {"TYPE": 1008, "STACK_SIZE": 5},
      "STONE": {"TYPE": 1010, "RENEWAL": 3},
      "WEAPON": {"TYPE": 2201},
      "COAT": {"TYPE": 2400}}})"}});
    ItemLogSink::Register(std::make_unique<Recorder>(m_listReport));
  }

  using Reports = std::vector<std::tuple<std::string, double, double>>;
  struct Recorder : IItemLogSink {
    explicit Recorder(Reports& list) : m_list(list) {}
    void ItemLog(const std::string& strKey, double dAdd, double dCurrent) override {
      m_list.emplace_back(strKey, dAdd, dCurrent);
    }
    Reports& m_list;
  };

  std::vector<double> Counts(std::string_view strKey) const {
    std::vector<double> listCount;
    for (const auto& [lID, pItem] : m_manager.DIC_ITEM_INSTANCE_DATA()) {
      if (pItem->TEMPLATE_KEY() == strKey) listCount.push_back(pItem->COUNT());
    }
    return listCount;
  }
  // A kept record of that key, with a chosen id.
  ItemInstanceData* Give(int64_t lID, const char* pKey, double dCount) {
    auto pItem = ItemInstanceManager::CreateInstanceData(lID, ItemTemplateManager::Instance()->GetItemTemplate(pKey));
    pItem->COUNT(dCount);
    EXPECT_TRUE(m_manager.AddItem(std::move(pItem), false, false));
    return m_manager.GetItem(lID);
  }
  static std::string StoreText(int64_t lID, const char* pKey, const char* pCount, int nRenewal = 0) {
    return std::string(R"({"ID":")") + std::to_string(lID) + R"(","TEMPLATE":")" + pKey + R"(","COUNT":")" + pCount +
           R"(","RENEWAL_VERSION":)" + std::to_string(nRenewal) + "}";
  }

  ItemInstanceManager m_manager;
  std::vector<std::tuple<std::string, double, double>> m_listReport;
};

TEST_F(ItemInstanceManagerTest, StacklessGrantsAddToTheOneStack) {
  EXPECT_TRUE(m_manager.IncreaseItem("CASH", 5));
  EXPECT_TRUE(m_manager.IncreaseItem(eItemType::ITEM_TYPE_CASH, 7));
  EXPECT_TRUE(m_manager.IncreaseItem("CASH", 0));
  EXPECT_EQ(Counts("CASH"), (std::vector<double>{12}));
  EXPECT_FALSE(m_manager.DIC_DELETE_DATA().size());
  EXPECT_EQ(m_listReport,
            (std::vector<std::tuple<std::string, double, double>>{{"CASH", 5, 0}, {"CASH", 7, 5}, {"CASH", 0, 12}}));
}

TEST_F(ItemInstanceManagerTest, StacksOfTenFillByTheIncomingCount) {
  Give(1, "MAT", 10);
  m_manager.IncreaseItem("MAT", 3);
  EXPECT_EQ(Counts("MAT"), (std::vector<double>{10, 3}));
  m_manager.IncreaseItem("MAT", 3);
  EXPECT_EQ(Counts("MAT"), (std::vector<double>{10, 3, 3}));
  m_manager.IncreaseItem("MAT", 12);
  EXPECT_EQ(Counts("MAT"), (std::vector<double>{10, 3, 3, 12}));

  ItemInstanceManager other;
  auto pItem = ItemInstanceManager::CreateInstanceData(2, ItemTemplateManager::Instance()->GetItemTemplate("MAT"));
  pItem->COUNT(8);
  other.AddItem(std::move(pItem), false, false);
  other.IncreaseItem("MAT", 5);
  std::vector<double> listCount;
  for (const auto& [lID, pHeld] : other.DIC_ITEM_INSTANCE_DATA()) listCount.push_back(pHeld->COUNT());
  EXPECT_EQ(listCount, (std::vector<double>{10, 3}));
  EXPECT_TRUE(other.GetItem(int64_t{2})->MODIFIER());
}

TEST_F(ItemInstanceManagerTest, UnusableCountsAreRefusedAndChangeNothing) {
  Give(1, "GOLD", 100);
  for (const double dCount : {-1.0, kNaN, kInf, -kInf}) {
    EXPECT_FALSE(m_manager.IncreaseItem("GOLD", dCount)) << dCount;
    EXPECT_FALSE(m_manager.IncreaseGold(dCount)) << dCount;
    EXPECT_FALSE(m_manager.DecreaseItemCount("GOLD", dCount)) << dCount;
    EXPECT_FALSE(m_manager.DecreaseItemCount(eItemType::ITEM_TYPE_GOLD, dCount)) << dCount;
    EXPECT_FALSE(m_manager.AdminDecreaseItemCount("GOLD", dCount)) << dCount;
    EXPECT_FALSE(m_manager.IsEnough("GOLD", dCount)) << dCount;
  }
  EXPECT_EQ(Counts("GOLD"), (std::vector<double>{100}));
  EXPECT_EQ(m_manager.DIC_ITEM_INSTANCE_DATA().Size(), 1u);

  auto pNaN = ItemInstanceManager::CreateInstanceData(2, ItemTemplateManager::Instance()->GetItemTemplate("GOLD"));
  pNaN->COUNT(kNaN);
  EXPECT_FALSE(m_manager.AddItem(std::move(pNaN), false, false));
  EXPECT_EQ(Counts("GOLD"), (std::vector<double>{100}));
}

TEST_F(ItemInstanceManagerTest, GrantsWithoutATemplateDoNothing) {
  EXPECT_FALSE(m_manager.IncreaseItem("NOPE", 1));
  EXPECT_FALSE(m_manager.IncreaseItem("", 1));
  EXPECT_FALSE(m_manager.IncreaseItem(eItemType::ITEM_TYPE_PET_DRAGON, 1));
  EXPECT_FALSE(m_manager.IncreaseItem(static_cast<const BaseItemTemplate*>(nullptr), 1));
  EXPECT_TRUE(m_manager.DIC_ITEM_INSTANCE_DATA().Empty());
  EXPECT_TRUE(m_listLog.empty());

  auto pOrphan = std::make_unique<ItemInstanceData>(5);
  pOrphan->TEMPLATE_KEY("NOPE");
  EXPECT_FALSE(m_manager.AddItem(std::move(pOrphan), false, false));
  EXPECT_TRUE(Logged("NOPE --- Item Template Not Found"));
  Give(6, "CASH", 1);
  auto pTwin = ItemInstanceManager::CreateInstanceData(6, ItemTemplateManager::Instance()->GetItemTemplate("CASH"));
  EXPECT_FALSE(m_manager.AddItem(std::move(pTwin), false, false));
}

TEST_F(ItemInstanceManagerTest, SpendingWalksTheStacksAndLeavesEmptyOnes) {
  ItemInstanceData* pFirst = Give(1, "ORE", 5);
  ItemInstanceData* pSecond = Give(2, "ORE", 7);
  pFirst->MODIFIER(false);
  pSecond->MODIFIER(false);
  m_listReport.clear();

  EXPECT_FALSE(m_manager.DecreaseItemCount("ORE", 6));
  EXPECT_EQ(Counts("ORE"), (std::vector<double>{5, 7}));
  EXPECT_FALSE(pFirst->MODIFIER());

  EXPECT_TRUE(m_manager.DecreaseItemCount("ORE", 5));
  EXPECT_EQ(Counts("ORE"), (std::vector<double>{0, 7}));
  EXPECT_TRUE(pSecond->MODIFIER());
  EXPECT_EQ(m_listReport, (std::vector<std::tuple<std::string, double, double>>{{"ORE", -5, 5}, {"ORE", 0, 7}}));

  // The first stack, now empty, decides: nothing more can be spent by key.
  EXPECT_FALSE(m_manager.DecreaseItemCount("ORE", 1));
  EXPECT_TRUE(m_manager.AdminDecreaseItemCount("ORE", 3));
  EXPECT_EQ(Counts("ORE"), (std::vector<double>{0, 4}));
}

TEST_F(ItemInstanceManagerTest, SpendingByKindChecksTheFirstRecordOfTheKind) {
  Give(1, "GOLD", 4);
  Give(2, "GOLD_EVENT", 10);
  EXPECT_FALSE(m_manager.DecreaseItemCount(eItemType::ITEM_TYPE_GOLD, 5));
  EXPECT_TRUE(m_manager.DecreaseItemCount(eItemType::ITEM_TYPE_GOLD, 3));
  EXPECT_EQ(m_manager.GetGoldCount(), 1);
  EXPECT_EQ(m_manager.GetItemCount(eItemType::ITEM_TYPE_GOLD), 1);
  EXPECT_EQ(m_manager.GetItemGroupCount("COIN"), 11);
  EXPECT_TRUE(m_manager.GetGroupCountHistory("COIN"));
  EXPECT_FALSE(m_manager.GetGroupCountHistory("NONE"));
}

TEST_F(ItemInstanceManagerTest, CountsAndLookups) {
  Give(1, "CASH", 0.5);
  Give(2, "WEAPON", 1);
  EXPECT_EQ(m_manager.GetItemCount("CASH"), 0.5);
  EXPECT_EQ(m_manager.GetItemCount(""), 0);
  EXPECT_EQ(m_manager.GetItemCount("GOLD"), 0);
  EXPECT_TRUE(m_manager.IsEnough("CASH", 0.5));
  EXPECT_FALSE(m_manager.IsEnough("CASH", 0.6));
  EXPECT_FALSE(m_manager.IsValidItemCount("CASH"));
  EXPECT_TRUE(m_manager.IsValidItemCount(eItemType::ITEM_TYPE_RACHEL_WEAPON));
  EXPECT_EQ(m_manager.GetItem("WEAPON"), m_manager.GetItem(int64_t{2}));
  EXPECT_EQ(m_manager.GetItem(eItemType::ITEM_TYPE_CASH), m_manager.GetItem(int64_t{1}));
  EXPECT_EQ(m_manager.GetItem(ItemTemplateManager::Instance()->GetItemTemplate("WEAPON")),
            m_manager.GetItem(int64_t{2}));
  EXPECT_TRUE(m_manager.HasItem(m_manager.GetItem(int64_t{1})));
  ItemInstanceData stranger(1);
  EXPECT_FALSE(m_manager.HasItem(&stranger));
  EXPECT_FALSE(m_manager.HasItem(nullptr));
}

TEST_F(ItemInstanceManagerTest, RemovingAStackKeepsTheOthersOfItsKeyCounted) {
  Give(1, "MAT", 10);
  Give(2, "MAT", 4);
  Give(3, "GOLD", 50);
  Give(4, "GOLD_EVENT", 20);
  EXPECT_TRUE(m_manager.RemoveItem(int64_t{1}));
  EXPECT_EQ(m_manager.GetItemCount("MAT"), 4);
  EXPECT_TRUE(m_manager.DecreaseItemCount("MAT", 4));
  m_manager.IncreaseItem("MAT", 2);
  EXPECT_EQ(Counts("MAT"), (std::vector<double>{2}));

  EXPECT_TRUE(m_manager.RemoveItem(m_manager.GetItem(int64_t{3})));
  EXPECT_EQ(m_manager.GetGoldCount(), 20);
  EXPECT_FALSE(m_manager.RemoveItem(int64_t{3}));
  EXPECT_FALSE(m_manager.RemoveItem(int64_t{0}));
  EXPECT_FALSE(m_manager.RemoveItem(static_cast<const ItemInstanceData*>(nullptr)));
  // Removal is what the client does when told; it lists nothing for deletion.
  EXPECT_TRUE(m_manager.DIC_DELETE_DATA().empty());
}

TEST_F(ItemInstanceManagerTest, RemovingAnEquippedOrWornRecordLeavesNoTraceInTheLists) {
  ItemInstanceData* pWeapon = Give(1, "WEAPON", 1);
  ItemInstanceData* pCoat = Give(2, "COAT", 1);
  m_manager.EquipWeapon(9, eItemStorageType::EQUIP_1, pWeapon);
  m_manager.EquipWeapon(9, eItemStorageType::COSTUME, pCoat);
  ASSERT_EQ(m_manager.LIST_EQUIP_COSTUME().size(), 1u);
  m_manager.RemoveItem(int64_t{1});
  m_manager.RemoveItem(int64_t{2});
  EXPECT_TRUE(m_manager.LIST_EQUIP_ITEM().empty());
  EXPECT_TRUE(m_manager.LIST_EQUIP_COSTUME().empty());
  EXPECT_EQ(m_manager.GetEquipWeapon(9, eItemStorageType::COSTUME), nullptr);
}

TEST_F(ItemInstanceManagerTest, EquippingTakesThePresetFromTheCharactersOtherRecord) {
  ItemInstanceData* pA = Give(1, "WEAPON", 1);
  ItemInstanceData* pB = Give(2, "CASH", 1);
  ItemInstanceData* pC = Give(3, "GOLD", 1);
  ItemInstanceData* pD = Give(4, "COAT", 1);
  m_manager.EquipWeapon(100, eItemStorageType::EQUIP_1, pB);
  m_manager.EquipWeapon(100, eItemStorageType::EQUIP_1, pA);
  // B held only preset 1: it holds nothing now and left the list, keeping its target.
  EXPECT_EQ(pB->STORAGE_TYPE(), eItemStorageType::INVENTORY);
  EXPECT_EQ(pB->STORAGE_TARGET_UNIQUE_ID(), 100);
  EXPECT_EQ(m_manager.LIST_EQUIP_ITEM(), (std::vector<ItemInstanceData*>{pA}));

  // Only records that hold every requested bit give them up.
  m_manager.EquipWeapon(100, eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_2, pC);
  EXPECT_EQ(pA->STORAGE_TYPE(), eItemStorageType::EQUIP_1);
  m_manager.EquipWeapon(100, eItemStorageType::EQUIP_1, pD);
  EXPECT_EQ(pC->STORAGE_TYPE(), eItemStorageType::EQUIP_2);
  EXPECT_EQ(pA->STORAGE_TYPE(), eItemStorageType::INVENTORY);
  EXPECT_EQ(m_manager.LIST_EQUIP_ITEM(), (std::vector<ItemInstanceData*>{pC, pD}));

  EXPECT_EQ(m_manager.GetEquipWeapon(100, eItemStorageType::EQUIP_1), pD);
  EXPECT_EQ(m_manager.GetEquipWeapon(100, eItemStorageType::EQUIP_2), pC);
  // No record holds preset 3: the last one seen with preset 1 stands in.
  EXPECT_EQ(m_manager.GetEquipWeapon(100, eItemStorageType::EQUIP_3), pD);
  EXPECT_EQ(m_manager.GetEquipWeapon(101, eItemStorageType::EQUIP_1), nullptr);
  EXPECT_EQ(m_manager.GetEquipWeapon(100, eItemStorageType::INVENTORY), nullptr);

  // Another manager's record never joins the lists.
  ItemInstanceData stranger(77);
  m_manager.EquipWeapon(100, eItemStorageType::EQUIP_5, &stranger);
  EXPECT_EQ(m_manager.LIST_EQUIP_ITEM().size(), 2u);
}

TEST_F(ItemInstanceManagerTest, DuplicateCheckKeepsTheEarlierRecordsBits) {
  const std::string strCoat = R"({"ID":"3","TEMPLATE":"COAT","COUNT":"1","INVEN_TYPE":1024,"INVEN_TARGET":7})";
  ASSERT_TRUE(
      m_manager.ReadData(std::string(R"({"ID":"1","TEMPLATE":"WEAPON","COUNT":"1","INVEN_TYPE":3,"INVEN_TARGET":7})")));
  ASSERT_TRUE(
      m_manager.ReadData(std::string(R"({"ID":"2","TEMPLATE":"CASH","COUNT":"1","INVEN_TYPE":5,"INVEN_TARGET":7})")));
  ASSERT_TRUE(
      m_manager.ReadData(std::string(R"({"ID":"4","TEMPLATE":"GOLD","COUNT":"1","INVEN_TYPE":1,"INVEN_TARGET":8})")));
  ASSERT_TRUE(m_manager.ReadData(strCoat));
  m_manager.EquipItemDuplicateCheck();
  EXPECT_EQ(m_manager.GetItem(int64_t{1})->STORAGE_TYPE(), static_cast<eItemStorageType>(3));
  EXPECT_EQ(m_manager.GetItem(int64_t{2})->STORAGE_TYPE(), eItemStorageType::EQUIP_3);
  EXPECT_TRUE(m_manager.GetItem(int64_t{2})->FRESH_DATA());
  EXPECT_EQ(m_manager.GetItem(int64_t{4})->STORAGE_TYPE(), eItemStorageType::EQUIP_1);
  EXPECT_EQ(m_manager.LIST_EQUIP_COSTUME().size(), 1u);

  ItemInstanceManager fully;
  fully.ReadData(std::string(R"({"ID":"1","TEMPLATE":"WEAPON","COUNT":"1","INVEN_TYPE":1,"INVEN_TARGET":7})"));
  fully.ReadData(std::string(R"({"ID":"2","TEMPLATE":"CASH","COUNT":"1","INVEN_TYPE":1,"INVEN_TARGET":7})"));
  fully.EquipItemDuplicateCheck();
  EXPECT_EQ(fully.GetItem(int64_t{2})->STORAGE_TYPE(), eItemStorageType::INVENTORY);
  EXPECT_EQ(fully.GetItem(int64_t{2})->STORAGE_TARGET_UNIQUE_ID(), 0);
  EXPECT_EQ(fully.LIST_EQUIP_ITEM().size(), 1u);
}

TEST_F(ItemInstanceManagerTest, LoadingMergesStacklessStacksAndListsTheMergedId) {
  ASSERT_TRUE(m_manager.ReadData(StoreText(1, "CASH", "5")));
  ItemInstanceData* pFirst = m_manager.GetItem(int64_t{1});
  EXPECT_FALSE(pFirst->FRESH_DATA());
  EXPECT_TRUE(pFirst->MODIFIER());
  ASSERT_TRUE(m_manager.ReadData(StoreText(2, "CASH", "7")));
  EXPECT_EQ(Counts("CASH"), (std::vector<double>{12}));
  EXPECT_TRUE(pFirst->FRESH_DATA());
  EXPECT_EQ(m_manager.DBDeleteDataEnumerable(), (std::vector<int64_t>{2}));
  json::NodePtr section = json::Node::MakeObject();
  m_manager.ClientDeleteDataToArray(section, true);
  EXPECT_EQ(section->ToString(), R"({"DELETE":[2]})");
}

TEST_F(ItemInstanceManagerTest, ARaisedRenewalVersionEmptiesStoredStacks) {
  ASSERT_TRUE(m_manager.ReadData(StoreText(1, "STONE", "40", 2)));
  ASSERT_TRUE(m_manager.ReadData(StoreText(2, "MAT", "4", 0)));
  const ItemInstanceData* pStone = m_manager.GetItem(int64_t{1});
  EXPECT_EQ(pStone->COUNT(), 0);
  EXPECT_EQ(pStone->RENEWAL_VERSION(), 3);
  EXPECT_TRUE(pStone->FRESH_DATA());
  EXPECT_EQ(m_manager.GetItem(int64_t{2})->COUNT(), 4);
  EXPECT_FALSE(m_manager.GetItem(int64_t{2})->FRESH_DATA());

  // New stacks are made at the template's version; a gold stack is raised to it when kept.
  m_manager.IncreaseItem("STONE", 1);
  EXPECT_EQ(m_manager.GetItem("STONE")->COUNT(), 1);
  auto pGold =
      ItemInstanceManager::CreateInstanceData(9, ItemTemplateManager::Instance()->GetItemTemplate("GOLD_EVENT"));
  m_manager.AddItem(std::move(pGold), false, false);
  EXPECT_EQ(m_manager.GetItem(int64_t{9})->RENEWAL_VERSION(), 2);
}

TEST_F(ItemInstanceManagerTest, ServerRecordsConvertTheirRechargeInstant) {
  ItemDataModel model;
  model.id = 5;
  model.template_ = "STONE";
  model.count = "3";
  model.renewal_version = 3;
  model.last_charge_ticks = 2;
  ASSERT_TRUE(m_manager.ReadServerData(model));
  const ItemInstanceData* pItem = m_manager.GetItem(int64_t{5});
  EXPECT_EQ(pItem->LAST_CHARGE_TICKS(), VornaTimeManager::EpochOffsetTicks + 2'000'000'000);
  EXPECT_TRUE(pItem->FRESH_DATA());

  model.id = 6;
  model.template_ = "WEAPON";
  ASSERT_TRUE(m_manager.ReadData(model));
  EXPECT_EQ(m_manager.GetItem(int64_t{6})->LAST_CHARGE_TICKS(), 2);
  EXPECT_FALSE(m_manager.GetItem(int64_t{6})->FRESH_DATA());
}

TEST_F(ItemInstanceManagerTest, LocalFileRowsReadBack) {
  ASSERT_TRUE(m_manager.ReadData(7, "WEAPON", 3, 44, "EQUIP_1, EQUIP_3", 9, "2.5", 1));
  const ItemInstanceData* pItem = m_manager.GetItem(int64_t{7});
  EXPECT_EQ(pItem->ITEM_LEVEL(), 3);
  EXPECT_EQ(pItem->LAST_CHARGE_TICKS(), 44);
  EXPECT_EQ(pItem->STORAGE_TYPE(), static_cast<eItemStorageType>(5));
  EXPECT_EQ(pItem->STORAGE_TARGET_UNIQUE_ID(), 9);
  EXPECT_EQ(pItem->COUNT(), 2.5);
  EXPECT_EQ(pItem->SUPER_LEVEL(), 1);
  EXPECT_EQ(m_manager.LIST_EQUIP_ITEM().size(), 1u);
  EXPECT_FALSE(m_manager.ReadData(8, "NOPE", 1, 0, "INVENTORY", 0, "1", 0));
}

TEST_F(ItemInstanceManagerTest, PresetNamesAndTheManagerForm) {
  m_manager.SetStorageTypeName(eItemStorageType::EQUIP_2, "");
  m_manager.SetStorageTypeName(eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_2, "Both");
  EXPECT_FALSE(m_manager.MODIFIER());
  m_manager.SetStorageTypeName(eItemStorageType::EQUIP_2, "Boss");
  EXPECT_TRUE(m_manager.MODIFIER());
  EXPECT_TRUE(m_manager.FRESH_DATA());
  m_manager.MODIFIER(false);
  m_manager.FRESH_DATA(false);
  m_manager.SetStorageTypeName(eItemStorageType::EQUIP_2, "Boss");
  EXPECT_FALSE(m_manager.FRESH_DATA());

  const std::vector<std::string> listName = m_manager.GetItemStorageNameList();
  ASSERT_EQ(listName.size(), 10u);
  EXPECT_EQ(listName[0], "PRESET_1");
  EXPECT_EQ(listName[1], "Boss");
  EXPECT_EQ(listName[9], "PRESET_10");

  m_manager.SetStorageTypeName(eItemStorageType::COSTUME, "Party");
  EXPECT_EQ(m_manager.ToString(), R"({"EQUIP_2":"Boss","COSTUME":"Party"})");
  ItemInstanceManager client;
  EXPECT_TRUE(
      client.ReadManager(std::string(R"({"EQUIP_2":"Boss","COSTUME":"Party","EQUIP_1, EQUIP_2":"x","OTHER":"y"})")));
  EXPECT_EQ(client.ToString(), m_manager.ToString());
  EXPECT_TRUE(client.MODIFIER());
  EXPECT_FALSE(client.Parse(json::NodePtr()));

  const stDBStatement statement = m_manager.GetSaveQuery(55);
  EXPECT_EQ(statement.QUERY, "INSERT OR REPLACE INTO ITEM_MANAGER VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
  ASSERT_EQ(statement.PARAMS.size(), 12u);
  EXPECT_EQ(statement.PARAMS[0], AnyValue(int64_t{55}));
  EXPECT_EQ(statement.PARAMS[2], AnyValue(std::string("Boss")));
  EXPECT_EQ(statement.PARAMS[11], AnyValue(std::string("Party")));

  ItemInstanceManager fromRow;
  fromRow.ReadManager(statement.PARAMS);
  EXPECT_EQ(fromRow.ToString(), m_manager.ToString());
}

}  // namespace
