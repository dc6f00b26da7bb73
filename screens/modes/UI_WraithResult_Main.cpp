/*
 * Fills the result screen of a wraith run from the stage, the player's records and the rewards
 * held by GameManager, then sends the player onward. Refresh writes the widgets and may start the
 * countdown. The countdown and the buttons ask the server for a stage start, and the screen is
 * torn down only in the answer. The sequential flag lives in GameManager, so it is set before each
 * request and outlives the screen. Refresh writes through handles that BuildTemplate stores, so
 * the template has to be built first. The battle header at the end shows the stage title and opens
 * the pause popup.
 */
#include "screens/modes/UI_WraithResult_Main.h"

#include <map>
#include <string>

#include "core/StateManager.h"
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
#include "modes/WraithInfoManager.h"
#include "modes/WraithInstanceData.h"
#include "modes/WraithInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "screens/modes/UI_DailyDungeon_Run.h"
#include "server/ClientNetworkManager.h"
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

UserData* WraithResultUser() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

// Gives null for an empty key as well as for a missing manager, so callers need a single null test
// before they read the item.
const BaseItemTemplate* WraithResultItem(const std::string& strItemKey) {
  return ItemTemplateManager::HasInstance() && !strItemKey.empty()
             ? ItemTemplateManager::Instance()->GetItemTemplate(strItemKey)
             : nullptr;
}

void WraithResultSequential(bool bOn) {
  if (GameManager::HasInstance()) GameManager::Instance()->WRAITH_SEQUENTIAL(bOn);
}

// Without a GameManager this reads as off, so the countdown never takes its step and the time
// object stays hidden.
bool WraithResultSequentialOn() { return GameManager::HasInstance() && GameManager::Instance()->WRAITH_SEQUENTIAL(); }

// Back to the campaign: its stage selected and the stage state asked for.
void WraithResultToCampaign() {
  // The same pointer is selected in GameManager and passed to the state, so both agree on the
  // stage. The selection comes first, so it is already in place when the state changes.
  const StageTemplateData* pCampaign = StageManager::Instance()->GetNormalStage();
  GameManager::Instance()->SELECT_STAGE(pCampaign);
  if (StateManager* pStates = StateManager::Instance()) pStates->ChangeState(eStateType::STATE_TYPE_STAGE, {pCampaign});
}

// The answers act on every result: the screen is left even when the start was refused.
void WraithResultMenuAnswer() {
  // The result screen goes first, then the popup stack is closed and the stacked screens that were
  // stopped for the battle are resumed. The campaign state is asked for last, once the UI is back
  // in order.
  UIManager* pUI = UIManager::Instance();
  pUI->DestroyUI(eUIType::Pf_Ui_WraithArea_Result);
  pUI->CloseStackPopupUI();
  pUI->ResumeStackUI();
  WraithResultToCampaign();
}

void WraithResultExitAnswer() {
  // Differs from the menu answer in that the stacked screens are closed rather than resumed, so
  // the player lands on the bare campaign. The top bar therefore goes back to its normal mode as
  // well.
  UIManager* pUI = UIManager::Instance();
  pUI->DestroyUI(eUIType::Pf_Ui_WraithArea_Result);
  pUI->CloseStackPopupUI();
  pUI->AllCloseStackUI();
  if (UI_Top_Wealth_EventHandler* pTop = UI_Top_Wealth_EventHandler::Instance()) pTop->SetNormalMode();
  GameManager::Instance()->ChangeSpeed();
  WraithResultToCampaign();
}

}  // namespace

// ---- Result screen ----

