#pragma once

#include "platform/math/vector.h"

/// Debug lines for a cross and a plane, where a `DebugLinesView` draws.
namespace orvessa::util::DebugDrawUtils {

/// From `position` to the points `a` and `b` in green, and to the point `a × b` in red; for one frame.
void DrawCross(Vector3 a, Vector3 b, Vector3 position);
/// A diamond of the normal's length about `position`, with its two diagonals, in green for one frame, and the normal
/// as a red ray from `position`, kept for 2 seconds.
void DrawPlane(Vector3 position, Vector3 normal);

}  // namespace orvessa::util::DebugDrawUtils
