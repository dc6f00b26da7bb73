/*
 * Runs a battle character as a state machine fed by a queue. Callers queue states with AddNextAI
 * or AddNextSkill; the _UpdateAI routine, started in OnEnable, takes one entry per pass, runs its
 * enter handler, which sets state and animation, and then awaits that state's routine before it
 * looks at the queue again. Skeleton callbacks, hooked up by InitData, run beside this loop and
 * turn animation events into observer events and the m_bAttack and m_bHit flags. OnDisable resets
 * the fields and stops the routines, so the character can be enabled again. Movement and range
 * checks work along x only.
 */
#include "battle/BaseAI.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/CalcStatType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

struct stStateRow {
  const char* m_pName;
  bool m_bLoop;
};

// Indexed by the value of eAIStateType, so the rows must keep the order of the enum. The name
// doubles as the animation to play when no skill supplies one, and the flag says whether it loops.
constexpr stStateRow kStateTable[BaseAI::kStateCount] = {
    {"None", false},     {"Wait", true},      {"Spawn", false}, {"Run", true},  {"Idle", true},
    {"Attack_1", false}, {"Attack_2", false}, {"Die", false},   {"Hit", false}, {"Skill", false},
    {"Dance", true},     {"Work", true},      {"Lucky", true},
};

// These are the states whose animation and speed come from the character's selected skill.
bool IsSkillState(eAIStateType eState) {
  return eState == eAIStateType::Attack_1 || eState == eAIStateType::Attack_2 || eState == eAIStateType::Skill;
}

// Folds None and values outside the table into 0, which callers read as "no handler", so the
// result can index the function arrays directly.
int StateIndex(eAIStateType eState) {
  const int nIndex = static_cast<int>(eState);
  return (nIndex > 0 && nIndex < BaseAI::kStateCount) ? nIndex : 0;
}

float Sign(float fValue) { return fValue > 0 ? 1.f : (fValue < 0 ? -1.f : 0.f); }

// The co_return makes this a coroutine that finishes without waiting; _UpdateAI supplies the frame
// wait for such routines.
engine::Routine EndAtOnce() { co_return; }

}  // namespace

const char* AIStateName(eAIStateType eState) {
  const int nIndex = static_cast<int>(eState);
  return (nIndex >= 0 && nIndex < BaseAI::kStateCount) ? kStateTable[nIndex].m_pName : "";
}

BaseAI::BaseAI(eAIType eType) : m_eAIType(eType) {}

// The callbacks are bound to this object, so they must leave the skeleton before the object goes.
BaseAI::~BaseAI() { _RemoveSkeletonState(); }

// Pairs each state with its routine, run on every pass, and its enter handler, run once when the
// state is taken from the queue. None is not bound, so its slots stay empty. The bindings hold
// only this and member pointers, so filling them once is enough however often the character is
// enabled.
void BaseAI::_FillTables() {
  if (m_bTablesFilled) return;
  m_bTablesFilled = true;
  auto bind = [this](eAIStateType eState, engine::Routine (BaseAI::*pRoutine)(), void (BaseAI::*pEnter)()) {
    m_arrUpdateFunc[static_cast<size_t>(eState)] = UpdateFunc::Bind(this, pRoutine);
    m_arrNextAIFunc[static_cast<size_t>(eState)] = NextAIFunc::Bind(this, pEnter);
  };
  bind(eAIStateType::Wait, &BaseAI::_Wait, &BaseAI::_ProcessWait);
  bind(eAIStateType::Spawn, &BaseAI::_Spawn, &BaseAI::_ProcessSpawn);
  bind(eAIStateType::Run, &BaseAI::_Run, &BaseAI::_ProcessRun);
  bind(eAIStateType::Idle, &BaseAI::_Idle, &BaseAI::_ProcessIdle);
  bind(eAIStateType::Attack_1, &BaseAI::_Attack1, &BaseAI::_ProcessAttack1);
  bind(eAIStateType::Attack_2, &BaseAI::_Attack2, &BaseAI::_ProcessAttack2);
  bind(eAIStateType::Die, &BaseAI::_Die, &BaseAI::_ProcessDie);
  bind(eAIStateType::Hit, &BaseAI::_Hit, &BaseAI::_ProcessHit);
  bind(eAIStateType::Skill, &BaseAI::_Skill, &BaseAI::_ProcessSkill);
  bind(eAIStateType::Dance, &BaseAI::_Dance, &BaseAI::_ProcessDance);
  bind(eAIStateType::Work, &BaseAI::_Work, &BaseAI::_ProcessWork);
  bind(eAIStateType::Lucky, &BaseAI::_Lucky, &BaseAI::_ProcessLucky);
}

