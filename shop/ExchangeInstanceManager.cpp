#include "shop/ExchangeInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

ExchangeInstanceData* ExchangeInstanceManager::AddInstanceData(std::unique_ptr<ExchangeInstanceData> pExchangeData) {
  if (!pExchangeData) return nullptr;
  const int64_t lUniqueID = pExchangeData->UNIQUE_ID();
  ExchangeInstanceData* pAdded = pExchangeData.get();
  return m_dicExchangeInstanceData.Add(lUniqueID, std::move(pExchangeData)) ? pAdded : nullptr;
}

ExchangeInstanceData* ExchangeInstanceManager::GetInstanceData(const std::string& strSourceKey,
                                                               const std::string& strTargetKey) const {
  const std::string strAddKey = ExchangeInstanceData::MakeAddKey(strSourceKey, strTargetKey);
  for (const auto& [lUniqueID, pExchangeData] : m_dicExchangeInstanceData) {
    if (pExchangeData->ADD_KEY() == strAddKey) return pExchangeData.get();
  }
  return nullptr;
}

ExchangeInstanceData* ExchangeInstanceManager::ReadData(const std::string& strJsonData) {
  auto pExchangeData = std::make_unique<ExchangeInstanceData>();
  if (!pExchangeData->Parse(strJsonData)) return nullptr;
  pExchangeData->FRESH_DATA(false);
  return AddInstanceData(std::move(pExchangeData));
}

bool ExchangeInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  ExchangeInstanceData data(0);
  return ExchangeInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}
