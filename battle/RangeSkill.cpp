/*
 * Flies a skill's missile to its goal and turns contact into hits. InitSkill sets the goal: a bone
 * of the target in m_TargetTransform, or a fixed point in m_TargetPosition. UpdateSkill then
 * advances it through _Move. The trigger and an arrival at the bone both lead to _Touch, which
 * hits at once for the two target types but only queues the character for RANGE_BOX; UpdateSkill
 * sends the queued hits after a move.
 */
#include "battle/RangeSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace {

constexpr float kPi = 3.14159265358979f;

float Distance(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Steps towards vTo without overshooting: from x 0 to x 10 a step of 2 gives x 2, and from x 9 it
// gives vTo itself. The zero test keeps a negative step from dividing by zero.
engine::Vector3 MoveTowards(engine::Vector3 vFrom, engine::Vector3 vTo, float fStep) {
  const float fDistance = Distance(vFrom, vTo);
  if (fDistance <= fStep || fDistance == 0) return vTo;
  return vFrom + (vTo - vFrom) * (fStep / fDistance);
}

// The arc's height as a share of half the flight distance: NORMAL over 10 units peaks at 5 * 0.5 =
// 2.5. A value outside the enum gives 0, a flat path.
float CurveHeight(eRangeCurvedHeightType eType) {
  switch (eType) {
    case eRangeCurvedHeightType::HIGH:
      return 0.75f;
    case eRangeCurvedHeightType::NORMAL:
      return 0.5f;
    case eRangeCurvedHeightType::LOW:
      return 0.25f;
  }
  return 0.f;
}

// Combo index 0 fits any combo step; another index must equal the selected skill's m_nComboCount,
// so without an owner or a selected skill only index 0 passes.
bool UsesComboEntry(const stSkillClientData& entry, eSkillEffectType eType, const GameCharacter* pOwner) {
  if (entry.m_Type != eType) return false;
  if (entry.m_nComboIndex == 0) return true;
  const GameCharacterSkillData* pSelect = pOwner ? pOwner->SELECT_SKILL() : nullptr;
  return pSelect && entry.m_nComboIndex == pSelect->m_nComboCount;
}

}  // namespace

void RangeSkill::RUNNING(bool bRunning) {
  m_bRunning = bRunning;
  if (m_RunType != eSkillRunType::BEGIN_END || !bRunning) return;
  engine::Transform* pTransform = SelfTransform();
  if (pTransform->Parent()) {
    pTransform->SetParent(nullptr, true);
    pTransform->SetLocalScale({1, 1, 1});
  }
  // Taken again on release, because a held missile may have moved with its parent since InitSkill
  // and the curve is built from this point.
  m_StartPosition = pTransform->Position();
}

void RangeSkill::InitSkill() {
  BaseSkill::InitSkill();
  engine::Transform* pTransform = SelfTransform();
  m_StartPosition = pTransform->Position();
  std::string strBone = "Center";
  if (m_SkillClientData) {
    for (const stSkillClientData& entry : m_SkillClientData->LIST_EFFECT_DATA()) {
      if (!UsesComboEntry(entry, eSkillEffectType::SKILL_EFFECT_MISSILE, m_pOwner)) continue;
      if (!entry.m_TargetBone.empty()) strBone = entry.m_TargetBone;
      _MakeEffect(pTransform, &entry, entry.m_Time, m_pOwner, true);
    }
  }
  // m_TargetPosition is left unset on this path: a nonzero value would make _Move fly to that
  // point and ignore the bone.
  if (m_pSkillTemplate && m_pSkillTemplate->RANGE_TYPE() != eSkillAttackRangeType::RANGE_BOX && m_pTarget) {
    engine::Transform* pBone = m_pTarget->GetChild(strBone);
    if (!pBone) pBone = m_pTarget->GetChild("Center");
    if (!pBone) pBone = m_pTarget->SelfTransform();
    m_TargetTransform = pBone;
    if (!pBone) {
      END(true);
      return;
    }
    pTransform->LookAt(pBone->Position());
    return;
  }
  const float fLength = m_pSkillTemplate ? m_pSkillTemplate->RANGE_DATA_LENGTH() : 0.f;
  const engine::Vector3 vPosition = pTransform->Position();
  // Facing right the object's forward has z +1, facing left -1.
  const float fFacing = pTransform->Forward().z;
  // From x 4, facing left with length 6, the goal is 4 + (-1 * 6) = -2. The facing has to be read
  // before LookAt turns the object.
  m_TargetPosition = {vPosition.x + fFacing * fLength, vPosition.y, vPosition.z};
  pTransform->LookAt(m_TargetPosition);
}

