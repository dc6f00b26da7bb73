/*
 * Makes the lobby's screens once, when the priority layers requested on entry have loaded;
 * entering again clears the flag and makes them anew.
 */
#include "core/states/LobbyState.h"

void LobbyState::StartState() {
  BaseState::StartState();
  m_bMake = false;
  UIManager::Instance()->MakePriority();
}

void LobbyState::UpdateState() {
  UIManager* pUI = UIManager::Instance();
  if (m_bMake || !pUI->IsPriorityLoadComplete()) return;
  pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Lobby, DefaultUICallback(), false);
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, {}, false);
  m_bMake = true;
}
