/*
 * Keeps one user's episode records in a dictionary keyed by unique id and fills it from stored
 * JSON, local-file rows and answer records. Each path builds a record, fills it and ends in
 * AddInstanceData, which refuses an id already held. Records from the store have their fresh flag
 * cleared before they are added; answer records skip that step.
 */
#include "modes/WraithInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

std::unique_ptr<WraithInstanceData> WraithInstanceManager::CreateInstanceData() {
  auto pData = std::make_unique<WraithInstanceData>();
  pData->InitComponentData();
  return pData;
}

std::unique_ptr<WraithInstanceData> WraithInstanceManager::CreateInstanceData(int64_t lUniqueID) {
  auto pData = std::make_unique<WraithInstanceData>(lUniqueID);
  pData->InitComponentData();
  return pData;
}

WraithInstanceData* WraithInstanceManager::AddInstanceData(std::unique_ptr<WraithInstanceData> pData) {
  if (!pData) return nullptr;
  // The id and the plain pointer are taken before the move empties pData.
  const int64_t lUniqueID = pData->UNIQUE_ID();
  WraithInstanceData* pAdded = pData.get();
  return m_dicWraithInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

// Chosen by argument width: a 32-bit number searches by episode, one record after another, while a
// 64-bit number is looked up as a unique id.
WraithInstanceData* WraithInstanceManager::GetInstanceData(int32_t nEpisode) const {
  for (const auto& [lUniqueID, pData] : m_dicWraithInstanceData) {
    if (pData->EPISODE() == nEpisode) return pData.get();
  }
  return nullptr;
}

WraithInstanceData* WraithInstanceManager::GetInstanceData(eEpisodeType eEpisode) const {
  return GetInstanceData(static_cast<int32_t>(eEpisode));
}

void WraithInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicWraithInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

void WraithInstanceManager::RemoveInstanceData(const WraithInstanceData* pData) {
  if (pData) RemoveInstanceData(pData->UNIQUE_ID());
}

WraithInstanceData* WraithInstanceManager::ReadData(const std::string& strJsonData) {
  // Id 0 is a placeholder: the parse reads the real one from "ID", so it must come before
  // AddInstanceData files the record.
  std::unique_ptr<WraithInstanceData> pData = CreateInstanceData(0);
  pData->Parse(strJsonData);
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

WraithInstanceData* WraithInstanceManager::ReadData(int64_t lUniqueID, int32_t nEpisode, int32_t nInitCount,
                                                    int32_t nJoinCount) {
  std::unique_ptr<WraithInstanceData> pData = CreateInstanceData(lUniqueID);
  pData->EPISODE(nEpisode);
  pData->INIT_COUNT(nInitCount);
  pData->JOIN_COUNT(nJoinCount);
  // Read from the store, so the store is owed nothing; the client still is.
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

bool WraithInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  WraithInstanceData row(0);
  if (!WraithInstanceData::FIELDS().ReadRow(row, listRow, 1)) return false;
  return ReadData(row.UNIQUE_ID(), row.EPISODE(), row.INIT_COUNT(), row.JOIN_COUNT()) != nullptr;
}

BaseInstanceData* WraithInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  std::unique_ptr<WraithInstanceData> pData = CreateInstanceData(lUniqueID);
  (void)pData->Parse(value);
  // Stands between the parse, which may read an "ID" of its own, and the add, which files the
  // record under UNIQUE_ID().
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

bool WraithInstanceManager::RefreshWraith() {
  if (_InitTimeCheck()) return false;
  // Dating at the boundary keeps the reset hour from drifting. With a reset hour of 5, a check at
  // 14:00 is dated 05:00, so the next falls due at 05:00 tomorrow; dated 14:00, it would wait
  // until 14:00.
  INIT_DATE(_ResetBoundary());
  for (const auto& [lUniqueID, pData] : m_dicWraithInstanceData) {
    pData->JOIN_COUNT(0);
    pData->INIT_COUNT(0);
  }
  MODIFIER(true);
  return true;
}
