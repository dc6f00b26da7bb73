#pragma once
// Weapons of one set worn in one equipment preset: how many and at which item levels. The battle
// counts them; the set's template turns them into the team's bonus.

#include <cstdint>
#include <vector>

struct stSetItemInfo {
  int32_t SET_ITEM_COUNT = 0;
  std::vector<int32_t> LIST_WEAPON_LEVEL;

  // Highest level first.
  void Sort();
  // The mean of the first n levels (the n best after Sort), rounded down; 0 for n of 0 or less,
  // fewer than n levels, or a sum below 1.
  int32_t GetAvgLevel(int32_t n) const;
};
