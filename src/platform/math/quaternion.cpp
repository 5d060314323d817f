/*
 * Makes rotations from angles, axes and directions, reads them back, and interpolates between
 * them. Degenerate input mostly ends in the identity, by early returns or through Normalized. A
 * quaternion and its negation are the same rotation, so Angle and the interpolations pick the
 * nearer of the two. Interpolation runs through Blend, which normalizes the result.
 */
#include "platform/math/quaternion.h"

namespace orvessa {
namespace {

// A common factor in both weights drops out in the normalization, so they need not add up to 1.
Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
  return Quaternion{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                    a.w * weightA + b.w * weightB}
      .Normalized();
}

/// From orthonormal axes. Each case divides by the largest component, for precision.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
  const float trace = right.x + up.y + forward.z;
  const float xy = right.y + up.x, xz = forward.x + right.z, yz = up.z + forward.y;
  const float wx = up.z - forward.y, wy = forward.x - right.z, wz = right.y - up.x;
  // Every component here is 4w times its true value, which Normalized removes: the identity has
  // trace 3 and gives (0, 0, 0, 4). The other cases do the same with x, y or z, as a trace near -1
  // means that w is near 0.
  if (trace > 0) return Quaternion{wx, wy, wz, 1 + trace}.Normalized();
  if (right.x >= up.y && right.x >= forward.z) return Quaternion{1 + 2 * right.x - trace, xy, xz, wx}.Normalized();
  if (up.y >= forward.z) return Quaternion{xy, 1 + 2 * up.y - trace, yz, wy}.Normalized();
  return Quaternion{xz, yz, 1 + 2 * forward.z - trace, wz}.Normalized();
}

/// Rounding noise just below zero reads as 0, not as nearly 360.
float ToPositiveDegrees(double radians) {
  const float degrees = static_cast<float>(radians * kRadToDeg);
  // -90 becomes 270, while -0.00005 becomes 0.
  return degrees < -1e-4f ? degrees + 360 : std::max(0.0f, degrees);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  if (unit == Vector3{} || !IsFinite(unit) || !std::isfinite(degrees)) return {};
  const float half = degrees * kDegToRad / 2;
  const Vector3 scaled = unit * std::sin(half);
  return {scaled.x, scaled.y, scaled.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  forward = forward.Normalized();
  if (forward == Vector3{} || !IsFinite(forward)) return {};
  // The cross product is zero when `up` is zero or parallel to `forward`. Roll is then undefined,
  // and the shortest turn from +z serves instead.
  const Vector3 right = Cross(up.Normalized(), forward).Normalized();
  if (right == Vector3{}) return FromToRotation(Vector3::Forward(), forward);
  return FromAxes(right, Cross(forward, right), forward);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  from = from.Normalized();
  to = to.Normalized();
  if (from == Vector3{} || to == Vector3{}) return {};
  const Vector3 axis = Cross(from, to);
  const float sine = axis.Length(), cosine = Dot(from, to);
  // Without a usable cross product the directions either agree or oppose each other. Opposite ones
  // have no single shortest turn, so any perpendicular axis will do.
  if (sine < 1e-6f) return cosine > 0 ? Quaternion{} : AngleAxis(180, Perpendicular(from));
  return AngleAxis(std::atan2(sine, cosine) * kRadToDeg, axis / sine);
}

Vector3 Quaternion::EulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  const double xx = qx * qx, yy = qy * qy, zz = qz * qz, ww = qw * qw;
  const double sinPitch = 2 * (qw * qx - qy * qz);
  const double rollY = 2 * (qx * qy + qw * qz), rollX = ww - xx + yy - zz;
  // As a length this is never negative, which keeps pitch within 90 degrees of level: it reads as
  // 0..90 or 270..360.
  const double cosPitch = std::hypot(rollY, rollX);
  const float pitch = ToPositiveDegrees(std::atan2(sinPitch, cosPitch));

  // Looking straight up or down, yaw and roll turn about the same axis: all of it counts as yaw.
  if (cosPitch < 1e-4) return {pitch, ToPositiveDegrees(std::atan2(2 * (qw * qy - qx * qz), ww + xx - yy - zz)), 0};
  return {pitch, ToPositiveDegrees(std::atan2(2 * (qx * qz + qw * qy), ww - xx - yy + zz)),
          ToPositiveDegrees(std::atan2(rollY, rollX))};
}

Quaternion::AxisAngle Quaternion::ToAngleAxis() const {
  const Vector3 axis{x, y, z};
  const float sine = axis.Length();
  // The sine is never negative, so atan2 gives 0..pi and the doubled angle a full turn at most.
  // Without a turn the axis is arbitrary.
  return {sine > 1e-8f ? axis / sine : Vector3::Right(), 2 * std::atan2(sine, w) * kRadToDeg};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  // Written as a negation so that a NaN length also gives the identity.
  if (!(length > 1e-15f) || std::isinf(length)) return {};
  return {x / length, y / length, z / length, w / length};
}

float Angle(Quaternion a, Quaternion b) {
  const float degrees = (a.Inverse() * b).ToAngleAxis().degrees;
  // A turn of 350 degrees is one of 10 the other way. The lower bound absorbs rounding just above
  // 360.
  return std::max(0.0f, std::min(degrees, 360 - degrees));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  const float side = Sign(Dot(a, b)), cosine = Dot(a, b) * side;
  // For nearly equal rotations both sine weights below would approach 0, and a linear blend is as
  // good.
  if (cosine > 0.99999f) return Blend(a, 1 - t, b, t * side);
  const float angle = std::acos(cosine);
  // The usual division by sin(angle) is left out because Blend normalizes.
  return Blend(a, std::sin((1 - t) * angle), b, std::sin(t * angle) * side);
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  return Blend(a, 1 - t, b, t * Sign(Dot(a, b)));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // An angle of 90 with a limit of 30 gives t = 1/3. Testing for 0 avoids a division by zero when
  // the limit is negative, which otherwise turns away from the target.
  return angle == 0 || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace orvessa
