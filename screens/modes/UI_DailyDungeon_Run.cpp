/*
 * Builds and drives the battle screen, pause popup and result screen of a daily dungeon run.
 * RegisterDailyDungeonRunTemplates ties a UI type to a BuildTemplate function, which creates named
 * child widgets, adds the screen's component and binds the buttons; where a screen has an Awake,
 * it finds the widgets again by those names. The result screen is filled by Refresh, which stores
 * the act just played, and the restart and next buttons build their requests from that stored act.
 * Server answers come back through a handle to the result screen, so an answer that arrives after
 * it is gone does nothing. The selected stage and the collected rewards are read from GameManager,
 * not kept here.
 */
#include "screens/modes/UI_DailyDungeon_Run.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "modes/DailyDungeonInfoManager.h"
#include "modes/DailyDungeonInstanceData.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "server/ClientNetworkManager.h"
#include "stage/CampaignReturn.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

// The dungeon's title text, a space and the act; "" without an act.
std::string DungeonActTitle(const StageTemplateData* pStage) {
  if (!pStage) return {};
  std::string strTitle;
  const DailyDungeonInfo* pInfo = DailyDungeonInfoManager::HasInstance()
                                      ? DailyDungeonInfoManager::Instance()->GetDailyDungeonInfo(pStage->EPISODE_ID())
                                      : nullptr;
  // The info row is optional. With a title of "Cave" and act 3 the result is "Cave 3"; without a
  // row or a title it is " 3", the space included.
  if (pInfo && !pInfo->TITLE.empty()) strTitle = Localised(pInfo->TITLE);
  return strTitle + " " + std::to_string(pStage->ACT_ID());
}

// Null when there is no user manager; callers test the result before asking it for a manager.
UserData* RunSelfUser() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

// A missing user, a missing item manager and an empty key all count as owning 0, so a cost above 0
// then reads as not affordable.
double RunOwnedCount(const std::string& strItemKey) {
  UserData* pUser = RunSelfUser();
  const ItemInstanceManager* pItems = pUser ? pUser->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && !strItemKey.empty() ? pItems->GetItemCount(strItemKey) : 0;
}

// An unknown item gives an empty icon name, which is handed on to SetIcon as it is.
std::string RunItemIcon(const std::string& strItemKey) {
  const BaseItemTemplate* pItem =
      ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance()->GetItemTemplate(strItemKey) : nullptr;
  return pItem ? pItem->ICON_NAME() : std::string();
}

using campaign_return::ChangeToCampaign;
using campaign_return::SendCampaignStart;

}  // namespace

// ---- UI_Stage_DailyDungeon ----

void UI_Stage_DailyDungeon::BuildTemplate(engine::GameObject& root) {
  // The widgets are made before the component because Awake looks the title label up by name and
  // BindButton needs both the button and the component to exist.
  root.AddComponent<ui::RectTransform>();
  AddLabel(root, kTitleLabel, "");
  AddButton(root, kPauseButton, "Label", "II");
  auto* pScreen = root.AddComponent<UI_Stage_DailyDungeon>();
  template_build::BindButton(root, kPauseButton, pScreen, &UI_Stage_DailyDungeon::OnClickPopup);
}

void UI_Stage_DailyDungeon::Awake() {
  // Registers this screen so that the result screen can reach it and redraw the title when the
  // next act starts.
  s_Instance = engine::Handle<UI_Stage_DailyDungeon>(this);
  // A label handle that is already set is kept; the lookup by name is the fallback.
  if (!m_StageTitleLabel) m_StageTitleLabel = ui::FindWidget<ui::Label>(*SelfObject(), kTitleLabel);
}

// The title is drawn once here. When the act changes while the screen stays open, Refresh has to
// be called again, as _OnReceivedNextStart does.
void UI_Stage_DailyDungeon::Start() { Refresh(); }

void UI_Stage_DailyDungeon::OnDestroy() {
  // Clears the registration only if it is still this screen's own. If a newer screen ran Awake
  // before this one was destroyed, its registration must stay.
  if (s_Instance.Get() == this) s_Instance = {};
}

void UI_Stage_DailyDungeon::Refresh() {
  // Without a GameManager or a selected stage the pointer is null and the label is set to an empty
  // text instead of keeping an old title.
  const StageTemplateData* pStage = GameManager::HasInstance() ? GameManager::Instance()->SELECT_STAGE() : nullptr;
  SetText(m_StageTitleLabel, DungeonActTitle(pStage));
}

void UI_Stage_DailyDungeon::OnClickPopup() {
  widget_util::OpenScreen(eUIType::Pf_Ui_Daily_Dungeon_Pause_Popup, eUIType::Pf_Ui_Priority_2);
}

