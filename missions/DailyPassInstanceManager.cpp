/*
 * Creates, files, finds and deletes one user's daily-pass records in a dictionary keyed by unique
 * id. Store text, client values and file rows are each turned into a record that goes through
 * AddInstanceData, which hands ownership to the dictionary. A file row takes the longest way:
 * columns to record, record to text, then through ReadStoreRecord and ReadData like any stored
 * pass.
 */
#include "missions/DailyPassInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"
#include "missions/DailyPassTemplateManager.h"

std::unique_ptr<DailyPassInstanceData> DailyPassInstanceManager::CreateInstanceData(
    const DailyPassTemplateData* pTemplate) {
  if (!pTemplate) return nullptr;
  auto pPass = std::make_unique<DailyPassInstanceData>();
  pPass->TEMPLATE_KEY(pTemplate->KEY());
  return pPass;
}

std::unique_ptr<DailyPassInstanceData> DailyPassInstanceManager::CreateInstanceData(
    int64_t lUniqueID, const DailyPassTemplateData* pTemplate) {
  if (!pTemplate) return nullptr;
  auto pPass = std::make_unique<DailyPassInstanceData>(lUniqueID);
  pPass->TEMPLATE_KEY(pTemplate->KEY());
  return pPass;
}

DailyPassInstanceData* DailyPassInstanceManager::AddInstanceData(std::unique_ptr<DailyPassInstanceData> pPassData) {
  if (!pPassData) return nullptr;
  // The id and the raw pointer are taken before the move, since pPassData is empty afterwards.
  const int64_t lUniqueID = pPassData->UNIQUE_ID();
  DailyPassInstanceData* pAdded = pPassData.get();
  return m_dicDailyPassInstanceData.Add(lUniqueID, std::move(pPassData)) ? pAdded : nullptr;
}

DailyPassInstanceData* DailyPassInstanceManager::GetInstanceData(std::string_view strTemplateKey) const {
  // The dictionary is keyed by id, so a search by template key walks the records one by one.
  for (const auto& [lUniqueID, pPassData] : m_dicDailyPassInstanceData) {
    if (pPassData->TEMPLATE_KEY() == strTemplateKey) return pPassData.get();
  }
  return nullptr;
}

void DailyPassInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // An id that was not held is not reported as deleted.
  if (m_dicDailyPassInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

DailyPassInstanceData* DailyPassInstanceManager::ReadData(const std::string& strJsonData) {
  auto pPassData = std::make_unique<DailyPassInstanceData>();
  pPassData->Parse(strJsonData);
  pPassData->FRESH_DATA(false);
  return AddInstanceData(std::move(pPassData));
}

BaseInstanceData* DailyPassInstanceManager::GetAnswerRecord(int64_t lUniqueID) const {
  return GetInstanceData(lUniqueID);
}

BaseInstanceData* DailyPassInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<DailyPassInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void DailyPassInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

bool DailyPassInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  // This record with id 0 only turns the columns into store text; the one that is kept is built
  // anew in ReadData. A row that fails to read stops at the && and adds nothing.
  DailyPassInstanceData data(0);
  return DailyPassInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}