void BaseAI::_ResetFields() {
  m_listNextAI.clear();
  m_bAttack = false;
  m_bHit = false;
  // Lets _UpdateAI react to STATE_DIE by itself; while this is false, death is entered only
  // through the queue.
  m_bDieProcess = true;
  m_MoveTarget = nullptr;
  m_MovePosition = {};
  m_PrevMovePosition = {};
  m_fLastAttackEndTime = 0;
  // _Die sets this to end the main loop, so it must be false again before a reused character is
  // enabled.
  m_bEnd = false;
}

void BaseAI::InitData() {
  _ResetFields();
  _SetDefaultAnimation();
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  if (!pSkeleton) return;
  // A retry left from an earlier call is stopped first, or two of them could run side by side.
  if (m_retryRoutine) {
    StopRoutine(m_retryRoutine);
    m_retryRoutine = {};
  }
  if (!pSkeleton->GetAnimationState()) {
    const CharacterTemplateData* pTemplate = m_SelfCharacter ? m_SelfCharacter->CHARACTER_TEMPLATE() : nullptr;
    engine::Log("Error - " + (pTemplate ? pTemplate->KEY() : std::string()));
    // The animation state isn't there yet, so hooking the callbacks and playing the first
    // animation are left to the retry routine.
    m_retryRoutine = StartRoutine(_RetrySkeletonState());
    return;
  }
  _AddSkeletonState();
  _ChangeAnimation(true);
}

engine::Routine BaseAI::_RetrySkeletonState() {
  while (true) {
    // Waits in real seconds, so a paused or slowed game clock doesn't hold up the retry.
    co_await engine::WaitRealSeconds{kSkeletonRetrySeconds};
    if (_AddSkeletonState()) break;
  }
  // Cleared before the routine ends, so that InitData doesn't try to stop a finished one.
  m_retryRoutine = {};
  _ChangeAnimation(true);
}

// Returns false, with nothing hooked, while there is no skeleton or no animation state;
// _RetrySkeletonState loops on that answer. Calling it again on the same skeleton is harmless
// because of the removal step.
bool BaseAI::_AddSkeletonState() {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
  if (!pState) return false;
  // When the character has switched skeletons, the old one must stop calling this object.
  if (m_registeredSkeleton.Get() != pSkeleton) _RemoveSkeletonState();
  const auto event = anim::AnimationState::EventCallback::Bind(this, &BaseAI::HandleEvent);
  const auto start = anim::AnimationState::EntryCallback::Bind(this, &BaseAI::HandleEventStart);
  const auto complete = anim::AnimationState::EntryCallback::Bind(this, &BaseAI::HandleEventComplete);
  // Removed first: a reused character must not hold its callbacks twice.
  pState->Event.Remove(event);
  pState->Start.Remove(start);
  pState->Complete.Remove(complete);
  pState->Event.Add(event);
  pState->Start.Add(start);
  pState->Complete.Add(complete);
  m_registeredSkeleton = pSkeleton;
  return true;
}

