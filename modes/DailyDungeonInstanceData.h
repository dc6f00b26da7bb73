#pragma once
// One daily dungeon's state for one player: today's entries and bought-back entries, and the
// highest act cleared to its last sub-stage.

#include <cstdint>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class DailyDungeonInstanceData : public BaseInstanceData {
 public:
  DailyDungeonInstanceData() = default;
  explicit DailyDungeonInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::DAILY_DUNGEON_DATA; }

  // The dungeon's episode; setting it marks nothing.
  int32_t EPISODE() const { return m_nEpisode; }
  void EPISODE(int32_t nEpisode) { m_nEpisode = nEpisode; }
  // The three counters mark the record.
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
  // 0 before the first clear.
  int32_t LIMIT_CLEAR_ACT() const { return m_nLimitClearAct; }
  void LIMIT_CLEAR_ACT(int32_t nAct) {
    m_nLimitClearAct = nAct;
    MODIFIER(true);
  }

  static const RecordSchema<DailyDungeonInstanceData>& FIELDS();

  // {"ID": id text, "EPISODE", "INIT_COUNT", "JOIN_COUNT", "ACT"}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, the id, the episode and the three counters.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  // Missing or wrongly typed members read as 0.
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  int32_t m_nEpisode = 0;
  int32_t m_nInitCount = 0;
  int32_t m_nJoinCount = 0;
  int32_t m_nLimitClearAct = 0;
};
