#pragma once
// The heroes' behaviour: find the nearest enemy, walk up to it, cast a ready active skill when the
// partner character it needs is on the own side, otherwise alternate the two normal attacks after
// each cool-down; follow the enemy while a moving skill plays; fade out on death and stay in the
// scene until revived. The eight family classes only differ by name; Dinga, GodG and the samurai
// change how they idle and run.

#include "battle/BaseAI.h"

class HeroAI : public BaseAI {
 public:
  static constexpr float kSearchRadius = 100.f;
  static constexpr float kRunAheadDistance = 100.f;
  static constexpr float kSkillCreepDistance = 1.f;
  static constexpr float kHeroDieWaitSeconds = 1.f;
  static constexpr float kHeroFadeSeconds = 1.5f;

  using BaseAI::BaseAI;
  eAIStateType LAST_ATTACK_TYPE() const { return m_LastAttackType; }

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Attack1() override;
  engine::Routine _Skill() override;
  engine::Routine _Attack2() override;
  engine::Routine _Run() override;
  engine::Routine _Die() override;

  // Shared steps of the hero routines.
  GameCharacter* _SearchEnemy() const;
  void _QueueRunAhead();
  // The next normal attack of the alternation, once the cool-down passed strictly.
  void _QueueNormalAttack();
  // The skill names no partner, or one of the own side's characters is that partner.
  bool _IsDependencyPresent(const GameCharacterSkillData& skill) const;
  // One run step per frame until the goal is within the range, the state changed, the hero died,
  // something is queued or _StopRun ends it. bNormalRange: measured by normal attack 0, not by the
  // ready skill.
  engine::Routine _RunToward(bool bNormalRange);
  // Tested before every run step; true ends the run after queueing what follows (Idle once the
  // game has ended).
  virtual bool _StopRun();
  engine::Routine _AttackRoutine(eAIStateType eState);

  eAIStateType m_LastAttackType = eAIStateType::None;
};

class DeathKnightAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;
};
class MummyAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;
};
class TolvaneAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;
};
class RuskelAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;
};
class ImbrelAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;
};
class CorvikAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;
};
class FenwynAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;
};
class QuessaAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;
};

// Casts every ready skill at once, untargeted, before looking for enemies, also in mid-run.
class DingaAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Run() override;
  bool _StopRun() override;
};

// Fights with normal attacks only (the stage run casts its warp) and stands while the run warps.
class GodGAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;

 protected:
  engine::Routine _Idle() override;
  engine::Routine _Run() override;
  bool _StopRun() override;
};

// In the campaign recasts its first (stage) skill whenever it is not running and an enemy is near;
// otherwise its second skill and the normal attacks.
class SamuraiAI final : public HeroAI {
 public:
  using HeroAI::HeroAI;

 protected:
  engine::Routine _Idle() override;

 private:
  // A running skill object of the character is casting this skill.
  bool _IsSkillRunning(const GameCharacterSkillData* pSkill) const;
};
