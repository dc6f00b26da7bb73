#pragma once
// The close-combat skill object (templates of kind TARGET_ATTACK and AREA_ATTACK). A TARGET
// object hits its target once and ends; a box object hits each enemy that entered its box, once,
// for six fixed steps.

#include <cstdint>
#include <vector>

#include "battle/BaseSkill.h"

class MeleeSkill : public BaseSkill {
 public:
  static constexpr int32_t kLimitFrameCount = 5;

  void UpdateSkill() override;
  void ClearSkill() override;

  const std::vector<GameCharacter*>& LIST_COMPLETE_TARGET() const { return m_listCompleteTargetCharacter; }

 protected:
  void _OnTriggerEnter(engine::Collider* pOther) override;

 private:
  int32_t m_nRunFrameCount = 0;
  int32_t m_nLimitFrameCount = kLimitFrameCount;
  std::vector<GameCharacter*> m_listCompleteTargetCharacter;
  std::vector<GameCharacter*> m_listTargetCharacter;
};
