/*
 * Fires single hits through the damage calculation and checks whether they land, how much they
 * deal and which kind of result they report. Hit builds a request from two characters, a skill and
 * a template, and seeds the global random generator right before the calculation. Rolls seeds it
 * the same way and draws the same numbers, so a test can predict the outcome seed by seed. That
 * holds as long as a hit draws its accuracy roll first and its critical roll second, both from 0
 * to 100. Stats come from the sheets in SetUp or are added with SetStat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "battle/CharacterManager.h"
#include "battle/CombatDamageFormula.h"
#include "battle/GameCharacter.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "data/CalcStatSource.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/FormulaManager.h"

namespace {

// Answers the formula's question whether a raid is running with a flag that a test can flip
// between two hits.
struct stRaidSource : ICalcStatSource {
  bool IsRaidRunning() const override { return m_bRaid; }
  bool m_bRaid = false;
};

// The two rolls a hit draws after the generator was seeded so.
std::pair<float, float> Rolls(uint64_t uSeed) {
  VornaGlobal::SeedRandom(uSeed);
  // This is the accuracy roll. A test that needs just the critical roll must still draw this one
  // first, or it would read the wrong number.
  const float fFirst = VornaGlobal::FloatRandom(0, 100);
  return {fFirst, VornaGlobal::FloatRandom(0, 100)};
}

// A hero and a monster whose damage is exactly their ATTACK (no growth per level).
class CombatFormulaTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    auto pSource = std::make_unique<stRaidSource>();
    // The raw pointer is taken before the move gives the object to the registry; after that it is
    // the test's handle on the raid flag.
    m_pSource = pSource.get();
    CalcStatSource::Registered::Register(std::move(pSource));
    // HERO attacks with 10000 and WEAK with 0.5. UNARMED and MON share a sheet that has HP but no
    // ATTACK, so they have nothing to deal until a test adds it.
    LoadTables({{"CHARACTER_TEMPLATE", R"({"HERO":{
                   "HERO":{"SHEET":"SHEET_A","CHARACTER_TYPE":2,"CHARACTER_SIZE":4},
                   "WEAK":{"SHEET":"SHEET_W","CHARACTER_TYPE":2},"UNARMED":{"SHEET":"SHEET_T","CHARACTER_TYPE":3},
                   "MON":{"SHEET":"SHEET_T","CHARACTER_TYPE":100,"CHARACTER_SIZE":5}}})"},
                {"STAT_SHEET",
                 R"({"SHEET_A":[{"STAT_NAME":"ATTACK","STAT":10000}],"SHEET_W":[{"STAT_NAME":"ATTACK","STAT":0.5}],
                   "SHEET_T":[{"STAT_NAME":"HP","STAT":100}]})"},
                {"SKILL_DATA", R"({"SKILL_DATA":{"SK_N":{"RANGE":2},"DMM_S_1":{"RANGE":2},"DSMR_S_2":{"RANGE":2}}})"},
                {"SKILL_TEMPLATE", R"({"SKILL_TEMPLATE":{"T_1":{"COMBO_COUNT":1},"T_4":{"COMBO_COUNT":4},
                   "T_0":{"COMBO_COUNT":0},"T_SURE":{"COMBO_COUNT":1,"DAMAGE_PER":150}}})"}});
    m_pFormula->Init();
  }

  GameCharacter* Add(const char* pKey, eTeamType eTeam) {
    return CharacterManager::Instance()->AddCharacter(nullptr, pKey, eTeam, 1);
  }
  // The key contains the number of the stat, so different stats on one character lie in separate
  // item tables and do not displace each other.
  static void SetStat(GameCharacter* pCharacter, eStatType eStat, double dValue) {
    auto pTable = std::make_shared<FactorTable>();
    pTable->SetData(eStat, dValue);
    pCharacter->CHARACTER_FACTOR().AddItemFactorTable("TEST_" + std::to_string(static_cast<int>(eStat)), pTable);
  }
  // A hit of skill strSkill with template strTemplate, the generator seeded first.
  stFormulaReturnValue Hit(GameCharacter* pAttacker, GameCharacter* pTarget, const char* pSkill, const char* pTemplate,
                           uint64_t uSeed = 1, bool* pApplied = nullptr) {
    m_skill.SKILL_DATA = SkillManager::Instance()->GetSkillData(pSkill);
    stFormulaCalcData calc;
    calc.CALC_SELF_OBJECT = pAttacker;
    calc.CALC_TARGET_OBJECT = pTarget;
    calc.GC_SKILL_DATA = &m_skill;
    calc.SKILL_TEMPLATE = SkillManager::Instance()->GetSkillTemplate(pTemplate);
    // Seeded after everything else is prepared, so that no draw is used up between the seed and
    // the calculation.
    VornaGlobal::SeedRandom(uSeed);
    stFormulaReturnValue result;
    const bool bApplied = m_pFormula->_CalcDamage(calc, result);
    // The return value tells whether the calculation ran at all, which is separate from whether
    // the hit landed; an evaded hit shows up in VALUE_TYPE.
    if (pApplied) *pApplied = bApplied;
    return result;
  }

  stRaidSource* m_pSource = nullptr;
  std::unique_ptr<CombatDamageFormula> m_pFormula = std::make_unique<CombatDamageFormula>();
  // Keeps the skill of the latest Hit call. The registry test relies on this and passes it on with
  // SK_N still set.
  GameCharacterSkillData m_skill;
};

TEST_F(CombatFormulaTest, AHitLandsWhenTheRollIsWithinAccuracyLessEvadeAndAlwaysWithinTen) {
  GameCharacter* pHero = Add("HERO", eTeamType::TEAM_1);
  GameCharacter* pMonster = Add("MON", eTeamType::TEAM_2);
  SetStat(pHero, eStatType::ACCURACY_PER, 50);
  SetStat(pMonster, eStatType::EVADE_PER, 45);
  int nMisses = 0;
  for (uint64_t uSeed = 1; uSeed <= 200; ++uSeed) {
    // Accuracy 50 less evade 45 leaves 5, which is raised to the minimum of 10. A roll of 7
    // therefore lands although it is above 5, and a roll of 10.5 misses.
    const bool bExpectMiss = Rolls(uSeed).first > 10;
    const stFormulaReturnValue result = Hit(pHero, pMonster, "SK_N", "T_1", uSeed);
    EXPECT_EQ(result.VALUE_TYPE == eFormulaReturnValueType::DAMAGE_EVADE, bExpectMiss) << uSeed;
    if (bExpectMiss) {
      EXPECT_EQ(result.VALUE, 0);
    }
    nMisses += bExpectMiss;
  }
  // Roughly nine rolls in ten lie above 10, so this bound simply makes sure that the loop has seen
  // plenty of misses.
  EXPECT_GT(nMisses, 100);

  // The threshold is now far above 100, the top of the roll, so no seed can miss.
  SetStat(pHero, eStatType::ACCURACY_PER, 200);
  SetStat(pMonster, eStatType::EVADE_PER, 50);
  for (uint64_t uSeed = 1; uSeed <= 200; ++uSeed) {
    EXPECT_NE(Hit(pHero, pMonster, "SK_N", "T_1", uSeed).VALUE_TYPE, eFormulaReturnValueType::DAMAGE_EVADE);
  }
}

TEST_F(CombatFormulaTest, TheSureHitSkillNeverMissesAndScalesItsDamage) {
  GameCharacter* pHero = Add("HERO", eTeamType::TEAM_1);
  GameCharacter* pMonster = Add("MON", eTeamType::TEAM_2);
  // Far more evade than accuracy: under the normal rules just the rolls up to 10 would land.
  SetStat(pMonster, eStatType::EVADE_PER, 1000);
  for (uint64_t uSeed = 1; uSeed <= 50; ++uSeed) {
    const stFormulaReturnValue result = Hit(pHero, pMonster, "DMM_S_1", "T_SURE", uSeed);
    EXPECT_EQ(result.VALUE_TYPE, eFormulaReturnValueType::DAMAGE_NORMAL) << uSeed;
    // The share of 150 percent turns 10000 into 15000. It is worked out in float before it is
    // widened, so any rounding of that step is part of the expected value.
    EXPECT_DOUBLE_EQ(result.VALUE, 10000 * static_cast<double>(150 * 0.01f));
  }
  // Without a share of its own the skill follows the normal rules: the evade wins above ten.
  EXPECT_EQ(Hit(pHero, pMonster, "DMM_S_1", "T_1", 3).VALUE_TYPE,
            Rolls(3).first > 10 ? eFormulaReturnValueType::DAMAGE_EVADE : eFormulaReturnValueType::DAMAGE_NORMAL);
}

TEST_F(CombatFormulaTest, DamageIsSharedPerComboStepAndScaledBySize) {
  GameCharacter* pHero = Add("HERO", eTeamType::TEAM_1);
  GameCharacter* pMonster = Add("MON", eTeamType::TEAM_2);
  SetStat(pHero, eStatType::ACCURACY_PER, 200);
  EXPECT_DOUBLE_EQ(Hit(pHero, pMonster, "SK_N", "T_1").VALUE, 10000);
  // Each of the four combo steps gets an equal share: 10000 / 4 = 2500.
  EXPECT_DOUBLE_EQ(Hit(pHero, pMonster, "SK_N", "T_4").VALUE, 2500);
  // A count of 0 would divide by zero: it counts as one step, and the table is told.
  m_listLog.clear();
  EXPECT_DOUBLE_EQ(Hit(pHero, pMonster, "SK_N", "T_0").VALUE, 10000);
  // The log was emptied just before the hit, so the message must stem from it.
  EXPECT_TRUE(LoggedContaining("COMBO_COUNT 0"));

  FormulaCharacterSizeTable sizes;
  // The outer key is the attacker's size and the inner one the target's. HERO against MON finds
  // the 0.5 and deals 5000; the reverse pair has no row.
  sizes[eCharacterSizeType::NORMAL].AddValue(eCharacterSizeType::BIG_1, 0.5f);
  // A size table filed under another name must have no effect, so the next hit still deals 10000.
  m_pFormula->AddFormulaTable("OTHER_TABLE", sizes);
  EXPECT_DOUBLE_EQ(Hit(pHero, pMonster, "SK_N", "T_1").VALUE, 10000);
  m_pFormula->AddFormulaTable(CombatFormula::CHARACTER_SIZE_TABLE, sizes);
  EXPECT_DOUBLE_EQ(Hit(pHero, pMonster, "SK_N", "T_1").VALUE, 5000);
  // No row for the monster's size: factor 1.
  EXPECT_EQ(m_pFormula->_GetSizeOffset(eCharacterSizeType::BIG_1, eCharacterSizeType::NORMAL), 1.0f);
}

TEST_F(CombatFormulaTest, HeroesAreLogScaledInTheRaidArenaAndBattleSoulOnly) {
  struct stCase {
    const char* m_pKey;
    eTeamType m_eTeam;
    bool m_bRaid;
    double m_dExpected;
  };
  // The figure for scaled heroes fits 1000 * log10(10000) = 4000. The same WEAK hero deals 0 in
  // the arena and its plain 0.5 on TEAM_1. The 0 in the MON row is not read, because the loop
  // works that expectation out from the monster's own stats.
  const stCase arrCases[] = {
      {"HERO", eTeamType::ARENA_SELF, false, 4000},
      {"HERO", eTeamType::BATTLE_SOUL_ENEMY, false, 4000},
      {"HERO", eTeamType::TEAM_1, true, 4000},
      {"HERO", eTeamType::TEAM_1, false, 10000},
      {"MON", eTeamType::TEAM_2, true, 0},
      // Below 1 the logarithm would turn negative and heal: nothing is dealt.
      {"WEAK", eTeamType::ARENA_ENEMY, false, 0},
      {"UNARMED", eTeamType::ARENA_ENEMY, false, 0},
      {"WEAK", eTeamType::TEAM_1, false, 0.5},
  };
  GameCharacter* pTarget = Add("MON", eTeamType::TEAM_3);
  for (const stCase& c : arrCases) {
    m_pSource->m_bRaid = c.m_bRaid;
    GameCharacter* pAttacker = Add(c.m_pKey, c.m_eTeam);
    SetStat(pAttacker, eStatType::ACCURACY_PER, 200);
    // MON has no ATTACK in its sheet; without this line the case would compare nothing but zeros.
    if (std::string_view(c.m_pKey) == "MON") SetStat(pAttacker, eStatType::ATTACK, 10000);
    const stFormulaReturnValue result = Hit(pAttacker, pTarget, "SK_N", "T_1");
    // The monster deals its own damage whatever the mode.
    const double dExpected = std::string_view(c.m_pKey) == "MON"
                                 ? pAttacker->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::DAMAGE, true)
                                 : c.m_dExpected;
    // Checks the expectation itself: zero is let through as 1, and any other expected value must
    // exceed 0.4, the smallest in the list being 0.5.
    EXPECT_GT(dExpected == 0 ? 1 : dExpected, 0.4);
    EXPECT_NEAR(result.VALUE, dExpected, 1e-9) << c.m_pKey << " " << static_cast<int>(c.m_eTeam);
    EXPECT_GE(result.VALUE, 0);
    // Attackers leave before the next case, so that they do not gather on a side that is used
    // again, such as TEAM_1.
    CharacterManager::Instance()->RemoveCharacter(pAttacker);
  }
}

TEST_F(CombatFormulaTest, ACriticalAddsItsDamageShareAndAnAuraHeroOnTheOwnSideHalfAgain) {
  CharacterInstanceData record;
  record.IS_AURA(true);
  GameCharacter* pHero = CharacterManager::Instance()->AddCharacter(&record, "HERO", eTeamType::TEAM_1, 1);
  GameCharacter* pMonster = Add("MON", eTeamType::TEAM_2);
  SetStat(pHero, eStatType::ACCURACY_PER, 200);
  SetStat(pHero, eStatType::CRITICAL_RATE_PER, 100);  // capped at 80
  SetStat(pHero, eStatType::CRITICAL_DAMAGE_PER, 50);
  int nCritical = 0;
  for (uint64_t uSeed = 1; uSeed <= 60; ++uSeed) {
    // The cap decides, not the stat of 100: a roll of 85 is a normal hit.
    const bool bCritical = Rolls(uSeed).second <= 80;
    const stFormulaReturnValue result = Hit(pHero, pMonster, "SK_N", "T_1", uSeed);
    EXPECT_EQ(result.VALUE_TYPE,
              bCritical ? eFormulaReturnValueType::DAMAGE_CRITICAL : eFormulaReturnValueType::DAMAGE_NORMAL);
    // A critical adds 50 percent to reach 15000, and the aura then multiplies the sum: 22500 for a
    // critical, 15000 for a normal hit.
    const double dBase = bCritical ? 10000 + 10000 * 50 * static_cast<double>(0.01f) : 10000;
    EXPECT_DOUBLE_EQ(result.VALUE, dBase * 1.5) << uSeed;
    nCritical += bCritical;
  }
  // The two bounds make sure that both branches occurred; otherwise half of the expectations above
  // would have gone untested.
  EXPECT_GT(nCritical, 30);
  EXPECT_LT(nCritical, 60);

  // The same record on another side gets no aura bonus.
  CharacterManager::Instance()->RemoveCharacter(pHero);
  GameCharacter* pArena = CharacterManager::Instance()->AddCharacter(&record, "HERO", eTeamType::TEAM_3, 1);
  SetStat(pArena, eStatType::ACCURACY_PER, 200);
  EXPECT_DOUBLE_EQ(Hit(pArena, pMonster, "SK_N", "T_1").VALUE, 10000);
}

TEST_F(CombatFormulaTest, TheTeamBonusSkillAddsItsSideBonusesAndNothingOnTheMonsterSide) {
  GameCharacter* pHero = Add("HERO", eTeamType::TEAM_1);
  GameCharacter* pPet = Add("MON", eTeamType::TEAM_1);
  GameCharacter* pMonster = Add("MON", eTeamType::TEAM_2);
  // The pet's sheet value reaches its side's table: the accuracy bonus makes every hit land.
  SetStat(pMonster, eStatType::EVADE_PER, 100);
  // The bonus lies on the pet, not on the attacker, so it can reach the hero's hit just through
  // the table of their side. At 300 it outweighs the evade of 100 by more than any roll.
  SetStat(pPet, eStatType::DSMR_S_2_ACCURACY_PER, 300);
  SetStat(pPet, eStatType::DSMR_S_2_ATTACK_PER, 0);
  // A new item table does not by itself renew a team table that was built earlier, so the side is
  // refreshed before the first hit.
  CharacterManager::Instance()->RefreshTeamStat(eTeamType::TEAM_1);
  for (uint64_t uSeed = 1; uSeed <= 30; ++uSeed) {
    EXPECT_NE(Hit(pHero, pMonster, "DSMR_S_2", "T_1", uSeed).VALUE_TYPE, eFormulaReturnValueType::DAMAGE_EVADE);
  }
  // The monsters' side has no team table: the skill hits as a plain one.
  GameCharacter* pMonsterCaster = Add("HERO", eTeamType::TEAM_2);
  // Starts as false, so the true checked below must come from the call. The damage is left open
  // here; what counts is that the calculation runs without a team table.
  bool bApplied = false;
  Hit(pMonsterCaster, pHero, "DSMR_S_2", "T_1", 1, &bApplied);
  EXPECT_TRUE(bApplied);
}

TEST_F(CombatFormulaTest, AMissingSideFailsAndTheRegistryRunsTheCalculationUnder1001) {
  GameCharacter* pHero = Add("HERO", eTeamType::TEAM_1);
  // Starts as true, so that the false has to be written by the failed calculation.
  bool bApplied = true;
  const stFormulaReturnValue result = Hit(pHero, nullptr, "SK_N", "T_1", 1, &bApplied);
  EXPECT_FALSE(bApplied);
  // A failed calculation leaves the result as it was constructed, so a caller sees neither damage
  // nor an evade.
  EXPECT_EQ(result.VALUE_TYPE, eFormulaReturnValueType::NONE);
  EXPECT_EQ(result.VALUE, 0);
  Hit(nullptr, pHero, "SK_N", "T_1", 1, &bApplied);
  EXPECT_FALSE(bApplied);

  RegisterCombatDamageFormula();
  GameCharacter* pMonster = Add("MON", eTeamType::TEAM_2);
  SetStat(pHero, eStatType::ACCURACY_PER, 200);
  stFormulaReturnValue viaRegistry;
  // The same hit as a direct call, but routed by calculation type through the registered formula;
  // it must give the same 10000.
  ASSERT_TRUE(FormulaManager::Instance()->GetCalcData(viaRegistry, eFormulaCalcType::COMBAT_CALC_DAMAGE, pHero, nullptr,
                                                      &m_skill, SkillManager::Instance()->GetSkillTemplate("T_1"),
                                                      pMonster));
  EXPECT_DOUBLE_EQ(viaRegistry.VALUE, 10000);
  // The factory is set through a static call and would outlive the test, so it is taken out again
  // for the tests that follow.
  FormulaManager::SetFormulaFactory(eFormulaType::COMBAT_FORMULA, nullptr);
}

}  // namespace
