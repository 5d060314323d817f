#pragma once

#include "platform/math/vector.h"

namespace orvessa::vision {

/// A square of a picture, turned about its centre, that a model looks at. Pixels, with y down.
struct Region {
  Vector2 center;
  float side = 0;
  /// Radians, clockwise on the picture (with y down): the square's up points at (sin, -cos).
  float rotation = 0;

  /// The picture's pixel at a point of the square, each of whose coordinates runs from 0 to 1.
  Vector2 ToPicture(Vector2 unit) const;

  /// The square whose centre is `center` and whose up points at `toward`, with twice their distance for its side,
  /// then enlarged by `margin`. This is how a person's hips and the point above them frame the whole body.
  static Region Aligned(Vector2 center, Vector2 toward, float margin);
};

}  // namespace orvessa::vision
