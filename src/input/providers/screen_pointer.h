#pragma once

#include "platform/math/vector.h"
#include "util/windowed_vector3.h"

namespace orvessa::input {

/// The range, in fractions of the screen, to which a pointer is held.
struct RemapInfo {
  float xMin = 0, xMax = 1, yMin = 0, yMax = 1;
};

/// The part of the screen, in fractions of it, within which a landmark moves a pointer across the whole screen.
struct PointerFrame {
  Vector2 origin;
  Vector2 size;

  /// A frame of the screen's own proportions, centred sideways but for the offset.
  static PointerFrame Centred(float yStartOrigin, float size, float xOffset) {
    return {{(1 - size) * 0.5f + xOffset, yStartOrigin}, {size, size}};
  }
  /// From a landmark's screen pixel to the pointer's, with z 0.
  Vector3 Map(Vector3 pixel, const RemapInfo& range = {}) const;
};

/// Moving averages of where a landmark has been.
struct PointerHistory {
  explicit PointerHistory(int size) : windowSize(size), screen(size), world(size) {}

  /// Another size loses the history.
  void EnsureWindowSizeOf(int size) {
    if (size != windowSize) *this = PointerHistory(size);
  }

  int windowSize;
  util::WindowedVector3 screen;  ///< Pixels.
  util::WindowedVector3 world;
};

}  // namespace orvessa::input
