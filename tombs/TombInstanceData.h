#pragma once
// One stored tomb: its kind, the pillager digging it (or reserved for it) and when the digging
// starts and ends.

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class TombInstanceData : public BaseInstanceData {
 public:
  TombInstanceData() = default;
  explicit TombInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::TOMB_DATA; }

  const std::string& TOMB_TEMPLATE_KEY() const { return m_TombTKey; }
  void TOMB_TEMPLATE_KEY(std::string strKey) { m_TombTKey = std::move(strKey); }
  // Empty while the tomb waits.
  const std::string& TARGET_PILLAGER() const { return m_targetPillager; }
  void TARGET_PILLAGER(std::string strKey) {
    m_targetPillager = std::move(strKey);
    MODIFIER(true);
  }
  // Later than now while the tomb is reserved to start after the pillager's other tomb.
  int64_t START_TIME_TICKS() const { return m_lStartTimeTicks; }
  void START_TIME_TICKS(int64_t lTicks) {
    m_lStartTimeTicks = lTicks;
    MODIFIER(true);
  }
  int64_t END_TIME_TICKS() const { return m_lEndTimeTicks; }
  void END_TIME_TICKS(int64_t lTicks) {
    m_lEndTimeTicks = lTicks;
    MODIFIER(true);
  }
  // The account level when the tomb was found; 0 for none, and the excavation then takes the
  // level of its start.
  int32_t ACCOUNT_LEVEL() const { return m_nAccountLevel; }
  void ACCOUNT_LEVEL(int32_t nLevel) {
    m_nAccountLevel = nLevel;
    MODIFIER(true);
  }

  // The one table every form below is written and read from.
  static const RecordSchema<TombInstanceData>& FIELDS();

  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, then the record's columns, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::string m_TombTKey;
  int64_t m_lStartTimeTicks = 0;
  int64_t m_lEndTimeTicks = 0;
  int32_t m_nAccountLevel = 0;
  std::string m_targetPillager;
};
