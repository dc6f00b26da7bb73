#pragma once
// The player's counter of one exchange pair: how many exchange units were made from one source
// item into one target item, and when the last one was.

#include <cstdint>
#include <string>
#include <utility>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class ExchangeInstanceData : public BaseInstanceData {
 public:
  ExchangeInstanceData() = default;
  explicit ExchangeInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::EXCHANGE_DATA; }

  // The source key, "_", the target key. Each setter marks the record.
  const std::string& ADD_KEY() const { return m_strAddKey; }
  void ADD_KEY(std::string strKey) {
    m_strAddKey = std::move(strKey);
    MODIFIER(true);
  }
  // Exchange units made in total for the pair.
  double EXCHANGE_COUNT() const { return m_dExchangeCount; }
  void EXCHANGE_COUNT(double dCount) {
    m_dExchangeCount = dCount;
    MODIFIER(true);
  }
  // The instant of the last exchange; 0 for never.
  int64_t LAST_EXCHANGE_TICKS() const { return m_lLastExchangeTicks; }
  void LAST_EXCHANGE_TICKS(int64_t lTicks) {
    m_lLastExchangeTicks = lTicks;
    MODIFIER(true);
  }

  static std::string MakeAddKey(const std::string& strSourceKey, const std::string& strTargetKey) {
    return strSourceKey + "_" + strTargetKey;
  }

  static const RecordSchema<ExchangeInstanceData>& FIELDS();

  // {"ID", "ADD_KEY", "EXCHANGE_COUNT", "LAST_EXCHANGE_TICKS"}; a missing key reads 0 or "".
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, then the store members in order, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  // Marks the record.
  bool Parse(const json::NodePtr& nodeData) override;
  // The store form with "LAST_EXCHANGE_TICKS" as the ticks elapsed since the last exchange (0 for
  // never), so the two sides' clocks need not agree.
  json::NodePtr ToClientDictionary() const override;
  // The client's reading: the last exchange is the client's now less the elapsed ticks sent.
  void ParseFromServer(const json::NodePtr& nodeData);

 private:
  std::string m_strAddKey;
  double m_dExchangeCount = 0;
  int64_t m_lLastExchangeTicks = 0;
};
