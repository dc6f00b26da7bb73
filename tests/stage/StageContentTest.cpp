/*
 * Checks the packed game tables and bundles against each other: a key held in one table has to
 * lead to a row, a placement or a prefab in another. The fixture loads the packed tables before
 * each test, and the tests read them mostly through the singleton managers, printing the key in
 * many checks so that a broken reference can be traced. Two tests also turn every line in
 * m_listLog into a failure. The last test goes beyond the tables: it reads the asset manifest and
 * ticks the world until each background prefab has loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "battle/CharacterManager.h"
#include "core/GameDataManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "data/CharacterTemplateData.h"
#include "data/InfoManager.h"
#include "data/RewardPackageManager.h"
#include "platform/assets/Assets.h"
#include "platform/device/Files.h"
#include "stage/ArenaGameRunning.h"
#include "stage/BackgroundEvent.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/BackgroundTemplates.h"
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
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against tables that
    // did not load.
    ASSERT_TRUE(LoadPackedGameData());
  }
};

TEST_F(StageContentTest, TheCampaignStageAndWhatItNamesLoadCleanly) {
  const StageManager* pStages = StageManager::Instance();
  const PhaseTemplateManager* pPhases = PhaseTemplateManager::Instance();
  const BackgroundTemplateManager* pBackgrounds = BackgroundTemplateManager::Instance();
  const OffLineManager* pOffLine = OffLineManager::Instance();
  // One non-fatal failure per logged line, so a single run reports them all. The loop stands after
  // the Instance() calls, so lines logged during those count as well.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  const StageTemplateData* pCampaign = pStages->GetNormalStage();
  ASSERT_NE(pCampaign, nullptr);
  EXPECT_EQ(pCampaign->LIST_REWARD_PACKAGE().size(), pCampaign->ARR_REWARD_PACKAGE().size())
      << "every reward key names a package";
  ASSERT_NE(pPhases->GetPhaseSpawnKeyValue(pCampaign->SPAWN_KEY()), nullptr);
  ASSERT_TRUE(pPhases->HasPhaseTemplate("MAIN_CHARACTER"));
  const auto* pGroup = pPhases->GetGroupTemplates("PHASE_GROUP_NORMAL");
  ASSERT_NE(pGroup, nullptr);
  // EXPECT rather than ASSERT inside the loop: a phase with an unknown background is printed by
  // its key and the remaining phases are still checked.
  for (const PhaseTemplateData* pPhase : *pGroup) {
    EXPECT_NE(pBackgrounds->GetBackgroundTemplateData(pPhase->BACKGROUND_TEMPLATE()), nullptr) << pPhase->PHASE_KEY();
  }
  EXPECT_FALSE(pBackgrounds->WARP_BACKGROUND_KEY().empty());
  EXPECT_GT(pOffLine->GetDataInt(eOffLineDataType::TIME_PER_STAGE), 0);
  EXPECT_GT(pOffLine->GetDataDouble(eOffLineDataType::LIMIT_CUT_BASE), 0);
}

// The fights against saved teams place every character by its MAIN_CHARACTER entry: one that has
// none is not placed at all.
TEST_F(StageContentTest, EveryHeroAndPetHasAMainCharacterPlacement) {
  const PhaseTemplateData* pMain = PhaseTemplateManager::Instance()->GetPhaseTemplate("MAIN_CHARACTER");
  ASSERT_NE(pMain, nullptr);
  const std::vector<stPhaseInfo>* pPlacement = pMain->GetListPhaseInfo(0);
  ASSERT_NE(pPlacement, nullptr);
  const CharacterManager* pCharacters = CharacterManager::Instance();
  // Guards against an empty pass. With no templates, or none of hero or pet type, the loop would
  // check nothing and succeed; the EXPECT_GT at the end then fails instead.
  int nChecked = 0;
  for (const std::string& strKey : pCharacters->listTemplateKeys()) {
    const eCharacterType eType = pCharacters->GetTemplate(strKey)->CHARACTER_TYPE();
    if (!IsHeroType(eType) && !IsPetType(eType)) continue;
    ++nChecked;
    EXPECT_NE(saved_side::FindPlacement(*pPlacement, strKey), nullptr) << strKey;
  }
  EXPECT_GT(nChecked, 0);
}

TEST_F(StageContentTest, TheSpeedRowsLeadToAnX3DailyPass) {
  const InfoManager* pInfo = InfoManager::Instance();
  stSpeedInfo speedInfo;
  ASSERT_TRUE(pInfo->GetDefaultSpeedInfo(speedInfo));
  EXPECT_EQ(speedInfo.SPEED, 1.0f);
  // speedInfo is reused as the output of each lookup. TRIPLE has to come last, because the package
  // list followed through the rest of the test is read from it.
  ASSERT_TRUE(pInfo->GetSpeedInfo(eSpeedInfoKey::DOUBLE, speedInfo));
  ASSERT_TRUE(pInfo->GetSpeedInfo(eSpeedInfoKey::TRIPLE, speedInfo));
  ASSERT_FALSE(speedInfo.LIST_SPEED_PACKAGE.empty());

  // The shop products are rows of some product group; the passes rows of the pass table.
  ManagerData reader;
  json::NodePtr dicShop;
  json::NodePtr dicPass;
  // The callbacks store into the two locals by reference and the result is tested right after, so
  // this relies on LoadDataFile calling back before it returns. A table that is not delivered
  // leaves its pointer null and stops the test at the ASSERT below.
  reader.LoadDataFile("SHOP_TEMPLATE",
                      [&dicShop](const std::string& strText) { dicShop = json::Parse(strText).m_Node; });
  reader.LoadDataFile("DAILY_PASS_TEMPLATE",
                      [&dicPass](const std::string& strText) { dicPass = json::Parse(strText).m_Node; });
  ASSERT_TRUE(dicShop && dicPass);
  // The tables are two levels deep, group first and row key second, and the group is not known
  // here. The search walks the groups and returns the first match: for {"A":{"x":1},"B":{"y":2}}
  // and "y" it passes A and returns B's entry. Members that are not objects are skipped before
  // Has() is asked, and null means that no group holds the key.
  auto findRow = [](const json::NodePtr& dicTable, const std::string& strKey) -> json::NodePtr {
    for (const auto& group : dicTable->Members()) {
      if (group.second->IsObject() && group.second->Has(strKey)) return group.second->Get(strKey);
    }
    return nullptr;
  };
  // Only the first package is followed: its product row lists pass keys under DAILY_PASS_TKEY, and
  // the first of those is looked up in the pass table.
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

TEST_F(StageContentTest, TheTowerAndDungeonStagesAndTheMimicPhasesNameWhatExists) {
  const StageManager* pStages = StageManager::Instance();
  const PhaseTemplateManager* pPhases = PhaseTemplateManager::Instance();
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
  const StageTemplateData* pTower = pStages->GetWraithTowerStage();
  ASSERT_NE(pTower, nullptr);
  EXPECT_EQ(pTower->TEAM_INSTANCE_TYPE(), 600);
  EXPECT_EQ(pTower->LIST_FAIL_REWARD_PACKAGE().size(), 1u);
  EXPECT_EQ(pTower->LIST_MOPUP_REWARD_PACKAGE().size(), 1u);
  const StageTemplateData* pDungeon = pStages->GetStage(eEpisodeType::DAILY_DUNGEON_BONE, 1);
  ASSERT_NE(pDungeon, nullptr);
  EXPECT_EQ(pDungeon->TEAM_INSTANCE_TYPE(), 700);
  for (const StageTemplateData* pStage : {pTower, pDungeon}) {
    EXPECT_EQ(pStage->LIST_REWARD_PACKAGE().size(), pStage->ARR_REWARD_PACKAGE().size());
    // Looked up at the lowest level of the stage's range, so the spawn key has to provide a phase
    // from the very start of the act.
    EXPECT_NE(pPhases->GetStagePhaseTemplate(pStage->SPAWN_KEY(), pStage->STAGE_LEVEL_MIN()), nullptr);
  }
  // The monsters themselves are checked with the other characters' templates.
  for (const auto& [pKey, pMonster] :
       {std::pair{"MON_REBIRTH_STONE_UNREFINED_MIMIC", "MON_STONE_MIMIC"}, std::pair{"MIMIC_BONE", "MON_BONE_MIMIC"}}) {
    const PhaseTemplateData* pMimic = pPhases->GetPhaseTemplate(pKey);
    ASSERT_NE(pMimic, nullptr) << pKey;
    // The exact count is asserted first, which also keeps front() below from being called on an
    // empty list.
    ASSERT_EQ(pMimic->GetPhaseInfoCount(0), 1) << pKey;
    EXPECT_EQ(pMimic->GetListPhaseInfo(0)->front().PREFAB_KEY, pMonster) << pKey;
  }
}

TEST_F(StageContentTest, EveryBackgroundLoadsFromItsBundleWithACullingSpriteAndALayer) {
  RegisterBackgroundTemplates();
  ASSERT_TRUE(assets::AssetBundleManager::LoadManifestFile(VORNA_PACKED_CONTENT_DIR, "Linux"));
  BackgroundTemplateManager* pBackgrounds = BackgroundTemplateManager::Instance();
  ASSERT_TRUE(pBackgrounds->ARR_BACKGROUND_KEY().has_value());
  // The size is pinned, so a background added to or dropped from the table fails here even when
  // all the listed ones load.
  EXPECT_EQ(pBackgrounds->ARR_BACKGROUND_KEY()->size(), 6u);
  for (const std::string& strKey : *pBackgrounds->ARR_BACKGROUND_KEY()) {
    SCOPED_TRACE(strKey);
    const auto pLoad = pBackgrounds->GetBackgroundPrefabData(strKey);
    ASSERT_NE(pLoad, nullptr);
    // Loading advances with the world's ticks. The cap of 10 ticks of 0.02 s gives each load 0.2 s
    // of world time, so one that never finishes ends the loop instead of hanging the test.
    for (int i = 0; i < 10 && !pLoad->IsDone(); ++i) world.Tick(0.02);
    engine::Prefab* pTemplate = pLoad->GetBackgroundPrefab();
    ASSERT_NE(pTemplate, nullptr);
    engine::GameObject* pTile = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, true);
    auto* pEvent = pTile->GetComponent<BackgroundEvent>();
    ASSERT_NE(pEvent, nullptr);
    EXPECT_GT(pEvent->GAP(), 0);
    // Exactly one layer prefab is required before element 0 is used. The layer is a prefab of its
    // own, so it is taken from the pool separately and checked for its own component.
    ASSERT_EQ(pEvent->ARR_PREFAB_BACK_GROUND().size(), 1u);
    engine::GameObject* pLayer =
        GameObjectPoolManager::Instance()->GetPoolData(pEvent->ARR_PREFAB_BACK_GROUND()[0], true);
    EXPECT_NE(pLayer->GetComponent<BackgroundMoveEvent>(), nullptr);
  }
  // The samurai's stage-skill backdrop and moon are among them.
  for (const auto& pLoad :
       {pBackgrounds->GetSamuraiSkillBackgroundPrefabData(), pBackgrounds->GetSamuraiSkillMoonPrefabData()}) {
    ASSERT_NE(pLoad, nullptr);
    for (int i = 0; i < 10 && !pLoad->IsDone(); ++i) world.Tick(0.02);
    EXPECT_NE(pLoad->GetBackgroundPrefab(), nullptr);
  }
}

}  // namespace
