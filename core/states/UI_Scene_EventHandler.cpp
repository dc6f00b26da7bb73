/*
 * Three button handlers share one helper that asks the state machine for a state and does nothing
 * without an instance; the component's start merely touches that instance.
 */
#include "core/states/UI_Scene_EventHandler.h"

#include "core/StateManager.h"

namespace {

void AskFor(eStateType type) {
  if (StateManager* pStates = StateManager::Instance()) pStates->ChangeState(type);
}

}  // namespace

void UI_Scene_EventHandler::OnClickScene_1() { AskFor(eStateType::STATE_TYPE_LOGO); }

void UI_Scene_EventHandler::OnClickScene_2() { AskFor(eStateType::STATE_TYPE_LOBBY); }

void UI_Scene_EventHandler::OnClickScene_3() { AskFor(eStateType::STATE_TYPE_STAGE); }

void Starter::Start() { (void)StateManager::Instance(); }