// Works on the skeleton that was registered, not the current one, since the two may differ after a
// swap. The handle is reset even when there is no state left to unhook from.
void BaseAI::_RemoveSkeletonState() {
  anim::SkeletonComponent* pSkeleton = m_registeredSkeleton.Get();
  anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
  m_registeredSkeleton.Reset();
  if (!pState) return;
  pState->Event.Remove(anim::AnimationState::EventCallback::Bind(this, &BaseAI::HandleEvent));
  pState->Start.Remove(anim::AnimationState::EntryCallback::Bind(this, &BaseAI::HandleEventStart));
  pState->Complete.Remove(anim::AnimationState::EntryCallback::Bind(this, &BaseAI::HandleEventComplete));
}

void BaseAI::OnEnable() {
  // The tables must be filled before the main routine starts, as its first pass may already look
  // up a handler.
  _FillTables();
  if (m_mainRoutine) StopRoutine(m_mainRoutine);
  m_mainRoutine = StartRoutine(_UpdateAI());
}

void BaseAI::OnDisable() {
  _ResetFields();
  StopAllRoutines();
  // StopAllRoutines has ended both routines, so the old handles are dropped; otherwise OnEnable or
  // InitData would try to stop them again.
  m_mainRoutine = {};
  m_retryRoutine = {};
}

// When both are set, the animation component wins over the graphic one.
anim::SkeletonComponent* BaseAI::SKELETON_COMPONENT() const {
  if (m_skeletonAnimation) return m_skeletonAnimation;
  return m_skeletonGraphic;
}

void BaseAI::_SetDefaultAnimation() { m_CurrentAIState = eAIStateType::Idle; }

// Drops queued entries only; a state that is already running goes on.
void BaseAI::ClearAI(eAIStateType eState) {
  std::erase_if(m_listNextAI, [eState](const stNextAI& next) { return next.m_StateType == eState; });
}

// Besides emptying the queue, sets the state to None, for which _UpdateAI runs no routine: the
// character then just waits frame by frame for a new entry. A routine already being awaited is not
// cut short.
void BaseAI::ClearAI() {
  m_MoveTarget = nullptr;
  m_bAttack = false;
  m_bHit = false;
  m_MovePosition = {};
  m_PrevMovePosition = {};
  m_listNextAI.clear();
  m_CurrentAIState = eAIStateType::None;
}

void BaseAI::AddNextAI(eAIStateType eState, GameCharacter* pTarget, engine::Vector3 vPosition) {
  m_listNextAI.push_back(stNextAI{eState, pTarget, vPosition, 0});
}

// Without a skill the index falls back to 0, the same value AddNextAI stores.
void BaseAI::AddNextSkill(const GameCharacterSkillData* pSkill, GameCharacter* pTarget, engine::Vector3 vPosition) {
  m_listNextAI.push_back(stNextAI{eAIStateType::Skill, pTarget, vPosition, pSkill ? pSkill->m_nSkillIndex : 0});
}

bool BaseAI::HasNextAI(eAIStateType eState) const {
  return std::any_of(m_listNextAI.begin(), m_listNextAI.end(),
                     [eState](const stNextAI& next) { return next.m_StateType == eState; });
}

// ---- main routine ----

engine::Routine BaseAI::_UpdateAI() {
  while (!m_bEnd) {
    // Remembered to tell at the end of the pass whether the routine has let a frame go by.
    const uint64_t nPassFrame = engine::World().FrameCount();
    if (!m_listNextAI.empty()) {
      // Taken as a copy, and the queue tested again before the pop, because an enter handler may
      // empty the queue while it runs.
      const stNextAI nextAI = m_listNextAI.front();
      _NextAI(nextAI);
      if (!m_listNextAI.empty()) m_listNextAI.pop_front();
    }
    // Death overrides whatever is queued. The check for the Die state keeps the effects from
    // starting again on later passes, and also when Die has just come from the queue.
    if (m_bDieProcess && OBJECT_STATE() == eBaseObjectState::STATE_DIE && m_CurrentAIState != eAIStateType::Die) {
      m_listNextAI.clear();
      _ProcessDie();
    }
    const int nState = StateIndex(m_CurrentAIState);
    if (nState != 0 && m_arrUpdateFunc[static_cast<size_t>(nState)]) {
      // The next entry has to wait until this routine ends, so a long routine delays every queued
      // state. If nothing is queued, the same state's routine runs again on the next pass.
      co_await m_arrUpdateFunc[static_cast<size_t>(nState)]();
    }
    // A routine that ended at once has used no frame; without this wait the loop would spin
    // forever inside a single frame.
    if (engine::World().FrameCount() == nPassFrame) co_await engine::NextFrame{};
  }
}

