#pragma once
// Level bonus sheets ("LEVEL_BONUS_SHEET"): a stat bonus at every level that is a multiple of a
// step, each level counted once, by the largest listed step that divides it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"
#include "data/StatType.h"
#include "platform/json/Json.h"

struct stLevelBonusData {
  int32_t MULTIPLE = 0;  // the level step
  eStatType STAT_TYPE = eStatType::DAMAGE_WEIGHT_PER;
  float STAT_VALUE = 0;                          // bonus per counted level
  std::vector<int32_t> LIST_DUPLICATE_MULTIPLE;  // larger steps of the sheet that this step divides
};

class LevelBonusSheet {
 public:
  // nodeData: an array of {"STAT_NAME", "MULTIPLE", "VALUE"}; anything else gives an empty
  // sheet. A row whose stat name is not exact is skipped; a step listed twice is logged and
  // skipped, the first row kept.
  LevelBonusSheet(std::string strKey, const json::NodePtr& nodeData);

  const std::string& KEY() const { return m_strKey; }
  // Rows by step, largest first.
  const std::map<int32_t, stLevelBonusData, std::greater<int32_t>>& DIC_LEVEL_BONUS_DATA() const {
    return m_dicLevelBonusData;
  }

  // Adds the sheet's bonus at nLevel to the stats that dicData holds; others are not added.
  void ApplyBonus(StatDictionary& dicData, int32_t nLevel);

 private:
  std::string m_strKey;
  std::map<int32_t, stLevelBonusData, std::greater<int32_t>> m_dicLevelBonusData;
  std::unordered_map<int32_t, int64_t> m_dicTemp;  // step -> levels it counted; empty between calls
};

// Not made at start-up and consulted by no stat computation yet; made on first access.
class LevelBonusTable : public BaseManager<LevelBonusTable> {
 public:
  void InitData() override;
  // A root that is not an object, or a sheet key listed twice, is logged; the first sheet stays.
  void _LoadLevelBonusSheet(const std::string& strText);
  // Null for "" and for keys not loaded.
  LevelBonusSheet* GetLevelBonusSheet(std::string_view strLevelBonusSheetName) const;

 private:
  OrderedDictionary<std::unique_ptr<LevelBonusSheet>> m_dicBonusSheet;
};
