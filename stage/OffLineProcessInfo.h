#pragma once
// The offline-progress push as the comeback popup shows it: what the time away paid, how long it
// was and the stages it covered.

#include <cstdint>
#include <memory>

#include "platform/json/Json.h"

struct OffLineProcessInfo {
  json::NodePtr m_arrRewardItem;  // reward entries {"TYPE", "TKEY", "COUNT"}; never null
  double m_dOffLineSeconds = 0;
  int32_t m_nStartStage = 0;
  int32_t m_nLimitStage = 0;

  // From the push body: ARRAY_DATA_1, SERVER_DOUBLE_DATA_1, SERVER_INT_DATA_1, SERVER_INT_DATA_2;
  // absent or ill-typed slots read as empty and 0.
  static std::shared_ptr<OffLineProcessInfo> Parse(const json::NodePtr& dicBody);
};
