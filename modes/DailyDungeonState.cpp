/*
 * Takes the act to run, selects it in the game manager, and starts the daily-dungeon mode when the
 * scene has loaded. If no mode is running the act starts at once; if another mode is, a routine
 * waits frame by frame until the game manager is ready. Leaving the state stops that routine and
 * forgets the act.
 */
#include "modes/DailyDungeonState.h"

#include <any>

#include "battle/DarkSpellManager.h"
#include "battle/SkillManager.h"
#include "core/ui/UIManager.h"
#include "stage/GameManager.h"

void DailyDungeonState::SetParam(const StateParams& data) {
  m_StageTemplate = nullptr;
  if (!data.empty()) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact, so a pointer to a non-const StageTemplateData is not accepted.
    if (const auto* ppStage = std::any_cast<const StageTemplateData*>(&data[0])) m_StageTemplate = *ppStage;
  }
  // Also called with null, so the selection from an earlier act does not linger.
  GameManager::Instance()->SELECT_STAGE(m_StageTemplate);
}

void DailyDungeonState::EndState() {
  BaseState::EndState();
  // Stopped before the act is cleared, because _RunDailyDungeon reads m_StageTemplate again after
  // its waits.
  StopAllRoutines();
  m_StageTemplate = nullptr;
  DarkSpellManager* pDarkSpell = DarkSpellManager::Instance();
  if (pDarkSpell->ENABLE_RPS()) pDarkSpell->ENABLE_RPS(false);
}

engine::Routine DailyDungeonState::SceneLoadComplete() {
  SkillManager::Instance()->AllClearSkill();
  UIManager* pUI = UIManager::Instance();
  GameManager* pGame = GameManager::Instance();
  if (m_StageTemplate && !pGame->GAME_RUNNING()) {
    pUI->HideMiniLoading();
    pGame->Run(eGameRunningType::DAILY_DUNGEON_RUNNING, m_StageTemplate, false, nullptr);
  }
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, true);
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Daily_Dungeon_Stage,
      [this](eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI) {
        _LoadDailyDungeonStage(priorityUI, uiType, makeUI);
      },
      true);
  // The state machine finishes loading the scene when this returns: the wait for the mode still
  // winding down, and for the act to be ready, goes on in a routine of the state's own.
  StartRoutine(_RunDailyDungeon());
  // Makes this function a coroutine, which its Routine return type needs, although it waits for
  // nothing.
  co_return;
}

engine::Routine DailyDungeonState::_RunDailyDungeon() {
  UIManager* pUI = UIManager::Instance();
  GameManager* pGame = GameManager::Instance();
  // Covers only a different mode still running. A daily dungeon already running is not started
  // again here, just waited for.
  if (m_StageTemplate && pGame->GAME_RUNNING() &&
      pGame->GAME_RUNNING()->RUNNING_TYPE() != eGameRunningType::DAILY_DUNGEON_RUNNING) {
    while (!pGame->Ready()) {
      pUI->ShowMiniLoading();
      co_await engine::NextFrame{};
    }
    pUI->HideMiniLoading();
    pGame->Run(eGameRunningType::DAILY_DUNGEON_RUNNING, m_StageTemplate, false, nullptr);
  }
  while (!pGame->Ready()) co_await engine::NextFrame{};
}

void DailyDungeonState::_LoadDailyDungeonStage(eUIType, eUIType uiType, engine::GameObject* makeUI) {
  if (makeUI) m_listMakeUI.push_back(uiType);
}
