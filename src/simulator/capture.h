#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "simulator/body/skeleton.h"

namespace orvessa::simulator {

inline constexpr int kCapturesPerSecond = 30;

/// A pinhole camera with a field of view of 77 degrees along the longer side of its upright image.
struct Lens {
  int width = 720;
  int height = 1280;
  int sensorDegrees = 0;  ///< Equal to the device's own turn, which makes the image upright.
  bool frontFacing = true;

  float FocalLength() const { return 0.625f * float(std::max(width, height)); }
  /// Pixels for a metre at that point.
  float Scale(Vector3 point) const { return FocalLength() / std::max(-point.z, 0.05f); }
  /// The pixel of the unmirrored image, y down.
  Vector2 Project(Vector3 point) const {
    return {float(width) / 2 + point.x * Scale(point), float(height) / 2 - point.y * Scale(point)};
  }
  bool Sees(Vector3 point) const {
    const Vector2 pixel = Project(point);
    return point.z < -0.05f && pixel.x >= 0 && pixel.x < float(width) && pixel.y >= 0 && pixel.y < float(height);
  }
};

/// One camera frame: all that the analysis gets to know.
struct Capture {
  std::int64_t number = 0;
  Lens lens;
  std::vector<Skeleton> people;  ///< In or out of the picture; the index is the person's label.

  /// Seconds.
  double Timestamp() const { return double(number) / kCapturesPerSecond; }
};

}  // namespace orvessa::simulator
