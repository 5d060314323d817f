/*
 * Builds a small minimap by hand, with a fill bar, a path, a ship and a holder for waypoints, and
 * checks how they move together. Progress sets how far up the bar the path reaches, the stage
 * count decides which waypoints stand along it, and a click reports a waypoint's index. The ship
 * then flies along the same path to the waypoint it is sent to.
 */
#include "screens/home/home_minimap.h"

#include "platform/ui/rect_transform.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::screens {
namespace {

using test::Near;

class Minimap : public test::SceneTest {
 protected:
  Minimap() {
    map.fillBar = root.AddChild("Fill").Add<Image>();
    // At 500 high, a progress of 0.6 must put the path's end at 300, away from the 100 it starts
    // with.
    RectOf(*map.fillBar).SetSizeDelta({40, 500});
    map.spline = root.AddChild("Path").Add<Spline>(Spline::Settings{.points = {{0, 0, 0}, {0, 100, 0}}});
    map.shipImageContainer = root.AddChild("Ship");
    map.shipImageContainer->Add<SplineFollower>().SetSpline(map.spline);
    map.shipImageContainer->AddChild("Icon");
    map.waypointContainer = root.AddChild("Waypoints");
    map.waypoint = [](SceneObject& point) {
      point.Add<MinimapWaypointComponent>();
      point.Add<SplineFollower>();
    };
    map.OnFlyToIndex = [this](int index) { flights.push_back(index); };
    Step();
  }
  std::vector<float> WaypointPositions() const {
    std::vector<float> positions;
    for (const auto& point : map.Waypoints()) positions.push_back(point->Object().Get<SplineFollower>().Position());
    return positions;
  }
  SplineFollower& Icon() const { return map.shipImageContainer->Get<SplineFollower>(); }
  /// How far the icon has turned from forward, 0 to 180 degrees.
  float IconAngle() const {
    // The icon's own x axis is rotated and measured in the xy plane, and abs makes turns to either
    // side count alike: a nose at (0, -1) gives 90.
    const Vector3 nose = map.shipImageContainer->Child(0).LocalRotation() * Vector3{1, 0, 0};
    return std::abs(std::atan2(nose.y, nose.x)) * 180 / std::numbers::pi_v<float>;
  }

  SceneObject& root = Scene::Create("Minimap");
  GamifiedUserHomeMinimapComponent& map = root.Add<GamifiedUserHomeMinimapComponent>();
  std::vector<int> flights;
};

TEST_F(Minimap, AWaypointForEveryStageButTheLastAlongAPathUpToTheFill) {
  struct Case {
    int stages;
    std::vector<float> positions;
  };
  map.UpdateProgress(0.6f);
  // Waypoint i of n stages stands at i / (n - 2), so 5 stages give thirds. Two stages leave a
  // single waypoint at 0, where that division would be by zero, and fewer leave none.
  for (const Case& c : {Case{5, {0, 1 / 3.0f, 2 / 3.0f, 1}}, Case{3, {0, 1}}, Case{2, {0}}, Case{1, {}}, Case{0, {}}}) {
    map.UpdateSpline(c.stages);
    Step();
    EXPECT_THAT(WaypointPositions(), testing::Pointwise(testing::FloatNear(1e-6f), c.positions)) << c.stages;
    EXPECT_EQ(map.waypointContainer->ChildCount(), static_cast<int>(c.positions.size())) << "the old ones are gone";
    for (size_t i = 0; i < map.Waypoints().size(); ++i) {
      EXPECT_EQ(map.Waypoints()[i]->Index, static_cast<int>(i));
      EXPECT_EQ(map.Waypoints()[i]->Object().Get<SplineFollower>().FollowedSpline().Get(), map.spline.Get());
    }
  }
  EXPECT_THAT(map.spline->Points().at(1), Near(Vector3{0, 300, 0})) << "the fill's 0.6 of its 500 high bar";

  map.UpdateSpline(4);
  map.Waypoints()[2]->OnClicked();
  map.Waypoints()[0]->OnClicked();
  EXPECT_EQ(flights, (std::vector<int>{2, 0}));
}

TEST_F(Minimap, TheShipFliesToAWaypointAtASteadyPaceAndTurnsTheWayItFlies) {
  map.UpdateSpline(4);  // Waypoints at 0, 0.5 and 1.
  map.MoveShip(1);
  RunFor(0.25);
  EXPECT_NEAR(Icon().Position(), 0.25f, 0.02f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Icon().Position(), 0.5f);
  // Four stages made waypoints 0 to 2, so 3 and -1 lie just past either end.
  map.MoveShip(3);
  map.MoveShip(-1);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Icon().Position(), 0.5f) << "beyond the waypoints nothing moves";
  map.MoveShip(0);
  RunFor(0.25);
  EXPECT_NEAR(Icon().Position(), 0.25f, 0.02f) << "back down as fast";

  map.TurnBackwards();
  RunFor(0.1);
  EXPECT_GT(IconAngle(), 10.0f);
  EXPECT_LT(IconAngle(), 170.0f);
  RunFor(0.2);
  EXPECT_NEAR(IconAngle(), 180, 0.1f);
  // No frame runs between hiding and the last check, so the icon must lose its half turn at once,
  // not by turning back.
  map.Show(false);
  EXPECT_FALSE(root.IsActiveSelf());
  map.Show(true);
  EXPECT_TRUE(root.IsActiveSelf());
  EXPECT_NEAR(IconAngle(), 0, 1e-3f) << "shown again, the icon points forward";
}

}  // namespace
}  // namespace orvessa::screens
