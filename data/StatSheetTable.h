#pragma once
// All stat sheets of the game by key ("STAT_SHEET"), and whether a value added to a stat is
// summed or multiplied ("STAT_FORMULA").

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "data/BaseStatSheet.h"
#include "data/OrderedDictionary.h"
#include "data/StatType.h"

class StatSheetTable : public BaseManager<StatSheetTable> {
 public:
  StatSheetTable();

  void InitData() override;

  // A text that is not JSON, or whose root is not an object, adds nothing. A sheet key or a
  // formula stat met a second time is logged and skipped: the first one stays and reading goes on.
  void _LoadSheetData(const std::string& strText);
  void _LoadStatFormula(const std::string& strText);

  // Null for "" and for keys not loaded.
  const BaseStatSheet* GetStatSheet(std::string_view strKey) const;
  // PLUS for a stat that "STAT_FORMULA" does not list.
  eStatFormulaType GetStatFormulaType(eStatType eStat) const;

  size_t GetStatSheetCount() const { return m_dicStatSheet.Size(); }

 private:
  OrderedDictionary<std::unique_ptr<BaseStatSheet>> m_dicStatSheet;
  std::array<eStatFormulaType, STAT_TYPE_COUNT> m_arrFormulaType{};
  std::array<bool, STAT_TYPE_COUNT> m_arrFormulaListed{};
};
