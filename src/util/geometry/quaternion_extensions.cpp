#include "util/geometry/quaternion_extensions.h"

namespace orvessa::util::QuaternionExtensions {

SwingTwist ToSwingTwist(Quaternion q, Vector3 direction) {
  const Vector3 along = Project({q.x, q.y, q.z}, direction);
  const Quaternion twist = Quaternion{along.x, along.y, along.z, q.w}.Normalized();
  return {Abs(q * twist.Inverse()), twist};
}

float GetAngleIn(Quaternion q, Vector3 axis) {
  const Quaternion twist = ToSwingTwist(q, axis).twist;
  const Vector3 twistAxis{twist.x, twist.y, twist.z};
  // The arc tangent stays exact near the identity, where an arc cosine of w would not.
  const float degrees = 2 * std::atan2(twistAxis.Length(), twist.w) * kRadToDeg;
  return Dot(twistAxis, axis) < 0 ? -degrees : degrees;
}

float AngleDistanceTo(Quaternion q, Quaternion other) {
  const float cosine = std::abs(Dot(q, other));
  return cosine > 0.999999f ? 0 : 2 * std::acos(cosine) * kRadToDeg / 180;
}

}  // namespace orvessa::util::QuaternionExtensions
