/*
 * Holds a user's purchase records by id, finds them by product key and starts new limit periods.
 * Records enter from the store through ReadData, from a server answer through AddAnswerRecord, or
 * from a purchase through CreateInstanceData, and each path ends in AddInstanceData, which owns
 * the duplicate check. Removal has two forms: only RemoveInstanceData notes the id as deleted.
 */
#include "shop/ShopInstanceManager.h"

#include <algorithm>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "shop/ShopTemplateManager.h"

std::unique_ptr<ShopInstanceData> ShopInstanceManager::CreateInstanceData(const ShopTemplateData* pTemplate) {
  if (!pTemplate) return nullptr;
  auto pData = std::make_unique<ShopInstanceData>();
  pData->SHOP_TEMPLATE(pTemplate);
  return pData;
}

ShopInstanceData* ShopInstanceManager::AddInstanceData(std::unique_ptr<ShopInstanceData> pShopData) {
  if (!pShopData) return nullptr;
  // The id and the raw pointer are taken before the move, which leaves pShopData empty.
  const int64_t lUniqueID = pShopData->UNIQUE_ID();
  ShopInstanceData* pAdded = pShopData.get();
  return m_dicShopInstanceData.Add(lUniqueID, std::move(pShopData)) ? pAdded : nullptr;
}

ShopInstanceData* ShopInstanceManager::GetInstanceData(std::string_view strShopKey) const {
  for (const auto& [lUniqueID, pShopData] : m_dicShopInstanceData) {
    // The key is compared rather than the product pointer, so a record whose product is gone is
    // still found.
    if (pShopData->TEMPLATE_KEY() == strShopKey) return pShopData.get();
  }
  return nullptr;
}

void ShopInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicShopInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

int ShopInstanceManager::AdjustedWeekOfYear(const DateTime& date) {
  const int nWeek = VornaGlobal::GetWeekOfYear(date);
  // A Sunday is counted back into the week before it: if GetWeekOfYear gives 10, the result is 9.
  // The lower bound keeps a Sunday in week 1 from becoming week 0.
  return date.DayOfWeek() == 0 ? std::max(1, nWeek - 1) : nWeek;
}

bool ShopInstanceManager::RefreshShop() {
  const DateTime now = VornaTimeManager::Instance()->NOW();
  bool bReset = false;
  for (const auto& [lUniqueID, pShopData] : m_dicShopInstanceData) {
    const ShopTemplateData* pTemplate = pShopData->SHOP_TEMPLATE();
    if (!pTemplate) continue;
    const DateTime last(pShopData->LAST_BUY_TICKS());
    bool bSamePeriod = true;
    switch (pTemplate->SHOP_BUY_TYPE()) {
      case eShopBuyType::DAILY_COUNT:
        bSamePeriod = last.Date() == now.Date();
        break;
      case eShopBuyType::WEEKLY_COUNT:
        // Week numbers repeat every year, so the year must match too.
        bSamePeriod = last.Year() == now.Year() && AdjustedWeekOfYear(last) == AdjustedWeekOfYear(now);
        break;
      case eShopBuyType::MONTHLY_COUNT:
        bSamePeriod = last.Year() == now.Year() && last.Month() == now.Month();
        break;
      default:
        // This continues the record loop, so products of other buy types keep their count for
        // good.
        continue;
    }
    if (bSamePeriod) continue;
    pShopData->BUY_COUNT(0);
    // Moving the tick to now puts the record inside the current period, so a second call on the
    // same day finds nothing to reset.
    pShopData->LAST_BUY_TICKS(now.Ticks());
    bReset = true;
  }
  return bReset;
}

ShopInstanceData* ShopInstanceManager::ReadData(const std::string& strJsonData) {
  auto pShopData = std::make_unique<ShopInstanceData>();
  if (!pShopData->Parse(strJsonData)) return nullptr;
  pShopData->FRESH_DATA(false);
  return AddInstanceData(std::move(pShopData));
}

BaseInstanceData* ShopInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  if (!value || !value->IsObject()) return nullptr;
  auto pData = std::make_unique<ShopInstanceData>(lUniqueID);
  pData->ParseFromServer(value);
  // The schema includes the id, so reading the body can overwrite the one given to the
  // constructor; it is put back before the record is added under it.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void ShopInstanceManager::ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) {
  if (auto* pShopData = dynamic_cast<ShopInstanceData*>(&data)) pShopData->ParseFromServer(value);
}

void ShopInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) {
  if (m_dicShopInstanceData.Remove(lUniqueID)) return;
}