// ---- UI_DailyDungeon_Pause_Popup ----

void UI_DailyDungeon_Pause_Popup::BuildTemplate(engine::GameObject& root) {
  // This popup looks up no widgets later, so it needs no Awake: the three buttons are bound here
  // and their texts are fixed.
  template_build::AddPopupBackdrop(root);
  AddButton(root, kResumeButton, "Label", "Resume");
  AddButton(root, kExitButton, "Label", "Exit");
  AddButton(root, kCampaignButton, "Label", "Campaign");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_DailyDungeon_Pause_Popup>();
  template_build::BindButton(root, kResumeButton, pPopup, &UI_DailyDungeon_Pause_Popup::OnClickResume);
  template_build::BindButton(root, kExitButton, pPopup, &UI_DailyDungeon_Pause_Popup::OnClickExit);
  template_build::BindButton(root, kCampaignButton, pPopup, &UI_DailyDungeon_Pause_Popup::OnClickCampaignMode);
}

// Closes whichever popup is on top and does not name this one, so it relies on this popup being
// the top of the stack.
void UI_DailyDungeon_Pause_Popup::OnClickResume() { widget_util::CloseTopPopup(); }

void UI_DailyDungeon_Pause_Popup::OnClickExit() {
  // The callback captures nothing and calls free functions, so it does not depend on the popup
  // still existing when it runs. The stacked screens are dealt with before the change to the
  // campaign.
  SendCampaignStart([] {
    campaign_return::ShowStackedScreenAgain();
    ChangeToCampaign();
  });
}

void UI_DailyDungeon_Pause_Popup::OnClickCampaignMode() {
  // Same order as the exit, but the stacked screens are closed and not shown again.
  SendCampaignStart([] {
    campaign_return::CloseStackedScreens();
    ChangeToCampaign();
  });
}

// ---- UI_DailyDungeon_Result_Main ----

namespace {

// BuildTemplate and Awake both take their names from these two helpers, so the created objects and
// the lookup paths cannot drift apart. Numbering starts at 1: RowName(1) gives "Row_1".
std::string RowName(int32_t nRow) { return "Row_" + std::to_string(nRow); }
std::string SlotName(int32_t nSlot) { return "Reward_" + std::to_string(nSlot); }

}  // namespace

// A row is built with both a Clear and a Fail half, and Refresh later shows one of them. Unlike
// the pause popup, this screen gets no UI_PopupStack_Request; it is taken down with DestroyUI on
// its own object.
void UI_DailyDungeon_Result_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  for (int32_t nRow = 1; nRow <= kRowCount; ++nRow) {
    engine::GameObject* pRow = AddChild(root, RowName(nRow).c_str());
    AddLabel(*AddChild(*pRow, "Clear"), "Label", "");
    AddLabel(*AddChild(*pRow, "Fail"), "Label", "");
  }
  for (int32_t nSlot = 1; nSlot <= kRewardSlots; ++nSlot) {
    engine::GameObject* pSlot = AddChild(root, SlotName(nSlot).c_str());
    AddChild(*pSlot, "Icon")->AddComponent<ui::Image>();
    AddLabel(*pSlot, "Count", "");
  }
  AddLabel(root, kRestLabel, "");
  AddChild(root, kRequireIcon)->AddComponent<ui::Image>();
  AddLabel(root, kRequireLabel, "");
  AddButton(root, kRestartButton, "Label", "Restart");
  AddButton(root, kNextButton, "Label", "Next");
  AddButton(root, kMenuButton, "Label", "Dungeon");
  AddButton(root, kCampaignButton, "Label", "Campaign");
  root.AddComponent<ui::Animator>();
  auto* pScreen = root.AddComponent<UI_DailyDungeon_Result_Main>();
  template_build::BindButton(root, kRestartButton, pScreen, &UI_DailyDungeon_Result_Main::OnClickStart);
  template_build::BindButton(root, kNextButton, pScreen, &UI_DailyDungeon_Result_Main::OnClickNextStart);
  template_build::BindButton(root, kMenuButton, pScreen, &UI_DailyDungeon_Result_Main::OnClickDailyDungeonMain);
  template_build::BindButton(root, kCampaignButton, pScreen, &UI_DailyDungeon_Result_Main::OnClickCampaign);
}

