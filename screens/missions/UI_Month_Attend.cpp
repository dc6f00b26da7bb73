/*
 * Builds the attendance calendar popups and drives them, along with the badges that mark an open
 * check-in. A template call lays out the cells in day order. When the popup starts, the handler
 * finds its calendar, joins the reward table with the player's record and gives each cell a
 * status. The receive button follows from those same statuses, and a click sends the calendar's
 * key, whose successful answer runs the same refresh again. Nothing here writes the records, so
 * they must already hold a check-in before a refresh can show it.
 */
#include "screens/missions/UI_Month_Attend.h"

#include <memory>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "missions/AttendanceInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using Status = eAttendGridItemStatus;

constexpr const char* kPeriodIcon = "Pf_Icon_Attendance";
constexpr const char* kNewUserIcon = "Pf_Icon_Attendance_New_User";
constexpr const char* kReturnUserIcon = "Pf_Icon_Attendance_Return_User";

const AttendanceInstanceManager* Records() { return SelfManager<AttendanceInstanceManager>(); }

// The day of the month from the time manager's date, counted from 1, so it compares directly with
// the 1-based cell days.
int32_t Today() { return DateTime(VornaTimeManager::Instance()->TODAY_DATE_TICKS()).Day(); }

// The record of the calendar; null without one or without a player.
const AttendanceInstanceData* RecordOf(const AttendanceTemplateData* pAttend) {
  const AttendanceInstanceManager* pRecords = Records();
  return pRecords && pAttend ? pRecords->GetInstanceData(pAttend) : nullptr;
}

using template_build::AddImage;

// A marker under the badge's object, hidden until the badge lights it.
void AddRedPoint(engine::GameObject& owner, UI_RedPoint_Base* pBadge) {
  // The badge keeps the marker, so one built without this step would have no object to light.
  engine::GameObject* pMarker = AddImage(owner, "RedPoint");
  pMarker->SetActive(false);
  pBadge->m_RedPointObject = pMarker;
}

}  // namespace

// ---- UI_Month_Attend_GridItem ----

void UI_Month_Attend_GridItem::Set(const stAttendanceReward& reward, int32_t nIndex, eAttendGridItemStatus eStatus) {
  // The three values are stored before the refresh because it draws from the members alone;
  // calling it again later redraws the same state.
  m_Reward = reward;
  m_nIndex = nIndex;
  m_eStatus = eStatus;
  Refresh();
}

void UI_Month_Attend_GridItem::Refresh() {
  if (ui::Image* pIcon = m_RewardIcon.Get()) {
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(m_Reward.ITEM_TKEY);
    std::shared_ptr<ui::Sprite> pSprite =
        pItem && UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(pItem->ICON_NAME()) : nullptr;
    // The test has to come before the move in the next step, which leaves the local pointer empty.
    // An unknown item or a missing sprite hides the icon instead of leaving the last one up.
    pIcon->GetGameObject()->SetActive(pSprite != nullptr);
    pIcon->SetSprite(std::move(pSprite));
  }
  if (ui::Label* pCount = m_CountLabel.Get()) pCount->SetText("x" + VornaGlobal::ConvertVornaNumber(m_Reward.COUNT, 0));
  // The enum's number is what the animator receives, so COMPLETE arrives as 2 and VALID_ANIMATION
  // as 3. Renumbering the enum would change which state plays.
  if (ui::Animator* pAnimator = m_Animator.Get())
    pAnimator->SetInteger(kStateParameter, static_cast<int32_t>(m_eStatus));
  if (ui::Label* pDay = m_DayLabel.Get()) pDay->SetText(std::to_string(m_nIndex));
}

// ---- UI_Month_Attend_Handler ----