void RangeSkill::UpdateSkill() {
  if (!m_pSkillTemplate) return;
  switch (m_pSkillTemplate->RANGE_TYPE()) {
    case eSkillAttackRangeType::TARGET:
    case eSkillAttackRangeType::TARGET_RANGE_BOX:
      if (!m_TargetTransform) {
        _MakeEndEffect();
        END(true);
        return;
      }
      _Move();
      return;
    case eSkillAttackRangeType::RANGE_BOX:
      if (Distance(SelfTransform()->Position(), m_TargetPosition) < kRangeBoxArrival) {
        _MakeEndEffect();
        END(true);
        return;
      }
      _Move();
      // Sends what _Touch has queued. Victims also go on the completed list, which _Touch passes
      // to _IsHitCandidate, even when there is no owner to send the hit.
      for (GameCharacter* pVictim : m_listTargetCharacter) {
        if (m_pOwner) _SendHit(pVictim);
        m_listCompleteTargetCharacter.push_back(pVictim);
      }
      m_listTargetCharacter.clear();
      return;
  }
}

void RangeSkill::_Move() {
  engine::Transform* pTransform = SelfTransform();
  engine::Vector3 vDestination;
  // Zero stands for no fixed point. The bone's position is then read afresh on each step, so a
  // moving target is followed.
  if (!(m_TargetPosition == engine::Vector3{})) {
    vDestination = m_TargetPosition;
  } else if (engine::Transform* pBone = m_TargetTransform.Get()) {
    vDestination = pBone->Position();
    // The bone's character left the scene: this is the last step.
    if (!pBone->GetGameObject()->ActiveInHierarchy()) END(true);
  }
  const SkillClientData* pClient = m_SkillClientData;
  const float fSpeed = pClient ? pClient->MISSILE_SPEED() : kDefaultSpeed;
  const eRangeSkillMoveType eMove = pClient ? pClient->RANGE_MOVE_TYPE() : eRangeSkillMoveType::LINE_MOVE;
  const eRangeCurvedHeightType eHeight = pClient ? pClient->RANGE_CURVED_HEIGHT_TYPE() : eRangeCurvedHeightType::NORMAL;

  engine::Engine& world = engine::World();
  if (eMove == eRangeSkillMoveType::CURVE_MOVE) {
    const engine::Vector3 S = m_StartPosition;
    const engine::Vector3 T = vDestination;
    // The path is half an ellipse centred between S and T, h wide to each side and h * a high. The
    // angle runs from 180 down to 0 when T lies to the right and from 0 up to 180 when it lies to
    // the left.
    const float h = Distance(T, S) / 2.f;
    const float a = CurveHeight(eHeight);
    const float fGoal = (T.x - S.x < 0) ? 180.f : 0.f;
    // -1 marks a curve not yet begun; real angles stay within 0 to 180.
    if (m_CurrentAngle == -1) m_CurrentAngle = fGoal == 0 ? 180.f : 0.f;
    // The half turn takes h / fSpeed seconds: 12 units at speed 30 take 6 / 30 = 0.2 s, or 900
    // degrees per second. Zero speed or distance goes straight to the goal angle.
    const float fSweepSeconds = fSpeed > 0 ? h / fSpeed : 0.f;
    if (fSweepSeconds <= 0) {
      m_CurrentAngle = fGoal;
    } else {
      const float fStep = 180.f / fSweepSeconds * world.SmoothDeltaTime();
      m_CurrentAngle =
          m_CurrentAngle < fGoal ? std::min(fGoal, m_CurrentAngle + fStep) : std::max(fGoal, m_CurrentAngle - fStep);
    }
    const float fRad = m_CurrentAngle * kPi / 180.f;
    const engine::Vector3 v{h * std::cos(fRad), h * a * std::sin(fRad), 0};
    // Lays the ellipse's axis along the line from S to T. From (0,0) to (10,0) atan2 gives 180 and
    // the turn is 0; to (-10,0) it gives 0 and the turn is a full 360.
    const float fTurn = (fGoal == 0 ? 180.f : 360.f) - std::atan2(S.y - T.y, S.x - T.x) * 180.f / kPi;
    const engine::Vector3 vOffset = engine::Quaternion::AngleAxis(fTurn, {0, 0, -1}).Rotate(v);
    const engine::Vector3 vPosition{(S.x + T.x) / 2.f + vOffset.x, (S.y + T.y) / 2.f + vOffset.y, (S.z + T.z) / 2.f};
    pTransform->LookAt(vPosition);
    pTransform->SetPosition(vPosition);
  } else {
    const engine::Vector3 vStep = MoveTowards(pTransform->Position(), vDestination, fSpeed * world.FixedDeltaTime());
    const engine::Vector3 vPosition{vStep.x, vStep.y, vDestination.z};
    pTransform->LookAt(vPosition);
    pTransform->SetPosition(vPosition);
  }

  // Arriving at the bone counts as a touch, so the target can be hit without a trigger contact. A
  // flight to a fixed point just ends here, with no end effect.
  if (Distance(pTransform->Position(), vDestination) < kArrival) {
    if (engine::Transform* pBone = m_TargetTransform.Get()) {
      _Touch(pBone->GetGameObject());
    } else {
      END(true);
    }
  }
}

