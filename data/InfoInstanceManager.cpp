/*
 * Keeps one user's statistics records in an owned list and applies reported values to them.
 * Records arrive as JSON text, local-file rows, client answers or first reports, and these paths
 * end in AddInstanceData, which refuses a second record of a kind. That refusal lets a lookup by
 * kind stop at its first match. Later reports go through SetInstanceDataValue, which takes the
 * kind's rule from InfoManager, so a held value changes only once "USER_INFO" is loaded.
 */
#include "data/InfoInstanceManager.h"

#include <cmath>

#include "core/VornaGlobal.h"
#include "data/InfoManager.h"
#include "platform/engine/Log.h"

std::unique_ptr<InfoInstanceData> InfoInstanceManager::CreateInstanceData() {
  return std::make_unique<InfoInstanceData>();
}

std::unique_ptr<InfoInstanceData> InfoInstanceManager::CreateInstanceData(int64_t lUniqueID) {
  return std::make_unique<InfoInstanceData>(lUniqueID);
}

// Takes ownership in either case: a refused record is destroyed on return, so a raw pointer to it
// must not be used afterwards. Nothing else appends to the list, so the null check here lets the
// searches below dereference entries unchecked.
InfoInstanceData* InfoInstanceManager::AddInstanceData(std::unique_ptr<InfoInstanceData> pInfoInstanceData) {
  if (!pInfoInstanceData) return nullptr;
  const eInfoDataType eType = pInfoInstanceData->INFO_DATA_TYPE();
  if (GetInstanceData(eType)) {
    engine::Log("Info value of kind " + std::to_string(static_cast<int32_t>(eType)) +
                " is held already; the new record is dropped");
    return nullptr;
  }
  m_dicInfoInstanceData.push_back(std::move(pInfoInstanceData));
  return m_dicInfoInstanceData.back().get();
}

InfoInstanceData* InfoInstanceManager::ReadData(const std::string& strJsonData) {
  auto pInfoInstanceData = CreateInstanceData();
  if (!pInfoInstanceData->Parse(strJsonData)) {
    engine::Log("Info value " + pInfoInstanceData->UNIQUE_ID_STRING() + " has no readable value; not loaded");
    return nullptr;
  }
  pInfoInstanceData->FRESH_DATA(false);
  return AddInstanceData(std::move(pInfoInstanceData));
}

InfoInstanceData* InfoInstanceManager::ReadData(int64_t lDataID, eInfoDataType eInfoDataType,
                                                const std::string& strInfoValue) {
  double dValue = 0;
  if (!InfoInstanceData::TextToValue(strInfoValue, dValue)) {
    engine::Log("Info value " + std::to_string(lDataID) + " has no readable value; not loaded");
    return nullptr;
  }
  auto pInfoInstanceData = CreateInstanceData(lDataID);
  pInfoInstanceData->INFO_DATA_TYPE(eInfoDataType);
  pInfoInstanceData->INFO_VALUE(dValue);
  return AddInstanceData(std::move(pInfoInstanceData));
}

InfoInstanceData* InfoInstanceManager::GetInstanceData(eInfoDataType eInfoDataType) const {
  for (const auto& pInfoInstanceData : m_dicInfoInstanceData) {
    if (pInfoInstanceData->INFO_DATA_TYPE() == eInfoDataType) return pInfoInstanceData.get();
  }
  return nullptr;
}

InfoInstanceData* InfoInstanceManager::GetInstanceData(int64_t lUniqueID) const {
  for (const auto& pInfoInstanceData : m_dicInfoInstanceData) {
    if (pInfoInstanceData->UNIQUE_ID() == lUniqueID) return pInfoInstanceData.get();
  }
  return nullptr;
}

double InfoInstanceManager::GetInstanceDataValue(eInfoDataType eInfoDataType) const {
  const InfoInstanceData* pInfoInstanceData = GetInstanceData(eInfoDataType);
  return pInfoInstanceData ? pInfoInstanceData->INFO_VALUE() : 0;
}

double InfoInstanceManager::SetInstanceDataValue(eInfoDataType eInfoDataType, double dInfoValue) {
  InfoInstanceData* pInfoInstanceData = GetInstanceData(eInfoDataType);
  // A value that cannot be written as a number would make the stored record unreadable.
  if (!std::isfinite(dInfoValue)) return pInfoInstanceData ? pInfoInstanceData->INFO_VALUE() : 0;
  // The first report is stored before the rule is looked up, so a kind without a rule row still
  // gets its first value. The search above found no such kind, hence AddInstanceData cannot answer
  // null here.
  if (!pInfoInstanceData) {
    auto pNew = CreateInstanceData();
    pNew->INFO_DATA_TYPE(eInfoDataType);
    pNew->INFO_VALUE(dInfoValue);
    return AddInstanceData(std::move(pNew))->INFO_VALUE();
  }
  stInfoData infoData;
  if (!InfoManager::Instance()->GetInfoData(eInfoDataType, infoData)) return pInfoInstanceData->INFO_VALUE();
  // With 120 stored, MAX keeps 120 for a report of 95 and takes a report of 130, while ADD turns a
  // report of 5 into 125.
  switch (infoData.VALUE_TYPE) {
    case eInfoValueType::MAX:
      if (dInfoValue > pInfoInstanceData->INFO_VALUE()) pInfoInstanceData->INFO_VALUE(dInfoValue);
      break;
    case eInfoValueType::ADD: {
      const double dSum = pInfoInstanceData->INFO_VALUE() + dInfoValue;
      // Two finite numbers can still sum to infinity, as 1e308 and 1e308 do; the stored total then
      // stays.
      if (std::isfinite(dSum)) pInfoInstanceData->INFO_VALUE(dSum);
      break;
    }
    case eInfoValueType::NONE:
      break;
  }
  return pInfoInstanceData->INFO_VALUE();
}

void InfoInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  for (auto it = m_dicInfoInstanceData.begin(); it != m_dicInfoInstanceData.end(); ++it) {
    if ((*it)->UNIQUE_ID() != lUniqueID) continue;
    // Erasing invalidates the iterator, so the loop must end here rather than step on.
    m_dicInfoInstanceData.erase(it);
    _AddDeleteData(lUniqueID);
    return;
  }
}

// The pointers are borrowed. They survive growth of the list, as the records sit on the heap, but
// not removal of their record.
std::vector<BaseInstanceData*> InfoInstanceManager::GetInstanceDataList() const {
  std::vector<BaseInstanceData*> list;
  list.reserve(m_dicInfoInstanceData.size());
  for (const auto& pData : m_dicInfoInstanceData) list.push_back(pData.get());
  return list;
}

BaseInstanceData* InfoInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetInstanceData(lUniqueID); }

BaseInstanceData* InfoInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<InfoInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Runs after Parse, since the parsed node may carry an "ID" of its own.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void InfoInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

bool InfoInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  using G = VornaGlobal;
  // Columns 1, 2 and 3 hold the id, the kind number and the value text; a shorter row is refused
  // before they are read.
  if (listRow.size() < 4) return false;
  return ReadData(G::GetLong(_RowColumn(listRow, 1)), static_cast<eInfoDataType>(G::GetInteger(_RowColumn(listRow, 2))),
                  G::GetString(_RowColumn(listRow, 3))) != nullptr;
}
