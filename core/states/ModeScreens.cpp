/*
 * Makes the top bar, then the mode's screen; the bar's last argument means hidden, hence the
 * negated flag.
 */
#include "core/states/ModeScreens.h"

void MakeModeScreens(BaseState& state, bool bShowTopBar, eUIType screen, bool bRootUI) {
  UIManager* pUI = UIManager::Instance();
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, !bShowTopBar);
  pUI->MakeUI(eUIType::Pf_Ui_Priority_1, screen, state.DefaultUICallback(), bRootUI);
}
