/*
 * Feeds small JSON tables to the altar, refinery and pet template managers and reads the resulting
 * records back through their lookups. Most tests load through the fixture and query the shared
 * managers; the error test builds its own pet manager for each case, so nothing carries over
 * between cases. A final test loads the packed game data and turns every logged line into a
 * failure. Together they fix the growth formula, the table order, the results for unknown keys,
 * and which malformed entries are skipped and which stop a load.
 */
#include <gtest/gtest.h>

#include <string>

#include "buildings/AltarTemplateManager.h"
#include "buildings/PetTemplateManager.h"
#include "buildings/RefineryTemplateManager.h"
#include "core/GameDataManager.h"
#include "data/DataFixture.h"
#include "platform/device/Files.h"
#include "support/PackedContent.h"

namespace {

class BuildingTemplatesTest : public DataFixture {};

TEST_F(BuildingTemplatesTest, AltarsReadTheirCurvesInSinglePrecision) {
  LoadTables(
      {{"ALTAR_TEMPLATE", R"({"A":{"ALTAR_1":{"NAME":"ALTAR_NAME_1","TARGET_ITEM_TKEY":"GOLD","STORAGE_SEED":1000,
      "STORAGE_PER":0.1,"MAKE_SEED":10,"MAKE_PER":0.05,"STORAGE_UPGRADE_COST":"CUC_S"}}})"}});
  const AltarTemplateData* pAltar = AltarTemplateManager::Instance()->GetTemplateData("ALTAR_1");
  ASSERT_NE(pAltar, nullptr);
  EXPECT_EQ(pAltar->TARGET_ITEM_TKEY(), "GOLD");
  EXPECT_EQ(pAltar->STORAGE_UPGRADE_COST(), "CUC_S");
  // Level 1 already carries one growth step; the base and the percent factor are floats.
  const double dBase = static_cast<double>(1.0f + 0.1f);
  EXPECT_DOUBLE_EQ(pAltar->GetStorage(1, 0), dBase * 1000);
  // The growth factor is raised to the level and the bonus multiplies the result: 1.5 x 1.1 x 1.1
  // x 1000, about 1815. At level 1 without a bonus it is about 1100.
  EXPECT_DOUBLE_EQ(pAltar->GetStorage(2, 50), (1 + 50 * static_cast<double>(0.01f)) * dBase * dBase * 1000);
  // Level 0 applies no growth step, so the seed comes back unchanged.
  EXPECT_DOUBLE_EQ(pAltar->GetMakePerMin(0, 0), 10);
  EXPECT_EQ(AltarTemplateManager::Instance()->GetTemplateData("ALTAR_2"), nullptr);
}

