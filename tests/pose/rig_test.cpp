/*
 * Feeds hand-made body poses to the behaviours that move a rig and checks where the bones end up.
 * Show hands a delivered result straight to a behaviour's event handler, and Step or RunFor then
 * lets the scene update. The fixture's root and bone stand in for a minimal skeleton, with parent
 * rotations added where local and world directions must differ. The last two tests move the root
 * object itself in response to hip movement.
 */
#include "platform/core/enum_names.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "pose/rig/joint_positions.h"
#include "pose/rig/joint_rotations.h"
#include "pose/rig/match_local_rotation.h"
#include "pose/rig/multi_landmark_controller.h"
#include "pose/rig/set_single_axis_bone_rotation.h"
#include "support/math_matchers.h"
#include "support/pose_results.h"
#include "support/scene_test.h"

namespace orvessa::pose {
namespace {

using enum LandmarkDefinition;
using namespace test;
using Direction = SetSingleAxisBoneRotation::Direction;

class PoseRig : public SceneTest {
 protected:
  // Runs no scene step, so an expectation placed right after Show sees just what the event handler
  // did.
  static void Show(engine::TavrinBehaviour& behaviour, const Joints& joints, float score = 1) {
    behaviour.OnPublicEvent(*Delivered(BodyResult(joints, score)));
  }
  // With the elbow at the origin, the wrist's position is also the direction of the forearm.
  static Joints Arm(Vector3 elbowToWrist) { return {{LeftElbow, {}}, {LeftWrist, elbowToWrist}}; }
  // The hips sit 0.1 to either side, so their midpoint is exactly the given point.
  static Joints HipsAt(Vector3 middle) {
    return {{LeftHip, middle + Vector3{0.1f, 0, 0}}, {RightHip, middle - Vector3{0.1f, 0, 0}}};
  }

