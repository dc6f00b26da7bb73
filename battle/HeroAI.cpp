/*
 * Runs heroes as coroutine states that hand over through a queue: a state routine queues its
 * successor with AddNextAI or AddNextSkill, then awaits the BaseAI routine of the same name; only
 * death queues nothing and skips the base. Idle is where decisions are made, and run, attack and
 * skill lead back to it. m_LastAttackType and m_fLastAttackEndTime, written when an attack ends,
 * carry the alternation from one idle pass to the next. The subclasses replace the decision in
 * _Idle or the stop test _StopRun and share the remaining steps.
 */
#include "battle/HeroAI.h"

#include <cmath>

#include "battle/BattleHost.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "data/CharacterInstanceData.h"
#include "platform/engine/Engine.h"

// Hides the base overload, so unqualified calls in the hero classes search with the hero radius.
GameCharacter* HeroAI::_SearchEnemy() const { return BaseAI::_SearchEnemy(kSearchRadius); }

// The goal is relative to where the hero stands now: from x = 12 it is x = 112, with y and z kept.
void HeroAI::_QueueRunAhead() {
  const engine::Vector3 vOwn = _OwnPosition();
  AddNextAI(eAIStateType::Run, nullptr, {vOwn.x + kRunAheadDistance, vOwn.y, vOwn.z});
}

void HeroAI::_QueueNormalAttack() {
  // During the cool-down nothing is queued, so the idle pass ends without an attack and a later
  // one has to ask again.
  if (!_IsCoolTimePassed()) return;
  // Anything but Attack_1 as the last attack, including the initial None, leads to attack 0, so
  // the order is Attack_1, Attack_2, Attack_1 and so on.
  const int32_t nIndex = m_LastAttackType == eAIStateType::Attack_1 ? 1 : 0;
  const GameCharacterSkillData* pAttack = m_SelfCharacter->GetNormalAttack(nIndex);
  AddNextAI(nIndex == 1 ? eAIStateType::Attack_2 : eAIStateType::Attack_1,
            _GetTarget(m_SelfCharacter, pAttack ? pAttack->SKILL_DATA : nullptr), {});
}

bool HeroAI::_IsDependencyPresent(const GameCharacterSkillData& skill) const {
  if (!skill.SKILL_DATA || skill.SKILL_DATA->DEPENDENCY_CHAR_TKEY().empty()) return true;
  const ObserverManager::ObserverList* pList =
      m_SelfCharacter ? ObserverManager::Instance()->GetTeamList(m_SelfCharacter->TEAM_TYPE()) : nullptr;
  // Without a team list a named partner counts as absent, whereas a skill that names none has
  // already passed above.
  if (!pList) return false;
  // Whoever is listed counts, alive or not, the hero itself included.
  for (const auto& observer : *pList) {
    const Observer_Component* pObserver = observer.Get();
    const GameCharacter* pMember = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    const CharacterInstanceData* pRecord = pMember ? pMember->CHARACTER_INSTANCE_DATA() : nullptr;
    // Partners are matched by the template key in the player's record, so a member without a
    // record can't satisfy the dependency.
    if (pRecord && pRecord->TEMPLATE_KEY() == skill.SKILL_DATA->DEPENDENCY_CHAR_TKEY()) return true;
  }
  return false;
}

engine::Routine HeroAI::_Idle() {
  GameCharacter* pEnemy = IsEndGame() ? nullptr : _SearchEnemy();
  if (!IsEndGame()) {
    if (!pEnemy) {
      _QueueRunAhead();
    } else if (!_DistanceCheck(pEnemy, false, 0)) {
      AddNextAI(eAIStateType::Run, pEnemy, {});
    } else {
      // Only the first ready skill is looked at: a missing partner falls back to the attacks.
      GameCharacterSkillData* pSkill = m_SelfCharacter ? m_SelfCharacter->GetAvailableSkill() : nullptr;
      if (pSkill && _IsDependencyPresent(*pSkill)) {
        AddNextSkill(pSkill, _GetTarget(m_SelfCharacter, pSkill->SKILL_DATA), {});
      } else {
        _QueueNormalAttack();
      }
    }
  }
  co_await BaseAI::_Idle();
}

