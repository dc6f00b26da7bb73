/*
 * Turns impulses into velocity at once and gathered forces into acceleration, then moves the
 * object by the updated velocity.
 */
#include "platform/engine/Rigidbody2D.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace engine {

void Rigidbody2D::AddForce(Vector2 vForce, ForceMode2D eMode) {
  // An impulse of 6 on mass 2 adds 3 to the velocity; as a force over a 0.02 step it adds 0.06.
  if (eMode == ForceMode2D::Impulse) {
    m_vVelocity = m_vVelocity + vForce * (1 / m_fMass);
    m_vTotalImpulse = m_vTotalImpulse + vForce;
  } else {
    m_vPendingForce = m_vPendingForce + vForce;
  }
}

void Rigidbody2D::FixedUpdate() {
  const float fStep = World().FixedDeltaTime();
  // While not simulated, the pending force is kept for the first simulated step.
  if (!m_bSimulated) return;
  const Vector2 vAcceleration = m_vPendingForce * (1 / m_fMass) + Vector2{0, kGravity * m_fGravityScale};
  m_vPendingForce = {};
  m_vVelocity = m_vVelocity + vAcceleration * fStep;
  if (Transform* pTransform = GetTransform()) {
    pTransform->SetPosition(pTransform->Position() + Vector3{m_vVelocity.x * fStep, m_vVelocity.y * fStep, 0});
  }
}

// A body taken back (pooled) comes out again at rest.
void Rigidbody2D::OnDisable() {
  m_vVelocity = {};
  m_vPendingForce = {};
}

}  // namespace engine