// Target, skill index and position are stored before the enter handler runs, because handlers such
// as _ProcessSkill read them. The target event goes out even for a null target, so listeners also
// learn that it is gone.
void BaseAI::_NextAI(const stNextAI& nextAI) {
  m_MoveTarget = nextAI.m_TargetObject;
  if (m_Observer) m_Observer->ThrowEventObject("SET_TARGET", ObjectArgs{nextAI.m_TargetObject});
  m_nSelectSkillIndex = nextAI.m_SelectSkillIndex;
  // A target takes precedence over a position: the stored position is zeroed when one is given.
  m_MovePosition = nextAI.m_TargetObject ? engine::Vector3{} : nextAI.m_Position;
  const int nState = StateIndex(nextAI.m_StateType);
  if (nState != 0 && m_arrNextAIFunc[static_cast<size_t>(nState)]) m_arrNextAIFunc[static_cast<size_t>(nState)]();
}

// ---- enter handlers ----

void BaseAI::_EnterState(eAIStateType eState) {
  m_CurrentAIState = eState;
  _ChangeAnimation(kStateTable[static_cast<size_t>(eState)].m_bLoop);
}

void BaseAI::_ProcessWait() { _EnterState(eAIStateType::Wait); }
void BaseAI::_ProcessSpawn() { _EnterState(eAIStateType::Spawn); }
void BaseAI::_ProcessRun() { _EnterState(eAIStateType::Run); }
void BaseAI::_ProcessIdle() { _EnterState(eAIStateType::Idle); }
void BaseAI::_ProcessHit() { _EnterState(eAIStateType::Hit); }
void BaseAI::_ProcessDance() { _EnterState(eAIStateType::Dance); }
void BaseAI::_ProcessWork() { _EnterState(eAIStateType::Work); }
void BaseAI::_ProcessLucky() { _EnterState(eAIStateType::Lucky); }

// The selection event goes out before the state is entered, so a listener can switch the selected
// skill before _ChangeAnimation reads it.
void BaseAI::_ProcessAttack1() {
  if (m_Observer) m_Observer->ThrowEventInt(VornaString::SELECT_SKILL, 0);
  _EnterState(eAIStateType::Attack_1);
}

void BaseAI::_ProcessAttack2() {
  if (m_Observer) m_Observer->ThrowEventInt(VornaString::SELECT_SKILL, 1);
  _EnterState(eAIStateType::Attack_2);
}

void BaseAI::_ProcessSkill() {
  // The offset keeps skills apart from the normal attacks, which send 0 and 1: skill index 3 is
  // sent as 1003, and index 0 as 1000.
  if (m_Observer) m_Observer->ThrowEventInt(VornaString::SELECT_SKILL, m_nSelectSkillIndex + 1000);
  _EnterState(eAIStateType::Skill);
}

void BaseAI::_ProcessDie() {
  _EnterState(eAIStateType::Die);
  _StartDieEffects();
}

