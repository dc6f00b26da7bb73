#pragma once
// The small vector types the scene graph and the screens need.

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float fx, float fy) : x(fx), y(fy) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float f) const { return {x * f, y * f}; }
  constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float fx, float fy, float fz = 0) : x(fx), y(fy), z(fz) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float f) const { return {x * f, y * f, z * f}; }
  constexpr Vector3 Scale(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr bool operator==(const Vector3&) const = default;
  static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion Identity() { return {}; }

  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Vector3 Rotate(Vector3 v) const {
    const Quaternion p{v.x, v.y, v.z, 0};
    const Quaternion r = (*this) * p * Inverse();
    return {r.x, r.y, r.z};
  }
  // Degrees, applied z, then x, then y, as the editor's euler angles are.
  static Quaternion Euler(float fx, float fy, float fz) {
    const float d2r = 3.14159265358979f / 180.f;
    auto axis = [&](float ax, float ay, float az, float deg) {
      const float h = deg * d2r * 0.5f;
      return Quaternion{ax * std::sin(h), ay * std::sin(h), az * std::sin(h), std::cos(h)};
    };
    return axis(0, 1, 0, fy) * axis(1, 0, 0, fx) * axis(0, 0, 1, fz);
  }
  // The rotation turning +z to vForward and +y as near vUp as it can be; identity for a zero
  // forward, and a forward along vUp keeps the rotation about that axis at 0.
  static Quaternion LookRotation(Vector3 vForward, Vector3 vUp = {0, 1, 0});
  // fDegrees about the axis (normalised here).
  static Quaternion AngleAxis(float fDegrees, Vector3 vAxis);
  // Angle about z in degrees, for the 2D game's rotations.
  float ZDegrees() const {
    return std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (y * y + z * z)) * 180.f / 3.14159265358979f;
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
