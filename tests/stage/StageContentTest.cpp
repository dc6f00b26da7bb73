#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "data/RewardPackageManager.h"
#include "platform/device/Files.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/OffLineManager.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageManager.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The game's own stage tables, as the build packs them.
class StageContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
  }
};

TEST_F(StageContentTest, TheCampaignStageAndWhatItNamesLoadCleanly) {
  const StageManager* pStages = StageManager::Instance();
  const PhaseTemplateManager* pPhases = PhaseTemplateManager::Instance();
  const BackgroundTemplateManager* pBackgrounds = BackgroundTemplateManager::Instance();
  const OffLineManager* pOffLine = OffLineManager::Instance();
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  const StageTemplateData* pCampaign = pStages->GetNormalStage();
  ASSERT_NE(pCampaign, nullptr);
  EXPECT_EQ(pCampaign->LIST_REWARD_PACKAGE().size(), pCampaign->ARR_REWARD_PACKAGE().size())
      << "every reward key names a package";
  ASSERT_NE(pPhases->GetPhaseSpawnKeyValue(pCampaign->SPAWN_KEY()), nullptr);
  ASSERT_TRUE(pPhases->HasPhaseTemplate("MAIN_CHARACTER"));
  const auto* pGroup = pPhases->GetGroupTemplates("PHASE_GROUP_NORMAL");
  ASSERT_NE(pGroup, nullptr);
  for (const PhaseTemplateData* pPhase : *pGroup) {
    EXPECT_NE(pBackgrounds->GetBackgroundTemplateData(pPhase->BACKGROUND_TEMPLATE()), nullptr) << pPhase->PHASE_KEY();
  }
  EXPECT_FALSE(pBackgrounds->WARP_BACKGROUND_KEY().empty());
  EXPECT_GT(pOffLine->GetDataInt(eOffLineDataType::TIME_PER_STAGE), 0);
  EXPECT_GT(pOffLine->GetDataDouble(eOffLineDataType::LIMIT_CUT_BASE), 0);
}

}  // namespace
