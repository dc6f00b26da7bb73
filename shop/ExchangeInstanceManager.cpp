/*
 * Keeps a user's exchange counters by unique id and finds them by item pair. Records from client
 * answers, stored JSON and file rows all end in AddInstanceData, which takes ownership and refuses
 * an id already held.
 */
#include "shop/ExchangeInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

// The id and raw pointer are taken before the move empties pExchangeData. The pointer is returned
// only if the dictionary accepted the record.
ExchangeInstanceData* ExchangeInstanceManager::AddInstanceData(std::unique_ptr<ExchangeInstanceData> pExchangeData) {
  if (!pExchangeData) return nullptr;
  const int64_t lUniqueID = pExchangeData->UNIQUE_ID();
  ExchangeInstanceData* pAdded = pExchangeData.get();
  return m_dicExchangeInstanceData.Add(lUniqueID, std::move(pExchangeData)) ? pAdded : nullptr;
}

// Scans all records for the joined key, in which order counts: "A" into "B" looks for "A_B", not
// "B_A".
ExchangeInstanceData* ExchangeInstanceManager::GetInstanceData(const std::string& strSourceKey,
                                                               const std::string& strTargetKey) const {
  const std::string strAddKey = ExchangeInstanceData::MakeAddKey(strSourceKey, strTargetKey);
  for (const auto& [lUniqueID, pExchangeData] : m_dicExchangeInstanceData) {
    if (pExchangeData->ADD_KEY() == strAddKey) return pExchangeData.get();
  }
  return nullptr;
}

// Unlike RemoveAnswerRecord, this also notes the deletion, and only if the id was held.
void ExchangeInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicExchangeInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

BaseInstanceData* ExchangeInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  if (!value || !value->IsObject()) return nullptr;
  auto pData = CreateInstanceData(lUniqueID);
  pData->ParseFromServer(value);
  // Must precede the add, because AddInstanceData files the record under the id it carries.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void ExchangeInstanceManager::ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) {
  if (auto* pExchangeData = dynamic_cast<ExchangeInstanceData*>(&data)) pExchangeData->ParseFromServer(value);
}

ExchangeInstanceData* ExchangeInstanceManager::ReadData(const std::string& strJsonData) {
  auto pExchangeData = std::make_unique<ExchangeInstanceData>();
  if (!pExchangeData->Parse(strJsonData)) return nullptr;
  // Comes after Parse, because reading marks the record as changed.
  pExchangeData->FRESH_DATA(false);
  return AddInstanceData(std::move(pExchangeData));
}

// A temporary with id 0 decodes the row, then its JSON takes the same path as a stored record. A
// row that fails to read adds nothing.
bool ExchangeInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  ExchangeInstanceData data(0);
  return ExchangeInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}