// Purely visual, so eco mode or a missing effect set skips all of it. The character type picks the
// emitter, and types not listed get none; the event reward further down doesn't depend on the
// type.
void BaseAI::_StartDieEffects() {
  CharacterDieEffectSet* pEffects = Observer_Component::DIE_EFFECT_SET();
  if (!pEffects || battle_host::IsEcoMode()) return;
  engine::Transform* pTransform = SelfTransform();
  const engine::Vector3 vPosition = pTransform ? pTransform->Position() : engine::Vector3{};
  const CharacterTemplateData* pTemplate = m_SelfCharacter ? m_SelfCharacter->CHARACTER_TEMPLATE() : nullptr;
  switch (pTemplate ? pTemplate->CHARACTER_TYPE() : eCharacterType::NONE) {
    case eCharacterType::MON_NORMAL:
      pEffects->StartCoinEmitter_1(vPosition);
      break;
    case eCharacterType::MON_ELITE:
    case eCharacterType::MON_SUPER_ELITE:
      pEffects->StartCoinEmitter_2(vPosition);
      break;
    case eCharacterType::MON_BOSS:
      pEffects->StartCoinEmitter_3(vPosition);
      break;
    case eCharacterType::MON_BONE_MIMIC:
      pEffects->StartBoneMimicEmitter(vPosition);
      break;
    case eCharacterType::MON_REBIRTH_STONE_UNREFINED_MIMIC:
      pEffects->StartCoinMimicEmitter(vPosition);
      break;
    default:
      break;
  }
  if (!m_Observer) return;
  // A null pointer means this character carries no event drop. A reward count of 2.5 is shown as
  // 2, and 3.5 as 4.
  if (const auto* pDrop = AnyPointer<const stCharacterEventDrop>(m_Observer->GetData("EVENT", {}))) {
    // Halves round to the even count.
    pEffects->StartEventEmitter(vPosition, pDrop->m_strRewardObjectTemplate,
                                static_cast<int32_t>(std::nearbyint(pDrop->m_dRewardCount)));
  }
}

// ---- state routines: the base ends each at once but Die ----

engine::Routine BaseAI::_Dance() { return EndAtOnce(); }
engine::Routine BaseAI::_Work() { return EndAtOnce(); }
engine::Routine BaseAI::_Lucky() { return EndAtOnce(); }
engine::Routine BaseAI::_Wait() { return EndAtOnce(); }
engine::Routine BaseAI::_Spawn() { return EndAtOnce(); }
engine::Routine BaseAI::_Idle() { return EndAtOnce(); }
engine::Routine BaseAI::_Attack1() { return EndAtOnce(); }
engine::Routine BaseAI::_Skill() { return EndAtOnce(); }
engine::Routine BaseAI::_Attack2() { return EndAtOnce(); }
engine::Routine BaseAI::_Run() { return EndAtOnce(); }
engine::Routine BaseAI::_Hit() { return EndAtOnce(); }

// Waits, fades the skeleton out in a straight line, then ends the whole AI by setting m_bEnd.
// Halfway through kDieFadeSeconds the alpha is 0.5. Timing goes on without a skeleton, so the loop
// ends either way.
engine::Routine BaseAI::_Die() {
  co_await engine::WaitSeconds{kDieWaitSeconds};
  float fTimer = 0;
  while (true) {
    fTimer += engine::World().SmoothDeltaTime();
    anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
    if (fTimer >= kDieFadeSeconds) {
      // Set outright, since the last fade step rarely lands on exactly 0.
      if (pSkeleton) pSkeleton->SetAlpha(0);
      m_bEnd = true;
      co_return;
    }
    if (pSkeleton) pSkeleton->SetAlpha(1 - fTimer / kDieFadeSeconds);
    co_await engine::NextFrame{};
  }
}

// ---- animation ----

const SkillClientData* BaseAI::_SelectedClientData() const {
  if (!IsSkillState(m_CurrentAIState) || !m_SelfCharacter) return nullptr;
  const GameCharacterSkillData* pSkill = m_SelfCharacter->SELECT_SKILL();
  if (!pSkill || !pSkill->SKILL_DATA) return nullptr;
  return SkillManager::Instance()->GetLoadedClientData(pSkill->SKILL_DATA->KEY());
}

