#pragma once
// One altar the player owns: its kind, its two levels and the instant its current accumulation
// began.

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class AltarInstanceData : public BaseInstanceData {
 public:
  AltarInstanceData() = default;
  explicit AltarInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::ALTAR_DATA; }

  const std::string& ALTAR_TEMPLATE_KEY() const { return m_strAltarTemplateKey; }
  void ALTAR_TEMPLATE_KEY(std::string strKey) { m_strAltarTemplateKey = std::move(strKey); }
  // The level setters and RUN_TIME mark the record.
  int32_t STORAGE_LEVEL() const { return m_nStorageLevel; }
  void STORAGE_LEVEL(int32_t nLevel) {
    m_nStorageLevel = nLevel;
    MODIFIER(true);
  }
  int32_t MAKE_LEVEL() const { return m_nMakeLevel; }
  void MAKE_LEVEL(int32_t nLevel) {
    m_nMakeLevel = nLevel;
    MODIFIER(true);
  }
  // Server-clock ticks at which the current accumulation began.
  int64_t RUN_TIME() const { return m_lRunTime; }
  void RUN_TIME(int64_t lTicks) {
    m_lRunTime = lTicks;
    MODIFIER(true);
  }
  // The accumulation starts over now.
  void InitTime();
  // Ticks since the accumulation began (0 while it has no start); never overflows.
  int64_t ElapsedTicks() const;

  static const RecordSchema<AltarInstanceData>& FIELDS();

  // {"ID", "TKEY", "STORAGE_LEVEL", "MAKE_LEVEL", "RUN_TIME" as the start ticks}.
  json::NodePtr ToDictionary() const override;
  // The same, with "RUN_TIME" as the ticks elapsed since the start.
  json::NodePtr ToClientDictionary() const override;
  using BaseInstanceData::Parse;
  // Missing keys read as 0 or ""; both readers mark the record.
  bool Parse(const json::NodePtr& nodeData) override;
  // "RUN_TIME" is elapsed ticks: the start is now minus them.
  bool ParseFromServer(const json::NodePtr& nodeData);
  // The local file store's row: the user id, the id, the key, both levels and the start ticks,
  // every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  std::string m_strAltarTemplateKey;
  int32_t m_nStorageLevel = 1;
  int32_t m_nMakeLevel = 1;
  int64_t m_lRunTime = 0;
};
