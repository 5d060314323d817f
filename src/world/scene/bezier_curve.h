#pragma once

#include "platform/math/vector.h"

namespace orvessa::world::BezierCurve {

/// A cubic Bezier curve.
struct Segment {
  Vector3 start, control1, control2, end;

  /// `progress` is not clamped.
  Vector3 Calculate(float progress) const {
    const float t = progress, u = 1 - t;
    return start * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) + end * (t * t * t);
  }
  /// Of the line through `subdivisions` points on the curve; 0 for fewer than two.
  float GetLength(int subdivisions) const {
    float length = 0;
    Vector3 last = start;
    for (int i = 1; i < subdivisions; ++i) {
      const Vector3 point = Calculate(static_cast<float>(i) / static_cast<float>(subdivisions - 1));
      length += Distance(last, point);
      last = point;
    }
    return length;
  }
};

}  // namespace orvessa::world::BezierCurve