void BaseAI::_ChangeAnimation(bool bLoop) {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  if (!pSkeleton) return;
  std::string strName = AIStateName(m_CurrentAIState);
  if (const SkillClientData* pClientData = _SelectedClientData()) {
    if (!pClientData->ANIMATION_NAME().empty()) strName = pClientData->ANIMATION_NAME();
  }
  // A skeleton that lacks the animation keeps playing the old one with its loop flag and speed,
  // although the state has already changed.
  if (pSkeleton->GetSkeletonData() && !pSkeleton->GetSkeletonData()->FindAnimation(strName)) return;
  anim::AnimationState* pState = pSkeleton->GetAnimationState();
  if (m_skeletonAnimation) {
    // The loop flag goes first, so it is in place when the new name is set.
    m_skeletonAnimation->SetLoop(bLoop);
    m_skeletonAnimation->SetAnimationName(strName);
  } else if (pState) {
    pState->SetAnimation(0, strName, bLoop);
  }
  if (!pState) return;
  if (m_CurrentAIState == eAIStateType::Idle) {
    // A slightly different speed on each entry lets characters that idle together drift out of
    // step.
    pState->SetTimeScale(VornaGlobal::FloatRandom(0.9f, 1.1f));
  } else if (IsSkillState(m_CurrentAIState)) {
    // Attack animations run at the character's attack speed, so events placed in them, such as the
    // combo marks, come sooner for a faster attacker.
    pState->SetTimeScale(m_SelfCharacter ? m_SelfCharacter->ATTACK_SPEED() : 1.f);
  } else {
    pState->SetTimeScale(1);
  }
}

// Passes marks in the animation on to the observer. The combo names must match exactly, while
// "Effect_" may stand anywhere in the name; other events are dropped.
void BaseAI::HandleEvent(anim::TrackEntry* /*pEntry*/, const std::string& strEvent) {
  if (!m_Observer) return;
  if (strEvent == "Combo") {
    m_Observer->ThrowEventInt("COMBO", 0);
  } else if (strEvent == "Combo_begin") {
    m_Observer->ThrowEventInt("COMBO_BEGIN", 0);
  } else if (strEvent == "Combo_end") {
    m_Observer->ThrowEventInt("COMBO_END", 0);
  } else if (strEvent.find("Effect_") != std::string::npos) {
    // Listeners get the name in upper case: "Effect_Slash" is sent as "EFFECT_SLASH". Only ASCII
    // letters are changed.
    std::string strUpper = strEvent;
    for (char& c : strUpper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    m_Observer->ThrowEventInt(strUpper, 0);
  }
}

void BaseAI::HandleEventStart(anim::TrackEntry* pEntry) {
  if (m_CurrentAIState == eAIStateType::Hit) {
    m_bHit = true;
    return;
  }
  const SkillClientData* pClientData = _SelectedClientData();
  // Only the selected skill's own animation counts as the start of an attack; any other entry
  // starting in a skill state is ignored.
  if (!pClientData || !pEntry || pEntry->AnimationName() != pClientData->ANIMATION_NAME()) return;
  m_bAttack = true;
  if (m_Observer) m_Observer->ThrowEventInt("SKILL_START", 0);
  GameCharacter* pTarget = AnyPointer<GameCharacter>(m_SelfCharacter->GetData("TARGET", {}));
  engine::Transform* pSelf = SelfTransform();
  // The stored target may have left the battle since it was chosen, so it is checked before its
  // transform is used.
  engine::Transform* pTargetTransform = _IsLive(pTarget) ? pTarget->SelfTransform() : nullptr;
  if (pSelf && pTargetTransform) _Face(pTargetTransform->Position().x - pSelf->Position().x);
}

// Mirror of HandleEventStart: the same tests decide which flag to clear, so a flag raised there is
// lowered by the matching animation.
void BaseAI::HandleEventComplete(anim::TrackEntry* pEntry) {
  if (m_CurrentAIState == eAIStateType::Hit) {
    m_bHit = false;
    return;
  }
  const SkillClientData* pClientData = _SelectedClientData();
  if (!pClientData || !pEntry || pEntry->AnimationName() != pClientData->ANIMATION_NAME()) return;
  m_bAttack = false;
  if (m_Observer) m_Observer->ThrowEventInt("SKILL_END", 0);
}

// ---- movement, range and targets ----

void BaseAI::_Face(float fDeltaX) {
  if (engine::Transform* pSelf = SelfTransform()) {
    pSelf->SetRotation(engine::Quaternion::Euler(0, fDeltaX >= 0 ? 0.f : 180.f, 0));
  }
}

bool BaseAI::_IsCoolTimePassed() const {
  if (!m_SelfCharacter) return false;
  const double dCoolTime = m_SelfCharacter->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::ATTACK_COOLTIME, true);
  // The comparison is strict: with a cooldown of 1.5 and an attack that ended at 10, this turns
  // true only after 11.5.
  return dCoolTime + m_fLastAttackEndTime < engine::World().Time();
}

