#pragma once
// The shop catalogue: one record per product ("SHOP_TEMPLATE") and the shop's pages ("SHOP_LIST"):
// named product lists and the dated layouts that say which list each tab shows.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseTemplateManager.h"
#include "data/OrderedDictionary.h"
#include "data/TemplateDate.h"
#include "shop/ShopTabType.h"

enum class eShopBuyType : int32_t {
  NONE = 0,
  DAILY_COUNT = 1,
  WEEKLY_COUNT = 2,
  MONTHLY_COUNT = 3,
  SECRET_SHOP_COUNT = 4
};
enum class eShopBuyCostType : int32_t { ITEM = 0, ADS = 1, PURCHAGE = 2 };
// GOLD_1 ... GOLD_10 are the values 1 ... 10.
enum class eShopGoldType : int32_t { NONE = 0 };
enum class ePackageType : int32_t { NORMAL = 0, PACKAGE = 1 };

class ShopTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  eShopBuyType SHOP_BUY_TYPE() const { return m_eShopBuyType; }
  int64_t BUY_COUNT() const { return m_lBuyCount; }  // 0: no limit
  eShopBuyCostType BUY_COST_TYPE() const { return m_eBuyCostType; }
  const std::string& COST_ID() const { return m_strCostID; }
  double COST_COUNT() const { return m_dCostCount; }
  const std::string& PACKAGE_NAME() const { return m_strPackageName; }
  int32_t PACKAGE_COUNT() const { return m_nPackageCount; }
  const std::vector<std::string>& LIST_DAILY_PASS_TKEY() const { return m_listDailyPassTKey; }
  const std::vector<std::string>& LIST_CHAR_TKEY() const { return m_listCharTKey; }
  const std::string& CHAR_REWARD_ITEM_TKEY() const { return m_strCharRewardItemTKey; }
  double CHAR_REWARD_ITEM_COUNT() const { return m_dCharRewardItemCount; }
  const std::string& NAME() const { return m_strName; }
  const std::string& ICON() const { return m_strIcon; }
  const std::string& DESC() const { return m_strDesc; }
  int32_t SIZE() const { return m_nSize; }
  int32_t BADGE() const { return m_nBadge; }
  eShopGoldType GOLD_TYPE() const { return m_eGoldType; }
  int32_t RENEWAL_VERSION() const { return m_nRenewalVersion; }
  const std::string& RENEWAL_REWARD_TKEY() const { return m_strRenewalRewardTKey; }
  double RENEWAL_REWARD_COUNT() const { return m_dRenewalRewardCount; }
  int32_t REQUIRE_ACCOUNT_LEVEL() const { return m_nRequireAccountLevel; }
  int32_t REQUIRE_MAX_ACCOUNT_LEVEL() const { return m_nRequireMaxAccountLevel; }  // 0: no maximum
  int32_t INIT_COUNT() const { return m_nInitCount; }
  const std::string& INIT_REQUIRE_TKEY() const { return m_strInitRequireTKey; }
  double INIT_REQUIRE_COUNT() const { return m_dInitRequireCount; }

 private:
  eShopBuyType m_eShopBuyType = eShopBuyType::NONE;
  int64_t m_lBuyCount = 0;
  eShopBuyCostType m_eBuyCostType = eShopBuyCostType::ITEM;
  std::string m_strCostID;
  double m_dCostCount = 0;
  std::string m_strPackageName;
  int32_t m_nPackageCount = 0;
  std::vector<std::string> m_listDailyPassTKey;
  std::vector<std::string> m_listCharTKey;
  std::string m_strCharRewardItemTKey;
  double m_dCharRewardItemCount = 0;
  std::string m_strName;
  std::string m_strIcon;
  std::string m_strDesc;
  int32_t m_nSize = 0;
  int32_t m_nBadge = 0;
  eShopGoldType m_eGoldType = eShopGoldType::NONE;
  int32_t m_nRenewalVersion = 0;
  std::string m_strRenewalRewardTKey;
  double m_dRenewalRewardCount = 0;
  int32_t m_nRequireAccountLevel = 0;
  int32_t m_nRequireMaxAccountLevel = 0;
  int32_t m_nInitCount = 0;
  std::string m_strInitRequireTKey;
  double m_dInitRequireCount = 0;
};

// "GOLD_1" ... "GOLD_10" give their number; any other text gives NONE.
eShopGoldType ParseShopGoldType(std::string_view strName);

struct stShopListData {
  std::string TAB_KEY;  // an eShopTabType name
  std::string SHOP_EVENT_PREFAB;
  std::string SHOP_TEMPLATE_KEY;
  std::string SHOP_TEMPLATE_KEY_2;
  std::string SHOP_TEMPLATE_KEY_3;
  ePackageType PACKAGE_TYPE = ePackageType::NORMAL;
};

struct ShopListData {
  std::vector<stShopListData> LIST_SHOP_TEMPLATE_KEY;
};

// One layout: which list each tab shows while it is in force.
struct ShopDateData {
  stTemplateDate DATE;
  std::map<eShopTabType, std::string> DIC_TAB_LIST;
  // "" for a tab the layout does not name.
  std::string GetTabList(eShopTabType eType) const;
  std::string GetTabList(std::string_view strTabName) const;
};

class ShopTemplateManager : public BaseTemplateManager<ShopTemplateManager, ShopTemplateData> {
 public:
  void InitData() override;
  void _LoadShopTemplate(const std::string& strText) { _LoadDefaultDictionary(strText); }
  void _LoadShopList(const std::string& strText);

  // Null for "" and unknown keys.
  const ShopListData* GetShopListData(std::string_view strKey) const;
  // The layout in force at the server clock's now, or null without any layout.
  const ShopDateData* GetCurrentDateShopListData() const;

 private:
  OrderedDictionary<std::unique_ptr<ShopListData>> m_dicShopListData;
  TemplateDateList<ShopDateData> m_listShopDateData;
};
