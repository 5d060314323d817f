/*
 * Checks the avatar rig from its lookup tables up to its debug drawing. The plain tests call
 * functions on values, while the scene tests build objects, call a method or step frames, and read
 * the outcome back from transforms, the line list or the log. Smoothing supplies the Pose helper,
 * which makes a one-landmark pose, and RigViews inherits it and adds a scene root and a reading of
 * the current debug lines. In the smoothing and drawing tests each check depends on the
 * observations or frames before it, so their statements cannot be reordered.
 */
#include <gtest/gtest.h>

#include "avatar/holistic/avatar_controller.h"
#include "avatar/holistic/processors.h"
#include "avatar/holistic/smoothing.h"
#include "avatar/kinematics/head_kinematics.h"
#include "avatar/rig/bone_mapping.h"
#include "avatar/rig/skeleton.h"
#include "engine/messages/holistic_pose_prediction.h"
#include "platform/render/effects/debug_lines.h"
#include "support/math_matchers.h"
#include "support/pose_results.h"
#include "support/scene_test.h"

namespace orvessa::avatar {
namespace {

using enum HumanoidBone;
using L = LandmarkDefinition;
using test::Near;
using namespace TavrinEngroveBoneMapping;
using HumanBodyBonesExtension::Mirrored;

TEST(BoneMapping, TablesTieLandmarksToTheBoneTree) {
  // The 14 entries before index 14 leave 30, which is three bones for each of ten fingers.
  EXPECT_EQ(SDKToEngroveBone().size(), 44u);
  EXPECT_EQ(SDKToEngroveBone().front().second, LeftUpperArm);
  EXPECT_EQ(SDKToEngroveBone()[14].second, RightThumbProximal) << "the right fingers come before the left";
  // LastBone stands for "no parent" and is its own parent, so a walk towards the root settles
  // there instead of throwing.
  EXPECT_EQ(GetPrevBoneInBody(Hips), LastBone);
  EXPECT_EQ(GetPrevBoneInBody(LastBone), LastBone);
  EXPECT_EQ(GetPrevBoneInBody(LeftUpperArm), LeftShoulder);
  // An edge need not start at the parent bone: the upper arm's parent is the shoulder, but its
  // edge comes from the upper chest. Hips has no edge and gives an empty result.
  EXPECT_EQ(BoneEdge(LeftUpperArm), UpperChest);
  EXPECT_EQ(BoneEdge(RightIndexDistal), RightIndexIntermediate);
  EXPECT_FALSE(BoneEdge(Hips));
  // A value outside the table throws, whereas Hips and LastBone get an answer.
  EXPECT_THROW(GetPrevBoneInBody(HumanoidBone(56)), std::out_of_range);
  EXPECT_TRUE(GetNextBoneInBody(LeftToes).empty());
  EXPECT_TRUE(GetNextBoneInBody(LeftIndexDistal).empty());
  EXPECT_EQ(GetNextBoneInBody(RightHand), (std::vector{RightThumbProximal, RightIndexProximal, RightMiddleProximal,
                                                       RightRingProximal, RightLittleProximal}));
  EXPECT_FALSE(TryGetLandmarkFor(Hips));
  EXPECT_EQ(TryGetLandmarkFor(LeftThumbProximal), L::LeftWristThumbJoint);
  EXPECT_EQ(TryGetBone(L::LeftLittleFingerUpperKnuckle), LeftLittleDistal);
  // The two lookups differ on a landmark without a bone: TryGetBone gives an empty result and
  // GetBone throws.
  EXPECT_FALSE(TryGetBone(L::LeftIndexFingerTip));
  EXPECT_THROW(GetBone(L::Nose), std::out_of_range);

  // Sided bones swap in both directions; bones on the midline, and LastBone, map to themselves.
  const std::pair<HumanoidBone, HumanoidBone> mirrors[] = {{Spine, Spine},
                                                           {UpperChest, UpperChest},
                                                           {LeftEye, RightEye},
                                                           {RightLittleDistal, LeftLittleDistal},
                                                           {LeftThumbProximal, RightThumbProximal},
                                                           {LeftUpperLeg, RightUpperLeg},
                                                           {Jaw, Jaw},
                                                           {LastBone, LastBone}};
  for (const auto& [bone, mirrored] : mirrors) EXPECT_EQ(Mirrored(bone), mirrored) << int(bone);
}

TEST(Joints, ChangedCopiesKeepWhatTheyDoNotChange) {
  const Quaternion parent = Quaternion::Euler(0, 40, 0), local = Quaternion::Euler(10, 0, 0);
  // The third argument is the world rotation and the fourth the inverse of the parent's, so fourth
  // times third gives the local rotation that the matrix holds.
  const Joint joint(Matrix4x4::TRS({1, 2, 3}, local, {2, 2, 2}), {4, 5, 6}, parent * local, parent.Inverse());
  const Joint moved = JointExtension::WithUpdatedPosition(joint, {7, 8, 9});
  // The copy has unit scale: the 2 of the original matrix is not carried over.
  EXPECT_THAT(moved.trs.LossyScale(), Near(Vector3{1, 1, 1}));
  EXPECT_THAT(moved.Rotation(), Near(local));
  // The observed position is a separate record of where the joint was seen, so moving the joint
  // leaves it at (4, 5, 6).
  EXPECT_THAT(moved.observedWorldPosition, Near(Vector3{4, 5, 6}));
  const Quaternion world = Quaternion::Euler(0, 0, 70);
  const Joint turned = JointExtension::WithUpdatedRotation(joint, world);
  EXPECT_THAT(turned.Position(), Near(Vector3{1, 2, 3}));
  // The new rotation is given in world space and stored relative to the parent, which is why the
  // joint carries the parent's inverse.
  EXPECT_THAT(turned.Rotation(), Near(parent.Inverse() * world));
  Skeleton skeleton;
  // The lookup goes from landmark to bone to joint, so it needs both a table entry and a stored
  // joint.
  for (HumanoidBone bone : {LeftIndexProximal, LeftIndexIntermediate, LeftIndexDistal}) skeleton.Joints[bone] = joint;
  EXPECT_TRUE(skeleton.TryGetJoint(L::LeftIndexFingerUpperKnuckle));
  EXPECT_FALSE(skeleton.TryGetJoint(L::LeftIndexFingerTip)) << "tips have no bone";
}

TEST(HeadKinematics, TheExtraYawFollowsTheNoseAlongTheShoulderLine) {
  // The shoulders lie 0.4 apart around x = 0. A nose 0.0625 to the right gives 18 degrees and one
  // at 0.125 gives 36; at 0.3 it is still 36, because the yaw is limited to 36 either way.
  const Vector3 left{-0.2f, 0, 0}, right{0.2f, 0, 0};
  const struct {
    float noseX;
    float yaw;
  } cases[] = {{0, 0}, {0.125f, 36}, {0.3f, 36}, {-0.125f, -36}, {-0.6f, -36}, {0.0625f, 18}};
  for (const auto& [x, yaw] : cases) {
    EXPECT_NEAR(HeadKinematics::ExtraYaw(left, right, {x, 0.3f, 0.1f}), yaw, 1e-3f) << x;
  }
  // With no shoulder line to measure along, the result is still finite, and it is the lower limit
  // rather than 0.
  EXPECT_NEAR(HeadKinematics::ExtraYaw(left, left, {0, 0.3f, 0}), -36, 1e-3f) << "coinciding shoulders";
}

class Smoothing : public test::SceneTest {
 protected:
  // Sends a real result through delivery and takes the pose from there, so the containers under
  // test get the same kind of input as from a running engine. The score is used both for the
  // object and for its landmark.
  static LandmarksContainer::Ptr Pose(Vector3 wrist, float score) {
    pose::LandmarksBuilder block(std::vector{L::LeftWrist}, 0);
    // z is negated on the way in because the pose is read back in World coordinates, so callers
    // can write the wrist as a world position.
    block.AddObject({.score = score}).Set(0, wrist.WithZ(-wrist.z), score);
    engine::HolisticPose3DResult result;
    result.SetCamera(test::PlainCamera());
    result.MutablePoseGroupsInCameraCoordinates().emplace_back().SetLandmarks(block.Build());
    const auto delivered = test::Delivered(result);
    return delivered->GetPosesIn(util::CoordinateSystem::World).at(0);
  }
};

TEST_F(Smoothing, AveragesTheWindowByScore) {
  // A window of three observations that leaves out scores below 0.1.
  auto window = std::make_shared<ScoreBasedSmoothedLandmarksContainer>(3, 0.1f);
  window->AddObservation(Pose({3, 0, 0}, 0.5f));
  EXPECT_THAT(*window->TryGetPosition(L::LeftWrist), Near(Vector3{3, 0, 0})) << "the first fills every slot";
  window->AddObservation(Pose({0, 3, 0}, 0.5f));
  // The slots hold (3,0,0) twice and (0,3,0) once at equal scores: x = 6/3 = 2 and y = 3/3 = 1.
  EXPECT_THAT(*window->TryGetPosition(L::LeftWrist), Near(Vector3{2, 1, 0}));
  window->AddObservation(Pose({0, 0, 3}, 0.05f));
  // The weak observation still takes a slot and pushes out one (3,0,0). The two that count average
  // to (1.5, 1.5, 0).
  EXPECT_THAT(*window->TryGetPosition(L::LeftWrist), Near(Vector3{1.5f, 1.5f, 0})) << "too low a score counts not";
  // No observation reaches 0.6, so TryGetPosition gives nothing, while GetPosition falls back to
  // the zero vector.
  EXPECT_FALSE(window->TryGetPosition(L::LeftWrist, 0.6f));
  EXPECT_THAT(window->GetPosition(L::LeftWrist, 0.6f), Near(Vector3{}));

  auto unseen = std::make_shared<ScoreBasedSmoothedLandmarksContainer>(2, 0.0f);
  // A minimum of 0 admits a score of 0, but the weights then sum to zero, and the average must be
  // refused rather than become NaN.
  unseen->AddObservation(Pose({1, 1, 1}, 0));
  EXPECT_FALSE(unseen->TryGetPosition(L::LeftWrist)) << "no weight to divide by";

  EXPECT_EQ(window->GetMirroredHorizontally().get(), window.get());
  EXPECT_EQ(log.TakeErrors("Operation GetMirroredHorizontally not supported"), 1);
}

class RigViews : public Smoothing {
 protected:
  // Returns a copy, so a check sees the lines of that moment.
  static std::vector<DebugLines::Line> Lines() { return DebugLines::Current(); }
  SceneObject& root = Scene::Create("Root");
};

TEST_F(RigViews, FingersBendAboutTheKnuckleAxisWithinTheirRangeHoweverTheTurnIsWritten) {
  SceneObject& rig = root.AddChild("Rig");
  SceneObject& finger = rig.AddChild("Finger");
  finger.Add<TavrinAvatarReferenceJoint>().bone = LeftIndexIntermediate;
  SceneObject& thumb = rig.AddChild("Thumb");
  thumb.Add<TavrinAvatarReferenceJoint>().bone = LeftThumbIntermediate;
  SceneObject& brain = root.AddChild("Controller");
  brain.SetActive(false);
  auto& controller = brain.Add<TavrinAvatarController>();
  controller.rigs.referenceRig = rig;
  auto& restriction = brain.Add<FingerOrientationRestrictionPostProcessor>();
  // A quaternion and its negation stand for the same turn, so both must be restricted alike.
  const auto negated = [](Quaternion q) { return Quaternion{-q.x, -q.y, -q.z, -q.w}; };
  const Vector3 oblique = Vector3{1, 1, 0}.Normalized();
  const struct {
    Quaternion bent;
    float degrees;
  } cases[] = {
      {Quaternion::AngleAxis(120, Vector3::Up()), 100},
      {Quaternion::AngleAxis(30, oblique), 30},
      // One turn, written with either sign: 10 degrees, never the 350 that one of its forms reads as.
      {Quaternion::AngleAxis(350, Vector3::Right()), 10},
      {negated(Quaternion::AngleAxis(350, Vector3::Right())), 10},
      {negated(Quaternion::AngleAxis(30, oblique)), 30},
  };
  // The size of the turn is kept up to 100 degrees and its axis is replaced by the right axis. So
  // 120 about up becomes 100 about right, 30 about the oblique axis becomes 30, and 350, which is
  // 10 the other way, becomes 10.
  for (const auto& [bent, degrees] : cases) {
    // PostProcess writes the rig's transforms in place, so both rotations are set again for each
    // case.
    finger.SetLocalRotation(bent);
    thumb.SetLocalRotation(bent);
    // The skeleton is empty: the restriction works from the rotations that the rig has now.
    restriction.PostProcess(*Pose({}, 1), Skeleton(), controller);
    EXPECT_THAT(finger.LocalRotation(), Near(Quaternion::AngleAxis(degrees, Vector3::Right()))) << degrees;
    EXPECT_THAT(thumb.LocalRotation(), Near(bent)) << "thumbs are not restricted";
  }
}

TEST_F(RigViews, JointsDrawTheirAxesAndSpheresOnlyWhereAViewDrawsThem) {
  const Joint joint(Matrix4x4::TRS({}, {}, {1, 1, 1}), {1, 2, 3}, Quaternion::Euler(0, 90, 0), {});
  joint.DebugVisualize(0);
  EXPECT_TRUE(Lines().empty()) << "nothing is kept while nothing draws";

  SceneObject& view = root.AddChild("View");
  view.Add<DebugLinesView>();
  joint.DebugVisualize(2);
  ASSERT_EQ(Lines().size(), 3u);
  // The lines start at the observed position and follow the world rotation. A yaw of 90 turns the
  // red right axis to -z, from (1,2,3) to (1,2,2), and the blue forward axis to +x; the green up
  // axis stays.
  const struct {
    Color color;
    Vector3 to;
  } axes[] = {{{1, 0, 0, 1}, {1, 2, 2}}, {{0, 0, 1, 1}, {2, 2, 3}}, {{0, 1, 0, 1}, {1, 3, 3}}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Lines()[i].color, axes[i].color);
    EXPECT_THAT(Lines()[i].from, Near(Vector3{1, 2, 3}));
    EXPECT_THAT(Lines()[i].to, Near(axes[i].to)) << i;
  }
  // The lines were drawn for 2 seconds: they are there after 1.5 and gone after 2.5.
  RunFor(1.5);
  EXPECT_EQ(Lines().size(), 3u);
  RunFor(1);
  EXPECT_TRUE(Lines().empty());

