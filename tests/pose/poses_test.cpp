/*
 * Builds pose results in code, passes most of them through Delivered, and compares what the poses
 * then answer with values that can be worked out by hand. The fixture's body result supplies one
 * nose and the camera shared by the conversion tests. From there InCoordinates carries a pose into
 * World, Image or Screen space, and mirroring yields further poses that can be converted in turn.
 * Later tests turn to the camera itself: its matrices, tilt and picture rotation. Screen size and
 * device orientation are global state, so the tests that depend on particular values set them
 * first.
 */
#include "engine/geometry/rotation_helpers.h"
#include "engine/geometry/transform_utils.h"
#include "engine/geometry/transform_utils_2d.h"
#include "engine/messages/all.h"
#include "pose/containers/debug_landmarks_container.h"
#include "support/math_matchers.h"
#include "support/pose_results.h"
#include "support/scene_test.h"

namespace orvessa::pose {
namespace {

using enum LandmarkDefinition;
using namespace test;
using engine::Rotation;
using ::testing::ElementsAre;

// With this flag the side comes from each object's handedness, so the single name UnknownThumbTip
// can serve hands of different sides.
constexpr auto kSideInHeader = engine::LandmarkMetadataFlag::PerObjectHandedness;

class Poses : public SceneTest {
 protected:
  // Must stay declared before camera, which refers into this result, because members are
  // initialised in declaration order. Once body is reset, camera may no longer be used.
  std::shared_ptr<const engine::KeyPointPose3dResult> body = Delivered(BodyResult({{Nose, {0.2f, 0.1f, 2}}}));
  const engine::DeviceCamera& camera = *body->Camera();
};

TEST_F(Poses, BytesBecomeWorldImageAndScreenPositions) {
  Device::SetScreenSize({640, 480});
  Device::SetOrientation(Orientation::Portrait);
  const auto nose = [&](CoordinateSystem system) {
    return (*body)[0].InCoordinates(system, camera)->GetPosition(Nose);
  };
  // The nose was given at depth 2. It reads -2 in Camera space and 2 again in World, while x and y
  // stay as they are.
  EXPECT_THAT(nose(CoordinateSystem::Camera), Near(Vector3{0.2f, 0.1f, -2}));
  EXPECT_THAT(nose(CoordinateSystem::World), Near(Vector3{0.2f, 0.1f, 2}));
  // The numbers fit a focal length of 500 and a centre of (320, 240): 320 + 500 * 0.2 / 2 = 370,
  // and 240 - 500 * 0.1 / 2 = 215, since image y grows downwards.
  EXPECT_THAT(nose(CoordinateSystem::Image), Near(Vector3{370, 215, 1}));
  EXPECT_THAT(engine::TransformUtils2d::CameraToImageCoordinates({0.2f, 0.1f, -2}, camera), Near(Vector3{370, 215, 1}));

  const auto image = (*body)[0].InCoordinates(CoordinateSystem::Image, camera);
  // Both axes are counted from the opposite edge, starting at the last pixel: 639 - 370 = 269 and
  // 479 - 215 = 264.
  EXPECT_THAT(image->ImageToScreenCoordinates(camera, 640, 480, Orientation::Portrait)->GetPosition(Nose),
              Near(Vector3{269, 264, 0}, 1e-3f));
  EXPECT_THAT(nose(CoordinateSystem::Screen).XY(), Near(camera.ImageToScreenCoordinates({370, 215}), 1e-3f));
}

TEST_F(Poses, AConversionIsMadeOnceAndAnUndefinedOneAnswersThePoseItself) {
  const auto world = (*body)[0].InCoordinates(CoordinateSystem::World, camera);
  // A default camera would give other numbers if it were used. Getting the same pointer back shows
  // that the stored World pose is returned whatever camera the second call brings.
  EXPECT_EQ((*body)[0].InCoordinates(CoordinateSystem::World, engine::DeviceCamera()), world);
  // A World pose can't be converted to these targets and answers with itself. Asking twice while
  // expecting one error per message shows that the failed attempt is remembered too.
  for (int twice = 0; twice < 2; ++twice) {
    for (const auto target : {CoordinateSystem::Image, CoordinateSystem::Screen, CoordinateSystem::Camera}) {
      EXPECT_EQ(world->InCoordinates(target, camera), world);
    }
  }
  EXPECT_EQ(log.TakeErrors("C: Require coordinates to be in Camera space, but got World"), 1);
  EXPECT_EQ(log.TakeErrors("C: Require coordinates to be in Screen, Camera, or Image space, but got World"), 1);
  EXPECT_EQ(log.TakeErrors("C: Require target Coordinates to be in Screen or World space, but got Camera"), 1);

  // Unlike the conversions above, this one only warns about the wrong space and carries on.
  world->CameraToModelCoordinates();
  EXPECT_TRUE(log.Has("Assuming coordinate system of Camera but got World. Expect errors."));

  // Releasing the result must leave world as the sole owner. A pose that stored an owning pointer
  // to itself after a refused conversion would hold the count above 1.
  body.reset();
  EXPECT_EQ(world.use_count(), 1) << "no cache keeps the pose alive";
  EXPECT_THAT(world->GetPosition(Nose), Near(Vector3{0.2f, 0.1f, 2}));
}

TEST_F(Poses, MirroringKeepsTheCoordinateSystem) {
  // Mirroring comes before the conversion here. Depth still goes from -2 to 2, so the mirrored
  // pose must have kept Camera as its system.
  const auto upsideDown = (*body)[0].MirrorVertically()->InCoordinates(CoordinateSystem::World, camera);
  EXPECT_THAT(upsideDown->GetPosition(Nose), Near(Vector3{0.2f, -0.1f, 2}));
  EXPECT_THAT(upsideDown->MirrorHorizontally()->GetPosition(Nose), Near(Vector3{-0.2f, -0.1f, 2}));
}

TEST_F(Poses, OnlyRelevantPersonsAreListedInTheirOrder) {
  const LandmarkDefinition names[] = {Nose};
  LandmarksBuilder builder(names);
  for (const int person : {0, 1, 2}) builder.AddObject({.label = person}).Set(Nose, Vector3::Right() * person, 0.5f);
  engine::KeyPointPose2dResult result;
  result.SetCamera(PlainCamera());
  result.SetLandmarks(builder.Build());
  // Three objects are present, but no index has been marked relevant yet, so there are no poses.
  EXPECT_FALSE(Delivered(result)->HasPoses());

  // Poses follow the order of this list and not that of the landmark objects: pose 0 is person 2,
  // and person 1 is left out.
  result.MutableRelevantObjectIndices() = {2, 0};
  const auto two = Delivered(result);
  ASSERT_EQ(two->Poses().size(), 2u);
  EXPECT_EQ((*two)[0].PersonId(), 2);
  EXPECT_EQ((*two)[1].PersonId(), 0);
  // The threshold is exclusive. A score of 0.5 passes 0.49 but not 0.5 itself.
  EXPECT_EQ((*two)[0].TryGetPosition(Nose, 0.49f), (Vector3{2, 0, 0}));
  EXPECT_EQ((*two)[0].TryGetPosition(Nose, 0.5f), std::nullopt);
  EXPECT_THROW((*two)[2], std::out_of_range);

  // With three objects the valid indices run from 0 to 2, so these two values lie just beyond
  // either end.
  for (const int outside : {3, -1}) {
    result.MutableRelevantObjectIndices() = {outside};
    EXPECT_THROW(Delivered(result)->Poses(), std::out_of_range);
  }
}

TEST_F(Poses, AResultWithoutItsCameraMatricesIsRefused) {
  auto result = BodyResult({});
  // Each step removes more from the same message. One element short gives out_of_range. Clearing
  // the camera pose then gives MissingFieldError although the view matrix is still short, so the
  // missing pose is noticed first.
  result.MutableCamera().MutableViewMatrix().MutableM().pop_back();
  EXPECT_THROW(Delivered(result), std::out_of_range);
  result.MutableCamera().ClearCameraPose();
  EXPECT_THROW(Delivered(result), engine::MissingFieldError);
  result.ClearCamera();
  EXPECT_THROW(Delivered(result), engine::MissingFieldError);
  EXPECT_THROW(Delivered(engine::ExtrapolatedBallLocation()), engine::MissingFieldError);
}

TEST_F(Poses, AHandAnswersToItsOwnSideAndToSideFreeNames) {
  const LandmarkDefinition names[] = {UnknownThumbTip};
  LandmarksBuilder builder(names, kSideInHeader);
  // Set takes the landmark's index within names here, so 0 is UnknownThumbTip for both hands. The
  // x values 1 and 2 tell the hands apart.
  builder.AddObject({.handedness = Handedness::Unknown}).Set(0, {1, 0, 0});
  builder.AddObject({.handedness = Handedness::Right}).Set(0, {2, 0, 0});
  engine::HandPoseResult result;
  result.SetHandsLandmarks(builder.Build());
  result.MutableRelevantObjectIndices() = {1};

  // Hands() lists both objects even though index 1 alone is marked relevant.
  EXPECT_EQ(result.Hands().size(), 2u);
  EXPECT_FALSE(result.HasLeftHand());
  const auto right = result.RightHand();
  // The right hand answers to the side-free name and to its own side's name, but not to the left
  // one. Mirroring its handedness swaps the names and leaves x at 2.
  EXPECT_EQ(right->GetPosition(UnknownThumbTip).x, 2);
  EXPECT_EQ(right->GetPosition(RightThumbTip, 0.5f).x, 2);
  EXPECT_EQ(right->TryGetPosition(LeftThumbTip), std::nullopt);
  EXPECT_EQ(right->MirrorHandedness()->GetPosition(LeftThumbTip).x, 2);
  EXPECT_THAT(right->GetIncludedLandmarks(), ElementsAre(RightThumbTip));
  // The hand of unknown side lists its landmark under the left name, yet HasLeftHand() is false
  // for the result.
  EXPECT_THAT(result[0].GetIncludedLandmarks(), ElementsAre(LeftThumbTip));
}

TEST_F(Poses, AHolisticPoseAsksHandsBeforeTheBody) {
  auto sent = HolisticResult({{LeftWrist, {1, 0, 2}}, {Nose, {0, 1, 2}}});
  // The left wrist now exists twice, at x = 1 in the body and x = 1.5 in the hand, so a lookup
  // reveals which part was asked first.
  sent.MutablePoseGroupsInCameraCoordinates()[0].SetLeftHandLandmarks(
      BlockAt({{LeftWrist, {1.5f, 0, 2}}}, {.handedness = Handedness::Left, .score = 0.6f}));
  const auto result = Delivered(sent);
  const auto world = result->GetPosesIn(CoordinateSystem::World).at(0);

  // Equal pointers show that the World poses are built once and then reused. For Camera the list
  // points at the stored pose itself.
  EXPECT_EQ(world, result->GetPosesIn(CoordinateSystem::World)[0]);
  EXPECT_EQ(result->GetPosesIn(CoordinateSystem::Camera)[0].get(), &(*result)[0]);
  EXPECT_EQ(world->GetPosition(LeftWrist), (Vector3{1.5f, 0, 2}));
  // Included landmarks are joined part by part without removing duplicates, hence LeftWrist from
  // the hand and again from the body.
  EXPECT_THAT(world->GetIncludedLandmarks(), ElementsAre(LeftWrist, LeftWrist, Nose));
  EXPECT_EQ(world->GetScore(Nose), 1);
  EXPECT_TRUE(world->HasLeftHandWith(0.5f));
  // The hand's score of 0.6 must exceed the threshold, so asking for 0.6 fails while 0.5 succeeds.
  EXPECT_FALSE(world->HasLeftHandWith(0.6f) || world->HasFaceHandWith(0));

  // One call negates x and the other swaps the side names. Both are needed for a mirrored person:
  // the left wrist at 1.5 becomes a right wrist at -1.5.
  const auto mirrored = world->MirrorHorizontally()->MirrorHandedness();
  EXPECT_EQ(mirrored->CoordinateSystem(), CoordinateSystem::World);
  EXPECT_FALSE(mirrored->HasLeftHand());
  EXPECT_EQ(mirrored->RightHand()->GetPosition(RightWrist), (Vector3{-1.5f, 0, 2}));

  engine::HolisticPosePrediction own = (*result)[0];
  EXPECT_EQ(own.GetPosition(LeftWrist).x, 1.5f);
  // Without the hand, the lookup falls through to the body's wrist at x = 1.
  own.DropLeftHand();
  EXPECT_EQ(own.GetPosition(LeftWrist).x, 1);
}

TEST_F(Poses, AUnionTransformsEachOfItsParts) {
  const auto byHand =
      std::make_shared<DebugLandmarksContainer>(DebugLandmarksContainer::Positions{{LeftKnee, {1, 2, 3}}});
  // A null part is accepted and skipped, so callers may pass a hand or body that is absent.
  const LandmarksUnion both(CoordinateSystem::Camera, {nullptr, byHand, body->Poses()[0]});
  const auto changed = both.InCoordinates(CoordinateSystem::World, camera)->MirrorHorizontally()->MirrorHandedness();
  // The debug container's z stays 3 through the World conversion, while the nose goes from -2 to
  // 2. Its x is negated and the knee changes side like any other part.
  EXPECT_EQ(changed->GetPosition(RightKnee), (Vector3{-1, 2, 3}));
  EXPECT_THAT(changed->GetPosition(Nose), Near(Vector3{-0.2f, 0.1f, 2}));
  // The left name is gone after the swap, and a landmark that no part knows scores 0.
  EXPECT_EQ(changed->GetScore(LeftKnee), 0);
}

TEST_F(Poses, PresenceReasonsAnswerEachQuestion) {
  using enum engine::PoseNotFoundReason;
  // Found, close enough, far enough, torso, legs, complete.
  const std::pair<engine::PoseNotFoundReason, std::string> cases[] = {{None, "111111"},
                                                                      {NotFound, "000000"},
                                                                      {TooFar, "101111"},
                                                                      {TooClose, "110111"},
                                                                      {TorsoAndLegsNotVisible, "111000"},
                                                                      {TorsoNotVisible, "111010"},
                                                                      {LegsNotVisible, "111100"}};
  // Each digit is one question in the order listed above. TorsoNotVisible, for example, reads
  // 111010: found and at a good distance, torso missing, legs visible, therefore not complete.
  for (const auto& [reason, expected] : cases) {
    engine::PosePresenceResult result;
    result.MutablePosePresenceUpdates().emplace_back().SetReason(reason);
    EXPECT_EQ(fmt::format("{:d}{:d}{:d}{:d}{:d}{:d}", result.AnyPoseFound(), result.AnyPoseCloseEnough(),
                          result.AnyPoseFarEnough(), result.AnyTorsoVisible(), result.AnyLegsVisible(),
                          result.AnyPoseCompletelyVisible()),
              expected);
  }
}

TEST_F(Poses, PostProcessingKeepsPoseAndViewInverse) {
  const Matrix4x4 pose = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3::One());
  engine::DeviceCamera moved = PlainCamera();
  moved.SetCameraPose(engine::Float4x4(pose));
  moved.SetViewMatrix(engine::Float4x4(pose.Inverse()));
  moved.PostProcess();
  const engine::DeviceCamera copy = moved;

