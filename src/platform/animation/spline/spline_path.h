#pragma once

#include <span>
#include <vector>

#include "platform/math/vector.h"

namespace orvessa {

/// A smooth curve through points (Catmull-Rom), addressed by the distance along it.
class SplinePath {
 public:
  SplinePath() = default;
  SplinePath(std::span<const Vector3> points, bool closed);

  float Length() const { return distances_.empty() ? 0 : distances_.back(); }
  /// The point `distance` along the curve: wrapped on a closed curve, clamped on an open one. Zero without points.
  Vector3 PointAt(float distance) const;
  /// The unit direction there; zero on a curve without length.
  Vector3 DirectionAt(float distance) const;

 private:
  /// Curve parameters count segments: 1.5 is halfway between the second and the third point.
  float ParameterAt(float distance) const;
  Vector3 Evaluate(float parameter, bool derivative) const;
  Vector3 ControlPoint(int index) const;
  int SegmentCount() const { return static_cast<int>(points_.size()) - (closed_ ? 0 : 1); }

  std::vector<Vector3> points_;
  std::vector<float> distances_;  ///< From the start, at even steps of the parameter.
  bool closed_ = false;
};

}  // namespace orvessa