engine::Routine HeroAI::_AttackRoutine(eAIStateType eState) {
  co_await engine::NextFrame{};
  // Also an animation that never started counts as a finished attack.
  if (!m_bAttack) {
    AddNextAI(eAIStateType::Idle, nullptr, {});
    // Both values are written only once the attack is over: the first picks the other attack next
    // time, the second is the time it ended.
    m_LastAttackType = eState;
    m_fLastAttackEndTime = static_cast<float>(engine::World().Time());
  }
}

engine::Routine HeroAI::_Attack1() {
  co_await _AttackRoutine(eAIStateType::Attack_1);
  co_await BaseAI::_Attack1();
}

engine::Routine HeroAI::_Attack2() {
  co_await _AttackRoutine(eAIStateType::Attack_2);
  co_await BaseAI::_Attack2();
}

engine::Routine HeroAI::_Skill() {
  co_await engine::NextFrame{};
  // Tested anew each frame, because the attack can end or the selection be cleared while the
  // routine is suspended.
  while (m_bAttack && m_SelfCharacter && m_SelfCharacter->SELECT_SKILL()) {
    const SkillData* pData = m_SelfCharacter->SELECT_SKILL()->SKILL_DATA;
    if (pData && pData->SKILL_MOVE_TYPE() == eSkillDataMoveType::MOVE_TO_TARGET) {
      GameCharacter* pEnemy = _SearchEnemy();
      const engine::Vector3 vOwn = _OwnPosition();
      if (!pEnemy) {
        // The goal is rebuilt from the current position each frame, so the hero keeps creeping
        // forward for as long as no enemy is found.
        Move(engine::Vector3{vOwn.x + kSkillCreepDistance, vOwn.y, vOwn.z});
      } else if (engine::Transform* pEnemyTransform = pEnemy->SelfTransform()) {
        const engine::Vector3 vGap = pEnemyTransform->Position() - vOwn;
        const float fDistance = std::sqrt(vGap.x * vGap.x + vGap.y * vGap.y + vGap.z * vGap.z);
        // Measured over all three axes, unlike the run, which compares x only: a gap of (3, 4, 0)
        // is 5 and moves the hero only if the range is below 5.
        if (fDistance > _GetRange(false, 0)) Move(pEnemy);
      }
    }
    co_await engine::NextFrame{};
  }
  // A skill leaves the attack alternation and its cool-down alone.
  AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Skill();
}

bool HeroAI::_StopRun() {
  if (!IsEndGame()) return false;
  AddNextAI(eAIStateType::Idle, nullptr, {});
  return true;
}

