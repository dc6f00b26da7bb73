#pragma once
// The tomb set of the formula registry (3001-3015): excavation minutes, find weights, the cost
// counts of a time cut and of a reinforcement, and the reward counts of each weapon grade, of
// bones and of pet bones. Every constant comes from "TOMB_PUBLIC" and from the pillager's and the
// battle team's stats.

#include "data/BaseFormula.h"

class TombTemplateData;

class TombFormula : public BaseFormula {
 public:
  // Percent stats become fractions through the single-precision 0.01, as the tables were tuned.
  static constexpr double kPercent = static_cast<double>(0.01f);

  void Init() override;

  // seed × (1 + per)^L, the level growing a fifth as fast past 140; 0 for a seed of 0.
  static double _CalcCount(double dSeed, double dPer, int32_t nLevel);

  static bool _CalcTime(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);
  static bool _CalcRate(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);
  static bool _CalCRateLower(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);
  static bool _CalCRateUpper(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);
  static bool _CalCTimeCutCount(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);
  static bool _CalCReinforceCount(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);
  // nGrade: 0 = D .. 6 = SSS.
  static bool _CalcWeaponRewardCount(const stFormulaCalcData& calcData, int32_t nGrade,
                                     stFormulaReturnValue& outResult);
  static bool _CalcBone_RewardCount(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);
  static bool _CalcPetBone_RewardCount(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult);
};

// Makes the formula registry build this set as its tomb set.
void RegisterTombFormula();
