#include "shop/SecretShopInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

bool SecretShopInstanceManager::AddInstanceData(std::unique_ptr<SecretShopInstanceData> pData) {
  if (!pData || GetInstanceData(pData->SECRET_SHOP_DATA_TYPE())) return false;
  const int64_t lUniqueID = pData->UNIQUE_ID();
  return m_dicSecretShopInstanceData.Add(lUniqueID, std::move(pData));
}

SecretShopInstanceData* SecretShopInstanceManager::GetInstanceData(eSecretShopDataType eType) const {
  for (const auto& [lUniqueID, pData] : m_dicSecretShopInstanceData) {
    if (pData->SECRET_SHOP_DATA_TYPE() == eType) return pData.get();
  }
  return nullptr;
}

void SecretShopInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicSecretShopInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

bool SecretShopInstanceManager::ReadStoreRecord(const std::string& strJsonData) {
  auto pData = std::make_unique<SecretShopInstanceData>();
  if (!pData->Parse(strJsonData)) return false;
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

bool SecretShopInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  SecretShopInstanceData data(0);
  return SecretShopInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}

BaseInstanceData* SecretShopInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<SecretShopInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  KeepAnswerID(*pData, lUniqueID);
  SecretShopInstanceData* pAdded = pData.get();
  return AddInstanceData(std::move(pData)) ? pAdded : nullptr;
}

void SecretShopInstanceManager::IncreaseStageValue() {
  for (const auto& [lUniqueID, pData] : m_dicSecretShopInstanceData) pData->IncreaseConditionValue();
}

void SecretShopInstanceManager::JumpStageValue(int32_t nStages) {
  for (const auto& [lUniqueID, pData] : m_dicSecretShopInstanceData) pData->JumpConditionValue(nStages);
}

bool SecretShopInstanceManager::ChangeShopData(int32_t nAccountLevel) {
  bool bChanged = false;
  for (const auto& [lUniqueID, pData] : m_dicSecretShopInstanceData) {
    if (!pData->IsCompleteCondition()) continue;
    const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
    if (!pTemplate) return bChanged;
    pData->InitConditionValue(pTemplate);
    pData->RefreshRedPointCondition(eRedPointType::YES);
    pData->RefreshShopList(pTemplate, nAccountLevel);
    bChanged = true;
  }
  return bChanged;
}
