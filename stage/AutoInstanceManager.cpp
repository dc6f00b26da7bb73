/*
 * Keeps a player's subscription records by id and passes every new one, whether extended, loaded
 * or taken from an answer, through AddInstanceData, which refuses an id already held. Lookups by
 * kind scan the same dictionary. The dictionary owns the records, so a pointer handed out must not
 * be used after its record is removed.
 */
#include "stage/AutoInstanceManager.h"

#include "data/RecordFields.h"
#include "platform/engine/Log.h"

std::unique_ptr<AutoInstanceData> AutoInstanceManager::CreateInstanceData(eAutoInstanceType eType) {
  auto pAutoData = std::make_unique<AutoInstanceData>();
  pAutoData->AUTO_INSTANCE_TYPE(eType);
  return pAutoData;
}

std::unique_ptr<AutoInstanceData> AutoInstanceManager::CreateInstanceData(int64_t lUniqueID, eAutoInstanceType eType) {
  auto pAutoData = std::make_unique<AutoInstanceData>(lUniqueID);
  pAutoData->AUTO_INSTANCE_TYPE(eType);
  return pAutoData;
}

AutoInstanceData* AutoInstanceManager::AddInstanceData(std::unique_ptr<AutoInstanceData> pAutoData) {
  if (!pAutoData) return nullptr;
  // The id and the raw pointer are taken before the move, which leaves pAutoData empty.
  const int64_t lUniqueID = pAutoData->UNIQUE_ID();
  AutoInstanceData* pAdded = pAutoData.get();
  if (!m_dicAutoInstanceData.Add(lUniqueID, std::move(pAutoData))) {
    engine::Log("Auto record " + std::to_string(lUniqueID) + " is held already; the new record is dropped");
    return nullptr;
  }
  return pAdded;
}

AutoInstanceData* AutoInstanceManager::GetInstanceData(eAutoInstanceType eType) const {
  for (const auto& [lUniqueID, pAutoData] : m_dicAutoInstanceData) {
    if (pAutoData->AUTO_INSTANCE_TYPE() == eType) return pAutoData.get();
  }
  return nullptr;
}

void AutoInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // Only an id that was really held is noted as deleted; removing an unknown id changes nothing.
  if (m_dicAutoInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

void AutoInstanceManager::RemoveInstanceData(const AutoInstanceData* pAutoData) {
  if (pAutoData) RemoveInstanceData(pAutoData->UNIQUE_ID());
}

AutoInstanceData* AutoInstanceManager::ExtendInstanceData(eAutoInstanceType eType, int64_t lAddTicks,
                                                          int64_t lNowTicks) {
  AutoInstanceData* pAutoData = GetInstanceData(eType);
  if (!pAutoData) pAutoData = AddInstanceData(CreateInstanceData(eType));
  if (pAutoData) pAutoData->END_TICKS(ExtendSubscriptionEndTicks(pAutoData->END_TICKS(), lNowTicks, lAddTicks));
  return pAutoData;
}

AutoInstanceData* AutoInstanceManager::ReadData(int64_t lUniqueID, int64_t lEndTicks, eAutoInstanceType eType) {
  auto pAutoData = CreateInstanceData(lUniqueID, eType);
  pAutoData->END_TICKS(lEndTicks);
  return AddInstanceData(std::move(pAutoData));
}

AutoInstanceData* AutoInstanceManager::ReadData(const std::string& strJsonData) {
  auto pAutoData = std::make_unique<AutoInstanceData>();
  pAutoData->Parse(strJsonData);
  pAutoData->FRESH_DATA(false);
  return AddInstanceData(std::move(pAutoData));
}

// True for an ended subscription too, so the instant must still be compared with the clock. On
// false, lEndTicks is left as it was.
bool AutoInstanceManager::GetLevelUpEndTicks(int64_t& lEndTicks) const {
  const AutoInstanceData* pAutoData = GetInstanceData(eAutoInstanceType::LEVEL_UP);
  if (!pAutoData) return false;
  lEndTicks = pAutoData->END_TICKS();
  return true;
}

BaseInstanceData* AutoInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetInstanceData(lUniqueID); }

BaseInstanceData* AutoInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<AutoInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Comes after Parse because the record's ID is among the fields Parse reads from the value.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

// The answer already is the deletion: nobody is owed it again.
void AutoInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { m_dicAutoInstanceData.Remove(lUniqueID); }

bool AutoInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  AutoInstanceData data(0);
  // Column 0 is the user id that GetSaveQuery puts first, so reading starts at 1. The temporary
  // record is turned into text so that rows and stored text are filed by one path; an id already
  // held gives false here as well.
  return AutoInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}
