/*
 * Builds a curve through control points and finds places on it by distance. The curve's own
 * parameter does not advance at an even speed, so the constructor measures the curve in short
 * chords and stores the running lengths. Queries look a distance up in that table, turn it into a
 * parameter and evaluate the cubic there.
 */
#include "platform/animation/spline/spline_path.h"

#include <algorithm>
#include <cmath>

namespace orvessa {
namespace {
constexpr int kStepsPerSegment = 32;
}

SplinePath::SplinePath(std::span<const Vector3> points, bool closed)
    : points_(points.begin(), points.end()), closed_(closed) {
  // A single point leaves the table empty, so the length is 0 and queries skip the lookup, which
  // divides by the length.
  if (points_.size() < 2) return;
  distances_.push_back(0);
  Vector3 previous = points_.front();
  for (int step = 1; step <= SegmentCount() * kStepsPerSegment; ++step) {
    const Vector3 point = Evaluate(static_cast<float>(step) / kStepsPerSegment, false);
    distances_.push_back(distances_.back() + Distance(previous, point));
    previous = point;
  }
}

Vector3 SplinePath::PointAt(float distance) const {
  if (Length() > 0) return Evaluate(ParameterAt(distance), false);
  return points_.empty() ? Vector3{} : points_.front();
}

Vector3 SplinePath::DirectionAt(float distance) const {
  return Length() > 0 ? Evaluate(ParameterAt(distance), true).Normalized() : Vector3{};
}

float SplinePath::ParameterAt(float distance) const {
  distance = closed_ ? distance - std::floor(distance / Length()) * Length() : std::clamp(distance, 0.0f, Length());
  // The search leaves out the first and last entries, so both neighbours exist even at the very
  // end. In a table that begins 0, 1, 3, distance 2 lies halfway through the second step, which
  // gives parameter 1.5 / 32.
  const auto after = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance);
  const float span = after[0] - after[-1];
  const float within = span > 0 ? (distance - after[-1]) / span : 0;
  return (static_cast<float>(after - distances_.begin() - 1) + within) / kStepsPerSegment;
}

Vector3 SplinePath::Evaluate(float parameter, bool derivative) const {
  // The end of the curve belongs to the last segment with t = 1, not to a segment after it.
  const int segment = std::clamp(static_cast<int>(parameter), 0, SegmentCount() - 1);
  const float t = parameter - static_cast<float>(segment);
  const Vector3 p0 = ControlPoint(segment - 1), p1 = ControlPoint(segment);
  const Vector3 p2 = ControlPoint(segment + 1), p3 = ControlPoint(segment + 2);
  const Vector3 linear = (p2 - p0) * 0.5f;
  const Vector3 square = p0 - p1 * 2.5f + p2 * 2.0f - p3 * 0.5f;
  const Vector3 cubic = (p3 - p0) * 0.5f + (p1 - p2) * 1.5f;
  if (derivative) return linear + (square * 2.0f + cubic * (3 * t)) * t;
  return p1 + (linear + (square + cubic * t) * t) * t;
}

Vector3 SplinePath::ControlPoint(int index) const {
  const int count = static_cast<int>(points_.size());
  if (closed_) return points_[(index + count) % count];
  // An open curve continues straight past its ends.
  if (index < 0) return points_[0] * 2.0f - points_[1];
  if (index >= count) return points_[count - 1] * 2.0f - points_[count - 2];
  return points_[index];
}

}  // namespace orvessa
