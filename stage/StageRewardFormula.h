#pragma once
// Lets the reward calculations read the stage run: a stage's reward packages and the offline
// settings.

void InstallStageRewardFormula();
