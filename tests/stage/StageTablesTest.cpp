/*
 * Feeds small JSON tables to the stage, offline, phase, background and formation managers and
 * checks what they keep of them. Most tables mix good rows with repeated keys, wrong kinds of
 * value or missing fields, so the tests fix how bad data is skipped as well as how good data is
 * read. Each test calls LoadTables first, takes the manager's Instance() after it and then reads
 * through the getters; LoggedContaining looks for the name of a rejected entry in the log. Row
 * order in the tables matters, since of two rows with the same key the first one wins.
 */
#include <gtest/gtest.h>

#include "battle/GameCharacter.h"
#include "data/DataFixture.h"
#include "data/RewardFormula.h"
#include "data/RewardPackageManager.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/FormationManager.h"
#include "stage/OffLineManager.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageManager.h"
#include "stage/StageRewardFormula.h"

namespace {

class StageTablesTest : public DataFixture {};

// Rows are taken from every group that holds an array. The second 1/1 row has no LEVEL_MAX, so a
// reader that let it replace the first would lose the 500. The acts of episode 7000 stand as 3, 1,
// 2, so the highest act is not that of the last row. NOTES holds an object instead of an array, so
// its episode 9 must not become valid.
constexpr const char* kStageTable = R"({
  "CAMPAIGN":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500,"PHASE_SPAWN_KEY":"SPAWN_1",
               "FIND_TOMB_TKEY":"FIND_A","COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":0,"TEAM_INSTANCE_TYPE":601,
               "REWARD_PACKAGE":["PKG_A","","PKG_UNKNOWN","PKG_B"]},
              {"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":9}],
  "OTHER":[{"EPISODE_ID":7000,"ACT_ID":3},{"EPISODE_ID":7000,"ACT_ID":1},{"EPISODE_ID":7000,"ACT_ID":2},
           {"ACT_ID":4}, "not a row"],
  "NOTES":{"EPISODE_ID":9}})";

TEST_F(StageTablesTest, StagesAreFoundByEpisodeAndActWithTheirFields) {
  // Accepts 600 alone, while the stage row carries 601. The stage therefore has to read as 0
  // instead of passing the unaccepted number on.
  struct stOnly600 : IStageTeamTypeCheck {
    bool IsTeamInstanceType(int32_t nType) const override { return nType == 600; }
  };
  // Registered before the tables are loaded, so the check is in place whenever the stage row is
  // read.
  StageTemplateData::TeamTypeCheck::Register(std::make_unique<stOnly600>());
  LoadTables({{"REWARD_PACKAGE", R"({"S":{"PKG_A":{"TYPE":3},"PKG_B":{"TYPE":1}}})"},
              {"STAGE_TEMPLATE", kStageTable},
              {"GAME_INFO", R"({"S":[{"TYPE":"BOSS_MULTIPLE","VALUE":"2.5"},{"TYPE":"NOPE","VALUE":"1"},
                                      {"TYPE":"ELITE_MULTIPLE","VALUE":"x"},{"TYPE":"BOSS_MULTIPLE","VALUE":"9"},
                                      {"TYPE":"BOSS_MON_SIZE","VALUE":"3"}]})"}});
  const StageManager* pManager = StageManager::Instance();
  EXPECT_TRUE(LoggedContaining("STAGE_TEMPLATE")) << "the row that is not an object";
  EXPECT_TRUE(LoggedContaining("BOSS_MULTIPLE")) << "the repeated game-info type";

  const StageTemplateData* pStage = pManager->GetNormalStage();
  ASSERT_NE(pStage, nullptr);
  EXPECT_EQ(pStage->STAGE_LEVEL_MAX(), 500) << "the first of two rows with the same act";
  EXPECT_EQ(pStage->SPAWN_KEY(), "SPAWN_1");
  EXPECT_EQ(pStage->FIND_TOMB_TKEY(), "FIND_A");
  EXPECT_EQ(pStage->TEAM_INSTANCE_TYPE(), 0) << "601 names no team kind";
  // Four entries come down to three keys and then to two packages: the empty string is dropped
  // from the key list, PKG_UNKNOWN stays in it, and only keys found in REWARD_PACKAGE reach the
  // resolved list, in the same order.
  EXPECT_EQ(pStage->ARR_REWARD_PACKAGE(), (std::vector<std::string>{"PKG_A", "PKG_UNKNOWN", "PKG_B"}));
  // Held by reference because the address is compared below; a copy would have an address of its
  // own and the check would fail.
  const auto& listReward = pStage->LIST_REWARD_PACKAGE();
  ASSERT_EQ(listReward.size(), 2u);
  EXPECT_EQ(listReward[0]->KEY(), "PKG_A");
  EXPECT_EQ(listReward[1]->KEY(), "PKG_B");
  EXPECT_EQ(&pStage->LIST_REWARD_PACKAGE(), &listReward) << "resolved once and kept";

  // Episode 1 exists without an act 2, and episode 42 does not exist at all. Both give null, not
  // the nearest stage.
  EXPECT_EQ(pManager->GetStage(1, 2), nullptr);
  EXPECT_EQ(pManager->GetStage(42, 1), nullptr);
  EXPECT_EQ(pManager->GetStageMaxActID(7000), 3);
  EXPECT_EQ(pManager->GetStageMaxActID(42), 0);
  EXPECT_NE(pManager->GetStage(0, 4), nullptr) << "a row without an episode is filed under 0";
  EXPECT_FALSE(pManager->IsValidEpisode(9));

  EXPECT_FLOAT_EQ(pManager->GetDataFloat(eGameInfoData::BOSS_MULTIPLE), 2.5f);
  // The stored text "x" is no number and reads as 0. The unknown type NOPE does not end the read,
  // since the repeated BOSS_MULTIPLE two rows later is still reached and logged.
  EXPECT_EQ(pManager->GetDataInteger(eGameInfoData::ELITE_MULTIPLE), 0);
  EXPECT_EQ(pManager->GetDataString(eGameInfoData::NORMAL_MON_SIZE), "");
  EXPECT_EQ(pManager->GetDataString(eGameInfoData::BOSS_MON_SIZE), "") << "the read ended at the repeated type";
}

