#include "battle/BoardManager.h"

#include "core/ui/UIManager.h"

void BoardManager::InitData() {
  UIManager* pUI = UIManager::Instance();
  // Each board layer counts as one load until its screen has been made.
  for (const eUIType eType : {eUIType::Pf_Ui_BoardManager, eUIType::Pf_Ui_ArenaBoardManager}) {
    LOAD_COUNT(LOAD_COUNT() + 1);
    pUI->MakePreLoadUI(
        eUIType::None, eType,
        [this](eUIType, eUIType uiType, engine::GameObject* pMade) {
          (uiType == eUIType::Pf_Ui_BoardManager ? m_BoardUI : m_ArenaBoardUI) = pMade;
          LOAD_COUNT(LOAD_COUNT() - 1);
        },
        false);
  }
}

engine::GameObject* BoardManager::BOARD_UI() const { return m_BoardUI.Get(); }
engine::GameObject* BoardManager::ARENA_BOARD_UI() const { return m_ArenaBoardUI.Get(); }
