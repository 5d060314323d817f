#pragma once

#include "platform/math/geometry.h"

namespace orvessa {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The point of a unit square that an alignment names, from (0, 0) at the bottom left.
constexpr Vector2 AlignmentPoint(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

/// A distance from each edge of a rectangle.
struct Insets {
  float left = 0, right = 0, top = 0, bottom = 0;

  static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
  static constexpr Insets Symmetric(float horizontal, float vertical) {
    return {horizontal, horizontal, vertical, vertical};
  }

  constexpr Vector2 Total() const { return {left + right, top + bottom}; }
  constexpr Rect Shrink(const Rect& rect) const {
    return {rect.x + left, rect.y + bottom, rect.width - left - right, rect.height - top - bottom};
  }
  friend constexpr bool operator==(const Insets&, const Insets&) = default;
};

}  // namespace orvessa
