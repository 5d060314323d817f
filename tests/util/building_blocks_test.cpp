/*
 * Pins down small helpers for lists, averages, countdowns, axes, rotations, lines and display
 * resolution, mostly by their results at the edges: missing weights, empty input, zero lengths,
 * opposite quaternions. The cases use a scene fixture, which gives them a log to search and frames
 * to step through. Expected values are worked out by hand or rebuilt from a known rotation.
 */
#include "platform/core/enum_names.h"
#include "platform/render/quality.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"
#include "util/countdown_controller.h"
#include "util/geometry/axis.h"
#include "util/geometry/coordinate_system.h"
#include "util/geometry/quaternion_extensions.h"
#include "util/geometry/vector_utils.h"
#include "util/list_extensions.h"
#include "util/performance_utils.h"
#include "util/windowed_vector3.h"

namespace orvessa::util {
namespace {

using test::Near;
using BuildingBlocks = test::SceneTest;

TEST_F(BuildingBlocks, WeightedPicksFollowTheirWeights) {
  const std::vector<int> items{0, 1, 2};
  // Weights are shares of their sum, and the two lists may differ in length. With {1, 3} the third
  // item has no weight and is not drawn; with {1, 0, 1, 2} the spare weight falls to the last
  // item, (1 + 2) / 4 = 0.75. A sum that is not positive, as in {0, -1}, gives the three items
  // equal chances.
  const std::pair<std::vector<float>, Vector3> cases[] = {{{1, 0, 0}, {1, 0, 0}},
                                                          {{1, 3}, {0.25f, 0.75f, 0}},
                                                          {{1, 0, 1, 2}, {0.25f, 0, 0.75f}},
                                                          {{0, -1}, Vector3::One() / 3}};
  for (const auto& [weights, expected] : cases) {
    Vector3 shares;
    for (int draw = 0; draw < 2000; ++draw) shares[ListExtensions::PickRandom(items, weights)] += 1.0f / 2000;
    // Over 2000 draws a share strays by about 0.01, so 0.05 leaves room for chance and still tells
    // the cases apart.
    EXPECT_THAT(shares, Near(expected, 0.05f));
  }
  EXPECT_EQ(ListExtensions::PickRandom(std::vector<std::string>{}), "");
}

TEST_F(BuildingBlocks, AWindowCountsUnwrittenSlotsAsZero) {
  WindowedVector3 window(3);
  window.Ingest({3, 0, 0});
  // The sum is divided by the full size from the start: 3 / 3 = 1. Three values later the 3 has
  // dropped out, and (6 + 9 + 12) / 3 = 9.
  EXPECT_EQ(window.Value().x, 1);
  for (const float x : {6.f, 9.f, 12.f}) window.Ingest({x, 0, 0});
  EXPECT_EQ(window.Value().x, 9);

  // A size below one acts as a window of one, which gives back the value just written.
  WindowedVector3 single(-5);
  single.Ingest({1, 2, 3});
  EXPECT_EQ(single.Value(), (Vector3{1, 2, 3}));
}

TEST_F(BuildingBlocks, ACountdownRoundsUpAndCanBeWoundBack) {
  CountdownController countdown(3, "Go");
  // 1.2 s of 3 leave 1.8, shown as 2, and a progress of 1.2 / 3 = 0.4.
  countdown.TickTime(1.2f);
  EXPECT_EQ(countdown.GetTimeString(), "2");
  EXPECT_FLOAT_EQ(countdown.Progress(), 0.4f);
  countdown.TickTime(5);
  EXPECT_EQ(countdown.GetTimeString(), "Go");
  EXPECT_EQ(countdown.Progress(), 1);
  countdown.TickTime(-4);
  EXPECT_FALSE(countdown.IsFinished());
  // A countdown of no length counts as done instead of dividing 0 by 0.
  EXPECT_EQ(CountdownController(0).Progress(), 1);
}

TEST_F(BuildingBlocks, EveryAxisTurnsOntoForward) {
  for (const Axis axis : EnumValues<Axis>()) {
    const Vector3 unit = AxisExtensions::Convert(axis);
    EXPECT_THAT(AxisExtensions::AsForward(axis) * unit, Near(Vector3::Forward())) << EnumName(axis);
    // Three different components make a mixed-up axis visible.
    EXPECT_EQ(AxisExtensions::GetAxisValue(axis, {1, 2, 3}), Dot(unit, {1, 2, 3}));
  }
}

TEST_F(BuildingBlocks, AModelWithItsOwnAxesLooksWhereItIsTold) {
  // A model that faces up, with its top towards the viewer.
  const Quaternion look =
      QuaternionExtensions::LookRotationWithCustomAxes(Vector3::Right(), Vector3::Up(), Vector3::Up(), Vector3::Back());
  // The front alone would leave the roll about it open, so the top is checked as well.
  EXPECT_THAT(look * Vector3::Up(), Near(Vector3::Right()));
  EXPECT_THAT(look * Vector3::Back(), Near(Vector3::Up()));
}

TEST_F(BuildingBlocks, AnUnexpectedCoordinateSystemIsNamedInAWarning) {
  // The accepted case runs first, while the log holds no such warning yet.
  WarnUnlessIs(CoordinateSystem::World, {CoordinateSystem::Camera, CoordinateSystem::World});
  EXPECT_FALSE(log.Has("Assuming"));
  WarnUnlessIs(CoordinateSystem::Image, {CoordinateSystem::Camera, CoordinateSystem::World});
  EXPECT_TRUE(log.Has("Assuming coordinate system of Camera, World but got Image. Expect errors."));
}

TEST_F(BuildingBlocks, TheTwistIsTrueAlsoNearTheIdentity) {
  using namespace QuaternionExtensions;
  for (const float swing : {0.0f, 0.1f, 40.0f}) {
    for (const float twist : {0.0f, 0.1f, -0.1f, 75.0f, -150.0f}) {
      const Quaternion q = Quaternion::AngleAxis(swing, Vector3::Right()) * Quaternion::AngleAxis(twist, Vector3::Up());
      // A twist of 0.1 degrees leaves w only about 4e-7 below 1, a few float steps, so an
      // arccosine of w could not reliably meet this tolerance. The axis has length 2 to show that
      // it need not be normalized.
      EXPECT_NEAR(GetAngleIn(q, {0, 2, 0}), twist, 1e-3);
      EXPECT_THAT(ToSwingTwist(q, Vector3::Up()).swing, Near(Quaternion::AngleAxis(swing, Vector3::Right())));
    }
  }
  EXPECT_EQ(GetAngleIn({1, 0, 0, 0}, Vector3::Up()), 0) << "a half turn across the axis has no twist";
  // A quaternion and its negative are the same rotation, so the sign must not count as distance.
  EXPECT_EQ(AngleDistanceTo({}, {0, 0, 0, -1}), 0);
  EXPECT_FLOAT_EQ(AngleDistanceTo({}, {1, 0, 0, 0}), 1);
}

TEST_F(BuildingBlocks, ClosestPointsOnLines) {
  using namespace VectorUtils;
  EXPECT_EQ(GetClosestPointOnFiniteLine({5, 1, 0}, {}, {2, 0, 0}), (Vector3{2, 0, 0}));
  EXPECT_EQ(GetClosestPointOnInfiniteLine({5, 1, 0}, {}, {2, 0, 0}), (Vector3{5, 0, 0}));
  // The last two arguments are points on the line. When they coincide there is no direction, and
  // the point itself is the answer.
  EXPECT_EQ(GetClosestPointOnInfiniteLine({5, 1, 0}, Vector3::One(), Vector3::One()), Vector3::One());
}

TEST_F(BuildingBlocks, ProfilesScaleTheNativeResolution) {
  Device::SetScreenSize({1080, 2340});
  // Starting from another profile proves that the controller's first frame is what switches to
  // Medium.
  PerformanceUtils::ConfigureFor(PerformanceProfile::Low);
  Scene::Create("Profile").Add<PerformanceController>().profile = PerformanceProfile::Medium;
  Step();
  EXPECT_EQ(PerformanceUtils::CurrentResolution(), (Vector2Int{540, 1170}));
  EXPECT_EQ(QualitySettings::Get().targetFrameRate, 30);
  EXPECT_TRUE(log.Has("PerformanceUtils: Set performance profile Medium"));

  // A height of 0 brings back the native size.
  PerformanceUtils::SetResolutionByHeight(0);
  EXPECT_EQ(PerformanceUtils::CurrentResolution(), (Vector2Int{1080, 2340}));
  Device::SetScreenSize({720, 1280});
  // On this smaller screen Medium no longer scales down, while 1080 x 2340 was halved above.
  EXPECT_EQ(PerformanceUtils::GetResolution(PerformanceProfile::Medium), 1);
}

}  // namespace
}  // namespace orvessa::util
