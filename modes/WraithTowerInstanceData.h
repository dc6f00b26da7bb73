#pragma once
// The player's tower state: the sequential starts used since the last daily reset.

#include <cstdint>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class WraithTowerInstanceData : public BaseInstanceData {
 public:
  WraithTowerInstanceData() = default;
  explicit WraithTowerInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::WRAITH_TOWER_DATA; }

  // The tower's episode; setting it marks nothing, the start that makes the record sets the
  // count right after.
  int32_t EPISODE() const { return m_nEpisode; }
  void EPISODE(int32_t nEpisode) { m_nEpisode = nEpisode; }
  // Marks the record.
  int32_t SEQUENTIAL_COUNT() const { return m_nSequentialCount; }
  void SEQUENTIAL_COUNT(int32_t nCount) {
    m_nSequentialCount = nCount;
    MODIFIER(true);
  }

  static const RecordSchema<WraithTowerInstanceData>& FIELDS();

  // {"ID": id text, "EPISODE", "SEQUENTIAL_COUNT"}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, the id, the episode and the count.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  // Missing or wrongly typed members read as 0.
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  int32_t m_nEpisode = 0;
  int32_t m_nSequentialCount = 0;
};
