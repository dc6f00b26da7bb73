#include "stage/StageState.h"

#include <any>

#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/SkillManager.h"
#include "core/ui/UIManager.h"
#include "data/InfoManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "social/ChatMessageManager.h"
#include "social/RankingSystemManager.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/StageManager.h"

void StageState::SetParam(const StateParams& data) {
  m_StageTemplate = nullptr;
  bool bOpenCommunity = false;
  if (!data.empty()) {
    if (const auto* ppStage = std::any_cast<const StageTemplateData*>(&data[0])) m_StageTemplate = *ppStage;
    if (data.size() > 1) {
      if (const auto* pbOpen = std::any_cast<bool>(&data[1])) bOpenCommunity = *pbOpen;
    }
  }
  GameManager::Instance()->SELECT_STAGE(m_StageTemplate);
  if (IGameManagerLinks* pLinks = bOpenCommunity ? GameManagerLinks::Get() : nullptr) pLinks->OpenCommunityHome();
}

void StageState::StartState() {
  BaseState::StartState();
  if (IDisplayModeApplier* pApplier = DisplayModeApplier::Get()) pApplier->ApplyDisplayMode();
  m_bUpdateUserData = true;
  StartRoutine(_UpdateUserData());
  RankingSystemManager::Instance()->RequestMyRanking();
  // Made once, after login: making it subscribes the world and guild chats.
  ChatMessageManager::Instance();
}

void StageState::UpdateState() { BaseState::UpdateState(); }

void StageState::EndState() {
  BaseState::EndState();
  m_StageTemplate = nullptr;
  DarkSpellManager::Instance()->ENABLE_RPS(false);
  m_bUpdateUserData = false;
  // A wait for a run that never came ends with the state.
  StopAllRoutines();
}

engine::Routine StageState::SceneLoadComplete() {
  SkillManager::Instance()->AllClearSkill();
  // A player who still has a free nickname change is asked for one before anything else.
  const UserData* pUser = UserManager::Instance()->GetSelf();
  const bool bAskNickname =
      pUser && pUser->USER_INSTANCE().NICKNAME_CHANGE_COUNT() < InfoManager::Instance()->GetNickNameCost().FREE_COUNT;
  UIManager* pUI = UIManager::Instance();
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, bAskNickname);
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_EventMessage, nullptr, false);
  pUI->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, DefaultUICallback(), true);
  if (bAskNickname) pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Nickname_Change_Popup, nullptr, false);

  // The state machine finishes loading the scene when this returns: the wait for the run goes on
  // in a routine of the state's own.
  StartRoutine(_RunCampaign());
  co_return;
}

engine::Routine StageState::_RunCampaign() {
  UIManager* pUI = UIManager::Instance();
  GameManager* pGame = GameManager::Instance();
  if (m_StageTemplate) {
    // A run that already exists goes on with its own stage: wait for it rather than start over.
    while (pGame->GAME_RUNNING() && !pGame->Ready()) {
      pUI->ShowMiniLoading();
      co_await engine::NextFrame{};
    }
    pUI->HideMiniLoading();
    pGame->Run(eGameRunningType::NORMAL_RUNNING, m_StageTemplate, false, nullptr);
  }
  while (!pGame->Ready()) co_await engine::NextFrame{};
}

bool StageState::_ApplyAutoBuff() {
  const UserData* pUser = UserManager::Instance()->GetSelf();
  if (!pUser) return false;
  const bool bValid = pUser->IsValidAuto();
  GameCharacter* pDarkMage = DarkSpellManager::Instance()->DARK_MAGE_CHARACTER();
  if (!pDarkMage) return true;
  CharacterFactorTable& factor = pDarkMage->CHARACTER_FACTOR();
  const bool bHas = factor.HasSkillFactorTable(kAutoBuffKey);
  if (bValid && !bHas) {
    factor.AddSkillFactorTable(kAutoBuffKey,
                               std::make_shared<FactorTable>(InfoManager::Instance()->AUTO_FACTOR_TABLE()));
  } else if (!bValid && bHas) {
    factor.RemoveSkillFactorTable(kAutoBuffKey);
  }
  return true;
}

engine::Routine StageState::_UpdateUserData() {
  while (m_bUpdateUserData) {
    co_await engine::WaitRealSeconds{kUserDataSeconds};
    if (!m_bUpdateUserData) break;
    (void)_ApplyAutoBuff();
  }
}
