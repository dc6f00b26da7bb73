/*
 * Reads one JSON text into two stores: the "ATTEND" sheet becomes calendars held by the base
 * manager, and the other array sheets become reward tables in m_dicRewardData, keyed by sheet
 * name. A calendar carries just the name of its reward table and looks it up through the manager
 * on use, so the order of the sheets does not matter. The GetCurrent... methods then walk the
 * calendars in table order and compare them with the server clock; the pointers they return stay
 * owned by the manager.
 */
#include "missions/AttendanceTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/TableLog.h"
#include "platform/common/DateTime.h"

namespace {
constexpr const char* kAttend = "ATTEND";
}

void AttendanceRewardData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  // Anything but an array leaves the table empty, so GetRewardCount() gives 0.
  if (!nodeData || !nodeData->IsArray()) return;
  for (const json::NodePtr& row : nodeData->Elements()) {
    if (!row->IsObject()) continue;
    stAttendanceReward reward;
    reward.INDEX = VornaGlobal::GetInteger(row, "INDEX");
    reward.ITEM_TKEY = VornaGlobal::GetString(row, "ITEM_TKEY");
    reward.COUNT = VornaGlobal::GetDouble(row, "COUNT");
    reward.POST_TITLE = VornaGlobal::GetString(row, "POST_TITLE");
    reward.POST_DESC = VornaGlobal::GetString(row, "POST_DESC");
    // emplace never overwrites: with two rows of INDEX 3, the second is reported and dropped.
    // GetRewardCount() therefore counts distinct days, not the highest one: days 1, 2 and 5 give
    // 3.
    if (!m_dicReward.emplace(reward.INDEX, reward).second) {
      LogTableError(VornaString::ATTENDANCE_TEMPLATE, strKey,
                    "day " + std::to_string(reward.INDEX) + " listed twice; the first row is kept");
    }
  }
}

bool AttendanceRewardData::GetRewardData(int32_t nDay, stAttendanceReward& reward) const {
  const auto it = m_dicReward.find(nDay);
  if (it == m_dicReward.end()) {
    // The out parameter is reset, so a caller reusing one struct across days does not see the
    // previous day's item.
    reward = stAttendanceReward{};
    return false;
  }
  reward = it->second;
  return true;
}

void AttendanceTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  // Only the exact text "PERIOD" selects PERIOD; any other text makes a month calendar, which is
  // then matched by MONTH and not by its dates.
  m_eAttendanceType =
      VornaGlobal::GetString(nodeData, "TYPE") == "PERIOD" ? eAttendanceType::PERIOD : eAttendanceType::MONTH;
  m_lStartTime = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "START_DATE"));
  m_lEndTime = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "END_DATE"));
  m_nMonth = VornaGlobal::GetInteger(nodeData, "MONTH");
  m_strAttendRewardData = VornaGlobal::GetString(nodeData, "ATTEND_REWARD_DATA");
  m_strPrefabName = VornaGlobal::GetString(nodeData, "PREFAB");
  m_strIconPrefabName = VornaGlobal::GetString(nodeData, "ICON_PREFAB");
  // The number is cast without a range check. A period calendar whose GROUP is 2 is neither NORMAL
  // nor SPECIAL, so both period lookups pass it over.
  m_eAttendanceGroup = static_cast<eAttendanceGroup>(VornaGlobal::GetInteger(nodeData, "GROUP"));
  m_nNewAttendLevel = VornaGlobal::GetInteger(nodeData, "NEW_ATTEND_LEVEL");
  m_nReturnDate = VornaGlobal::GetInteger(nodeData, "RETURN_DATE");
  m_nPriority = VornaGlobal::GetInteger(nodeData, "PRIORITY");
  m_eHideOption = static_cast<eAttendHideOption>(VornaGlobal::GetInteger(nodeData, "HIDE"));
}

const AttendanceRewardData* AttendanceTemplateData::REWARD_DATA_TEMPLATE() const {
  // Resolved by name on each call rather than cached, because the reward sheet may come after
  // "ATTEND" in the text.
  return AttendanceTemplateManager::Instance()->GetRewardData(m_strAttendRewardData);
}

int32_t AttendanceTemplateData::GetRewardCount() const {
  const AttendanceRewardData* pReward = REWARD_DATA_TEMPLATE();
  return pReward ? pReward->GetRewardCount() : 0;
}

void AttendanceTemplateManager::InitData() {
  LoadDataFile(VornaString::ATTENDANCE_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &AttendanceTemplateManager::_LoadTextAsset));
}

void AttendanceTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = _ParseRoot(strText);
  if (!root) return;
  for (const auto& [strName, sheet] : root->Members()) {
    if (!sheet->IsArray()) continue;
    if (strName == kAttend) {
      for (const json::NodePtr& row : sheet->Elements()) {
        const std::string strKey = VornaGlobal::GetString(row, "ATTEND_KEY");
        // A null row is skipped silently; a row of another type, or one without a key, is also
        // reported.
        if (!row->IsObject() || strKey.empty()) {
          if (!row->IsNull())
            LogTableError(VornaString::ATTENDANCE_TEMPLATE, {}, "a calendar without ATTEND_KEY was skipped");
          continue;
        }
        AddTemplateData(strKey, row);
      }
      continue;
    }
    // Nothing here clears the dictionary, so a name that is already loaded keeps its first table,
    // whichever call brought it.
    if (m_dicRewardData.Contains(strName)) {
      LogTableError(VornaString::ATTENDANCE_TEMPLATE, strName, "reward table listed twice; the first is kept");
      continue;
    }
    auto pReward = std::make_unique<AttendanceRewardData>();
    // An empty sheet is still registered: GetRewardData then returns a table with no rows, while
    // an unknown name returns null. GetDayCount gives 0 for both.
    pReward->LoadData(strName, sheet);
    m_dicRewardData.Add(strName, std::move(pReward));
  }
}

const AttendanceRewardData* AttendanceTemplateManager::GetRewardData(std::string_view strName) const {
  if (strName.empty()) return nullptr;
  const auto* ppData = m_dicRewardData.Find(strName);
  return ppData ? ppData->get() : nullptr;
}

int32_t AttendanceTemplateManager::GetDayCount(std::string_view strName) const {
  const AttendanceRewardData* pData = GetRewardData(strName);
  return pData ? pData->GetRewardCount() : 0;
}

const AttendanceTemplateData* AttendanceTemplateManager::GetCurrentPeriodAttend() const {
  // Read once, so that all calendars are compared with the same instant.
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  for (const auto& entry : DIC_TEMPLATE_DATA()) {
    const AttendanceTemplateData* pAttend = entry.second.get();
    if (pAttend->ATTENDANCE_TYPE() != eAttendanceType::PERIOD ||
        pAttend->ATTENDANCE_GROUP() != eAttendanceGroup::NORMAL)
      continue;
    // Both ends count: a window of 100 to 200 holds 100 and 200 but not 201.
    if (pAttend->START_TIME() <= lNow && lNow <= pAttend->END_TIME()) return pAttend;
  }
  return nullptr;
}

const AttendanceTemplateData* AttendanceTemplateManager::GetCurrentMonthAttend() const {
  const int32_t nMonth = VornaTimeManager::Instance()->NOW().Month();
  for (const auto& entry : DIC_TEMPLATE_DATA()) {
    const AttendanceTemplateData* pAttend = entry.second.get();
    // The date window, the year and the group play no part here, so a month calendar applies again
    // each year.
    if (pAttend->ATTENDANCE_TYPE() == eAttendanceType::MONTH && pAttend->MONTH() == nMonth) return pAttend;
  }
  return nullptr;
}

const AttendanceTemplateData* AttendanceTemplateManager::GetCurrentSpecialAttend(int32_t nAccountLevel,
                                                                                 int64_t lLastRequestTicks) const {
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  const AttendanceTemplateData* pBest = nullptr;
  for (const auto& entry : DIC_TEMPLATE_DATA()) {
    const AttendanceTemplateData* pAttend = entry.second.get();
    if (pAttend->ATTENDANCE_TYPE() != eAttendanceType::PERIOD ||
        pAttend->ATTENDANCE_GROUP() != eAttendanceGroup::SPECIAL || pAttend->START_TIME() > lNow ||
        lNow > pAttend->END_TIME())
      continue;
    bool bCandidate = false;
    // NEW_ATTEND_LEVEL is tested first, so a calendar with both fields set is judged by level
    // alone and its RETURN_DATE is ignored. With both below 1 it is never a candidate.
    if (pAttend->NEW_ATTEND_LEVEL() >= 1) {
      bCandidate = IsNewUser(nAccountLevel, *pAttend);
    } else if (pAttend->RETURN_DATE() >= 1) {
      bCandidate = IsReturnUser(lLastRequestTicks, *pAttend);
    }
    // Strictly lower: on a tie the first in table order stays.
    if (bCandidate && (!pBest || pAttend->PRIORITY() < pBest->PRIORITY())) pBest = pAttend;
  }
  return pBest;
}

bool AttendanceTemplateManager::IsNewUser(int32_t nAccountLevel, const AttendanceTemplateData& attend) {
  // The limit is inclusive: with NEW_ATTEND_LEVEL 10, account level 10 qualifies and 11 does not.
  return attend.NEW_ATTEND_LEVEL() >= nAccountLevel;
}

bool AttendanceTemplateManager::IsReturnUser(int64_t lLastRequestTicks, const AttendanceTemplateData& attend) {
  // Saturating: a table's absurd day count or a far-future stamp is simply not away long enough.
  int64_t lBack = 0;
  // The builtins return true on overflow instead of wrapping. lBack first holds the days in ticks,
  // then the moment the absence is long enough: last seen at the start of day 10 with RETURN_DATE
  // 7 gives the start of day 17, and only a later clock passes the final comparison.
  if (__builtin_mul_overflow(static_cast<int64_t>(attend.RETURN_DATE()), DateTime::kTicksPerDay, &lBack) ||
      __builtin_add_overflow(lLastRequestTicks, lBack, &lBack))
    return false;
  return lBack < VornaTimeManager::Instance()->CURRENT_TICKS();
}
