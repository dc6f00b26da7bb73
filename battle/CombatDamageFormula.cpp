/*
 * Turns one attack into a result type and an amount. Init hooks _CalcDamage into the formula set
 * as a callback; a call empties the member table, fills it with the stats of the skill in use, and
 * passes it along with the attacker's accuracy, damage and critical lookups, so skill bonuses
 * count for this hit without being written to the attacker's own table. The steps then run in a
 * fixed order: hit roll, base damage, log scale, critical, aura. An evaded hit returns before any
 * damage is worked out.
 */
#include "battle/CombatDamageFormula.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "data/CalcStatSource.h"
#include "data/CharacterInstanceData.h"
#include "data/FormulaManager.h"
#include "data/TableLog.h"

namespace {

constexpr std::string_view kTeamBonusSkill = "DSMR_S_2";
constexpr std::string_view kSureHitSkill = "DMM_S_1";

// Only hero types qualify. While a raid runs their team does not matter; otherwise just the four
// arena and battle-soul teams are scaled. An attacker without a template keeps linear damage.
bool IsLogScaled(const GameCharacter& attacker) {
  const CharacterTemplateData* pTemplate = attacker.CHARACTER_TEMPLATE();
  if (!pTemplate || !IsHeroType(pTemplate->CHARACTER_TYPE())) return false;
  if (CalcStatSource::IsRaidRunning()) return true;
  switch (attacker.TEAM_TYPE()) {
    case eTeamType::ARENA_SELF:
    case eTeamType::ARENA_ENEMY:
    case eTeamType::BATTLE_SOUL_SELF:
    case eTeamType::BATTLE_SOUL_ENEMY:
      return true;
    default:
      return false;
  }
}

eCharacterSizeType SizeOf(const GameCharacter& character) {
  const CharacterTemplateData* pTemplate = character.CHARACTER_TEMPLATE();
  return pTemplate ? pTemplate->CHARACTER_SIZE() : eCharacterSizeType::NONE;
}

// The team bonuses of the skill, read from the attacker's side table; a side without one (the
// monsters' side) adds nothing.
std::shared_ptr<FactorTable> TeamBonusTable(GameCharacter* pAttacker) {
  FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(pAttacker);
  if (!pTeam) return nullptr;
  auto pTable = std::make_shared<FactorTable>();
  // Each skill-specific team stat is written under the general stat it raises, so the ordinary
  // accuracy, damage and critical lookups can pick it up from the hit's table.
  pTable->IncreaseData(eStatType::ATTACK_PER, pTeam->GetFactorData(eStatType::DSMR_S_2_ATTACK_PER));
  pTable->IncreaseData(eStatType::CRITICAL_DAMAGE_PER, pTeam->GetFactorData(eStatType::DSMR_S_2_CRITICAL_DAMAGE_PER));
  pTable->IncreaseData(eStatType::CRITICAL_RATE_PER, pTeam->GetFactorData(eStatType::DSMR_S_2_CRITICAL_RATE_PER));
  pTable->IncreaseData(eStatType::ACCURACY_PER, pTeam->GetFactorData(eStatType::DSMR_S_2_ACCURACY_PER));
  return pTable;
}

}  // namespace

void CombatDamageFormula::Init() {
  AddCalc(eFormulaCalcType::COMBAT_CALC_DAMAGE, [this](stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
    return _CalcDamage(calcData, outResult);
  });
}

