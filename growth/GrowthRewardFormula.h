#pragma once
// Lets the reward calculations and the stage templates read character growth: the rebirth stone
// rule and which numbers are stored-team kinds.

#include <cstdint>

void InstallGrowthRewardFormula();

// Whether a number is a defined eTeamInstanceType value.
bool IsTeamInstanceTypeValue(int32_t nValue);
