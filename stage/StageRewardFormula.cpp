/*
 * Thin forwards that let reward code read a stage's packages and offline settings without
 * including the stage managers' headers.
 */
#include "stage/StageRewardFormula.h"

#include "stage/OffLineManager.h"
#include "stage/StageManager.h"

std::vector<const RewardPackageTemplate*> StageRewardPackages(const StageTemplateData* pStage) {
  return pStage ? pStage->LIST_REWARD_PACKAGE() : StageTemplateData::RewardList{};
}

double StageOffLineDataDouble(int32_t nType) {
  return OffLineManager::Instance()->GetDataDouble(static_cast<eOffLineDataType>(nType));
}