void UI_DailyDungeon_Result_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  // Lists that were filled beforehand are kept. Otherwise the four row lists grow together, one
  // entry a row even when a lookup finds nothing, so that index i means row i + 1 in each of them.
  if (m_arrClearObject.empty()) {
    for (int32_t nRow = 1; nRow <= kRowCount; ++nRow) {
      const std::string strRow = RowName(nRow);
      m_arrClearObject.emplace_back(ui::FindInChildren(self, strRow + "/Clear"));
      m_arrFailObject.emplace_back(ui::FindInChildren(self, strRow + "/Fail"));
      m_arrStageClearLabel.emplace_back(ui::FindWidget<ui::Label>(self, strRow + "/Clear/Label"));
      m_arrStageFailedLabel.emplace_back(ui::FindWidget<ui::Label>(self, strRow + "/Fail/Label"));
    }
  }
  // The icon and count lists are paired by index in the same way; Refresh uses one slot number for
  // both.
  if (m_arrRewardItemIconImage.empty()) {
    for (int32_t nSlot = 1; nSlot <= kRewardSlots; ++nSlot) {
      m_arrRewardItemIconImage.emplace_back(ui::FindWidget<ui::Image>(self, SlotName(nSlot) + "/Icon"));
      m_arrRewardItemCountLabel.emplace_back(ui::FindWidget<ui::Label>(self, SlotName(nSlot) + "/Count"));
    }
  }
  if (!m_RestCountLabel) m_RestCountLabel = ui::FindWidget<ui::Label>(self, kRestLabel);
  if (!m_RequireItemIconImage) m_RequireItemIconImage = ui::FindWidget<ui::Image>(self, kRequireIcon);
  if (!m_RequireItemCountLabel) m_RequireItemCountLabel = ui::FindWidget<ui::Label>(self, kRequireLabel);
  if (!m_ReStartButton) m_ReStartButton = ui::FindWidget<ui::Button>(self, kRestartButton);
  if (!m_NextStartButton) m_NextStartButton = ui::FindWidget<ui::Button>(self, kNextButton);
  if (!m_ResultAnimator) m_ResultAnimator = self.GetComponent<ui::Animator>();
}

