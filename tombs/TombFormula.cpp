/*
 * Computes tomb times, find rates, costs and reward counts as callbacks that Init adds by
 * calculation type. Each callback reads its inputs from stFormulaCalcData, takes constants from
 * the shared tomb public data, writes outResult and returns true. Rates and costs share one linear
 * form, rewards share a compounding level curve, and time has its own path. TEMP_INTEGER_1 is the
 * level in the linear and time forms and a key for the reward seed lookup; TEMP_INTEGER_2 is the
 * level on the reward curve. The public data has to be loaded before a callback runs.
 */
#include "tombs/TombFormula.h"

#include <cmath>

#include "battle/GameCharacter.h"
#include "data/FactorTable.h"
#include "data/FormulaManager.h"
#include "data/StatType.h"
#include "tombs/TombTemplateManager.h"

namespace {

// Nearest whole number, an exact half to the even neighbour.
double Round(double dValue) { return std::nearbyint(dValue); }

// Without a pillager the stat counts as 0, so the calculation goes on with no bonus from it.
double PillagerStat(const stFormulaCalcData& calcData, eStatType eStat) {
  return calcData.CALC_SELF_OBJECT ? calcData.CALC_SELF_OBJECT->CHARACTER_FACTOR().GetCharacterFactorData(eStat) : 0;
}

double TeamStat(const stFormulaCalcData& calcData, eStatType eStat) {
  return calcData.TEAM_FACTOR_TABLE ? calcData.TEAM_FACTOR_TABLE->GetFactorData(eStat) : 0;
}

// The pointer is dereferenced directly, so the public data must exist by the time a formula asks
// for it.
const TombPublicData& Public() { return *TombTemplateManager::Instance()->GetTombPublicData(); }

// A calculation without a tomb template uses the constants of rank group 0.
int32_t RankGroup(const stFormulaCalcData& calcData) {
  return calcData.TOMB_TEMPLATE_DATA ? calcData.TOMB_TEMPLATE_DATA->RANK_GROUP() : 0;
}

stTombFormulaData Row(eTombFormulaType eType) {
  stTombFormulaData data;
  (void)Public().GetFormulaData(eType, data);
  return data;
}

// L × CORRECTION_g multiplied in single precision, as the tables were tuned.
double LevelTerm(const stTombFormulaData& row, int32_t nRankGroup, int32_t nLevel) {
  return static_cast<double>(static_cast<float>(nLevel) * static_cast<float>(row.GetCorrection(nRankGroup)));
}

// R(SEED_g × M ± L × CORRECTION_g) of a row, L the account level.
bool Linear(const stFormulaCalcData& calcData, eTombFormulaType eType, double dSign, stFormulaReturnValue& outResult) {
  // TEMP_INTEGER_1 must hold the account level here. dSign is 1 or -1 and decides whether the
  // level term raises or lowers the value.
  const stTombFormulaData row = Row(eType);
  const int32_t nRankGroup = RankGroup(calcData);
  // With seed 10, MULTIPLE 2, level 5 and correction 0.5, the plus form gives 22.5, rounded to 22,
  // and the minus form 17.5, rounded to 18. Nothing clamps the result, so the minus form falls
  // below 0 once the level term outgrows the seed term.
  const double dValue =
      row.GetSeed(nRankGroup) * row.MULTIPLE + dSign * LevelTerm(row, nRankGroup, calcData.TEMP_INTEGER_1);
  outResult = {eFormulaReturnValueType::NONE, Round(dValue)};
  return true;
}

// Looks the seeds up by the template's REWARD_SEED together with TEMP_INTEGER_1, while Count reads
// TEMP_INTEGER_2, so reward callers must fill both.
stTombRewardSeed Seed(const stFormulaCalcData& calcData) {
  stTombRewardSeed seed;
  if (calcData.TOMB_TEMPLATE_DATA) {
    (void)Public().GetRewardSeed(calcData.TOMB_TEMPLATE_DATA->REWARD_SEED(), calcData.TEMP_INTEGER_1, seed);
  }
  return seed;
}

// The level curve of a seed raised by the percent sum s.
double Count(const stFormulaCalcData& calcData, double dSeed, double dPercent) {
  // The percent applies after the curve: a curve value of 200 with a percent sum of 15 gives about
  // 230. Pillager and team percents are added together beforehand, so they do not compound.
  const double dCount =
      TombFormula::_CalcCount(dSeed, Public().GetPublicDataDouble(eTombPublicDataType::L_PER), calcData.TEMP_INTEGER_2);
  return dCount + dPercent * dCount * TombFormula::kPercent;
}

}  // namespace

