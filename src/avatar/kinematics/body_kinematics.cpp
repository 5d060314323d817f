/*
 * Turns pose landmarks into the arm and leg joints of a skeleton, and writes finished joints onto
 * the avatar's transforms. Initialize copies the bone data of the four limb chains and has to run
 * before UpdateBody, which builds the legs from the root and the arms from the neck; the skeleton
 * must therefore hold its root and neck already. A limb whose landmarks score too low is left
 * unwritten. A count per hand carries over from pose to pose and decides whether the hand eases or
 * jumps to its new rotation. The mapper then reads the filled skeleton.
 */
#include "avatar/kinematics/body_kinematics.h"

#include <cmath>

#include "avatar/holistic/avatar_controller.h"
#include "avatar/rig/pose_rig_utils.h"
#include "platform/core/time.h"
#include "util/geometry/quaternion_extensions.h"

namespace orvessa::avatar {

using namespace TavrinPoseRigUtils;
using L = LandmarkDefinition;
using Limb = BoneStructure::Limb;

namespace {

// A landmark without a bone gets a default BoneInfo instead of being left out, so that entry i
// still belongs to chain[i].
std::vector<BoneInfo> InfosOf(std::span<const L> chain, const TavrinAvatarController& controller) {
  std::vector<BoneInfo> infos;
  for (L landmark : chain) {
    const BoneInfo* info = controller.TryGetJointInfo(landmark);
    infos.push_back(info ? *info : BoneInfo{});
  }
  return infos;
}

// Relies on the enum placing each right landmark directly after its left twin.
L OfSide(L left, Handedness side) { return side == Handedness::Left ? left : L(int(left) + 1); }

}  // namespace

// The angle comes from the dot product: 90 degrees apart gives h = 0.7071 and 2 * acos(h) = 90, so
// a step of 30 moves a third of the way. The absolute value is needed because q and -q are the
// same rotation. A step larger than the angle is cut to 1 and lands on `to` without overshooting.
Quaternion StepToward(Quaternion from, Quaternion to, float step) {
  const float h = std::min(std::abs(Dot(from, to)), 1.0f);
  // Below about 0.16 degrees the angle counts as zero, which also keeps the division below from
  // dividing by zero.
  const float angle = h > 0.999999f ? 0 : 2 * std::acos(h) * 57.29578f;
  if (angle == 0) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, step / angle));
}

void BodyKinematics::Initialize(const TavrinAvatarController& controller) {
  rightLegJointInfos_ = InfosOf(RightLegPlusFoot, controller);
  leftLegJointInfos_ = InfosOf(LeftLegPlusFoot, controller);
  rightArmJointInfos_ = InfosOf(RightArm, controller);
  leftArmJointInfos_ = InfosOf(LeftArm, controller);
}

// Reads the root's and neck's axes, positions and rotations from the skeleton, so those must be
// set before this call.
void BodyKinematics::UpdateBody(const pose::LandmarksContainer& pose, Skeleton& skeleton,
                                const TavrinAvatarController& controller) {
  UpdateLeg(Handedness::Left, pose, skeleton, controller);
  UpdateLeg(Handedness::Right, pose, skeleton, controller);
  UpdateArm(Handedness::Left, pose, skeleton, controller);
  UpdateArm(Handedness::Right, pose, skeleton, controller);
}

// The hip and the knee decide whether the leg is built. If either scores too low, no joint of this
// leg is written and the foot step is skipped too.
void BodyKinematics::UpdateLeg(Handedness side, const pose::LandmarksContainer& pose, Skeleton& skeleton,
                               const TavrinAvatarController& controller) {
  const float least = controller.filterConfig.minScoreThreshold;
  if (pose.GetScore(OfSide(L::LeftHip, side)) < least || pose.GetScore(OfSide(L::LeftKnee, side)) < least) return;
  const bool left = side == Handedness::Left;
  const Limb limb = left ? Limb::LeftLeg : Limb::RightLeg;
  // The first right vector serves the hip; the second is shared by the knee, the ankle and the
  // toe.
  const auto [first, second] = GetLegRight(side, pose, skeleton.RootRight, skeleton.RootUp, least);
  const std::array rights{first, second, second, second};
  const auto& chain = left ? LeftLegPlusFoot : RightLegPlusFoot;
  const auto joints = ReconstructBoneChain(chain, left ? leftLegJointInfos_ : rightLegJointInfos_,
                                           controller.GetNextBoneAxis(limb), controller.GetForwardAxis(limb),
                                           skeleton.RootObservedPosition, skeleton.RootRotation(), {}, rights, pose);
  const bool feet = controller.trackingConfig.footTracking;
  for (std::size_t i = 0; i < joints.size(); ++i) {
    const auto bone = TavrinEngroveBoneMapping::TryGetBone(chain[i]);
    // Indices 2 and 3 are the ankle and the toe, which are written only with foot tracking on.
    if (!joints[i] || !bone || (i >= 2 && !feet)) continue;
    skeleton.Joints.insert_or_assign(*bone, *joints[i]);
  }
  // Has to follow the loop, because it reads the knee and foot joints that the loop has just
  // stored.
  if (feet) PostProcessFoot(side, controller.GetNextBoneAxis(limb), skeleton, pose, controller);
}

