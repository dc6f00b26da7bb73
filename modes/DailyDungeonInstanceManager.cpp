/*
 * Creates, files, finds and removes daily-dungeon records in a dictionary keyed by unique id. The
 * stored-text, row and answer readers each build a record first and then pass it to
 * AddInstanceData, which decides whether it is kept. RefreshDailyDungeon relies on the base class
 * for the time check and the boundary, and clears the daily counters in place.
 */
#include "modes/DailyDungeonInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

std::unique_ptr<DailyDungeonInstanceData> DailyDungeonInstanceManager::CreateInstanceData() {
  auto pData = std::make_unique<DailyDungeonInstanceData>();
  pData->InitComponentData();
  return pData;
}

std::unique_ptr<DailyDungeonInstanceData> DailyDungeonInstanceManager::CreateInstanceData(int64_t lUniqueID) {
  auto pData = std::make_unique<DailyDungeonInstanceData>(lUniqueID);
  pData->InitComponentData();
  return pData;
}

DailyDungeonInstanceData* DailyDungeonInstanceManager::AddInstanceData(
    std::unique_ptr<DailyDungeonInstanceData> pData) {
  if (!pData) return nullptr;
  // The id and the raw pointer are taken before the move, because pData is empty afterwards. The
  // pointer is handed out only if the dictionary accepted the record.
  const int64_t lUniqueID = pData->UNIQUE_ID();
  DailyDungeonInstanceData* pAdded = pData.get();
  return m_dicDailyDungeonInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

DailyDungeonInstanceData* DailyDungeonInstanceManager::GetInstanceData(int32_t nEpisode) const {
  // The dictionary is keyed by unique id, so an episode has to be found by walking the records.
  for (const auto& [lUniqueID, pData] : m_dicDailyDungeonInstanceData) {
    if (pData->EPISODE() == nEpisode) return pData.get();
  }
  return nullptr;
}

DailyDungeonInstanceData* DailyDungeonInstanceManager::GetInstanceData(eEpisodeType eEpisode) const {
  return GetInstanceData(static_cast<int32_t>(eEpisode));
}

void DailyDungeonInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // An id that was not held queues no deletion.
  if (m_dicDailyDungeonInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

void DailyDungeonInstanceManager::RemoveInstanceData(const DailyDungeonInstanceData* pData) {
  if (pData) RemoveInstanceData(pData->UNIQUE_ID());
}

DailyDungeonInstanceData* DailyDungeonInstanceManager::ReadData(const std::string& strJsonData) {
  std::unique_ptr<DailyDungeonInstanceData> pData = CreateInstanceData(0);
  pData->Parse(strJsonData);
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

DailyDungeonInstanceData* DailyDungeonInstanceManager::ReadData(int64_t lUniqueID, int32_t nEpisode, int32_t nInitCount,
                                                                int32_t nJoinCount, int32_t nLimitClearAct) {
  std::unique_ptr<DailyDungeonInstanceData> pData = CreateInstanceData(lUniqueID);
  pData->EPISODE(nEpisode);
  pData->INIT_COUNT(nInitCount);
  pData->JOIN_COUNT(nJoinCount);
  pData->LIMIT_CLEAR_ACT(nLimitClearAct);
  // Read from the store, so the store is owed nothing; the client still is.
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

bool DailyDungeonInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  DailyDungeonInstanceData row(0);
  // Reading starts at column 1 because column 0 holds the user id. The values pass through a
  // temporary record, then ReadData builds the one that is filed.
  if (!DailyDungeonInstanceData::FIELDS().ReadRow(row, listRow, 1)) return false;
  return ReadData(row.UNIQUE_ID(), row.EPISODE(), row.INIT_COUNT(), row.JOIN_COUNT(), row.LIMIT_CLEAR_ACT()) != nullptr;
}

BaseInstanceData* DailyDungeonInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  std::unique_ptr<DailyDungeonInstanceData> pData = CreateInstanceData(lUniqueID);
  (void)pData->Parse(value);
  // Comes after Parse, which reads an id of its own, and before AddInstanceData, which files the
  // record under UNIQUE_ID.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

bool DailyDungeonInstanceManager::RefreshDailyDungeon() {
  // True here means the last reset is at most a day old, so nothing is due.
  if (_InitTimeCheck()) return false;
  _ClearDailyDungeon();
  MODIFIER(true);
  return true;
}

void DailyDungeonInstanceManager::_ClearDailyDungeon() {
  // Dated at the boundary, not at the current time. With a boundary at 05:00, a reset made at
  // 09:30 still lets the next one fall due after 05:00 the next day.
  INIT_DATE(_ResetBoundary());
  for (const auto& [lUniqueID, pData] : m_dicDailyDungeonInstanceData) {
    pData->INIT_COUNT(0);
    pData->JOIN_COUNT(0);
  }
}