GameCharacter* BaseAI::_SearchEnemy(float fRadius) const {
  return m_SelfCharacter ? CharacterManager::Instance()->GetSearchEnemy(m_SelfCharacter, fRadius) : nullptr;
}

engine::Vector3 BaseAI::_OwnPosition() {
  engine::Transform* pSelf = SelfTransform();
  return pSelf ? pSelf->Position() : engine::Vector3{};
}

bool BaseAI::_IsLive(const GameCharacter* pCharacter) {
  // The manager is asked before the character's own flag is read, so a pointer it no longer knows
  // isn't followed.
  return pCharacter && CharacterManager::Instance()->HasCharacter(pCharacter) && !pCharacter->DESTROY_CHARACTER();
}

// Body radius in world units: a controller radius of 0.5 at an x scale of 2 gives 1. Without a
// controller or transform the body counts as a point.
float BaseAI::_Radius(const GameCharacter* pCharacter) {
  if (!pCharacter) return 0;
  const engine::CharacterController* pController = pCharacter->SelfController();
  const engine::Transform* pTransform = pCharacter->SelfTransform();
  if (!pController || !pTransform) return 0;
  return pController->m_fRadius * pTransform->LocalScale().x;
}

// Walks one step towards a fixed point and forgets the target. Only x changes, and the result is
// the new own position, unlike the overload for a character, which returns the goal.
engine::Vector3 BaseAI::Move(engine::Vector3 vPosition) {
  m_MovePosition = vPosition;
  m_MoveTarget = nullptr;
  engine::Transform* pSelf = SelfTransform();
  if (!pSelf) return {};
  const float fSpeed = m_SelfCharacter ? m_SelfCharacter->MOVE_SPEED() : 5.f;
  // The frame time is capped at 0.1, so a long hitch doesn't become a leap: at speed 5 a frame of
  // 0.5 seconds moves 0.5, not 2.5.
  const float fStep = fSpeed * std::min(engine::World().SmoothDeltaTime(), 0.1f);
  engine::Vector3 vOwn = pSelf->Position();
  const float fGap = vPosition.x - vOwn.x;
  // A gap smaller than the step is closed exactly, so the character doesn't overshoot and swing
  // around its goal.
  vOwn.x += std::fabs(fGap) <= fStep ? fGap : Sign(fGap) * fStep;
  pSelf->SetPosition(vOwn);
  _Face(vPosition.x - vOwn.x);
  return vOwn;
}

