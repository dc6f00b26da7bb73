#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "data/InfoManager.h"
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

TEST_F(StageContentTest, TheSpeedRowsLeadToAnX3DailyPass) {
  const InfoManager* pInfo = InfoManager::Instance();
  stSpeedInfo speedInfo;
  ASSERT_TRUE(pInfo->GetDefaultSpeedInfo(speedInfo));
  EXPECT_EQ(speedInfo.SPEED, 1.0f);
  ASSERT_TRUE(pInfo->GetSpeedInfo(eSpeedInfoKey::DOUBLE, speedInfo));
  ASSERT_TRUE(pInfo->GetSpeedInfo(eSpeedInfoKey::TRIPLE, speedInfo));
  ASSERT_FALSE(speedInfo.LIST_SPEED_PACKAGE.empty());

  // The shop products are rows of some product group; the passes rows of the pass table.
  ManagerData reader;
  json::NodePtr dicShop;
  json::NodePtr dicPass;
  reader.LoadDataFile("SHOP_TEMPLATE",
                      [&dicShop](const std::string& strText) { dicShop = json::Parse(strText).m_Node; });
  reader.LoadDataFile("DAILY_PASS_TEMPLATE",
                      [&dicPass](const std::string& strText) { dicPass = json::Parse(strText).m_Node; });
  ASSERT_TRUE(dicShop && dicPass);
  auto findRow = [](const json::NodePtr& dicTable, const std::string& strKey) -> json::NodePtr {
    for (const auto& group : dicTable->Members()) {
      if (group.second->IsObject() && group.second->Has(strKey)) return group.second->Get(strKey);
    }
    return nullptr;
  };
  const std::string& strFirst = speedInfo.LIST_SPEED_PACKAGE.front();
  const json::NodePtr dicProduct = findRow(dicShop, strFirst);
  ASSERT_NE(dicProduct, nullptr) << strFirst;
  const json::NodePtr arrPass = dicProduct->Get("DAILY_PASS_TKEY");
  ASSERT_TRUE(arrPass && arrPass->Size() > 0);
  const json::NodePtr dicDailyPass = findRow(dicPass, arrPass->At(0)->AsString());
  ASSERT_NE(dicDailyPass, nullptr);
  EXPECT_EQ(VornaGlobal::GetInteger(dicDailyPass, "TRIPLE_SPEED"), 1);
  EXPECT_GT(VornaGlobal::GetInteger(dicDailyPass, "DAYS"), 0);
}

}  // namespace
