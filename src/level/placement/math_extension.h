#pragma once

#include "platform/math/vector.h"

namespace orvessa::level::MathExtension {

/// Steps `from` toward `to`, in place, and returns it.
Vector3 MoveTowards(Vector3& from, Vector3 to, float maxStepSize);
/// The same with the way scaled per axis: an axis scaled by 0 never moves, one scaled by 2 aims twice as far.
Vector3 MoveTowards(Vector3& from, Vector3 to, float maxStepSize, Vector3 scale);

}  // namespace orvessa::level::MathExtension