  SceneObject& root = Scene::Create("Rig");
  // The name matters: AMatchedBoneCopiesTheOtherSideWithinLimits looks this bone up by it.
  SceneObject& bone = root.AddChild("LeftHand");
};

TEST_F(PoseRig, ASingleAxisBoneAimsOneAxisAndKeepsAnother) {
  const float half = std::sqrt(0.5f);
  const struct {
    Direction direction;
    Vector3 aimed, kept, expected;
  } cases[] = {{Direction::Forward, Vector3::Down(), Vector3::Forward(), {half, half, 0}},
               {Direction::Right, Vector3::Right(), Vector3::Up(), {half, 0, half}},
               {Direction::Up, Vector3::Up(), Vector3::Right(), {0, half, half}}};
  auto& aim = bone.Add<SetSingleAxisBoneRotation>();
  // The expected direction is (1, 1, 1) with its part along the kept axis removed. For Forward,
  // dropping z leaves (1, 1, 0), which normalised is (half, half, 0).
  for (const auto& [direction, aimed, kept, expected] : cases) {
    // The bone is shared by all cases, so the previous turn has to be cleared first.
    bone.SetLocalRotation({});
    aim.TheEffectors = {{.Direction = direction, .RefJoint1 = LeftElbow, .RefJoint2 = LeftWrist}};
    Show(aim, Arm({1, 1, 1}));
    // A pose without the wrist gives no direction and must not disturb the aim taken from the pose
    // before.
    Show(aim, {{LeftElbow, {}}});
    Step(2);
    EXPECT_THAT(bone.TransformDirection(aimed), Near(expected));
    EXPECT_THAT(bone.TransformDirection(kept), Near(kept));
  }
}

TEST_F(PoseRig, EffectorsSmoothConvertAndFallBack) {
  auto& aim = bone.Add<SetSingleAxisBoneRotation>();
  Step();
  aim.UpdateSpeed = 2;
  aim.TheEffectors = {{.RelativeDirection = {true, {LeftWrist, LeftElbow}, {Nose, Neck}}},
                      {.RefJoint1 = LeftElbow, .RefJoint2 = LeftWrist, .TargetDirection = Vector3::Up()}};
  // These references point into the vector, so TheEffectors must not be reassigned or grown from
  // here on.
  const auto& relative = aim.TheEffectors[0];
  auto& plain = aim.TheEffectors[1];
  Show(aim, Arm({1, 0, 0}));
  // The share covered per update fits half of UpdateSpeed times the frame time: 2 / 2 / 60 of the
  // 90 degrees between up and right, or 1.5 degrees.
  EXPECT_NEAR(Angle(plain.TargetDirection, Vector3::Up()), 90.0 / 60, 0.01);

  // A speed of 0 turns smoothing off, so the target takes its new value at once.
  aim.UpdateSpeed = 0;
  root.SetEulerAngles({0, 90, 0});
  plain.LocalSpace = {.active = true, .absoluteX = true, .flipX = true};
  Show(aim, Arm({0, 0, -1}));
  // Under a parent turned 90 degrees, world (0, 0, -1) is local (1, 0, 0). absoluteX leaves 1 and
  // flipX makes it -1, which is left.
  EXPECT_THAT(plain.TargetDirection, Near(Vector3::Left()));
  // Nose and neck are absent from this pose, so the relative effector falls back to down and the
  // plain one gets its turn.
  EXPECT_THAT(relative.TargetDirection, Near(Vector3::Down()));

  Show(aim, {{LeftElbow, {}}, {LeftWrist, {0, -1, 0}}, {Neck, {}}, {Nose, {0, 0, 1}}});
  EXPECT_THAT(relative.TargetDirection, Near(Vector3::Down()));
  EXPECT_THAT(plain.TargetDirection, Near(Vector3::Left())) << "a measured relative effector ends the step";
}

TEST_F(PoseRig, PlaneAnglesDriveTheChosenAxes) {
  auto& joint = bone.Add<SingleAxisLocalJointRotation>();
  joint.RefJoint1 = LeftWrist;
  joint.RefJoint2 = LeftElbow;
  joint.OffsetRotation = {0, 20, 0};
  Show(joint, Arm({0, 0, 1}));
  // No axis is chosen yet, so the offset alone shows.
  EXPECT_THAT(bone.LocalRotation(), Near(Quaternion::Euler(0, 20, 0)));
  joint.Axis.x = true;
  // No new pose arrives. The step applies the newly chosen axis to the joints already received,
  // with the offset multiplied on the right of the measured angle.
  Step();
  EXPECT_THAT(bone.LocalRotation(), Near(Quaternion::Euler(-90, 0, 0) * Quaternion::Euler(0, 20, 0)));
}

TEST_F(PoseRig, EachLookAxisEndsAlongTheDirection) {
  // Must follow the order of LookAxis, whose values are used as indices below.
  const Vector3 axes[] = {Vector3::Forward(), Vector3::Up(),   Vector3::Right(),
                          Vector3::Back(),    Vector3::Down(), Vector3::Left()};
  root.SetEulerAngles({0, 90, 0});
  auto& pointer = bone.Add<RotateToDirection>();
  pointer.joints = {LeftWrist, LeftElbow};
  pointer.topParent = root;
  pointer.mirror = true;
  for (const auto axis : EnumValues<RotateToDirection::LookAxis>()) {
    pointer.lookAxis = axis;
    // Alternates between both modes, which must agree on the result.
    pointer.local = !pointer.local;
    Show(pointer, Arm({0.6f, 0.8f, 0}));
    // Mirroring turns (0.6, 0.8, 0) into (-0.6, 0.8, 0), and the parent's 90 degrees about y carry
    // that to (0, 0.8, 0.6).
    EXPECT_THAT(bone.TransformDirection(axes[static_cast<int>(axis)]), Near(Vector3{0, 0.8f, 0.6f})) << EnumName(axis);
  }
}

TEST_F(PoseRig, ATiltSettlesOnTheDirection) {
  auto& tilt = bone.Add<SetXRotation>();
  tilt.target = bone;
  tilt.joints = {LeftWrist, LeftElbow};
  // The direction has no x part, so turning about x alone can reach it. Three steps are allowed
  // because the tilt settles gradually.
  tilt.OnPublicEvent(*Delivered(HolisticResult(Arm({0, 0.8f, 0.6f}))));
  Step(3);
  EXPECT_THAT(bone.Up(), Near(Vector3{0, 0.8f, 0.6f}, 1e-3f));
}

TEST_F(PoseRig, AMatchedBoneCopiesTheOtherSideWithinLimits) {
  SceneObject& other = Scene::Create("Other");
  // Nested one level deeper than the bone in root, and named for the other side, so the search
  // must go by name and swap hands.
  SceneObject& source = other.AddChild("Arm").AddChild("RightHand");
  auto& match = root.Add<MatchLocalRotation>();
  match.rootTarget = root;
  match.rootToMatch = other;
  match.boneName = "LeftHand";
  match.switchHands = match.clamp = match.flipXAxis = true;
  match.MinAngles = {-30, -30, -30};
  match.MaxAngles = {30, 30, 30};
  // Called once the names, roots and switches are set, since the search depends on them.
  match.FindBones();

  // flipXAxis negates first and the limits apply afterwards: 50 becomes -50, then -30. The last
  // rotation is half a turn about x and also ends at -30.
  const std::pair<Quaternion, float> cases[] = {
      {Quaternion::Euler(20, 0, 0), -20}, {Quaternion::Euler(50, 0, 0), -30}, {Quaternion{1, 0, 0, 0}, -30}};
  for (const auto& [rotation, degrees] : cases) {
    source.SetLocalRotation(rotation);
    Step();
    EXPECT_THAT(bone.LocalRotation(), Near(Quaternion::Euler(degrees, 0, 0)));
  }
}

TEST_F(PoseRig, TargetsArePlacedAroundTheHips) {
  // Created inactive so that the controller is fully configured before it wakes.
  SceneObject& holder = Scene::Create("Controller", false);
  SceneObject& elbow = root.AddChild("Elbow");
  auto& controller = holder.Add<MultiLandmarkController>();
  controller.Scale = 2;
  controller.Mirror = true;
  controller.Targets = {{LeftElbow, elbow, {{.y = true}, {}, {0, 0.1f, 0}}}, {LeftWrist, bone, {}, LeftElbow, 0.25f}};
  holder.SetActive(true);

  Joints joints = HipsAt({1, 0, 2});
  joints.insert(joints.end(), {{LeftElbow, {1.2f, 0.3f, 2}}, {LeftWrist, {1.2f, 0.3f, 1.9f}}});
  Show(controller, joints);
  // The low score makes the controller drop this pose. Otherwise the hips would move to the origin
  // and the elbow and wrist would be missing.
  Show(controller, HipsAt({}), 0.3f);
  Step();
  EXPECT_TRUE(log.Has("AvatarIKController: pose score too low (0.3)"));
  // Relative to the hips the elbow is (0.2, 0.3, 0). Scaled by 2 and mirrored it is (-0.4, 0.6,
  // 0), then the y constraint removes 0.6 and the offset adds 0.1.
  EXPECT_THAT(elbow.LocalPosition(), Near(Vector3{-0.4f, 0.1f, 0}));
  EXPECT_THAT(bone.LocalPosition(), Near(Vector3{-0.4f, 0.6f, 0.2f}));

  controller.LockJointsDistances = true;
  Step();
  // The wrist now hangs on the placed elbow: 0.25 scaled by 2 gives 0.5 along the measured
  // elbow-to-wrist direction, which is z.
  EXPECT_THAT(bone.LocalPosition(), Near(Vector3{-0.4f, 0.1f, 0.5f}));

  controller.UpdateSpeed = 10;
  elbow.SetLocalPosition({-0.4f, 0.1f, 0.015f});
  Step();
  // The target z is 0, and one step covers half of UpdateSpeed times the frame time, 5 / 60 of the
  // remaining distance.
  EXPECT_NEAR(elbow.LocalPosition().z, 0.015 * (1 - 5.0 / 60), 1e-5);
}

TEST_F(PoseRig, JointObjectsTrailTheOlderPose) {
  SceneObject& holder = Scene::Create("Joints", false);
  auto& joints = holder.Add<UpdateJoint3D>();
  joints.Camera = Scene::Create("Camera").Add<Camera>();
  joints.JointsElements = {{Nose, bone}};
  holder.SetActive(true);

  Show(joints, {{Nose, {0.3f, 1.2f, 0.5f}}});
  // The first pose places the object directly, with no step needed.
  EXPECT_THAT(bone.Position(), Near(Vector3{0.3f, 2.5f, 4.5f}));
  Show(joints, {{Nose, {0.8f, 1.2f, 0.5f}}});
  RunFor(4);
  // The object stops 2 percent of the way to the newer pose, 0.3 + 0.02 * 0.5 = 0.31, and four
  // seconds take it no further.
  EXPECT_THAT(bone.Position(), Near(Vector3{0.31f, 2.5f, 4.5f}));
  EXPECT_THAT(joints.Camera->Object().Position(), Near(Vector3{0, 1.8f, 0}, 1e-3f));
}

TEST_F(PoseRig, HipStepsMoveTheObjectAlongTheCamerasAxes) {
  Scene::Create("Camera").SetEulerAngles({0, 90, 0}).Add<Camera>();
  auto& walker = root.Add<TavrinCameraSpacePositioningBehaviour>();
  Show(walker, HipsAt({0, 0, 2}));
  Show(walker, HipsAt({0.02f, 0, 2}));
  RunFor(0.2);
  // A hip step of 0.02 is too small to count and leaves the object exactly where it was.
  EXPECT_EQ(root.Position(), Vector3{});

  Show(walker, HipsAt({0.1f, 0, 2}));
  Step(1, Time::FixedStep());
  // The camera is turned by 90 degrees, so its right is world -z. The move is spread over time,
  // with 0.04 covered in the first physics step.
  EXPECT_THAT(root.Position(), Near(Vector3{0, 0, -0.04f}));
  RunFor(1);
  // The full 0.1 arrives, measured from the first pose, so the ignored 0.02 is not lost.
  EXPECT_THAT(root.Position(), Near(Vector3{0, 0, -0.1f}, 1e-3f));
}

TEST_F(PoseRig, AnUpwardStepHoldsABodyAgainstGravity) {
  Scene::Create("Camera").Add<Camera>();
  const auto& body = root.Add<Rigidbody>();
  auto& walker = root.Add<TavrinCameraSpacePositioningBehaviour>();
  Show(walker, HipsAt({0, 0, 2}));
  Show(walker, HipsAt({0, 0.1f, 2}));
  RunFor(1);
  // A second of free fall would give nearly -10, so a value above -0.5 means the body is being
  // held up.
  EXPECT_GT(body.Velocity().y, -0.5f);
  Show(walker, HipsAt({0.1f, 0.1f, 2}));
  RunFor(1);
  // The hips stay at 0.1 and move sideways only, which ends the hold and lets gravity take over.
  EXPECT_LT(body.Velocity().y, -5);
}

}  // namespace
}  // namespace orvessa::pose
