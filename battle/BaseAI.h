#pragma once
// The behaviour of every battle character: a state machine of 13 states with a queue of state
// changes applied one per frame, the animation each state plays, the bridge from animation events
// to the character's event hub, movement along x, range checks and target choice. Subclasses give
// the states their routines; the enter handlers are shared.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "battle/BaseObject.h"
#include "data/CharacterTypes.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"

class GameCharacter;
class GameCharacterSkillData;
class SkillData;
class SkillClientData;

// The value is also the state's default animation name.
enum class eAIStateType : int32_t {
  None = 0,
  Wait = 1,
  Spawn = 2,
  Run = 3,
  Idle = 4,
  Attack_1 = 5,
  Attack_2 = 6,
  Die = 7,
  Hit = 8,
  Skill = 9,
  Dance = 10,
  Work = 11,
  Lucky = 12,
  Count = 13,
};
const char* AIStateName(eAIStateType eState);

// One queued state change.
struct stNextAI {
  eAIStateType m_StateType = eAIStateType::None;
  GameCharacter* m_TargetObject = nullptr;
  engine::Vector3 m_Position;
  int32_t m_SelectSkillIndex = 0;
};

using UpdateFunc = engine::Delegate<engine::Routine()>;
using NextAIFunc = engine::Delegate<void()>;

class BaseAI : public BaseObject {
 public:
  static constexpr int kStateCount = static_cast<int>(eAIStateType::Count);
  static constexpr float kDieWaitSeconds = 1.5f;
  static constexpr float kDieFadeSeconds = 1.5f;
  static constexpr double kSkeletonRetrySeconds = 0.1;

  explicit BaseAI(eAIType eType);
  ~BaseAI() override;
  eAIType AI_TYPE() const { return m_eAIType; }

  // Resets the AI for a (re)used character after the observer handed over its parts; plays the
  // default state's animation once the skeleton's animation state is there.
  void InitData() override;

  virtual void _SetDefaultAnimation();
  // Removes every queued entry of that state.
  virtual void ClearAI(eAIStateType eState);
  // Forgets target, flags, positions and queue; the state becomes None. The running state
  // routine is left to end by its own tests.
  virtual void ClearAI();
  virtual void AddNextAI(eAIStateType eState, GameCharacter* pTarget, engine::Vector3 vPosition);
  void AddNextSkill(const GameCharacterSkillData* pSkill, GameCharacter* pTarget, engine::Vector3 vPosition);
  bool HasNextAI() const { return !m_listNextAI.empty(); }
  bool HasNextAI(eAIStateType eState) const;

  // One frame of movement along x toward the position; returns the new own position.
  engine::Vector3 Move(engine::Vector3 vPosition);
  // One frame of movement toward the target's facing edge; returns the goal.
  engine::Vector3 Move(GameCharacter* pTarget);
  float _GetRange(bool bNormalAttackRange, int32_t nNormalAttackIndex);
  bool _DistanceCheck(GameCharacter* pTarget, bool bNormalAttackRange, int32_t nNormalAttackIndex);
  GameCharacter* _GetTarget(GameCharacter* pSelfCharacter, const SkillData* pSkill);
  bool IsEndGame() const;

  void HandleEvent(anim::TrackEntry* pEntry, const std::string& strEvent);
  void HandleEventStart(anim::TrackEntry* pEntry);
  void HandleEventComplete(anim::TrackEntry* pEntry);

