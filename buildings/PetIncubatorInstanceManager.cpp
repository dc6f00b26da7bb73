#include "buildings/PetIncubatorInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

PetIncubatorInstanceData* PetIncubatorInstanceManager::AddInstanceData(
    std::unique_ptr<PetIncubatorInstanceData> pData) {
  if (!pData) return nullptr;
  const int64_t lUniqueID = pData->UNIQUE_ID();
  PetIncubatorInstanceData* pAdded = pData.get();
  return m_dicPetIncubatorInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

void PetIncubatorInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicPetIncubatorInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

PetIncubatorInstanceData* PetIncubatorInstanceManager::ReadData(const std::string& strJsonData) {
  auto pData = std::make_unique<PetIncubatorInstanceData>();
  if (!pData->Parse(strJsonData)) return nullptr;
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

bool PetIncubatorInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  PetIncubatorInstanceData data(0);
  return PetIncubatorInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadData(data.ToString()) != nullptr;
}

BaseInstanceData* PetIncubatorInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<PetIncubatorInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void PetIncubatorInstanceManager::IncreaseStageValue(int64_t lStages) {
  for (const auto& [lUniqueID, pData] : m_dicPetIncubatorInstanceData) pData->IncreaseConditionValue(lStages);
}
