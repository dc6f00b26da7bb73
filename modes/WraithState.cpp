/*
 * Carries one tower floor from its parameters to its end. SetParam keeps the stage and hands it to
 * GameManager, SceneLoadComplete clears old skills and makes the screens, and _RunFloor then
 * starts the run in a routine of its own. EndState drops the stage and stops that routine.
 */
#include "modes/WraithState.h"

#include <any>

#include "battle/DarkSpellManager.h"
#include "battle/SkillManager.h"
#include "core/ui/UIManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

void WraithState::SetParam(const StateParams& data) {
  m_StageTemplate = nullptr;
  m_bSequential = false;
  if (!data.empty()) {
    // The cast matches only an exact const StageTemplateData*; any other type, a non-const pointer
    // included, leaves the stage null.
    if (const auto* ppStage = std::any_cast<const StageTemplateData*>(&data[0])) m_StageTemplate = *ppStage;
    if (data.size() > 1) m_bSequential = data[1].type() == typeid(bool);
  }
  GameManager::Instance()->SELECT_STAGE(m_StageTemplate);
  GameManager::Instance()->WRAITH_SEQUENTIAL(m_bSequential);
}

engine::Routine WraithState::SceneLoadComplete() {
  if (SkillManager::HasInstance()) SkillManager::Instance()->AllClearSkill();
  UIManager* pUI = UIManager::Instance();
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, true);
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Wraith_Tower_Stage,
      [this](eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI) {
        _LoadWraithAreaStage(priorityUI, uiType, makeUI);
      },
      true);
  // The state machine finishes loading the scene when this returns: the wait for the run goes on
  // in a routine of the state's own.
  StartRoutine(_RunFloor());
  co_return;
}

engine::Routine WraithState::_RunFloor() {
  UIManager* pUI = UIManager::Instance();
  GameManager* pGame = GameManager::Instance();
  if (m_StageTemplate) {
    // An earlier run may still be getting ready, so the new one waits a frame at a time; with no
    // game running the loop is skipped.
    while (pGame->GAME_RUNNING() && !pGame->Ready()) {
      pUI->ShowMiniLoading();
      co_await engine::NextFrame{};
    }
    pUI->HideMiniLoading();
    pGame->Run(eGameRunningType::WRAITH_RUNNING, m_StageTemplate, false, nullptr);
  }
  while (!pGame->Ready()) co_await engine::NextFrame{};
}

void WraithState::EndState() {
  BaseState::EndState();
  m_StageTemplate = nullptr;
  m_bSequential = false;
  if (DarkSpellManager::HasInstance()) DarkSpellManager::Instance()->ENABLE_RPS(false);
  // Ends _RunFloor if it is still waiting, so it cannot start a run after the state is left.
  StopAllRoutines();
}

void WraithState::_LoadWraithAreaStage(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI) {
  (void)priorityUI;
  if (makeUI) m_listMakeUI.push_back(uiType);
}
