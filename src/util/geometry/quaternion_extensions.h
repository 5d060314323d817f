#pragma once

#include "platform/math/quaternion.h"

namespace orvessa::util::QuaternionExtensions {

/// A rotation as `swing * twist`.
struct SwingTwist {
  Quaternion swing;  ///< Turns the direction itself.
  Quaternion twist;  ///< Turns about the direction.
};

SwingTwist ToSwingTwist(Quaternion q, Vector3 direction);
/// The signed twist of `q` about the axis, in degrees within -360..360.
float GetAngleIn(Quaternion q, Vector3 axis);

/// The same rotation, with w not negative.
constexpr Quaternion Abs(Quaternion q) { return q.w >= 0 ? q : Quaternion{-q.x, -q.y, -q.z, -q.w}; }
/// The turn between two rotations as a share of a half turn, 0..1.
float AngleDistanceTo(Quaternion q, Quaternion other);

/// A look rotation for a model whose forward and up are not +z and +y.
inline Quaternion LookRotationWithCustomAxes(Vector3 forwardTarget, Vector3 upTarget, Vector3 customForward,
                                             Vector3 customUp) {
  return Quaternion::LookRotation(forwardTarget, upTarget) *
         Quaternion::LookRotation(customForward, customUp).Inverse();
}

}  // namespace orvessa::util::QuaternionExtensions
