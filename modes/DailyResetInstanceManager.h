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
  // Marks the manager, so the new date is saved.
  void INIT_DATE(int64_t lInitDate) {
    m_lInitDate = lInitDate;
    MODIFIER(true);
  }

  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  // A missing or non-numeric "INIT_DATE" reads as 0, so a damaged record only repeats a reset.
  // Marks the manager.
  bool Parse(const json::NodePtr& nodeData) override;
  bool ReadManager(const std::string& strText) { return Parse(strText); }
  // Column 1: the last reset ticks.
  void ReadManager(const std::vector<AnyValue>& listRow) override;
  // The manager's file row: the user id and the last reset ticks.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 protected:
  // True while today's reset is done: the last one was at most a day before now. A manager never
  // reset (INIT_DATE 0) fails it.
  bool _InitTimeCheck() const;
  // The day boundary a reset now belongs to: today's reset hour, or yesterday's before it.
  static int64_t _ResetBoundary();

 private:
  int64_t m_lInitDate = 0;
};