void TombFormula::Init() {
  AddCalc(eFormulaCalcType::TOMB_CALC_TIME, _CalcTime);
  AddCalc(eFormulaCalcType::TOMB_CALC_RATE, _CalcRate);
  AddCalc(eFormulaCalcType::TOMB_CALC_RATE_LOWER, _CalCRateLower);
  AddCalc(eFormulaCalcType::TOMB_CALC_RATE_UPPER, _CalCRateUpper);
  AddCalc(eFormulaCalcType::TOMB_CALC_TIMECUT_COUNT, _CalCTimeCutCount);
  AddCalc(eFormulaCalcType::TOMB_CALC_REINFORCE_COUNT, _CalCReinforceCount);
  // The order must match arrSeed in _CalcWeaponRewardCount, since the position here becomes the
  // grade index there. The entry count must also keep pace with RANK_COUNT, which bounds the loop.
  const eFormulaCalcType arrWeapon[] = {
      eFormulaCalcType::TOMB_CALC_WEAPON_D_REWARD_COUNT,  eFormulaCalcType::TOMB_CALC_WEAPON_C_REWARD_COUNT,
      eFormulaCalcType::TOMB_CALC_WEAPON_B_REWARD_COUNT,  eFormulaCalcType::TOMB_CALC_WEAPON_A_REWARD_COUNT,
      eFormulaCalcType::TOMB_CALC_WEAPON_S_REWARD_COUNT,  eFormulaCalcType::TOMB_CALC_WEAPON_SS_REWARD_COUNT,
      eFormulaCalcType::TOMB_CALC_WEAPON_SSS_REWARD_COUNT};
  for (int32_t nGrade = 0; nGrade < stTombRewardSeed::RANK_COUNT; ++nGrade) {
    // Weapon grades share one function that needs an extra argument, so a lambda supplies it.
    // nGrade is captured by value because the loop variable is gone when the formula runs.
    AddCalc(arrWeapon[nGrade], [nGrade](const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
      return _CalcWeaponRewardCount(calcData, nGrade, outResult);
    });
  }
  AddCalc(eFormulaCalcType::TOMB_CALC_BONE_REWARD_COUNT, _CalcBone_RewardCount);
  AddCalc(eFormulaCalcType::TOMB_CALC_PET_BONE_REWARD_COUNT, _CalcPetBone_RewardCount);
}

double TombFormula::_CalcCount(double dSeed, double dPer, int32_t nLevel) {
  // Returning early also avoids multiplying zero by an infinite power, which would give NaN.
  if (dSeed == 0) return 0;
  // Past 140 each level adds 1/5.5 of a level to the exponent: level 195 counts as 55 / 5.5 + 140
  // = 150. Both branches meet at 140, so the curve has no jump.
  const double dLevel = nLevel < 140 ? nLevel : (nLevel - 140) / 5.5 + 140;
  return dSeed * std::pow(1 + dPer, dLevel);
}

bool TombFormula::_CalcTime(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  const double dPercent = PillagerStat(calcData, eStatType::CONTENT_TOMB_TIME_PER) +
                          TeamStat(calcData, eStatType::CONTENT_TEAM_TOMB_TIME_PER);
  double dBase = calcData.TOMB_TEMPLATE_DATA ? calcData.TOMB_TEMPLATE_DATA->TIME_MINUTE() : 0;
  // Minutes set on the template take precedence and are used unrounded; the level formula serves
  // only when they are 0 or there is no template.
  if (dBase == 0) {
    const stTombFormulaData row = Row(eTombFormulaType::PILLAGE_TIME);
    const int32_t nRankGroup = RankGroup(calcData);
    // The correction is an exponent here, not a factor as in Linear. Level 16 with correction 0.5
    // gives 4, so seed 30 and MULTIPLE 2 make a base of 64.
    const float fPower =
        std::pow(static_cast<float>(calcData.TEMP_INTEGER_1), static_cast<float>(row.GetCorrection(nRankGroup)));
    dBase = Round(row.GetSeed(nRankGroup) * row.MULTIPLE + static_cast<double>(fPower));
  }
  // The bonus divides instead of subtracting: 25 percent turns 100 minutes into about 80, and 100
  // percent halves the time rather than removing it. The quotient stays fractional.
  outResult = {eFormulaReturnValueType::NONE, dBase / (1 + dPercent * kPercent)};
  return true;
}