void UI_WraithResult_Main::Refresh(const StageTemplateData* pStage, int32_t nClearStage) {
  m_StageTemplateData = pStage;
  // A null stage skips the cost, the remaining runs and the buttons, which keep their last state.
  // The marks, the rewards and the countdown below are still handled.
  if (pStage) {
    SetIcon(m_RequireItemIconImage.Get(), [&] {
      const BaseItemTemplate* pItem = WraithResultItem(pStage->JOIN_COST_ITEM_TKEY());
      return pItem ? pItem->ICON_NAME() : std::string();
    }());
    UserData* pUser = WraithResultUser();
    const ItemInstanceManager* pItems = pUser ? pUser->GetManager<ItemInstanceManager>() : nullptr;
    // A missing manager or an empty cost key counts as 0 owned. With a cost of 0 that still passes
    // the test below, since 0 >= 0.
    const double dOwned =
        pItems && !pStage->JOIN_COST_ITEM_TKEY().empty() ? pItems->GetItemCount(pStage->JOIN_COST_ITEM_TKEY()) : 0;
    const bool bEnough = dOwned >= pStage->JOIN_COST_ITEM_COUNT();
    SetText(m_RequireItemCountLabel, "x" + std::to_string(pStage->JOIN_COST_ITEM_COUNT()));
    if (ui::Label* pLabel = m_RequireItemCountLabel.Get())
      pLabel->SetColor(bEnough ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
    const int32_t nMax = WraithInfoManager::HasInstance() ? WraithInfoManager::Instance()->MAX_JOIN_COUNT() : 0;
    const WraithInstanceManager* pRecords = pUser ? pUser->GetManager<WraithInstanceManager>() : nullptr;
    const WraithInstanceData* pRecord = pRecords ? pRecords->GetInstanceData(pStage->EPISODE_ID()) : nullptr;
    // A player without a record for this episode has used no runs. With a maximum of 3 and a join
    // count of 1 the label reads "2/3"; without a record it reads "3/3".
    const int32_t nRest = nMax - (pRecord ? pRecord->JOIN_COUNT() : 0);
    SetText(m_RestCountLabel, std::to_string(nRest) + "/" + std::to_string(nMax));
    if (ui::Animator* pAnimator = m_ResultAnimator.Get()) pAnimator->SetBool("Sequential", WraithResultSequentialOn());
    // A restart needs both a run left and the full cost in stock. The menu button next to it stays
    // usable, so the player can leave even when neither holds.
    if (ui::Button* pButton = m_ReStartButton.Get()) pButton->SetInteractable(nRest > 0 && bEnough);
    if (ui::Button* pButton = m_SequentialButton.Get()) pButton->SetInteractable(true);
  }

  // Index i stands for sub-stage i + 1. With 5 marks and nClearStage 3, indexes 0 to 2 show their
  // clear object and 3 and 4 their fail object; exactly one of each pair is on.
  for (size_t i = 0; i < m_arrClearObject.size(); ++i) {
    const bool bClear = static_cast<int32_t>(i) < nClearStage;
    SetActive(m_arrClearObject[i], bClear);
    if (i < m_arrFailObject.size()) SetActive(m_arrFailObject[i], !bClear);
  }

  // The run's rewards, summed per key in the order the keys were first met.
  std::vector<std::string> listKey;
  // The map sums by key but iterates in key order, so listKey keeps the order of first appearance.
  // Rewards B 5, A 10, B 20 give the list B, A with counts 25 and 10.
  std::map<std::string, double> dicCount;
  if (GameManager::HasInstance()) {
    for (const auto& [nStage, reward] : GameManager::Instance()->DIC_GAME_REWARD_ITEM()) {
      (void)nStage;
      for (const stGameRewardItem& item : reward.LIST_GAME_REWARD_ITEM()) {
        // This test has to come before the sum, because operator[] inserts the key and the test
        // would then never find it new.
        if (!dicCount.contains(item.ITEM_TKEY)) listKey.push_back(item.ITEM_TKEY);
        dicCount[item.ITEM_TKEY] += item.ITEM_COUNT;
      }
    }
  }
  // All slots are switched off first, so a refresh with fewer rewards leaves nothing behind from
  // an earlier one.
  for (const auto& hIcon : m_arrRewardItemIconImage) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hLabel : m_arrRewardItemCountLabel) {
    if (ui::Label* pLabel = hLabel.Get()) pLabel->SetEnabled(false);
  }
  size_t nSlot = 0;
  for (const std::string& strKey : listKey) {
    // Rewards beyond the last icon slot are not shown. With the template's 4 slots, a fifth known
    // item is dropped from the display only; the sums are untouched.
    if (nSlot >= m_arrRewardItemIconImage.size()) break;
    const BaseItemTemplate* pItem = WraithResultItem(strKey);
    // An item without a template does not use up a slot, so the next known item takes its place
    // and the row has no gap.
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

  SetActive(m_TimeObject, WraithResultSequentialOn());
  // The flag holds back a new countdown between the moment one runs out and the moment its step
  // sets the flag again.
  if (m_bOnCoroutine) StartRoutine(_SequentialCountdown(kCountdownSteps));
}

// Counts down once a second and takes the sequential step at the end. From 6 the label shows 5, 4,
// 3, 2, 1, 0 for a second each, and the step follows the second spent on 0.
engine::Routine UI_WraithResult_Main::_SequentialCountdown(int32_t nCount) {
  engine::GameObject* pTime = m_TimeObject.Get();
  ui::Label* pText = pTime ? pTime->GetComponentInChildren<ui::Label>(true) : nullptr;
  // The label is kept as a handle because the routine sleeps between writes, and the object may be
  // destroyed during a sleep.
  engine::Handle<ui::Label> hText(pText);
  for (;;) {
    // The flag is read again on each pass, so switching sequential runs off during the count stops
    // the step from being taken.
    if (WraithResultSequentialOn() && nCount < 1) {
      m_bOnCoroutine = false;
      _SequentialStep();
      co_return;
    }
    // Without sequential runs the hidden count keeps going below zero until the screen goes.
    --nCount;
    SetText(hText, std::to_string(nCount));
    co_await engine::WaitRealSeconds{1};
  }
}

void UI_WraithResult_Main::_SequentialStep() {
  // Sets the flag again after the countdown cleared it, so a later Refresh may count once more.
  // The campaign start is sent with the menu answer, which resumes the stacked screens.
  WraithResultSequential(true);
  m_bOnCoroutine = true;
  if (m_StageTemplateData) _SendCampaignStart(false);
}

void UI_WraithResult_Main::_SendCampaignStart(bool bExit) {
  const StageTemplateData* pCampaign = StageManager::Instance()->GetNormalStage();
  // With no normal stage known the request falls back to episode 1, act 1. The callback captures
  // only bExit and not this, because the answer destroys the screen and must not depend on it.
  ClientNetworkManager::Instance()->SendStageStart(pCampaign ? pCampaign->EPISODE_ID() : 1,
                                                   pCampaign ? pCampaign->ACT_ID() : 1,
                                                   [bExit](ePacketMessageType, ePacketResult, const json::NodePtr&) {
                                                     if (bExit) {
                                                       WraithResultExitAnswer();
                                                     } else {
                                                       WraithResultMenuAnswer();
                                                     }
                                                   });
}

void UI_WraithResult_Main::OnClickRestart() {
  const StageTemplateData* pStage = m_StageTemplateData;
  if (!pStage) return;
  m_bOnCoroutine = true;
  // Switched off before the request, so a countdown still running cannot take its sequential step
  // while the answer is awaited.
  WraithResultSequential(false);
  ClientNetworkManager::Instance()->SendStageStart(pStage->EPISODE_ID(), pStage->ACT_ID(),
                                                   [](ePacketMessageType, ePacketResult, const json::NodePtr&) {
                                                     // The screen is destroyed before the restart, so it
                                                     // does not stay over the new run. The callback
                                                     // captures nothing from it.
                                                     UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_WraithArea_Result);
                                                     GameManager::Instance()->Restart();
                                                   });
}

