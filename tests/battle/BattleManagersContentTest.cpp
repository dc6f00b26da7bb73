/*
 * Follows references through the packed game data: from a character template key to its prefab
 * entry, from its attack, skill and passive lists to skill data, and from there to the combo
 * pieces. The managers are first used after SetUp has loaded the tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/SkillManager.h"
#include "core/GameDataManager.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// The game's own character list and skill tables, as the build packs them.
class BattleManagersContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
  }
};

TEST_F(BattleManagersContentTest, EveryCharacterIsListedAndItsSkillsAndTheirPiecesExist) {
  const CharacterManager* pCharacters = CharacterManager::Instance();
  const ObserverManager* pObservers = ObserverManager::Instance();
  const SkillManager* pSkills = SkillManager::Instance();
  // Whatever has been logged by this point, including while the managers were obtained above,
  // becomes a failure that does not stop the checks below.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  for (const std::string& strKey : pCharacters->listTemplateKeys()) {
    stCharacterPrefabData entry;
    EXPECT_TRUE(pObservers->GetPrefabData(strKey, entry)) << strKey;
    const CharacterTemplateData* pTemplate = pCharacters->GetTemplate(strKey);
    for (const auto* pList : {&pTemplate->LIST_NORMAL_ATTACK(), &pTemplate->LIST_SKILL(), &pTemplate->LIST_PASSIVE()}) {
      for (const std::string& strSkill : *pList) {
        const SkillData* pSkill = pSkills->GetSkillData(strSkill);
        // Fatal, because the combo loop dereferences pSkill; the piece check below only compares a
        // pointer, so it can report several missing pieces in one run.
        ASSERT_NE(pSkill, nullptr) << strKey << " " << strSkill;
        for (const eComboType eCombo : {eComboType::COMBO_A, eComboType::COMBO_B, eComboType::COMBO_C}) {
          for (const std::string& strPiece : *pSkill->GetComboList(eCombo)) {
            EXPECT_NE(pSkills->GetSkillTemplate(strPiece), nullptr) << strSkill << " " << strPiece;
          }
        }
      }
    }
  }
}

}  // namespace
