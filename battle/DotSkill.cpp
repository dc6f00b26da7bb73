/*
 * Applies repeated hits in one of two forms. The target form hits m_pTarget directly; the area
 * form queues enemies from trigger contacts, and the next UpdateSkill moves them to the completed
 * list, which then stays fixed and is hit on each tick. Both forms share the tick clock, the tick
 * count and the map of debuff effects per victim. ClearSkill returns the effects and resets this
 * state for another run.
 */
#include "battle/DotSkill.h"

#include <algorithm>

#include "battle/GameCharacter.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"

namespace {

// A null character is not dead here; callers test for null themselves.
bool IsDead(const GameCharacter* pCharacter) {
  return pCharacter && pCharacter->OBJECT_STATE() == eBaseObjectState::STATE_DIE;
}

bool Contains(const std::vector<GameCharacter*>& list, const GameCharacter* pCharacter) {
  return std::find(list.begin(), list.end(), pCharacter) != list.end();
}

}  // namespace

bool DotSkill::_IsAreaForm() const {
  // Without a template the skill falls back to the target form.
  return m_pSkillTemplate && m_pSkillTemplate->RANGE_TYPE() != eSkillAttackRangeType::TARGET;
}

size_t DotSkill::EffectCount(GameCharacter* pTarget) const {
  const auto it = m_dicListEffect.find(pTarget);
  return it == m_dicListEffect.end() ? 0 : it->second.size();
}

void DotSkill::InitSkill() { BaseSkill::InitSkill(); }

void DotSkill::_OnTriggerEnter(engine::Collider* pOther) {
  // Once the skill has hit, its targets are fixed.
  if (!_IsAreaForm() || m_bEnd || m_bHit || !m_pOwner) return;
  GameCharacter* pCharacter = _CharacterOf(pOther);
  if (!_IsHitCandidate(pCharacter, m_listCompleteTargetCharacter)) return;
  // A character whose contact is reported twice before the next update must be queued once, or it
  // would take two hits on every tick.
  if (pCharacter->TEAM_TYPE() == m_pOwner->TEAM_TYPE() || Contains(m_listTargetCharacter, pCharacter)) return;
  m_listTargetCharacter.push_back(pCharacter);
}

void DotSkill::_MakeDebuffEffects(GameCharacter* pTarget) {
  if (!pTarget || IsDead(pTarget) || pTarget == m_pOwner || !m_SkillClientData) return;
  for (const stSkillClientData& entry : m_SkillClientData->LIST_EFFECT_DATA()) {
    if (entry.m_Type != eSkillEffectType::SKILL_EFFECT_DEBUFF) continue;
    engine::Transform* pBone = pTarget->GetChild(entry.m_AttachBoneName);
    // A model without the named bone gets the effect on its "Root" bone instead.
    if (!pBone) pBone = pTarget->GetChild("Root");
    if (engine::GameObject* pEffect = _MakeEffect(pBone, &entry, entry.m_Time, pTarget, false)) {
      m_dicListEffect[pTarget].emplace_back(pEffect);
    }
  }
}

void DotSkill::UpdateSkill() {
  const double dNow = engine::World().Time();
  const double dInterval = m_pSkillTemplate ? m_pSkillTemplate->INTERVAL() : 0.0;
  if (!_IsAreaForm()) {
    if (!m_bHit) {
      _MakeDebuffEffects(m_pTarget);
      m_bHit = true;
    }
    if (dNow > m_dCheckTime) {
      // The next tick is counted from now, not from the time that was due. With INTERVAL 0.5, a
      // tick at 10.02 sets 10.52; if the next frame comes at 10.6, the one after is due past 11.1.
      // A long frame gives one tick, not several. A check time of 0 makes the first tick
      // immediate.
      m_dCheckTime = dNow + dInterval;
      ++m_nDotCount;
      _Tick(m_pTarget);
    }
  } else {
    for (GameCharacter* pTarget : m_listTargetCharacter) {
      if (!m_pOwner) break;
      m_listCompleteTargetCharacter.push_back(pTarget);
      _MakeDebuffEffects(pTarget);
      m_bHit = true;
    }
    m_listTargetCharacter.clear();
    if (!m_bHit) {
      // With a limit of 5, the sixth update without a victim ends the skill.
      if (++m_nRunFrameCount > m_nLimitFrameCount) END(true);
      return;
    }
    // Once the targets are fixed the box stops acting as a trigger; ClearSkill turns that back on.
    if (engine::BoxCollider* pBox = BOX_COLLIDER()) pBox->SetIsTrigger(false);
    if (dNow > m_dCheckTime) {
      m_dCheckTime = dNow + dInterval;
      ++m_nDotCount;
      for (GameCharacter* pTarget : m_listCompleteTargetCharacter) _Tick(pTarget);
    }
  }
  // The test is strictly greater: DOT_COUNT 3 ends the skill right after the fourth tick. In the
  // area form the count rises once per round, however many victims were hit.
  if (m_pSkillTemplate && m_nDotCount > m_pSkillTemplate->DOT_COUNT()) END(true);
}

void DotSkill::_Tick(GameCharacter* pTarget) {
  if (!pTarget || !m_pOwner) return;
  // A dead owner or victim gets no hit, yet the tick has already been counted, so the skill still
  // runs out.
  if (IsDead(m_pOwner) || IsDead(pTarget)) {
    StartRoutine(_ReleaseDotEffectSkill(pTarget, kDeadEffectRealSeconds));
    return;
  }
  _SendHit(pTarget);
}

engine::Routine DotSkill::_ReleaseDotEffectSkill(GameCharacter* pTarget, double dSeconds) {
  co_await engine::WaitRealSeconds{dSeconds};
  if (!pTarget || pTarget == m_pOwner) co_return;
  // Looked up only after the wait, because ClearSkill may have emptied the map in the meantime.
  const auto it = m_dicListEffect.find(pTarget);
  if (it == m_dicListEffect.end()) co_return;
  // The entry stays until the object is cleared: a later tick on the same victim finds it.
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  for (const auto& effect : it->second) {
    if (engine::GameObject* pEffect = effect.Get()) pPool->ReleasePoolData(pEffect);
  }
}

void DotSkill::ClearSkill() {
  BaseSkill::ClearSkill();
  m_bHit = false;
  m_nRunFrameCount = 0;
  m_nDotCount = 0;
  m_dCheckTime = 0;
  if (engine::BoxCollider* pBox = BOX_COLLIDER()) pBox->SetIsTrigger(true);
  m_listTargetCharacter.clear();
  m_listCompleteTargetCharacter.clear();
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  for (auto& [pTarget, listEffect] : m_dicListEffect) {
    for (const auto& effect : listEffect) {
      if (engine::GameObject* pEffect = effect.Get()) pPool->ForceReleasePoolData(pEffect);
    }
  }
  m_dicListEffect.clear();
}