void UI_WraithResult_Main::OnClickWraithMenu() {
  if (!m_StageTemplateData) return;
  WraithResultSequential(false);
  m_bOnCoroutine = true;
  _SendCampaignStart(false);
}

void UI_WraithResult_Main::OnClickSequentialEnd() { OnClickWraithMenu(); }

// Needs no stage, unlike the menu button: the request is built from the campaign stage alone, so
// the player can leave even if Refresh was given a null stage.
void UI_WraithResult_Main::OnClickExit() {
  WraithResultSequential(false);
  m_bOnCoroutine = true;
  _SendCampaignStart(true);
}

// ---- Battle header ----

void UI_Stage_Wraith::Start() {
  // The title joins the area's localised name and the act number: "Area" with act 3 reads "Area
  // 3". With no stage selected the label is set to empty text.
  const StageTemplateData* pStage = GameManager::HasInstance() ? GameManager::Instance()->SELECT_STAGE() : nullptr;
  std::string strTitle;
  if (pStage) {
    const WraithInfo* pInfo =
        WraithInfoManager::HasInstance() ? WraithInfoManager::Instance()->GetWraithInfo(pStage->EPISODE_ID()) : nullptr;
    if (pInfo && !pInfo->TITLE.empty()) strTitle = Localised(pInfo->TITLE);
    strTitle += " " + std::to_string(pStage->ACT_ID());
  }
  SetText(m_StageTitleLabel, strTitle);
}

void UI_Stage_Wraith::OnClickPopup() {
  widget_util::OpenScreen(eUIType::Pf_Ui_WraithArea_Pause_Popup, eUIType::Pf_Ui_Priority_2);
}

// ---- Templates ----