bool TombFormula::_CalcRate(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  return Linear(calcData, eTombFormulaType::FIND_RATE, 1, outResult);
}

bool TombFormula::_CalCRateLower(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  // Uses the same row as _CalCRateUpper with the level term subtracted, so before rounding the two
  // bounds lie equally far from seed × MULTIPLE.
  return Linear(calcData, eTombFormulaType::FIND_RATE, -1, outResult);
}

bool TombFormula::_CalCRateUpper(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  return Linear(calcData, eTombFormulaType::FIND_RATE, 1, outResult);
}

bool TombFormula::_CalCTimeCutCount(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  // Depends only on the table row, rank group and account level; pillager and team stats play no
  // part in this cost.
  return Linear(calcData, eTombFormulaType::DECREASE_TIME_COST, 1, outResult);
}

bool TombFormula::_CalCReinforceCount(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  return Linear(calcData, eTombFormulaType::ENHANCE_REWARD, 1, outResult);
}

bool TombFormula::_CalcWeaponRewardCount(const stFormulaCalcData& calcData, int32_t nGrade,
                                         stFormulaReturnValue& outResult) {
  const stTombRewardSeed seed = Seed(calcData);
  // Lists the seeds from the lowest grade to the highest so nGrade can index them. The index is
  // not checked, so it must stay within 0 to 6, as the loop in Init ensures.
  const double arrSeed[stTombRewardSeed::RANK_COUNT] = {seed.D, seed.C, seed.B, seed.A, seed.S, seed.SS, seed.SSS};
  const double dPercent = PillagerStat(calcData, eStatType::CONTENT_TOMB_WEAPON_PER) +
                          TeamStat(calcData, eStatType::CONTENT_TEAM_TOMB_WEAPON_PER);
  // The count is not rounded: 0.3 stays 0.3 for the lower grades, while for the top grade it
  // becomes 1. A top-grade count of 0 stays 0, and 1.4 stays 1.4.
  double dValue = Count(calcData, arrSeed[nGrade], dPercent);
  // The top grade pays fractions as one whole weapon.
  if (nGrade == stTombRewardSeed::RANK_COUNT - 1 && dValue > 0 && dValue < 1) dValue = 1;
  outResult = {eFormulaReturnValueType::NONE, dValue};
  return true;
}

bool TombFormula::_CalcBone_RewardCount(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  const double dPercent = PillagerStat(calcData, eStatType::CONTENT_TOMB_BONE_PER) +
                          TeamStat(calcData, eStatType::CONTENT_TEAM_TOMB_BONE_PER);
  outResult = {eFormulaReturnValueType::NONE, Count(calcData, Seed(calcData).BONE, dPercent)};
  return true;
}

bool TombFormula::_CalcPetBone_RewardCount(const stFormulaCalcData& calcData, stFormulaReturnValue& outResult) {
  const double dPercent = PillagerStat(calcData, eStatType::CONTENT_TOMB_PET_BONE_PER) +
                          TeamStat(calcData, eStatType::CONTENT_TEAM_TOMB_PET_BONE_PER);
  double dValue = Count(calcData, Seed(calcData).PET_BONE, dPercent);
  // The decrease applies to the raised count and is not clamped: a large one turns it negative.
  const double dDecrease = PillagerStat(calcData, eStatType::CONTENT_TOMB_PET_BONE_DECREASE_PER);
  // Works on the already raised count: 100 raised by 50 percent is 150, and a 20 percent decrease
  // then leaves about 120, not 130. Only the pillager's stat feeds the decrease, and zero or
  // negative values are ignored.
  if (dDecrease > 0) dValue -= dDecrease * dValue * kPercent;
  outResult = {eFormulaReturnValueType::NONE, dValue};
  return true;
}

void RegisterTombFormula() {
  // Supplies a factory, not a finished object. The callbacks are added by Init on the created
  // instance, not by its construction here.
  FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, [] { return std::make_unique<TombFormula>(); });
}
