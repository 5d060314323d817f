#pragma once

#include <array>
#include <vector>

#include "platform/scene/component.h"

/// The figures that a player retraces: lines, cubic curves and dots, sampled into polylines in world space.
namespace orvessa::games {

/// One stroke of a figure, in the local space of its container's object.
class Geometry : public Component {
 public:
  enum class Type { None = 0, Line = 1, Curve = 2, Dot = 3 };

  std::string Name;  ///< A label for whoever reads the scene.
  /// Goes on from the stroke before it without lifting the brush; otherwise it starts with a new press.
  bool ShouldContinue = false;
  Vector3 Start{-1, 0, 0};
  Vector3 End{1, 0, 0};

  virtual Type CurveType() const { return Type::None; }
};

class Line : public Geometry {
 public:
  Type CurveType() const override { return Type::Line; }
};

/// A cubic Bezier curve from `Start` to `End`, whose two inner control points are positions, not offsets.
class Curve : public Geometry {
 public:
  Vector3 StartTangent{0, -1, 0};
  Vector3 EndTangent{0, 1, 0};

  Type CurveType() const override { return Type::Curve; }
};

/// A point to be touched, not traced: `Start` and `End` are normally the same.
class Dot : public Geometry {
 public:
  Type CurveType() const override { return Type::Dot; }
};

struct GeometryData {
  Ref<Geometry> Object;
  std::vector<Vector3> Points;  ///< World space, in tracing order.
};

/// Where one geometry's polyline lies along the whole figure: path lengths in the x-y plane from its beginning.
struct GeometryRange {
  float Start = 0;
  float End = 0;
  Ref<Geometry> Geometry;
};

/// One range per entry, each starting where the one before ends.
std::vector<GeometryRange> BuildRanges(const std::vector<GeometryData>& segments);
/// The x-y length of a polyline.
float PathLength(const std::vector<Vector3>& points);

/// Holds a figure and samples it with its object's world placement: on a canvas, in screen pixels. The points stay
/// where they were sampled until the next `UpdateSegments`.
class GeometryContainer : public Component {
 public:
  std::vector<Ref<Geometry>> Objects;      ///< In tracing order.
  std::vector<GeometryData> SegmentsData;  ///< One entry per geometry that has a type, in order.
  bool UpdateSegmentsData = true;          ///< Samples again in the next frame.

  void UpdateSegments();

 private:
  void OnCreate() override { UpdateSegmentsData = true; }
  void OnEnable() override { UpdateSegments(); }
  void OnFirstFrame() override;
  void OnFrame() override;
  /// Once more, a frame after the start, when everything around has been placed.
  Routine SampleAgain();
};

namespace MathHelper {

inline constexpr float Eps = 1e-6f;

Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
/// 16..64, from the curve's local control points.
int GetCurveSegmentsCount(const Curve& curve);
Vector3 TransformPoint(Vector3 point, Quaternion rotation, Vector3 scale, Vector3 position);
/// Each component within 1e-6 of 0 becomes ±1e-6, keeping its sign (0 counts as positive).
Vector3 GetNonZeroVector(Vector3 point);
float GetNonZeroValue(float value);
/// Two points on the line through `a` at a right angle to `a - b`, one on either side.
std::array<Vector2, 2> GetPerpendiculars(Vector2 a, Vector2 b);
/// Whether `c` lies strictly on one side of the line through `b` and `a`.
bool HalfSpace(Vector2 a, Vector2 b, Vector2 c);
/// The signed distance along the line's direction from `linePoint` to the foot of `point`; 0 for a zero direction.
float NearestPointOnLine(Vector3 linePoint, Vector3 lineDir, Vector3 point);
/// The point of the segment nearest to `point`; `start` for a degenerate segment.
Vector3 NearestPointOnFiniteLine(Vector3 start, Vector3 end, Vector3 point);

}  // namespace MathHelper

}  // namespace orvessa::games
