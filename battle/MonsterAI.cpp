/*
 * Runs the monsters' states as routines that look at the scene, queue the next state and then,
 * except in the dragon's attacks and skill, hand over to the BaseAI routine of the same state. An
 * ordinary monster moves between Idle, Run and Attack_1: Idle chooses, and the other two queue
 * Idle again when done. The flags m_bAttack and m_bHit are only read here, while
 * m_fLastAttackEndTime is written when an attack ends.
 */
#include "battle/MonsterAI.h"

#include <cmath>

#include "battle/GameCharacter.h"
#include "battle/SkillManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"

void NormalMonsterAI::AddNextAI(eAIStateType eState, GameCharacter* pTarget, engine::Vector3 vPosition) {
  if (eState == eAIStateType::Hit && m_CurrentAIState == eAIStateType::Hit) {
    anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
    anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
    // Without a skeleton, an animation state or a current track there is nothing to rewind, yet
    // the second Hit is still dropped.
    if (anim::TrackEntry* pEntry = pState ? pState->GetCurrent(0) : nullptr) pEntry->SetTrackTime(0);
    return;
  }
  BaseAI::AddNextAI(eState, pTarget, vPosition);
}

engine::Routine NormalMonsterAI::_Idle() {
  if (_IsCoolTimePassed()) {
    if (GameCharacter* pEnemy = _SearchEnemy(kSearchRadius)) {
      if (_DistanceCheck(pEnemy, false, 0)) {
        const GameCharacterSkillData* pAttack = m_SelfCharacter->GetNormalAttack(0);
        // The search only shows that an enemy is near; the target comes from _GetTarget and may be
        // another character than pEnemy.
        AddNextAI(eAIStateType::Attack_1, _GetTarget(m_SelfCharacter, pAttack ? pAttack->SKILL_DATA : nullptr), {});
      } else {
        AddNextAI(eAIStateType::Run, pEnemy, {});
      }
    }
  }
  co_await BaseAI::_Idle();
}

engine::Routine NormalMonsterAI::_FinishAttack() {
  co_await engine::NextFrame{};
  // While the flag is still set nothing is queued. The time is stamped at the end of the attack,
  // so the cool-down does not include the attack's own length.
  if (!m_bAttack) {
    AddNextAI(eAIStateType::Idle, nullptr, {});
    m_fLastAttackEndTime = static_cast<float>(engine::World().Time());
  }
}

engine::Routine NormalMonsterAI::_Attack1() {
  co_await _FinishAttack();
  co_await BaseAI::_Attack1();
}

engine::Routine NormalMonsterAI::_Run() {
  while (true) {
    GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
    const float fOwnX = _OwnPosition().x;
    const engine::Vector3 vGoal = Move(pEnemy);
    // Death is checked before Idle is queued, so a dead monster leaves the loop without a new
    // state.
    if (OBJECT_STATE() == eBaseObjectState::STATE_DIE) break;
    // fOwnX was read before Move, and only x counts: from 2 to a goal at 5 the gap is 3, which
    // stops the walk at range 3.5 but not at range 3.
    if (std::fabs(fOwnX - vGoal.x) < _GetRange(false, 0)) {
      AddNextAI(eAIStateType::Idle, nullptr, {});
      break;
    }
    co_await engine::NextFrame{};
  }
  co_await BaseAI::_Run();
}

engine::Routine NormalMonsterAI::_Hit() {
  if (!m_bHit) AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Hit();
}

// ---- dragon ----

void DragonAI::_SetDefaultAnimation() { m_CurrentAIState = eAIStateType::Wait; }

engine::Routine DragonAI::_Wait() {
  // Leaves Wait only when the stage queues Spawn.
  if (GameCharacter* pEnemy = _SearchEnemy(kSearchRadius)) {
    if (engine::Transform* pEnemyTransform = pEnemy->SelfTransform()) {
      _Face(pEnemyTransform->Position().x - _OwnPosition().x);
    }
  }
  co_await BaseAI::_Wait();
}

engine::Routine DragonAI::_Spawn() {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
  const anim::TrackEntry* pEntry = pState ? pState->GetCurrent(0) : nullptr;
  // A missing skeleton or track counts as a finished entrance, so the dragon cannot stay stuck in
  // Spawn.
  if (!pSkeleton || !pEntry || pEntry->IsComplete()) AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Spawn();
}

engine::Routine DragonAI::_Idle() {
  GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
  GameCharacterSkillData* pSkill = pEnemy ? m_SelfCharacter->GetAvailableSkill() : nullptr;
  if (pSkill && _DistanceCheck(pEnemy, false, 0)) {
    AddNextSkill(pSkill, pEnemy, {});
  } else if (pEnemy) {
    eAIStateType eNext = eAIStateType::None;
    if (_DistanceCheck(pEnemy, true, 0)) {
      eNext = eAIStateType::Attack_1;
    } else if (_DistanceCheck(pEnemy, true, 1)) {
      eNext = eAIStateType::Attack_2;
    }
    // Range 0 is tried first, so an enemy inside both ranges gets Attack_1. The skill branch above
    // does not ask for this cool-down.
    if (eNext != eAIStateType::None && _IsCoolTimePassed()) AddNextAI(eNext, pEnemy, {});
  }
  co_await BaseAI::_Idle();
}

engine::Routine DragonAI::_Attack1() { co_await _FinishAttack(); }
engine::Routine DragonAI::_Attack2() { co_await _FinishAttack(); }

engine::Routine DragonAI::_Skill() {
  co_await engine::NextFrame{};
  if (!m_bAttack) AddNextAI(eAIStateType::Idle, nullptr, {});
}

// ---- rat ----

void RattonAI::ThrowEventObject(std::string_view strKey, const ObjectArgs& args) {
  if (strKey != "RATTON_TARGET") return;
  m_TargetCharacter = args.empty() ? nullptr : AnyPointer<GameCharacter>(args.front());
}

void RattonAI::_SetDefaultAnimation() { m_CurrentAIState = eAIStateType::Idle; }

engine::Routine RattonAI::_Idle() {
  // Rats never move; a missing or dead target is attacked all the same.
  if (_IsCoolTimePassed()) AddNextAI(eAIStateType::Attack_1, m_TargetCharacter, {});
  co_await BaseAI::_Idle();
}

engine::Routine RattonAI::_Attack1() {
  co_await engine::NextFrame{};
  if (!m_bAttack) {
    AddNextAI(eAIStateType::Idle, nullptr, {});
    m_fLastAttackEndTime = static_cast<float>(engine::World().Time());
  }
  co_await BaseAI::_Attack1();
}