// Replaces the foot's rotation with one aimed along the sole. If the toe scores too low or a
// needed point or joint is missing, the foot keeps the rotation from the bone chain.
void BodyKinematics::PostProcessFoot(Handedness side, util::Axis nextBoneAxis, Skeleton& skeleton,
                                     const pose::LandmarksContainer& pose, const TavrinAvatarController& controller) {
  const L toeName = OfSide(L::LeftBigToe, side);
  if (pose.GetScore(toeName) < controller.filterConfig.minScoreThreshold) return;
  const auto knee = pose.TryGetPosition(OfSide(L::LeftKnee, side));
  const auto ankle = pose.TryGetPosition(OfSide(L::LeftAnkle, side));
  const auto toe = pose.TryGetPosition(toeName);
  const auto heel = pose.TryGetPosition(OfSide(L::LeftHeel, side));
  const HumanoidBone footBone = side == Handedness::Left ? HumanoidBone::LeftFoot : HumanoidBone::RightFoot;
  const Joint* foot = skeleton.TryGetJoint(footBone);
  const Joint* kneeJoint = skeleton.TryGetJoint(OfSide(L::LeftKnee, side));
  const BoneInfo* rest = controller.TryGetJointInfo(OfSide(L::LeftAnkle, side));
  if (!knee || !ankle || !toe || !heel || !foot || !kneeJoint || !rest) return;
  // The height is taken from heel to toe, not from ankle to toe. With the ankle at height 0.10 and
  // heel and toe both at 0.02, y is 0 and the foot lies level; measured from the ankle it would be
  // -0.08 and point the foot down.
  const Vector3 f{toe->x - ankle->x, toe->y - heel->y, toe->z - ankle->z};
  const Vector3 down = util::AxisExtensions::Convert(nextBoneAxis) * -1;
  const Quaternion q =
      util::QuaternionExtensions::LookRotationWithCustomAxes(f, down, kneeJoint->Forward(), kneeJoint->Up());
  // Read from the right: the foot's rest rotation, carried by the knee's world rotation, then
  // turned by q. If q is the identity, the foot keeps its rest pose relative to the shin.
  const Quaternion world = q * kneeJoint->worldRotation * rest->initialTRS.Rotation();
  skeleton.Joints.insert_or_assign(footBone, JointExtension::WithUpdatedRotation(*foot, world));
}

