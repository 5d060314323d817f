/*
 * Measures points along spline paths and moves a follower over connected splines. A follower's
 * position is a share of its spline or a distance in world units, and switching the mode converts
 * the number while the ship stays in place.
 */
#include "platform/animation/spline/spline.h"

#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using Splines = SceneTest;

TEST(SplinePaths, DistanceIsMeasuredAlongTheCurve) {
  std::vector<Vector3> ring;
  for (int i = 0; i < 16; ++i) ring.push_back(Quaternion::Euler(0, 22.5f * i, 0) * Vector3{0, 0, 10});
  const SplinePath circle(ring, true);
  EXPECT_NEAR(circle.Length(), 20 * kPi, 0.05);
  // A closed path wraps, so -0.75 of the length is the same place as +0.25, a quarter turn from
  // the start.
  EXPECT_THAT(circle.PointAt(circle.Length() * -0.75f), Near(Vector3{10, 0, 0}, 1e-3f));
  EXPECT_THAT(circle.DirectionAt(0), Near(Vector3::Right()));

  const SplinePath uneven(std::vector<Vector3>{{}, {3, 0, 0}, {10, 0, 0}}, false);
  // The points are 3 and 7 apart, yet equal distances must give equal steps.
  for (const float distance : {1.0f, 5.0f, 9.0f}) EXPECT_NEAR(uneven.PointAt(distance).x, distance, 0.01);
  EXPECT_THAT(uneven.PointAt(99), Near(Vector3{10, 0, 0}));
  EXPECT_EQ(SplinePath(std::vector<Vector3>(2, {1, 2, 3}), true).PointAt(4), (Vector3{1, 2, 3}));
}

TEST_F(Splines, AFollowerKeepsItsPlaceThroughModeChangesEditsAndConnections) {
  Spline& entry =
      Scene::Create("Entry").SetEulerAngles({0, 90, 0}).SetLocalScale(2).Add<Spline>({.points = {{}, {0, 0, 5}}});
  entry.followUp = Scene::Create("Climb").SetPosition({10, 0, 0}).Add<Spline>({.points = {{}, {0, 4, 0}}});
  SceneObject& ship = Scene::Create("Ship");
  SplineFollower& follower = ship.Add<SplineFollower>().SetSpline(entry).SetPosition(0.3f);
  EXPECT_THAT(ship.Position(), Near(Vector3{3, 0, 0}));
  EXPECT_THAT(ship.Forward(), Near(Vector3::Right()));

  EXPECT_NEAR(follower.SetMode(SplineFollower::Mode::WorldUnits).Position(), 3, 1e-4);
  EXPECT_EQ(follower.CurrentMode(), SplineFollower::Mode::WorldUnits);
  follower.SetPosition(12);
  // Without leave to continue, the follower stops at the end of the spline. With it, the 2 units
  // left over are spent on the follow-up.
  EXPECT_THAT(ship.Position(), Near(Vector3{10, 0, 0}));
  follower.continuesOnFollowUp = true;
  Step();
  EXPECT_THAT(ship.Position(), Near(Vector3{10, 2, 0}));
  EXPECT_EQ(follower.FollowedSpline().Get(), &entry) << "the position is still measured on the first spline";
  // The entry is now 20 units long, so position 12 lies on it again, and 12 / 20 gives the share
  // of 0.6 below.
  entry.SetPoint(1, {0, 0, 10});
  Step();
  EXPECT_THAT(ship.Position(), Near(Vector3{12, 0, 0}));

  // Back to a share, as when the view enters an orbit: the same place reads as a share of the longer spline.
  EXPECT_NEAR(follower.SetMode(SplineFollower::Mode::Fraction).Position(), 0.6f, 1e-4);
  follower.SetSpline(*entry.followUp).SetPosition(0.5f);
  EXPECT_THAT(ship.Position(), Near(Vector3{10, 2, 0}));
  EXPECT_NEAR(follower.SetMode(SplineFollower::Mode::WorldUnits).Position(), 2, 1e-4);
}

}  // namespace
}  // namespace orvessa::test
