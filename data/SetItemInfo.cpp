/*
 * Averages the first n levels as they stand, so Sort must run first for the best n.
 */
#include "data/SetItemInfo.h"

#include <algorithm>
#include <functional>

void stSetItemInfo::Sort() { std::sort(LIST_WEAPON_LEVEL.begin(), LIST_WEAPON_LEVEL.end(), std::greater<>()); }

int32_t stSetItemInfo::GetAvgLevel(int32_t n) const {
  if (n <= 0 || LIST_WEAPON_LEVEL.size() < static_cast<size_t>(n)) return 0;
  // Summed wide: item levels come from stored records.
  int64_t lSum = 0;
  for (int32_t i = 0; i < n; ++i) lSum += LIST_WEAPON_LEVEL[static_cast<size_t>(i)];
  // Levels 9, 6, 4 with n = 2: 15 / 2 gives 7.
  return lSum < 1 ? 0 : static_cast<int32_t>(lSum / n);
}
