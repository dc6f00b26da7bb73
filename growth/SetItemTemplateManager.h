#pragma once
// The weapon sets ("SET_ITEM_TEMPLATE"): the team bonus rows of each set, grouped by how many set
// weapons they need.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/BaseTemplateManager.h"
#include "data/FactorTable.h"
#include "data/SetItemInfo.h"
#include "data/StatType.h"

struct stSetItemStat {
  int32_t SET_INDEX = 0;  // set weapons needed
  eStatType STAT_TYPE{};
  double SEED = 0;
  double CORRECTION = 0;

  double GetCalcStat(int32_t nAvgLevel) const { return SEED * CORRECTION * nAvgLevel; }
};

class SetItemTemplateData : public BaseTemplateData {
 public:
  using StatList = std::vector<stSetItemStat>;

  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  // SET_INDEX -> its rows, in the order each SET_INDEX is first met.
  const std::vector<std::pair<int32_t, StatList>>& DIC_STAT_VALUE() const { return m_dicStatValue; }
  // The rows of SET_INDEX n, or null.
  const StatList* GetSetIndexStat(int32_t nSetIndex) const;
  // Adds the bonus of every step the worn count reaches, each row at the mean level of that
  // step's best weapons, as plus values. Sorts the info's levels. True when a row was added.
  bool GetMakeFactorTable(stSetItemInfo& setItemInfo, FactorTable& factorTable) const;

 private:
  std::vector<std::pair<int32_t, StatList>> m_dicStatValue;
};

class SetItemTemplateManager : public BaseTemplateManager<SetItemTemplateManager, SetItemTemplateData> {
 public:
  void InitData() override;

  void _LoadSetItemTemplate(const std::string& textAsset) { _LoadGroupDictionary(textAsset); }
};
