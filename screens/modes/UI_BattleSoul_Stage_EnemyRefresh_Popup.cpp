/*
 * Lets the player trade the current stage's opponent for another one and shows both until the
 * choice is made. The pending candidate, m_dicNextEnemyInfo, decides the state: while it is set,
 * the bottom offers apply and cancel and the popup refuses to close; while it is null, the bottom
 * offers another search or, once the searches are spent, the paid reset. Each click sends a
 * request for the run, and its answer updates the candidate where needed and calls Refresh, which
 * redraws from the run and the candidate. The opener must set the stage and the run before the
 * first Refresh.
 */
#include "screens/modes/UI_BattleSoul_Stage_EnemyRefresh_Popup.h"

#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/StringLanguageConverter.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/BattleSoulTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/UI_BattleSoul_Stage_Popup.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::SetActive;
using widget_util::SetText;

// Puts every slot in its empty state: rest HP -1, no hero record and no costume. The slots then no
// longer point at records the popup is about to destroy.
void EmptyRerollSlots(const std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>>& arrSlot) {
  for (const auto& hSlot : arrSlot) FillLadderSlot(hSlot.Get(), -1, nullptr, "");
}

}  // namespace

void UI_BattleSoul_Stage_EnemyRefresh_Popup::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup)),
                                          &BuildTemplate);
}

