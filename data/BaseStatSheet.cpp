/*
 * Reads a sheet's rows from JSON once and then computes stat values from them on demand. The
 * constructor passes each object row through _ReadRow, keeps the accepted ones in file order and
 * records their positions in m_arrIndex, so that FindRow reaches a stat without a search. GetStat
 * goes through FindRow, GetFirstStat takes the front row and the enumerator walks the list; all
 * three end in _GetStat, where the requirements and the table type decide the value.
 */
#include "data/BaseStatSheet.h"

#include <string>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "platform/common/StatGrowth.h"

BaseStatSheet::BaseStatSheet(std::string strKey, const json::NodePtr& nodeData) : m_strKey(std::move(strKey)) {
  // Must come before the early return: the header's initialiser leaves zeros, and 0 is a valid row
  // position, so FindRow would index into an empty list.
  m_arrIndex.fill(kAbsent);
  if (!nodeData || !nodeData->IsArray()) return;
  m_listRows.reserve(nodeData->Size());
  for (const json::NodePtr& row : nodeData->Elements()) {
    if (row->IsNull()) continue;
    if (!row->IsObject()) {
      LogTableError(VornaString::STAT_SHEET, m_strKey, "a row that is not an object was skipped");
      continue;
    }
    stStatSheetInfo info;
    if (!_ReadRow(row, info)) continue;
    const eStatType eStat = info.STAT_TYPE;
    // Keeps one row per stat, which also holds the number of rows to at most STAT_TYPE_COUNT.
    if (m_arrIndex[StatIndex(eStat)] != kAbsent) {
      LogTableError(VornaString::STAT_SHEET, m_strKey,
                    std::string("second row of ") + std::string(GetStatTypeName(eStat)) + " skipped; the first counts");
      continue;
    }
    // Taken before the push, so it is the index the new row is about to get: with 3 rows stored,
    // the fourth is filed as 3.
    m_arrIndex[StatIndex(eStat)] = static_cast<int16_t>(m_listRows.size());
    m_listRows.push_back(info);
  }
}

// One pass over the row's members instead of a lookup per field: sheets are the bulk of the
// game data. Reads exactly what the typed getters would: the last member of a name wins, and a
// null member reads as its default.
bool BaseStatSheet::_ReadRow(const json::NodePtr& row, stStatSheetInfo& info) {
  bool bStat = false;
  for (const auto& [strName, value] : row->Members()) {
    // Sorting by length first leaves few text comparisons per member; a name of any other length
    // is ignored.
    switch (strName.size()) {
      case 4:
        if (strName == "STAT") {
          info.Stat = value->AsDouble();
        } else if (strName == "TYPE") {
          info.TYPE = value->AsInt();
        }
        break;
      case 9:
        if (strName == "STAT_NAME") {
          eStatType eStat{};
          // Set anew for each STAT_NAME member, so when the last of several does not parse, the
          // row is refused even if an earlier one did.
          bStat = value->IsString() && TryParseStatType(value->StringView(), eStat);
          if (bStat) info.STAT_TYPE = eStat;
        }
        break;
      case 10:
        // The five names of this length differ only in their first letter, so the common tail is
        // tested once and the letter picks the field.
        if (strName.compare(1, 9, "_STAT_PER") != 0) break;
        switch (strName[0]) {
          case 'A':
            info.ItemAndSkillPer = value->AsFloat();
            break;
          case 'L':
            info.LevelIncreaseStat = value->AsFloat();
            break;
          case 'E':
            info.EnhanceIncreaseStat = value->AsFloat();
            break;
          case 'R':
            info.RankIncreaseStat = value->AsFloat();
            break;
          case 'S':
            info.SuperStat = value->AsFloat();
            break;
          default:
            break;
        }
        break;
      case 12:
        if (strName == "REQUIRE_RANK") info.RequireRank = value->AsInt();
        break;
      case 14:
        if (strName == "ADD_E_STAT_PER") info.AddEnhanceIncreaseStat = value->AsFloat();
        break;
      case 15:
        if (strName == "REQUIRE_ENHANCE") info.RequireEnhance = value->AsInt();
        break;
      default:
        break;
    }
  }
  return bStat;
}

double BaseStatSheet::GetSeedStat(eStatType eStat) const {
  const stStatSheetInfo* pRow = FindRow(eStat);
  return pRow ? pRow->Stat : 0.0;
}

float BaseStatSheet::GetStatPer(eStatType eStat) const {
  const stStatSheetInfo* pRow = FindRow(eStat);
  return pRow ? pRow->ItemAndSkillPer : 0.f;
}

float BaseStatSheet::GetEnhanceStatPer(eStatType eStat) const {
  const stStatSheetInfo* pRow = FindRow(eStat);
  return pRow ? pRow->EnhanceIncreaseStat : 0.f;
}

