/*
 * Builds rotations from an axis and angle or from a view direction, and turns an object towards a
 * world point. LookAt passes the direction from the object's world position to LookRotation and
 * sets the result as world rotation. Directions too short to normalise give identity or leave the
 * object alone.
 */
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

// The axis may have any length; zero gives identity. The quaternion holds the half angle: 90
// degrees about z is (0, 0, 0.707, 0.707).
Quaternion Quaternion::AngleAxis(float fDegrees, Vector3 vAxis) {
  const float fLength = Length(vAxis);
  if (fLength <= 0) return Identity();
  const Vector3 n = vAxis * (1.f / fLength);
  const float h = fDegrees * 3.14159265358979f / 180.f * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 vForward, Vector3 vUp) {
  const float fLength = Length(vForward);
  if (fLength <= 1e-6f) return Identity();
  const Vector3 f = vForward * (1.f / fLength);
  Vector3 r = Cross(vUp, f);
  float fRight = Length(r);
  if (fRight <= 1e-6f) {
    // Straight up or down: any right axis perpendicular to forward will do; take world x.
    r = Cross({0, 0, 1}, f);
    fRight = Length(r);
    // Still zero when forward lies along world z, as with an up along z too; world x is then
    // perpendicular.
    if (fRight <= 1e-6f) {
      r = Cross({1, 0, 0}, f);
      fRight = Length(r);
    }
  }
  r = r * (1.f / fRight);
  const Vector3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to a quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float fTrace = m00 + m11 + m22;
  Quaternion q;
  // In each branch s is four times a component of at least 0.5, so no division is by nearly zero.
  // Facing -z with up y, the trace is -1 and m11 is largest: s = 4 gives (0, 1, 0, 0).
  if (fTrace > 0) {
    const float s = std::sqrt(fTrace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

void Transform::LookAt(Vector3 vWorldPoint) {
  const Vector3 vDirection = vWorldPoint - Position();
  if (Length(vDirection) <= 1e-6f) return;
  SetRotation(Quaternion::LookRotation(vDirection));
}

}  // namespace engine
