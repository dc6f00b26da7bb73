/*
 * Loads the packed item tables of the game and checks that they agree with each other and with the
 * code that reads them. The fixture loads the content first; the tests then look up known keys,
 * follow links from items to reward packages and from weapon tables to weapon items, and stack a
 * real material. Expected amounts are mostly derived from the tables themselves, so changed
 * balance numbers need not break the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The game's own item tables, as the build packs them for the content server.
class ItemContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without
    // content.
    ASSERT_TRUE(LoadPackedGameData());
  }
};

TEST_F(ItemContentTest, TheItemTablesLoadWithoutADataError) {
  const ItemTemplateManager* pManager = ItemTemplateManager::Instance();
  // Each logged line becomes a failure of its own, so a single run shows all the table errors and
  // the checks below still run.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  struct stItem {
    const char* m_pKey;
    eItemType m_eType;
  };
  // The first element names its type so that the list can be deduced; the plain braces after it
  // convert to the same type.
  for (const stItem& item : {stItem{"GOLD", eItemType::ITEM_TYPE_GOLD},
                             {"CASH", eItemType::ITEM_TYPE_CASH},
                             {"TICKET_WRAITH", eItemType::TICKET_WRAITH},
                             {"PORTRAIT_RACHEL", eItemType::ITEM_TYPE_PORTRAIT},
                             {"WEAPON_RACHEL_1", eItemType::ITEM_TYPE_RACHEL_WEAPON},
                             {"ARTIFACT_GOLD_HOURGLASS", eItemType::ITEM_TYPE_ARTIFACT},
                             {"RANDOM_BOX_1", eItemType::ITEM_TYPE_RANDOM_ITEM},
                             {"MATERIAL_FEED", eItemType::ITEM_TYPE_MATERIAL_FEED},
                             {"DARK_STONE", eItemType::ITEM_TYPE_DARK_STONE},
                             {"ENHANCE_DARK_STONE", eItemType::ITEM_TYPE_ENHANCE_DARK_STONE},
                             {"TICKET_SECRET_SHOP_RESET", eItemType::ITEM_TYPE_ZOZIZ_RESET_TICKET},
                             {"BONE", eItemType::ITEM_TYPE_BONE_PIECE},
                             {"CHEST_BONE", eItemType::ITEM_TYPE_BONE_CHEST}}) {
    const BaseItemTemplate* pTemplate = pManager->GetItemTemplate(item.m_pKey);
    // Fatal because the pointer is used right below; the key in the message tells which row is
    // missing.
    ASSERT_NE(pTemplate, nullptr) << item.m_pKey;
    EXPECT_EQ(pTemplate->ITEM_TYPE(), item.m_eType) << item.m_pKey;
    EXPECT_FALSE(pTemplate->ITEM_NAME().empty()) << item.m_pKey;
  }
  // Lookup by type has to lead to the same gold item as lookup by key.
  EXPECT_EQ(pManager->GetItemTemplate(eItemType::ITEM_TYPE_GOLD)->KEY(), "GOLD");
  EXPECT_GT(pManager->GetItemTemplate("MATERIAL_FEED")->STACK_SIZE(), 0);
  EXPECT_FALSE(pManager->GetItemTemplate("RANDOM_BOX_1")->PACKAGE_NAME().empty());
  // The bone chest draws the one bone piece.
  const BaseItemTemplate* pBoneChest = pManager->GetItemTemplate("CHEST_BONE");
  // The package is found by the name in the chest's item row, so a name missing from the package
  // data fails here.
  ItemPackageTemplate* pBones = RewardPackageManager::Instance()->GetItemPackageTemplate(pBoneChest->PACKAGE_NAME());
  ASSERT_NE(pBones, nullptr);
  for (const stItemPackageInstance& entry : pBones->GetPackageInstance(pBoneChest->PACKAGE_COUNT(), 1, nullptr, 1))
    EXPECT_EQ(entry.DATA_KEY(), "BONE");

  // Every weapon visual belongs to a weapon item of the table, and the super upgrade's cost item exists.
  for (const char* pCharacter : {"CHAR_RACHEL", "CHAR_RAUL"}) {
    const WeaponTableData* pTable = pManager->GetWeaponTableData(pCharacter);
    ASSERT_NE(pTable, nullptr) << pCharacter;
    // A character's default weapon has to be an item too, apart from the weapons listed in the
    // table.
    EXPECT_NE(pManager->GetItemTemplate(pTable->DEFAULT_WEAPON_TID()), nullptr) << pCharacter;
    for (const auto& [strItemTID, weapon] : pTable->DIC_WEAPON_DATA()) {
      EXPECT_NE(pManager->GetItemTemplate(strItemTID), nullptr) << strItemTID;
      // The way back: from the weapon item the manager must find the character whose table lists
      // it.
      EXPECT_EQ(pManager->GetTargetTableCharKey(pManager->GetItemTemplate(strItemTID)), pCharacter);
    }
  }
  EXPECT_NE(pManager->GetItemTemplate(pManager->GetSuperUpgrade(1).UPGRADE_TKEY), nullptr);
  EXPECT_GT(pManager->CHEST_PUBLIC_INFO().MULTIPLE(), 0);
  EXPECT_FALSE(pManager->CHEST_PUBLIC_INFO().PACKAGE_NAME().empty());
}

TEST_F(ItemContentTest, TheMaterialStacksAtItsStackSize) {
  ItemInstanceManager manager;
  const double dStack = ItemTemplateManager::Instance()->GetItemTemplate("MATERIAL_FEED")->STACK_SIZE();
  // With a stack size of S, the first call leaves S - 1. Adding 3 fills that stack to S and opens
  // a second one with the remaining 2.
  ASSERT_TRUE(manager.IncreaseItem("MATERIAL_FEED", dStack - 1));
  ASSERT_TRUE(manager.IncreaseItem("MATERIAL_FEED", 3));
  EXPECT_EQ(manager.DIC_ITEM_INSTANCE_DATA().Size(), 2u);
  // GetItemCount reads one stack and so gives S, while the group count adds up both and gives S +
  // 2.
  EXPECT_EQ(manager.GetItemCount("MATERIAL_FEED"), dStack);
  EXPECT_EQ(manager.GetItemGroupCount("MATERIAL_FEED"), dStack + 2);
}

}  // namespace
