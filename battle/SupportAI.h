#pragma once
// The characters that do not fight like heroes or monsters: the player's dark mage (first normal
// attack only; its spell is cast from the stage screen), the display characters of the screens,
// pets, guild raid bosses and tomb pillagers.

#include <optional>

#include "battle/BaseAI.h"
#include "battle/MonsterAI.h"
#include "battle/ObserverManager.h"

class DarkMageAI final : public BaseAI {
 public:
  static constexpr float kSearchRadius = 100.f;
  static constexpr float kRunAheadDistance = 100.f;
  using BaseAI::BaseAI;

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;
  engine::Routine _Skill() override;
  engine::Routine _Attack2() override;
  engine::Routine _Run() override;

 private:
  engine::Routine _FinishAttack();
};

// Nothing queues states for display characters, so they stand idle; what is queued still plays
// through and returns to Idle.
class CombatToolAI final : public BaseAI {
 public:
  static constexpr float kSearchRadius = 100.f;
  static constexpr float kArriveDistance = 0.2f;
  using BaseAI::BaseAI;

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;
  engine::Routine _Skill() override;
  engine::Routine _Attack2() override;
  engine::Routine _Run() override;

 private:
  engine::Routine _FinishAttack();
};

// Keeps a fifth of the line's length in from the rear of the living members of its side and faces
// the way most of them face; never picks targets or skills.
class PetAI final : public BaseAI {
 public:
  static constexpr float kRunDistance = 0.5f;
  static constexpr float kArriveDistance = 0.2f;
  static constexpr float kRearShare = 0.2f;
  using BaseAI::BaseAI;

  // The point behind the side's living members (the pet left out); none when no one else lives.
  std::optional<engine::Vector3> _GetMyTeamCenter() const;
  // Right (identity) when at least as many living members face right as not, else turned 180°.
  engine::Quaternion _GetDirection() const;

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;
  engine::Routine _Attack2() override;
  engine::Routine _Run() override;

 private:
  // The side's hubs; null when the list is missing or empty.
  const ObserverManager::ObserverList* _GetMyTeamList() const;
};

// Waits facing the heroes until the stage lets it in, then casts ready skills in range and
// otherwise attacks Attack_1, Attack_1, Attack_2, chasing the nearest enemy out of reach.
class RaidAI final : public NormalMonsterAI {
 public:
  static constexpr float kRunAheadDistance = 100.f;
  static constexpr int32_t kAttacksPerRound = 3;
  static constexpr float kDieWaitSeconds = 1.f;
  static constexpr float kDieFadeSeconds = 1.5f;
  using NormalMonsterAI::NormalMonsterAI;
  void _SetDefaultAnimation() override;
  int32_t ATTACK_COUNT() const { return m_nAttackCount; }

 protected:
  engine::Routine _Wait() override;
  engine::Routine _Spawn() override;
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;
  engine::Routine _Attack2() override;
  engine::Routine _Skill() override;
  engine::Routine _Run() override;
  // Fades out after a second and stays invisible until the boss leaves the dead state.
  engine::Routine _Die() override;

  eAIStateType m_LastAttackType = eAIStateType::None;

 private:
  // Back to Idle once the attack animation is over, one step further in the rhythm.
  engine::Routine _FinishRaidAttack();

  // Position in the rhythm: 1 and 2 are first attacks, 3 the second attack.
  int32_t m_nAttackCount = 1;
};

// A display character of the lobby scenes: it takes new states only from Idle, and every state it
// is given returns to Idle on its own. No AI kind makes it; a character template carries it.
class LobbyAI final : public BaseAI {
 public:
  static constexpr float kRunSeconds = 3.f;
  LobbyAI() : BaseAI(eAIType::NONE) {}
  using BaseAI::BaseAI;

  // Queued only when the new state is Idle or the character stands in Idle; anything else is dropped.
  void AddNextAI(eAIStateType eState, GameCharacter* pTarget, engine::Vector3 vPosition) override;

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;
  engine::Routine _Attack2() override;
  engine::Routine _Run() override;

 private:
  engine::Routine _BackToIdle();
};

// Its looping states are queued by the tomb screens; it never dies by itself.
class PillagerAI final : public BaseAI {
 public:
  using BaseAI::BaseAI;
  void _SetDefaultAnimation() override;

  // The state a tomb slot shows: Work while the tomb digs, Lucky once its end time has passed
  // (however long ago), Wait without a tomb. Queued only when the pillager is not in it already.
  static eAIStateType TombSlotState(bool bHasTomb, int64_t lEndTime, int64_t lNow);
  void FollowTombSlot(bool bHasTomb, int64_t lEndTime, int64_t lNow);

 protected:
  // Re-enabling resets the fields; a pillager still must not die.
  void OnEnable() override;
};