float BaseStatSheet::GetRankStatPer(eStatType eStat) const {
  const stStatSheetInfo* pRow = FindRow(eStat);
  return pRow ? pRow->RankIncreaseStat : 0.f;
}

double BaseStatSheet::GetStat(eStatType eStat, int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper,
                              eFactorTableType eTableType) const {
  const stStatSheetInfo* pRow = FindRow(eStat);
  return pRow ? _GetStat(*pRow, nLevel, nEnhance, nRank, nSuper, eTableType, true) : 0.0;
}

bool BaseStatSheet::GetFirstStat(int32_t nLevel, int32_t nEnhance, int32_t nRank, int32_t nSuper, eStatType& eStat,
                                 double& dValue) const {
  // A first row whose requirement is not met still answers true, with the value 0; false means
  // only that there are no rows.
  if (m_listRows.empty()) {
    eStat = eStatType::ATTACK;
    dValue = 0;
    return false;
  }
  const stStatSheetInfo& row = m_listRows.front();
  eStat = row.STAT_TYPE;
  dValue = _GetStat(row, nLevel, nEnhance, nRank, nSuper, eFactorTableType::NORMAL, true);
  return true;
}

int32_t BaseStatSheet::GetStatRequireRank(eStatType eStat) const {
  const stStatSheetInfo* pRow = FindRow(eStat);
  return pRow ? pRow->RequireRank : 0;
}

double BaseStatSheet::_GetStat(const stStatSheetInfo& row, int32_t nLevel, int32_t nEnhance, int32_t nRank,
                               int32_t nSuper, eFactorTableType eTableType, bool bCheckRequire) {
  if (bCheckRequire) {
    // With RequireRank 3, rank 2 gives 0 and rank 3 gives the grown value. The zero test is needed
    // for negative ranks alone, as 0 means no requirement.
    if (row.RequireRank != 0 && nRank < row.RequireRank) return 0.0;
    if (row.RequireEnhance != 0 && nEnhance < row.RequireEnhance) return 0.0;
  }
  if (eTableType == eFactorTableType::SKILL) {
    // The slope is multiplied in single precision and only then widened: seed 10, slope 2.5 and
    // level 4 give 20. Once the requirements are passed, enhance, rank and super level play no
    // part.
    return row.Stat + static_cast<double>(row.EnhanceIncreaseStat * static_cast<float>(nLevel));
  }
  // Table types other than SKILL and NORMAL do not grow: their value is the seed at any level.
  if (eTableType != eFactorTableType::NORMAL) return row.Stat;
  return StatGrowthValue(GrowthRow(row), nLevel, nEnhance, nRank, nSuper, false);
}

// A new coefficient in stStatSheetInfo reaches the shared formula only when it is copied here as
// well. ItemAndSkillPer is left out because callers read it through GetStatPer.
stStatGrowthRow BaseStatSheet::GrowthRow(const stStatSheetInfo& row) {
  stStatGrowthRow growth;
  growth.m_nCurve = row.TYPE;
  growth.m_dSeed = row.Stat;
  growth.m_fLevelPer = row.LevelIncreaseStat;
  growth.m_fEnhancePer = row.EnhanceIncreaseStat;
  growth.m_fRankPer = row.RankIncreaseStat;
  growth.m_fSuperPer = row.SuperStat;
  growth.m_nRequireRank = row.RequireRank;
  growth.m_nRequireEnhance = row.RequireEnhance;
  growth.m_fAddEnhancePer = row.AddEnhanceIncreaseStat;
  return growth;
}

// ---- enumerator ----

StatSheetEnumerator::Iterator::value_type StatSheetEnumerator::Iterator::operator*() const {
  // The value is computed at each dereference and not kept, so reading one position twice does the
  // work twice.
  const StatSheetEnumerator& owner = *m_pOwner;
  const stStatSheetInfo& row = owner.m_pSheet->ROWS()[m_nIndex];
  return {row.STAT_TYPE, BaseStatSheet::_GetStat(row, owner.m_nLevel, owner.m_nEnhance, owner.m_nRank, owner.m_nSuper,
                                                 owner.m_eTableType, !owner.m_bTeamOnly)};
}

bool StatSheetEnumerator::Iterator::operator==(stSentinel) const {
  return m_nIndex >= m_pOwner->m_pSheet->ROWS().size();
}

void StatSheetEnumerator::Iterator::_SkipFiltered() {
  // Runs on construction and after each step, so an iterator rests on an accepted row or past the
  // end; operator* relies on the caller having tested for the end.
  if (!m_pOwner->m_bTeamOnly) return;
  const auto& listRows = m_pOwner->m_pSheet->ROWS();
  while (m_nIndex < listRows.size()) {
    const auto nStat = static_cast<int32_t>(listRows[m_nIndex].STAT_TYPE);
    // Both bounds belong to the range.
    if (nStat >= TEAM_STAT_FIRST && nStat <= TEAM_PREVIEW_STAT_LAST) break;
    ++m_nIndex;
  }
}
