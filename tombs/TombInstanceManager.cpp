#include "tombs/TombInstanceManager.h"

#include <algorithm>
#include <cstdint>

#include "core/VornaGlobal.h"
#include "data/RecordFields.h"
#include "tombs/TombTemplateManager.h"

bool TombInstanceManager::AddInstanceData(std::unique_ptr<TombInstanceData> pTombData) {
  if (!pTombData) return false;
  const int64_t lUniqueID = pTombData->UNIQUE_ID();
  return m_dicTombInstanceData.Add(lUniqueID, std::move(pTombData));
}

bool TombInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (!m_dicTombInstanceData.Remove(lUniqueID)) return false;
  _AddDeleteData(lUniqueID);
  return true;
}

bool TombInstanceManager::ReadData(const std::string& strText) {
  auto pTombData = std::make_unique<TombInstanceData>();
  pTombData->Parse(strText);
  pTombData->FRESH_DATA(false);
  return AddInstanceData(std::move(pTombData));
}

TombInstanceData* TombInstanceManager::AddInstanceData(const TombTemplateData* pTemplate, int32_t nAccountLevel) {
  if (!pTemplate) return nullptr;
  auto pTombData = std::make_unique<TombInstanceData>();
  pTombData->TOMB_TEMPLATE_KEY(pTemplate->KEY());
  pTombData->ACCOUNT_LEVEL(nAccountLevel);
  TombInstanceData* pAdded = pTombData.get();
  return AddInstanceData(std::move(pTombData)) ? pAdded : nullptr;
}

int32_t TombInstanceManager::GetRestCount() const {
  const TombPublicData* pPublic = TombTemplateManager::Instance()->GetTombPublicData();
  const int64_t lBase = pPublic ? pPublic->GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT) : 0;
  const int64_t lAdd = pPublic ? pPublic->GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT_ADD) : 0;
  int64_t lWaiting = 0;
  for (const auto& [lUniqueID, pTombData] : m_dicTombInstanceData) {
    if (pTombData->TARGET_PILLAGER().empty()) ++lWaiting;
  }
  // Table values times a stored level: kept in range rather than wrapped.
  const int64_t lRest = lBase + lAdd * m_nStorageLevel - lWaiting;
  return static_cast<int32_t>(std::clamp<int64_t>(lRest, INT32_MIN, INT32_MAX));
}

BaseInstanceData* TombInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetInstanceData(lUniqueID); }

BaseInstanceData* TombInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<TombInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  KeepAnswerID(*pData, lUniqueID);
  TombInstanceData* pTomb = pData.get();
  return AddInstanceData(std::move(pData)) ? pTomb : nullptr;
}

void TombInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

bool TombInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  TombInstanceData data(0);
  return TombInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}

stDBStatement TombInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?,?,?)";
  statement.PARAMS = {AnyValue(lUserID), AnyValue(int32_t{0}), AnyValue(m_nStorageLevel), AnyValue(int32_t{0})};
  return statement;
}

void TombInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  m_nStorageLevel = VornaGlobal::GetInteger(_RowColumn(listRow, 2));
  MODIFIER(true);
}
