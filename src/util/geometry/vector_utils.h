#pragma once

#include "platform/math/vector.h"

namespace orvessa::util::VectorUtils {

/// `lineStart` for a segment without length.
inline Vector3 GetClosestPointOnFiniteLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  const Vector3 line = lineEnd - lineStart, direction = line.Normalized();
  return lineStart + direction * Clamp(Dot(point - lineStart, direction), 0, line.Length());
}

/// `lineStart` when the two points that give the line coincide.
inline Vector3 GetClosestPointOnInfiniteLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  return lineStart + Project(point - lineStart, lineEnd - lineStart);
}

constexpr Vector4 AsHomogeneous(Vector3 point) { return Vector4::From(point, 1); }
constexpr Vector3 AsHomogeneous(Vector2 point) { return Vector3::From(point, 1); }

/// Divided by the last component, which the caller keeps from being zero.
constexpr Vector3 NormalizedHomogeneous(Vector3 p) { return p / p.z; }
constexpr Vector4 NormalizedHomogeneous(Vector4 p) { return {p.x / p.w, p.y / p.w, p.z / p.w, p.w / p.w}; }

}  // namespace orvessa::util::VectorUtils