void RangeSkill::_OnTriggerEnter(engine::Collider* pOther) {
  if (END() || !pOther) return;
  _Touch(pOther->GetGameObject());
}

void RangeSkill::_Touch(engine::GameObject* pTouched) {
  if (!pTouched) return;
  const auto* pObserver = pTouched->GetComponentInParent<Observer_Component>();
  if (!pObserver || !m_pSkillTemplate || !m_pOwner || !m_pSkillData) return;
  GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
  if (!pCharacter) return;
  switch (m_pSkillTemplate->RANGE_TYPE()) {
    case eSkillAttackRangeType::TARGET_RANGE_BOX: {
      if (pCharacter != m_pTarget) return;
      const engine::Transform* pCenter = pCharacter->SelfTransform();
      if (pCenter) {
        // The search is centred on the target, which is itself hit only if the search returns it.
        const std::vector<GameCharacter*> listVictim = CharacterManager::Instance()->GetSearchEnemys(
            pCenter->Position(), m_pOwner->TEAM_TYPE(), m_pSkillTemplate->RANGE_DATA_LENGTH());
        for (GameCharacter* pVictim : listVictim) _SendHit(pVictim);
      }
      _MakeEndEffect();
      END(true);
      return;
    }
    case eSkillAttackRangeType::RANGE_BOX:
      if (pCharacter->TEAM_TYPE() == m_pOwner->TEAM_TYPE()) return;
      if (!_IsHitCandidate(pCharacter, m_listCompleteTargetCharacter)) return;
      // Repeated contacts before the queue is emptied must not hit the same character twice.
      if (std::find(m_listTargetCharacter.begin(), m_listTargetCharacter.end(), pCharacter) !=
          m_listTargetCharacter.end())
        return;
      m_listTargetCharacter.push_back(pCharacter);
      return;
    case eSkillAttackRangeType::TARGET:
      if (pCharacter != m_pTarget) return;
      _SendHit(pCharacter);
      _MakeEndEffect();
      END(true);
      return;
  }
}

void RangeSkill::_MakeEndEffect() {
  // The manager is asked about the target before the pointer is used. Unlike InitSkill, the loop
  // below ignores the combo index.
  if (!m_pTarget || !m_SkillClientData || !CharacterManager::Instance()->HasCharacter(m_pTarget)) return;
  for (const stSkillClientData& entry : m_SkillClientData->LIST_EFFECT_DATA()) {
    if (entry.m_Type != eSkillEffectType::SKILL_EFFECT_MISSILE_END) continue;
    engine::Transform* pBone = m_pTarget->GetChild(entry.m_AttachBoneName);
    if (!pBone && m_pOwner && CharacterManager::Instance()->HasCharacter(m_pOwner)) pBone = m_pOwner->GetChild("Root");
    _MakeEffect(pBone, &entry, entry.m_Time, m_pTarget, false);
  }
}

void RangeSkill::ClearSkill() {
  m_TargetTransform.Reset();
  // _Move reads zero here and -1 in m_CurrentAngle as unset. Left over, the old point would
  // override the next target's bone and the old angle would start its curve partway.
  m_TargetPosition = {};
  m_StartPosition = {};
  m_CurrentAngle = -1;
  m_listCompleteTargetCharacter.clear();
  m_listTargetCharacter.clear();
  BaseSkill::ClearSkill();
}
