/*
 * Keeps a user's speed banks in a dictionary by id and picks the one to apply. Stored text, local
 * file rows and answer records all end in AddInstanceData, which refuses an id already held.
 * Lookups by speed key walk the dictionary, since only the id is indexed.
 */
#include "shop/SpeedInstanceManager.h"

#include <utility>

#include "data/InfoManager.h"
#include "data/RecordFields.h"

SpeedInstanceData* SpeedInstanceManager::AddInstanceData(std::unique_ptr<SpeedInstanceData> pSpeedData) {
  if (!pSpeedData) return nullptr;
  const int64_t lUniqueID = pSpeedData->UNIQUE_ID();
  // The id and the raw pointer are taken before the move empties pSpeedData. A refused bank is
  // destroyed, so null is returned instead of this pointer.
  SpeedInstanceData* pAdded = pSpeedData.get();
  return m_dicSpeedInstanceData.Add(lUniqueID, std::move(pSpeedData)) ? pAdded : nullptr;
}

SpeedInstanceData* SpeedInstanceManager::GetInstanceData(std::string_view strSpeedInfoKey) const {
  for (const auto& [lUniqueID, pSpeedData] : m_dicSpeedInstanceData) {
    if (pSpeedData->SPEED_INFO_TKEY() == strSpeedInfoKey) return pSpeedData.get();
  }
  return nullptr;
}

SpeedInstanceData* SpeedInstanceManager::GetInstanceData(eSpeedInfoKey eKey) const {
  return GetInstanceData(GetSpeedInfoKeyName(eKey));
}

SpeedInstanceData* SpeedInstanceManager::GetFastInstanceData() const {
  SpeedInstanceData* pFast = nullptr;
  float fBest = 0.0f;
  stSpeedInfo speedInfo;
  for (const auto& [lUniqueID, pSpeedData] : m_dicSpeedInstanceData) {
    if (pSpeedData->REST_TICKS() <= 0) continue;
    if (!InfoManager::Instance()->GetSpeedInfo(pSpeedData->SPEED_INFO_TKEY(), speedInfo)) continue;
    // With time left on banks of speed 2, 3 and 3, the first 3 replaces the 2 and the second does
    // not, because the comparison is strict. Starting from 0 also shuts out speeds of 0 or below.
    if (speedInfo.SPEED > fBest) {
      fBest = speedInfo.SPEED;
      pFast = pSpeedData.get();
    }
  }
  return pFast;
}

bool SpeedInstanceManager::ReplaceSpeedDictionary(int64_t lUniqueID, const json::NodePtr& nodeData) {
  SpeedInstanceData* pSpeedData = GetInstanceData(lUniqueID);
  return pSpeedData && pSpeedData->ParseClientData(nodeData);
}

void SpeedInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicSpeedInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

SpeedInstanceData* SpeedInstanceManager::ReadData(const std::string& strJsonData) {
  auto pSpeedData = std::make_unique<SpeedInstanceData>();
  pSpeedData->Parse(strJsonData);
  // Cleared after parsing, so that the flag is off when the bank is filed.
  pSpeedData->FRESH_DATA(false);
  return AddInstanceData(std::move(pSpeedData));
}

BaseInstanceData* SpeedInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetInstanceData(lUniqueID); }

BaseInstanceData* SpeedInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<SpeedInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Must precede the add, which files the bank under the id it carries at that moment.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void SpeedInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

bool SpeedInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  SpeedInstanceData data(0);
  // Reading starts at column 1, after the user id. The scratch record is then turned into text and
  // goes through ReadData, so rows and stored text are filed alike; a row that cannot be read adds
  // nothing.
  return SpeedInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}
