#pragma once
// A formula set: calculation ids mapped to their routines, plus the data shared by all sets.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CharacterTypes.h"
#include "data/FormulaTypes.h"

class RewardPackageTemplate;

// Data shared by the sets. The reward calculations look their curves up themselves; this list is
// kept for callers that want a stage's curves resolved once.
class FormulaDataSet {
 public:
  std::vector<const RewardPackageTemplate*> LIST_REWARD_PACKAGE;

  // Clears the list, then appends the curve of every non-empty key the reward package manager
  // knows, in the order of the stage's reward-package keys.
  void InitReward(const std::vector<std::string>* arrRewardPackage);
};

// One attacker size's damage factors against each target size.
class FormulaCharacterSize {
 public:
  explicit FormulaCharacterSize(eCharacterSizeType eSize = eCharacterSizeType::NONE) : KEY_SIZE_TYPE(eSize) {}

  eCharacterSizeType KEY_SIZE_TYPE;

  // 1 when the row has no factor for that size.
  float GetValue(eCharacterSizeType eTargetSize) const;
  void AddValue(eCharacterSizeType eSize, float fFactor) { m_dicValue[eSize] = fFactor; }

 private:
  std::map<eCharacterSizeType, float> m_dicValue;
};

using FormulaCharacterSizeTable = std::map<eCharacterSizeType, FormulaCharacterSize>;

class BaseFormula {
 public:
  virtual ~BaseFormula() = default;

  static inline std::unique_ptr<FormulaDataSet> DATA_SET;

  // Registers the set's calculations.
  virtual void Init() {}
  // Runs the routine of the id with a copy of the record; false with an empty result when the set
  // has none.
  virtual bool GetCalc(const stFormulaCalcData& calcData, eFormulaCalcType eCalcType, stFormulaReturnValue& outResult);
  // A data table loaded for the set.
  virtual void AddFormulaTable(std::string_view /*strTableName*/, const FormulaCharacterSizeTable& /*table*/) {}

  bool HasCalc(eFormulaCalcType eCalcType) const { return m_dicCalcFormula.contains(eCalcType); }

 protected:
  void AddCalc(eFormulaCalcType eCalcType, CalcFormulaDelegate calcFunc) {
    m_dicCalcFormula[eCalcType] = std::move(calcFunc);
  }

 private:
  std::map<eFormulaCalcType, CalcFormulaDelegate> m_dicCalcFormula;
};

// The combat set as far as the data model knows it: the size table. The battle engine derives
// from it to register the damage calculation (1001).
class CombatFormula : public BaseFormula {
 public:
  static constexpr std::string_view CHARACTER_SIZE_TABLE = "CHARACTER_SIZE_TABLE";

  void AddFormulaTable(std::string_view strTableName, const FormulaCharacterSizeTable& table) override;
  // The attacker-size row's factor for the target size; 1 without a row for the attacker's size.
  float GetSizeFactor(eCharacterSizeType eAttackerSize, eCharacterSizeType eTargetSize) const;

 private:
  FormulaCharacterSizeTable m_dicCharacterSize;
};
