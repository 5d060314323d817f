#pragma once

#include "platform/math/quaternion.h"

namespace orvessa::util {

enum class Axis { X, X_NEG, Y, Y_NEG, Z, Z_NEG };

namespace AxisExtensions {

/// The unit vector; up for an unlisted value.
Vector3 Convert(Axis axis);
/// The rotation that turns the axis onto +z; the identity for an unlisted value.
Quaternion AsForward(Axis axis);
/// How far `v` reaches along the axis; 0 for an unlisted value.
float GetAxisValue(Axis axis, Vector3 v);

}  // namespace AxisExtensions
}  // namespace orvessa::util
