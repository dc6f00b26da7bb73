/*
 * Turns a stat row and its owner's levels into one number. An optional requirement check may end
 * the work with 0; otherwise the curve number selects one of three formulas, or the bare seed.
 * Curves 0 and 1 finish by adding the flat super amount, while curve 2 and the default leave it
 * out.
 */
#include "platform/common/StatGrowth.h"

#include <cmath>

// Coefficients are single precision and so are the products the data was tuned with; the
// products are kept in float on purpose before they widen into the double-precision power.
double StatGrowthValue(const stStatGrowthRow& row, int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper,
                       bool bCheckRequire) {
  if (bCheckRequire) {
    if (row.m_nRequireRank != 0 && nRank < row.m_nRequireRank) return 0.0;
    if (row.m_nRequireEnhance != 0 && nEnhance < row.m_nRequireEnhance) return 0.0;
  }
  const double dSuper = static_cast<double>(row.m_fSuperPer * static_cast<float>(nSuper));
  switch (row.m_nCurve) {
    case 0: {
      float fExponent = row.m_fEnhancePer * static_cast<float>(nEnhance);
      // With a required enhance of 10 and an enhance of 12, two levels count here; a row without a
      // requirement gets no extra.
      if (row.m_nRequireEnhance != 0 && nEnhance - row.m_nRequireEnhance >= 1 && row.m_fAddEnhancePer > 0.f) {
        const float fAdd = row.m_fAddEnhancePer * static_cast<float>(nEnhance - row.m_nRequireEnhance);
        if (fAdd > 0.f) fExponent += fAdd;
      }
      fExponent = fExponent + row.m_fRankPer * static_cast<float>(nRank - 1) + static_cast<float>(nLevel);
      const float fBase = 1.f + row.m_fLevelPer;
      return row.m_dSeed * std::pow(static_cast<double>(fBase), static_cast<double>(fExponent)) + dSuper;
    }
    case 1: {
      // pow(0, 0) is 1, so without this test a zero coefficient would still add 1 at level 0.
      const double dPower = row.m_fLevelPer != 0.f ? std::pow(static_cast<double>(row.m_fLevelPer), nLevel) : 0.0;
      const double dLinear =
          static_cast<double>(nEnhance + 1) * static_cast<double>(row.m_fEnhancePer) * static_cast<double>(nLevel);
      // Rank pays out once per five full levels: level 14 gives 2 steps.
      const float fSteps = std::floor(static_cast<float>(nLevel) / 5.f);
      return row.m_dSeed * (dPower + 1.0 + dLinear) + static_cast<double>(row.m_fRankPer * fSteps) + dSuper;
    }
    case 2: {
      const double dBase = static_cast<double>(1.f + row.m_fLevelPer) * static_cast<double>(1.f + row.m_fEnhancePer) *
                           static_cast<double>(nLevel + nEnhance);
      const double dValue = row.m_dSeed * std::pow(dBase, nEnhance);
      return dValue == 0.0 ? row.m_dSeed : dValue;
    }
    default:
      return row.m_dSeed;
  }
}
