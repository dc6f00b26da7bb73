#pragma once
// The missile skill object (templates of kind MISSILE_ATTACK and DARK_KNIGHT_SKILL). It flies at
// its target's bone (TARGET, TARGET_RANGE_BOX) or RANGE_LENGTH ahead (RANGE_BOX), in a line or a
// half ellipse, and hits on touching or arriving.

#include <vector>

#include "battle/BaseSkill.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class RangeSkill : public BaseSkill {
 public:
  static constexpr float kDefaultSpeed = 30.f;
  static constexpr float kRangeBoxArrival = 0.2f;
  static constexpr float kArrival = 0.1f;

  using BaseSkill::RUNNING;
  // A held BEGIN_END missile being released leaves its launch point where it is.
  void RUNNING(bool bRunning) override;
  void InitSkill() override;
  void UpdateSkill() override;
  void ClearSkill() override;

  engine::Transform* TARGET_TRANSFORM() const { return m_TargetTransform.Get(); }
  engine::Vector3 TARGET_POSITION() const { return m_TargetPosition; }
  engine::Vector3 START_POSITION() const { return m_StartPosition; }
  float CURRENT_ANGLE() const { return m_CurrentAngle; }

 protected:
  void _OnTriggerEnter(engine::Collider* pOther) override;

 private:
  void _Move();
  // A touch of pTouched (by the trigger, or on arriving at the target bone).
  void _Touch(engine::GameObject* pTouched);
  void _MakeEndEffect();

  engine::Handle<engine::Transform> m_TargetTransform;
  engine::Vector3 m_TargetPosition;
  std::vector<GameCharacter*> m_listCompleteTargetCharacter;
  std::vector<GameCharacter*> m_listTargetCharacter;
  engine::Vector3 m_StartPosition;
  float m_CurrentAngle = -1;
};
