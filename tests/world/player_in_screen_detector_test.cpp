/*
 * Checks a detector that reads shoulder positions from pose results, moves a camera to suit and
 * times how long the framing stays good.
 */
#include "world/scene/player_in_screen_detector.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "support/pose_results.h"
#include "world/world_test.h"

namespace orvessa::world {

namespace {

using PlayerInScreenDetectorTest = WorldTest;

TEST_F(PlayerInScreenDetectorTest, TheCameraComesCloserWithTheShouldersAndGoodFramingIsTimed) {
  SceneObject& camera = Scene::Create("Camera").SetPosition({0, 2, 0});
  auto& detector = Make<PlayerInScreenDetector>([&](auto& made) {
    // Manual registration leaves the messages made here as the ones the detector handles.
    made.eventRegistrationMode = engine::RegistrationMode::Manual;
    made.max.x = 1;
    made.minRatio.x = 0.1f;
    made.maxRatio.x = 0.9f;
    made.maxCamDist = 10;
    // Two samples are kept, so a change of width takes two sightings to replace the old ones.
    made.maxSamplesCnt = 2;
    made.xToZCurve = Curve::Constant(1);
    made.camera = camera;
  });
  // The shoulders are put evenly either side of the middle, 2 away from the camera's plane.
  const auto see = [&](float halfWidth) {
    engine::KeyPointPose2dResult result;
    result.SetCamera(test::PlainCamera());
    result.SetLandmarks(test::BlockAt(
        {{detector.leftJDef, {-halfWidth, 0, 2}}, {detector.rightJDef, {halfWidth, 0, 2}}}, {.score = 1}));
    result.MutableRelevantObjectIndices() = {0};
    detector.OnPublicEvent(*test::Delivered(result));
  };
  see(0.1f);
  RunFor(1);
  // One sample is not enough to move the camera.
  EXPECT_EQ(camera.Position().z, 0);
  see(0.1f);
  RunFor(3);
  EXPECT_NEAR(detector.TimeInGoodRange(), 3, 0.01f);
  EXPECT_LT(camera.Position().z, -2);

  see(1);
  see(1);
  RunFor(1);
  // Shoulders this wide leave the good range, which sets the timer back to zero.
  EXPECT_EQ(detector.TimeInGoodRange(), 0);
  EXPECT_THAT(camera.Position(), Near(Vector3{0, 2, -1}, 0.01f));
}

}  // namespace

}  // namespace orvessa::world
