/*
 * Loads the packed game tables and checks that they agree with each other. The first test follows
 * package names from the item templates to the reward packages and from their entries back to the
 * items, then opens one box. The second checks that size factors arrive in the combat formula.
 * Lines logged by then count as failures.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "data/FormulaManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The game's own reward tables, as the build packs them for the content server.
class RewardContentTest : public CoreFixture {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on loaded tables.
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
  }
};

TEST_F(RewardContentTest, EveryPackageTheItemsNameLoadsAndGivesKnownItems) {
  const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
  RewardPackageManager* pRewards = RewardPackageManager::Instance();
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  for (const std::string& strPackage :
       {pItems->GetItemTemplate("RANDOM_BOX_1")->PACKAGE_NAME(), pItems->CHEST_PUBLIC_INFO().PACKAGE_NAME()}) {
    ItemPackageTemplate* pPackage = pRewards->GetItemPackageTemplate(strPackage);
    ASSERT_NE(pPackage, nullptr) << strPackage;
    for (const stItemPackageInfo* pInfo : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
      // Losing entries are exempt from the item and count checks.
      if (pInfo->PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_LOSING) continue;
      EXPECT_NE(pItems->GetItemTemplate(pInfo->DATA_KEY), nullptr) << strPackage << " " << pInfo->DATA_KEY;
      EXPECT_GT(pInfo->MIN_COUNT, 0) << strPackage << " " << pInfo->DATA_KEY;
    }
  }
  const BaseItemTemplate* pBox = pItems->GetItemTemplate("RANDOM_BOX_1");
  // Draws with the box's own counts; only a non-empty result is checked, not which items come out.
  const auto listResult = pRewards->GetItemPackageTemplate(pBox->PACKAGE_NAME())
                              ->GetPackageInstance(pBox->PACKAGE_COUNT(), 1, nullptr, pBox->PACKAGE_LOOP_COUNT());
  EXPECT_FALSE(listResult.empty());

  const RewardPackageTemplate* pOffLine = pRewards->GetPackageTemplate("STAGE_OFF_LINE");
  ASSERT_NE(pOffLine, nullptr);
  EXPECT_GT(pOffLine->GOLD_PER(), 0);
}

TEST_F(RewardContentTest, TheSizeTableReachesTheCombatSet) {
  const auto* pCombat =
      dynamic_cast<const CombatFormula*>(FormulaManager::Instance()->GetFormula(eFormulaType::COMBAT_FORMULA));
  // Reported before the assertion below, which would end the test and hide the load messages.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
  ASSERT_NE(pCombat, nullptr);
  EXPECT_FLOAT_EQ(pCombat->GetSizeFactor(eCharacterSizeType::NORMAL, eCharacterSizeType::NORMAL), 1.0f);
  // A set that answered 1 for every pair would pass the line above but fail here.
  EXPECT_LT(pCombat->GetSizeFactor(eCharacterSizeType::NORMAL, eCharacterSizeType::BIG_1), 1.0f);
}

}  // namespace
