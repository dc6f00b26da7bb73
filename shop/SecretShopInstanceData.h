#pragma once
// The player's secret shop: three generations of product lists (current, next, after next) that
// roll forward after a number of campaign stage clears, and the clears counted since the last roll.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceData.h"
#include "shop/SecretShopTemplateManager.h"

class ShopTemplateData;

enum class eRedPointType : int32_t { NO = 0, YES = 1 };

// One listed product; a drawn entry starts unbought.
struct stSecretShopData {
  std::string SHOP_TKEY;
  double SHOP_COUNT = 0;
  int32_t BUY_COUNT = 0;
  // {"SHOP_TKEY", "SHOP_COUNT", "BUY_COUNT"}; missing keys read as "" or 0.
  json::NodePtr ToDictionary() const;
  static stSecretShopData Parse(const json::NodePtr& dicData);
};

template <class R>
class RecordSchema;

class SecretShopInstanceData : public BaseInstanceData {
 public:
  SecretShopInstanceData() = default;
  explicit SecretShopInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::SECRET_SHOP_DATA; }

  // Every setter marks the record.
  eSecretShopDataType SECRET_SHOP_DATA_TYPE() const { return m_eSecretShopDataType; }
  void SECRET_SHOP_DATA_TYPE(eSecretShopDataType eType) {
    m_eSecretShopDataType = eType;
    MODIFIER(true);
  }
  const std::string& PACKAGE_NAME() const { return m_strPackageName; }
  void PACKAGE_NAME(std::string strName) {
    m_strPackageName = std::move(strName);
    MODIFIER(true);
  }
  int64_t CONDITION_VALUE() const { return m_lConditionValue; }
  void CONDITION_VALUE(int64_t lValue) {
    m_lConditionValue = lValue;
    MODIFIER(true);
  }
  eRedPointType REDPOINT_TYPE() const { return m_eRedPointType; }
  void RefreshRedPointCondition(eRedPointType eType) {
    m_eRedPointType = eType;
    MODIFIER(true);
  }
  const std::vector<stSecretShopData>& LIST_SECRET_SHOP_DATA() const { return m_listCurrent; }
  const std::vector<stSecretShopData>& LIST_NEXT_SECRET_SHOP_DATA() const { return m_listNext; }
  const std::vector<stSecretShopData>& LIST_AFTER_NEXT_SECERT_SHOP_DATA() const { return m_listAfterNext; }

  void IncreaseConditionValue() { CONDITION_VALUE(m_lConditionValue + 1); }
  void JumpConditionValue(int32_t nStages) { CONDITION_VALUE(m_lConditionValue + nStages); }
  // The clears the template in force asks for are counted; false while no template is in force.
  bool IsCompleteCondition() const;
  // With a template the counter starts again; with none nothing happens.
  void InitConditionValue(const SecretShopTemplateData* pTemplate);
  // Each list moves forward into the place emptied before it, and every empty list is drawn from
  // the template's loot table; a list still holding products is never redrawn.
  void RefreshShopList(const SecretShopTemplateData* pTemplate, int32_t nAccountLevel);
  // The first entry of the current list for the product, sold or not; null for none.
  const stSecretShopData* GetSecretProductData(std::string_view strShopKey) const;
  // The first entry of the current list for the product still on sale; null for none.
  const stSecretShopData* GetUnsoldProductData(std::string_view strShopKey) const;
  // That entry becomes sold (its counts one up); false, and nothing changed, for a null product or
  // when the current list holds no unsold entry of it.
  bool BuyRefreshListData(const ShopTemplateData* pProduct);

  static const RecordSchema<SecretShopInstanceData>& FIELDS();

  // {"ID", "TYPE", "CON_V", "PACKAGE_NAME", "REDPOINT_TYPE", and "SHOP_DATA", "NEXT_SHOP_DATA",
  // "AFTER_NEXT_SHOP_DATA" for the lists that hold products}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, the kind, the count, the red point, the three lists
  // as JSON arrays (empty text for an empty one) and the package name, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  // A list whose key is absent is left as it was.
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  eSecretShopDataType m_eSecretShopDataType = eSecretShopDataType::ZOZIZ_SECRET;
  std::string m_strPackageName;
  int64_t m_lConditionValue = 0;
  eRedPointType m_eRedPointType = eRedPointType::NO;
  std::vector<stSecretShopData> m_listCurrent;
  std::vector<stSecretShopData> m_listNext;
  std::vector<stSecretShopData> m_listAfterNext;
};