// Fills the screen in three parts: cost, entries left and buttons; the sub-stage tally; the
// rewards. With a null act the first part is skipped and keeps what it showed, while the tally and
// the rewards are still drawn.
void UI_DailyDungeon_Result_Main::Refresh(const StageTemplateData* pStage, int32_t nClearStage) {
  m_StageTemplateData = pStage;
  if (pStage) {
    const double dPrice = pStage->JOIN_COST_ITEM_COUNT();
    // Owning exactly the price is enough.
    const bool bAffordable = RunOwnedCount(pStage->JOIN_COST_ITEM_TKEY()) >= dPrice;
    SetIcon(m_RequireItemIconImage.Get(), RunItemIcon(pStage->JOIN_COST_ITEM_TKEY()));
    if (ui::Label* pLabel = m_RequireItemCountLabel.Get()) {
      pLabel->SetText("x" + std::to_string(pStage->JOIN_COST_ITEM_COUNT()));
      pLabel->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
    }
    // Without the info manager the maximum is 0, so no entries are left and both start buttons end
    // up disabled.
    const int32_t nMax = DailyDungeonInfoManager::HasInstance()
                             ? DailyDungeonInfoManager::Instance()->DAILY_DUNGEON_PUBLIC().MAX_JOIN_COUNT
                             : 0;
    UserData* pUser = RunSelfUser();
    const DailyDungeonInstanceManager* pDungeons = pUser ? pUser->GetManager<DailyDungeonInstanceManager>() : nullptr;
    const DailyDungeonInstanceData* pRecord = pDungeons ? pDungeons->GetInstanceData(pStage->EPISODE_ID()) : nullptr;
    // No record means no entry was used yet. With a maximum of 3 and a JOIN_COUNT of 1 the label
    // reads "2/3".
    const int32_t nRest = nMax - (pRecord ? pRecord->JOIN_COUNT() : 0);
    SetText(m_RestCountLabel, std::to_string(nRest) + "/" + std::to_string(nMax));
    const bool bCan = nRest > 0 && bAffordable;
    // The run is complete when the cleared count equals the act's last level. Restart and Next are
    // shown in turn on this flag, so one of them is visible and never both.
    const bool bCompleted = nClearStage == pStage->STAGE_LEVEL_MAX();
    if (ui::Button* pButton = m_ReStartButton.Get()) {
      pButton->GetGameObject()->SetActive(!bCompleted);
      pButton->SetInteractable(bCan);
    }
    if (ui::Button* pButton = m_NextStartButton.Get()) {
      pButton->GetGameObject()->SetActive(bCompleted);
      // With a highest act of 10, act 9 gives 10 >= 10 and Next can be pressed; act 10 gives 10 >=
      // 11 and it stays shown but disabled.
      const bool bHasNext = StageManager::Instance()->GetStageMaxActID(pStage->EPISODE_ID()) >= pStage->ACT_ID() + 1;
      pButton->SetInteractable(bHasNext && bCan);
    }
  }

  const std::string strStage = Localised("STRING_RANKING_STAGE");
  for (size_t i = 0; i < m_arrClearObject.size(); ++i) {
    if (!m_arrClearObject[i]) continue;
    const int32_t nRow = static_cast<int32_t>(i) + 1;
    // Rows count from 1. With 2 sub-stages cleared, rows 1 and 2 show their Clear half and rows 3
    // to 5 their Fail half.
    const bool bClear = nRow <= nClearStage;
    SetActive(m_arrClearObject[i], bClear);
    if (i < m_arrFailObject.size()) {
      if (!m_arrFailObject[i]) continue;
      SetActive(m_arrFailObject[i], !bClear);
    }
    // The text goes to the label inside the half that was just made visible; the hidden half keeps
    // its old text.
    const auto& arrLabel = bClear ? m_arrStageClearLabel : m_arrStageFailedLabel;
    if (i < arrLabel.size()) SetText(arrLabel[i], strStage + std::to_string(nRow));
  }

  // The run's rewards, summed per key in the order the keys were first met.
  std::vector<std::string> listKey;
  // The map holds the sums but iterates in key order, so the list beside it remembers the order of
  // arrival. Rewards B x2, A x1, B x3 give the list B, A and the sums B 5, A 1.
  std::map<std::string, double> dicCount;
  if (GameManager::HasInstance()) {
    for (const auto& [nStage, reward] : GameManager::Instance()->DIC_GAME_REWARD_ITEM()) {
      (void)nStage;
      for (const stGameRewardItem& item : reward.LIST_GAME_REWARD_ITEM()) {
        // This test must come before the addition: operator[] inserts the key, after which
        // contains would be true and the key would never reach the list.
        if (!dicCount.contains(item.ITEM_TKEY)) listKey.push_back(item.ITEM_TKEY);
        dicCount[item.ITEM_TKEY] += item.ITEM_COUNT;
      }
    }
  }
  for (size_t i = 0; i < m_arrRewardItemIconImage.size(); ++i) {
    // Slots are switched off first, so that a slot without a reward this time does not show an
    // earlier one.
    if (ui::Image* pIcon = m_arrRewardItemIconImage[i].Get()) pIcon->SetEnabled(false);
    if (i < m_arrRewardItemCountLabel.size()) {
      if (ui::Label* pLabel = m_arrRewardItemCountLabel[i].Get()) pLabel->SetEnabled(false);
    }
  }
  size_t nSlot = 0;
  for (const std::string& strKey : listKey) {
    if (nSlot >= m_arrRewardItemIconImage.size()) break;
    const BaseItemTemplate* pItem =
        ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance()->GetItemTemplate(strKey) : nullptr;
    // A key without an item template is passed over before nSlot moves on, so it leaves no gap.
    // Rewards beyond the last slot are not drawn.
    if (!pItem) continue;
    SetIcon(m_arrRewardItemIconImage[nSlot].Get(), pItem->ICON_NAME());
    if (nSlot < m_arrRewardItemCountLabel.size()) {
      if (ui::Label* pLabel = m_arrRewardItemCountLabel[nSlot].Get()) {
        pLabel->SetEnabled(true);
        pLabel->SetText(VornaGlobal::ConvertVornaNumber(dicCount[strKey], 0));
      }
    }
    ++nSlot;
  }
  // Started last, when the texts, icons and buttons are already in place.
  StartRoutine(_AnimationCoroutine());
}

engine::Routine UI_DailyDungeon_Result_Main::_AnimationCoroutine() {
  // Waits a frame before touching the animator. The handle is read after the wait, so an animator
  // that has gone in the meantime is skipped.
  co_await engine::NextFrame{};
  if (ui::Animator* pAnimator = m_ResultAnimator.Get()) pAnimator->SetInteger("State", 1);
}

void UI_DailyDungeon_Result_Main::OnClickStart() {
  const StageTemplateData* pStage = m_StageTemplateData;
  if (!pStage) return;
  // The screen may be gone by the answer: it is reached through a handle.
  engine::Handle<UI_DailyDungeon_Result_Main> hSelf(this);
  // Asks for the same episode and act again; the run restarts in _OnReceivedStart, not here.
  ClientNetworkManager::Instance()->SendDailyStageStart(
      pStage->EPISODE_ID(), pStage->ACT_ID(),
      [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
        if (UI_DailyDungeon_Result_Main* pSelf = hSelf.Get()) pSelf->_OnReceivedStart(eType, eResult, dicBody);
      });
}

