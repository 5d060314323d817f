/*
 * Builds a camera-facing ribbon along a path and submits it as one mesh. The base class asks
 * `WorldPoints` for the path each time it needs bounds or geometry, so edits to the points show
 * without any notice. A line answers with its given points, a trail with its object's place
 * followed by the positions recorded in the late frame, newest first.
 */
#include "platform/render/effects/line_renderer.h"

#include "platform/render/pipeline/draw_list.h"

namespace orvessa {

RibbonRenderer::RibbonRenderer() : Renderer(materials::Translucent()) {}

Bounds RibbonRenderer::WorldBounds() const {
  const std::vector<Vector3> path = WorldPoints();
  Bounds bounds{path.empty() ? Object().Position() : path.front(), {}};
  for (Vector3 point : path) bounds.Encapsulate(point);
  // The margin is a full width rather than half, because `Submit` may double the half width at a
  // sharp corner.
  bounds.extents += Vector3::One() * std::abs(widthMultiplier * std::max({width.At(0), width.At(0.5f), width.At(1)}));
  return bounds;
}

void RibbonRenderer::Submit(DrawList& list) {
  std::vector<Vector3> path = WorldPoints();
  // Equal neighbours have no direction between them. Dropping them also means that two or more
  // remaining points give a `length` above 0 to divide by.
  path.erase(std::unique(path.begin(), path.end()), path.end());
  if (path.size() < 2) return;
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);

  MeshData& strip = strip_.Edit();
  strip.Clear();
  // A closed path holds its first point twice. For A, B, C, A both ends take C as `before` and B
  // as `after`, so their edges meet. At an open end the missing neighbour is the point itself,
  // which counts on a zero vector staying zero when normalized.
  const bool closed = path.front() == path.back();
  const std::size_t last = path.size() - 1;
  float covered = 0;
  for (std::size_t i = 0; i <= last; ++i) {
    const Vector3 before = path[i > 0 ? i - 1 : closed ? last - 1 : 0];
    const Vector3 after = path[i < last ? i + 1 : closed ? 1 : last];
    // The first point is left out: on a closed path its `before` is the wrapped neighbour, not
    // distance covered.
    if (i > 0) covered += Distance(before, path[i]);
    const float share = covered / length;
    const Vector3 toViewer = list.View().DirectionToViewer(path[i]);
    const Vector3 sideIn = Cross((path[i] - before).Normalized(), toViewer).Normalized();
    const Vector3 sideOut = Cross((after - path[i]).Normalized(), toViewer).Normalized();
    const Vector3 side = (sideIn + sideOut).Normalized();
    // A corner is widened so that both legs keep their width, but not into a spike.
    const float mitre = 1 / std::max({Dot(side, sideIn), Dot(side, sideOut), 0.5f});
    // At a right-angle bend seen face on, both dots are about 0.71 and the mitre is 1.41; the
    // floor of 0.5 caps it at 2.
    const Vector3 half = side * (mitre * width.At(share) * widthMultiplier / 2);
    strip.vertices.push_back({path[i] - half, toViewer, color.At(share), {share, 0}});
    strip.vertices.push_back({path[i] + half, toViewer, color.At(share), {share, 1}});
    const auto at = static_cast<std::uint32_t>(2 * i);
    // Joins this pair of vertices to the previous one: point 1 makes triangles 0, 1, 3 and 0, 3,
    // 2.
    if (i > 0) strip.indices.insert(strip.indices.end(), {at - 2, at - 1, at + 1, at - 2, at + 1, at});
  }
  list.Add(strip_, *SharedMaterial(), {}, tint);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
  std::vector<Vector3> path = points;
  // Copied before the transform, so that both ends come out equal and `Submit` sees a closed path.
  if (loop && path.size() > 2) path.push_back(points.front());
  if (!worldSpace) {
    for (Vector3& point : path) point = Object().TransformPoint(point);
  }
  return path;
}

TrailRenderer::TrailRenderer() { width = {0.2f, 0}; }

void TrailRenderer::OnLateFrame() {
  for (Point& point : path_) point.age += Time::Delta();
  std::erase_if(path_, [&](const Point& point) { return point.age > time; });
  const Vector3 position = Object().Position();
  // Distance is measured from the last recorded point, so slow movement adds up until it earns a
  // new one.
  if (emitting && (path_.empty() || Distance(path_.back().position, position) >= minPointDistance)) {
    path_.push_back({position});
  }
}

// Without this, enabling the object again elsewhere could draw a ribbon across from its old place.
void TrailRenderer::OnDisable() {
  Renderer::OnDisable();
  Clear();
}

std::vector<Vector3> TrailRenderer::WorldPoints() const {
  std::vector<Vector3> path;
  // The live position keeps the ribbon attached to the object between recorded points. When it
  // equals the newest one, `Submit` drops the duplicate.
  if (emitting) path.push_back(Object().Position());
  for (auto point = path_.rbegin(); point != path_.rend(); ++point) path.push_back(point->position);
  return path;
}

}  // namespace orvessa
