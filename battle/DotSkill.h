#pragma once
// Damage over time: repeated hits on the skill's target, or on every enemy the skill box touched
// before the first tick. DOT_COUNT + 1 ticks, the first on the first update with a target, then
// one every INTERVAL game seconds counted from the previous tick.

#include <map>
#include <vector>

#include "battle/BaseSkill.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class DotSkill final : public BaseSkill {
 public:
  static constexpr int32_t kLimitFrameCount = 5;
  static constexpr double kDeadEffectRealSeconds = 0.2;

  void InitSkill() override;
  void UpdateSkill() override;
  void ClearSkill() override;
  int32_t DOT_COUNT() const { return m_nDotCount; }
  bool HIT() const { return m_bHit; }
  const std::vector<GameCharacter*>& COMPLETE_TARGETS() const { return m_listCompleteTargetCharacter; }
  size_t EffectCount(GameCharacter* pTarget) const;

 protected:
  void _OnTriggerEnter(engine::Collider* pOther) override;

 private:
  bool _IsAreaForm() const;
  void _MakeDebuffEffects(GameCharacter* pTarget);
  void _Tick(GameCharacter* pTarget);
  // Returns the victim's debuff effects to the pool once the real-time wait is over.
  engine::Routine _ReleaseDotEffectSkill(GameCharacter* pTarget, double dSeconds);

  bool m_bHit = false;
  int32_t m_nRunFrameCount = 0;
  int32_t m_nLimitFrameCount = kLimitFrameCount;
  int32_t m_nDotCount = 0;
  double m_dCheckTime = 0;
  std::map<GameCharacter*, std::vector<engine::Handle<engine::GameObject>>> m_dicListEffect;
  std::vector<GameCharacter*> m_listCompleteTargetCharacter;
  std::vector<GameCharacter*> m_listTargetCharacter;
};
