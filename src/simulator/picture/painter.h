#pragma once

#include <initializer_list>
#include <span>

#include "platform/math/color.h"
#include "platform/render/bitmap.h"
#include "simulator/capture.h"

namespace orvessa::simulator {

/// A rounded stroke between two points of camera space, with its radius at either end in metres.
struct Stroke {
  Vector3 from;
  Vector3 to;
  float fromRadius;
  float toRadius = fromRadius;
};

struct Paint {
  Color color;
  float roundness = 0;  ///< The width, in metres, of a darker rim that makes the shape look solid.
  float blur = 0;       ///< The width of a soft edge, in metres.
};

/// Draws anti-aliased shapes into a bitmap as a lens sees them, mirrored for a front lens.
class Painter {
 public:
  /// `bitmap` has the size of the lens's image.
  Painter(Bitmap& bitmap, const Lens& lens) : bitmap_(bitmap), lens_(lens) {}

  /// Fills the whole picture.
  void Gradient(Color bottom, Color top);
  /// Fills the strokes as one shape.
  void Fill(std::span<const Stroke> strokes, const Paint& paint);
  void Fill(std::initializer_list<Stroke> strokes, const Paint& paint) { Fill(std::span(strokes), paint); }
  void Disc(Vector3 centre, float radius, const Paint& paint) { Fill({{centre, centre, radius}}, paint); }
  /// Fills a convex polygon, grown by `radius` metres.
  void Polygon(std::span<const Vector3> corners, float radius, const Paint& paint);
  void Polygon(std::initializer_list<Vector3> corners, float radius, const Paint& paint) {
    Polygon(std::span(corners), radius, paint);
  }
  /// Fills an ellipse that lies on the floor.
  void FloorEllipse(Vector3 centre, float halfWidth, float halfDepth, const Paint& paint);

 private:
  struct Bounds;

  Vector2 Pixel(Vector3 point) const;
  template <class SignedDistance>
  void Cover(const Bounds& bounds, float scale, const Paint& paint, const SignedDistance& distance);

  Bitmap& bitmap_;
  Lens lens_;
};

}  // namespace orvessa::simulator
