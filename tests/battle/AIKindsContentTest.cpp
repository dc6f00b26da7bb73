/*
 * Loads the packed game data and checks the values that the special heroes' behaviour depends on.
 * The test follows keys from character templates to skills and from skills to skill templates,
 * then adds characters and a passive to see the resulting factors. Some numbers are compared
 * exactly; others only have to be above zero, so those can be rebalanced without touching the
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/SkillBuffManager.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "data/CalcStatType.h"
#include "data/CharacterInstanceData.h"
#include "data/StatType.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

class AIKindsContentTest : public CoreFixture {};

// The special heroes and their skills as the game ships them: the warp hero's bounds on its sheet,
// the time buff, the dark mage's party buff and a timed hero buff, each of its skill kind.
TEST_F(AIKindsContentTest, TheSpecialHeroesAndSkillKindsAreInTheGamesContent) {
  // The lookups below read the loaded tables, so a failed load ends the test here.
  ASSERT_TRUE(LoadPackedGameData());
  CharacterManager* pCharacters = CharacterManager::Instance();
  SkillManager* pSkills = SkillManager::Instance();

  const CharacterTemplateData* pGodG = pCharacters->GetTemplate("CHAR_GOD_G");
  ASSERT_NE(pGodG, nullptr);
  EXPECT_EQ(pGodG->CHARACTER_TYPE(), eCharacterType::GOD_G);
  EXPECT_EQ(pGodG->AI_TYPE(), eAIType::DEATH_SPELLBOOK_AI);
  const CharacterTemplateData* pDinga = pCharacters->GetTemplate("CHAR_DINGA");
  ASSERT_NE(pDinga, nullptr);
  EXPECT_EQ(pDinga->CHARACTER_TYPE(), eCharacterType::DINGA);
  EXPECT_EQ(pDinga->AI_TYPE(), eAIType::DEATH_UKULELE_AI);

  const CharacterTemplateData* pSamurai = pCharacters->GetTemplate("CHAR_DARK_SAMURAI");
  ASSERT_NE(pSamurai, nullptr);
  EXPECT_EQ(pSamurai->CHARACTER_TYPE(), eCharacterType::DARK_SAMURAI);
  EXPECT_EQ(pSamurai->AI_TYPE(), eAIType::DARK_SAMURAI_AI);
  EXPECT_EQ(pSamurai->LIST_SKILL(), (std::vector<std::string>{"DSMR_S_1", "DSMR_S_2"}));

  // The bounds are read from a character and not from its template, so one has to be added first;
  // it is given no instance record.
  GameCharacter* pWarpHero = pCharacters->AddCharacter(nullptr, "CHAR_GOD_G", eTeamType::TEAM_1, 1.0);
  EXPECT_DOUBLE_EQ(pWarpHero->CHARACTER_FACTOR().GetCharacterFactorData(eStatType::CONTENT_WARP_MIN), 2);
  EXPECT_DOUBLE_EQ(pWarpHero->CHARACTER_FACTOR().GetCharacterFactorData(eStatType::CONTENT_WARP_MAX), 4);

  // One row holds a skill key, the template type expected behind it, and whether that template
  // names a stat sheet.
  struct stCase {
    const char* m_pSkill;
    eSkillTemplateType m_eType;
    bool m_bSheet;
  };
  for (const stCase& c :
       {stCase{"GOD_G_S_1", eSkillTemplateType::GOD_G_JUMP, false},
        stCase{"DINGA_S_1", eSkillTemplateType::DINGA_TIME_BUFF, true},
        stCase{"DINGA_S_2", eSkillTemplateType::BUFF, true},
        stCase{"DM_S_1", eSkillTemplateType::DARKMAGE_PARTY_BUFF, true},
        stCase{"DSMR_S_1", eSkillTemplateType::BUFF, true}, stCase{"DSMR_S_2", eSkillTemplateType::PARTY_BUFF, true}}) {
    // The path runs from the skill key to its record, then from the single entry of combo list A
    // to the template. GOD_G_S_1 is the one row whose template has no sheet.
    const SkillData* pSkill = pSkills->GetSkillData(c.m_pSkill);
    ASSERT_NE(pSkill, nullptr) << c.m_pSkill;
    ASSERT_EQ(pSkill->LIST_COMBO_A().size(), 1u) << c.m_pSkill;
    const SkillTemplate* pTemplate = pSkills->GetSkillTemplate(pSkill->LIST_COMBO_A().front());
    ASSERT_NE(pTemplate, nullptr) << c.m_pSkill;
    EXPECT_EQ(pTemplate->SKILL_TYPE(), c.m_eType) << c.m_pSkill;
    EXPECT_EQ(!pTemplate->SHEET_NAME().empty(), c.m_bSheet) << c.m_pSkill;
  }
  EXPECT_FLOAT_EQ(pSkills->GetSkillData("DINGA_S_2")->BUFF_TIME(), 10.f);
  // The samurai's stage skill lasts until it is cleared.
  EXPECT_FLOAT_EQ(pSkills->GetSkillData("DSMR_S_1")->BUFF_TIME(), -1.f);
  EXPECT_GT(pSkills->GetSkillData("DSMR_S_2")->BUFF_TIME(), 0.f);
  const SkillTemplate* pPoison = pSkills->GetSkillTemplate("T_POISON");
  ASSERT_NE(pPoison, nullptr);
  EXPECT_EQ(pPoison->SKILL_TYPE(), eSkillTemplateType::DOT_SKILL);

  // The samurai's passive gives its sheet once its record is owned.
  ASSERT_EQ(pSamurai->LIST_PASSIVE(), std::vector<std::string>{"DSMR_P_1"});
  EXPECT_EQ(pSkills->GetSkillData("DSMR_P_1")->SKILL_DATA_TYPE(), eSkillDataType::NORMAL);
  // Owner and passive are built by hand. AddBuff is given the owner's address and the factor table
  // is asked for by the same address, so both calls must use the same object.
  CharacterInstanceData owner(31);
  SkillInstanceData passive(32);
  passive.SKILL_DATA_KEY("DSMR_P_1");
  passive.SKILL_LEVEL(1);
  SkillBuffManager::Instance()->AddBuff(&owner, &passive);
  EXPECT_GT(SkillBuffManager::Instance()->GetBuffFactorTable(&owner)->GetFactorData(eStatType::CRITICAL_DAMAGE_PER), 0);

  // The dark mage's gauge reads its sheet: capacity, fill and drain are all set.
  pCharacters->AddCharacter(nullptr, "CHAR_DARK_MAGE", eTeamType::TEAM_1, 1.0);
  // The gauge is read after the dark mage has joined, since its values come from that character's
  // sheet.
  DarkSpellManager* pGauge = DarkSpellManager::Instance();
  EXPECT_GT(pGauge->DARKSPELL_MAX(), 0);
  EXPECT_GT(pGauge->DARKSPELL_RPS(), 0);
  EXPECT_GT(pGauge->DARKSPELL_CONSUME(), 0);
}

}  // namespace
