/*
 * Gives vectors and rotations readable text in failed expectations, and matchers that compare them
 * within a tolerance instead of exactly.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/math/quaternion.h"

namespace orvessa {

inline void PrintTo(Vector2 v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ')'; }
inline void PrintTo(Vector3 v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
// The label is written first, while the stream argument is evaluated, so a result reads like
// "Euler(0, 90, 0)".
inline void PrintTo(Quaternion q, std::ostream* out) { PrintTo(q.EulerAngles(), &(*out << "Euler")); }

namespace test {

// A distance equal to the tolerance still matches.
MATCHER_P2(IsWithin, expected, tolerance, "") { return Distance(arg, expected) <= tolerance; }
MATCHER_P2(IsTurnedWithin, expected, degrees, "") { return Angle(arg, expected) <= degrees; }

/// `EXPECT_THAT(object.Position(), Near(Vector3{1, 2, 3}))`.
inline auto Near(Vector2 expected, float tolerance = 1e-4f) { return IsWithin(expected, tolerance); }
inline auto Near(Vector3 expected, float tolerance = 1e-4f) { return IsWithin(expected, tolerance); }
// Here the tolerance is an angle in degrees, not a distance.
inline auto Near(Quaternion expected, float degrees = 0.1f) { return IsTurnedWithin(expected, degrees); }

}  // namespace test
}  // namespace orvessa