const AttendanceTemplateData* UI_Month_Attend_Handler::GetAttendTemplate() const {
  // The month calendar ignores the group. Of the period calendars, the normal one comes from the
  // template tables, while the special one is known only through the player's own record, so a
  // player without that record has no special calendar.
  if (m_eType == eAttendanceType::MONTH) return AttendanceTemplateManager::Instance()->GetCurrentMonthAttend();
  if (m_eGroup == eAttendanceGroup::NORMAL) return AttendanceTemplateManager::Instance()->GetCurrentPeriodAttend();
  const AttendanceInstanceManager* pRecords = Records();
  const AttendanceInstanceData* pRecord = pRecords ? pRecords->GetInstanceData(eAttendanceGroup::SPECIAL) : nullptr;
  return pRecord ? pRecord->ATTEND_TEMPLATE_DATA() : nullptr;
}

void UI_Month_Attend_Handler::Refresh(int32_t nDay) {
  // All cells go dark first and the loop below lights only those with a reward. Days the table
  // does not hold, or a calendar that is gone, therefore leave no stale cell on screen.
  for (const auto& hCell : m_listCell) {
    if (UI_Month_Attend_GridItem* pCell = hCell.Get()) pCell->GetGameObject()->SetActive(false);
  }
  const AttendanceTemplateData* pAttend = GetAttendTemplate();
  const AttendanceRewardData* pTable = pAttend ? pAttend->REWARD_DATA_TEMPLATE() : nullptr;
  const AttendanceInstanceData* pRecord = RecordOf(pAttend);
  const int32_t nTotal = pTable ? pTable->GetRewardCount() : 0;
  const int32_t nToday = Today();
  int64_t lAttended = 0;
  // A period calendar keeps a running count of check-ins, but a month calendar marks single days
  // that may have gaps, so its progress is summed day by day. With days 1, 2 and 5 taken out of 31
  // the label reads "3/31".
  if (pRecord && m_eType == eAttendanceType::PERIOD) {
    lAttended = pRecord->ATTEND_VALUE();
  } else if (pRecord) {
    for (int32_t nCell = 1; nCell <= nTotal; ++nCell) lAttended += pRecord->IsDayComplete(nCell) ? 1 : 0;
  }
  if (ui::Label* pProgress = m_ProgressLabel.Get())
    pProgress->SetText(pAttend ? std::to_string(lAttended) + "/" + std::to_string(nTotal) : std::string());

  bool bValid = false;
  for (size_t i = 0; pTable && i < m_listCell.size(); ++i) {
    UI_Month_Attend_GridItem* pCell = m_listCell[i].Get();
    const auto nCellDay = static_cast<int32_t>(i + 1);
    stAttendanceReward reward;
    // With 31 cells and a table that answers for 28 days, cells 29 to 31 are passed over here and
    // stay hidden.
    if (!pCell || !pTable->GetRewardData(nCellDay, reward)) continue;
    Status eStatus = Status::INCOMPLETE;
    // Month cells are tied to the date: a taken day is complete, today is open if not taken, and a
    // missed day stays incomplete.
    if (m_eType == eAttendanceType::MONTH) {
      if (pRecord && pRecord->IsDayComplete(nCellDay)) {
        eStatus = Status::COMPLETE;
      } else if (nCellDay == nToday) {
        eStatus = Status::VALID_ANIMATION;
      }
    } else if (pRecord) {
      // Period cells follow the count, not the date. With 3 check-ins, days 1 to 3 are complete
      // and index 3, which is day 4, is next: open if today's check-in is still free, incomplete
      // if it is used. Days 5 and up stay incomplete.
      if (pRecord->ATTEND_VALUE() >= nCellDay) {
        eStatus = Status::COMPLETE;
      } else if (static_cast<int64_t>(i) == pRecord->ATTEND_VALUE()) {
        eStatus = pRecord->IsCurrentComplete() ? Status::INCOMPLETE : Status::VALID_ANIMATION;
      }
    } else if (nCellDay == 1 || nCellDay == nDay) {
      eStatus = Status::VALID_ANIMATION;
    }
    bValid = bValid || eStatus == Status::VALID_ANIMATION;
    pCell->GetGameObject()->SetActive(true);
    pCell->Set(reward, nCellDay, eStatus);
  }
  // One open cell is enough to enable the button. Without a table the loop never runs, so the
  // button is disabled.
  if (ui::Button* pReceive = m_ReceiveButton.Get()) pReceive->SetInteractable(bValid);
}

