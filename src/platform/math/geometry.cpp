/*
 * Intersection, clipping and enclosure tests for planes, rectangles and boxes. Rectangle overlap
 * and subtraction both build on Rect::Intersection, which never gives a negative size. Boxes are
 * stored as centre and half size, so growing one goes through its corners and back.
 */
#include "platform/math/geometry.h"

namespace orvessa {

Plane Plane::FromNormalAndPoint(Vector3 normal, Vector3 point) {
  normal = normal.Normalized();
  return {normal, -Dot(normal, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  const float approach = Dot(ray.direction, normal);
  if (std::abs(approach) < 1e-8f) return std::nullopt;
  // From a height of 5 above a ground plane, a ray straight down has approach -1 and gives 5. A
  // negative result lies behind the origin.
  const float along = -SignedDistance(ray.origin) / approach;
  return along >= 0 ? std::optional(along) : std::nullopt;
}

bool Rect::Overlaps(const Rect& other) const {
  const Rect shared = Intersection(other);
  return shared.width > 0 && shared.height > 0;
}

Rect Rect::Intersection(const Rect& other) const {
  const Vector2 low = orvessa::Max(Min(), other.Min());
  // Raising the upper corner to at least `low` stops separate rectangles from giving negative
  // sizes: spans 0..2 and 5..6 give low 5, high 5, width 0.
  return FromMinMax(low, orvessa::Max(low, orvessa::Min(Max(), other.Max())));
}

void Subtract(const Rect& rect, const Rect& hole, std::vector<Rect>& pieces) {
  const Rect shared = rect.Intersection(hole);
  // A hole that misses the rectangle or only touches its edge leaves it whole.
  if (!(shared.width > 0 && shared.height > 0)) return pieces.push_back(rect);
  const Vector2 low = shared.Min(), high = shared.Max();
  // The pieces below and above take the full width, those at the sides only the shared height, so
  // corners are not covered twice. A 10 by 10 square with a 2 by 2 hole in the middle gives areas
  // 40 + 40 + 8 + 8 = 96.
  for (const Rect& piece :
       {Rect::FromMinMax(rect.Min(), {rect.Max().x, low.y}), Rect::FromMinMax({rect.x, high.y}, rect.Max()),
        Rect::FromMinMax({rect.x, low.y}, {low.x, high.y}),
        Rect::FromMinMax({high.x, low.y}, {rect.Max().x, high.y})}) {
    if (piece.width > 0 && piece.height > 0) pieces.push_back(piece);
  }
}

bool Bounds::Intersects(const Bounds& other) const {
  // Boxes that merely touch count as intersecting, unlike in Rect::Overlaps.
  const Vector3 gap = Abs(center - other.center) - extents - other.extents;
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return orvessa::Max(Min(), orvessa::Min(point, Max())); }

void Bounds::Encapsulate(Vector3 point) { Encapsulate(Bounds{point, {}}); }

// A default Bounds is a point at the origin, so growing one from there always includes the origin.
void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(orvessa::Min(Min(), other.Min()), orvessa::Max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
  const auto& m = matrix.m;
  // Absolute values add up the farthest reach of the turned corners on each axis. A quarter turn
  // about z takes extents (3, 1, 2) to (1, 3, 2).
  return {matrix.MultiplyPoint3x4(center), Abs({m[0], m[1], m[2]}) * extents.x + Abs({m[4], m[5], m[6]}) * extents.y +
                                               Abs({m[8], m[9], m[10]}) * extents.z};
}

}  // namespace orvessa
