#pragma once
// The growth curves of a stat row: a seed value grown with its owner's level, enhance level, rank
// and super level. One definition for everything that reads the same rows: the game's fights and
// the stand-in servers that must agree with them (a boss's full hit points).

#include <cstdint>

struct stStatGrowthRow {
  // Curve 0 (exponential), 1 (power plus linear) or 2 (enhance power); any other keeps the seed.
  int32_t m_nCurve = 0;
  double m_dSeed = 0;
  float m_fLevelPer = 0;
  float m_fEnhancePer = 0;
  float m_fRankPer = 0;
  // A flat amount per super level.
  float m_fSuperPer = 0;
  // 0 is no requirement.
  int32_t m_nRequireRank = 0;
  int32_t m_nRequireEnhance = 0;
  // Per enhance level above m_nRequireEnhance, curve 0 only.
  float m_fAddEnhancePer = 0;
};

// The row's value; 0 when bCheckRequire and the rank or enhance is below a requirement.
double StatGrowthValue(const stStatGrowthRow& row, int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper,
                       bool bCheckRequire);
