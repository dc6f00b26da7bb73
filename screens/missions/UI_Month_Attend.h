#pragma once
// The attendance calendar screens: one handler for the month popup (Pf_Ui_Attendance_Popup) and
// the period and special calendar screens, a grid of day cells, and the three badges that mark a
// calendar that can be checked in today. Everything reads the client's copy of the records.

#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/UI_RedPoint.h"
#include "missions/AttendanceTemplateManager.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class AttendanceInstanceData;

namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

// A cell's state, the animator's integer "State".
enum class eAttendGridItemStatus : int32_t {
  INCOMPLETE = 0,
  COMPLETE_ANIMATION = 1,
  COMPLETE = 2,
  VALID_ANIMATION = 3
};

class UI_Month_Attend_GridItem : public CacheObject {
 public:
  static constexpr const char* kStateParameter = "State";

  const stAttendanceReward& REWARD_DATA() const { return m_Reward; }
  int32_t INDEX() const { return m_nIndex; }
  eAttendGridItemStatus STATUS() const { return m_eStatus; }
  void Set(const stAttendanceReward& reward, int32_t nIndex, eAttendGridItemStatus eStatus);
  void Refresh();

  engine::Handle<ui::Image> m_RewardIcon;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Label> m_DayLabel;
  engine::Handle<ui::Animator> m_Animator;

 private:
  stAttendanceReward m_Reward;
  int32_t m_nIndex = 0;
  eAttendGridItemStatus m_eStatus = eAttendGridItemStatus::INCOMPLETE;
};

class UI_Month_Attend_Handler : public CacheObject {
 public:
  static constexpr const char* kReceiveButton = "Btn_Receive";
  static constexpr const char* kExitButton = "Btn_Exit";
  // The four calendar screens.
  static void RegisterTemplate();

  eAttendanceType ATTEND_TYPE() const { return m_eType; }
  eAttendanceGroup ATTEND_GROUP() const { return m_eGroup; }
  // The calendar the screen shows and checks in on; null when there is none.
  const AttendanceTemplateData* GetAttendTemplate() const;
  // With nDay 0 as the screen opens; after a check-in with the answer's day.
  void Refresh(int32_t nDay = 0);
  // Sends the check-in; a success refreshes the screen, anything else changes nothing.
  void OnClickReceive();
  void OnClickExit();
  // A calendar screen of that type and group with that many day cells.
  static void BuildCalendar(engine::GameObject& root, eAttendanceType eType, eAttendanceGroup eGroup, int32_t nCells,
                            const char* szTitle);

  std::vector<engine::Handle<UI_Month_Attend_GridItem>> m_listCell;
  engine::Handle<ui::Button> m_ReceiveButton;
  engine::Handle<ui::Label> m_ProgressLabel;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void _OnReceived(ePacketResult eResult, const json::NodePtr& body);

  eAttendanceType m_eType = eAttendanceType::MONTH;
  eAttendanceGroup m_eGroup = eAttendanceGroup::NORMAL;
};

// Lit while the month calendar has a row for today and today is not taken.
class UI_RedPoint_MonthAttend : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override;
};

// Lit while the open period calendar can be checked in today.
class UI_RedPoint_PeriodAttend : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override;
};

// Lit while the player's special calendar can be checked in today, its window open or not.
class UI_RedPoint_SpecialAttend : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override;
};

// The stage screen's calendar icons: the period calendar's and the two special calendars'.
void RegisterAttendIconTemplates();
