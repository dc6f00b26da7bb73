/*
 * Holds the incubator slots of one user, filed by unique id, and passes cleared stages on to them.
 * New slots, stored records, file rows and client answers all end in AddInstanceData, which gives
 * null for an id already held. Lookups by slot key walk the records, because the dictionary is
 * filed by id.
 */
#include "buildings/PetIncubatorInstanceManager.h"

#include <utility>

#include "buildings/PetTemplateManager.h"
#include "data/RecordFields.h"

std::unique_ptr<PetIncubatorInstanceData> PetIncubatorInstanceManager::CreateInstanceData() {
  auto pData = std::make_unique<PetIncubatorInstanceData>();
  pData->InitComponentData();
  return pData;
}

std::unique_ptr<PetIncubatorInstanceData> PetIncubatorInstanceManager::CreateInstanceData(int64_t lUniqueID) {
  auto pData = std::make_unique<PetIncubatorInstanceData>(lUniqueID);
  pData->InitComponentData();
  return pData;
}

PetIncubatorInstanceData* PetIncubatorInstanceManager::AddInstanceData(
    std::unique_ptr<PetIncubatorInstanceData> pData) {
  if (!pData) return nullptr;
  const int64_t lUniqueID = pData->UNIQUE_ID();
  // Taken before the move: handing over ownership leaves the object where it is, so the pointer
  // still fits once the dictionary holds it.
  PetIncubatorInstanceData* pAdded = pData.get();
  return m_dicPetIncubatorInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

PetIncubatorInstanceData* PetIncubatorInstanceManager::AddInstanceData(const PetSlotTemplate* pSlot) {
  if (!pSlot) return nullptr;
  auto pData = CreateInstanceData();
  pData->SLOT_TEMPLATE_DATA(pSlot);
  pData->MODIFIER(true);
  return AddInstanceData(std::move(pData));
}

PetIncubatorInstanceData* PetIncubatorInstanceManager::GetInstanceData(const PetSlotTemplate* pSlot) const {
  return pSlot ? GetInstanceData(std::string_view(pSlot->KEY())) : nullptr;
}

PetIncubatorInstanceData* PetIncubatorInstanceManager::GetInstanceData(std::string_view strSlotKey) const {
  if (strSlotKey.empty()) return nullptr;
  for (const auto& [lUniqueID, pData] : m_dicPetIncubatorInstanceData) {
    if (pData->SLOT_TKEY() == strSlotKey) return pData.get();
  }
  return nullptr;
}

void PetIncubatorInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // An id that was not held leaves no deletion to pass on.
  if (m_dicPetIncubatorInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

PetIncubatorInstanceData* PetIncubatorInstanceManager::ReadData(const std::string& strJsonData) {
  auto pData = std::make_unique<PetIncubatorInstanceData>();
  if (!pData->Parse(strJsonData)) return nullptr;
  // Comes after Parse, which marks the record it has read.
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

bool PetIncubatorInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  PetIncubatorInstanceData data(0);
  // The row fills a passing record whose text then goes through ReadData, so rows and stored slots
  // share one parse and one duplicate test.
  return PetIncubatorInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadData(data.ToString()) != nullptr;
}

BaseInstanceData* PetIncubatorInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<PetIncubatorInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Must follow Parse, which may read another id from the value, and come before the adding, which
  // files the record under its id.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void PetIncubatorInstanceManager::IncreaseStageValue(int64_t lStages) {
  // Each slot is offered the full number of stages; they are not shared out.
  for (const auto& [lUniqueID, pData] : m_dicPetIncubatorInstanceData) pData->IncreaseConditionValue(lStages);
}

void PetIncubatorInstanceManager::ImmediatelyEnd() {
  for (const auto& [lUniqueID, pData] : m_dicPetIncubatorInstanceData) pData->ImmediatelyEnd();
}
