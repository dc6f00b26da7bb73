#include "stage/StageState.h"

engine::Routine StageState::SceneLoadComplete() {
  UIManager* pUI = UIManager::Instance();
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, false);
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_EventMessage, nullptr, false);
  pUI->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, DefaultUICallback(), true);
  co_return;
}
