#pragma once
// A side mode's records and the time of their last daily reset.

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"

class DailyResetInstanceManager : public BaseInstanceManager {
 public:
  // Server-clock ticks of the last daily reset; 0 before the first.
  int64_t INIT_DATE() const { return m_lInitDate; }
  void INIT_DATE(int64_t lInitDate) { m_lInitDate = lInitDate; }

  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  // A missing or non-numeric "INIT_DATE" reads as 0, so a damaged record only repeats a reset.
  bool Parse(const json::NodePtr& nodeData) override;
  bool ReadManager(const std::string& strText) { return Parse(strText); }
  // Column 1: the last reset ticks.
  void ReadManager(const std::vector<AnyValue>& listRow) override;
  // The manager's file row: the user id and the last reset ticks.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  int64_t m_lInitDate = 0;
};