engine::Vector3 BaseAI::Move(GameCharacter* pTarget) {
  engine::Transform* pSelf = SelfTransform();
  if (!pSelf) return {};
  m_MoveTarget = pTarget;
  engine::Vector3 vOwn = pSelf->Position();
  float fTargetRadius = 0;
  // The stored position serves as the goal when the target is null or no longer live.
  float fGoalX = m_MovePosition.x;
  engine::Transform* pTargetTransform = _IsLive(pTarget) ? pTarget->SelfTransform() : nullptr;
  if (!pTargetTransform) {
    m_MoveTarget = nullptr;
  } else {
    fTargetRadius = _Radius(pTarget);
    fGoalX = pTargetTransform->Position().x;
  }
  const engine::CharacterController* pController = SelfController();
  const float fSelfRadius = pController ? pController->m_fRadius * pSelf->LocalScale().x : 0.f;
  // A goal of exactly 0 stands for no goal: keep walking right.
  if (fGoalX == 0) fGoalX = vOwn.x + 50;
  // Shifts the goal towards the character's own side by the difference of the radii: from x 2 to a
  // target at 10, with radii 1.5 (target) and 0.5 (own), the goal becomes 9.
  if (fTargetRadius != 0) fGoalX += Sign(vOwn.x - fGoalX) * (fTargetRadius - fSelfRadius);
  const engine::Vector3 vGoal{fGoalX, vOwn.y, vOwn.z};
  const float fSpeed = m_SelfCharacter ? m_SelfCharacter->MOVE_SPEED() : 0.f;
  const float fStep = fSpeed * std::min(engine::World().SmoothDeltaTime(), 0.1f);
  const float fGap = fGoalX - vOwn.x;
  vOwn.x += std::fabs(fGap) <= fStep ? fGap : Sign(fGap) * fStep;
  pSelf->SetPosition(vOwn);
  _Face(fGoalX - vOwn.x);
  return vGoal;
}

// An available skill's range comes first unless the caller asks for the normal attack; with no
// skill ready it falls back to the normal attack, and to 0 when that is missing too.
float BaseAI::_GetRange(bool bNormalAttackRange, int32_t nNormalAttackIndex) {
  if (!m_SelfCharacter) return 0;
  if (!bNormalAttackRange) {
    const GameCharacterSkillData* pSkill = m_SelfCharacter->GetAvailableSkill();
    if (pSkill && pSkill->SKILL_DATA) return pSkill->SKILL_DATA->RANGE();
  }
  const GameCharacterSkillData* pAttack = m_SelfCharacter->GetNormalAttack(nNormalAttackIndex);
  return (pAttack && pAttack->SKILL_DATA) ? pAttack->SKILL_DATA->RANGE() : 0.f;
}

bool BaseAI::_DistanceCheck(GameCharacter* pTarget, bool bNormalAttackRange, int32_t nNormalAttackIndex) {
  engine::Transform* pTargetTransform = pTarget ? pTarget->SelfTransform() : nullptr;
  const engine::Transform* pSelf = m_SelfCharacter ? m_SelfCharacter->SelfTransform() : SelfTransform();
  if (!pTargetTransform || !pSelf) return false;
  const float fOwnX = pSelf->Position().x;
  const float fTargetX = pTargetTransform->Position().x;
  const float d = Sign(fOwnX - fTargetX);
  // Measures between the facing edges of the bodies, not their centres: own x 0 with radius 0.5
  // and target x 5 with radius 1 give edges 0.5 and 4, so 3.5. At equal x the sign is 0 and so is
  // the distance.
  const float fDistance = std::fabs((fOwnX - d * _Radius(m_SelfCharacter)) - (fTargetX + d * _Radius(pTarget)));
  return fDistance <= _GetRange(bNormalAttackRange, nNormalAttackIndex);
}

GameCharacter* BaseAI::_GetTarget(GameCharacter* pSelfCharacter, const SkillData* pSkill) {
  if (!pSelfCharacter || !pSkill) return nullptr;
  // The own radius is added because skill range counts from the body's edge, as in _DistanceCheck.
  const float fRadius = pSkill->RANGE() + _Radius(pSelfCharacter);
  switch (pSkill->SKILL_TARGET_TYPE()) {
    case eSkillDataTargetType::NEAR:
      return CharacterManager::Instance()->GetSearchEnemy(pSelfCharacter, fRadius);
    case eSkillDataTargetType::REAR:
      return CharacterManager::Instance()->GetSearchEnemyRear(pSelfCharacter, fRadius);
  }
  // Other target types have no search here and yield no target.
  return nullptr;
}

// Without a character there is no team to ask about, so the game counts as still running.
bool BaseAI::IsEndGame() const { return m_SelfCharacter && battle_host::IsGameEnd(m_SelfCharacter->TEAM_TYPE()); }