bool CombatDamageFormula::_CalcDamage(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  // The table is a member reused by every hit; without this the previous hit's skill stats would
  // still count.
  m_calcCharacterFactorTable.ClearFactorTable();
  GameCharacter* pAttacker = calcData.CALC_SELF_OBJECT;
  GameCharacter* pTarget = calcData.CALC_TARGET_OBJECT;
  if (!pAttacker || !pTarget) {
    outResult = {eFormulaReturnValueType::NONE, 0};
    return false;
  }
  const GameCharacterSkillData* pSkill = calcData.GC_SKILL_DATA;
  const SkillTemplate* pTemplate = calcData.SKILL_TEMPLATE;
  double dMultiplier = 1;
  bool bSureHit = false;
  if (pSkill) {
    GameCharacter::PushFactor(&m_calcCharacterFactorTable, pAttacker, pSkill, pTemplate ? pTemplate->KEY() : "");
    if (pSkill->SKILL_DATA) {
      const std::string& strSkillKey = pSkill->SKILL_DATA->KEY();
      if (strSkillKey == kTeamBonusSkill) {
        if (auto pBonus = TeamBonusTable(pAttacker)) {
          m_calcCharacterFactorTable.AddSkillFactorTable(strSkillKey + "_" + std::string(kTeamBonusSkill),
                                                         std::move(pBonus));
        }
      } else if (strSkillKey == kSureHitSkill && pTemplate && pTemplate->DAMAGE_PER() > 0) {
        bSureHit = true;
        // DAMAGE_PER is a percentage: 250 gives a multiplier of 2.5. With no positive value the
        // skill stays an ordinary one and can be evaded.
        dMultiplier = pTemplate->DAMAGE_PER() * 0.01f;
      }
    }
  }

  CharacterFactorTable& attacker = pAttacker->CHARACTER_FACTOR();
  const double dAccuracy = attacker.GetCalcFactorData(eCalcStatType::ACCURACY_PER, true, &m_calcCharacterFactorTable);
  const double dEvade = pTarget->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::EVADE_PER, true);
  const float fHitRoll = VornaGlobal::FloatRandom(0, 100);
  // The chance is accuracy minus evasion, but at least kMinHitChance. Accuracy 95 against evasion
  // 20 gives 75, so a roll of 75 hits and 75.1 misses; accuracy 20 against 60 still hits up to a
  // roll of 10. An evade is a valid result, hence true.
  if (!bSureHit && std::max(dAccuracy - dEvade, static_cast<double>(kMinHitChance)) < fHitRoll) {
    outResult = {eFormulaReturnValueType::DAMAGE_EVADE, 0};
    return true;
  }

  int32_t nComboCount = pTemplate ? pTemplate->COMBO_COUNT() : 1;
  if (nComboCount <= 0) {
    // A share per step of a count of 0 would divide by zero; the hit counts as one step.
    LogTableError("SKILL_TEMPLATE", pTemplate->KEY(), "COMBO_COUNT " + std::to_string(nComboCount) + " counts as 1");
    nComboCount = 1;
  }
  // A skill with COMBO_COUNT 4 deals 0.25 of its damage per step, so the four steps together add
  // up to one full hit before the log scale.
  const float fComboShare = 1.0f / static_cast<float>(nComboCount);
  const float fSize = _GetSizeOffset(SizeOf(*pAttacker), SizeOf(*pTarget));
  double dDamage = dMultiplier * attacker.GetCalcFactorData(eCalcStatType::DAMAGE, true, &m_calcCharacterFactorTable) *
                   static_cast<double>(fComboShare) * static_cast<double>(fSize);
  // The scale comes before the critical and the aura so that both stay full multipliers: 1000
  // becomes 3000, a critical with 50 percent extra makes it 4500, and the aura 6750. Taken
  // afterwards, the logarithm would flatten them to small additions.
  if (IsLogScaled(*pAttacker)) {
    // Below 1 the logarithm turns negative (minus infinity at 0), which the hub would subtract
    // from the HP and so heal the target: such a hit deals nothing.
    dDamage = dDamage < 1 ? 0 : std::log10(dDamage) * 1000;
  }

  const float fCriticalRoll = VornaGlobal::FloatRandom(0, 100);
  const bool bCritical =
      attacker.GetCalcFactorData(eCalcStatType::CRITICAL_RATE_PER, true, &m_calcCharacterFactorTable) >= fCriticalRoll;
  if (bCritical) {
    dDamage += dDamage *
               attacker.GetCalcFactorData(eCalcStatType::CRITICAL_DAMAGE_PER, true, &m_calcCharacterFactorTable) *
               static_cast<double>(0.01f);
  }
  const CharacterInstanceData* pRecord = pAttacker->CHARACTER_INSTANCE_DATA();
  // The aura counts for TEAM_1 alone, and only when the attacker has an instance record to read it
  // from.
  if (pAttacker->TEAM_TYPE() == eTeamType::TEAM_1 && pRecord && pRecord->IS_AURA()) dDamage *= kAuraBonus;
  outResult = {bCritical ? eFormulaReturnValueType::DAMAGE_CRITICAL : eFormulaReturnValueType::DAMAGE_NORMAL, dDamage};
  return true;
}

void RegisterCombatDamageFormula() {
  // Stores a factory only; the formula object is built when the registry calls it.
  FormulaManager::SetFormulaFactory(eFormulaType::COMBAT_FORMULA,
                                    [] { return std::make_unique<CombatDamageFormula>(); });
}
