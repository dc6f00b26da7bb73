#pragma once
// One wraith episode's counters for one player: today's entries and today's resets. Nothing
// changes them any more; stored records travel with the player and are saved back as they are.

#include <cstdint>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class WraithInstanceData : public BaseInstanceData {
 public:
  WraithInstanceData() = default;
  explicit WraithInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::WRAITH_DATA; }

  // The episode (1000-1009); setting it marks nothing.
  int32_t EPISODE() const { return m_nEpisode; }
  void EPISODE(int32_t nEpisode) { m_nEpisode = nEpisode; }
  // The two counters mark the record.
  int32_t INIT_COUNT() const { return m_nInitCount; }
  void INIT_COUNT(int32_t nCount) {
    m_nInitCount = nCount;
    MODIFIER(true);
  }
  int32_t JOIN_COUNT() const { return m_nJoinCount; }
  void JOIN_COUNT(int32_t nCount) {
    m_nJoinCount = nCount;
    MODIFIER(true);
  }

  static const RecordSchema<WraithInstanceData>& FIELDS();

  // {"ID": id text, "EPISODE", "INIT_COUNT", "JOIN_COUNT"}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, the id, the episode and the two counters.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  // Missing or wrongly typed members read as 0. Marks the record.
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  int32_t m_nEpisode = 0;
  int32_t m_nInitCount = 0;
  int32_t m_nJoinCount = 0;
};