// TYPE picks the setting and DATA_TYPE the store it goes to, so each getter finds only values
// filed under its own data type and otherwise gives 0. An INT may be written as text: "12" reads
// as 12. FLOAT is not a known data type, so the 3 of LIMIT_CUT_SEED is not kept as a double.
TEST_F(StageTablesTest, OfflineSettingsAreKeptByKindAndDataType) {
  LoadTables({{"OFF_LINE_PUBLIC", R"({"S":[{"TYPE":"LIMIT_CUT_BASE","DATA_TYPE":"DOUBLE","VALUE":1.5},
      {"TYPE":"TIME_PER_STAGE","DATA_TYPE":"INT","VALUE":"12"},{"TYPE":"BUTTON_OK","DATA_TYPE":"STRING","VALUE":"OK"},
      {"TYPE":"LIMIT_CUT_SEED","DATA_TYPE":"FLOAT","VALUE":3},{"TYPE":"LIMIT_CUT_BASE","DATA_TYPE":"DOUBLE","VALUE":9},
      {"TYPE":"UNKNOWN","DATA_TYPE":"INT","VALUE":1}, null]})"}});
  const OffLineManager* pManager = OffLineManager::Instance();
  // The repeat is logged and its 9 does not replace the 1.5 read first.
  EXPECT_TRUE(LoggedContaining("LIMIT_CUT_BASE"));
  EXPECT_DOUBLE_EQ(pManager->GetDataDouble(eOffLineDataType::LIMIT_CUT_BASE), 1.5);
  EXPECT_EQ(pManager->GetDataInt(eOffLineDataType::TIME_PER_STAGE), 12);
  EXPECT_EQ(pManager->GetDataString(eOffLineDataType::BUTTON_OK), "OK");
  EXPECT_DOUBLE_EQ(pManager->GetDataDouble(eOffLineDataType::LIMIT_CUT_SEED), 0) << "unknown data type";
  EXPECT_DOUBLE_EQ(pManager->GetDataDouble(eOffLineDataType::TIME_PER_STAGE), 0) << "stored as an int only";

  // The reward calculations read the same values and the stage's packages.
  EXPECT_DOUBLE_EQ(StageOffLineDataDouble(0), 1.5);
  // A null stage is allowed here and yields an empty list.
  EXPECT_TRUE(StageRewardPackages(nullptr).empty());
}

