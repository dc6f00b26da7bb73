/*
 * Holds a user's altar records by id and fills them from client answers, stored JSON and file
 * rows. Each path that adds a record builds it detached, reads into it and hands it to
 * AddInstanceData last, because it is filed under the id it carries at that moment. Callers get
 * plain pointers and the dictionary keeps ownership.
 */
#include "buildings/AltarInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

BaseInstanceData* AltarInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  if (!value || !value->IsObject()) return nullptr;
  auto pData = CreateInstanceData(lUniqueID);
  (void)pData->ParseFromServer(value);
  // Runs after the parse, which may write an id from the body, and before the add, which files the
  // record under its id.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void AltarInstanceManager::ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) {
  if (auto* pAltar = dynamic_cast<AltarInstanceData*>(&data)) (void)pAltar->ParseFromServer(value);
}

std::unique_ptr<AltarInstanceData> AltarInstanceManager::CreateInstanceData() {
  auto pData = std::make_unique<AltarInstanceData>();
  pData->InitComponentData();
  return pData;
}

std::unique_ptr<AltarInstanceData> AltarInstanceManager::CreateInstanceData(int64_t lUniqueID) {
  auto pData = std::make_unique<AltarInstanceData>(lUniqueID);
  pData->InitComponentData();
  return pData;
}

AltarInstanceData* AltarInstanceManager::AddInstanceData(std::unique_ptr<AltarInstanceData> pData) {
  if (!pData) return nullptr;
  const int64_t lUniqueID = pData->UNIQUE_ID();
  // Taken before the move empties pData; returned only if the dictionary accepts the record.
  AltarInstanceData* pAdded = pData.get();
  return m_dicAltarInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

AltarInstanceData* AltarInstanceManager::GetInstanceData(std::string_view strAltarKey) const {
  // A linear scan, as the dictionary is keyed by id and not by kind.
  for (const auto& [lUniqueID, pData] : m_dicAltarInstanceData) {
    if (pData->ALTAR_TEMPLATE_KEY() == strAltarKey) return pData.get();
  }
  return nullptr;
}

void AltarInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // An id that is not held records no deletion, so removing it twice in a row notes it once.
  if (m_dicAltarInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

AltarInstanceData* AltarInstanceManager::ReadData(const std::string& strJsonData) {
  auto pData = CreateInstanceData();
  if (!pData->Parse(strJsonData)) return nullptr;
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

AltarInstanceData* AltarInstanceManager::ReadData(int64_t lUniqueID, std::string strAltarKey, int32_t nStorageLevel,
                                                  int32_t nMakeLevel, int64_t lRunTime) {
  auto pData = CreateInstanceData(lUniqueID);
  pData->ALTAR_TEMPLATE_KEY(std::move(strAltarKey));
  pData->STORAGE_LEVEL(nStorageLevel);
  pData->MAKE_LEVEL(nMakeLevel);
  pData->RUN_TIME(lRunTime);
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

bool AltarInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  // A scratch record that only decodes the columns after the user id; ReadData builds the one that
  // is kept.
  AltarInstanceData data(0);
  if (!AltarInstanceData::FIELDS().ReadRow(data, listRow, 1)) return false;
  return ReadData(data.UNIQUE_ID(), data.ALTAR_TEMPLATE_KEY(), data.STORAGE_LEVEL(), data.MAKE_LEVEL(),
                  data.RUN_TIME()) != nullptr;
}
