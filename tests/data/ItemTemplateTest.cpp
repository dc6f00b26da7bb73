#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/WeaponTableData.h"
#include "platform/json/Json.h"

namespace {

class ItemTemplateTest : public DataFixture {};

TEST_F(ItemTemplateTest, TemplatesReadEveryFieldAndTheFirstOfAKindWins) {
  LoadTables({{VornaString::ITEM_TEMPLATE, R"({
    "A": {"CASH_1": {"TYPE": 1002, "GROUP": "G", "STACK_SIZE": 10, "RANK": 2, "PACKAGE_COUNT": 3, "LOOP_COUNT": 0,
                     "PACKAGE_NAME": "P", "RENEWAL": 4, "ICON": "i", "NAME": "n", "DESC": "d",
                     "MAIN_SHEET": ["M1", "", "M2"], "UPGRADE_COST": "U", "UPGRADE_COST_S": "US"},
          "LOOP_3": {"TYPE": 1100, "LOOP_COUNT": 3},
          "LOOP_NEG": {"TYPE": 1100, "LOOP_COUNT": -2},
          "EMPTY": null},
    "B": {"CASH_2": {"TYPE": 1002}},
    "C": [1, 2]})"}});
  const ItemTemplateManager* pManager = ItemTemplateManager::Instance();
  const BaseItemTemplate* pCash = pManager->GetItemTemplate("CASH_1");
  ASSERT_NE(pCash, nullptr);
  EXPECT_EQ(pCash->KEY(), "CASH_1");
  EXPECT_EQ(pCash->ITEM_TYPE(), eItemType::ITEM_TYPE_CASH);
  EXPECT_EQ(pCash->GROUP(), "G");
  EXPECT_EQ(pCash->STACK_SIZE(), 10);
  EXPECT_EQ(pCash->RANK(), 2);
  EXPECT_EQ(pCash->PACKAGE_COUNT(), 3);
  EXPECT_EQ(pCash->PACKAGE_LOOP_COUNT(), 1);
  EXPECT_EQ(pCash->PACKAGE_NAME(), "P");
  EXPECT_EQ(pCash->RENEWAL_VERSION(), 4);
  EXPECT_EQ(pCash->ICON_NAME(), "i");
  EXPECT_EQ(pCash->ITEM_NAME(), "n");
  EXPECT_EQ(pCash->ITEM_DESC(), "d");
  ASSERT_NE(pCash->LIST_MAIN_STAT_SHEET_NAME(), nullptr);
  EXPECT_EQ(*pCash->LIST_MAIN_STAT_SHEET_NAME(), (std::vector<std::string>{"M1", "M2"}));
  EXPECT_EQ(pCash->LIST_SUB_STAT_SHEET_NAME(), nullptr);
  EXPECT_EQ(pCash->UPGRADE_COST(), "U");
  EXPECT_EQ(pCash->SUPER_UPGRADE_COST(), "US");

  EXPECT_EQ(pManager->GetItemTemplate(eItemType::ITEM_TYPE_CASH), pCash);
  EXPECT_NE(pManager->GetItemTemplate("CASH_2"), nullptr);
  EXPECT_EQ(pManager->GetItemTemplate("LOOP_3")->PACKAGE_LOOP_COUNT(), 3);
  EXPECT_EQ(pManager->GetItemTemplate("LOOP_NEG")->PACKAGE_LOOP_COUNT(), -2);
  const BaseItemTemplate* pEmpty = pManager->GetItemTemplate("EMPTY");
  ASSERT_NE(pEmpty, nullptr);
  EXPECT_EQ(pEmpty->ITEM_TYPE(), eItemType::NONE);
  EXPECT_EQ(pEmpty->PACKAGE_LOOP_COUNT(), 1);
  EXPECT_EQ(pManager->GetItemTemplate(""), nullptr);
  EXPECT_EQ(pManager->GetItemTemplate(eItemType::ITEM_TYPE_GOLD), nullptr);
}

TEST_F(ItemTemplateTest, ADuplicateKeyIsLoggedAndTheFirstKept) {
  LoadTables(
      {{VornaString::ITEM_TEMPLATE, R"({"A": {"K": {"TYPE": 1001}}, "B": {"K": {"TYPE": 1002}, "L": {"TYPE": 1400}}})"},
       {VornaString::CHEST_PUBLIC, R"({"S": [{"TYPE": "MULTIPLE", "DATA_TYPE": "INTEGER", "VALUE": 5}]})"}});
  const ItemTemplateManager* pManager = ItemTemplateManager::Instance();
  EXPECT_TRUE(LoggedContaining("ITEM_TEMPLATE, key K"));
  EXPECT_EQ(pManager->GetItemTemplate("K")->ITEM_TYPE(), eItemType::ITEM_TYPE_GOLD);
  EXPECT_NE(pManager->GetItemTemplate("L"), nullptr);
  EXPECT_EQ(pManager->CHEST_PUBLIC_INFO().MULTIPLE(), 5);
}

TEST_F(ItemTemplateTest, SuperUpgradeRowsComeFromAnArraySheetOnly) {
  LoadTables({{VornaString::ITEM_TEMPLATE,
               R"({"SUPER_PUBLIC": [{"RANK": 1, "UPGRADE_S_ITEM_TKEY": "S", "UPGRADE_S_ITEM_COUNT": 2.5}, 7,
                                    {"RANK": 1, "UPGRADE_S_ITEM_TKEY": "T"}]})"}});
  const stSuperUpgradeData row = ItemTemplateManager::Instance()->GetSuperUpgrade(1);
  EXPECT_EQ(row.RANK, 1);
  EXPECT_EQ(row.UPGRADE_TKEY, "S");
  EXPECT_DOUBLE_EQ(row.UPGRADE_COUNT, 2.5);
  EXPECT_TRUE(LoggedContaining("SUPER_PUBLIC rank 1"));
  const stSuperUpgradeData none = ItemTemplateManager::Instance()->GetSuperUpgrade(2);
  EXPECT_EQ(none.RANK, 0);
  EXPECT_EQ(none.UPGRADE_TKEY, "");
  EXPECT_EQ(none.UPGRADE_COUNT, 0);
}

TEST_F(ItemTemplateTest, ASuperPublicObjectIsNeitherRowsNorItems) {
  LoadTables({{VornaString::ITEM_TEMPLATE, R"({"SUPER_PUBLIC": {"X": {"TYPE": 1001}}})"}});
  EXPECT_EQ(ItemTemplateManager::Instance()->GetSuperUpgrade(1).RANK, 0);
  EXPECT_EQ(ItemTemplateManager::Instance()->GetItemTemplate("X"), nullptr);
}

TEST_F(ItemTemplateTest, WeaponTablesIndexEachWeaponUnderItsFirstCharacter) {
  LoadTables({{VornaString::WEAPON_TABLE, R"({
    "CHAR_A": [{"ITEM_TID": "W1", "X_1": 50, "Y_1": -20, "SCALE_X_1": 0, "SCALE_X_2": 2, "WEAPON_1": "s", "BONE_1": "b", "EQUIP": 1},
               {"ITEM_TID": "W2"}, null],
    "CHAR_B": [{"ITEM_TID": "W2", "SET_TID": "SET_B", "EQUIP": 1}, {"ITEM_TID": "W3"}],
    "": [{"ITEM_TID": "W4"}],
    "CHAR_C": {"ITEM_TID": "W5"}})"}});
  const ItemTemplateManager* pManager = ItemTemplateManager::Instance();
  const WeaponTableData* pTable = pManager->GetWeaponTableData("CHAR_A");
  ASSERT_NE(pTable, nullptr);
  EXPECT_EQ(pTable->TARGET_CHARACTER_TID(), "CHAR_A");
  EXPECT_EQ(pTable->DEFAULT_WEAPON_TID(), "W1");
  EXPECT_EQ(pTable->DIC_WEAPON_DATA().Size(), 2u);

  stWeaponData weapon;
  ASSERT_TRUE(pManager->GetWeaponData("W1", weapon));
  EXPECT_FLOAT_EQ(weapon.X[0], 0.5f);
  EXPECT_FLOAT_EQ(weapon.Y[0], -0.2f);
  EXPECT_FLOAT_EQ(weapon.SCALE_X[0], 1.f);
  EXPECT_FLOAT_EQ(weapon.SCALE_X[1], 2.f);
  EXPECT_EQ(weapon.WEAPON[0], "s");
  EXPECT_TRUE(weapon.EQUIP_ITEM);

  // W2 under a second character is an error; the first character keeps it, and the second
  // character's own table leaves it out, default mark included.
  EXPECT_TRUE(LoggedContaining("WEAPON_TABLE, key W2"));
  ASSERT_TRUE(pManager->GetWeaponData("W2", weapon));
  EXPECT_EQ(weapon.SET_TID, "");
  const WeaponTableData* pSecond = pManager->GetWeaponTableData("CHAR_B");
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pSecond->GetWeaponData("W2"), nullptr);
  EXPECT_EQ(pSecond->DEFAULT_WEAPON_TID(), "");
  EXPECT_EQ(pSecond->DIC_WEAPON_DATA().Size(), 1u);
  EXPECT_TRUE(pManager->GetWeaponData("W3", weapon));
  EXPECT_FALSE(pManager->GetWeaponData("W4", weapon));
  EXPECT_FALSE(pManager->GetWeaponData("W5", weapon));
  EXPECT_EQ(pManager->GetWeaponTableData(""), nullptr);
  EXPECT_EQ(pManager->GetWeaponTableData("CHAR_C"), nullptr);
}

TEST_F(ItemTemplateTest, AWeaponTableKeepsTheFirstOfARepeatedWeaponAndTheLastDefault) {
  WeaponTableData table;
  table.TARGET_CHARACTER_TID("CHAR_A");
  const auto Row = [](const char* pText) { return json::Parse(pText).m_Node; };
  EXPECT_EQ(table.AddWeaponData(Row(R"({"ITEM_TID": "W1", "EQUIP": 1, "X_1": 150, "SCALE_X_3": 0})")), "W1");
  EXPECT_EQ(table.AddWeaponData(Row(R"({"ITEM_TID": "W2", "EQUIP": 1})")), "W2");
  EXPECT_EQ(table.AddWeaponData(Row(R"({"ITEM_TID": "W1", "SET_TID": "SET_B"})")), "");
  EXPECT_TRUE(LoggedContaining("W1"));
  EXPECT_EQ(table.DEFAULT_WEAPON_TID(), "W2") << "the last default row wins";
  const stWeaponData* pFirst = table.GetWeaponData("W1");
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->SET_TID, "") << "the first row is kept";
  EXPECT_FLOAT_EQ(pFirst->X[0], 1.5f);
  EXPECT_FLOAT_EQ(pFirst->SCALE_X[2], 1.f);
  EXPECT_EQ(table.AddWeaponData(nullptr), "");
}

TEST_F(ItemTemplateTest, TargetCharacterOfAWeaponItem) {
  LoadTables({{VornaString::ITEM_TEMPLATE, R"({"W": {"W1": {"TYPE": 2201}, "W9": {"TYPE": 2201}}})"},
              {VornaString::WEAPON_TABLE, R"({"CHAR_A": [{"ITEM_TID": "W1"}], "CHAR_B": [{"ITEM_TID": "W1"}]})"}});
  const ItemTemplateManager* pManager = ItemTemplateManager::Instance();
  EXPECT_EQ(pManager->GetTargetTableCharKey(pManager->GetItemTemplate("W1")), "CHAR_A");
  EXPECT_EQ(pManager->GetTargetTableCharKey(pManager->GetItemTemplate("W9")), "");
  EXPECT_EQ(pManager->GetTargetTableCharKey(nullptr), "");
}

TEST_F(ItemTemplateTest, ChestValuesByNameAndKind) {
  LoadTables({{VornaString::CHEST_PUBLIC, R"({
    "S1": [{"TYPE": "MULTIPLE", "DATA_TYPE": "INTEGER", "VALUE": 5},
           {"TYPE": "PACKAGE_NAME", "DATA_TYPE": "STRING", "VALUE": "PK"},
           {"TYPE": "CHEST_FIND_CHANCE_PER", "DATA_TYPE": "FLOAT", "VALUE": 9},
           {"TYPE": "MULTIPLE", "DATA_TYPE": "INTEGER", "VALUE": 7}],
    "S2": {"TYPE": "BONE_PACKAGE_NAME", "DATA_TYPE": "STRING", "VALUE": "B"}})"}});
  const ChestPublicInfo& info = ItemTemplateManager::Instance()->CHEST_PUBLIC_INFO();
  EXPECT_EQ(info.MULTIPLE(), 5);
  EXPECT_EQ(info.PACKAGE_NAME(), "PK");
  EXPECT_EQ(info.CHEST_FIND_CHANCE_PER(), 0);
  EXPECT_EQ(info.BONE_PACKAGE_NAME(), "");
  EXPECT_TRUE(LoggedContaining("CHEST_PUBLIC, key MULTIPLE"));
}

TEST_F(ItemTemplateTest, MissingTablesLeaveEveryLookupEmpty) {
  LoadTables({});
  const ItemTemplateManager* pManager = ItemTemplateManager::Instance();
  EXPECT_EQ(pManager->CHEST_PUBLIC_INFO().MULTIPLE(), 0);
  EXPECT_EQ(pManager->CHEST_PUBLIC_INFO().PACKAGE_NAME(), "");
  EXPECT_EQ(pManager->GetItemTemplate("GOLD"), nullptr);
  EXPECT_TRUE(m_listLog.empty());
}

TEST_F(ItemTemplateTest, OwnedItemStatsKeepTheSheetsListPositions) {
  LoadTables({{VornaString::STAT_SHEET, R"({"Y": [{"STAT_NAME": "ATTACK", "TYPE": 0, "STAT": 10}]})"},
              {VornaString::ITEM_TEMPLATE, R"({"A": {"ART": {"TYPE": 2100, "RANK": 3, "SUB_SHEET": ["X", "Y"]},
                                                    "PLAIN": {"TYPE": 1013}, "NO_SHEET": {"TYPE": 1013, "SUB_SHEET": []}}})"}});
  const ItemTemplateManager* pManager = ItemTemplateManager::Instance();
  ItemInstanceData item;
  item.ITEM_TEMPLATE(pManager->GetItemTemplate("ART"));
  item.ITEM_LEVEL(4);
  item.SUPER_LEVEL(1);
  const auto pTable = pManager->MakeHaveFactor(&item);
  ASSERT_NE(pTable, nullptr);
  EXPECT_EQ(pTable->GetSheetCount(), 1);
  EXPECT_TRUE(pTable->IsSheet("Y1"));
  EXPECT_EQ(pTable->LEVEL(), 4);
  EXPECT_EQ(pTable->RANK(), 3);
  EXPECT_EQ(pTable->SUPER(), 1);

  const auto pGuild = pManager->MakeGuildArtifactFactor("ART", 9);
  ASSERT_NE(pGuild, nullptr);
  EXPECT_EQ(pGuild->LEVEL(), 9);
  EXPECT_EQ(pGuild->SUPER(), 0);

  ItemInstanceData plain;
  plain.ITEM_TEMPLATE(pManager->GetItemTemplate("PLAIN"));
  EXPECT_EQ(pManager->MakeHaveFactor(&plain), nullptr);
  plain.ITEM_TEMPLATE(pManager->GetItemTemplate("NO_SHEET"));
  EXPECT_EQ(pManager->MakeHaveFactor(&plain), nullptr);
  EXPECT_EQ(pManager->MakeHaveFactor(nullptr), nullptr);
  EXPECT_EQ(pManager->MakeGuildArtifactFactor("NONE", 1), nullptr);
}

}  // namespace
