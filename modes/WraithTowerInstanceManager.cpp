/*
 * Keeps a user's tower records in a dictionary by unique id, with AddInstanceData as the one way
 * in, which takes ownership. Records from the store, a local row or an answer are built by
 * CreateInstanceData and filled before they are added. A removal is also noted as a deletion, and
 * RefreshWraithTower puts the counts back to zero after a day boundary.
 */
#include "modes/WraithTowerInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

std::unique_ptr<WraithTowerInstanceData> WraithTowerInstanceManager::CreateInstanceData() {
  auto pData = std::make_unique<WraithTowerInstanceData>();
  pData->InitComponentData();
  return pData;
}

std::unique_ptr<WraithTowerInstanceData> WraithTowerInstanceManager::CreateInstanceData(int64_t lUniqueID) {
  auto pData = std::make_unique<WraithTowerInstanceData>(lUniqueID);
  pData->InitComponentData();
  return pData;
}

WraithTowerInstanceData* WraithTowerInstanceManager::AddInstanceData(std::unique_ptr<WraithTowerInstanceData> pData) {
  if (!pData) return nullptr;
  // The id and the raw pointer are read before the move, which leaves pData empty.
  const int64_t lUniqueID = pData->UNIQUE_ID();
  WraithTowerInstanceData* pAdded = pData.get();
  return m_dicWraithTowerInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

// Scans by episode, since the dictionary is keyed by unique id. The argument's type picks the
// overload: an int32_t is an episode, an int64_t a unique id.
WraithTowerInstanceData* WraithTowerInstanceManager::GetInstanceData(int32_t nEpisode) const {
  for (const auto& [lUniqueID, pData] : m_dicWraithTowerInstanceData) {
    if (pData->EPISODE() == nEpisode) return pData.get();
  }
  return nullptr;
}

WraithTowerInstanceData* WraithTowerInstanceManager::GetInstanceData(eEpisodeType eEpisode) const {
  return GetInstanceData(static_cast<int32_t>(eEpisode));
}

void WraithTowerInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // Only an id that was held is noted as deleted, so removing it twice notes it once.
  if (m_dicWraithTowerInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

void WraithTowerInstanceManager::RemoveInstanceData(const WraithTowerInstanceData* pData) {
  if (pData) RemoveInstanceData(pData->UNIQUE_ID());
}

WraithTowerInstanceData* WraithTowerInstanceManager::ReadData(const std::string& strJsonData) {
  std::unique_ptr<WraithTowerInstanceData> pData = CreateInstanceData(0);
  pData->Parse(strJsonData);
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

WraithTowerInstanceData* WraithTowerInstanceManager::ReadData(int64_t lUniqueID, int32_t nEpisode,
                                                              int32_t nSequentialCount) {
  std::unique_ptr<WraithTowerInstanceData> pData = CreateInstanceData(lUniqueID);
  pData->EPISODE(nEpisode);
  pData->SEQUENTIAL_COUNT(nSequentialCount);
  // Read from the store, so the store is owed nothing; the client still is.
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

bool WraithTowerInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  // A scratch record that only receives the columns; the one that is kept is built afresh by
  // ReadData.
  WraithTowerInstanceData row(0);
  if (!WraithTowerInstanceData::FIELDS().ReadRow(row, listRow, 1)) return false;
  return ReadData(row.UNIQUE_ID(), row.EPISODE(), row.SEQUENTIAL_COUNT()) != nullptr;
}

BaseInstanceData* WraithTowerInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  std::unique_ptr<WraithTowerInstanceData> pData = CreateInstanceData(lUniqueID);
  (void)pData->Parse(value);
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

bool WraithTowerInstanceManager::RefreshWraithTower() {
  // While this check holds, the counts stay and the manager is not marked as modified.
  if (_InitTimeCheck()) return false;
  _ClearWraithTowerData();
  MODIFIER(true);
  return true;
}

void WraithTowerInstanceManager::_ClearWraithTowerData() {
  INIT_DATE(_ResetBoundary());
  // The records stay in place with their ids and episodes; only the counts change.
  for (const auto& [lUniqueID, pData] : m_dicWraithTowerInstanceData) pData->SEQUENTIAL_COUNT(0);
}
