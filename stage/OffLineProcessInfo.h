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

  int32_t START_STAGE() const { return m_nStartStage; }
  int32_t LIMIT_STAGE() const { return m_nLimitStage; }
  double TOTAL_SECOND() const { return m_dOffLineSeconds; }
  const json::NodePtr& ARR_REWARD() const { return m_arrRewardItem; }
  // Worth showing only when the campaign had begun and moved on while away.
  bool IS_VALID() const { return m_nStartStage > 0 && m_nStartStage < m_nLimitStage; }

  // From the push body: ARRAY_DATA_1, SERVER_DOUBLE_DATA_1, SERVER_INT_DATA_1, SERVER_INT_DATA_2;
  // absent or ill-typed slots read as empty and 0.
  static std::shared_ptr<OffLineProcessInfo> Parse(const json::NodePtr& dicBody);
};