void UI_DailyDungeon_Result_Main::_OnReceivedStart(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // A refused start leaves the screen as it is, so the player can choose again.
  if (eResult != ePacketResult::SUCCESS) return;
  // After DestroyUI no member is used, so it does not matter whether the object goes at once or
  // later. Keep that order when adding steps.
  UIManager::Instance()->DestroyUI(SelfObject());
  GameManager::Instance()->Restart();
}

void UI_DailyDungeon_Result_Main::OnClickNextStart() {
  const StageTemplateData* pStage = m_StageTemplateData;
  if (!pStage) return;
  const StageTemplateData* pNext = StageManager::Instance()->GetStage(pStage->EPISODE_ID(), pStage->ACT_ID() + 1);
  // A second guard next to the disabled button: without a following act no request is sent.
  if (!pNext) return;
  engine::Handle<UI_DailyDungeon_Result_Main> hSelf(this);
  ClientNetworkManager::Instance()->SendDailyStageStart(
      pNext->EPISODE_ID(), pNext->ACT_ID(),
      [hSelf, pNext](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        if (UI_DailyDungeon_Result_Main* pSelf = hSelf.Get()) pSelf->_OnReceivedNextStart(pNext, eResult);
      });
}

void UI_DailyDungeon_Result_Main::_OnReceivedNextStart(const StageTemplateData* pNext, ePacketResult eResult) {
  if (eResult != ePacketResult::SUCCESS) return;
  GameManager::Instance()->Run(eGameRunningType::DAILY_DUNGEON_RUNNING, pNext, true, nullptr);
  UIManager::Instance()->DestroyUI(SelfObject());
  // The battle screen reads its title from GameManager, so it is refreshed after Run. It may not
  // be open, in which case there is nothing to redraw.
  if (UI_Stage_DailyDungeon* pStage = UI_Stage_DailyDungeon::Instance()) pStage->Refresh();
}

void UI_DailyDungeon_Result_Main::OnClickDailyDungeonMain() {
  // Does nothing until Refresh has stored an act.
  if (!m_StageTemplateData) return;
  engine::Handle<UI_DailyDungeon_Result_Main> hSelf(this);
  // The follow-up destroys this screen, so unlike the pause popup's callbacks it needs the object
  // and goes through a handle.
  SendCampaignStart([hSelf] {
    if (UI_DailyDungeon_Result_Main* pSelf = hSelf.Get()) pSelf->_OnReceivedDailyDungeonMain();
  });
}

void UI_DailyDungeon_Result_Main::_OnReceivedDailyDungeonMain() {
  // The result screen and the popups go first, then the stacked screens resume, and the change to
  // the campaign comes last.
  _Leave();
  UIManager::Instance()->ResumeStackUI();
  ChangeToCampaign();
}

void UI_DailyDungeon_Result_Main::OnClickCampaign() {
  engine::Handle<UI_DailyDungeon_Result_Main> hSelf(this);
  SendCampaignStart([hSelf] {
    if (UI_DailyDungeon_Result_Main* pSelf = hSelf.Get()) pSelf->_OnReceivedExit();
  });
}

void UI_DailyDungeon_Result_Main::_OnReceivedExit() {
  _Leave();
  UIManager* pUI = UIManager::Instance();
  // Here the stacked screens are closed instead of resumed. The top bar is put back to its normal
  // mode, if there is one, before the campaign takes over.
  pUI->AllCloseStackUI();
  if (UI_Top_Wealth_EventHandler* pTop = UI_Top_Wealth_EventHandler::Instance()) pTop->SetNormalMode();
  GameManager::Instance()->ChangeSpeed();
  ChangeToCampaign();
}

// Shared first step of both ways to the campaign. The manager is held in a local, so nothing is
// read from this object after DestroyUI.
void UI_DailyDungeon_Result_Main::_Leave() {
  UIManager* pUI = UIManager::Instance();
  pUI->DestroyUI(SelfObject());
  pUI->CloseStackPopupUI();
}

// Must run before one of these screens is opened by its type. The registered name comes from the
// eUIType value itself, so there is no second spelling to keep in step.
void RegisterDailyDungeonRunTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Daily_Dungeon_Stage)),
                                          &UI_Stage_DailyDungeon::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Daily_Dungeon_Pause_Popup)),
                                          &UI_DailyDungeon_Pause_Popup::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Daily_Dungeon_Result)),
                                          &UI_DailyDungeon_Result_Main::BuildTemplate);
}