  // PostProcess flips the depth axis of the pose, 3 to -3. The view matrix has to change in step,
  // or their product would no longer return (4, 5, 6) unchanged.
  EXPECT_EQ(copy.CameraPose()->ToMatrix4x4().Position(), (Vector3{1, 2, -3}));
  EXPECT_THAT((*copy.ViewMatrix() * *copy.CameraPose()).MultiplyPoint({4, 5, 6}), Near(Vector3{4, 5, 6}));
  // The camera's origin maps to zero although the camera stands at (1, 2, -3), so its position is
  // not added.
  EXPECT_EQ(engine::TransformUtils::CameraToWorldCoordinates({}, copy), Vector3{});
  // Half the picture over the focal length gives half the angle: 2 * atan(320 / 500) = 65.24 and 2
  // * atan(240 / 500) = 51.28 degrees.
  EXPECT_THAT(copy.FieldOfView(), Near(Vector2{65.24f, 51.28f}, 0.01f));
}

TEST_F(Poses, TiltCorrectionMirrorsPitchAndForTheFrontLensRoll) {
  engine::DeviceCamera tilted = PlainCamera();
  tilted.SetViewMatrix(engine::Float4x4(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 5)).Inverse()));
  // The view matrix is the inverse of the camera's rotation (10, 20, 5). Pitch changes sign for
  // both lenses, roll only until the lens is set to Back.
  EXPECT_THAT(tilted.GetTiltCorrection(), Near(Quaternion::Euler(-10, 20, -5)));
  tilted.SetLensFacing(engine::LensFacing::Back);
  EXPECT_THAT(tilted.GetTiltCorrection(), Near(Quaternion::Euler(-10, 20, 5)));

  // The sensor's quarter turn is added to the roll, 5 + 90 = 95, and the device's turn to
  // LandscapeLeft takes it off again.
  tilted.SetSensorRotation(Rotation::Rotate90Degree);
  EXPECT_THAT(tilted.GetTiltCorrection(), Near(Quaternion::Euler(-10, 20, 95)));
  Device::SetOrientation(Orientation::LandscapeLeft);
  EXPECT_THAT(tilted.GetTiltCorrection(), Near(Quaternion::Euler(-10, 20, 5)));

  // A zero matrix has no inverse, so there is no rotation to read and the Try variant returns
  // nullopt.
  tilted.SetViewMatrix(engine::Float4x4(Matrix4x4::Zero()));
  EXPECT_EQ(tilted.TryGetTiltCorrection(), std::nullopt);
}

