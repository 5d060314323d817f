#pragma once

#include "games/tracing/trace_geometry.h"
#include "games/tracing/trace_painter.h"

namespace orvessa::games {

/// Paints a figure by itself, up to a share of its length or up to the start of one of its geometries, and puts the
/// brush where the paint ends.
class TraceFiller : public Component {
 public:
  static constexpr float Eps = 0.005f;

  Ref<TracePainter> TracePainter;
  Ref<GeometryContainer> GeometryContainer;

  /// Measures the figure again, as it now lies.
  void Init();
  /// `progress` is 0..1 of the figure's length. Answers the geometry and the point at which the paint ends.
  void UpdateProgress(float progress, int& geometry, int& point);
  void UpdateProgress(float progress);
  /// Paints every geometry before this one, and puts the brush at its start.
  void UpdateGeometryProgress(int geometry);

  int LastGeometryIndex() const { return static_cast<int>(Segments().size()) - 1; }
  Vector3 CurrentPoint() const;
  Vector3 NextPoint() const;

 private:
  const std::vector<GeometryData>& Segments() const;
  void EnsureInit();
  /// Paints entries 0..`target`, the target up to `lastPoint`, with `extra` after it.
  void Repaint(int target, int lastPoint, std::optional<Vector3> extra);
  void DrawStroke(std::vector<Vector2> positions);

  std::vector<GeometryRange> ranges_;
  bool inited_ = false;
  int geometryIndex_ = 0;
  int pointIndex_ = 0;
};

}  // namespace orvessa::games
