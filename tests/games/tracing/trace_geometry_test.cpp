/*
 * Lines, curves and dots are placed under a scaled and moved figure, and the tests check the world
 * points the container samples from them. These samples are then turned into ranges of length
 * along the whole figure. The last test takes the geometric helpers one by one, mostly at their
 * edges: points beyond a line's end, lines without length and zero vectors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "games/tracing/trace_geometry.h"
#include "platform/scene/scene.h"
#include "support/scene_test.h"

namespace orvessa::games {
namespace {

using namespace ::testing;
using TraceGeometryTest = test::SceneTest;

// The geometry becomes a child of the container's object, but it is sampled only because it is
// also listed in Objects. That list sets the order of the segments.
template <class G>
G& AddGeometry(GeometryContainer& container, Vector3 start, Vector3 end) {
  G& geometry = container.Object().AddChild("Geometry").Add<G>();
  geometry.Start = start;
  geometry.End = end;
  container.Objects.push_back(geometry);
  return geometry;
}

TEST_F(TraceGeometryTest, AFigureIsSampledInOrderAndSkipsWhatHasNoType) {
  // The figure starts inactive so that its geometries are all in place when activation samples
  // them for the first time.
  SceneObject& figure = Scene::Create("Figure", false);
  figure.SetPosition({10, 20, 0}).SetLocalScale(2);
  auto& container = figure.Add<GeometryContainer>();
  AddGeometry<Line>(container, {0, 0, 0}, {1, 0, 0});
  // A plain Geometry and an empty entry give no segment, so six entries leave four segments and
  // the indices shift: the large curve is entry 4 but segment 2.
  AddGeometry<Geometry>(container, {0, 0, 0}, {1, 0, 0});
  container.Objects.push_back({});
  auto& point = AddGeometry<Curve>(container, {1, 1, 0}, {1, 1, 0});
  // With all four points in one place the curve has no length, yet it still gets 17 points.
  point.StartTangent = point.EndTangent = {1, 1, 0};
  auto& large = AddGeometry<Curve>(container, {0, 0, 0}, {20, 0, 0});
  AddGeometry<Dot>(container, {3, 3, 0}, {3, 3, 0});
  figure.SetActive(true);

  ASSERT_THAT(container.SegmentsData, SizeIs(4));
  EXPECT_THAT(container.SegmentsData[0].Points, ElementsAre(Vector3{10, 20, 0}, Vector3{12, 20, 0}));
  EXPECT_THAT(container.SegmentsData[1].Points, SizeIs(17));
  EXPECT_EQ(container.SegmentsData[2].Object.Get(), &large);
  EXPECT_THAT(container.SegmentsData[2].Points, SizeIs(65));
  EXPECT_EQ(container.SegmentsData[2].Points.front(), (Vector3{10, 20, 0}));
  // The local end at 20 is doubled by the scale and moved by 10, which makes 50.
  EXPECT_EQ(container.SegmentsData[2].Points.back(), (Vector3{50, 20, 0}));
  // A dot yields its point twice, so it has a start and an end like any other segment: 3 x 2 + 10
  // = 16 and 3 x 2 + 20 = 26.
  EXPECT_THAT(container.SegmentsData[3].Points, ElementsAre(Vector3{16, 26, 0}, Vector3{16, 26, 0}));

  // The points stay where they were sampled until the container samples again: after its first two frames.
  Step(2);
  figure.SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(container.SegmentsData[0].Points[0], (Vector3{10, 20, 0}));
  container.UpdateSegmentsData = true;
  Step();
  EXPECT_EQ(container.SegmentsData[0].Points[0], (Vector3{0, 0, 0}));
  const auto ranges = BuildRanges(container.SegmentsData);
  ASSERT_THAT(ranges, SizeIs(4));
  // Ranges are measured in world units: the line of length 1 is 2 long at this scale. Segments
  // without length, the second and the fourth, start and end at the same distance.
  EXPECT_EQ(ranges[0].End, 2);
  EXPECT_EQ(ranges[1].Start, 2);
  EXPECT_EQ(ranges[1].End, 2);
  EXPECT_GT(ranges[2].End, 42);  // The curve bows out on its way.
  EXPECT_EQ(ranges[3].Start, ranges[2].End);
  EXPECT_EQ(ranges[3].End, ranges[2].End);
}

TEST_F(TraceGeometryTest, AFlatContainerKeepsTheOtherAxes) {
  SceneObject& figure = Scene::Create("Figure", false);
  // A scale of zero would fold the x axis away. It is replaced by a millionth, so -2 becomes -2e-6
  // and the points stay distinct.
  figure.SetLocalScale({0, 1, 1});
  auto& container = figure.Add<GeometryContainer>();
  AddGeometry<Line>(container, {-2, 0, 0}, {3, 4, 0});
  figure.SetActive(true);
  const auto& points = container.SegmentsData.at(0).Points;
  EXPECT_FLOAT_EQ(points[0].x, -2e-6f);
  EXPECT_FLOAT_EQ(points[1].x, 3e-6f);
  EXPECT_EQ(points[1].y, 4);
}

TEST_F(TraceGeometryTest, TheHelpersMeasureAsTheTracingExpects) {
  using namespace MathHelper;
  EXPECT_EQ(NearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {-3, 2, 0}), (Vector3{0, 0, 0}));
  EXPECT_EQ(NearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {9, 2, 0}), (Vector3{4, 0, 0}));
  EXPECT_EQ(NearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {1, 2, 0}), (Vector3{1, 0, 0}));
  // A line without length has no direction to project on, so its start is the answer.
  EXPECT_EQ(NearestPointOnFiniteLine({1, 1, 0}, {1, 1, 0}, {5, 5, 0}), (Vector3{1, 1, 0}));
  // The result is a signed distance from the first point along the direction. The point lies 3
  // against it, and the direction's length of 2 does not scale the result; a zero direction gives
  // 0.
  EXPECT_EQ(NearestPointOnLine({1, 0, 0}, {-2, 0, 0}, {4, 1, 0}), -3);
  EXPECT_EQ(NearestPointOnLine({1, 0, 0}, {}, {4, 1, 0}), 0);

  // Ahead of the current point (0, 0) on the way to the next one (1, 0).
  const auto [a, b] = GetPerpendiculars({0, 0}, {1, 0});
  // Only the way forward counts: a y of 3 changes nothing, while the sign of x decides.
  EXPECT_TRUE(HalfSpace(a, b, {0.5f, 3}));
  EXPECT_FALSE(HalfSpace(a, b, {-0.5f, 3}));
  EXPECT_THAT(GetPerpendiculars({2, 2}, {2, 2}), ElementsAre(Vector2{2, 2}, Vector2{2, 2}));

  // Zero counts as positive, a tiny negative number keeps its sign, and larger components pass
  // unchanged.
  EXPECT_EQ(GetNonZeroVector({0, -0.0000001f, 3}), (Vector3{1e-6f, -1e-6f, 3}));
  Curve curve;
  curve.Start = {0, 0, 0};
  curve.End = {5, 0, 0};
  // The tangents are points, not directions. The squared distances are 9 from the start to its
  // tangent, 25 from start to end, 34 from the end to its tangent and 0 between the two tangents.
  curve.StartTangent = {0, 3, 0};
  curve.EndTangent = {0, 3, 0};
  // Half of 9 + 25 + 34 + 0.
  EXPECT_EQ(GetCurveSegmentsCount(curve), 34);
}

}  // namespace
}  // namespace orvessa::games
