/*
 * Answers lookups for formulas from ordered maps and gives a neutral answer for whatever is
 * missing: a calculation id without a routine fails, and a size pair without a factor multiplies
 * by 1. The reward list holds borrowed template pointers, so the templates must outlive it.
 */
#include "data/BaseFormula.h"

#include "data/RewardPackageManager.h"

void FormulaDataSet::InitReward(const std::vector<std::string>* arrRewardPackage) {
  LIST_REWARD_PACKAGE.clear();
  if (!arrRewardPackage) return;
  const RewardPackageManager* pManager = RewardPackageManager::Instance();
  for (const std::string& strKey : *arrRewardPackage) {
    if (const RewardPackageTemplate* pTemplate = pManager->GetPackageTemplate(strKey)) {
      LIST_REWARD_PACKAGE.push_back(pTemplate);
    }
  }
}

float FormulaCharacterSize::GetValue(eCharacterSizeType eTargetSize) const {
  const auto it = m_dicValue.find(eTargetSize);
  return it == m_dicValue.end() ? 1.0f : it->second;
}

bool BaseFormula::GetCalc(const stFormulaCalcData& calcData, eFormulaCalcType eCalcType,
                          stFormulaReturnValue& outResult) {
  // Reset before the lookup, so a failed call cannot leave the caller holding an earlier result.
  outResult = stFormulaReturnValue{};
  const auto it = m_dicCalcFormula.find(eCalcType);
  // An id registered with an empty routine fails here, although HasCalc reports it as present.
  if (it == m_dicCalcFormula.end() || !it->second) return false;
  return it->second(calcData, outResult);
}

void CombatFormula::AddFormulaTable(std::string_view strTableName, const FormulaCharacterSizeTable& table) {
  if (strTableName != CHARACTER_SIZE_TABLE) return;
  // Replaces the whole table: rows missing from a later load are gone, not merged.
  m_dicCharacterSize = table;
}

float CombatFormula::GetSizeFactor(eCharacterSizeType eAttackerSize, eCharacterSizeType eTargetSize) const {
  const auto it = m_dicCharacterSize.find(eAttackerSize);
  return it == m_dicCharacterSize.end() ? 1.0f : it->second.GetValue(eTargetSize);
}