  SceneObject& bone = root.AddChild("Bone", {0, 1, 0});
  auto& reference = bone.Add<TavrinAvatarReferenceJoint>();
  SceneObject& hand = root.AddChild("Hand", {1, 0, 0});
  hand.Add<TavrinAvatarDebugJoint>();
  Step();
  // Counts the green segments that start on a sphere of this radius. The green axis line starts at
  // the centre and is not counted.
  const auto around = [&](Vector3 centre, float radius) {
    return std::ranges::count_if(Lines(), [&](const DebugLines::Line& line) {
      return std::abs(Distance(line.from, centre) - radius) < 1e-4f && line.color == Color{0, 1, 0, 1};
    });
  };
  // 72 segments make three circles of 24.
  EXPECT_EQ(around({0, 1, 0}, 0.03f), 72) << "three circles";
  EXPECT_EQ(around({1, 0, 0}, 0.06f), 72);
  EXPECT_EQ(Lines().size(), 72u * 2 + 3) << "the debug joint draws no axes";
  Step();
  EXPECT_EQ(Lines().size(), 72u * 2 + 3) << "a line of no duration lasts its frame";
  reference.disableDebugView = true;
  Step();
  // Turning off the reference joint's view removes its sphere and its three axes, 75 lines of the
  // 147.
  EXPECT_EQ(Lines().size(), 72u);
  view.SetActive(false);
  // Without an active view the list is empty at once, with no step needed.
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace orvessa::avatar
