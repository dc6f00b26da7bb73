#pragma once
// The secret shop's rules ("SECRET_SHOP_TEMPLATE"): which loot table fills its lists in which
// window, how many stage clears bring a new list, and the price of a manual refresh.

#include <cstdint>
#include <string>

#include "core/ManagerBase.h"
#include "data/BaseTemplateManager.h"
#include "data/TemplateDate.h"

enum class eSecretShopDataType : int32_t { ZOZIZ_SECRET = 0 };

class SecretShopTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  // The table's own "DATA_TYPE" column is not used: every record is of the one shop kind.
  eSecretShopDataType DATA_TYPE() const { return eSecretShopDataType::ZOZIZ_SECRET; }
  eTemplateDateType DATE_TYPE() const { return m_Date.DATE_TYPE; }
  int64_t START_TIME() const { return m_Date.START_TIME; }
  int64_t END_TIME() const { return m_Date.END_TIME; }
  const stTemplateDate& DATE() const { return m_Date; }
  const std::string& PACKAGE_NAME() const { return m_strPackageName; }
  int32_t PACKAGE_COUNT() const { return m_nPackageCount; }
  int64_t REQUIRE_STAGE_CONDITION() const { return m_lRequireStageCondition; }

 private:
  stTemplateDate m_Date;
  std::string m_strPackageName;
  int32_t m_nPackageCount = 0;
  int64_t m_lRequireStageCondition = 0;
};

struct stSecretShopPublicData {
  std::string REFRESH_ITEM_TKEY;
  double REFRESH_ITEM_COUNT = 0;
};

class SecretShopTemplateManager : public BaseManager<SecretShopTemplateManager> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // The template in force at the server clock's now, or null.
  const SecretShopTemplateData* GetCurrentSecretShopTemplate() const;
  const stSecretShopPublicData& SECRET_SHOP_PUBLIC_DATA() const { return m_PublicData; }

 private:
  TemplateDateList<SecretShopTemplateData> m_listTemplateData;
  stSecretShopPublicData m_PublicData;
};
