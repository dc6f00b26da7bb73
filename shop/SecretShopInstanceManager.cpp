/*
 * Keeps one user's secret shop records in a dictionary keyed by unique id, while insertion goes
 * through a check that allows one record per shop kind. Stage clears only raise the counters;
 * ChangeShopData, called afterwards, turns a full counter into a roll of the lists.
 * RefreshSecretPackage is the other path to new lists: it compares the held record with the
 * template in force and replaces it as a whole. Records from the store, from file rows and from
 * answers are parsed first and then take the same insertion path.
 */
#include "shop/SecretShopInstanceManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "data/RecordFields.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"

namespace {

// How many different secret-shop products one draw of the loot table can list at most.
size_t DistinctSecretProducts(std::string_view strPackageName) {
  const ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(strPackageName);
  if (!pPackage) return 0;
  std::set<std::string> setKeys;
  for (const stItemPackageInfo* pInfo : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
    // The set counts a product once however many rows carry it: rows for A, A and B give 2.
    if (pInfo && pInfo->PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_SECRET_SHOP) setKeys.insert(pInfo->DATA_KEY);
  }
  return setKeys.size();
}

}  // namespace

bool SecretShopInstanceManager::AddInstanceData(std::unique_ptr<SecretShopInstanceData> pData) {
  // The dictionary is keyed by id, so the one-per-kind rule has to be checked here: a record of a
  // held kind is refused even under a new id.
  if (!pData || GetInstanceData(pData->SECRET_SHOP_DATA_TYPE())) return false;
  // Read before the call, because arguments are evaluated in no fixed order and pData may already
  // be moved from.
  const int64_t lUniqueID = pData->UNIQUE_ID();
  return m_dicSecretShopInstanceData.Add(lUniqueID, std::move(pData));
}

SecretShopInstanceData* SecretShopInstanceManager::AddInstanceData(eSecretShopDataType eType) {
  if (SecretShopInstanceData* pHeld = GetInstanceData(eType)) return pHeld;
  auto pData = std::make_unique<SecretShopInstanceData>();
  pData->SECRET_SHOP_DATA_TYPE(eType);
  SecretShopInstanceData* pAdded = pData.get();
  return AddInstanceData(std::move(pData)) ? pAdded : nullptr;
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
  // A scratch record that only carries the row over: it is written out as JSON and parsed again,
  // so a row passes the same steps as a stored record.
  SecretShopInstanceData data(0);
  return SecretShopInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}

BaseInstanceData* SecretShopInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<SecretShopInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Comes after Parse, so that the id is settled last, before the record is filed under it.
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
    // The template is looked up by the clock, so a window can close after the check above; rolls
    // already made still count in the result.
    if (!pTemplate) return bChanged;
    pData->InitConditionValue(pTemplate);
    pData->RefreshRedPointCondition(eRedPointType::YES);
    pData->RefreshShopList(pTemplate, nAccountLevel);
    bChanged = true;
  }
  return bChanged;
}

bool SecretShopInstanceManager::RefreshSecretPackage(const UserData& user) {
  const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
  // Nothing to build from: an empty record in its place would only be replaced again next pass.
  if (!pTemplate) return false;
  constexpr eSecretShopDataType eType = eSecretShopDataType::ZOZIZ_SECRET;
  if (const SecretShopInstanceData* pHeld = GetInstanceData(eType);
      pHeld && !pHeld->PACKAGE_NAME().empty() && pHeld->PACKAGE_NAME() == pTemplate->PACKAGE_NAME()) {
    // A negative count becomes 0 before the cast, which would otherwise make it a huge unsigned
    // number. With 6 wanted and 4 listed, a loot table of 5 different products keeps the record,
    // and one of 6 lets it be rebuilt.
    const size_t nWanted = static_cast<size_t>(std::max(pTemplate->PACKAGE_COUNT(), 0));
    // A list the loot table cannot fill would come out short again from every rebuild.
    if (pHeld->LIST_SECRET_SHOP_DATA().size() >= nWanted || DistinctSecretProducts(pTemplate->PACKAGE_NAME()) < nWanted)
      return false;
  }
  // The old record has to go first: AddInstanceData would hand it back, and RefreshShopList does
  // not redraw lists that still hold products.
  if (const SecretShopInstanceData* pHeld = GetInstanceData(eType)) RemoveInstanceData(pHeld->UNIQUE_ID());
  SecretShopInstanceData* pShop = AddInstanceData(eType);
  if (!pShop) return false;
  if (!pTemplate->PACKAGE_NAME().empty()) pShop->PACKAGE_NAME(pTemplate->PACKAGE_NAME());
  pShop->RefreshRedPointCondition(eRedPointType::YES);
  pShop->CONDITION_VALUE(0);
  pShop->RefreshShopList(pTemplate, user.GetAccountLevel());
  MODIFIER(true);
  return true;
}
