/*
 * Builds and drives two popups: one with three attendance slots, and one that lists the rewards of
 * a successful attendance. Refresh redraws the slots from the player's own member record, the
 * guild rules and the held item count, and runs on enable and after each answer handled here. A
 * click sends the slot index to the server, and the answer passes through _OnReceivedAttend, which
 * opens the reward popup on success. That popup gets its reward array from the callback that
 * creates it, since it doesn't fill itself when enabled.
 */
#include "screens/guild/UI_Guild_Attend_Main.h"

#include <cstdio>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/guild/GuildEmblem.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::SetText;

// Null when no UIManager exists, so callers test the result before use.
UIManager* AttendUI() { return UIManager::HasInstance() ? UIManager::Instance() : nullptr; }

// A missing user or item manager counts as holding 0, which makes any positive cost unaffordable
// instead of failing.
double AttendHeldCount(const std::string& strKey) {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems ? pItems->GetItemCount(strKey) : 0;
}

}  // namespace

// ---- Attendance popup ----

std::string UI_Guild_Attend_Main::AttendTimeText(int64_t lStartTicks, int64_t lEndTicks) {
  // The modulo drops whole days, so an end time of exactly 24 hours prints as 00:00. For 12 hours
  // 30 minutes, the hour part is 12 and the minute part is 750 % 60 = 30.
  const auto hours = [](int64_t lTicks) { return static_cast<int>(lTicks / DateTime::kTicksPerHour % 24); };
  const auto minutes = [](int64_t lTicks) { return static_cast<int>(lTicks / DateTime::kTicksPerMinute % 60); };
  char szText[32];
  std::snprintf(szText, sizeof(szText), "%02d:%02d ~ %02d:%02d", hours(lStartTicks), minutes(lStartTicks),
                hours(lEndTicks), minutes(lEndTicks));
  return szText;
}

void UI_Guild_Attend_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Attend_Main>();
  AddLabel(root, "Label_Title", "Guild Attendance");
  static constexpr const char* kSlotNames[kAttendCount] = {"Attend_0", "Attend_1", "Attend_2"};
  static constexpr const char* kSlotTitles[kAttendCount] = {"Morning", "Noon", "Evening Bonus"};
  // The loop index ties together the slot's names, its widgets in the member arrays and the number
  // its button sends, so reordering the slots changes which attendance is requested.
  for (size_t n = 0; n < kAttendCount; ++n) {
    engine::GameObject* pSlot = template_build::AddImage(root, kSlotNames[n]);
    AddLabel(*pSlot, "Label_Name", kSlotTitles[n]);
    pMain->m_arrAttendTimeLabel[n] = AddLabel(*pSlot, "Label_Time", "");
    engine::GameObject* pButton = AddButton(*pSlot, "Btn_Attend", "Label", "Attend");
    pMain->m_arrAttendButton[n] = pButton->GetComponent<ui::Button>();
    const int nIndex = static_cast<int>(n);
    // The click holds a handle, not a raw pointer, so a click arriving after the popup is gone
    // does nothing.
    pButton->GetComponent<ui::Button>()->OnClick().Add(
        engine::Action([hMain = engine::Handle<UI_Guild_Attend_Main>(pMain), nIndex] {
          if (UI_Guild_Attend_Main* pSelf = hMain.Get()) pSelf->OnClickAttend(nIndex);
        }));
    engine::GameObject* pComplete = template_build::AddImage(*pSlot, "Complete");
    AddLabel(*pComplete, "Label", "Attended");
    pMain->m_arrAttendCompleteObject[n] = pComplete;
    engine::GameObject* pIncomplete = template_build::AddImage(*pSlot, "InComplete");
    AddLabel(*pIncomplete, "Label", "Not yet");
    pMain->m_arrAttendInCompleteObject[n] = pIncomplete;
    // Only slot 2 gets cost widgets; Refresh relies on the same index test before it fills them.
    if (n == kBonusAttend) {
      engine::GameObject* pCost = AddChild(*pSlot, "Cost");
      pMain->m_BonusAttendRequireIcon = template_build::AddImage(*pCost, "Image_Icon")->GetComponent<ui::Image>();
      pMain->m_BonusAttendRequireCount = AddLabel(*pCost, "Label_Count", "");
    }
  }
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMain, &UI_Guild_Attend_Main::OnClickExit);
}

