#pragma once
// Largest-first order for sorted tables (rebirth buffs, guild templates and the like).

template <class T>
class DescendingComparer {
 public:
  // The reverse of the natural comparison: below 0 when x sorts first, that is when x > y.
  int Compare(const T& x, const T& y) const {
    if (y < x) return -1;
    if (x < y) return 1;
    return 0;
  }
  // The form ordered containers and std::sort take.
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }
};
