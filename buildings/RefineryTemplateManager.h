#pragma once
// The refinery ("REFINERY_TEMPLATE"): its production lines with their costs and timings, the
// recipes every line can run, and the level from which the boost mode opens.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseTemplateManager.h"
#include "data/OrderedDictionary.h"

class RefineryTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& UPGRADE_COST_TKEY() const { return m_strUpgradeCostTKey; }
  const std::string& COST_ITEM_TKEY() const { return m_strCostItemTKey; }
  double COST_ITEM_COUNT() const { return m_dCostItemCount; }
  double REFINERY_TIME() const { return m_dRefineryTime; }  // minutes per run
  double LEVEL_ADD() const { return m_dLevelAdd; }
  double LEVEL_ADD_UP() const { return m_dLevelAddUp; }
  double DECREASE_PER() const { return m_dDecreasePer; }
  const std::string& OPEN_CONDITION() const { return m_strOpenCondition; }
  const std::string& BUY_COST_TKEY() const { return m_strBuyCostTKey; }
  double BUY_COST_COUNT() const { return m_dBuyCostCount; }
  const std::string& NAME() const { return m_strName; }

 private:
  std::string m_strUpgradeCostTKey;
  std::string m_strCostItemTKey;
  double m_dCostItemCount = 0;
  double m_dRefineryTime = 0;
  double m_dLevelAdd = 0;
  double m_dLevelAddUp = 0;
  double m_dDecreasePer = 0;
  std::string m_strOpenCondition;
  std::string m_strBuyCostTKey;
  double m_dBuyCostCount = 0;
  std::string m_strName;
};

class RefineTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& MAKE_ITEM_TKEY() const { return m_strMakeItemTKey; }
  double MAKE_ITEM_COUNT() const { return m_dMakeItemCount; }
  double MAKE_ITEM_COUNT_UP() const { return m_dMakeItemCountUp; }

 private:
  std::string m_strMakeItemTKey;
  double m_dMakeItemCount = 0;
  double m_dMakeItemCountUp = 0;
};

// A line's mode: from the boost level on, ON makes more per run at a higher cost and runs faster.
enum class eBoostMode : int32_t { OFF = 0, ON = 1 };

struct RefineryPublicData {
  int32_t DECREASE_LEVEL_START = 0;
};

class RefineryTemplateManager : public BaseManager<RefineryTemplateManager> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // Null for "" and unknown keys.
  const RefineryTemplateData* GetRefineryTemplateData(std::string_view strKey) const;
  const RefineTemplateData* GetRefineTemplateData(std::string_view strKey) const;
  // The recipes in table order; null past the end.
  const RefineTemplateData* GetRefineTemplateData(int32_t nIndex) const;
  int32_t GetRefineCount() const { return static_cast<int32_t>(m_listRefineTemplateData.size()); }
  const OrderedDictionary<std::unique_ptr<RefineryTemplateData>>& DIC_REFINERY_TEMPLATE_DATA() const {
    return m_dicRefineryTemplateData;
  }
  const RefineryPublicData& REFINERY_PUBLIC_DATA() const { return m_PublicData; }
  // The recipe's product per run in that mode; 0 for another mode or no recipe.
  static double GetMakeItemCount(eBoostMode eMode, const RefineTemplateData* pRefine);

 private:
  OrderedDictionary<std::unique_ptr<RefineryTemplateData>> m_dicRefineryTemplateData;
  OrderedDictionary<std::unique_ptr<RefineTemplateData>> m_dicRefineTemplateData;
  std::vector<const RefineTemplateData*> m_listRefineTemplateData;
  RefineryPublicData m_PublicData;
};
