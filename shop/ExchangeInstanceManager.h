#pragma once
// One user's exchange records: one counter per source and target pair exchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "shop/ExchangeInstanceData.h"

class ExchangeInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::EXCHANGE_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::EXCHANGE_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { m_dicExchangeInstanceData.Remove(lUniqueID); }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicExchangeInstanceData.template ToList<BaseInstanceData>();
  }

  const InstanceDictionary<ExchangeInstanceData>& DIC_EXCHANGE_INSTANCE_DATA() const {
    return m_dicExchangeInstanceData;
  }

  // A new empty record with a fresh id; not added.
  static std::unique_ptr<ExchangeInstanceData> CreateInstanceData() { return std::make_unique<ExchangeInstanceData>(); }
  static std::unique_ptr<ExchangeInstanceData> CreateInstanceData(int64_t lUniqueID) {
    return std::make_unique<ExchangeInstanceData>(lUniqueID);
  }
  // The added record; null for null or an id already held.
  ExchangeInstanceData* AddInstanceData(std::unique_ptr<ExchangeInstanceData> pExchangeData);
  ExchangeInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicExchangeInstanceData.Find(lUniqueID); }
  // The first counter of the pair.
  ExchangeInstanceData* GetInstanceData(const std::string& strSourceKey, const std::string& strTargetKey) const;
  // The id is owed to the store and the client as deleted when the record was held.
  void RemoveInstanceData(int64_t lUniqueID);
  void RemoveInstanceData(const ExchangeInstanceData* pExchangeData) {
    if (pExchangeData) RemoveInstanceData(pExchangeData->UNIQUE_ID());
  }
  // A stored record: read, not owed to the store again, added.
  ExchangeInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row, read as a stored record is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

 private:
  InstanceDictionary<ExchangeInstanceData> m_dicExchangeInstanceData;
};