void UI_Guild_Attend_Main::Awake() {
  if (UIManager* pUI = AttendUI()) pUI->AddStackPopupUI(SelfObject());
}

void UI_Guild_Attend_Main::OnEnable() { Refresh(); }

// Leaves the cost widgets alone, because only the bonus slot has them; Refresh blanks those
// itself.
void UI_Guild_Attend_Main::_ShowClosed(size_t nIndex) {
  widget_util::SetInteractable(m_arrAttendButton[nIndex], false);
  SetText(m_arrAttendTimeLabel[nIndex], "");
  widget_util::SetActive(m_arrAttendCompleteObject[nIndex], false);
  widget_util::SetActive(m_arrAttendInCompleteObject[nIndex], true);
}

// Without an own member record, a guild or the guild rules it returns early and leaves the widgets
// as they were.
void UI_Guild_Attend_Main::Refresh() {
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  if (!pOwn || !pOwn->HasGuild() || !GuildTemplateManager::HasInstance()) return;
  const GuildTemplateManager* pRules = GuildTemplateManager::Instance();
  const GuildMemberAttendData& attend = pOwn->ATTEND_DATA();
  for (size_t n = 0; n < kAttendCount; ++n) {
    // The slot index is used directly as the function type, so enum values 0 to 2 must stay the
    // three windows in slot order.
    const auto eType = static_cast<eGuildFunctionType>(n);
    const GuildFunctionData* pRow = pRules->GetGuildFunctionData(eType);
    if (!pRow) {
      _ShowClosed(n);
      if (n == kBonusAttend) {
        widget_util::SetIcon(m_BonusAttendRequireIcon.Get(), "");
        SetText(m_BonusAttendRequireCount, "");
      }
      continue;
    }
    // This sets the button from the record alone. The cost check below can only switch it off
    // again, so it has to come later.
    widget_util::SetInteractable(m_arrAttendButton[n], attend.ValidAttendCheck(eType));
    SetText(m_arrAttendTimeLabel[n], AttendTimeText(pRow->START_TIME_TICKS, pRow->END_TIME_TICKS));
    const bool bComplete = attend.IsCompleteAttend(eType);
    widget_util::SetActive(m_arrAttendCompleteObject[n], bComplete);
    widget_util::SetActive(m_arrAttendInCompleteObject[n], !bComplete);
    if (n != kBonusAttend) continue;
    // A cost item without a template shows an empty icon, while the count and the affordability
    // check still apply.
    const BaseItemTemplate* pCost = ItemTemplateManager::Instance()->GetItemTemplate(pRow->REQUIRE_ITEM_TKEY);
    widget_util::SetIcon(m_BonusAttendRequireIcon.Get(), pCost ? pCost->ICON_NAME() : std::string());
    ui::Label* pCount = m_BonusAttendRequireCount.Get();
    if (pCount) pCount->SetText(text::FormatGeneral(pRow->REQUIRE_ITEM_COUNT));
    // Holding exactly the required count is enough: with a cost of 5, holding 4 disables the
    // button and 5 leaves it as set above. Both branches set the colour, as the label would
    // otherwise keep the one from an earlier refresh. Disabling doesn't depend on the label being
    // there.
    if (AttendHeldCount(pRow->REQUIRE_ITEM_TKEY) < pRow->REQUIRE_ITEM_COUNT) {
      if (pCount) pCount->SetColor(VornaGlobal::GetFailedColor());
      widget_util::SetInteractable(m_arrAttendButton[n], false);
    } else if (pCount) {
      pCount->SetColor(VornaGlobal::GetSuccessColor());
    }
  }
}

