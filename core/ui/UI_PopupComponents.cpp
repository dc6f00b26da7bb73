/*
 * Reacts to engine callbacks and button clicks on screen components: activation requests a place
 * on the popup stack, stops game time or moves a grid. The components share no state with one
 * another and meet the rest of the game through UIManager, StateManager and the global time scale.
 */
#include "core/ui/UI_PopupComponents.h"

#include "core/StateManager.h"
#include "core/Time.h"
#include "core/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace {

// The top bar exists once its screen is made and alive.
bool TopBarExists(const UIManager& ui) {
  stUIStatus status;
  return ui.GetLoadUI(eUIType::Pf_Ui_Top_Wealth, status) && engine::IsAlive(status.UI_OBJECT.Get());
}

}  // namespace

void UI_PopupStack_Request::OnEnable() {
  const StateManager* pStateManager = StateManager::Instance();
  const BaseState* pState = pStateManager ? pStateManager->CURRENT_STATE() : nullptr;
  if (!pState || !UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  // Outside the prologue the request is dropped, not postponed: without a live top bar, the object
  // has to be enabled again to get on the stack.
  if (!TopBarExists(*pUI) && pState->STATE_TYPE() != eStateType::STATE_TYPE_PROLOGUE) return;
  pUI->AddStackPopupUI(SelfObject());
}

void UI_Popup_EventHandler::OnEnable() { Time::timeScale(0); }

// The scale goes to 1, not to a value saved on opening.
void UI_Popup_EventHandler::OnDisable() { Time::timeScale(1); }

void UI_Popup_EventHandler::OnClickLobby() {
  if (StateManager* pStateManager = StateManager::Instance()) pStateManager->ChangeState(eStateType::STATE_TYPE_LOBBY);
  UIManager::Instance()->HideUI(eUIType::Pf_Ui_Popup);
}

void UI_Popup_EventHandler::OnClickExit() { UIManager::Instance()->HideUI(eUIType::Pf_Ui_Popup); }

void UI_Grid_Manager::OnEnable() {
  engine::Transform* pTransform = GetTransform();
  pTransform->SetPosition({pTransform->Position().x, -1200, 0});
}

engine::GameObject* TMP_VornaDropDown::CreateBlocker(engine::Transform& root) {
  engine::GameObject* pBlocker = ui::Dropdown::CreateBlocker(root);
  m_MakeBlocker = pBlocker;
  return pBlocker;
}

void TMP_VornaDropDown::OnDestroy() {
  ui::Dropdown::OnDestroy();
  if (engine::GameObject* pBlocker = m_MakeBlocker.Get(); engine::IsAlive(pBlocker)) engine::Destroy(pBlocker);
  m_MakeBlocker.Reset();
}

void BotttomMenuAnimation::OnStateUpdate(ui::Animator& animator, const ui::stAnimatorStateInfo& stateInfo) {
  // A normalized time of 1 is one full play: 0.99 leaves the parameter alone, 1.0 and above sets
  // it to 0.
  if (stateInfo.m_fNormalizedTime >= 1.0f) animator.SetInteger(kStateParameter, 0);
}

void BotttomMenuAnimation::OnStateExit(ui::Animator& animator, const ui::stAnimatorStateInfo& /*stateInfo*/) {
  animator.SetInteger(kStateParameter, 0);
}
