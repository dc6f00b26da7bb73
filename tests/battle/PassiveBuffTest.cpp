// Passive buffs: the sheets of an owned passive skill's templates, summed per character.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/SkillBuffManager.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/StatType.h"
#include "platform/engine/Engine.h"

namespace {

// The two sheets feed different stats, so a sum shows which sheet it came from and how many times
// it was counted.
constexpr const char* kSheets = R"({"SHEET_P":[{"STAT_NAME":"ATTACK_PER","STAT":10}],
  "SHEET_Q":[{"STAT_NAME":"HP_PER","STAT":4}]})";
// P_TWICE names the same sheet from two templates; P_BARE's template has no sheet.
constexpr const char* kSkills = R"({"SKILL_DATA":{
  "P_ONE":{"COMBO_A":["T_P"]},
  "P_TWICE":{"COMBO_A":["T_P"],"COMBO_C":["T_P2","T_NONE"]},
  "P_BARE":{"COMBO_B":["T_BARE"]},
  "P_Q":{"BUFF_TIME":1,"COMBO_A":["T_Q"]},
  "P_ACTIVE_1":{"TYPE":1,"COMBO_A":["T_P"]},
  "P_ACTIVE_2":{"TYPE":2,"COMBO_A":["T_P"]}}})";
constexpr const char* kSkillTemplates = R"({"SKILL_TEMPLATE":{"T_P":{"SKILL_TYPE":4,"SHEET":"SHEET_P"},
  "T_P2":{"SKILL_TYPE":4,"SHEET":"SHEET_P"},"T_Q":{"SKILL_TYPE":4,"SHEET":"SHEET_Q"},
  "T_BARE":{"SKILL_TYPE":4}}})";

class PassiveBuffTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"STAT_SHEET", kSheets}, {"SKILL_DATA", kSkills}, {"SKILL_TEMPLATE", kSkillTemplates}});
    SkillManager::Instance();
  }
  // Makes a level 1 record with ids from 100 up. The fixture keeps it until the test ends, so the
  // pointer stays good for HasBuff even after the buffs are cleared.
  const SkillInstanceData* Skill(const char* pKey) {
    m_listSkill.push_back(std::make_unique<SkillInstanceData>(static_cast<int64_t>(m_listSkill.size() + 100)));
    m_listSkill.back()->SKILL_DATA_KEY(pKey);
    m_listSkill.back()->SKILL_LEVEL(1);
    return m_listSkill.back().get();
  }
  // Dereferences the table unchecked: a character without buffs still gets one, with no entries,
  // and a stat missing from it reads as 0.
  static double Stat(const CharacterInstanceData& character, eStatType eStat) {
    return SkillBuffManager::Instance()->GetBuffFactorTable(&character)->GetFactorData(eStat);
  }

  CharacterInstanceData m_Hero{1};
  CharacterInstanceData m_Mate{2};
  std::vector<std::unique_ptr<SkillInstanceData>> m_listSkill;
};

TEST_F(PassiveBuffTest, EachTemplateSheetCountsAndOnlyNormalSkillsGiveABuff) {
  SkillBuffManager* pBuffs = SkillBuffManager::Instance();
  EXPECT_EQ(SkillBuffManager::Instance()->GetBuffFactorTable(&m_Hero)->DIC_DATA().Size(), 0u);
  struct stCase {
    const char* m_pSkill;
    bool m_bBuff;
    double m_dAttack;
  };
  // P_TWICE reaches SHEET_P through T_P and T_P2, giving 10 + 10 = 20, and its unknown T_NONE adds
  // nothing. P_BARE gets a buff that is worth 0. The two active skills use T_P as well, but their
  // TYPE of 1 or 2 keeps them from giving a buff.
  for (const stCase& c : {stCase{"P_ONE", true, 10}, stCase{"P_TWICE", true, 20}, stCase{"P_BARE", true, 0},
                          stCase{"P_ACTIVE_1", false, 0}, stCase{"P_ACTIVE_2", false, 0}}) {
    // Without this the sums would run on from case to case: P_TWICE would read 30, its own 20 plus
    // the 10 of P_ONE.
    pBuffs->Clear();
    const SkillInstanceData* pSkill = Skill(c.m_pSkill);
    pBuffs->AddBuff(&m_Hero, pSkill);
    EXPECT_EQ(pBuffs->HasBuff(&m_Hero, pSkill), c.m_bBuff) << c.m_pSkill;
    EXPECT_DOUBLE_EQ(Stat(m_Hero, eStatType::ATTACK_PER), c.m_dAttack) << c.m_pSkill;
    EXPECT_FALSE(pBuffs->HasBuff(&m_Mate, pSkill));
  }
  // A null character or skill is ignored, and no list comes into being under null.
  pBuffs->AddBuff(nullptr, Skill("P_ONE"));
  pBuffs->AddBuff(&m_Hero, nullptr);
  EXPECT_EQ(pBuffs->GetBuffList(nullptr), nullptr);
}

TEST_F(PassiveBuffTest, TheSameRecordAgainReplacesItsBuffAtTheEndAndNothingExpiresInPlay) {
  SkillBuffManager* pBuffs = SkillBuffManager::Instance();
  const SkillInstanceData* pOne = Skill("P_ONE");
  const SkillInstanceData* pTimed = Skill("P_Q");
  pBuffs->AddBuff(&m_Hero, pOne);
  pBuffs->AddBuff(&m_Hero, pTimed);
  // Adding pOne again takes out its earlier buff and appends a new one, so the order turns from
  // pOne, pTimed to pTimed, pOne. The attack stat stays at 10; stacking would make it 20.
  pBuffs->AddBuff(&m_Hero, pOne);
  pBuffs->AddBuff(&m_Mate, pOne);
  const SkillBuffManager::BuffList* pList = pBuffs->GetBuffList(&m_Hero);
  ASSERT_NE(pList, nullptr);
  ASSERT_EQ(pList->size(), 2u);
  EXPECT_EQ((*pList)[0]->SKILL_INSTANCE_DATA(), pTimed);
  EXPECT_EQ((*pList)[1]->SKILL_INSTANCE_DATA(), pOne);
  EXPECT_DOUBLE_EQ(Stat(m_Hero, eStatType::ATTACK_PER), 10);
  EXPECT_DOUBLE_EQ(Stat(m_Hero, eStatType::HP_PER), 4);
  // The overall table sums across characters: 10 from the hero and 10 from the mate.
  EXPECT_DOUBLE_EQ(pBuffs->GetAllBuffFactorTable()->GetFactorData(eStatType::ATTACK_PER), 20);

  // The sweep is never started in play: even a buff with a buff time stays.
  for (int i = 0; i < 200; ++i) engine::World().Tick(0.05);
  EXPECT_TRUE(pBuffs->HasBuff(&m_Hero, pTimed));

  pBuffs->Remove(&m_Hero, pOne);
  EXPECT_DOUBLE_EQ(Stat(m_Hero, eStatType::ATTACK_PER), 0);
  // Clearing one character drops its list altogether, so the lookup gives null.
  pBuffs->Clear(&m_Mate);
  EXPECT_EQ(pBuffs->GetBuffList(&m_Mate), nullptr);
  EXPECT_TRUE(pBuffs->GetPublicBuffList().empty());
}

}  // namespace
