#pragma once
// The damage of one hit: miss, normal or critical, from the attacker's and the target's live
// stats, the skill's share per combo step, both body sizes, the log scale of heroes in the raid,
// arena and battle-soul fights, and the aura bonus. Registered as the combat set's calculation
// 1001, so the victim's hub reaches it through the formula registry.

#include "data/BaseFormula.h"
#include "data/CharacterFactorTable.h"

class CombatDamageFormula : public CombatFormula {
 public:
  static constexpr float kMinHitChance = 10;
  static constexpr double kAuraBonus = 1.5;

  void Init() override;
  // The size table's factor; 1 without a table or without a row for the attacker's size.
  float _GetSizeOffset(eCharacterSizeType eAttackerSize, eCharacterSizeType eTargetSize) const {
    return GetSizeFactor(eAttackerSize, eTargetSize);
  }
  // False with NONE and 0 when the attacker or the target is missing.
  bool _CalcDamage(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);

 private:
  // The hit's own skill stats; never acts on anyone's HP. One hit is calculated at a time.
  CharacterFactorTable m_calcCharacterFactorTable{false};
};

// Makes the formula registry build this set as its combat set.
void RegisterCombatDamageFormula();
