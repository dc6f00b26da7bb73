/*
 * Checks that battle characters take their levels from the player's records and that skill records
 * are filed and found correctly. Records are parsed from JSON and get their components from the
 * template; GameCharacter::Refresh then copies the levels into the character's factor table, which
 * Levels reads back. The dark mage instead takes its level from the player's UserData, which
 * weighs campaign progress against the first hero's level limit. SetUp loads the tables before it
 * touches the character manager, and tests that need a player call MakeSelf first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "battle/SkillInstanceManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/UserManager.h"

namespace {

// Stands in for the campaign records with a stage the test sets. While m_nStage is empty it
// returns false and leaves the output argument untouched.
class FakeCampaignManager : public BaseInstanceManager, public ICampaignProgressRecords {
 public:
  bool GetCampaignCurrentStage(int32_t& nCurrentStage) const override {
    if (!m_nStage) return false;
    nCurrentStage = *m_nStage;
    return true;
  }
  std::optional<int32_t> m_nStage;
};

// The player's records as the battle meets them: templates from the character manager, the team
// stat table of the player's side, and levels read from the records' components.
class PlayerRecordsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // In CHARACTER_LEVEL#UC_HERO the part after the # becomes the component's upgrade cost key,
    // which leads to the MAX of 30 in UPGRADE_COST.
    LoadTables({{"CHARACTER_TEMPLATE", R"({
                  "DARK_MAGE": {"CHAR_DARK_MAGE": {"SHEET": "SHEET_HERO", "CHARACTER_TYPE": 1}},
                  "HERO": {"CHAR_RACHEL": {"SHEET": "SHEET_HERO", "CHARACTER_TYPE": 2,
                           "COMPONENT": ["CHARACTER_LEVEL#UC_HERO", "CHARACTER_ENHANCE", "CHARACTER_RANK"]}},
                  "PET": {"PET_OWL": {"SHEET": "SHEET_PET", "CHARACTER_TYPE": 50}}})"},
                {"STAT_SHEET", R"({"SHEET_HERO": [{"STAT_NAME": "HP", "STAT": 1000}],
                                   "SHEET_PET": [{"STAT_NAME": "TEAM_LEVEL_LIMIT_ADD", "STAT": 20}]})"},
                {"UPGRADE_COST", R"({"CHARACTER": {"UC_HERO": {"MAX": 30}}})"}});
    RegisterBattleInstanceTypes();
    m_pCharacters = CharacterManager::Instance();
  }
  // The player's own user, as the first account update makes it.
  UserData* MakeSelf() {
    UserManager::Instance()->SELF_USER_ID(7);
    return UserManager::Instance()->GetSelf();
  }
  // The order is level, enhance, rank; the expected vectors below rely on it.
  static std::vector<int32_t> Levels(const GameCharacter* pCharacter) {
    const CharacterFactorTable& table = pCharacter->CHARACTER_FACTOR();
    return {table.LEVEL(), table.ENHANCE(), table.RANK()};
  }
  CharacterManager* m_pCharacters = nullptr;
};

TEST_F(PlayerRecordsTest, RecordsFindTheirTemplatesInTheCharacterManager) {
  CharacterInstanceData data;
  data.Parse(R"({"ID": "3", "TEMPLATE": "CHAR_RACHEL"})");
  EXPECT_EQ(data.TEMPLATE_DATA(), m_pCharacters->GetTemplate("CHAR_RACHEL"));
  // The JSON names no components; the three come from the template's COMPONENT list.
  EXPECT_EQ(data.DIC_INSTANCE_COMPONENT().size(), 3u);
  EXPECT_EQ(data.GetComponent(eInstanceComponentType::CHARACTER_LEVEL)->UPGRADE_COST_KEY(), "UC_HERO");
}

TEST_F(PlayerRecordsTest, ACharacterFightsAtItsRecordsLevels) {
  UserData* pSelf = MakeSelf();
  auto* pRecords = pSelf->GetManager<CharacterInstanceManager>();
  ASSERT_NE(pRecords, nullptr);
  CharacterInstanceData* pRecord = pRecords->ReadData(
      R"({"ID": "3", "TEMPLATE": "CHAR_RACHEL", "COMPONENT": {"CHARACTER_LEVEL": {"LEVEL": 10},
          "CHARACTER_ENHANCE": {"ENHANCE": 2}, "CHARACTER_RANK": {"RANK": 3}}})");
  GameCharacter* pHero = m_pCharacters->AddCharacter(pRecord, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  ASSERT_NE(pHero, nullptr);
  // The argument is added to the level alone: 10 + 3 = 13, while enhance 2 and rank 3 pass through
  // unchanged.
  pHero->Refresh(3);
  EXPECT_EQ(Levels(pHero), (std::vector<int32_t>{13, 2, 3}));

  // The record changes; the next refresh follows it.
  static_cast<CharacterLevelComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(20);
  // The earlier bonus of 3 is not carried over: the level is worked out anew from the record,
  // giving 20 and not 23.
  pHero->Refresh(0);
  EXPECT_EQ(Levels(pHero)[0], 20);
}

TEST_F(PlayerRecordsTest, TheDarkMageFightsAtThePlayersDarkMageLevel) {
  CharacterInstanceData mageRecord;
  mageRecord.Parse(R"({"ID": "1", "TEMPLATE": "CHAR_DARK_MAGE"})");
  GameCharacter* pMage = m_pCharacters->AddCharacter(&mageRecord, "CHAR_DARK_MAGE", eTeamType::TEAM_3, 1);
  // Sets level 40 by hand. With no player to ask, Refresh leaves it standing; once there is one,
  // it is overwritten.
  pMage->CHARACTER_FACTOR().SetChange(40, 0, 1);
  pMage->Refresh(0);
  EXPECT_EQ(Levels(pMage)[0], 40);  // no player yet

  UserData* pSelf = MakeSelf();
  // Stage 90 gives level 9, a tenth of the stage.
  pSelf->AddManager<FakeCampaignManager>(eInstanceManagerUseTarget::CLIENT)->m_nStage = 90;
  pMage->Refresh(0);
  EXPECT_EQ(Levels(pMage)[0], 9);  // no hero: the campaign stage alone

  // The first hero's level limit (30) and its side's limit bonus (20 from a pet) cap it.
  pSelf->GetManager<CharacterInstanceManager>()->ReadData(R"({"ID": "3", "TEMPLATE": "CHAR_RACHEL"})");
  // The cap is a tenth of the limit: 30 gives 3, below the 9 from the stage. With the pet the
  // limit is 30 + 20 = 50, which gives 5, still the lower of the two.
  EXPECT_EQ(pSelf->GetDarkMageLevel(), 3);
  // The pet has no record, only a template; its sheet's TEAM_LEVEL_LIMIT_ADD counts as soon as it
  // joins TEAM_1, the player's side.
  m_pCharacters->AddCharacter(nullptr, "PET_OWL", eTeamType::TEAM_1, 1);
  EXPECT_EQ(pSelf->GetDarkMageLevel(), 5);
  pMage->Refresh(0);
  EXPECT_EQ(Levels(pMage)[0], 5);
}

TEST_F(PlayerRecordsTest, SkillRecordsAreFiledByCharacterAndKey) {
  SkillInstanceManager manager;
  // One character may hold two records with the same key as long as their ids differ; a lookup by
  // key then returns the one added first.
  SkillInstanceData* pFirst = manager.AddSkill(5, SkillInstanceManager::CreateInstanceData(11, 5, "SKILL_A"));
  SkillInstanceData* pSecond = manager.AddSkill(5, SkillInstanceManager::CreateInstanceData(12, 5, "SKILL_A"));
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pFirst->SKILL_LEVEL(), 1);
  EXPECT_EQ(manager.GetSkill(5, "SKILL_A"), pFirst);
  EXPECT_EQ(manager.GetSkill(6, "SKILL_A"), nullptr);
  // Id 11 is already taken, so the record is refused even though its key is new, and the
  // character's list stays at two.
  EXPECT_EQ(manager.AddSkill(5, SkillInstanceManager::CreateInstanceData(11, 5, "SKILL_B")), nullptr);
  EXPECT_EQ(manager.GetSkillList(5)->size(), 2u);

  pFirst->SKILL_LEVEL(4);
  // ID and LEVEL are written as strings but TARGET_CHARACTER as a number.
  EXPECT_EQ(pFirst->ToString(), R"({"ID":"11","TARGET_CHARACTER":5,"SKILL_DATA":"SKILL_A","LEVEL":"4"})");
  SkillInstanceData* pRead = manager.ReadData(R"({"ID": "13", "SKILL_DATA": "SKILL_C", "LEVEL": "2"})");
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->SKILL_LEVEL(), 2);
  EXPECT_FALSE(pRead->FRESH_DATA());
  EXPECT_TRUE(pRead->MODIFIER());
  // The JSON had no TARGET_CHARACTER, so the record is filed under character 0.
  EXPECT_EQ(manager.GetSkill(0, "SKILL_C"), pRead);

  // Neither 0 nor 99 is the id of a record, so both calls change nothing and the three records
  // remain.
  manager.RemoveInstanceData(0);
  manager.RemoveInstanceData(99);
  EXPECT_EQ(manager.DIC_SKILL_INSTANCE_DATA().Size(), 3u);
  manager.RemoveInstanceData(11);
  EXPECT_EQ(manager.GetSkill(11), nullptr);
  // With the first record gone, the lookup by key falls to the second one that shares it.
  EXPECT_EQ(manager.GetSkill(5, "SKILL_A"), pSecond);
  EXPECT_TRUE(manager.DIC_DELETE_DATA().empty());
}

}  // namespace
