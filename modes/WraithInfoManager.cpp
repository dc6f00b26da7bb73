#include "modes/WraithInfoManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "data/TableRows.h"

void WraithInfoManager::InitData() {
  LoadDataFile(VornaString::WRAITH_INFO, DataFileLoaderFunc::Bind(this, &WraithInfoManager::_LoadTextAsset));
}

void WraithInfoManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::WRAITH_INFO);
  if (!root) return;
  for (const auto& member : root->Members()) {
    // Named references, not bindings: the row visitors capture them.
    const std::string& strSheet = member.first;
    const json::NodePtr& sheet = member.second;
    if (!sheet->IsArray()) continue;
    const bool bPublic = strSheet == VornaString::PUBLIC;
    ForEachRow(sheet, [&](const json::NodePtr& row) {
      if (bPublic) {
        _LoadPublic(row);
        return;
      }
      WraithInfo info;
      info.EPISODE_TYPE = VornaGlobal::GetInteger(row, "EPISODE");
      info.TITLE = VornaGlobal::GetString(row, "TITLE");
      info.DESC1 = VornaGlobal::GetString(row, "DESC_1");
      info.DESC2 = VornaGlobal::GetString(row, "DESC_2");
      info.CHAR_TKEY = VornaGlobal::GetString(row, "CHARACTER_TKEY");
      info.BUFF = VornaGlobal::GetString(row, "BUFF");
      info.DEBUFF = VornaGlobal::GetString(row, "DEBUFF");
      const int32_t nEpisode = info.EPISODE_TYPE;
      if (!m_dicWraithInfo.emplace(nEpisode, std::move(info)).second) {
        LogTableError(VornaString::WRAITH_INFO, strSheet,
                      "episode " + std::to_string(nEpisode) + " listed twice; the first row is kept");
      }
    });
  }
}

void WraithInfoManager::_LoadPublic(const json::NodePtr& row) {
  const std::string strType = VornaGlobal::GetString(row, "TYPE");
  if (strType == "MAX_JOIN_COUNT") {
    m_nMaxJoinCount = VornaGlobal::GetInteger(row, VornaString::VALUE);
  } else if (strType == "INIT_COST_ITEM_TKEY") {
    m_strInitItemCostTKey = VornaGlobal::GetString(row, VornaString::VALUE);
  } else if (strType == "INIT_COST_ITEM_COUNT") {
    const json::NodePtr arrValue = VornaGlobal::GetArray(row, "ARR_VALUE");
    if (!arrValue) return;
    m_arrInitItemCostCount.clear();
    for (const json::NodePtr& value : arrValue->Elements()) m_arrInitItemCostCount.push_back(value->AsDouble());
  } else if (strType.size() == 7 && strType.starts_with("GRADE_") && strType[6] >= '1' &&
             strType[6] < '1' + kGradeCount) {
    // The first row of a grade wins.
    m_dicGradeString.emplace(strType[6] - '1', VornaGlobal::GetString(row, VornaString::VALUE));
  }
}

const WraithInfo* WraithInfoManager::GetWraithInfo(int32_t nEpisode) const {
  const auto it = m_dicWraithInfo.find(nEpisode);
  return it == m_dicWraithInfo.end() ? nullptr : &it->second;
}

std::string WraithInfoManager::GetGradeString(int32_t nGrade) const {
  const auto it = m_dicGradeString.find(nGrade);
  return it == m_dicGradeString.end() ? std::string() : it->second;
}
