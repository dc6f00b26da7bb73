#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"
#include "tombs/FindTombTemplateManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

// The game's own tomb tables, as the build packs them.
class TombContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
  }
};

TEST_F(TombContentTest, TheTablesLoadCleanlyAndTheCampaignFindsKnownKinds) {
  const TombTemplateManager* pTombs = TombTemplateManager::Instance();
  const FindTombTemplateManager* pFind = FindTombTemplateManager::Instance();
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
  ASSERT_NE(pTombs->GetTombPublicData(), nullptr);
  EXPECT_GT(pTombs->GetTombPublicData()->GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT), 0);

  const int32_t nGroup = pFind->GetFindRandomTombTemplateKey("FIND_TOMB_CAMPAIGN", 1, 10);
  const auto* pKinds = pTombs->GetTemplateGroupList(nGroup);
  ASSERT_NE(pKinds, nullptr) << nGroup;
  for (const TombTemplateData* pKind : *pKinds) {
    stTombRewardSeed seed;
    EXPECT_TRUE(pTombs->GetTombPublicData()->GetRewardSeed(pKind->REWARD_SEED(), pKind->RANK(), seed)) << pKind->KEY();
  }
}

}  // namespace
