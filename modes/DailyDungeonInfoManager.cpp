/*
 * Loads the daily dungeon table and answers which dungeon an episode has and on which weekdays it
 * opens. _LoadTextAsset passes the public sheet, a list of key and value rows, to one loader and
 * the dungeon sheet to another, in whichever order they appear, as neither needs the other. The
 * queries then work on the stored rows; the two that take a row pointer accept null, so a failed
 * lookup can be passed straight on.
 */
#include "modes/DailyDungeonInfoManager.h"

#include <algorithm>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/ItemTemplateManager.h"
#include "data/TableLog.h"

void DailyDungeonInfoManager::InitData() {
  LoadDataFile(VornaString::DAILY_DUNGEON_INFO,
               DataFileLoaderFunc::Bind(this, &DailyDungeonInfoManager::_LoadTextAsset));
}

void DailyDungeonInfoManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::DAILY_DUNGEON_INFO);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet->IsArray()) continue;
    if (strSheet == VornaString::PUBLIC) _LoadPublic(sheet);
    if (strSheet == VornaString::DAILY_DUNGEON_INFO) _LoadDailyDungeonInfo(sheet);
  }
}

// Each row sets one field chosen by its key. Unknown keys are ignored, a field without a row keeps
// its initial zero or empty value, and if a key comes twice the later row wins, except that grade
// names are added to the list.
void DailyDungeonInfoManager::_LoadPublic(const json::NodePtr& arrRows) {
  DailyDungeonPublicData& data = m_DailyDungeonPublic;
  for (const json::NodePtr& row : arrRows->Elements()) {
    if (!row || !row->IsObject()) continue;
    const std::string strKey = VornaGlobal::GetString(row, VornaString::KEY);
    if (strKey == "MAX_JOIN_COUNT") {
      data.MAX_JOIN_COUNT = VornaGlobal::GetInteger(row, VornaString::VALUE);
    } else if (strKey == "MAX_INIT_COUNT") {
      data.MAX_INIT_COUNT = VornaGlobal::GetInteger(row, VornaString::VALUE);
    } else if (strKey == "INIT_ITEM_TKEY") {
      data.INIT_ITEM_TKEY = VornaGlobal::GetString(row, VornaString::VALUE);
    } else if (strKey == "INIT_COST_ITEM_COUNT") {
      data.INIT_COST_ITEM_COUNT = VornaGlobal::GetDouble(row, VornaString::VALUE);
    } else if (strKey == "VIEW_ADS_MULTIPLE") {
      data.VIEW_ADS_MULTIPLE = VornaGlobal::GetDouble(row, VornaString::VALUE);
    } else if (strKey == "LIST_GRADE_STRING") {
      if (const json::NodePtr arrValue = VornaGlobal::GetArray(row, "ARR_VALUE")) {
        for (const json::NodePtr& value : arrValue->Elements()) {
          // Values that are not strings become empty and are dropped with the empty ones, so the
          // list closes up: "A", "", "B" is stored as "A", "B", with "B" at index 1.
          std::string strText = value->IsString() ? value->AsString() : std::string();
          if (!strText.empty()) data.LIST_GRADE_STRING.push_back(std::move(strText));
        }
      }
    }
  }
}

void DailyDungeonInfoManager::_LoadDailyDungeonInfo(const json::NodePtr& arrRows) {
  for (const json::NodePtr& row : arrRows->Elements()) {
    if (!row->IsObject()) continue;
    DailyDungeonInfo info;
    info.EPISODE = VornaGlobal::GetInteger(row, "EPISODE");
    info.TITLE = VornaGlobal::GetString(row, "TITLE");
    info.ITEM_TKEY = VornaGlobal::GetString(row, "ITEM_TKEY");
    if (const json::NodePtr arrDay = VornaGlobal::GetArray(row, "ENTER_DAY")) {
      for (const json::NodePtr& day : arrDay->Elements()) info.LIST_ENTER_DAY.push_back(day->AsInt());
    }
    // Copied out before info is moved into the map, since the key and the log message both need
    // it.
    const int32_t nEpisode = info.EPISODE;
    // emplace leaves an existing entry alone and reports false, so the first row for an episode
    // stays in force.
    if (!m_dicDailyDungeonInfo.emplace(nEpisode, std::move(info)).second) {
      LogTableError(VornaString::DAILY_DUNGEON_INFO, {},
                    "episode " + std::to_string(nEpisode) + " listed twice; the first row is kept");
    }
  }
}

// The pointer refers to the map's own entry. Adding other episodes does not move it, as std::map
// nodes stay in place.
const DailyDungeonInfo* DailyDungeonInfoManager::GetDailyDungeonInfo(int32_t nEpisode) const {
  const auto it = m_dicDailyDungeonInfo.find(nEpisode);
  return it == m_dicDailyDungeonInfo.end() ? nullptr : &it->second;
}

const DailyDungeonInfo* DailyDungeonInfoManager::GetDailyDungeonInfo(eEpisodeType eEpisode) const {
  return GetDailyDungeonInfo(static_cast<int32_t>(eEpisode));
}

// The icon and name are copied into the result, so it does not depend on the item template
// afterwards.
std::optional<DailyDungeonItemInfo> DailyDungeonInfoManager::GetDailyDungeonItemInfo(
    const std::string& strItemKey) const {
  if (strItemKey.empty()) return std::nullopt;
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(strItemKey);
  if (!pItem) return std::nullopt;
  return DailyDungeonItemInfo{pItem->ICON_NAME(), pItem->ITEM_NAME()};
}

bool DailyDungeonInfoManager::IsPossibleDungeon(const DailyDungeonInfo* pInfo) const {
  if (!pInfo) return false;
  // The weekday turns at 00:00 UTC, the instant of the daily reset.
  const int32_t nToday = VornaTimeManager::Instance()->NOW().DayOfWeek();
  // Weekdays count from 0 for Sunday, so with entry days 1 and 4 a Monday (1) is found and a
  // Tuesday (2) is not. An empty list finds nothing and the dungeon stays closed.
  return std::find(pInfo->LIST_ENTER_DAY.begin(), pInfo->LIST_ENTER_DAY.end(), nToday) != pInfo->LIST_ENTER_DAY.end();
}

// The names follow the order of the row, unsorted, and a weekday listed twice appears twice.
std::string DailyDungeonInfoManager::GetStringPossibleDay(const DailyDungeonInfo* pInfo) const {
  std::string strText;
  if (!pInfo) return strText;
  for (const int32_t nDay : pInfo->LIST_ENTER_DAY) {
    const std::string strDay = VornaGlobal::GetDayString(nDay, true);
    if (strDay.empty()) continue;
    // The comma depends on the text so far, not on the position, so a skipped weekday leaves no
    // stray one: names "A", "" and "C" give "A,C".
    if (!strText.empty()) strText += ",";
    strText += strDay;
  }
  return strText;
}
