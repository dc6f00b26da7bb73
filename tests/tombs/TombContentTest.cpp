/*
 * Checks that the packed tomb tables agree with what they refer to: reward seeds, weapon items,
 * rank names and icon sprites. SetUp registers the tomb types before it loads the data, and the
 * tests then read it through the shared manager singletons. The icon test also parses the icon
 * bundle from disk to learn which sprites exist. TearDown takes the tomb formula factory out of
 * the registry again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/ui/StringTableManager.h"
#include "data/FormulaManager.h"
#include "data/ItemTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"
#include "tombs/FindTombTemplateManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

// The game's own tomb tables, as the build packs them.
class TombContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterTombsInstanceTypes();
    ASSERT_TRUE(LoadPackedGameData());
  }
  void TearDown() override {
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
    CoreFixture::TearDown();
  }
  // Gives an empty set when the bundle can't be read or parsed, so a caller has to check for that
  // before it looks up a name.
  static std::set<std::string> IconSprites() {
    const auto text = device::ReadText(std::string(VORNA_PACKED_CONTENT_DIR) + "/icon.bundle");
    std::string strName;
    std::vector<assets::stAssetEntry> listEntries;
    std::set<std::string> setNames;
    if (!text || !assets::AssetBundleManager::ParseBundle(*text, strName, listEntries)) return setNames;
    for (const auto& entry : listEntries) {
      if (entry.m_eType == assets::eAssetType::Sprite) setNames.insert(entry.m_strName);
    }
    return setNames;
  }
};

TEST_F(TombContentTest, TheTablesLoadCleanlyAndTheCampaignFindsKnownKinds) {
  const TombTemplateManager* pTombs = TombTemplateManager::Instance();
  const FindTombTemplateManager* pFind = FindTombTemplateManager::Instance();
  const TombPublicData* pPublic = pTombs->GetTombPublicData();
  // Each logged line becomes a failure of its own and the test goes on, so one run shows them all.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
  EXPECT_GT(pPublic->GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT), 0);

  const int32_t nGroup = pFind->GetFindRandomTombTemplateKey("FIND_TOMB_CAMPAIGN", 1, 10);
  const auto* pKinds = pTombs->GetTemplateGroupList(nGroup);
  ASSERT_NE(pKinds, nullptr) << nGroup;
  // A kind pays by its seed table and its rank together, so the pair must lead to a row.
  for (const TombTemplateData* pKind : *pKinds) {
    stTombRewardSeed seed;
    EXPECT_TRUE(pPublic->GetRewardSeed(pKind->REWARD_SEED(), pKind->RANK(), seed)) << pKind->KEY();
  }
  // With the tomb set the find weights are R(SEED_g + L) of the landed kinds.
  ASSERT_NE(pTombs->GetTemplateGroupRandom(5, 1), nullptr);
  EXPECT_DOUBLE_EQ(pTombs->GetTemplateData("TOMB_NORMAL_1")->RATE(), 15);
  EXPECT_DOUBLE_EQ(pTombs->GetTemplateData("TOMB_ELITE_1")->RATE(), 25);
  EXPECT_NE(pTombs->GetTemplateGroupList(2), nullptr);
  ASSERT_NE(pTombs->GetTemplateData("TOMB_ROYAL_1"), nullptr) << "a kind found by key only";
}

TEST_F(TombContentTest, EveryGradeNamesAWeaponAndEveryRankOfTheSeedHasAGradeToComeAndAName) {
  const TombPublicData* pPublic = TombTemplateManager::Instance()->GetTombPublicData();
  // The grade number is cast straight to the public data type, so the weapon entries must stay
  // first in that enum, in grade order.
  for (int32_t nGrade = 0; nGrade < stTombRewardSeed::RANK_COUNT; ++nGrade) {
    const std::string strKey = pPublic->GetPublicDataString(static_cast<eTombPublicDataType>(nGrade));
    EXPECT_NE(ItemTemplateManager::Instance()->GetItemTemplate(strKey), nullptr) << nGrade << " " << strKey;
  }
  for (int32_t nRank = 1; nRank <= 5; ++nRank) {
    stTombRewardSeed seed;
    ASSERT_TRUE(pPublic->GetRewardSeed("TOMB_REWARD_SEED_NORMAL", nRank, seed)) << nRank;
    const double arrSeed[] = {seed.D, seed.C, seed.B, seed.A, seed.S, seed.SS, seed.SSS};
    bool bBelowOne = false;
    // A seed strictly between 0 and 1 is a grade still to come: growth multiplies the seed, so 0.5
    // can reach 1 while 0 stays 0.
    for (const double dSeed : arrSeed) bBelowOne = bBelowOne || (dSeed > 0 && dSeed < 1);
    EXPECT_TRUE(bBelowOne) << nRank;
    EXPECT_EQ(StringTableManager::Instance()->GetString("STRING_TOMB_RANK_" + std::to_string(nRank)).find("STRING_"),
              std::string::npos)
        << nRank;
    // Here the top grade is itself the fraction: SSS at 0.5 makes bBelowOne true whatever the
    // lower grades hold.
    if (nRank == 5) {
      EXPECT_DOUBLE_EQ(seed.SSS, 0.5);
    }
  }
  EXPECT_EQ(StringTableManager::Instance()->GetString("STRING_TOMB_RANK_A_5"), "Ancient S Rank");
}

TEST_F(TombContentTest, EveryKindAndTheBonePieceHaveTheirIcons) {
  const std::set<std::string> setSprites = IconSprites();
  // Stops here, since with no sprites every icon check below would fail and hide the cause.
  ASSERT_FALSE(setSprites.empty());
  for (const auto& pKind : TombTemplateManager::Instance()->LIST_TEMPLATE_DATA()) {
    for (const std::string& strSprite :
         {pKind->ICON(), pKind->BACK_GROUND_WORK_IMAGE(), pKind->BACK_GROUND_WAIT_IMAGE()}) {
      EXPECT_TRUE(setSprites.contains(strSprite)) << pKind->KEY() << " " << strSprite;
    }
  }
  // The bone piece is an item and not a tomb kind, so the loop above doesn't cover its icon.
  const BaseItemTemplate* pBone = ItemTemplateManager::Instance()->GetItemTemplate("BONE");
  ASSERT_NE(pBone, nullptr);
  EXPECT_TRUE(setSprites.contains(pBone->ICON_NAME()));
}

}  // namespace