TEST_F(BuildingTemplatesTest, TheRefineryReadsLinesRecipesInOrderAndTheBoostLevel) {
  // Several columns surface under other names, such as MINUTE as REFINERY_TIME and CONDITION_KEY
  // as OPEN_CONDITION. The section holding a bare 3 is there to show that it does not upset the
  // load.
  LoadTables({{"REFINERY_TEMPLATE", R"({
      "REFINERY":{"REFINERY_1":{"UPGRADE_COST":"CUC_R","COST_ITEM_TKEY":"MATERIAL_FEED","COST_ITEM_COUNT":10,"MINUTE":30,
                                "ADD":1,"ADD_UP":2,"DECREASE_PER":1.5,"CONDITION_KEY":"MC_X","BUY_COST_COUNT":100}},
      "REFINE":{"R_B":{"REFINE_ITEM_TKEY":"GOLD","REFINE_ITEM_COUNT":5,"REFINE_ITEM_COUNT_UP":8},"R_A":{}},
      "PUBLIC":[{"KEY":"OTHER","VALUE":9},{"KEY":"DECREASE_LEVEL_START","VALUE":5}],
      "SKIPPED":3})"}});
  const RefineryTemplateManager* pManager = RefineryTemplateManager::Instance();
  const RefineryTemplateData* pLine = pManager->GetRefineryTemplateData("REFINERY_1");
  ASSERT_NE(pLine, nullptr);
  EXPECT_EQ(pLine->REFINERY_TIME(), 30);
  EXPECT_EQ(pLine->LEVEL_ADD_UP(), 2);
  EXPECT_EQ(pLine->DECREASE_PER(), 1.5);
  EXPECT_EQ(pLine->OPEN_CONDITION(), "MC_X");
  EXPECT_EQ(pManager->GetRefineCount(), 2);
  // R_B is listed before R_A on purpose: a container sorted by key would put R_A at index 0.
  EXPECT_EQ(pManager->GetRefineTemplateData(0)->KEY(), "R_B") << "recipes page in table order";
  EXPECT_EQ(pManager->GetRefineTemplateData(0)->MAKE_ITEM_COUNT_UP(), 8);
  // Two recipes make 0 and 1 the valid indexes; one past the end and a negative index both give
  // null.
  EXPECT_EQ(pManager->GetRefineTemplateData(2), nullptr);
  EXPECT_EQ(pManager->GetRefineTemplateData(-1), nullptr);
  // An empty row still becomes a record, with its missing text read as an empty string.
  EXPECT_EQ(pManager->GetRefineTemplateData("R_A")->MAKE_ITEM_TKEY(), "");
  // The PUBLIC rows are matched by their KEY, so the 9 under OTHER, which comes first, is not
  // picked up.
  EXPECT_EQ(pManager->REFINERY_PUBLIC_DATA().DECREASE_LEVEL_START, 5);
  EXPECT_EQ(pManager->GetRefineryTemplateData(""), nullptr);
}

TEST_F(BuildingTemplatesTest, PetSectionsBecomeTheirRecords) {
  LoadTables({{"PET_TEMPLATE", R"({
      "EGG_INFO":[{"ITEM_TKEY":"EGG_1","TYPE":"NORMAL","PACKAGE_NAME":"IP_CHEST_NORMAL","COUNT":2,"STAGE_CONDITION":50,
                   "END_REQUIRE_ITEM_TKEY":"CASH","END_REQUIRE_ITEM_MAX_COUNT":200}],
      "INCUBATOR_INFO":[7,{"ITEM_TKEY":"INC_1","TYPE":"CHRISTMAS","LOOP_COUNT":2,"DECREASE_STAGE_CONDITION":0.25}],
      "SLOT_TEMPLATE":[{"TEMPLATE_KEY":"SLOT_1","MISSION_CONDITION":"MC_X","BUY_COST_TKEY":"CASH","BUY_COST_COUNT":300}],
      "PET_TEMPLATE":[{"TYPE":"NEW_YEAR","TAB_TYPE":1,"CHAR_TKEY":"PET_BABY_PHOENIX","DEPENDENCY_ITEM_TKEY":"ITEM_PET","HIDE":1}],
      "PET_PUBLIC":[{"KEY":"DECREASE_VIEW_ADS_CONDITION","VALUE":0.1},{"KEY":"DECREASE_VIEW_ADS_CONDITION","VALUE":0.2}]})"}});
  const PetTemplateManager* pManager = PetTemplateManager::Instance();
  const PetEggInfo* pEgg = pManager->GetEggInfo("EGG_1");
  ASSERT_NE(pEgg, nullptr);
  EXPECT_EQ(pEgg->PACKAGE_COUNT(), 2);
  EXPECT_EQ(pEgg->STAGE_CONDITION(), 50);
  EXPECT_EQ(pEgg->END_REQUIRE_ITEM_MAX_COUNT(), 200);
  // The bare 7 stands ahead of INC_1, so finding INC_1 proves the loop went on past it. The egg
  // section is stricter: there an entry that is no row ends the load, as the next test shows.
  ASSERT_NE(pManager->GetIncubatorInfo("INC_1"), nullptr) << "an entry that is no row is stepped over";
  EXPECT_EQ(pManager->GetIncubatorInfo("INC_1")->PET_TYPE(), ePetType::CHRISTMAS);
  ASSERT_NE(pManager->GetSlotTemplate("SLOT_1"), nullptr);
  EXPECT_EQ(pManager->GetSlotTemplate("SLOT_1")->BUY_COST_COUNT(), 300);
  EXPECT_EQ(pManager->GetSlotTemplate(""), nullptr);

  stPetItemInfo info;
  ASSERT_TRUE(pManager->GetPetItemInfo("ITEM_PET", info));
  EXPECT_EQ(info.PET_TYPE, ePetType::NEW_YEAR);
  EXPECT_EQ(info.PET_CHAR_TKEY, "PET_BABY_PHOENIX");
  EXPECT_EQ(info.HIDE, ePetHideOption::ON);
  EXPECT_FALSE(pManager->GetPetItemInfo("PET_BABY_PHOENIX", info)) << "found by the pet item, not the character";
  EXPECT_DOUBLE_EQ(pManager->PET_PUBLIC().GetDecreaseViewADSCondition(), 0.2) << "the last matching row wins";
  // Neither the skipped incubator entry nor the repeated public key counts as an error worth
  // logging.
  EXPECT_TRUE(m_listLog.empty());
}

// A row without a known family or a key listed twice ends the load where it stands.
TEST_F(BuildingTemplatesTest, APetLoadErrorStopsTheRestOfTheTable) {
  struct stCase {
    const char* m_szName;
    const char* m_szEggs;
    const char* m_szLogged;
  };
  for (const stCase& c : {
           // Family names are matched with their case, so "normal" is as unknown as no family at
           // all. The last column is the text the log must contain: the egg's key, or the section
           // name when the entry has no key to give.
           stCase{"a family named in lower case", R"({"ITEM_TKEY":"EGG_BAD","TYPE":"normal"})", "EGG_BAD"},
           {"no family", R"({"ITEM_TKEY":"EGG_BAD"})", "EGG_BAD"},
           {"an egg entry that is no row", "3", "EGG_INFO"},
           {"a key listed twice", R"({"ITEM_TKEY":"EGG_1","TYPE":"HALLOWEEN"})", "EGG_1"},
       }) {
    SCOPED_TRACE(c.m_szName);
    // The log belongs to the fixture and outlives each pass, so an earlier case's line could
    // otherwise satisfy the check at the end.
    m_listLog.clear();
    PetTemplateManager manager;
    // The faulty entry is placed between two good eggs, with a good incubator section after them.
    // This shows what was kept before the error and what was never reached.
    manager._LoadTextAsset(std::string(R"({"EGG_INFO":[{"ITEM_TKEY":"EGG_1","TYPE":"NORMAL"},)") + c.m_szEggs +
                           R"(,{"ITEM_TKEY":"EGG_2","TYPE":"NORMAL"}],
        "INCUBATOR_INFO":[{"ITEM_TKEY":"INC_1","TYPE":"NORMAL"}]})");
    const PetTemplateManager* pManager = &manager;
    ASSERT_NE(pManager->GetEggInfo("EGG_1"), nullptr);
    // In the duplicate case the second EGG_1 says HALLOWEEN; still reading NORMAL shows that the
    // first row is not overwritten.
    EXPECT_EQ(pManager->GetEggInfo("EGG_1")->PET_TYPE(), ePetType::NORMAL);
    // One egg means EGG_2 was not loaded, and the missing INC_1 below shows that the stop reaches
    // beyond the egg section to the rest of the table.
    EXPECT_EQ(pManager->DIC_EGG_INFO().Size(), 1u);
    EXPECT_EQ(pManager->GetIncubatorInfo("INC_1"), nullptr);
    EXPECT_TRUE(LoggedContaining(c.m_szLogged));
  }
}

// The game's own tables, as the build packs them.
TEST_F(BuildingTemplatesTest, ThePackedContentLoadsWithoutTableErrors) {
  ASSERT_TRUE(LoadPackedGameData());
  EXPECT_NE(AltarTemplateManager::Instance()->GetTemplateData("ALTAR_1"), nullptr);
  EXPECT_GT(RefineryTemplateManager::Instance()->GetRefineCount(), 0);
  stPetItemInfo info;
  EXPECT_TRUE(PetTemplateManager::Instance()->GetPetItemInfo("ITEM_PET_BABY_PHOENIX", info));
  // Printing each line as its own failure shows which table entries were rejected, where a bare
  // check for an empty log would not.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
}

}  // namespace
