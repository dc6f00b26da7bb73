/*
 * Feeds small hand-written tables and registered bundles to the battle managers and checks what
 * they build from them. The order matters throughout: tables and bundles go in before the manager
 * that reads them is first obtained, and world ticks then carry the asynchronous loads to
 * completion. The character test goes the whole way, from table entry through bundle load and AI
 * creation to release and reuse from the pool.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/AI_Factory.h"
#include "battle/BoardManager.h"
#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/ui/UIManager.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"

namespace {

class BattleManagersTest : public DataFixture {
 protected:
  // The AI table is static and would carry over into the next test, where CreateAI is expected to
  // return null until InitDelegate has run. It is cleared before the base fixture takes its own
  // state down.
  void TearDown() override {
    AI_Factory::_Clear();
    DataFixture::TearDown();
  }
};

TEST_F(BattleManagersTest, SkillTablesReadBothTemplateSectionsAndStopAtARepeatedKey) {
  // T_HIT appears in both template sections with different SKILL_TYPE values, so the result shows
  // which one was kept. T_LATE sits right behind the repeat to show whether reading goes on. SK_A
  // leaves out COMBO_B on purpose.
  LoadTables({{"SKILL_DATA", R"({"SKILL_DATA":{
      "SK_A":{"TYPE":1,"RANGE":4.5,"UPGRADE_COST":"UC_SKILL","COOLTIME":3,"COMBO_A":["T_HIT","T_DOT"],"COMBO_C":["T_X"]},
      "SK_B":{"NAME":"NAME_B"}}})"},
              {"SKILL_TEMPLATE", R"({"SKILL_TEMPLATE":{"T_HIT":{"SKILL_TYPE":1,"SHEET":"SH_HIT","COMBO_COUNT":3}},
                                    "SKILL_DOT_TEMPLATE":{"T_DOT":{"SKILL_TYPE":10,"DOT_COUNT":4},
                                                          "T_HIT":{"SKILL_TYPE":2},"T_LATE":{}}})"}});
  const SkillManager* pManager = SkillManager::Instance();
  EXPECT_TRUE(LoggedContaining("T_HIT"));

  const SkillData* pSkill = pManager->GetSkillData("SK_A");
  ASSERT_NE(pSkill, nullptr);
  EXPECT_EQ(pSkill->SKILL_DATA_TYPE(), eSkillDataType::TARGET_ACTIVE_1);
  EXPECT_FLOAT_EQ(pSkill->RANGE(), 4.5f);
  EXPECT_EQ(pSkill->UPGRADE_COST(), "UC_SKILL");
  EXPECT_EQ(*pSkill->GetComboList(eComboType::COMBO_A), (std::vector<std::string>{"T_HIT", "T_DOT"}));
  // A combo missing from the table gives an empty list, while a value outside the three combo
  // types gives null. Callers may therefore loop over a valid combo without a null check.
  EXPECT_TRUE(pSkill->GetComboList(eComboType::COMBO_B)->empty());
  EXPECT_EQ(pSkill->GetComboList(static_cast<eComboType>(3)), nullptr);
  EXPECT_EQ(pManager->GetSkillData(""), nullptr);

  ASSERT_NE(pManager->GetSkillTemplate("T_HIT"), nullptr);
  // The first section says 1 and the second says 2; the type and the combo count of 3 both come
  // from the first, so the repeat neither replaced nor merged into it.
  EXPECT_EQ(pManager->GetSkillTemplate("T_HIT")->SKILL_TYPE(), eSkillTemplateType::TARGET_ATTACK) << "first kept";
  EXPECT_EQ(pManager->GetSkillTemplate("T_HIT")->COMBO_COUNT(), 3);
  ASSERT_NE(pManager->GetSkillTemplate("T_DOT"), nullptr);
  EXPECT_EQ(pManager->GetSkillTemplate("T_DOT")->DOT_COUNT(), 4);
  EXPECT_EQ(pManager->GetSkillTemplate("T_LATE"), nullptr) << "the read ended at the repeated key";
}

TEST_F(BattleManagersTest, TheAITableIsFilledOnceWithAPlainAIPerKind) {
  engine::GameObject* pObject = engine::GameObject::Create("Hero");
  EXPECT_EQ(AI_Factory::CreateAI(*pObject, eAIType::DEATH_KNIGHT_AI), nullptr) << "before the table is filled";
  AI_Factory::InitDelegate();
  // Filling twice must leave a working table, so the repeated call is part of the test.
  AI_Factory::InitDelegate();
  EXPECT_EQ(AI_Factory::CreateAI(*pObject, eAIType::NONE), nullptr);
  const BaseAI* pAI = AI_Factory::CreateAI(*pObject, eAIType::DEATH_MACE_AI);
  ASSERT_NE(pAI, nullptr);
  EXPECT_EQ(pAI->AI_TYPE(), eAIType::DEATH_MACE_AI);
  EXPECT_NE(AI_Factory::CreateAI(*pObject, eAIType::COMBAT_TOOL_AI), nullptr);
}

TEST_F(BattleManagersTest, ACharacterIsLoadedFromItsBundleAndThenTakenFromThePool) {
  // CHAR_RACHEL is listed in two groups to show which entry wins, CHAR_GONE is listed but has no
  // character template, and BROKEN holds a number where a group object belongs, which must be
  // logged without losing the other groups.
  LoadTables({{"CHARACTER_TEMPLATE", R"({"HERO":{"CHAR_RACHEL":{"CHARACTER_TYPE":2}}})"}, {"CHARACTER_PREFAB_LIST", R"({
      "CHAR_LIST":{"CHAR_RACHEL":{"CHARACTER_TEMPLATE":"CHAR_RACHEL","PREFAB_NAME":"Pf_Char_Rachel","BUNDLE_NAME":"character"},
                   "CHAR_GONE":{"CHARACTER_TEMPLATE":"CHAR_GONE","PREFAB_NAME":"Pf_Char_Gone","BUNDLE_NAME":"character"}},
      "EXTRA":{"CHAR_RACHEL":{"CHARACTER_TEMPLATE":"CHAR_RACHEL","PREFAB_NAME":"Pf_Char_Rachel","BUNDLE_NAME":"character"}},
      "BROKEN":3})"}});
  assets::AssetBundleManager::SetManifest({"character"});
  assets::AssetBundleManager::AddBundle("character", {{"Pf_Char_Rachel", assets::eAssetType::Template}});
  CharacterManager::Instance();
  ObserverManager* pManager = ObserverManager::Instance();
  EXPECT_TRUE(LoggedContaining("BROKEN"));
  ASSERT_NE(pManager->GetDefaultGroupList(), nullptr);
  EXPECT_EQ(pManager->GetDefaultGroupList()->size(), 2u);
  stCharacterPrefabData entry;
  ASSERT_TRUE(pManager->GetPrefabData("CHAR_RACHEL", entry));
  EXPECT_EQ(entry.GROUP_NAME, "EXTRA") << "the later group's entry replaces the earlier";
  // Replacing the entry found by key does not empty the group lists: EXTRA still holds its one
  // character.
  EXPECT_EQ(pManager->GetGroupCharacters("EXTRA")->size(), 1u);
  EXPECT_FALSE(pManager->GetPrefabData("", entry));

  CharacterInstanceData rachel(1);
  rachel.TEMPLATE_KEY("CHAR_RACHEL");
  CharacterInstanceData gone(2);
  gone.TEMPLATE_KEY("CHAR_GONE");
  EXPECT_EQ(pManager->CreateCharacter(nullptr, ""), nullptr);
  EXPECT_EQ(pManager->CreateCharacter(&gone, ""), nullptr) << "no character template";
  // The record itself is valid here; the request fails because the explicit key has no entry in
  // the prefab list.
  EXPECT_EQ(pManager->CreateCharacter(&rachel, "NOT_LISTED"), nullptr);

  // The empty key stands for the record's own template key.
  const std::shared_ptr<stCharacterLoadData> pLoad = pManager->CreateCharacter(&rachel, "");
  ASSERT_NE(pLoad, nullptr);
  EXPECT_EQ(pLoad->loadMode, eCharacterLoadMode::OPERATION);
  EXPECT_EQ(pLoad->GetCharacterInstance(eTeamType::TEAM_1, eAIType::NONE), nullptr) << "not loaded yet";
  // Bounded to five ticks, so a load that never finishes fails at the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 5 && !pLoad->IsDone(); ++i) world.Tick(0.02);
  ASSERT_TRUE(pLoad->IsDone());
  // The table has to be filled before an instance is asked for with a real AI type, since CreateAI
  // returns null on an empty table. The earlier request with NONE did not depend on it.
  AI_Factory::InitDelegate();
  engine::GameObject* pCharacter = pLoad->GetCharacterInstance(eTeamType::TEAM_1, eAIType::PET_AI);
  ASSERT_NE(pCharacter, nullptr);
  ASSERT_NE(pCharacter->GetComponent<BaseAI>(), nullptr);
  EXPECT_EQ(pCharacter->GetComponent<BaseAI>()->AI_TYPE(), eAIType::PET_AI);

  // Handing the object back is what switches the next request from OPERATION to POOL_DATA. That
  // load is done at once, with no tick in between, and its instance can be taken straight away.
  GameObjectPoolManager::Instance()->ReleasePoolData(pCharacter);
  const auto pSecond = pManager->CreateCharacter(&rachel, "CHAR_RACHEL");
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pSecond->loadMode, eCharacterLoadMode::POOL_DATA);
  EXPECT_TRUE(pSecond->IsDone());
  EXPECT_NE(pSecond->GetCharacterInstance(eTeamType::TEAM_1, eAIType::NONE), nullptr);
}

TEST_F(BattleManagersTest, TheBoardLayersAreMadeWithoutLeavingALoadOpen) {
  assets::AssetBundleManager::SetManifest({"ui"});
  // Only one of the two layer templates is registered, so the arena layer cannot be built. The
  // test then checks that this failed request is still counted as finished: LOAD_COUNT is back at
  // 0 and initialisation stays complete.
  assets::AssetBundleManager::AddBundle("ui", {{"Pf_Ui_BoardManager", assets::eAssetType::Template}});
  // As at start-up: the board manager is made once the screen framework has its bundle.
  UIManager::Instance();
  for (int i = 0; i < 10 && !ManagerController::IsInitDataComplete(); ++i) world.Tick(0.02);
  ASSERT_TRUE(ManagerController::IsInitDataComplete());
  const BoardManager* pBoards = BoardManager::Instance();
  EXPECT_EQ(pBoards->LOAD_COUNT(), 0);
  EXPECT_NE(pBoards->BOARD_UI(), nullptr);
  EXPECT_EQ(pBoards->ARENA_BOARD_UI(), nullptr) << "its template is missing";
  EXPECT_TRUE(ManagerController::IsInitDataComplete());
}

}  // namespace
