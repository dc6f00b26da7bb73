/*
 * Implements the state routines of several AI kinds on top of BaseAI. A routine is a coroutine for
 * one state: it looks at enemies, team or flags, suspends between frames, and names the following
 * state through AddNextAI. The attack and skill routines mostly wait on the shared m_bAttack flag,
 * and finished attacks record their time in m_fLastAttackEndTime. Dark mage, display and lobby
 * routines end by running the base routine of the same state, pets replace it entirely, and the
 * raid boss does either, depending on the state. Tomb pillagers have no routines here; their state
 * is computed from a tomb slot's end time.
 */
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
  // Nothing is queued after the game has ended, nor while an enemy is in reach but the cooldown
  // still runs; the mage then simply stays idle. With no enemy found it runs towards larger x.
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

// Waits one frame and tests the flag once. While m_bAttack is still set nothing is queued and no
// time is recorded, and control goes on to the base attack routine.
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
  // The selected skill is fetched again on each pass because it can change or disappear while the
  // routine is suspended.
  while (m_bAttack && m_SelfCharacter && m_SelfCharacter->SELECT_SKILL()) {
    const SkillData* pData = m_SelfCharacter->SELECT_SKILL()->SKILL_DATA;
    if (pData && pData->SKILL_MOVE_TYPE() == eSkillDataMoveType::MOVE_TO_TARGET) {
      GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
      engine::Transform* pEnemyTransform = pEnemy ? pEnemy->SelfTransform() : nullptr;
      // The chase uses the full 3D distance, unlike the run routines, which compare x alone.
      // Within range the mage stops moving, but the loop goes on until the attack flag or the
      // selected skill is cleared.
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
    // Taken before Move, so the arrival test compares where this step began with the point Move
    // returns.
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
  // The loop is left only by break, so the base routine follows an arrival, an interruption and
  // the end of the game alike.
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

// The flag is tested once after a frame, with no chase towards the target, and the attack end time
// is left alone.
engine::Routine CombatToolAI::_Skill() {
  co_await engine::NextFrame{};
  if (!m_bAttack) AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Skill();
}

// Arrival within kArriveDistance along x is the only exit of this loop; neither the end of the
// game nor a queued state is looked at.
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

// Only an exactly unrotated transform counts as facing right. Any other rotation, or a missing
// transform, counts as left. The caller must pass a non-null member.
bool FacesRight(const GameCharacter* pMember) {
  const engine::Transform* pTransform = pMember->SelfTransform();
  return pTransform && pTransform->LocalRotation() == engine::Quaternion::Identity();
}

}  // namespace

// Folds a missing team list and an empty one into null, so callers need a single test. The list
// still belongs to ObserverManager.
const ObserverManager::ObserverList* PetAI::_GetMyTeamList() const {
  if (!m_SelfCharacter) return nullptr;
  const ObserverManager::ObserverList* pList = ObserverManager::Instance()->GetTeamList(m_SelfCharacter->TEAM_TYPE());
  return (pList && !pList->empty()) ? pList : nullptr;
}

// Finds the point a pet keeps to: kRearShare of the way from the team's rearmost living member to
// its foremost. The majority's facing decides which end is the rear. With members at x 2 and 10, a
// team facing right gives 2 + 8 * kRearShare and one facing left gives 10 - 8 * kRearShare.
std::optional<engine::Vector3> PetAI::_GetMyTeamCenter() const {
  const ObserverManager::ObserverList* pList = _GetMyTeamList();
  if (!pList) return std::nullopt;
  int nRight = 0;
  int nLeft = 0;
  const engine::Transform* pLeftMost = nullptr;
  const engine::Transform* pRightMost = nullptr;
  for (const auto& observer : *pList) {
    const Observer_Component* pObserver = observer.Get();
    const GameCharacter* pMember = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    // The pet leaves itself out, otherwise its own position would pull the anchor along. The dead
    // are skipped so that a fallen member does not hold the anchor back.
    if (!pMember || pMember == m_SelfCharacter || pMember->OBJECT_STATE() == eBaseObjectState::STATE_DIE) continue;
    const engine::Transform* pTransform = pMember->SelfTransform();
    if (!pTransform) continue;
    FacesRight(pMember) ? ++nRight : ++nLeft;
    // A lone member becomes both ends, and the anchor is then exactly its position.
    if (!pLeftMost || pTransform->Position().x < pLeftMost->Position().x) pLeftMost = pTransform;
    if (!pRightMost || pTransform->Position().x > pRightMost->Position().x) pRightMost = pTransform;
  }
  // Nobody else alive on the side: there is no line to keep behind.
  if (!pLeftMost || !pRightMost) return std::nullopt;
  const engine::Vector3 vLeft = pLeftMost->Position();
  const engine::Vector3 vRight = pRightMost->Position();
  if (nRight >= nLeft) return vLeft + (vRight - vLeft) * kRearShare;
  return vRight + (vLeft - vRight) * kRearShare;
}

// Takes the facing of the living majority, here with the pet's own vote included. One right
// against two left gives the half turn; a tie or an empty team gives right.
engine::Quaternion PetAI::_GetDirection() const {
  int nRight = 0;
  int nLeft = 0;
  if (const ObserverManager::ObserverList* pList = _GetMyTeamList()) {
    for (const auto& observer : *pList) {
      const Observer_Component* pObserver = observer.Get();
      const GameCharacter* pMember = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
      if (!pMember || pMember->OBJECT_STATE() == eBaseObjectState::STATE_DIE) continue;
      FacesRight(pMember) ? ++nRight : ++nLeft;
    }
  }
  return nRight >= nLeft ? engine::Quaternion::Identity() : engine::Quaternion::Euler(0, 180, 0);
}

engine::Routine PetAI::_Idle() {
  while (!_GetMyTeamList()) co_await engine::NextFrame{};
  // Reached only once the team list has entries. The anchor can still be empty, when nobody else
  // on the side is alive; the pet then stays where it is and faces right.
  const std::optional<engine::Vector3> vAnchor = _GetMyTeamCenter();
  const engine::Vector3 vOwn = _OwnPosition();
  if (vAnchor && std::fabs(vOwn.x - vAnchor->x) >= kRunDistance) {
    // Only x comes from the anchor, so the pet keeps its own height and depth.
    AddNextAI(eAIStateType::Run, nullptr, {vAnchor->x, vOwn.y, vOwn.z});
  } else if (engine::Transform* pSelf = SelfTransform()) {
    pSelf->SetLocalRotation(vAnchor ? _GetDirection() : engine::Quaternion::Identity());
  }
}

engine::Routine PetAI::_Attack1() {
  co_await engine::NextFrame{};
  if (!m_bAttack) {
    AddNextAI(eAIStateType::Idle, nullptr, {});
    m_fLastAttackEndTime = static_cast<float>(engine::World().Time());
  }
}

// Goes back to Idle after one frame whatever m_bAttack says, and records no end time.
engine::Routine PetAI::_Attack2() {
  co_await engine::NextFrame{};
  AddNextAI(eAIStateType::Idle, nullptr, {});
}

// The anchor is worked out anew each frame, so the pet follows a team that is itself moving. While
// the team list is empty it waits in Run without moving; if the others are all dead it gives up
// and idles.
engine::Routine PetAI::_Run() {
  while (m_CurrentAIState == eAIStateType::Run) {
    if (_GetMyTeamList()) {
      const std::optional<engine::Vector3> vAnchor = _GetMyTeamCenter();
      if (!vAnchor) {
        AddNextAI(eAIStateType::Idle, nullptr, {});
        co_return;
      }
      const engine::Vector3 vOwn = _OwnPosition();
      const engine::Vector3 vNew = Move(engine::Vector3{vAnchor->x, vOwn.y, vOwn.z});
      if (std::fabs(vNew.x - vAnchor->x) < kArriveDistance) {
        AddNextAI(eAIStateType::Idle, nullptr, {});
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

// ---- raid boss ----

void RaidAI::_SetDefaultAnimation() {
  m_CurrentAIState = eAIStateType::Wait;
  // Counting starts at 1, the same value the counter wraps to, so the first round is as long as
  // the later ones.
  m_nAttackCount = 1;
}

engine::Routine RaidAI::_Wait() {
  if (GameCharacter* pEnemy = _SearchEnemy(kSearchRadius)) {
    if (engine::Transform* pEnemyTransform = pEnemy->SelfTransform()) {
      // The signed x difference gives the direction: an enemy at 4 seen from 10 passes -6.
      _Face(pEnemyTransform->Position().x - _OwnPosition().x);
    }
  }
  co_await BaseAI::_Wait();
}

engine::Routine RaidAI::_Spawn() {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
  const anim::TrackEntry* pEntry = pState ? pState->GetCurrent(0) : nullptr;
  // A missing skeleton, animation state or track entry counts as finished, so the boss cannot get
  // stuck in Spawn for want of an animation.
  if (!pEntry || pEntry->IsComplete()) AddNextAI(eAIStateType::Idle, nullptr, {});
  co_await BaseAI::_Spawn();
}

// The order of the branches is the boss's priority: close the distance, then use an available
// skill, then a normal attack. Only the normal attack waits for _IsCoolTimePassed, and the end of
// the game matters only when no enemy is found.
engine::Routine RaidAI::_Idle() {
  GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
  if (!pEnemy) {
    if (!IsEndGame()) {
      const engine::Vector3 vOwn = _OwnPosition();
      AddNextAI(eAIStateType::Run, nullptr, {vOwn.x + kRunAheadDistance, vOwn.y, vOwn.z});
    }
  } else if (!_DistanceCheck(pEnemy, false, 0)) {
    AddNextAI(eAIStateType::Run, pEnemy, {});
  } else if (const GameCharacterSkillData* pSkill = m_SelfCharacter->GetAvailableSkill()) {
    AddNextSkill(pSkill, _GetTarget(m_SelfCharacter, pSkill->SKILL_DATA), {});
  } else if (_IsCoolTimePassed()) {
    // The last attack of a round is the different one. If kAttacksPerRound were 3, counts 1 and 2
    // would choose Attack_1 with normal attack 0, and count 3 Attack_2 with normal attack 1.
    const bool bFirst = m_nAttackCount < kAttacksPerRound;
    const GameCharacterSkillData* pAttack = m_SelfCharacter->GetNormalAttack(bFirst ? 0 : 1);
    AddNextAI(bFirst ? eAIStateType::Attack_1 : eAIStateType::Attack_2,
              _GetTarget(m_SelfCharacter, pAttack ? pAttack->SKILL_DATA : nullptr), {});
  }
  co_await BaseAI::_Idle();
}

engine::Routine RaidAI::_FinishRaidAttack() {
  co_await engine::NextFrame{};
  if (!m_bAttack) {
    AddNextAI(eAIStateType::Idle, nullptr, {});
    // The count moves only when an attack has really finished, so passes with m_bAttack still set
    // do not use up the round.
    m_nAttackCount = m_nAttackCount >= kAttacksPerRound ? 1 : m_nAttackCount + 1;
    m_fLastAttackEndTime = static_cast<float>(engine::World().Time());
  }
}

engine::Routine RaidAI::_Attack1() { co_await _FinishRaidAttack(); }
engine::Routine RaidAI::_Attack2() { co_await _FinishRaidAttack(); }

engine::Routine RaidAI::_Skill() {
  co_await engine::NextFrame{};
  while (m_bAttack && m_SelfCharacter && m_SelfCharacter->SELECT_SKILL()) {
    const SkillData* pData = m_SelfCharacter->SELECT_SKILL()->SKILL_DATA;
    if (pData && pData->SKILL_MOVE_TYPE() == eSkillDataMoveType::MOVE_TO_TARGET) {
      GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
      engine::Transform* pEnemyTransform = pEnemy ? pEnemy->SelfTransform() : nullptr;
      if (!pEnemyTransform) {
        const engine::Vector3 vOwn = _OwnPosition();
        // With no enemy to chase, a moving skill still carries the boss forward, aiming one unit
        // ahead of its present x each frame.
        Move(engine::Vector3{vOwn.x + 1, vOwn.y, vOwn.z});
      } else if (Distance3(pEnemyTransform->Position(), _OwnPosition()) > _GetRange(false, 0)) {
        Move(pEnemy);
      }
    }
    co_await engine::NextFrame{};
  }
  AddNextAI(eAIStateType::Idle, nullptr, {});
}

engine::Routine RaidAI::_Run() {
  // Tested once on entry; the loop below does not look at the end of the game again.
  if (IsEndGame()) {
    AddNextAI(eAIStateType::Idle, nullptr, {});
    co_return;
  }
  while (true) {
    GameCharacter* pEnemy = _SearchEnemy(kSearchRadius);
    const float fOwnX = _OwnPosition().x;
    const engine::Vector3 vGoal = Move(pEnemy);
    // Leaves without queueing Idle, so a state that has already taken over or is waiting is not
    // followed by an unwanted one.
    if (m_CurrentAIState != eAIStateType::Run || OBJECT_STATE() == eBaseObjectState::STATE_DIE || HasNextAI()) break;
    if (std::fabs(fOwnX - vGoal.x) < _GetRange(false, 0)) {
      AddNextAI(eAIStateType::Idle, nullptr, {});
      break;
    }
    co_await engine::NextFrame{};
  }
}

// Waits, fades the skeleton out, then stays invisible until the object is no longer in STATE_DIE.
engine::Routine RaidAI::_Die() {
  co_await engine::WaitSeconds{kDieWaitSeconds};
  float fElapsed = 0;
  while (true) {
    fElapsed += engine::World().SmoothDeltaTime();
    // Fetched on every pass because the skeleton may have changed or gone while the routine was
    // suspended.
    anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
    // Testing the limit before the division keeps alpha from going below 0 and ends the fade at
    // exactly 0. Halfway through kDieFadeSeconds alpha is 0.5.
    if (fElapsed >= kDieFadeSeconds) {
      if (pSkeleton) pSkeleton->SetAlpha(0);
      break;
    }
    if (pSkeleton) pSkeleton->SetAlpha(1 - fElapsed / kDieFadeSeconds);
    co_await engine::NextFrame{};
  }
  while (OBJECT_STATE() == eBaseObjectState::STATE_DIE) co_await engine::NextFrame{};
  // Without this a boss that leaves the dead state would stay invisible.
  if (anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT()) pSkeleton->SetAlpha(1);
}

// ---- lobby characters ----

void LobbyAI::AddNextAI(eAIStateType eState, GameCharacter* pTarget, engine::Vector3 vPosition) {
  // A lobby action cannot interrupt another: during Run a request for Attack_1 is dropped, not
  // kept for later. Idle is let through from any state, since that is how an action ends.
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
  // The run is timed, not measured: it ends after kRunSeconds wherever the character stands.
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
  // Cleared before the base call, so whatever BaseAI does on enabling already sees the flag down.
  m_bDieProcess = false;
  BaseAI::OnEnable();
}

// Without a tomb the times are ignored. The comparison is strict: with an end time of 100 the
// pillager works at 99 and is Lucky from 100 on.
eAIStateType PillagerAI::TombSlotState(bool bHasTomb, int64_t lEndTime, int64_t lNow) {
  if (!bHasTomb) return eAIStateType::Wait;
  return lEndTime > lNow ? eAIStateType::Work : eAIStateType::Lucky;
}

void PillagerAI::FollowTombSlot(bool bHasTomb, int64_t lEndTime, int64_t lNow) {
  const eAIStateType eState = TombSlotState(bHasTomb, lEndTime, lNow);
  // May be called repeatedly with the same slot: a state that is current or already queued is not
  // queued again.
  if (m_CurrentAIState != eState && !HasNextAI(eState)) AddNextAI(eState, nullptr, {});
}
