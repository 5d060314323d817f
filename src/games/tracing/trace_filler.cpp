/*
 * Turns a progress from 0 to 1, or a geometry index, into painted strokes and a brush position.
 * Progress is measured as distance along all geometries, using ranges built once on first use; a
 * container changed after that needs Init again. Both update methods store the current indices and
 * then call Repaint, which clears the painter and draws everything up to that place anew.
 */
#include "games/tracing/trace_filler.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"

namespace orvessa::games {

const std::vector<GeometryData>& TraceFiller::Segments() const {
  // The static empty list gives the returned reference something lasting to point to when there is
  // no container.
  static const std::vector<GeometryData> kNone;
  return GeometryContainer ? GeometryContainer->SegmentsData : kNone;
}

void TraceFiller::Init() {
  ranges_ = BuildRanges(Segments());
  inited_ = true;
}

void TraceFiller::EnsureInit() {
  if (!inited_) Init();
}

Vector3 TraceFiller::CurrentPoint() const {
  const auto& segments = Segments();
  if (geometryIndex_ < 0 || geometryIndex_ >= int(segments.size())) return {};
  const auto& points = segments[geometryIndex_].Points;
  return points.empty() ? Vector3{} : points[std::clamp(pointIndex_, 0, int(points.size()) - 1)];
}

Vector3 TraceFiller::NextPoint() const {
  const auto& segments = Segments();
  if (geometryIndex_ < 0 || geometryIndex_ >= int(segments.size())) return {};
  const auto& points = segments[geometryIndex_].Points;
  if (pointIndex_ + 1 < int(points.size())) return points[pointIndex_ + 1];
  // After a geometry's last point the next one's second point is taken, passing over its first.
  if (geometryIndex_ + 1 < int(segments.size()) && segments[geometryIndex_ + 1].Points.size() > 1)
    return segments[geometryIndex_ + 1].Points[1];
  return points.empty() ? Vector3{} : points.back();
}

void TraceFiller::UpdateProgress(float progress) {
  int geometry = 0, point = 0;
  UpdateProgress(progress, geometry, point);
}

void TraceFiller::UpdateProgress(float progress, int& geometry, int& point) {
  EnsureInit();
  const auto& segments = Segments();
  if (segments.empty() || ranges_.size() != segments.size()) return;
  const float d = Clamp01(progress) * ranges_.back().End;
  // The ranges exclude their ends, so full progress matches none of them and falls to the last
  // geometry by this default.
  int target = static_cast<int>(ranges_.size()) - 1;
  for (int k = 0; k < int(ranges_.size()); ++k) {
    if (ranges_[k].Start <= d && d < ranges_[k].End) {
      target = k;
      break;
    }
  }
  const auto& points = segments[target].Points;
  int found = 0;
  std::optional<Vector3> partial;
  float h = ranges_[target].Start;
  for (int i = 0; i + 1 < int(points.size()); ++i) {
    const float length = Distance(points[i].XY(), points[i + 1].XY());
    // With points (0,0), (4,0), (4,6), a range from 0 to 10 and d = 5, the first piece ends at 4
    // and is passed. The second gives t = 1/6, the partial point (4,1) and index 1. Eps lets the
    // end of the last piece match despite rounding in the summed lengths.
    if (d > h && d - Eps <= h + length) {
      const float t = length > 0 ? (d - h) / length : 0;
      partial = Vector3::From(LerpUnclamped(points[i].XY(), points[i + 1].XY(), t), points[i].z);
      found = i;
    }
    h += length;
  }
  // The indices must be stored before Repaint, since DrawStroke reads them through CurrentPoint
  // and NextPoint to turn the brush.
  geometry = geometryIndex_ = target;
  point = pointIndex_ = found;
  Repaint(target, found, partial);
}

void TraceFiller::UpdateGeometryProgress(int geometry) {
  EnsureInit();
  const auto& segments = Segments();
  if (geometry < 0 || geometry >= int(segments.size())) return;
  geometryIndex_ = geometry;
  pointIndex_ = 0;
  // Earlier geometries are drawn whole, while this one gets only its first point.
  Repaint(geometry, 0, std::nullopt);
}

void TraceFiller::Repaint(int target, int lastPoint, std::optional<Vector3> extra) {
  if (!TracePainter) return;
  TracePainter->Clear();
  const auto& segments = Segments();
  std::vector<Vector2> stroke;
  for (int k = 0; k <= target; ++k) {
    const GeometryData& entry = segments[k];
    // An entry that does not continue the previous one ends the stroke so far; the exchange leaves
    // an empty list for the next. The first flush is empty, and DrawStroke ignores it.
    if (!entry.Object || !entry.Object->ShouldContinue) DrawStroke(std::exchange(stroke, {}));
    const int last = k == target ? lastPoint : int(entry.Points.size()) - 1;
    for (int i = 0; i <= last && i < int(entry.Points.size()); ++i) stroke.push_back(entry.Points[i].XY());
    // A geometry listed twice ends the walk at its first entry.
    if (k < target && entry.Object == ranges_[target].Geometry) break;
  }
  if (extra) stroke.push_back(extra->XY());
  DrawStroke(std::move(stroke));
}

void TraceFiller::DrawStroke(std::vector<Vector2> positions) {
  if (positions.empty() || !TracePainter) return;
  if (const Ref<SceneObject>& brush = TracePainter->BrushObject) {
    // Each stroke moves the brush to its end, so after a repaint it rests at the end of the last
    // one drawn.
    brush->SetPosition(Vector3::From(positions.back(), brush->Position().z));
    if (TracePainter->SetBrushAngleFollowPath) {
      const Vector3 current = CurrentPoint(), next = NextPoint();
      // The angle points from the next point back to the current one: moving from (0,0) to (1,0)
      // gives 180 degrees before the offset.
      const float angle = std::atan2(current.y - next.y, current.x - next.x) * kRadToDeg;
      const Vector3 angles = brush->EulerAngles();
      brush->SetEulerAngles({angles.x, angles.y, angle + TracePainter->BrushAngleOffset});
    }
  }
  TracePainter->AddToRenderQueue(std::move(positions));
}

}  // namespace orvessa::games