  bool END() const { return m_bEnd; }
  void END(bool bEnd) { m_bEnd = bEnd; }
  bool ATTACK() const { return m_bAttack; }
  void ATTACK(bool bAttack) { m_bAttack = bAttack; }
  bool HIT() const { return m_bHit; }
  bool DIE_PROCESS() const { return m_bDieProcess; }
  void DIE_PROCESS(bool bDieProcess) { m_bDieProcess = bDieProcess; }
  void SKELETON_DATA(anim::SkeletonAnimation* pSkeleton) { m_skeletonAnimation = pSkeleton; }
  void SKELETON_GRAPHIC(anim::SkeletonGraphic* pGraphic) { m_skeletonGraphic = pGraphic; }
  // The world skeleton when there is one, else the UI skeleton.
  anim::SkeletonComponent* SKELETON_COMPONENT() const;
  GameCharacter* SELF_CHARACTER() const { return m_SelfCharacter; }
  void SELF_CHARACTER(GameCharacter* pCharacter) { m_SelfCharacter = pCharacter; }
  engine::Transform* GRAPHICS_ROOT() const { return m_graphicsRoot; }
  void GRAPHICS_ROOT(engine::Transform* pRoot) { m_graphicsRoot = pRoot; }
  engine::CharacterController* CHAR_CONTROLLER() const { return m_characterController; }
  void CHAR_CONTROLLER(engine::CharacterController* pController) { m_characterController = pController; }
  eAIStateType CURRENT_AI_STATE() const { return m_CurrentAIState; }
  engine::Vector3 MOVE_POSITION() const { return m_MovePosition; }
  GameCharacter* MOVE_TARGET() const { return m_MoveTarget; }
  int32_t SELECT_SKILL_INDEX() const { return m_nSelectSkillIndex; }
  float LAST_ATTACK_END_TIME() const { return m_fLastAttackEndTime; }
  void LAST_ATTACK_END_TIME(float fTime) { m_fLastAttackEndTime = fTime; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  virtual void _ProcessDie();
  virtual void _ProcessHit();
  virtual void _ProcessIdle();
  virtual void _ProcessAttack1();
  virtual void _ProcessSkill();
  virtual void _ProcessAttack2();
  virtual void _ProcessWait();
  virtual void _ProcessSpawn();
  virtual void _ProcessDance();
  virtual void _ProcessWork();
  virtual void _ProcessLucky();
  virtual void _ProcessRun();

  virtual engine::Routine _Dance();
  virtual engine::Routine _Work();
  virtual engine::Routine _Lucky();
  virtual engine::Routine _Wait();
  virtual engine::Routine _Spawn();
  virtual engine::Routine _Idle();
  virtual engine::Routine _Attack1();
  virtual engine::Routine _Skill();
  virtual engine::Routine _Attack2();
  virtual engine::Routine _Run();
  virtual engine::Routine _Hit();
  virtual engine::Routine _Die();

  void _ChangeAnimation(bool bLoop);
  // Sets the state and plays its animation with the state table's loop flag.
  void _EnterState(eAIStateType eState);
  // Yaw 0 (facing right) when fDeltaX ≥ 0, else 180.
  void _Face(float fDeltaX);
  // ATTACK_COOLTIME + the last attack's end < game time, strictly; false without a character.
  bool _IsCoolTimePassed() const;
  // The nearest living enemy within the radius; null without a character.
  GameCharacter* _SearchEnemy(float fRadius) const;
  engine::Vector3 _OwnPosition();
  // Registered, not destroyed.
  static bool _IsLive(const GameCharacter* pCharacter);
  static float _Radius(const GameCharacter* pCharacter);

  std::array<UpdateFunc, kStateCount> m_arrUpdateFunc{};
  std::array<NextAIFunc, kStateCount> m_arrNextAIFunc{};
  std::deque<stNextAI> m_listNextAI;
  eAIStateType m_CurrentAIState = eAIStateType::Idle;
  engine::Transform* m_graphicsRoot = nullptr;
  anim::SkeletonAnimation* m_skeletonAnimation = nullptr;
  anim::SkeletonGraphic* m_skeletonGraphic = nullptr;
  engine::CharacterController* m_characterController = nullptr;
  GameCharacter* m_SelfCharacter = nullptr;
  bool m_bAttack = false;
  bool m_bHit = false;
  bool m_bDieProcess = true;
  GameCharacter* m_MoveTarget = nullptr;
  engine::Vector3 m_MovePosition;
  engine::Vector3 m_PrevMovePosition;
  float m_fLastAttackEndTime = 0;
  bool m_bEnd = false;
  int32_t m_nAttackIndex = 0;
  int32_t m_nSelectSkillIndex = 0;

 private:
  void _FillTables();
  void _ResetFields();
  bool _AddSkeletonState();
  void _RemoveSkeletonState();
  void _NextAI(const stNextAI& nextAI);
  // The selected skill's loaded client data, in the states that play a skill; else null.
  const SkillClientData* _SelectedClientData() const;
  void _StartDieEffects();
  engine::Routine _UpdateAI();
  engine::Routine _RetrySkeletonState();

  eAIType m_eAIType;
  bool m_bTablesFilled = false;
  engine::RoutineHandle m_mainRoutine;
  engine::RoutineHandle m_retryRoutine;
  engine::Handle<anim::SkeletonComponent> m_registeredSkeleton;
};