engine::Routine HeroAI::_RunToward(bool bNormalRange) {
  while (!_StopRun()) {
    // The nearest enemy may change during the run; without one the queued position is the goal.
    GameCharacter* pEnemy = _SearchEnemy();
    // Read before Move, so the range test below uses the position from before this frame's step.
    const float fOwnX = _OwnPosition().x;
    const engine::Vector3 vGoal = Move(pEnemy);
    // Must come before the range test: otherwise Idle would be queued on top of a successor that
    // is already waiting, or for a hero that has died.
    if (m_CurrentAIState != eAIStateType::Run || OBJECT_STATE() == eBaseObjectState::STATE_DIE || HasNextAI()) break;
    // Strictly less: with own x 10, goal x 14 and range 5 the gap of 4 ends the run, while a gap
    // of exactly 5 takes another step.
    if (std::fabs(fOwnX - vGoal.x) < _GetRange(bNormalRange, 0)) {
      AddNextAI(eAIStateType::Idle, nullptr, {});
      break;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine HeroAI::_Run() {
  co_await _RunToward(false);
  co_await BaseAI::_Run();
}

engine::Routine HeroAI::_Die() {
  co_await engine::WaitSeconds{kHeroDieWaitSeconds};
  float fElapsed = 0;
  while (true) {
    fElapsed += engine::World().SmoothDeltaTime();
    anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
    // Checked before the division below, so alpha ends at exactly 0 and never goes negative.
    // Halfway, at 0.75 of 1.5 seconds, it is 0.5.
    if (fElapsed >= kHeroFadeSeconds) {
      if (pSkeleton) pSkeleton->SetAlpha(0);
      break;
    }
    if (pSkeleton) pSkeleton->SetAlpha(1 - fElapsed / kHeroFadeSeconds);
    co_await engine::NextFrame{};
  }
  // The hero stays in the scene, invisible, until its life comes back.
  while (OBJECT_STATE() == eBaseObjectState::STATE_DIE) co_await engine::NextFrame{};
  // Undoes the fade; without it a revived hero would fight on invisibly.
  if (anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT()) pSkeleton->SetAlpha(1);
}

// ---- Dinga ----

engine::Routine DingaAI::_Idle() {
  if (!IsEndGame()) {
    // Neither range nor partner is checked here: a skill that is ready goes out even with no enemy
    // around.
    if (GameCharacterSkillData* pSkill = m_SelfCharacter ? m_SelfCharacter->GetAvailableSkill() : nullptr) {
      AddNextSkill(pSkill, nullptr, {});
    } else if (GameCharacter* pEnemy = _SearchEnemy(); !pEnemy) {
      _QueueRunAhead();
    } else if (!_DistanceCheck(pEnemy, false, 0)) {
      AddNextAI(eAIStateType::Run, pEnemy, {});
    } else {
      _QueueNormalAttack();
    }
  }
  co_await BaseAI::_Idle();
}

bool DingaAI::_StopRun() {
  // The end of the game comes first, so no skill is queued once it has ended.
  if (HeroAI::_StopRun()) return true;
  GameCharacterSkillData* pSkill = m_SelfCharacter ? m_SelfCharacter->GetAvailableSkill() : nullptr;
  if (!pSkill) return false;
  AddNextSkill(pSkill, nullptr, {});
  return true;
}

engine::Routine DingaAI::_Run() {
  co_await _RunToward(false);
  co_await BaseAI::_Run();
}

// ---- GodG ----

engine::Routine GodGAI::_Idle() {
  if (!IsEndGame()) {
    GameCharacter* pEnemy = _SearchEnemy();
    if (!pEnemy) {
      // With no enemy during a jump nothing is queued; a run would be ended by _StopRun before its
      // first step.
      if (!battle_host::IsJump()) _QueueRunAhead();
    } else if (!_DistanceCheck(pEnemy, true, 0)) {
      AddNextAI(eAIStateType::Run, pEnemy, {});
    } else {
      _QueueNormalAttack();
    }
  }
  co_await BaseAI::_Idle();
}

bool GodGAI::_StopRun() {
  // _RunToward asks this before each step, so a jump that begins in mid-run halts the hero before
  // it moves again.
  if (!IsEndGame() && !battle_host::IsJump()) return false;
  AddNextAI(eAIStateType::Idle, nullptr, {});
  return true;
}

engine::Routine GodGAI::_Run() {
  co_await _RunToward(true);
  co_await BaseAI::_Run();
}

// ---- samurai ----

engine::Routine SamuraiAI::_Idle() {
  if (!IsEndGame()) {
    GameCharacter* pEnemy = _SearchEnemy();
    GameCharacterSkillData* pStageSkill = m_SelfCharacter ? m_SelfCharacter->GetSkillByIndex(0) : nullptr;
    // The stage skill ignores range, level, cool-down and block: it only must not be running.
    const bool bStageSkill = pEnemy && pStageSkill && pStageSkill->m_SkillInstanceData &&
                             battle_host::IsCampaignRunning() && !_IsSkillRunning(pStageSkill);
    if (!pEnemy) {
      // Tested ahead of both skills, so neither is cast without an enemy.
      _QueueRunAhead();
    } else if (bStageSkill) {
      // Placed before the distance check, so the skill can be cast at an enemy that is still out
      // of range.
      AddNextSkill(pStageSkill, pEnemy, {});
    } else if (!_DistanceCheck(pEnemy, false, 0)) {
      AddNextAI(eAIStateType::Run, pEnemy, {});
    } else {
      GameCharacterSkillData* pSecond = m_SelfCharacter->GetSkillByIndex(1);
      // Unlike the stage skill, the second one must be available and have its partner present;
      // otherwise the turn goes to a normal attack.
      if (pSecond && pSecond->AVAILABLE() && _IsDependencyPresent(*pSecond)) {
        AddNextSkill(pSecond, _GetTarget(m_SelfCharacter, pSecond->SKILL_DATA), {});
      } else {
        _QueueNormalAttack();
      }
    }
  }
  co_await BaseAI::_Idle();
}

bool SamuraiAI::_IsSkillRunning(const GameCharacterSkillData* pSkill) const {
  (void)pSkill;
  return false;
}
