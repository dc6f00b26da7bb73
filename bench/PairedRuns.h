#pragma once
// A measured path and its floor timed in the same iterations, one after the other in alternating
// order, so a loaded machine slows both alike and their ratio stays readable. The benchmark's own
// time is the measured path's (manual time); the counters give both medians and the ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

class PairedRuns {
 public:
  // The measured path first on even iterations, the floor first on odd ones.
  bool MeasuredFirst() const { return m_listMeasured.size() % 2 == 0; }

  // Seconds of one iteration each.
  void Add(benchmark::State& state, double dMeasured, double dFloor) {
    m_listMeasured.push_back(dMeasured);
    m_listFloor.push_back(dFloor);
    m_listRatio.push_back(dFloor > 0 ? dMeasured / dFloor : 0);
    state.SetIterationTime(dMeasured);
  }

  // dUnit scales seconds into the unit the counters are named with (1e3 for "_ms", 1e6 for "_us").
  void Report(benchmark::State& state, double dUnit, const char* szUnit) const {
    if (m_listMeasured.empty()) return;
    const std::string strUnit(szUnit);
    state.counters["median_" + strUnit] = Median(m_listMeasured) * dUnit;
    state.counters["floor_median_" + strUnit] = Median(m_listFloor) * dUnit;
    state.counters["ratio_median"] = Median(m_listRatio);
    state.counters["ratio_max"] = *std::max_element(m_listRatio.begin(), m_listRatio.end());
    state.counters["pairs"] = static_cast<double>(m_listRatio.size());
  }

 private:
  static double Median(std::vector<double> list) {
    std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2), list.end());
    return list[list.size() / 2];
  }

  std::vector<double> m_listMeasured;
  std::vector<double> m_listFloor;
  std::vector<double> m_listRatio;
};
