/*
 * Copies the rebirth table's stone rule into a plain record for the reward code and tells which
 * numbers are team kinds.
 */
#include "growth/GrowthRewardFormula.h"

#include "data/RewardFormula.h"
#include "growth/RebirthFactory.h"
#include "growth/TeamInstanceData.h"

bool GrowthRebirthRule(stRebirthRewardRule& outRule) {
  const RebirthFactory* pRebirth = RebirthFactory::Instance();
  outRule.m_fSeed = pRebirth->SEED();
  outRule.m_fStagePer = pRebirth->STAGE_PER();
  outRule.m_RewardStageMultiple = pRebirth->REWARD_STAGE_MULTIPLE();
  return true;
}

// Gaps between the runs are refused: 115 passes, 116 does not.
bool IsTeamInstanceTypeValue(int32_t nValue) {
  // The kinds come in runs of consecutive numbers.
  return (nValue >= 0 && nValue <= 2) || (nValue >= 100 && nValue <= 115) || nValue == 400 ||
         (nValue >= 500 && nValue <= 504) || nValue == 600 || nValue == 700 || nValue == 1000;
}
