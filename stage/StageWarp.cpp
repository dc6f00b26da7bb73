// The campaign's warp: the stage the transition marked for a warp is not fought; the warp hero
// casts its skill, which clears the stages ahead, and the run then moves on at once.

#include <algorithm>

#include "battle/BaseAI.h"
#include "battle/BoardManager.h"
#include "battle/CameraController.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "data/CharacterTemplateData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "stage/GameManager.h"
#include "stage/GameRunning.h"

namespace {

// The hero's share of the way to the actor point per second of smoothed frame time.
constexpr float kActorFollowRate = 3.f;
constexpr float kCastDelaySeconds = 1.f;

Observer_Component* WarpHero() {
  if (!ObserverManager::HasInstance()) return nullptr;
  for (Observer_Component* pObserver : ObserverManager::Instance()->GetTeamObservers(eTeamType::TEAM_1)) {
    const GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    if (!pCharacter || pObserver->OBJECT_STATE() == eBaseObjectState::STATE_DIE) continue;
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    if (pTemplate && pTemplate->CHARACTER_TYPE() == eCharacterType::GOD_G) return pObserver;
  }
  return nullptr;
}

void ChangeSpeed() {
  if (GameManager::HasInstance()) GameManager::Instance()->ChangeSpeed();
}

}  // namespace

engine::Routine NormalGameRunning::_Jumping() {
  ChangeSpeed();
  Observer_Component* pHero = WarpHero();
  if (!pHero || !pHero->AI()) {
    // No warp after all: the stage is fought, so what the transition held back for the warp
    // comes back with it.
    m_JumpMode = eJumpMode::NONE;
    if (DarkSpellManager::HasInstance()) DarkSpellManager::Instance()->ENABLE_RPS(true);
    if (BoardManager::HasInstance()) BoardManager::Instance()->ShowBoard(true);
    ChangeSpeed();
    co_return;
  }
  const engine::Handle<Observer_Component> hero(pHero);
  m_bActorPositionSync = true;
  if (m_ActorSyncRoutine) VornaGlobal::StopRoutine(m_ActorSyncRoutine);
  m_ActorSyncRoutine = VornaGlobal::StartRoutine(_ActorPositionSync(pHero));
  co_await engine::WaitSeconds{kCastDelaySeconds};

  if (BaseAI* pAI = hero ? hero->AI() : nullptr) pAI->AddNextAI(eAIStateType::Skill, nullptr, {});
  while (true) {
    BaseAI* pAI = hero ? hero->AI() : nullptr;
    if (!pAI || (pAI->CURRENT_AI_STATE() != eAIStateType::Skill && !pAI->HasNextAI())) break;
    co_await engine::NextFrame{};
  }
  if (BaseAI* pAI = hero ? hero->AI() : nullptr) {
    pAI->ClearAI();
    pAI->AddNextAI(eAIStateType::Idle, nullptr, {});
  }
  if (GameManager::HasInstance()) GameManager::Instance()->JumpStage();
  m_JumpMode = eJumpMode::NONE;
  m_bActorPositionSync = false;
  ChangeSpeed();
}

engine::Routine NormalGameRunning::_ActorPositionSync(Observer_Component* pObserver) {
  const engine::Handle<Observer_Component> hero(pObserver);
  CameraController* pCamera = CameraController::Instance();
  if (!hero || !pCamera || !pCamera->ACTOR_TRANSFORM()) co_return;
  while (m_bActorPositionSync) {
    engine::Transform* pActor = pCamera->ACTOR_TRANSFORM();
    if (!hero || !pActor) co_return;
    engine::Transform* pOwn = hero->GetTransform();
    const float fStep = std::min(1.f, std::max(0.f, engine::World().SmoothDeltaTime() * kActorFollowRate));
    const engine::Vector3 vFrom = pOwn->Position();
    const engine::Vector3 vTo = pActor->Position();
    pOwn->SetPosition(vFrom + (vTo - vFrom) * fStep);
    co_await engine::NextFrame{};
  }
}
