#pragma once
// One speed-up time bank of a player: the boosted time left for one speed kind.

#include <cstdint>
#include <string>
#include <utility>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class SpeedInstanceData : public BaseInstanceData {
 public:
  SpeedInstanceData() = default;
  explicit SpeedInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::SPEED_DATA; }

  // The SPEED_INFO row the bank belongs to ("DOUBLE", "TRIPLE"). Setting it marks nothing.
  const std::string& SPEED_INFO_TKEY() const { return m_strSpeedInfoTKey; }
  void SPEED_INFO_TKEY(std::string strKey) { m_strSpeedInfoTKey = std::move(strKey); }
  // Boosted time left in ticks; never below 0.
  int64_t REST_TICKS() const { return m_lRestTicks; }

  // Both mark the record. A rest that would pass the clock's range stays at its largest value.
  void IncreaseTicks(int64_t lTicks);
  void DecreaseTicks(int64_t lTicks);

  static const RecordSchema<SpeedInstanceData>& FIELDS();

  // {"ID": id text, "SPEED_TKEY", "REST"}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, then the record's columns, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  // {"REST": ticks}: what the client reports of a bank it drained.
  json::NodePtr ToClientToServer() const;
  // Takes the client's {"REST": ticks} as the rest: owed to the store, not echoed to the client.
  // False, changing nothing, for no object or a "REST" that is no integer of 0 or more.
  bool ParseClientData(const json::NodePtr& nodeData);
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::string m_strSpeedInfoTKey;
  int64_t m_lRestTicks = 0;
};
