#pragma once

#include <optional>

#include "platform/math/geometry.h"

namespace orvessa {

/// Takes an element's own coordinates to screen pixels.
struct ScreenMapping {
  Vector2 origin;
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};

  /// Depth is dropped.
  static ScreenMapping From(const Matrix4x4& localToWorld) {
    const auto& m = localToWorld.m;
    return {{m[12], m[13]}, {m[0], m[1]}, {m[4], m[5]}};
  }

  Vector2 ToScreen(Vector2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
  /// The upright box around a rectangle's corners.
  Rect ToScreen(const Rect& local) const {
    const Vector2 corner = ToScreen(local.Min()), across = xAxis * local.width, up = yAxis * local.height;
    return Rect::FromMinMax(corner + Min(across, {}) + Min(up, {}), corner + Max(across, {}) + Max(up, {}));
  }
  std::optional<Vector2> ToLocal(Vector2 screen) const {
    if (IsFlat()) return std::nullopt;
    const Vector2 d = screen - origin;
    return Vector2{d.x * yAxis.y - d.y * yAxis.x, d.y * xAxis.x - d.x * xAxis.y} / Determinant();
  }

  /// Pixels per unit along each of the element's axes.
  Vector2 PixelScale() const { return {xAxis.Length(), yAxis.Length()}; }
  float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  bool IsFlat() const { return !(std::abs(Determinant()) > 1e-10f); }
};

}  // namespace orvessa
