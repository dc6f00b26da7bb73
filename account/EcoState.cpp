/*
 * Asks for the top wealth bar and the eco screen when the scene has loaded, then ends without
 * waiting a frame.
 */
#include "account/EcoState.h"

#include "core/ui/UIManager.h"

engine::Routine EcoState::SceneLoadComplete() {
  UIManager* pUI = UIManager::Instance();
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, true);
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Eco,
      [this](eUIType ePriority, eUIType eType, engine::GameObject* pMade) {
        // The default handling runs just for a screen that was made.
        if (pMade) DefaultUICallback()(ePriority, eType, pMade);
      },
      false);
  co_return;
}
