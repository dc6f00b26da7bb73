#pragma once
// The altars ("ALTAR_TEMPLATE"): what each altar produces, its showcase asset, and the curves and
// upgrade-cost keys of its storage and production rate.

#include <cstdint>
#include <string>

#include "data/BaseTemplateManager.h"

class AltarTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& NAME() const { return m_strName; }
  const std::string& PREFAB_ALTAR() const { return m_strPrefabAltar; }
  const std::string& BUNDLE_NAME() const { return m_strBundleName; }
  const std::string& TARGET_ITEM_TKEY() const { return m_strTargetItemTKey; }
  const std::string& STORAGE_UPGRADE_COST() const { return m_strStorageUpgradeCost; }
  int64_t STORAGE_SEED() const { return m_lStorageSeed; }
  float STORAGE_PER() const { return m_fStoragePer; }
  const std::string& MAKE_UPGRADE_COST() const { return m_strMakeUpgradeCost; }
  int64_t MAKE_SEED() const { return m_lMakeSeed; }
  float MAKE_PER() const { return m_fMakePer; }

  // Capacity and items per minute at a level, with a percent bonus.
  double GetStorage(int32_t nLevel, double dAddPer) const;
  double GetMakePerMin(int32_t nLevel, double dAddPer) const;

 private:
  std::string m_strName;
  std::string m_strPrefabAltar;
  std::string m_strBundleName;
  std::string m_strTargetItemTKey;
  std::string m_strStorageUpgradeCost;
  int64_t m_lStorageSeed = 0;
  float m_fStoragePer = 0;
  std::string m_strMakeUpgradeCost;
  int64_t m_lMakeSeed = 0;
  float m_fMakePer = 0;
};

class AltarTemplateManager : public BaseTemplateManager<AltarTemplateManager, AltarTemplateData> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText) { _LoadDefaultDictionary(strText); }
};
