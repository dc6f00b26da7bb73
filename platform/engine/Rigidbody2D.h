#pragma once
// A 2D physics body: forces and impulses change its velocity, and each fixed step moves its
// object by that velocity under gravity. Enough for things thrown out of the scene (coins).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
 public:
  static constexpr float kGravity = -9.81f;

  Vector2 Velocity() const { return m_vVelocity; }
  void SetVelocity(Vector2 vVelocity) { m_vVelocity = vVelocity; }
  float Mass() const { return m_fMass; }
  // Masses of 0 or less are not bodies: they keep the previous mass.
  void SetMass(float fMass) {
    if (fMass > 0) m_fMass = fMass;
  }
  float GravityScale() const { return m_fGravityScale; }
  void SetGravityScale(float fScale) { m_fGravityScale = fScale; }
  bool Simulated() const { return m_bSimulated; }
  void SetSimulated(bool bSimulated) { m_bSimulated = bSimulated; }

  // An impulse changes the velocity at once by force / mass; a force acts over the next fixed
  // step only.
  void AddForce(Vector2 vForce, ForceMode2D eMode = ForceMode2D::Force);
  // Every impulse received, summed (what tests and effects read of a throw).
  Vector2 TotalImpulse() const { return m_vTotalImpulse; }

 protected:
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  Vector2 m_vVelocity;
  Vector2 m_vPendingForce;
  Vector2 m_vTotalImpulse;
  float m_fMass = 1;
  float m_fGravityScale = 1;
  bool m_bSimulated = true;
};

}  // namespace engine
