/*
 * Samples the strokes of a figure into world-space polylines, measures them, and supplies the
 * plane geometry that tracing steps on. Null entries and strokes without a type are skipped, so an
 * index into the samples need not match one into the stroke list. Lengths and ranges come from the
 * samples, so they describe one sampling and have to be built again after the figure moves or
 * changes.
 */
#include "games/tracing/trace_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/routine.h"

namespace orvessa::games {

float PathLength(const std::vector<Vector3>& points) {
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1].XY(), points[i].XY());
  return length;
}

// Strokes of length 10 and 5 give 0..10 and 10..15. A dot whose ends coincide gets an empty range
// instead of being dropped, so ranges and segments share their indices.
std::vector<GeometryRange> BuildRanges(const std::vector<GeometryData>& segments) {
  std::vector<GeometryRange> ranges;
  float start = 0;
  for (const GeometryData& segment : segments) {
    const float end = start + PathLength(segment.Points);
    ranges.push_back({start, end, segment.Object});
    start = end;
  }
  return ranges;
}

void GeometryContainer::UpdateSegments() {
  const Quaternion rotation = Object().Rotation();
  const Vector3 scale = MathHelper::GetNonZeroVector(Object().LossyScale());
  const Vector3 position = Object().Position();
  const auto place = [&](Vector3 point) { return MathHelper::TransformPoint(point, rotation, scale, position); };

  std::vector<GeometryData> segments;
  for (const Ref<Geometry>& geometry : Objects) {
    if (!geometry) continue;
    GeometryData data{.Object = geometry};
    switch (geometry->CurveType()) {
      case Geometry::Type::Curve: {
        const auto& curve = static_cast<const Curve&>(*geometry);
        const int count = MathHelper::GetCurveSegmentsCount(curve);
        const Vector3 p0 = place(curve.Start), p1 = place(curve.StartTangent), p2 = place(curve.EndTangent),
                      p3 = place(curve.End);
        // Both ends are included: a count of 16 gives 17 points, the last at exactly t = 1.
        for (int i = 0; i <= count; ++i) {
          data.Points.push_back(MathHelper::CalculateCubicBezierPoint(float(i) / float(count), p0, p1, p2, p3));
        }
        break;
      }
      case Geometry::Type::Line:
      case Geometry::Type::Dot:
        data.Points = {place(geometry->Start), place(geometry->End)};
        break;
      case Geometry::Type::None:
        continue;
    }
    segments.push_back(std::move(data));
  }
  // Replaces the whole list, so references into the earlier points do not survive a sampling.
  SegmentsData = std::move(segments);
}

void GeometryContainer::OnFirstFrame() { StartRoutine(SampleAgain()); }

Routine GeometryContainer::SampleAgain() {
  co_await NextFrame();
  UpdateSegments();
}

void GeometryContainer::OnFrame() {
  if (!UpdateSegmentsData) return;
  UpdateSegmentsData = false;
  UpdateSegments();
}

namespace MathHelper {

Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

int GetCurveSegmentsCount(const Curve& curve) {
  // Squared distances, and the pair of the start tangent and the end: the figures are tuned to this count.
  const Vector3 s = curve.Start, e = curve.End, a = curve.StartTangent, b = curve.EndTangent;
  // A default curve has the squares 2, 4, 2 and 4, which halve to 6 and are raised to 16.
  const float value = 0.5f * ((a - s).SqrLength() + (s - e).SqrLength() + (a - e).SqrLength() + (b - a).SqrLength());
  return static_cast<int>(std::clamp(value, 16.0f, 64.0f));
}

Vector3 TransformPoint(Vector3 point, Quaternion rotation, Vector3 scale, Vector3 position) {
  return rotation * Scale(point, scale) + position;
}

float GetNonZeroValue(float value) {
  if (std::abs(value) > Eps) return value;
  return value >= 0 ? Eps : -Eps;
}

Vector3 GetNonZeroVector(Vector3 point) {
  return {GetNonZeroValue(point.x), GetNonZeroValue(point.y), GetNonZeroValue(point.z)};
}

std::array<Vector2, 2> GetPerpendiculars(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  // For a = (0, 0) and b = (2, 0), n is (0, 4), so the pair is (0, 4) and (0, -4).
  const Vector2 n = Vector2{d.y, -d.x} * d.Length();
  return {a + n, a - n};
}

// Given the pair from `GetPerpendiculars(a, b)` in that order, this is true for a point beyond `a`
// on the side of `b`. When `a` equals `b` the pair collapses to one point and the answer is false.
bool HalfSpace(Vector2 a, Vector2 b, Vector2 c) { return (a.y - b.y) * (c.x - b.x) - (a.x - b.x) * (c.y - b.y) > 0; }

// Negative when the foot lies behind `linePoint`, against the direction.
float NearestPointOnLine(Vector3 linePoint, Vector3 lineDir, Vector3 point) {
  return orvessa::Dot(point - linePoint, lineDir.Normalized());
}

Vector3 NearestPointOnFiniteLine(Vector3 start, Vector3 end, Vector3 point) {
  const Vector3 direction = end - start;
  const float length = direction.Length();
  if (length <= kMinNormalizableLength) return start;
  const Vector3 unit = direction / length;
  return start + unit * std::clamp(orvessa::Dot(point - start, unit), 0.0f, length);
}

}  // namespace MathHelper
}  // namespace orvessa::games