TEST_F(Poses, ATurnedPictureFillsTheScreen) {
  using namespace engine::TransformUtils2d;
  // Turned, the picture is 480 by 640. Filling 1080 by 1920 takes a scale of 3, which makes it
  // 1440 wide, so 1080 / 1440 = 0.75 of the width shows, with 0.125 cut from each side.
  EXPECT_EQ(CreateRegionOfInterest(640, 480, 1080, 1920, Rotation::Rotate90Degree), (Vector4{0.125f, 0, 0.75f, 1}));
  EXPECT_EQ(CreateRegionOfInterest(640, 480, 1920, 1080, Rotation::Rotate0Degree), (Vector4{0, 0.125f, 1, 0.75f}));

  const Matrix4x4 turned = CreateTransform2d(640, 480, 1080, 1920, Rotation::Rotate90Degree, false);
  EXPECT_THAT(turned.MultiplyPoint({319.5f, 239.5f, 1}), Near(Vector3{539.5f, 959.5f, 0}, 0.01f));
  // From the centre this point lies 320 left and 180 up. Turned clockwise and scaled by 3, that
  // becomes 540 right and 960 down, a corner of the screen.
  EXPECT_THAT(turned.MultiplyPoint({-0.5f, 59.5f, 1}), Near(Vector3{1079.5f, 1919.5f, 0}, 0.01f)) << "a clockwise turn";

  engine::DeviceCamera lens;
  lens.SetSensorRotation(Rotation::Rotate90Degree);
  // The device's quarter turn is added to the sensor's for this lens, 90 + 90 = 180, and
  // subtracted for Back, 90 - 90 = 0.
  EXPECT_EQ(lens.ImageToScreenRotation(Orientation::LandscapeLeft), Rotation::Rotate180Degree);
  lens.SetLensFacing(engine::LensFacing::Back);
  EXPECT_EQ(lens.ImageToScreenRotation(Orientation::LandscapeLeft), Rotation::Rotate0Degree);
  // Angles that match no enum value fall back to no rotation and are logged.
  EXPECT_EQ(engine::RotationHelpers::RotationFrom(45), Rotation::Rotate0Degree);
  EXPECT_TRUE(log.Has("Rotation: unknown degree 45."));
}

}  // namespace
}  // namespace orvessa::pose
