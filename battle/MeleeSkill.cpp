#include "battle/MeleeSkill.h"

#include <algorithm>

#include "battle/GameCharacter.h"
#include "battle/SkillManager.h"

void MeleeSkill::UpdateSkill() {
  if (!m_pSkillTemplate) {
    END(true);
    return;
  }
  if (m_pSkillTemplate->RANGE_TYPE() == eSkillAttackRangeType::TARGET) {
    if (m_pTarget && m_pOwner) _SendHit(m_pTarget);
    END(true);
    return;
  }
  ++m_nRunFrameCount;
  if (m_nRunFrameCount > m_nLimitFrameCount) END(true);
  // What entered during the last step is hit even in the step that ends the object.
  for (GameCharacter* pVictim : m_listTargetCharacter) {
    if (m_pOwner) _SendHit(pVictim);
    m_listCompleteTargetCharacter.push_back(pVictim);
  }
  m_listTargetCharacter.clear();
}

void MeleeSkill::ClearSkill() {
  BaseSkill::ClearSkill();
  m_nRunFrameCount = 0;
  m_listCompleteTargetCharacter.clear();
  m_listTargetCharacter.clear();
}

void MeleeSkill::_OnTriggerEnter(engine::Collider* pOther) {
  if (!m_pSkillTemplate || m_pSkillTemplate->RANGE_TYPE() == eSkillAttackRangeType::TARGET) return;
  if (END() || !m_pOwner) return;
  GameCharacter* pCharacter = _CharacterOf(pOther);
  if (!_IsHitCandidate(pCharacter, m_listCompleteTargetCharacter)) return;
  if (pCharacter->TEAM_TYPE() == m_pOwner->TEAM_TYPE()) return;
  // Two of its colliders may enter in one step: it waits once.
  if (std::find(m_listTargetCharacter.begin(), m_listTargetCharacter.end(), pCharacter) != m_listTargetCharacter.end())
    return;
  m_listTargetCharacter.push_back(pCharacter);
}