// Builds the popup's objects and stores handles to the parts the refresh methods change. Object
// names matter here: the buttons in the two bottom groups are bound by path from the root, so
// "Change" with "Btn_Change" must keep matching kChangeButton, and likewise for the other three.
void UI_BattleSoul_Stage_EnemyRefresh_Popup::BuildTemplate(engine::GameObject& root) {
  using Self = UI_BattleSoul_Stage_EnemyRefresh_Popup;
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<Self>();
  ui::Label* pTitle = AddLabel(root, "Label_Title", "Stage");
  auto* pConverter = pTitle->GetGameObject()->AddComponent<StringLanguageConverter>();
  pConverter->ENABLE_REFRESH(false);
  // ShowLadderStageTitle reads this key back from the converter to find the text it puts the stage
  // number into, so a title without the key would lose its wording.
  pConverter->STRING_KEY(std::string(ToString(eVornaString::STRING_RANKING_STAGE)));
  pConverter->ENABLE_REFRESH(true);
  pPopup->m_titleLabel = pTitle;
  AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pPopup, &Self::OnClickExit);

  engine::GameObject* pPrev = AddImage(root, "Prev");
  AddLabel(*pPrev, "Label_Caption", "Current opponent");
  pPopup->m_prevUserNameLabel = AddLabel(*pPrev, "Label_UserName", "");
  pPopup->m_arrPrevEnemyHandler = BuildLadderSlots(*pPrev);
  engine::GameObject* pNext = AddImage(root, "Next");
  AddLabel(*pNext, "Label_Caption", "New opponent");
  pPopup->m_nextUserNameLabel = AddLabel(*pNext, "Label_UserName", "");
  pPopup->m_arrNextEnemyHandler = BuildLadderSlots(*pNext);

  engine::GameObject* pChange = AddChild(root, "Change");
  pPopup->m_changeObject = pChange;
  engine::GameObject* pChangeButton = AddButton(*pChange, "Btn_Change", "Label", "Find another");
  pPopup->m_changeButtonObject = pChangeButton;
  pPopup->m_changeButton = pChangeButton->GetComponent<ui::Button>();
  pPopup->m_restRefreshCountLabel = AddLabel(*pChangeButton, "Label_Count", "");
  engine::GameObject* pResetButton = AddButton(*pChange, "Btn_Reset", "Label", "More searches");
  pPopup->m_resetButtonObject = pResetButton;
  pPopup->m_resetButton = pResetButton->GetComponent<ui::Button>();
  pPopup->m_restResetCountLabel = AddLabel(*pResetButton, "Label_Count", "");
  pPopup->m_resetCostItemIconImage = AddImage(*pResetButton, "Image_Cost")->GetComponent<ui::Image>();
  pPopup->m_resetCostItemCountLabel = AddLabel(*pResetButton, "Label_Cost", "");
  BindButton(root, kChangeButton, pPopup, &Self::OnClickChange);
  BindButton(root, kResetButton, pPopup, &Self::OnClickReset);

  engine::GameObject* pApply = AddChild(root, "Apply");
  pPopup->m_applyObject = pApply;
  pPopup->m_applyButton = AddButton(*pApply, "Btn_Apply", "Label", "Fight this one")->GetComponent<ui::Button>();
  pPopup->m_cancelButton = AddButton(*pApply, "Btn_Cancel", "Label", "Keep current")->GetComponent<ui::Button>();
  BindButton(root, kApplyButton, pPopup, &Self::OnClickApply);
  BindButton(root, kCancelButton, pPopup, &Self::OnClickCancel);
  // No candidate is pending in a new popup, so the apply group starts hidden, as _RefreshBottom
  // would leave it.
  pApply->SetActive(false);
  root.AddComponent<UI_PopupStack_Request>();
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::Refresh() {
  ShowLadderStageTitle(m_titleLabel, m_nSelectStage);
  _RefreshPrevEnemy();
  _RefreshNextEnemy();
  _RefreshBottom();
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::_RefreshPrevEnemy() {
  // The slots must be emptied before the list is cleared. They hold plain pointers to records the
  // list owns, and the other order would leave them pointing at destroyed heroes for a moment.
  EmptyRerollSlots(m_arrPrevEnemyHandler);
  m_listPrevCharacter.clear();
  if (!m_pRun) return;
  // The current opponent may already be hurt from an earlier fight, so the run's rest HP goes
  // along; a hero without an entry there shows a full bar.
  ShowLadderOpponent(m_pRun->DIC_LAST_ENEMY_INFO(), &m_pRun->DIC_REST_ENEMY_HP(), m_arrPrevEnemyHandler,
                     m_listPrevCharacter, m_prevUserNameLabel);
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::_RefreshNextEnemy() {
  EmptyRerollSlots(m_arrNextEnemyHandler);
  m_listNextCharacter.clear();
  // Without a candidate the name must be blanked too, or the name of the last candidate would stay
  // above empty slots.
  if (!m_dicNextEnemyInfo) {
    SetText(m_nextUserNameLabel, "");
    return;
  }
  // The null rest HP gives every hero of the candidate a full bar, since the run's rest HP belongs
  // to the current opponent.
  ShowLadderOpponent(m_dicNextEnemyInfo, nullptr, m_arrNextEnemyHandler, m_listNextCharacter, m_nextUserNameLabel);
}

// Chooses between three layouts: apply and cancel while a candidate is pending, the search button
// while searches are left, and the reset button after that. The two groups are switched together,
// so both are never shown at once.
void UI_BattleSoul_Stage_EnemyRefresh_Popup::_RefreshBottom() {
  if (m_dicNextEnemyInfo) {
    SetActive(m_applyObject, true);
    SetActive(m_changeObject, false);
    return;
  }
  SetActive(m_applyObject, false);
  SetActive(m_changeObject, true);
  const BattleSoulTemplateData* pTemplate = m_pRun ? m_pRun->TEMPLATE_DATA() : nullptr;
  if (!pTemplate) return;
  // The template holds the allowance and the run holds what is used. With 5 allowed and 3 used, 2
  // are left and the button reads "2/5"; with 5 used, 0 are left and the reset button takes its
  // place.
  const int32_t nRefreshLeft = pTemplate->REFRESH_COUNT() - m_pRun->REFRESH_COUNT();
  if (nRefreshLeft >= 1) {
    SetActive(m_changeButtonObject, true);
    SetActive(m_resetButtonObject, false);
    SetText(m_restRefreshCountLabel, std::to_string(nRefreshLeft) + "/" + std::to_string(pTemplate->REFRESH_COUNT()));
    return;
  }
  SetActive(m_changeButtonObject, false);
  SetActive(m_resetButtonObject, true);
  // Counted the same way: 3 resets allowed and 1 used reads "2/3". At 0 left the condition passed
  // to the button below turns false, whatever the player owns.
  const int32_t nResetLeft = pTemplate->RESET_COUNT() - m_pRun->RESET_COUNT();
  SetText(m_restResetCountLabel, std::to_string(nResetLeft) + "/" + std::to_string(pTemplate->RESET_COUNT()));
  growth_screen::ShowItemIcon(m_resetCostItemIconImage, pTemplate->RESET_COST_TKEY());
  const bool bAfford = growth_screen::OwnedCount(pTemplate->RESET_COST_TKEY()) >= pTemplate->RESET_COST_COUNT();
  // The stock only colours the cost: the server answers a short stock itself.
  growth_screen::SetButton(m_resetButton, m_resetCostItemCountLabel,
                           VornaGlobal::ConvertVornaNumber(pTemplate->RESET_COST_COUNT(), 0), nResetLeft > 0,
                           bAfford ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnClickChange() {
  if (!m_pRun) return;
  ClientNetworkManager::Instance()->SendBattleSoulEnemyRefresh(
      m_pRun, OnPacketComplete::Bind(this, &UI_BattleSoul_Stage_EnemyRefresh_Popup::OnReceivedEnemyRefresh));
}

// Takes the candidate from the answer's body and not from the result code. With a candidate the
// redraw fills the right panel and shows the apply group; without one it goes back to the change
// group.
void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnReceivedEnemyRefresh(ePacketMessageType, ePacketResult,
                                                                    const json::NodePtr& dicBody) {
  // A refused re-roll carries no candidate, so this also clears one.
  m_dicNextEnemyInfo = ClientBodyProcess::GetDictionaryData1(dicBody);
  Refresh();
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnClickApply() {
  if (!m_pRun) return;
  ClientNetworkManager::Instance()->SendBattleSoulEnemyRefreshApply(
      m_pRun, OnPacketComplete::Bind(this, &UI_BattleSoul_Stage_EnemyRefresh_Popup::OnReceivedEnemyRefreshApply));
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnReceivedEnemyRefreshApply(ePacketMessageType, ePacketResult,
                                                                         const json::NodePtr&) {
  // Cleared before Refresh, because the redraw picks the bottom group by it and OnClickExit does
  // nothing while it is set. The left panel is read from the run again, so a new opponent stored
  // there shows up at once.
  m_dicNextEnemyInfo = nullptr;
  Refresh();
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnClickCancel() {
  if (!m_pRun) return;
  ClientNetworkManager::Instance()->SendBattleSoulEnemyRefreshCancel(
      m_pRun, OnPacketComplete::Bind(this, &UI_BattleSoul_Stage_EnemyRefresh_Popup::OnReceivedEnemyRefreshCancel));
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnReceivedEnemyRefreshCancel(ePacketMessageType, ePacketResult,
                                                                          const json::NodePtr&) {
  m_dicNextEnemyInfo = nullptr;
  Refresh();
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnClickReset() {
  if (!m_pRun) return;
  // The message box can outlive this popup, so its callback holds a handle and not a plain
  // pointer; confirming after the popup is gone then does nothing.
  engine::Handle<UI_BattleSoul_Stage_EnemyRefresh_Popup> hSelf(this);
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_DRAGON_LAIR_REFRESH_CHANGE,
      eMessageBoxDescType::STRING_MSG_DESC_DRAGON_LAIR_REFRESH_CHANGE_1, eMessageBoxType::OK_CANCEL,
      [hSelf] {
        if (UI_BattleSoul_Stage_EnemyRefresh_Popup* pSelf = hSelf.Get()) pSelf->_ResetAction();
      },
      nullptr, eUIType::Pf_Ui_Priority_2);
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::_ResetAction() {
  if (!m_pRun) return;
  ClientNetworkManager::Instance()->SendBattleSoulRefreshReset(
      m_pRun, OnPacketComplete::Bind(this, &UI_BattleSoul_Stage_EnemyRefresh_Popup::OnReceivedRefreshReset));
}

// The reset changes no candidate, so a redraw is enough: the counts are read from the run again,
// and the search button returns if the run now has searches left.
void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnReceivedRefreshReset(ePacketMessageType, ePacketResult,
                                                                    const json::NodePtr&) {
  Refresh();
}

void UI_BattleSoul_Stage_EnemyRefresh_Popup::OnClickExit() {
  // A pending candidate is applied or cancelled first: the server holds it until then.
  if (m_dicNextEnemyInfo) return;
  widget_util::CloseStackedPopup(SelfObject());
}
