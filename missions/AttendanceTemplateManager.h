#pragma once
// The attendance calendars ("ATTENDANCE_TEMPLATE"): month and period calendars, the special
// calendars for new and returning players, and the reward table of each calendar.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/BaseTemplateManager.h"
#include "data/OrderedDictionary.h"

enum class eAttendanceType : int32_t { MONTH = 0, PERIOD = 1 };
enum class eAttendanceGroup : int32_t { NORMAL = 0, SPECIAL = 1 };
enum class eAttendHideOption : int32_t { NONE = 0, DATE_OR_COMPLETE_HIDE = 1 };

struct stAttendanceReward {
  int32_t INDEX = 0;  // day number, from 1
  std::string ITEM_TKEY;
  double COUNT = 0;
  std::string POST_TITLE;
  std::string POST_DESC;
};

// One reward table: day INDEX -> reward row.
class AttendanceRewardData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;
  const std::map<int32_t, stAttendanceReward>& DIC_REWARD() const { return m_dicReward; }
  // False, with an empty row, when the day has none.
  bool GetRewardData(int32_t nDay, stAttendanceReward& reward) const;
  int32_t GetRewardCount() const { return static_cast<int32_t>(m_dicReward.size()); }

 private:
  std::map<int32_t, stAttendanceReward> m_dicReward;
};

class AttendanceTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  eAttendanceType ATTENDANCE_TYPE() const { return m_eAttendanceType; }
  int64_t START_TIME() const { return m_lStartTime; }
  int64_t END_TIME() const { return m_lEndTime; }
  int32_t MONTH() const { return m_nMonth; }
  const std::string& ATTEND_REWARD_DATA() const { return m_strAttendRewardData; }
  const std::string& PREFAB_NAME() const { return m_strPrefabName; }
  const std::string& ICON_PREFAB_NAME() const { return m_strIconPrefabName; }
  eAttendanceGroup ATTENDANCE_GROUP() const { return m_eAttendanceGroup; }
  int32_t NEW_ATTEND_LEVEL() const { return m_nNewAttendLevel; }
  int32_t RETURN_DATE() const { return m_nReturnDate; }
  int32_t PRIORITY() const { return m_nPriority; }
  eAttendHideOption HIDE_OPTION() const { return m_eHideOption; }
  // The reward table named by ATTEND_REWARD_DATA; null when the table has none of that name.
  const AttendanceRewardData* REWARD_DATA_TEMPLATE() const;
  // Rows of that table; 0 without one.
  int32_t GetRewardCount() const;

 private:
  eAttendanceType m_eAttendanceType = eAttendanceType::MONTH;
  int64_t m_lStartTime = 0;
  int64_t m_lEndTime = 0;
  int32_t m_nMonth = 0;
  std::string m_strAttendRewardData;
  std::string m_strPrefabName;
  std::string m_strIconPrefabName;
  eAttendanceGroup m_eAttendanceGroup = eAttendanceGroup::NORMAL;
  int32_t m_nNewAttendLevel = 0;
  int32_t m_nReturnDate = 0;
  int32_t m_nPriority = 0;
  eAttendHideOption m_eHideOption = eAttendHideOption::NONE;
};

class AttendanceTemplateManager : public BaseTemplateManager<AttendanceTemplateManager, AttendanceTemplateData> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // Null for "" and unknown names.
  const AttendanceRewardData* GetRewardData(std::string_view strName) const;
  int32_t GetDayCount(std::string_view strName) const;
  // The first period calendar of the normal group, in table order, whose window holds the server
  // clock's now (its END_DATE's 00:00 is the last instant); null when none does.
  const AttendanceTemplateData* GetCurrentPeriodAttend() const;
  // The first month calendar, in table order, of the server clock's month; null when none is.
  const AttendanceTemplateData* GetCurrentMonthAttend() const;
  // The special calendar a player of that account level, last seen at those ticks, is given:
  // among the open special period calendars they qualify for, the lowest PRIORITY, the first in
  // table order on a tie; null when none.
  const AttendanceTemplateData* GetCurrentSpecialAttend(int32_t nAccountLevel, int64_t lLastRequestTicks) const;
  static bool IsNewUser(int32_t nAccountLevel, const AttendanceTemplateData& attend);
  // Away strictly longer than the calendar's RETURN_DATE days.
  static bool IsReturnUser(int64_t lLastRequestTicks, const AttendanceTemplateData& attend);

 private:
  OrderedDictionary<std::unique_ptr<AttendanceRewardData>> m_dicRewardData;
};
