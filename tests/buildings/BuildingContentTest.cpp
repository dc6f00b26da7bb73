/*
 * Loads the packed game tables and follows the keys that altars, refineries and pets hold into the
 * cost, item, string and reward tables. One test walks each template collection and looks up every
 * key it checks, adding the offending key to most failure messages. Shared helpers cover the
 * checks that altars and refineries have in common.
 */
#include <gtest/gtest.h>

#include <string>

#include "buildings/AltarTemplateManager.h"
#include "buildings/PetTemplateManager.h"
#include "buildings/RefineryTemplateManager.h"
#include "core/ui/StringTableManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UpgradeCostManager.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The game's own building and pet tables, as the build packs them: every key they name must
// resolve, or the screens show "MAX" from the first level and the pet items are unknown.
class BuildingContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // A fatal failure in SetUp makes googletest skip the test body, so nothing is checked against
    // tables that failed to load.
    ASSERT_TRUE(LoadPackedGameData());
  }

  // The cost key must exist, have a price for the first step, and charge an item that is itself
  // known. ASSERT_NE leaves this helper alone, so a missing cost is reported and the caller goes
  // on to its next key.
  static void ExpectFirstLevelPriced(std::string_view strCostKey) {
    const ConstantUpgradeCost* pCost = UpgradeCostManager::Instance()->GetConstantUpgradeCost(strCostKey);
    ASSERT_NE(pCost, nullptr) << strCostKey;
    stConstantUpgradeCost row;
    EXPECT_TRUE(pCost->GetUpgradeCost(1, 0, row)) << strCostKey;
    EXPECT_NE(ItemTemplateManager::Instance()->GetItemTemplate(row.REQUIRE_ITEM_ID), nullptr) << strCostKey;
  }
  static bool HasString(const std::string& strKey) {
    // The string table hands back the key itself when it has no entry, so an answer equal to the
    // key counts as missing.
    return StringTableManager::Instance()->GetString(strKey) != strKey;
  }
};

TEST_F(BuildingContentTest, AltarsRefineriesAndPetsNameKnownCostsItemsAndStrings) {
  const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
  const AltarTemplateManager* pAltars = AltarTemplateManager::Instance();
  const RefineryTemplateManager* pRefineries = RefineryTemplateManager::Instance();
  const PetTemplateManager* pPets = PetTemplateManager::Instance();
  // Turns each line logged so far, loading included, into a failure of its own that shows the
  // text.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  // An empty collection would let the loop below pass without checking anything, hence the fatal
  // check first.
  ASSERT_FALSE(pAltars->DIC_TEMPLATE_DATA().Empty());
  for (const auto& [strKey, pAltar] : pAltars->DIC_TEMPLATE_DATA()) {
    ExpectFirstLevelPriced(pAltar->STORAGE_UPGRADE_COST());
    ExpectFirstLevelPriced(pAltar->MAKE_UPGRADE_COST());
    EXPECT_TRUE(HasString(pAltar->NAME())) << strKey;
  }
  ASSERT_FALSE(pRefineries->DIC_REFINERY_TEMPLATE_DATA().Empty());
  for (const auto& [strKey, pRefinery] : pRefineries->DIC_REFINERY_TEMPLATE_DATA()) {
    ExpectFirstLevelPriced(pRefinery->UPGRADE_COST_TKEY());
    EXPECT_TRUE(HasString(pRefinery->NAME())) << strKey;
    EXPECT_NE(pItems->GetItemTemplate(pRefinery->COST_ITEM_TKEY()), nullptr) << strKey;
    EXPECT_NE(pItems->GetItemTemplate(pRefinery->BUY_COST_TKEY()), nullptr) << strKey;
  }
  for (int32_t n = 0; n < pRefineries->GetRefineCount(); ++n) {
    EXPECT_NE(pItems->GetItemTemplate(pRefineries->GetRefineTemplateData(n)->MAKE_ITEM_TKEY()), nullptr) << n;
  }
  ASSERT_FALSE(pPets->DIC_EGG_INFO().Empty());
  for (const auto& [strKey, pEgg] : pPets->DIC_EGG_INFO()) {
    // Eggs are filed under their item key, so the map key itself has to be a known item; the
    // reward package is a second, separate reference.
    EXPECT_NE(pItems->GetItemTemplate(strKey), nullptr);
    EXPECT_NE(RewardPackageManager::Instance()->GetItemPackageTemplate(pEgg->PACKAGE_NAME()), nullptr) << strKey;
  }
  for (const auto& [strKey, pIncubator] : pPets->DIC_INCUBATOR_INFO()) {
    EXPECT_NE(pItems->GetItemTemplate(strKey), nullptr);
  }
  for (const auto& [strKey, info] : pPets->DIC_PET_ITEM_INFO()) EXPECT_NE(pItems->GetItemTemplate(strKey), nullptr);
}

}  // namespace
