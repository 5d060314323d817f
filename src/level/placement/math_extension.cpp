/*
 * Moves a point in place by a limited step, optionally with the way to the target scaled per axis
 * first.
 */
#include "level/placement/math_extension.h"

namespace orvessa::level::MathExtension {

Vector3 MoveTowards(Vector3& from, Vector3 to, float maxStepSize) {
  return from = orvessa::MoveTowards(from, to, maxStepSize);
}

Vector3 MoveTowards(Vector3& from, Vector3 to, float maxStepSize, Vector3 scale) {
  const Vector3 way = Scale(to - from, scale);
  const Vector3 step = way.Normalized() * maxStepSize;
  // A way shorter than the step is taken whole, which prevents overshooting.
  return from += way.Length() < step.Length() ? way : step;
}

}  // namespace orvessa::level::MathExtension
