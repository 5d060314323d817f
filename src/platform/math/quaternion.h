#pragma once

#include "platform/math/vector.h"

namespace orvessa {

/// A rotation; the identity by default. Every factory gives a finite result, also for degenerate input.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  struct AxisAngle {
    Vector3 axis;
    float degrees;  ///< 0..360.
  };

  static constexpr Quaternion Identity() { return {}; }
  /// Turns about z, then x, then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// Takes +z to `forward` and +y as near to `up` as possible; the identity for a zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  /// The shortest turn from one direction to another.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  /// Each angle in 0..360.
  Vector3 EulerAngles() const;
  AxisAngle ToAngleAxis() const;
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;

  /// Applies b first.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 twice = Cross(axis, v) * 2;
    return v + twice * q.w + Cross(axis, twice);
  }
  constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
  /// Exact; compare rotations with Angle.
  friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// The turn between two rotations, 0..180.
float Angle(Quaternion a, Quaternion b);

/// All four take the shortest path.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
inline Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }
Quaternion Lerp(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

}  // namespace orvessa