TEST_F(StageTablesTest, PhaseTemplatesAndSpawnBlocksRead) {
  LoadTables({{"PHASE_TEMPLATE", R"({
      "P_1":{"GROUP":"G_A","BACKGROUND":"BG_1","PHASE_INFO":{
          "0":{"DATA":{"TYPE":1,"FLOAT_1":2.5},"MONSTER":[{"AREA_TYPE":1001,"PREFAB_KEY":"MON_A","POS_X":3.5},7]},
          "5":{"MONSTER":[]}, "x":3}},
      "MAIN_CHARACTER":{}, "BAD":5})"},
              {"PHASE_SPAWN_DATA", R"({"SPAWN_1":[{"START":1,"END":1000,"PRIORITY":1,"SPAWN_GROUP":["G_A"]},
                                                  {"START":900,"END":1500},{"START":1001,"END":2000},null],
                                      "SPAWN_BAD":{}})"}});
  const PhaseTemplateManager* pManager = PhaseTemplateManager::Instance();
  const PhaseTemplateData* pTemplate = pManager->GetPhaseTemplate("P_1");
  ASSERT_NE(pTemplate, nullptr);
  EXPECT_EQ(pTemplate->BACKGROUND_TEMPLATE(), "BG_1");
  // The entries "0" and "5" become phases 0 and 1, so "5" is reached with GetPhase(1) and
  // GetPhase(2) is already past the end. The number under "x" is no phase.
  ASSERT_EQ(pTemplate->GetPhaseCount(), 2) << "phases are counted by order, entries of other kinds skipped";
  const PhaseDataInfo* pPhase = pTemplate->GetPhase(0);
  EXPECT_EQ(pPhase->PHASE_CONDITION_TYPE, ePhaseConditionType::TIME);
  EXPECT_FLOAT_EQ(pPhase->PHASE_FLOAT_DATA_1, 2.5f);
  // The bare 7 in the MONSTER list is not an object and is dropped without losing the monster
  // before it.
  ASSERT_EQ(pPhase->PHASE_INFO_COUNT(), 1);
  EXPECT_EQ(pPhase->LIST_PHASE_INFO[0].AREA_TYPE, ePhaseAreaType::CENTER_AREA);
  EXPECT_EQ(pPhase->LIST_PHASE_INFO[0].PREFAB_KEY, "MON_A");
  EXPECT_EQ(pTemplate->GetPhase(2), nullptr);
  EXPECT_EQ(pTemplate->GetPhaseInfoCount(-1), 0);
  // An empty object is enough to make a template, while the number under BAD is not.
  EXPECT_TRUE(pManager->HasPhaseTemplate("MAIN_CHARACTER"));
  EXPECT_FALSE(pManager->HasPhaseTemplate("BAD"));
  EXPECT_FALSE(pManager->HasPhaseTemplate(""));
  ASSERT_NE(pManager->GetGroupTemplates("G_A"), nullptr);
  // The group list points at the same template object that the lookup by key returns.
  EXPECT_EQ(pManager->GetGroupTemplates("G_A")->front(), pTemplate);

  // Blocks are 1000 stages wide. The row from 900 to 1500 reaches into block 2 but is filed only
  // under block 1, which thus holds two rows; the one starting at 1001 opens block 2, and the null
  // row is skipped.
  const auto* pBlocks = pManager->GetPhaseSpawnKeyValue("SPAWN_1");
  ASSERT_NE(pBlocks, nullptr);
  ASSERT_EQ(pBlocks->size(), 2u);
  EXPECT_EQ(pBlocks->at(1).LIST_PHASE_SPAWN_DATA.size(), 2u) << "a row belongs to the block of its START";
  EXPECT_EQ(pBlocks->at(1).LIST_PHASE_SPAWN_DATA[0].LIST_SPAWN_GROUP, (std::vector<std::string>{"G_A"}));
  EXPECT_EQ(pBlocks->at(2).CALC_VALUE, 2);
  EXPECT_EQ(pManager->GetPhaseSpawnKeyValue("SPAWN_BAD"), nullptr);
  // The edge case of the block formula: 1000 is the last stage of block 1. A plain n / 1000 + 1
  // would already give 2 there.
  EXPECT_EQ(PhaseTemplateManager::GetBlockNumber(1000), 1);
  EXPECT_EQ(PhaseTemplateManager::GetBlockNumber(1001), 2);
}

TEST_F(StageTablesTest, TheBackgroundCatalogueNotesItsSpecialKeys) {
  // Both groups go into one catalogue, so BG_1 in G2 clashes with BG_1 in G1. TYPE marks the
  // special keys: 1 the warp background, 2 the samurai skill background, 3 the moon.
  LoadTables({{"BACKGROUND_TEMPLATE", R"({"G1":{"BG_1":{"PREFAB_NAME":"Pf_Bg_1","BUNDLE_NAME":"background","TYPE":0},
                                                "BG_WARP":{"PREFAB_NAME":"Pf_Bg_Warp","TYPE":1},"BG_BAD":3},
                                         "G2":{"BG_1":{"TYPE":2},"BG_MOON":{"TYPE":3}}})"}});
  const BackgroundTemplateManager* pManager = BackgroundTemplateManager::Instance();
  EXPECT_TRUE(LoggedContaining("BG_BAD"));
  const stBackgroundTemplateData* pData = pManager->GetBackgroundTemplateData("BG_1");
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->PREFAB_NAME, "Pf_Bg_1");
  EXPECT_EQ(pData->BUNDLE_NAME, "background");
  EXPECT_EQ(pManager->WARP_BACKGROUND_KEY(), "BG_WARP");
  // The only TYPE 2 row is the second BG_1. As that row is dropped whole, its type is not noted
  // either.
  EXPECT_EQ(pManager->SAMURAI_SKILL_BACKGROUND_KEY(), "") << "the repeated key was not filed";
  EXPECT_EQ(pManager->SAMURAI_SKILL_MOON_KEY(), "BG_MOON");
  ASSERT_TRUE(pManager->ARR_BACKGROUND_KEY().has_value());
  EXPECT_EQ(*pManager->ARR_BACKGROUND_KEY(), (std::vector<std::string>{"BG_1", "BG_WARP", "BG_MOON"}));
  EXPECT_EQ(pManager->GetBackgroundTemplateData("nope"), nullptr);
}