void UI_Month_Attend_Handler::OnClickReceive() {
  const AttendanceTemplateData* pAttend = GetAttendTemplate();
  if (!pAttend || !ClientNetworkManager::HasInstance()) return;
  // The answer may come after the popup has closed, so the callback holds a handle and looks the
  // screen up again instead of keeping a bare pointer.
  ClientNetworkManager::Instance()->SendAttend(
      pAttend->KEY(), [hSelf = engine::Handle<UI_Month_Attend_Handler>(this)](ePacketMessageType, ePacketResult eResult,
                                                                              const json::NodePtr& body) {
        if (UI_Month_Attend_Handler* pSelf = hSelf.Get()) pSelf->_OnReceived(eResult, body);
      });
}

void UI_Month_Attend_Handler::_OnReceived(ePacketResult eResult, const json::NodePtr& body) {
  if (IsPacketSuccess(eResult)) Refresh(ClientBodyProcess::GetIntData1(body));
}

void UI_Month_Attend_Handler::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

void UI_Month_Attend_Handler::Awake() {
  // The popup joins the stack here, and OnClickExit closes through that stack.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Month_Attend_Handler::Start() { Refresh(); }

void UI_Month_Attend_Handler::BuildCalendar(engine::GameObject& root, eAttendanceType eType, eAttendanceGroup eGroup,
                                            int32_t nCells, const char* szTitle) {
  template_build::AddPopupBackdrop(root);
  auto* pHandler = root.AddComponent<UI_Month_Attend_Handler>();
  // Type and group must be in place before Start, whose Refresh picks the calendar from them;
  // otherwise the defaults would show the month calendar.
  pHandler->m_eType = eType;
  pHandler->m_eGroup = eGroup;
  AddLabel(root, "Label_Title", szTitle);
  pHandler->m_ProgressLabel = AddLabel(root, "Label_Progress", "");
  engine::GameObject* pGrid = AddChild(root, "Grid");
  for (int32_t n = 1; n <= nCells; ++n) {
    const std::string strName = "Cell_" + std::to_string(n);
    engine::GameObject* pCellObject = AddImage(*pGrid, strName.c_str());
    auto* pCell = pCellObject->AddComponent<UI_Month_Attend_GridItem>();
    pCell->m_Animator = pCellObject->AddComponent<ui::Animator>();
    pCell->m_DayLabel = AddLabel(*pCellObject, "Label_Day", "");
    pCell->m_RewardIcon = AddImage(*pCellObject, "Icon")->GetComponent<ui::Image>();
    pCell->m_CountLabel = AddLabel(*pCellObject, "Label_Count", "");
    // Position in this list is the day less one, and Refresh depends on it: cell 1 goes in at
    // index 0.
    pHandler->m_listCell.emplace_back(pCell);
  }
  engine::GameObject* pReceive = template_build::AddButton(root, kReceiveButton, "Label", "Receive");
  pHandler->m_ReceiveButton = pReceive->GetComponent<ui::Button>();
  // The binding takes the button's name, not its object, so the button is added first under the
  // same constant.
  template_build::BindButton(root, kReceiveButton, pHandler, &UI_Month_Attend_Handler::OnClickReceive);
  template_build::AddButton(root, kExitButton, "Label", "X");
  template_build::BindButton(root, kExitButton, pHandler, &UI_Month_Attend_Handler::OnClickExit);
}

void UI_Month_Attend_Handler::RegisterTemplate() {
  using Type = eAttendanceType;
  using Group = eAttendanceGroup;
  assets::AssetRegistry::RegisterTemplate(
      std::string(ToString(eUIType::Pf_Ui_Attendance_Popup)),
      [](engine::GameObject& root) { BuildCalendar(root, Type::MONTH, Group::NORMAL, 31, "Monthly Attendance"); });
  assets::AssetRegistry::RegisterTemplate(
      std::string(ToString(eUIType::Pf_Ui_Attendance_Event_7D_New_Year_2019)),
      [](engine::GameObject& root) { BuildCalendar(root, Type::PERIOD, Group::NORMAL, 7, "7-Day Attendance"); });
  assets::AssetRegistry::RegisterTemplate(
      std::string(ToString(eUIType::Pf_Ui_Attendance_Event_15D_New_User)),
      [](engine::GameObject& root) { BuildCalendar(root, Type::PERIOD, Group::SPECIAL, 15, "Welcome Attendance"); });
  assets::AssetRegistry::RegisterTemplate(
      std::string(ToString(eUIType::Pf_Ui_Attendance_Event_15D_Return_User)),
      [](engine::GameObject& root) { BuildCalendar(root, Type::PERIOD, Group::SPECIAL, 15, "Welcome Back"); });
}

// ---- The badges ----

engine::Routine UI_RedPoint_MonthAttend::CheckRedPoint() {
  const AttendanceInstanceManager* pRecords = Records();
  const AttendanceTemplateData* pAttend =
      pRecords ? AttendanceTemplateManager::Instance()->GetCurrentMonthAttend() : nullptr;
  const AttendanceInstanceData* pRecord = RecordOf(pAttend);
  // The row count is checked against the date, so a calendar of 28 rows gives no light on the
  // 29th. A player with no record yet counts as not checked in.
  SetRedpointEnable(pAttend && pAttend->GetRewardCount() >= Today() && (!pRecord || !pRecord->IsCurrentComplete()));
  co_return;
}

engine::Routine UI_RedPoint_PeriodAttend::CheckRedPoint() {
  const AttendanceInstanceManager* pRecords = Records();
  const AttendanceTemplateData* pAttend =
      pRecords ? AttendanceTemplateManager::Instance()->GetCurrentPeriodAttend() : nullptr;
  const AttendanceInstanceData* pRecord = RecordOf(pAttend);
  // A missing record means the first check-in is still open, so the badge lights.
  SetRedpointEnable(pAttend && (!pRecord || !pRecord->IsCurrentComplete()));
  co_return;
}

engine::Routine UI_RedPoint_SpecialAttend::CheckRedPoint() {
  const AttendanceInstanceManager* pRecords = Records();
  const AttendanceInstanceData* pRecord = pRecords ? pRecords->GetInstanceData(eAttendanceGroup::SPECIAL) : nullptr;
  // Here a missing record keeps the badge dark, unlike the other two, because the record is what
  // gives the player a special calendar.
  SetRedpointEnable(pRecord && !pRecord->IsCurrentComplete());
  co_return;
}

// ---- The stage screen's icons ----

namespace {
template <class TBadge>
void BuildIcon(engine::GameObject& root, const char* szText) {
  // A root that already has a rect transform keeps it, so one is added only where it is absent.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  AddLabel(root, "Label", szText);
  AddRedPoint(root, root.AddComponent<TBadge>());
}
}  // namespace

void RegisterAttendIconTemplates() {
  assets::AssetRegistry::RegisterTemplate(
      kPeriodIcon, [](engine::GameObject& root) { BuildIcon<UI_RedPoint_PeriodAttend>(root, "7 Days"); });
  // Both special icons use the same badge type and so read the same special record; they differ
  // only in name and text.
  assets::AssetRegistry::RegisterTemplate(
      kNewUserIcon, [](engine::GameObject& root) { BuildIcon<UI_RedPoint_SpecialAttend>(root, "Welcome"); });
  assets::AssetRegistry::RegisterTemplate(
      kReturnUserIcon, [](engine::GameObject& root) { BuildIcon<UI_RedPoint_SpecialAttend>(root, "Back"); });
}
