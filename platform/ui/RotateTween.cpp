/*
 * Plays a timed turn about z: Restart rewinds and shows the start angle, then Update feeds frame
 * time to Step until the end angle is reached.
 */
#include "platform/ui/RotateTween.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace ui {

void RotateTween::Restart() {
  m_dElapsed = 0;
  m_bPlaying = true;
  Apply(m_fFrom);
  // A zero duration finishes inside this call, completion callback included.
  if (m_fDuration <= 0) Step(0);
}

void RotateTween::Update() { Step(engine::World().DeltaTime()); }

void RotateTween::Step(double dSeconds) {
  if (!m_bPlaying) return;
  m_dElapsed += dSeconds > 0 ? dSeconds : 0;
  const double dShare = m_fDuration > 0 ? m_dElapsed / m_fDuration : 1.0;
  if (dShare >= 1.0) {
    m_bPlaying = false;
    Apply(m_fEnd);
    // The callback may restart the tween or destroy its object: nothing of this runs after it.
    if (m_fnComplete) {
      // The copy keeps the running function alive even if the callback replaces the stored one or
      // destroys the tween.
      auto fnComplete = m_fnComplete;
      fnComplete();
    }
    return;
  }
  float fShare = static_cast<float>(dShare);
  // Fast start, slow finish: at half time the share is 1 - 0.125 = 0.875, so a turn from 0 to 360
  // already shows 315.
  if (m_eEase == eTweenEase::OUT_CUBIC) {
    const float fRest = 1.f - fShare;
    fShare = 1.f - fRest * fRest * fRest;
  }
  Apply(m_fFrom + (m_fEnd - m_fFrom) * fShare);
}

void RotateTween::Apply(float fDegrees) {
  m_fCurrent = fDegrees;
  GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, fDegrees));
}

}  // namespace ui
