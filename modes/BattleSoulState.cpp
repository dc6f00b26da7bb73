#include "modes/BattleSoulState.h"

#include <any>

#include "battle/DarkSpellManager.h"
#include "battle/SkillManager.h"
#include "core/ui/UIManager.h"
#include "modes/BattleSoulInstanceData.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

constexpr int32_t kBattleSoulStateAct = 1;

}  // namespace

void BattleSoulState::SetParam(const StateParams& data) {
  if (!data.empty()) {
    if (const auto* ppRun = std::any_cast<BattleSoulInstanceData*>(&data[0])) m_battleSoulInstanceData = *ppRun;
  }
  m_stageTemplateData = nullptr;
  if (m_battleSoulInstanceData) {
    m_stageTemplateData =
        StageManager::Instance()->GetStage(static_cast<int32_t>(eEpisodeType::BATTLE_SOUL), kBattleSoulStateAct);
  }
  GameManager::Instance()->SELECT_STAGE(m_stageTemplateData);
}

void BattleSoulState::EndState() {
  BaseState::EndState();
  StopAllRoutines();
  m_stageTemplateData = nullptr;
  if (DarkSpellManager::HasInstance()) DarkSpellManager::Instance()->ENABLE_RPS(false);
}

engine::Routine BattleSoulState::SceneLoadComplete() {
  if (SkillManager::HasInstance()) SkillManager::Instance()->AllClearSkill();
  // The state machine finishes loading the scene when this returns: the wait for the mode still
  // winding down, and for the fight to be set up, goes on in a routine of the state's own.
  StartRoutine(_RunBattleSoul());
  co_return;
}

engine::Routine BattleSoulState::_RunBattleSoul() {
  UIManager* pUI = UIManager::Instance();
  GameManager* pGame = GameManager::Instance();
  if (m_stageTemplateData) {
    while (pGame->GAME_RUNNING() && !pGame->Ready()) {
      pUI->ShowMiniLoading();
      co_await engine::NextFrame{};
    }
    pUI->HideMiniLoading();
    pGame->Run(eGameRunningType::BATTLE_SOUL_RUNNING, m_stageTemplateData, false, m_battleSoulInstanceData);
  }
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, true);
  // The ladder stays on the screen stack under the fight (the start hides it, the pause popup's
  // exit shows it again), so the battle screen must not hide itself because the stack is not
  // empty, as the default completion would.
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Dragon_Lair_Stage,
      [this](eUIType, eUIType uiType, engine::GameObject* pMakeUI) {
        if (pMakeUI) m_listMakeUI.push_back(uiType);
      },
      true);
  while (!pGame->Ready()) co_await engine::NextFrame{};
}
