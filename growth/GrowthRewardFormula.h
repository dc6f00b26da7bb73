#pragma once
// What the reward calculations and the stage templates read of character growth: the rebirth
// stone rule and which numbers are stored-team kinds.

#include <cstdint>

struct stRebirthRewardRule;

// The rebirth stone rule of the rebirth table; always there.
bool GrowthRebirthRule(stRebirthRewardRule& outRule);

// Whether a number is a defined eTeamInstanceType value.
bool IsTeamInstanceTypeValue(int32_t nValue);
