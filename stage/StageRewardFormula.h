#pragma once
// What the reward calculations read of the stage run: a stage's reward packages and the offline
// settings.

#include <cstdint>
#include <vector>

class RewardPackageTemplate;
class StageTemplateData;

// The stage's reward records in the stage's order; none without a stage.
std::vector<const RewardPackageTemplate*> StageRewardPackages(const StageTemplateData* pStage);
// An offline setting by its eOffLineDataType number; 0 when absent.
double StageOffLineDataDouble(int32_t nType);
