#pragma once
// The monsters' behaviour: ordinary monsters walk to the nearest hero and hit it with their first
// attack at each cool-down; the dragon boss waits facing the heroes until the stage lets it in and
// then fights from where it stands; the altar's rats attack the one character named to them.

#include "battle/BaseAI.h"

class NormalMonsterAI : public BaseAI {
 public:
  static constexpr float kSearchRadius = 100.f;

  using BaseAI::BaseAI;
  // A second Hit while hit rewinds the hit animation instead of queueing.
  void AddNextAI(eAIStateType eState, GameCharacter* pTarget, engine::Vector3 vPosition) override;

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;
  engine::Routine _Run() override;
  engine::Routine _Hit() override;
  // Waits a frame, then returns to Idle and starts the cool-down once the attack animation is over.
  engine::Routine _FinishAttack();
};

// Never runs: an enemy beyond both normal ranges without a ready skill in range is left alone.
class DragonAI final : public NormalMonsterAI {
 public:
  using NormalMonsterAI::NormalMonsterAI;
  void _SetDefaultAnimation() override;

 protected:
  engine::Routine _Wait() override;
  engine::Routine _Spawn() override;
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;
  engine::Routine _Attack2() override;
  // Back to Idle once the skill animation is over, as after an attack (the skill keeps its own
  // cool-down, so the attack cool-down is left alone).
  engine::Routine _Skill() override;
};

class RattonAI final : public BaseAI {
 public:
  using BaseAI::BaseAI;
  // "RATTON_TARGET" [character]: the character to attack (none when it is no character).
  void ThrowEventObject(std::string_view strKey, const ObjectArgs& args) override;
  void _SetDefaultAnimation() override;
  GameCharacter* TARGET_CHARACTER() const { return m_TargetCharacter; }

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;

 private:
  GameCharacter* m_TargetCharacter = nullptr;
};
