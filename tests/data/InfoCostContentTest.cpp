/*
 * Runs the packed game tables through the real managers and checks that they agree with each
 * other, so a failure here points at table data as often as at code. The single test first takes
 * typed rows from the info, charge and cost managers, then parses some raw tables again to reach
 * columns and cost keys by sheet. The keys found in item and character rows are collected first
 * and looked up in the cost manager afterwards. Item names met on the way go through one check
 * against the item templates.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/InfoManager.h"
#include "data/ItemChargeManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The game's own info, recharge and cost tables, as the build packs them for the content server.
class InfoCostContentTest : public CoreFixture {
 protected:
  // A failed ASSERT in SetUp makes gtest skip the test body, so the checks do not run on tables
  // that failed to load.
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
  }
  static json::NodePtr Table(const char* pKey) {
    return json::Parse(GameDataManager::Instance()->GetData(pKey)).m_Node;
  }
  // Uses EXPECT, so one run reports several missing items instead of stopping at the first. The
  // second argument only labels the failure with the row or table that named the item.
  static void ExpectItem(const std::string& strKey, const std::string& strWhere) {
    EXPECT_NE(ItemTemplateManager::Instance()->GetItemTemplate(strKey), nullptr) << strKey << " in " << strWhere;
  }
};

TEST_F(InfoCostContentTest, TheTablesLoadAndNameOnlyExistingItems) {
  const InfoManager* pInfo = InfoManager::Instance();
  const ItemChargeManager* pCharge = ItemChargeManager::Instance();
  const UpgradeCostManager* pCost = UpgradeCostManager::Instance();
  // Comes after the three managers are fetched, so a line logged up to this point fails the test
  // even if the lookups below succeed.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  stSpeedInfo speed;
  ASSERT_TRUE(pInfo->GetDefaultSpeedInfo(speed));
  EXPECT_FLOAT_EQ(speed.SPEED, 1);
  for (eSpeedInfoKey eKey : {eSpeedInfoKey::DOUBLE, eSpeedInfoKey::TRIPLE}) {
    ASSERT_TRUE(pInfo->GetSpeedInfo(eKey, speed));
    EXPECT_GT(speed.SPEED, 1);
    EXPECT_GT(speed.MINUTE, 0);
    EXPECT_EQ(speed.LIST_SPEED_PACKAGE.size(), 2u);
    // The double speed is the video's row and charges nothing; a charged row names its item.
    if (speed.COST_TYPE == 2) ExpectItem(speed.COST_ITEM_TKEY, speed.KEY);
  }
  for (eAutoInfoKey eKey : {eAutoInfoKey::DAY, eAutoInfoKey::WEEK}) {
    stAutoInfo autoInfo;
    ASSERT_TRUE(pInfo->GetAutoInfo(eKey, autoInfo));
    EXPECT_GT(autoInfo.DAYS, 0);
    ExpectItem(autoInfo.COST_ITEM_TKEY, autoInfo.KEY);
  }
  // Buff rows with an unknown stat name are dropped while loading, so an empty table can also mean
  // that no name in the sheet matched.
  EXPECT_GT(pInfo->AUTO_FACTOR_TABLE().DIC_DATA().Size(), 0u);
  ExpectItem(pInfo->GetNickNameCost().REQUIRE_ITEM_TKEY, VornaString::USER_NICKNAME_COST);
  stInfoData info;
  ASSERT_TRUE(pInfo->GetInfoData(eInfoDataType::INFO_MAX_STAGE, info));
  EXPECT_EQ(info.VALUE_TYPE, eInfoValueType::MAX);
  for (eContentsOnOffType eType : {eContentsOnOffType::COUPON, eContentsOnOffType::PET, eContentsOnOffType::SECRET,
                                   eContentsOnOffType::SOUL_STONE, eContentsOnOffType::WHEEL}) {
    EXPECT_TRUE(pInfo->IsValidContents(eType)) << GetContentsOnOffTypeName(eType);
  }

  stTopContents contents;
  ASSERT_TRUE(pInfo->GetDefaultTopContents(contents));
  // Walks the raw rows because a lookup by contents type gives the first row only; the items of a
  // repeated type are checked here too.
  const json::NodePtr topTable = Table(VornaString::UI_TOP_CONTENTS);
  for (const auto& [strSheet, rows] : topTable->Members()) {
    for (const json::NodePtr& row : rows->Elements()) {
      for (const char* pSlot :
           {"WEALTH_ITEM_TKEY_1", "WEALTH_ITEM_TKEY_2", "WEALTH_ITEM_TKEY_3", "WEALTH_ITEM_TKEY_4"}) {
        const std::string strItem = VornaGlobal::GetString(row, pSlot);
        if (!strItem.empty()) ExpectItem(strItem, VornaGlobal::GetString(row, VornaString::CONTENTS_TYPE));
      }
    }
  }

  // Without this guard an empty list would skip the loop and pass unnoticed.
  ASSERT_FALSE(pCharge->LIST_CHARGE_INFO().empty());
  for (const ItemChargeInfo& row : pCharge->LIST_CHARGE_INFO()) {
    ExpectItem(row.ITEM_TKEY, VornaString::ITEM_CHARGE);
    EXPECT_GT(row.MAX_COUNT, 0) << row.ITEM_TKEY;
    // Only rows that refill by time need a period; other charge types may leave it at zero.
    if (row.CHARGE_TYPE == eItemChargeType::TIME) {
      EXPECT_GT(row.CHARGE_TIME, 0) << row.ITEM_TKEY;
    }
  }

  // Every cost key an item template or a character component names has its row, and every row
  // asks for existing items and grows.
  std::set<std::string> setCostKey;
  const json::NodePtr itemTable = Table(VornaString::ITEM_TEMPLATE);
  for (const auto& [strSheet, sheet] : itemTable->Members()) {
    // Sheets that are not objects have no keyed rows to walk, so they are passed over.
    if (!sheet->IsObject()) continue;
    for (const auto& [strKey, row] : sheet->Members()) {
      for (const char* pField : {"UPGRADE_COST", "UPGRADE_COST_S"}) {
        const std::string strCost = VornaGlobal::GetString(row, pField);
        if (!strCost.empty()) setCostKey.insert(strCost);
      }
    }
  }
  // Kept apart from setCostKey because these keys are looked up through GetConstantUpgradeCost,
  // not GetUpgradeCost.
  std::set<std::string> setConstantKey;
  const json::NodePtr characterTable = Table(VornaString::CHARACTER_TEMPLATE);
  for (const auto& [strSheet, sheet] : characterTable->Members()) {
    for (const auto& [strKey, row] : sheet->Members()) {
      const std::string strConstant = VornaGlobal::GetString(row, VornaString::CONSTANT_UPGRADE_COST);
      if (!strConstant.empty()) setConstantKey.insert(strConstant);
      if (const json::NodePtr arrComponent = VornaGlobal::GetArray(row, "COMPONENT")) {
        for (const json::NodePtr& component : arrComponent->Elements()) {
          const std::string strComponent = component->AsString();
          // The cost key is the text after the first '#': for "AB#C1" the mark is at 2 and
          // substr(3) gives "C1". A component without the mark names no cost and adds nothing.
          const size_t nMark = strComponent.find('#');
          if (nMark != std::string::npos) setCostKey.insert(strComponent.substr(nMark + 1));
        }
      }
    }
  }
  ASSERT_FALSE(setCostKey.empty());
  for (const std::string& strKey : setCostKey) {
    stUpgradeCost cost;
    ASSERT_TRUE(pCost->GetUpgradeCost(strKey, cost)) << strKey;
    EXPECT_GT(cost.MAX, 1) << strKey;
    ASSERT_TRUE(cost.IsValidRequireItem1()) << strKey;
    ExpectItem(cost.REQUIRE_ITEM_ID, strKey);
    // The comparison is strict, so a cost that stays flat between these two calls fails.
    EXPECT_GT(cost.GetRequireCount(2, 1), cost.GetRequireCount(1, 1)) << strKey;
    if (cost.IsValidRequireItem2()) ExpectItem(cost.REQUIRE_ITEM_ID_2, strKey);
  }
  ASSERT_FALSE(setConstantKey.empty());
  for (const std::string& strKey : setConstantKey) {
    const ConstantUpgradeCost* pConstant = pCost->GetConstantUpgradeCost(strKey);
    ASSERT_NE(pConstant, nullptr) << strKey;
    stConstantUpgradeCost row;
    ASSERT_TRUE(pConstant->GetNextUpgradeCost(0, 1, row)) << strKey;
    ExpectItem(row.REQUIRE_ITEM_ID, strKey);
    if (!row.REQUIRE_ITEM_ID_2.empty()) ExpectItem(row.REQUIRE_ITEM_ID_2, strKey);
    // Fills the same row again, so the third item below is read from the rank cost, while the
    // first two came from the call above.
    EXPECT_TRUE(pConstant->GetNextRankUpgradeCost(1, row)) << strKey;
    if (!row.REQUIRE_ITEM_ID_3.empty()) ExpectItem(row.REQUIRE_ITEM_ID_3, strKey);
  }
}

}  // namespace
