#include "modes/BattleSoulState.h"

#include <any>

#include "battle/DarkSpellManager.h"
#include "battle/SkillManager.h"
#include "core/states/ModeScreens.h"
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
  MakeModeScreens(*this, false, eUIType::Pf_Ui_Dragon_Lair_Stage, true);
  while (!pGame->Ready()) co_await engine::NextFrame{};
}
