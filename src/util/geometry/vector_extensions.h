#pragma once

#include <numeric>
#include <span>
#include <utility>

#include "platform/math/vector.h"

namespace orvessa::util::VectorExtensions {

constexpr Vector2 XY(Vector3 v) { return v.XY(); }
constexpr Vector2 XZ(Vector3 v) { return v.XZ(); }

inline Vector3 Sum(std::span<const Vector3> positions) {
  return std::accumulate(positions.begin(), positions.end(), Vector3{});
}

/// The lowest and the highest corner of the box around the positions; (zero, zero) for none.
inline std::pair<Vector3, Vector3> MinMax(std::span<const Vector3> positions) {
  if (positions.empty()) return {};
  Vector3 low = Vector3::One() * std::numeric_limits<float>::max(), high = -low;
  for (const Vector3 position : positions) {
    low = Min(low, position);
    high = Max(high, position);
  }
  return {low, high};
}

/// Axis by axis; the lower bound is tested first.
constexpr Vector3 Clamp(Vector3 v, Vector3 min, Vector3 max) {
  return {orvessa::Clamp(v.x, min.x, max.x), orvessa::Clamp(v.y, min.y, max.y), orvessa::Clamp(v.z, min.z, max.z)};
}

}  // namespace orvessa::util::VectorExtensions