// The shoulder, elbow and wrist must all reach the minimum score. Otherwise the method returns
// before touching anything, and the hand's count stays as it was too.
void BodyKinematics::UpdateArm(Handedness side, const pose::LandmarksContainer& pose, Skeleton& skeleton,
                               const TavrinAvatarController& controller) {
  const float least = controller.filterConfig.minScoreThreshold;
  const bool left = side == Handedness::Left;
  const auto& chain = left ? LeftArm : RightArm;
  for (L landmark : chain) {
    if (pose.GetScore(landmark) < least) return;
  }
  const int k = left ? 0 : 1;
  const Limb limb = left ? Limb::LeftArm : Limb::RightArm;
  const Axis next = controller.GetNextBoneAxis(limb), forward = controller.GetForwardAxis(limb);
  const Vector3 r = GetArmRight(side, pose, skeleton.NeckRight, skeleton.NeckForward);
  const std::array rights{r, r, r};
  // The arm hangs from the neck, whose rotation is relative to the root, so the root's inverse
  // rotation is passed along; the legs hang from the root itself and pass none.
  auto joints = ReconstructBoneChain(chain, left ? leftArmJointInfos_ : rightArmJointInfos_, next, forward,
                                     skeleton.NeckObservedPosition, skeleton.NeckRotation(),
                                     skeleton.RootRotation().Inverse(), rights, pose);

  const HumanoidBone handBone = left ? HumanoidBone::LeftHand : HumanoidBone::RightHand;
  // Degrees the hand may turn in this frame; the factor Time::Delta() keeps the speed the same at
  // different frame rates.
  const float step = controller.smoothingConfig.speedTowardsCanonicalPosition * Time::Delta() * kSpeedDegreePerSecond;
  const int inertia = controller.smoothingConfig.handInertia;
  const Joint* latestHand = controller.Latest() ? controller.Latest()->TryGetJoint(handBone) : nullptr;
  std::optional<Quaternion> target;
  if (pose.HasLandmark(left ? L::LeftIndexFingerTip : L::RightIndexFingerTip) &&
      pose.TryGetPosition(left ? L::LeftIndexFingerTip : L::RightIndexFingerTip)) {
    target = TryComputeHandRotation(side, next, forward, pose, least);
    // The count falls by one with the finger tip and rises by one without it, up to the inertia.
    // With an inertia of 3, a hand unseen for five poses stands at 3; once it is back, the count
    // goes 2, 1, 0, so two poses are eased and the third takes the target directly.
    handDetectionQuality_[k] = std::max(handDetectionQuality_[k] - 1, 0);
  } else {
    handDetectionQuality_[k] = std::min(handDetectionQuality_[k] + 1, inertia);
  }
  // Also covers a hand whose finger tip was found but whose rotation could not be computed.
  if (!target && controller.smoothingConfig.speedTowardsCanonicalPosition > 0) {
    target =
        TryComputeCanonicalHandRotation(side, skeleton.RootRight, skeleton.RootObservedPosition, next, forward, pose);
    if (target && latestHand) target = StepToward(latestHand->worldRotation, *target, step);
  }

  for (std::size_t i = 0; i < joints.size(); ++i) {
    const auto bone = TavrinEngroveBoneMapping::TryGetBone(chain[i]);
    if (!joints[i] || !bone) continue;
    if (i == 2 && target) {
      // A fallback target was already moved one step from the same latest rotation, so it lies
      // within reach here and is not slowed a second time. Without a latest hand there is nothing
      // to ease from, and the joint keeps the rotation of the bone chain.
      if (handDetectionQuality_[k] >= 1) {
        if (latestHand) {
          joints[i] =
              JointExtension::WithUpdatedRotation(*joints[i], StepToward(latestHand->worldRotation, *target, step));
        }
      } else if (controller.trackingConfig.handTracking) {
        joints[i] = JointExtension::WithUpdatedRotation(*joints[i], *target);
      }
    }
    skeleton.Joints.insert_or_assign(*bone, *joints[i]);
  }
}

void BodyKinematicsMapper::UpdateMapping(const TavrinAvatarController& controller, const Skeleton& skeleton) {
  using enum HumanoidBone;
  // The table is built on the first call and kept, so transforms assigned to the members
  // afterwards are not picked up. Each limb is listed from the body outward because world
  // rotations are written: turning a parent after its child would carry the child along.
  if (!initialized_) {
    runtimeData_ = {{root, Hips, true},
                    {neck, Hips, false, true},
                    {head, Head},
                    {leftShoulder, LeftUpperArm},
                    {leftElbow, LeftLowerArm},
                    {leftHand, LeftHand},
                    {leftHip, LeftUpperLeg},
                    {leftKnee, LeftLowerLeg},
                    {leftFoot, LeftFoot},
                    {rightShoulder, RightUpperArm},
                    {rightElbow, RightLowerArm},
                    {rightHand, RightHand},
                    {rightHip, RightUpperLeg},
                    {rightKnee, RightLowerLeg},
                    {rightFoot, RightFoot}};
    initialized_ = true;
  }
  const bool mirror = controller.mirrorPose;
  for (const TargetRuntimeData& entry : runtimeData_) {
    if (!entry.target) continue;
    Quaternion rotation;
    Vector3 position;
    if (entry.root) {
      // Multiplied on the right, the rotation offset turns about the root's own axes, while the
      // position offset is added unrotated.
      rotation = skeleton.RootWorldRotation * Quaternion::Euler(controller.offset.rotationOffset);
      position = skeleton.RootPosition() + controller.offset.positionOffset;
    } else if (entry.neck) {
      rotation = skeleton.NeckWorldRotation;
      position = skeleton.NeckPosition();
    } else {
      // When mirrored, the left hand's transform takes the right hand's joint, and so on. A bone
      // without a joint leaves its transform as it was.
      const Joint* joint = skeleton.TryGetJoint(mirror ? HumanBodyBonesExtension::Mirrored(entry.bone) : entry.bone);
      if (!joint) continue;
      rotation = joint->worldRotation;
      position = joint->Position();
    }
    // Reflection across the plane x = 0: a turn of 30 degrees about y becomes -30, while a turn
    // about x stays the same.
    entry.target->SetRotation(mirror ? Quaternion{rotation.x, -rotation.y, -rotation.z, rotation.w} : rotation);
    // The neck's translation is the spine in the pose's world axes, not its parent's: it turns the neck only.
    if (entry.neck) continue;
    entry.target->SetLocalPosition(mirror ? Vector3{-position.x, position.y, position.z} : position);
  }
}

}  // namespace orvessa::avatar
