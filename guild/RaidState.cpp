#include "guild/RaidState.h"

#include <any>

#include "battle/DarkSpellManager.h"
#include "battle/SkillManager.h"
#include "core/ui/UIManager.h"
#include "stage/GameManager.h"

void RaidState::SetParam(const StateParams& data) {
  m_StageTemplate = nullptr;
  if (!data.empty()) {
    if (const auto* ppStage = std::any_cast<const StageTemplateData*>(&data[0])) m_StageTemplate = *ppStage;
  }
  GameManager::Instance()->SELECT_STAGE(m_StageTemplate);
}

void RaidState::EndState() {
  BaseState::EndState();
  StopAllRoutines();
  m_StageTemplate = nullptr;
  DarkSpellManager* pDarkSpell = DarkSpellManager::Instance();
  if (pDarkSpell->ENABLE_RPS()) pDarkSpell->ENABLE_RPS(false);
}

engine::Routine RaidState::SceneLoadComplete() {
  SkillManager::Instance()->AllClearSkill();
  UIManager* pUI = UIManager::Instance();
  if (m_StageTemplate && !GameManager::Instance()->GAME_RUNNING()) {
    pUI->HideMiniLoading();
    _StartRaid();
  }
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, true);
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild_Raid_Stage,
      [this](eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI) {
        _LoadGuildRaidStage(priorityUI, uiType, makeUI);
      },
      true);
  // The state machine finishes loading the scene when this returns: the wait for the campaign run
  // to wind down, and for the raid to be ready, goes on in a routine of the state's own.
  StartRoutine(_RunRaid());
  co_return;
}

engine::Routine RaidState::_RunRaid() {
  UIManager* pUI = UIManager::Instance();
  GameManager* pGame = GameManager::Instance();
  if (m_StageTemplate && pGame->GAME_RUNNING() &&
      pGame->GAME_RUNNING()->RUNNING_TYPE() != eGameRunningType::RAID_RUNNING) {
    while (!pGame->Ready()) {
      pUI->ShowMiniLoading();
      co_await engine::NextFrame{};
    }
    pUI->HideMiniLoading();
    _StartRaid();
  }
  while (!pGame->Ready()) co_await engine::NextFrame{};
}

void RaidState::_StartRaid() {
  GameManager* pGame = GameManager::Instance();
  // The entrance flag is cleared by the run's transition only: without a run it would stop the
  // fight's clock for good.
  if (pGame->Run(eGameRunningType::RAID_RUNNING, m_StageTemplate, false, nullptr)) pGame->RAID_ANIMATION(true);
}

void RaidState::_LoadGuildRaidStage(eUIType, eUIType uiType, engine::GameObject* makeUI) {
  if (makeUI) m_listMakeUI.push_back(uiType);
}
