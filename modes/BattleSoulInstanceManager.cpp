/*
 * Makes a user's battle-soul runs and files them in the dictionary keyed by run id. The run
 * reaches the dictionary through AddInstanceData whether it is new, read from the store or taken
 * from an answer, so the duplicate check and the marking sit there. The two stored forms, JSON
 * text and table row, end in _ReadStored, which takes back the debt to the store. Finding a run by
 * template or by key is a walk through the dictionary, not an index.
 */
#include "modes/BattleSoulInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"
#include "modes/BattleSoulTemplateManager.h"

std::unique_ptr<BattleSoulInstanceData> BattleSoulInstanceManager::CreateInstanceData(
    const BattleSoulTemplateData* pTemplate) {
  if (!pTemplate) return nullptr;
  auto pData = std::make_unique<BattleSoulInstanceData>();
  // Binding the template also copies its key, so the run can be found by either.
  pData->TEMPLATE_DATA(pTemplate);
  return pData;
}

std::unique_ptr<BattleSoulInstanceData> BattleSoulInstanceManager::CreateInstanceData(
    int64_t lUniqueID, const BattleSoulTemplateData* pTemplate) {
  if (!pTemplate) return nullptr;
  auto pData = std::make_unique<BattleSoulInstanceData>(lUniqueID);
  pData->TEMPLATE_DATA(pTemplate);
  return pData;
}

BattleSoulInstanceData* BattleSoulInstanceManager::AddInstanceData(std::unique_ptr<BattleSoulInstanceData> pData) {
  // An id already held refuses the newcomer, which is then destroyed with its owner; the run held
  // stays as it was.
  if (!pData || m_dicInstanceData.Contains(pData->UNIQUE_ID())) return nullptr;
  pData->MODIFIER(true);
  // The id and the raw pointer are taken before the move, because pData is empty afterwards.
  const int64_t lUniqueID = pData->UNIQUE_ID();
  BattleSoulInstanceData* pAdded = pData.get();
  return m_dicInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

void BattleSoulInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

BattleSoulInstanceData* BattleSoulInstanceManager::GetInstanceData(const BattleSoulTemplateData* pTemplate) const {
  if (!pTemplate) return nullptr;
  for (const auto& [lUniqueID, pData] : m_dicInstanceData) {
    // Compares addresses, so a run whose template was not found is never returned here, though the
    // key search below can still return it.
    if (pData->TEMPLATE_DATA() == pTemplate) return pData.get();
  }
  return nullptr;
}

BattleSoulInstanceData* BattleSoulInstanceManager::GetInstanceData(std::string_view strTemplateKey) const {
  for (const auto& [lUniqueID, pData] : m_dicInstanceData) {
    if (pData->TEMPLATE_KEY() == strTemplateKey) return pData.get();
  }
  return nullptr;
}

BattleSoulInstanceData* BattleSoulInstanceManager::_ReadStored(std::unique_ptr<BattleSoulInstanceData> pData) {
  BattleSoulInstanceData* pAdded = AddInstanceData(std::move(pData));
  // Read from the store, so the store is owed nothing; the client still is.
  if (pAdded) pAdded->FRESH_DATA(false);
  return pAdded;
}

BattleSoulInstanceData* BattleSoulInstanceManager::ReadData(const std::string& strJsonData) {
  auto pData = std::make_unique<BattleSoulInstanceData>(0);
  pData->Parse(strJsonData);
  return _ReadStored(std::move(pData));
}

BattleSoulInstanceData* BattleSoulInstanceManager::ReadData(
    int64_t lUniqueID, const std::string& strTemplateKey, int64_t lDateTicks, int32_t nStage, int32_t nBuyCount,
    int32_t nRefreshCount, int32_t nResetCount, const std::string& strEnemyInfo, const std::string& strRestHP,
    const std::string& strRestEnemyHP, const std::string& strClearData) {
  // The leading 0 fills the user id column, which ReadRowRecord skips by starting at index 1.
  const std::vector<AnyValue> listRow = {AnyValue(int64_t{0}),    AnyValue(lUniqueID),      AnyValue(strTemplateKey),
                                         AnyValue(lDateTicks),    AnyValue(nStage),         AnyValue(nBuyCount),
                                         AnyValue(nRefreshCount), AnyValue(nResetCount),    AnyValue(strEnemyInfo),
                                         AnyValue(strRestHP),     AnyValue(strRestEnemyHP), AnyValue(strClearData)};
  return ReadRowRecord(listRow) ? GetInstanceData(lUniqueID) : nullptr;
}

bool BattleSoulInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  auto pData = std::make_unique<BattleSoulInstanceData>(0);
  if (!BattleSoulInstanceData::FIELDS().ReadRow(*pData, listRow, 1)) return false;
  return _ReadStored(std::move(pData)) != nullptr;
}

BaseInstanceData* BattleSoulInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<BattleSoulInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Comes after Parse, which may have read an id of its own from the value.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}
