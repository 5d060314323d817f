/*
 * Checked element access, angles, limited steps, damping and projection for 2D and 3D vectors.
 * Several 2D versions convert to 3D and back, so a change to the 3D code reaches them too. The
 * scalar SmoothDamp also runs through the one here. Functions that divide by a length first deal
 * with lengths at or near zero.
 */
#include "platform/math/vector.h"

#include <stdexcept>

#include "platform/math/quaternion.h"

namespace orvessa {
namespace {

constexpr float kMinLengthProduct = 1e-15f;

[[noreturn]] void ThrowBadAxis() { throw std::out_of_range("A vector has no such axis"); }

}  // namespace

float& Vector2::operator[](int axis) {
  if (axis < 0 || axis > 1) ThrowBadAxis();
  return axis == 0 ? x : y;
}

// Works on a copy to share the range check of the mutable version.
float Vector2::operator[](int axis) const { return Vector2(*this)[axis]; }

float& Vector3::operator[](int axis) {
  if (axis < 0 || axis > 2) ThrowBadAxis();
  return axis == 0 ? x : axis == 1 ? y : z;
}

float Vector3::operator[](int axis) const { return Vector3(*this)[axis]; }

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  const float lengthA = a.Length(), lengthB = b.Length();
  // A vector of almost no length has no direction to turn from or to, so the blend is linear.
  if (lengthA <= kMinNormalizableLength || lengthB <= kMinNormalizableLength) return Lerp(a, b, t);
  const Quaternion turn = Slerp(Quaternion(), Quaternion::FromToRotation(a, b), t);
  // Direction and length are blended apart: halfway from (2, 0, 0) to (0, 4, 0) lies a vector of
  // length 3 at 45 degrees.
  return turn * (a / lengthA) * Lerp(lengthA, lengthB, t);
}

float Angle(Vector2 from, Vector2 to) { return Angle(Vector3::From(from), Vector3::From(to)); }

float Angle(Vector3 from, Vector3 to) {
  const float lengths = std::sqrt(from.SqrLength() * to.SqrLength());
  // Rounding can push the quotient slightly beyond 1, where acos would give NaN.
  return lengths < kMinLengthProduct ? 0 : std::acos(Clamp(Dot(from, to) / lengths, -1, 1)) * kRadToDeg;
}

// Positive from +x towards +y: (1, 0) to (0, 1) gives 90.
float SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Sign(from.x * to.y - from.y * to.x); }

// Parallel or opposite vectors have a zero cross product, which counts as positive, so a half turn
// reads as +180.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
  return MoveTowards(Vector3::From(current), Vector3::From(target), maxDistance).XY();
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const float distance = Distance(current, target);
  // The test for 0 prevents a division by zero when maxDistance is negative; such a step otherwise
  // leads away from the target.
  return distance == 0 || distance <= maxDistance ? target : current + (target - current) / distance * maxDistance;
}

Vector2 ClampLength(Vector2 v, float maxLength) { return ClampLength(Vector3::From(v), maxLength).XY(); }

Vector3 ClampLength(Vector3 v, float maxLength) {
  // An infinite limit leaves any finite vector as it is, which SmoothDamp needs for an unlimited
  // speed.
  return v.SqrLength() > maxLength * maxLength ? v / v.Length() * maxLength : v;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  // Without elapsed time the velocity is kept too.
  if (deltaTime <= 0) return current;
  // The lower bound keeps the rate below finite for a smoothing time of zero or less.
  smoothTime = std::max(smoothTime, 1e-4f);

  // The exact solution of a critically damped spring: gap(t) = (gap + drift t) e^(-rate t).
  const float rate = 2 / smoothTime, decay = std::exp(-rate * deltaTime);
  // Shortening the gap limits the speed. The spring then aims at current - gap, a point on the way
  // to the target, or the target itself when nothing was cut.
  const Vector3 gap = ClampLength(current - target, maxSpeed * smoothTime);
  const Vector3 drift = (velocity + gap * rate) * deltaTime;
  const Vector3 next = current - gap + (gap + drift) * decay;

  // Positive when `next` lies beyond the target as seen from the start. The motion then ends on
  // the target with zero velocity, so it cannot swing back.
  const bool overshoots = Dot(target - current, next - target) > 0;
  // The derivative of the gap formula: the gap * rate terms cancel, leaving only the drift to
  // subtract.
  velocity = overshoots ? Vector3{} : (velocity - drift * rate) * decay;
  return overshoots ? target : next;
}

Vector3 Project(Vector3 v, Vector3 direction) {
  const float sqrLength = direction.SqrLength();
  // Dividing by the squared length lets `direction` have any length: (3, 4, 0) on (2, 0, 0) gives
  // 6 * 2 / 4 = 3 along x.
  return sqrLength < std::numeric_limits<float>::min() ? Vector3{} : direction * Dot(v, direction) / sqrLength;
}

Vector3 Perpendicular(Vector3 v) {
  const Vector3 unit = v.Normalized();
  if (unit == Vector3{}) return Vector3::Right();
  // The helper axis changes when `unit` lies close to x, because the cross product of nearly
  // parallel vectors is too short to normalize well.
  return Cross(unit, std::abs(unit.x) < 0.9f ? Vector3::Right() : Vector3::Forward()).Normalized();
}

}  // namespace orvessa