void UI_WraithResult_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_WraithResult_Main>();
  // Rows are made in order, so entry i of both arrays belongs to mark i + 1. Refresh depends on
  // this pairing when it shows one object and hides the other.
  for (int32_t nMark = 1; nMark <= kMarkCount; ++nMark) {
    engine::GameObject* pRow = AddChild(root, ("Mark_" + std::to_string(nMark)).c_str());
    for (const char* szMark : {"Clear", "Fail"}) {
      engine::GameObject* pMark = AddChild(*pRow, szMark);
      pMark->AddComponent<ui::Image>();
      AddLabel(*pMark, "Label", std::to_string(nMark).c_str());
    }
    pScreen->m_arrClearObject.emplace_back(ui::FindInChildren(*pRow, "Clear"));
    pScreen->m_arrFailObject.emplace_back(ui::FindInChildren(*pRow, "Fail"));
  }
  for (int32_t nSlot = 1; nSlot <= kRewardSlots; ++nSlot) {
    engine::GameObject* pSlot = AddChild(root, ("Reward_" + std::to_string(nSlot)).c_str());
    AddChild(*pSlot, "Icon")->AddComponent<ui::Image>();
    AddLabel(*pSlot, "Count", "");
    pScreen->m_arrRewardItemIconImage.emplace_back(ui::FindWidget<ui::Image>(*pSlot, "Icon"));
    pScreen->m_arrRewardItemCountLabel.emplace_back(ui::FindWidget<ui::Label>(*pSlot, "Count"));
  }
  AddLabel(root, "Label_Rest", "");
  AddChild(root, "Img_Require")->AddComponent<ui::Image>();
  AddLabel(root, "Label_Require", "");
  AddButton(root, "Btn_Restart", "Label", "Restart");
  AddButton(root, "Btn_Sequential", "Label", "Menu");
  AddButton(root, "Btn_Exit", "Label", "Campaign");
  engine::GameObject* pTime = AddChild(root, "Time");
  AddLabel(*pTime, "Label_Time", "");
  AddButton(*pTime, "Btn_Stop", "Label", "Stop");
  // The names must match the ones given to AddLabel, AddChild and AddButton above. A renamed child
  // has to be renamed here and in the BindButton calls too.
  pScreen->m_RestCountLabel = ui::FindWidget<ui::Label>(root, "Label_Rest");
  pScreen->m_RequireItemIconImage = ui::FindWidget<ui::Image>(root, "Img_Require");
  pScreen->m_RequireItemCountLabel = ui::FindWidget<ui::Label>(root, "Label_Require");
  pScreen->m_ReStartButton = ui::FindWidget<ui::Button>(root, "Btn_Restart");
  pScreen->m_SequentialButton = ui::FindWidget<ui::Button>(root, "Btn_Sequential");
  pScreen->m_TimeObject = engine::Handle<engine::GameObject>(pTime);
  pScreen->m_ResultAnimator = engine::Handle<ui::Animator>(root.AddComponent<ui::Animator>());
  template_build::BindButton(root, "Btn_Restart", pScreen, &UI_WraithResult_Main::OnClickRestart);
  template_build::BindButton(root, "Btn_Sequential", pScreen, &UI_WraithResult_Main::OnClickWraithMenu);
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_WraithResult_Main::OnClickExit);
  // The stop button sits under the time object, hence the path with a slash, and it is hidden
  // together with the countdown when sequential runs are off.
  template_build::BindButton(root, "Time/Btn_Stop", pScreen, &UI_WraithResult_Main::OnClickSequentialEnd);
}

void UI_Stage_Wraith::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  AddLabel(root, "Label_Title", "");
  AddButton(root, "Btn_Pause", "Label", "II");
  auto* pHeader = root.AddComponent<UI_Stage_Wraith>();
  pHeader->m_StageTitleLabel = ui::FindWidget<ui::Label>(root, "Label_Title");
  template_build::BindButton(root, "Btn_Pause", pHeader, &UI_Stage_Wraith::OnClickPopup);
}

// Ties each screen type's name to the function that builds its tree. The name comes from ToString
// of the enum value, so both sides use the same spelling.
void RegisterWraithResultTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_WraithArea_Result)),
                                          &UI_WraithResult_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_WraithArea_Stage)),
                                          &UI_Stage_Wraith::BuildTemplate);
  // An area run is played as a daily-dungeon run, so it pauses and leaves the same way.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_WraithArea_Pause_Popup)),
                                          &UI_DailyDungeon_Pause_Popup::BuildTemplate);
}
