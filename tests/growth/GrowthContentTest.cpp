/*
 * Reads the growth tables as packed with the game and checks their content, where hand-written
 * tables would only prove the readers. SetUp ends a test early when the packed data doesn't load,
 * so the checks never run on empty managers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "data/ItemTemplateManager.h"
#include "growth/ArtifactTableManager.h"
#include "growth/RebirthFactory.h"
#include "growth/SetItemTemplateManager.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The game's own growth tables, as the build packs them.
class GrowthContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
  }
};

TEST_F(GrowthContentTest, TheTablesLoadCleanlyAndNameKnownItems) {
  const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
  const RebirthFactory* pRebirth = RebirthFactory::Instance();
  const ArtifactTableManager* pArtifacts = ArtifactTableManager::Instance();
  // Called only for its effect: whatever the set table logs must be in m_listLog before the next
  // line turns every logged line into a failure.
  SetItemTemplateManager::Instance();
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
  EXPECT_GT(pRebirth->REWARD_STAGE_MULTIPLE(), 0);
  EXPECT_GT(pRebirth->SEED(), 0);
  // Asserted first, since the loop would pass without a single check on an empty table.
  ASSERT_FALSE(pArtifacts->DIC_ARTIFACT_TABLE_DATA().Empty());
  for (const auto& [strKey, pArtifact] : pArtifacts->DIC_ARTIFACT_TABLE_DATA()) {
    EXPECT_NE(pItems->GetItemTemplate(strKey), nullptr) << strKey;
    EXPECT_NE(pItems->GetItemTemplate(pArtifact->PURCHASE_ITEM_TKEY()), nullptr) << strKey;
  }
}

}  // namespace
