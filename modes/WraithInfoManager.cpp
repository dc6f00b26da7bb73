/*
 * Loads the wraith table and answers lookups from it. Each member of the root that is an array is
 * a sheet: rows of the PUBLIC sheet go to _LoadPublic, which fills the settings and grade names,
 * and rows of any other sheet become episode entries keyed by episode number. The getters read
 * what the load filled, so before InitData has loaded the table they find nothing.
 */
#include "modes/WraithInfoManager.h"

#include <optional>
#include <string_view>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "stage/StageManager.h"

void WraithInfoManager::InitData() {
  LoadDataFile(VornaString::WRAITH_INFO, DataFileLoaderFunc::Bind(this, &WraithInfoManager::_LoadTextAsset));
}

void WraithInfoManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::WRAITH_INFO);
  if (!root) return;
  for (const auto& member : root->Members()) {
    const std::string& strSheet = member.first;
    const json::NodePtr& sheet = member.second;
    if (!sheet->IsArray()) continue;
    const bool bPublic = strSheet == VornaString::PUBLIC;
    for (const json::NodePtr& row : sheet->Elements()) {
      if (!row || !row->IsObject()) continue;
      if (bPublic) {
        _LoadPublic(row);
        continue;
      }
      WraithInfo info;
      info.EPISODE_TYPE = VornaGlobal::GetInteger(row, "EPISODE");
      info.TITLE = VornaGlobal::GetString(row, "TITLE");
      info.DESC1 = VornaGlobal::GetString(row, "DESC_1");
      info.DESC2 = VornaGlobal::GetString(row, "DESC_2");
      info.CHAR_TKEY = VornaGlobal::GetString(row, "CHARACTER_TKEY");
      info.BUFF = VornaGlobal::GetString(row, "BUFF");
      info.DEBUFF = VornaGlobal::GetString(row, "DEBUFF");
      // Copied out first because the next line moves info away, and the number is still needed for
      // the error text.
      const int32_t nEpisode = info.EPISODE_TYPE;
      if (!m_dicWraithInfo.emplace(nEpisode, std::move(info)).second) {
        // A table that names an episode twice is damaged past that row: keep what came before.
        LogTableError(VornaString::WRAITH_INFO, strSheet,
                      "episode " + std::to_string(nEpisode) + " listed twice; the rest of the table is not read");
        // Leaves the whole load, not just this sheet: a PUBLIC sheet placed after the duplicate is
        // not read either.
        return;
      }
    }
  }
}

namespace {

std::optional<eWraithPublicInfoType> WraithPublicInfoTypeNamed(const std::string& strName) {
  using T = eWraithPublicInfoType;
  static constexpr std::pair<std::string_view, T> s_arrNames[] = {
      {"MAX_JOIN_COUNT", T::MAX_JOIN_COUNT},
      {"INIT_COST_ITEM_TKEY", T::INIT_COST_ITEM_TKEY},
      {"INIT_COST_ITEM_COUNT", T::INIT_COST_ITEM_COUNT},
      {"GRADE_1", T::GRADE_1},
      {"GRADE_2", T::GRADE_2},
      {"GRADE_3", T::GRADE_3},
      {"GRADE_4", T::GRADE_4},
      {"GRADE_5", T::GRADE_5},
      {"GRADE_6", T::GRADE_6},
  };
  for (const auto& [strKnown, eType] : s_arrNames) {
    if (strKnown == strName) return eType;
  }
  // An empty result rather than a default value, since 0 is itself a setting, MAX_JOIN_COUNT.
  return std::nullopt;
}

}  // namespace

void WraithInfoManager::_LoadPublic(const json::NodePtr& row) {
  const std::optional<eWraithPublicInfoType> type = WraithPublicInfoTypeNamed(VornaGlobal::GetString(row, "TYPE"));
  if (!type) return;
  switch (*type) {
    case eWraithPublicInfoType::MAX_JOIN_COUNT:
      m_nMaxJoinCount = VornaGlobal::GetInteger(row, VornaString::VALUE);
      return;
    case eWraithPublicInfoType::INIT_COST_ITEM_TKEY:
      m_strInitItemCostTKey = VornaGlobal::GetString(row, VornaString::VALUE);
      return;
    case eWraithPublicInfoType::INIT_COST_ITEM_COUNT: {
      const json::NodePtr arrValue = VornaGlobal::GetArray(row, "ARR_VALUE");
      if (!arrValue) return;
      // A later row replaces the whole price list instead of adding to it. An array of three
      // prices makes MAX_INIT_COUNT() 3, with element 0 the price of the first reset.
      m_arrInitItemCostCount.clear();
      for (const json::NodePtr& value : arrValue->Elements()) m_arrInitItemCostCount.push_back(value->AsDouble());
      return;
    }
    // The six grades land here, keyed from 0: GRADE_1 gives 3 - 3 = 0 and GRADE_6 gives 8 - 3 = 5,
    // so GetGradeString expects 0 to 5. A new setting needs its own case above, or it would be
    // filed as a grade.
    default:
      // The first row of a grade wins.
      m_dicGradeString.emplace(static_cast<int32_t>(*type) - static_cast<int32_t>(eWraithPublicInfoType::GRADE_1),
                               VornaGlobal::GetString(row, VornaString::VALUE));
      return;
  }
}

// Null for an episode the table lacks. The pointer leads into the map itself, so the manager keeps
// ownership.
const WraithInfo* WraithInfoManager::GetWraithInfo(int32_t nEpisode) const {
  const auto it = m_dicWraithInfo.find(nEpisode);
  return it == m_dicWraithInfo.end() ? nullptr : &it->second;
}

std::string WraithInfoManager::GetGradeString(int32_t nGrade) const {
  const auto it = m_dicGradeString.find(nGrade);
  return it == m_dicGradeString.end() ? std::string() : it->second;
}

const WraithInfo* WraithInfoManager::GetWraithInfo(eEpisodeType eEpisode) const {
  return GetWraithInfo(static_cast<int32_t>(eEpisode));
}
