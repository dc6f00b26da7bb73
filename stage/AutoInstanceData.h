#pragma once
// One time-limited subscription of a player; the only kind is the automatic hero level-up. An
// ended record stays with its past end instant.

#include <cstdint>

#include "data/BaseInstanceData.h"

enum class eAutoInstanceType : int32_t {
  LEVEL_UP = 0,
};

template <class R>
class RecordSchema;

class AutoInstanceData : public BaseInstanceData {
 public:
  AutoInstanceData() = default;
  explicit AutoInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::AUTO_DATA; }

  // Both setters mark the record.
  eAutoInstanceType AUTO_INSTANCE_TYPE() const { return m_InstanceType; }
  void AUTO_INSTANCE_TYPE(eAutoInstanceType eType) {
    m_InstanceType = eType;
    MODIFIER(true);
  }
  // Server-clock ticks; 0 for a record never extended.
  int64_t END_TICKS() const { return m_EndTicks; }
  void END_TICKS(int64_t lTicks) {
    m_EndTicks = lTicks;
    MODIFIER(true);
  }

  // The one table every form below is written and read from.
  static const RecordSchema<AutoInstanceData>& FIELDS();

  // {"ID": id text, "END_TIME", "AUTO_TYPE"}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, then the record's columns, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  bool ParseFromServer(const json::NodePtr& nodeData) { return Parse(nodeData); }

 private:
  int64_t m_EndTicks = 0;
  eAutoInstanceType m_InstanceType = eAutoInstanceType::LEVEL_UP;
};