// The formation model is kept for modes that may ask for it; nothing of the running game does.
TEST_F(StageTablesTest, FormationsAreMadeOncePerUserAndHoldOneSummonPerType) {
  // Of these entries one template remains: WIDE names no kind, the STORY_DEFAULT in H repeats the
  // one in G, and NOT_A_GROUP holds a number.
  LoadTables({{"FORMATION_TEMPLATE", R"({"G":{"STORY_DEFAULT":{"PREFAB_NAME":"P","BUNDLE_NAME":"B"},
                                            "WIDE":{"PREFAB_NAME":"W"}},
                                       "H":{"STORY_DEFAULT":{"PREFAB_NAME":"Q"}},
                                       "NOT_A_GROUP":3})"}});
  FormationManager* pManager = FormationManager::Instance();
  ASSERT_EQ(pManager->TEMPLATE_COUNT(), 1u);
  const FormationTemplate* pTemplate = pManager->GetFormationTemplate(eFormationType::STORY_DEFAULT);
  ASSERT_NE(pTemplate, nullptr);
  EXPECT_EQ(pTemplate->KEY, "STORY_DEFAULT");
  EXPECT_EQ(pTemplate->PREFAB_NAME, "P");
  EXPECT_EQ(pTemplate->BUNDLE_NAME, "B");
  EXPECT_EQ(pTemplate->PREFAB_FORMATION_OBJECT, nullptr);
  EXPECT_TRUE(LoggedContaining("WIDE")) << "a key that names no kind";
  EXPECT_TRUE(LoggedContaining("the first is kept"));

  EXPECT_EQ(pManager->AddFormation("", eFormationType::STORY_DEFAULT), nullptr);
  EXPECT_EQ(pManager->GetFormation(""), nullptr);
  // Looking up a user does not create a formation; only AddFormation does.
  EXPECT_EQ(pManager->GetFormation("U1"), nullptr);
  BaseFormation* pFormation = pManager->AddFormation("U1", eFormationType::STORY_DEFAULT);
  ASSERT_NE(pFormation, nullptr);
  EXPECT_EQ(pFormation->USER_ID(), "U1");
  // A second call for the same user hands back the formation already made instead of replacing it,
  // so pointers to the first stay good.
  EXPECT_EQ(pManager->AddFormation("U1", static_cast<eFormationType>(5)), pFormation);
  EXPECT_EQ(pManager->GetFormation("U1"), pFormation);

  GameCharacter mage, first, second;
  pFormation->SetDarkMageCharacter(&mage);
  EXPECT_EQ(pFormation->DARK_MAGE_CHARACTER(), &mage);
  // A null character is ignored and leaves no entry under its type.
  pFormation->AddSummonCharacter(eCharacterType::RACHEL, nullptr);
  EXPECT_TRUE(pFormation->DIC_SUMMON_CHARACTER().empty());
  pFormation->AddSummonCharacter(eCharacterType::RACHEL, &first);
  // The second character does not displace the first. To change the summon of a type, remove the
  // old one before adding the new one.
  pFormation->AddSummonCharacter(eCharacterType::RACHEL, &second);
  ASSERT_EQ(pFormation->DIC_SUMMON_CHARACTER().size(), 1u);
  EXPECT_EQ(pFormation->DIC_SUMMON_CHARACTER().at(eCharacterType::RACHEL), &first);
  EXPECT_TRUE(pFormation->RemoveSummonCharacter(eCharacterType::RACHEL));
  EXPECT_FALSE(pFormation->RemoveSummonCharacter(eCharacterType::RACHEL));
}

TEST_F(StageTablesTest, AFormationTemplateWithoutNamesReadsEmptyNames) {
  // The names are optional: a template without them is still filed and reads empty strings.
  LoadTables({{"FORMATION_TEMPLATE", R"({"G":{"STORY_DEFAULT":{}}})"}});
  const FormationTemplate* pTemplate =
      FormationManager::Instance()->GetFormationTemplate(eFormationType::STORY_DEFAULT);
  ASSERT_NE(pTemplate, nullptr);
  EXPECT_EQ(pTemplate->PREFAB_NAME, "");
  EXPECT_EQ(pTemplate->BUNDLE_NAME, "");
}

}  // namespace
