#include "battle/SupportAI.h"

#include <cmath>

#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"

namespace {

float Distance3(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 v = a - b;
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

// ---- dark mage ----

engine::Routine DarkMageAI::_Idle() {
  if (!IsEndGame()) {
    if (GameCharacter* pEnemy = _SearchEnemy(kSearchRadius)) {
      if (_DistanceCheck(pEnemy, true, 0)) {
        if (_IsCoolTimePassed()) AddNextAI(eAIStateType::Attack_1, pEnemy, {});
      } else {
        AddNextAI(eAIStateType::Run, pEnemy, {});
      }
    } else {
      const engine::Vector3 vOwn = _OwnPosition();
      AddNextAI(eAIStateType::Run, nullptr, {vOwn.x + kRunAheadDistance, vOwn.y, vOwn.z});
    }
  }
  co_await BaseAI::_Idle();
}

engine::Routine DarkMageAI::_FinishAttack() {
  co_await engine::NextFrame{};
  if (!m_bAttack) {
    AddNextAI(eAIStateType::Idle, nullptr, {});
    m_fLastAttackEndTime = static_cast<float>(engine::World().Time());
  }
}

engine::Routine DarkMageAI::_Attack1() {
  co_await _FinishAttack();
  co_await BaseAI::_Attack1();
}

engine::Routine DarkMageAI::_Attack2() {
  co_await _FinishAttack();
  co_await BaseAI::_Attack2();
}

engine::Routine DarkMageAI::_Skill() {
  co_await engine::NextFrame{};
  while (m_bAttack && m_SelfCharacter && m_SelfCharacter->SELECT_SKILL()) {
    const SkillData* pData = m_SelfCharacter->SELECT_SKILL()->SKILL_DATA;
    if (pData && pData->SKILL_MOVE_TYPE() == eSkillDataMoveType::MOVE_TO_TARGET) {
      GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
      engine::Transform* pEnemyTransform = pEnemy ? pEnemy->SelfTransform() : nullptr;
      if (pEnemyTransform && Distance3(pEnemyTransform->Position(), _OwnPosition()) > _GetRange(false, 0)) {
        Move(pEnemy);
      }
    }
    co_await engine::NextFrame{};
  }
  AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Skill();
}

engine::Routine DarkMageAI::_Run() {
  while (true) {
    if (IsEndGame()) {
      AddNextAI(eAIStateType::Idle, nullptr, {});
      break;
    }
    GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
    const float fOwnX = _OwnPosition().x;
    const engine::Vector3 vGoal = Move(pEnemy);
    // The spell queued from the screen takes over the run.
    if (m_CurrentAIState != eAIStateType::Run || HasNextAI(eAIStateType::Skill)) break;
    if (std::fabs(fOwnX - vGoal.x) < _GetRange(true, 0)) {
      AddNextAI(eAIStateType::Idle, nullptr, {});
      break;
    }
    co_await engine::NextFrame{};
  }
  co_await BaseAI::_Run();
}

// ---- display characters ----

engine::Routine CombatToolAI::_Idle() { co_await BaseAI::_Idle(); }

engine::Routine CombatToolAI::_FinishAttack() {
  co_await engine::NextFrame{};
  if (!m_bAttack) {
    AddNextAI(eAIStateType::Idle, nullptr, {});
    m_fLastAttackEndTime = static_cast<float>(engine::World().Time());
  }
}

engine::Routine CombatToolAI::_Attack1() {
  co_await _FinishAttack();
  co_await BaseAI::_Attack1();
}

engine::Routine CombatToolAI::_Attack2() {
  co_await _FinishAttack();
  co_await BaseAI::_Attack2();
}

engine::Routine CombatToolAI::_Skill() {
  co_await engine::NextFrame{};
  if (!m_bAttack) AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Skill();
}

engine::Routine CombatToolAI::_Run() {
  while (true) {
    GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
    const float fOwnX = _OwnPosition().x;
    const engine::Vector3 vGoal = Move(pEnemy);
    if (std::fabs(fOwnX - vGoal.x) < kArriveDistance) {
      AddNextAI(eAIStateType::Idle, nullptr, {});
      break;
    }
    co_await engine::NextFrame{};
  }
  co_await BaseAI::_Run();
}

// ---- pets ----

namespace {

// The mean x of the living non-pet members of the side; false when there is none.
bool TeamCentreX(const GameCharacter* pSelf, float& fCentreX) {
  const ObserverManager::ObserverList* pList = ObserverManager::Instance()->GetTeamList(pSelf->TEAM_TYPE());
  if (!pList) return false;
  float fSum = 0;
  int nCount = 0;
  for (const auto& observer : *pList) {
    const Observer_Component* pObserver = observer.Get();
    const GameCharacter* pMember = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    const CharacterTemplateData* pTemplate = pMember ? pMember->CHARACTER_TEMPLATE() : nullptr;
    if (!pMember || pMember == pSelf || pMember->OBJECT_STATE() == eBaseObjectState::STATE_DIE) continue;
    if (pTemplate && IsPetType(pTemplate->CHARACTER_TYPE())) continue;
    const engine::Transform* pTransform = pMember->SelfTransform();
    if (!pTransform) continue;
    fSum += pTransform->Position().x;
    ++nCount;
  }
  if (nCount == 0) return false;
  fCentreX = fSum / static_cast<float>(nCount);
  return true;
}

}  // namespace

engine::Routine PetAI::_Idle() {
  float fCentreX = 0;
  if (m_SelfCharacter && TeamCentreX(m_SelfCharacter, fCentreX)) {
    const engine::Vector3 vOwn = _OwnPosition();
    if (std::fabs(fCentreX - vOwn.x) > kFollowDistance)
      AddNextAI(eAIStateType::Run, nullptr, {fCentreX, vOwn.y, vOwn.z});
  }
  co_await BaseAI::_Idle();
}

engine::Routine PetAI::_Attack1() {
  AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Attack1();
}

engine::Routine PetAI::_Attack2() {
  AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Attack2();
}

engine::Routine PetAI::_Run() {
  while (m_CurrentAIState == eAIStateType::Run && !HasNextAI()) {
    float fCentreX = m_MovePosition.x;
    if (m_SelfCharacter) TeamCentreX(m_SelfCharacter, fCentreX);
    const engine::Vector3 vOwn = _OwnPosition();
    if (std::fabs(fCentreX - vOwn.x) < kArriveDistance) {
      AddNextAI(eAIStateType::Idle, nullptr, {});
      break;
    }
    Move(engine::Vector3{fCentreX, vOwn.y, vOwn.z});
    co_await engine::NextFrame{};
  }
  co_await BaseAI::_Run();
}

// ---- raid boss ----

void RaidAI::_SetDefaultAnimation() { m_CurrentAIState = eAIStateType::Wait; }

engine::Routine RaidAI::_Wait() {
  if (GameCharacter* pEnemy = _SearchEnemy(kSearchRadius)) {
    if (engine::Transform* pEnemyTransform = pEnemy->SelfTransform()) {
      _Face(pEnemyTransform->Position().x - _OwnPosition().x);
    }
  }
  co_await BaseAI::_Wait();
}

engine::Routine RaidAI::_Spawn() {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
  const anim::TrackEntry* pEntry = pState ? pState->GetCurrent(0) : nullptr;
  if (!pEntry || pEntry->IsComplete()) AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Spawn();
}

engine::Routine RaidAI::_Idle() {
  GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
  GameCharacterSkillData* pSkill = pEnemy ? m_SelfCharacter->GetAvailableSkill() : nullptr;
  if (pSkill && _DistanceCheck(pEnemy, false, 0)) {
    AddNextSkill(pSkill, pEnemy, {});
  } else if (pEnemy && !_DistanceCheck(pEnemy, true, 0)) {
    AddNextAI(eAIStateType::Run, pEnemy, {});
  } else if (pEnemy && _IsCoolTimePassed()) {
    // Two first attacks, then one second attack.
    AddNextAI(m_nAttackCount % 3 == 2 ? eAIStateType::Attack_2 : eAIStateType::Attack_1, pEnemy, {});
    ++m_nAttackCount;
  }
  co_await BaseAI::_Idle();
}

engine::Routine RaidAI::_Attack2() { co_await _FinishAttack(); }

engine::Routine RaidAI::_Skill() {
  co_await engine::NextFrame{};
  if (!m_bAttack) AddNextAI(eAIStateType::Idle, nullptr, {});
}

// ---- lobby characters ----

void LobbyAI::AddNextAI(eAIStateType eState, GameCharacter* pTarget, engine::Vector3 vPosition) {
  if (eState != eAIStateType::Idle && m_CurrentAIState != eAIStateType::Idle) return;
  BaseAI::AddNextAI(eState, pTarget, vPosition);
}

engine::Routine LobbyAI::_Idle() { co_await BaseAI::_Idle(); }

// The attack animation gives way to Idle on the next pass.
engine::Routine LobbyAI::_BackToIdle() {
  co_await engine::NextFrame{};
  AddNextAI(eAIStateType::Idle, nullptr, {});
}

engine::Routine LobbyAI::_Attack1() {
  co_await _BackToIdle();
  co_await BaseAI::_Attack1();
}

engine::Routine LobbyAI::_Attack2() {
  co_await _BackToIdle();
  co_await BaseAI::_Attack2();
}

engine::Routine LobbyAI::_Run() {
  co_await engine::WaitSeconds{kRunSeconds};
  AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Run();
}

// ---- tomb pillagers ----

void PillagerAI::_SetDefaultAnimation() {
  m_CurrentAIState = eAIStateType::Wait;
  m_bDieProcess = false;
}

void PillagerAI::OnEnable() {
  m_bDieProcess = false;
  BaseAI::OnEnable();
}

eAIStateType PillagerAI::TombSlotState(bool bHasTomb, int64_t lEndTime, int64_t lNow) {
  if (!bHasTomb) return eAIStateType::Wait;
  return lEndTime > lNow ? eAIStateType::Work : eAIStateType::Lucky;
}

void PillagerAI::FollowTombSlot(bool bHasTomb, int64_t lEndTime, int64_t lNow) {
  const eAIStateType eState = TombSlotState(bHasTomb, lEndTime, lNow);
  if (m_CurrentAIState != eState && !HasNextAI(eState)) AddNextAI(eState, nullptr, {});
}
