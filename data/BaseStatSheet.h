#pragma once
// A stat sheet: a named list of growth rows, one per stat kind, each a seed value and the
// coefficients that grow it with the owner's level, enhance level, rank and super level.
// Immutable once read; shared by every stat table that holds it.

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/StatType.h"
#include "platform/common/StatGrowth.h"
#include "platform/json/Json.h"

struct stStatSheetInfo {
  eStatType STAT_TYPE = eStatType::DAMAGE_WEIGHT_PER;  // "STAT_NAME"
  int32_t TYPE = 0;                                    // growth formula 0, 1 or 2
  double Stat = 0;                                     // "STAT": seed
  float ItemAndSkillPer = 0;                           // "A_STAT_PER": exponent base for item and skill percentages
  float LevelIncreaseStat = 0;                         // "L_STAT_PER"
  float EnhanceIncreaseStat = 0;                       // "E_STAT_PER" (also a skill table's slope)
  float RankIncreaseStat = 0;                          // "R_STAT_PER"
  float SuperStat = 0;                                 // "S_STAT_PER": flat amount per super level
  int32_t RequireRank = 0;                             // 0 = none
  int32_t RequireEnhance = 0;                          // 0 = none
  float AddEnhanceIncreaseStat = 0;                    // "ADD_E_STAT_PER": per enhance level above RequireEnhance
};

class BaseStatSheet;

// A single pass over a sheet's rows in file order, each value computed only when reached.
// It cannot be restarted: walk the sheet again for a second pass.
class StatSheetEnumerator {
 public:
  struct stSentinel {};
  class Iterator {
   public:
    using value_type = std::pair<eStatType, double>;
    using difference_type = std::ptrdiff_t;
    value_type operator*() const;
    Iterator& operator++() {
      ++m_nIndex;
      _SkipFiltered();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(stSentinel) const;

   private:
    friend class StatSheetEnumerator;
    Iterator(const StatSheetEnumerator* pOwner, size_t nIndex) : m_pOwner(pOwner), m_nIndex(nIndex) { _SkipFiltered(); }
    void _SkipFiltered();
    const StatSheetEnumerator* m_pOwner;
    size_t m_nIndex;
  };

  Iterator begin() const { return Iterator(this, 0); }
  stSentinel end() const { return {}; }

 private:
  friend class BaseStatSheet;
  StatSheetEnumerator(const BaseStatSheet* pSheet, int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper,
                      eFactorTableType eTableType, bool bTeamOnly)
      : m_pSheet(pSheet),
        m_nLevel(nLevel),
        m_nEnhance(nEnhance),
        m_nRank(nRank),
        m_nSuper(nSuper),
        m_eTableType(eTableType),
        m_bTeamOnly(bTeamOnly) {}
  const BaseStatSheet* m_pSheet;
  int32_t m_nLevel, m_nEnhance, m_nRank, m_nSuper;
  eFactorTableType m_eTableType;
  bool m_bTeamOnly;  // team preview: rows of stats 29 to 92 only, requirements not checked
};

class BaseStatSheet {
 public:
  // Reads the rows of one "STAT_SHEET" member. nodeData that is not an array gives a sheet with
  // no rows. Rows that are null or whose "STAT_NAME" is not exactly a stat name are skipped; a
  // second row of a stat is a data error, logged and skipped (the first row counts).
  BaseStatSheet(std::string strKey, const json::NodePtr& nodeData);
  virtual ~BaseStatSheet() = default;

  const std::string& KEY() const { return m_strKey; }

  // Each answers 0 for a stat the sheet has no row for.
  virtual double GetSeedStat(eStatType eStat) const;
  virtual float GetStatPer(eStatType eStat) const;
  virtual float GetEnhanceStatPer(eStatType eStat) const;
  virtual float GetRankStatPer(eStatType eStat) const;
  // The row's value with its requirements checked.
  virtual double GetStat(eStatType eStat, int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper,
                         eFactorTableType eTableType) const;

  // The first row in file order and its value for a NORMAL table; (ATTACK, 0, false) without rows.
  bool GetFirstStat(int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper, eStatType& eStat,
                    double& dValue) const;
  // (stat, value) of every row in file order, requirements checked.
  StatSheetEnumerator GetEnumerator(int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper,
                                    eFactorTableType eTableType) const {
    return StatSheetEnumerator(this, nLevel, nEnhance, nRank, nSuper, eTableType, false);
  }
  // Rows of stats 29 to 92 only, requirements NOT checked: screens show a pet's team stats at
  // ranks it has not reached yet.
  StatSheetEnumerator GetTeamStatEnumerator(int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper,
                                            eFactorTableType eTableType) const {
    return StatSheetEnumerator(this, nLevel, nEnhance, nRank, nSuper, eTableType, true);
  }
  int32_t GetStatRequireRank(eStatType eStat) const;

  const std::vector<stStatSheetInfo>& ROWS() const { return m_listRows; }
  const stStatSheetInfo* FindRow(eStatType eStat) const {
    const int16_t nPos = IsStatType(eStat) ? m_arrIndex[StatIndex(eStat)] : kAbsent;
    return nPos == kAbsent ? nullptr : &m_listRows[static_cast<size_t>(nPos)];
  }

  // The row value of the growth formulas.
  static double _GetStat(const stStatSheetInfo& row, int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper,
                         eFactorTableType eTableType, bool bCheckRequire);
  // The row's growth coefficients in the shared curve's form.
  static stStatGrowthRow GrowthRow(const stStatSheetInfo& row);

 private:
  // False when the row names no stat.
  static bool _ReadRow(const json::NodePtr& row, stStatSheetInfo& info);

  static constexpr int16_t kAbsent = -1;
  std::string m_strKey;
  std::vector<stStatSheetInfo> m_listRows;  // file order
  std::array<int16_t, STAT_TYPE_COUNT> m_arrIndex{};
};
