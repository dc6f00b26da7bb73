/*
 * Moves a 2D camera toward the weighted mean of its live targets and times transition effects.
 * Each LateUpdate calls Move, which asks GetTargetsGoal for the goal and closes part of the gap on
 * each axis. An enabled CameraRails on the same object adds its targets to that mean and then
 * holds the goal on its path. CameraTransitions runs apart from this, counting elapsed time and
 * raising its events.
 */
#include "platform/engine/FollowCamera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

stCameraTarget MakeTarget(Transform* pTarget, float fInfluenceH, float fInfluenceV, Vector2 vOffset) {
  // The clamp keeps the weight sums from going negative, which the > 0 tests in GetTargetsGoal
  // rely on.
  return {pTarget, std::clamp(fInfluenceH, 0.f, 1.f), std::clamp(fInfluenceV, 0.f, 1.f), vOffset};
}

// Each axis is the influence-weighted mean of the live targets on it.
void Accumulate(const std::vector<stCameraTarget>& listTargets, Vector2& vSum, Vector2& vWeight, bool& bAny) {
  // Adds to what the caller passes in, so the camera's list and the rails' list can be summed in
  // turn.
  for (const stCameraTarget& target : listTargets) {
    const Transform* pTransform = target.m_TargetTransform.Get();
    if (!pTransform) continue;
    // Set for a live target even if both influences are 0, so there is still a goal.
    bAny = true;
    const Vector3 vPosition = pTransform->Position();
    // Targets at x 0 with influence 1 and x 10 with influence 0.5 sum to 5 over a weight of 1.5, a
    // goal of about 3.33.
    vSum.x += (vPosition.x + target.m_vTargetOffset.x) * target.m_fTargetInfluenceH;
    vSum.y += (vPosition.y + target.m_vTargetOffset.y) * target.m_fTargetInfluenceV;
    vWeight.x += target.m_fTargetInfluenceH;
    vWeight.y += target.m_fTargetInfluenceV;
  }
}

float Approach(float fFrom, float fTo, float fSmoothness, float fDeltaTime) {
  // A frame of 0.03 s at smoothness 0.15 closes 0.2 of the gap. The limit of 1 prevents overshoot
  // on long steps, and a smoothness of 0 or less jumps to the goal.
  const float fShare = fSmoothness <= 0 ? 1.f : std::min(1.f, fDeltaTime / fSmoothness);
  return fFrom + (fTo - fFrom) * fShare;
}

}  // namespace

void FollowCamera2D::AddCameraTarget(Transform* pTarget, float fInfluenceH, float fInfluenceV, Vector2 vOffset) {
  if (pTarget) m_listTargets.push_back(MakeTarget(pTarget, fInfluenceH, fInfluenceV, vOffset));
}

CameraRails* FollowCamera2D::_Rails() const {
  // Looked up on each call, so switching the rails on or off takes effect at once.
  CameraRails* pRails = GetComponent<CameraRails>();
  return pRails && pRails->Enabled() ? pRails : nullptr;
}

int FollowCamera2D::TargetCount() const {
  const CameraRails* pRails = _Rails();
  return static_cast<int>(m_listTargets.size() + (pRails ? pRails->RailsTargets().size() : 0));
}

Transform* FollowCamera2D::FirstTarget() const {
  if (!m_listTargets.empty()) return m_listTargets.front().m_TargetTransform.Get();
  const CameraRails* pRails = _Rails();
  return pRails ? pRails->FirstRailsTarget() : nullptr;
}

