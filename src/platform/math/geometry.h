#pragma once

#include <optional>
#include <vector>

#include "platform/math/matrix.h"

namespace orvessa {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();  ///< Unit length.

  Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points p with Dot(normal, p) + distance = 0.
struct Plane {
  Vector3 normal = Vector3::Up();
  float distance = 0;

  static Plane FromNormalAndPoint(Vector3 normal, Vector3 point);
  /// The normal is Cross(b - a, c - a).
  static Plane FromPoints(Vector3 a, Vector3 b, Vector3 c) { return FromNormalAndPoint(Cross(b - a, c - a), a); }

  /// Positive on the side that the normal points to.
  float SignedDistance(Vector3 point) const { return Dot(normal, point) + distance; }
  Vector3 ClosestPoint(Vector3 point) const { return point - normal * SignedDistance(point); }
  /// The distance along the ray; none when it runs parallel or away.
  std::optional<float> Raycast(const Ray& ray) const;
};

/// An axis-aligned rectangle from its lowest corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  /// The lower edges belong to the rectangle, the upper ones do not.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Overlaps(const Rect& other) const;
  /// Of size zero along an axis on which the two do not meet.
  Rect Intersection(const Rect& other) const;
  /// Wider and higher by `by` on each side; a negative amount shrinks it.
  constexpr Rect Grown(Vector2 by) const { return FromMinMax(Min() - by, Max() + by); }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// Adds to `pieces` what of `rect` lies outside `hole`: up to four rectangles that do not overlap, below, above, left
/// and right of it.
void Subtract(const Rect& rect, const Rect& hole, std::vector<Rect>& pieces);

/// An axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< Half the size.

  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, (max - min) / 2}; }

  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr Vector3 Size() const { return extents * 2; }
  bool Contains(Vector3 point) const { return ClosestPoint(point) == point; }
  bool Intersects(const Bounds& other) const;
  Vector3 ClosestPoint(Vector3 point) const;
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  /// The box around this one after an affine transform.
  Bounds Transformed(const Matrix4x4& matrix) const;

  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace orvessa