void UI_Guild_Attend_Main::OnClickAttend(int nIndex) {
  if (nIndex < 0 || nIndex >= kAttendCount || !ClientNetworkManager::HasInstance()) return;
  // Shown before the send, so that either branch of the answer callback can hide it.
  if (UIManager* pUI = AttendUI()) pUI->ShowMiniLoading();
  ClientNetworkManager::Instance()->SendGuildAttend(
      nIndex, [hMain = engine::Handle<UI_Guild_Attend_Main>(this)](ePacketMessageType, ePacketResult eResult,
                                                                   const json::NodePtr& body) {
        if (UI_Guild_Attend_Main* pMain = hMain.Get()) {
          pMain->_OnReceivedAttend(eResult, body);
        } else if (UIManager* pUI = AttendUI()) {
          // The popup may be gone when the answer arrives; the loading display must still be
          // hidden.
          pUI->HideMiniLoading();
        }
      });
}

// Slots are redrawn on failure as well, before the result is checked. A failed answer stops there
// and keeps the reward array of the last success.
void UI_Guild_Attend_Main::_OnReceivedAttend(ePacketResult eResult, const json::NodePtr& body) {
  UIManager* pUI = AttendUI();
  if (pUI) pUI->HideMiniLoading();
  Refresh();
  if (!IsPacketSuccess(eResult) || !pUI) return;
  m_arrReward = ClientBodyProcess::GetArrayData1(body);
  // The callback captures its own copy of the reward pointer and not this popup, so it works even
  // if the attendance popup closes first. ARR_REWARD must precede Refresh, which reads the stored
  // array.
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Attendance_Reward_Popup,
      [arrReward = m_arrReward](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pPopup = pObject ? pObject->GetComponent<UI_Guild_Attend_Reward_Main>() : nullptr;
        if (!pPopup) return;
        pPopup->ARR_REWARD(arrReward);
        pPopup->Refresh();
      },
      false);
}

void UI_Guild_Attend_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Reward popup ----

void UI_Guild_Attend_Reward_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_Attend_Reward_Main>();
  AddLabel(root, "Label_Title", "Attended");
  engine::GameObject* pGrid = AddChild(root, "Grid");
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({200, 200});
  pLayout->SetSpacing(10);
  pPopup->m_GridParent = pGrid;
  AddButton(root, "Btn_Exit", "Label", "OK");
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_Attend_Reward_Main::OnClickExit);
}

// The row prefab is fetched here because Refresh passes it on to build the rows; without a
// UIManager its handle stays empty.
void UI_Guild_Attend_Reward_Main::Awake() {
  if (UIManager* pUI = AttendUI()) {
    pUI->AddStackPopupUI(SelfObject());
    m_GridItemTemplate = pUI->GetUIPrefab(UI_Reward_Wealth_GridItem::kTemplateName);
  }
}

// Hands back the same row list that Refresh passes to ShowRewardRows, so rows must stay tracked in
// it until the popup is destroyed.
void UI_Guild_Attend_Reward_Main::OnDestroy() { guild_screen::ReleaseRewardRows(m_listGridItem); }

void UI_Guild_Attend_Reward_Main::Refresh() {
  guild_screen::ShowRewardRows(m_arrReward, m_GridItemTemplate.Get(), m_GridParent.Get(), m_listGridItem);
}

void UI_Guild_Attend_Reward_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// Each builder is registered under the text of its eUIType; the reward popup's value is the one
// _OnReceivedAttend passes to MakeUI, so the two must stay matched.
void RegisterGuildAttendTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Attendance_Popup)),
                                          &UI_Guild_Attend_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Attendance_Reward_Popup)),
                                          &UI_Guild_Attend_Reward_Main::BuildTemplate);
}