bool FollowCamera2D::GetTargetsGoal(Vector2& vGoal) const {
  Vector2 vSum;
  Vector2 vWeight;
  bool bAny = false;
  Accumulate(m_listTargets, vSum, vWeight, bAny);
  const CameraRails* pRails = _Rails();
  if (pRails) Accumulate(pRails->RailsTargets(), vSum, vWeight, bAny);
  if (!bAny) return false;
  const Vector3 vOwn = GetTransform()->Position();
  // An axis no target pulls on stays where the camera is.
  vGoal.x = (vWeight.x > 0 ? vSum.x / vWeight.x : vOwn.x) + m_fOffsetX;
  vGoal.y = (vWeight.y > 0 ? vSum.y / vWeight.y : vOwn.y) + m_fOffsetY;
  // Applied last, after the offsets, so that they cannot push the goal off the path.
  if (pRails) vGoal = pRails->ConstrainToRail(vGoal);
  return true;
}

void FollowCamera2D::Move(float fDeltaTime) {
  Vector2 vGoal;
  if (!GetTargetsGoal(vGoal)) return;
  Transform* pTransform = GetTransform();
  // The whole position is read and written back so that z keeps its value.
  Vector3 vPosition = pTransform->Position();
  vPosition.x = Approach(vPosition.x, vGoal.x, m_fHorizontalFollowSmoothness, fDeltaTime);
  vPosition.y = Approach(vPosition.y, vGoal.y, m_fVerticalFollowSmoothness, fDeltaTime);
  pTransform->SetPosition(vPosition);
}

// Runs after the Update pass, so it follows where targets moved this frame.
void FollowCamera2D::LateUpdate() { Move(World().DeltaTime()); }

void CameraRails::AddRailsTarget(Transform* pTarget, float fInfluenceH, float fInfluenceV, Vector2 vOffset) {
  if (pTarget) m_listTargets.push_back(MakeTarget(pTarget, fInfluenceH, fInfluenceV, vOffset));
}

Transform* CameraRails::FirstRailsTarget() const {
  return m_listTargets.empty() ? nullptr : m_listTargets.front().m_TargetTransform.Get();
}

// Only the x of the point counts once there is a path: with points (0,0) and (10,5), x 4 gives y 2
// and x -3 gives (0,0). The points must be in ascending x, and a single point pins the goal to it.
Vector2 CameraRails::ConstrainToRail(Vector2 vPoint) const {
  if (m_listRailPoints.empty()) return vPoint;
  if (m_listRailPoints.size() == 1) return m_listRailPoints.front();
  const Vector2& first = m_listRailPoints.front();
  const Vector2& last = m_listRailPoints.back();
  if (vPoint.x <= first.x) return first;
  if (vPoint.x >= last.x) return last;
  for (size_t i = 1; i < m_listRailPoints.size(); ++i) {
    const Vector2& a = m_listRailPoints[i - 1];
    const Vector2& b = m_listRailPoints[i];
    if (vPoint.x > b.x) continue;
    const float fSpan = b.x - a.x;
    // The test avoids dividing by zero when neighbouring points share an x.
    const float fShare = fSpan > 0 ? (vPoint.x - a.x) / fSpan : 0.f;
    return {vPoint.x, a.y + (b.y - a.y) * fShare};
  }
  return last;
}

void CameraTransitions::_Begin(bool bEnter) {
  // Ended before the new state is set, so listeners get the old effect's ended event before the
  // new started event.
  if (m_bRunning) _End();
  m_bRunning = true;
  m_bEnter = bEnter;
  m_fElapsed = 0;
  OnTransitionStarted.Invoke();
}

void CameraTransitions::_End() {
  // Cleared before the event, so a listener already sees the effect as over and may start another.
  m_bRunning = false;
  OnTransitionEnded.Invoke();
}

void CameraTransitions::Step(float fSeconds) {
  if (!m_bRunning) return;
  m_fElapsed += fSeconds;
  // With a duration of 0.5, steps of 0.2 end it on the third. A duration of 0 ends on the first
  // step, not when the effect begins.
  if (m_fElapsed >= (m_bEnter ? m_fDurationEnter : m_fDurationExit)) _End();
}

// Unscaled time keeps effects running while the time scale is 0.
void CameraTransitions::Update() { Step(World().UnscaledDeltaTime()); }

}  // namespace engine
