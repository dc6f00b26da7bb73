#pragma once
// One user's shop purchase records and buy limits: at most one record per product, in the order
// the products were first bought.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "platform/common/DateTime.h"
#include "shop/ShopInstanceData.h"

class ShopInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::SHOP_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::SHOP_DATA; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicShopInstanceData.template ToList<BaseInstanceData>();
  }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;

  const InstanceDictionary<ShopInstanceData>& DIC_SHOP_INSTANCE_DATA() const { return m_dicShopInstanceData; }

  // A new record bound to the product with a fresh id; null for no product. Not added.
  static std::unique_ptr<ShopInstanceData> CreateInstanceData(const ShopTemplateData* pTemplate);
  // The added record; null for null or an id already held.
  ShopInstanceData* AddInstanceData(std::unique_ptr<ShopInstanceData> pShopData);
  ShopInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicShopInstanceData.Find(lUniqueID); }
  // The first record of that product key.
  ShopInstanceData* GetInstanceData(std::string_view strShopKey) const;
  // The id is owed to the store and the client as deleted when the record was held.
  void RemoveInstanceData(int64_t lUniqueID);
  // The daily, weekly and monthly products whose limit period changed since their last purchase
  // start a new period (no purchases, the period starts now); true when one did.
  bool RefreshShop();
  // A stored record: read, not owed to the store again, added.
  ShopInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }

  // The week a limit period falls in: weeks run Monday to Sunday, and 1 January starts a new one.
  static int AdjustedWeekOfYear(const DateTime& date);

 private:
  InstanceDictionary<ShopInstanceData> m_dicShopInstanceData;
};
