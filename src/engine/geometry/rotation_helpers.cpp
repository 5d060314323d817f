/*
 * Converts between quarter-turn rotations, degrees and radians, and adds or subtracts rotations
 * within a full turn.
 */
#include "engine/geometry/rotation_helpers.h"

#include "platform/core/log.h"
#include "util/screen_utils.h"

namespace orvessa::engine::RotationHelpers {
namespace {

bool IsListed(Rotation rotation) {
  return rotation >= Rotation::Rotate0Degree && rotation <= Rotation::Rotate270Degree;
}

}  // namespace

// The enum's value counts quarter turns, so 3 gives 270.
int ToDegrees(Rotation rotation) { return IsListed(rotation) ? 90 * static_cast<int>(rotation) : 0; }

float ToRadians(Rotation rotation) {
  return static_cast<float>(IsListed(rotation) ? rotation : Rotation::Rotate270Degree) * (kPi / 2);
}

Rotation RotationFrom(int degree) {
  // Accepts 0, 90, 180 and 270; 360 or -90 is logged and becomes Rotate0Degree.
  if (degree >= 0 && degree < 360 && degree % 90 == 0) return static_cast<Rotation>(degree / 90);
  Log::Warn("Rotation: unknown degree {}.", degree);
  return Rotation::Rotate0Degree;
}

Rotation ToRotation(Orientation orientation) { return RotationFrom(util::ToDegrees(orientation)); }

Rotation Plus(Rotation a, Rotation b) { return RotationFrom((ToDegrees(a) + ToDegrees(b)) % 360); }

// In C++ the remainder of a negative number is negative, hence the added 360: 0 minus 90 gives
// 270, not -90.
Rotation Minus(Rotation a, Rotation b) { return RotationFrom((ToDegrees(a) - ToDegrees(b) + 360) % 360); }

}  // namespace orvessa::engine::RotationHelpers
