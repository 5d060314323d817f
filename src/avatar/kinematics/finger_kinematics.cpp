/*
 * Builds the joints of the ten digits from hand landmarks and copies their local rotations onto
 * the avatar. Initialize stores the bone data for each chain, in the order of Chains(), before
 * UpdateFingers can use it. UpdateFingers hangs each digit from the hand joint already in the
 * skeleton, so the arms must have been filled in first. A digit that cannot be built is skipped
 * without holding up the others. The mapper reads the resulting joints.
 */
#include "avatar/kinematics/finger_kinematics.h"

#include "avatar/holistic/avatar_controller.h"
#include "avatar/rig/pose_rig_utils.h"

namespace orvessa::avatar {

using namespace TavrinPoseRigUtils;
using L = LandmarkDefinition;
using Limb = BoneStructure::Limb;

namespace {

/// A digit of the left hand, palm first; the right one is each landmark + 1.
FingerKinematics::Chain Digit(L base, bool right) {
  // The landmarks run from tip to palm with left and right alternating, so one joint outward is
  // two values down. A base of 30 gives 30, 28, 26, 24 on the left and 31, 29, 27, 25 on the
  // right.
  const int side = right ? 1 : 0;
  return {L(int(base) + side), L(int(base) - 2 + side), L(int(base) - 4 + side), L(int(base) - 6 + side)};
}

}  // namespace

const std::array<FingerKinematics::Chain, 10>& FingerKinematics::Chains() {
  static const std::array<Chain, 10> chains = [] {
    std::array<Chain, 10> all;
    for (int side = 0; side < 2; ++side) {
      // The right hand fills indices 0 to 4; UpdateFingers tells the hands apart by c < 5 and
      // depends on this.
      const bool right = side == 0;
      all[side * 5 + 0] = Digit(L::LeftIndexFingerBaseKnuckle, right);
      all[side * 5 + 1] = Digit(L::LeftMiddleFingerBaseKnuckle, right);
      all[side * 5 + 2] = Digit(L::LeftRingFingerBaseKnuckle, right);
      all[side * 5 + 3] = Digit(L::LeftLittleFingerBaseKnuckle, right);
      all[side * 5 + 4] = Digit(L::LeftWristThumbJoint, right);
    }
    return all;
  }();
  return chains;
}

void FingerKinematics::Initialize(const TavrinAvatarController& controller) {
  for (std::size_t c = 0; c < Chains().size(); ++c) {
    // Cleared first, so that a repeated call replaces the entries and does not append to them.
    jointInfos_[c].clear();
    for (L landmark : Chains()[c]) {
      const BoneInfo* info = controller.TryGetJointInfo(landmark);
      jointInfos_[c].push_back(info ? *info : BoneInfo{});
    }
  }
}

void FingerKinematics::UpdateFingers(const pose::LandmarksContainer& pose, Skeleton& skeleton,
                                     const TavrinAvatarController& controller) const {
  if (!controller.trackingConfig.fingerTracking) return;
  for (std::size_t c = 0; c < Chains().size(); ++c) {
    const bool right = c < 5;
    const Chain& finger = Chains()[c];
    const std::vector<BoneInfo>& infos = jointInfos_[c];
    const L wrist = right ? L::RightWrist : L::LeftWrist;
    const auto wristPosition = pose.TryGetPosition(wrist);
    const Joint* hand = skeleton.TryGetJoint(right ? HumanoidBone::RightHand : HumanoidBone::LeftHand);
    // Empty infos mean that Initialize has not run; a null first entry means that the avatar has
    // no bone for the digit's base.
    if (!wristPosition || !hand || infos.empty() || infos[0].IsNull()) continue;
    bool scored = true;
    // One landmark under the minimum drops the whole digit for this pose.
    for (L landmark : finger) scored = scored && !(pose.GetScore(landmark) < controller.filterConfig.minScoreThreshold);
    if (!scored) continue;
    const Limb limb = right ? Limb::RightArm : Limb::LeftArm;
    const Vector3 r = GetFingerKnuckleRight(wrist, finger[0], pose, hand->Right(), hand->Forward());
    const std::array rights{r, r, r, r};
    const auto joints =
        ReconstructBoneChain(finger, infos, controller.GetNextBoneAxis(limb), controller.GetForwardAxis(limb),
                             *wristPosition, hand->Rotation(), hand->inverseParentRotation, rights, pose);
    for (std::size_t i = 0; i < joints.size(); ++i) {
      const auto bone = TavrinEngroveBoneMapping::TryGetBone(finger[i]);
      if (joints[i] && bone) skeleton.Joints.insert_or_assign(*bone, *joints[i]);
    }
  }
}

// Local rotations are written, so the order of the targets does not matter. A mirrored target
// takes the joint of the opposite hand, with y and z negated to reflect the turn.
void FingerKinematicsMapper::UpdateMapping(const TavrinAvatarController& controller, const Skeleton& skeleton) {
  const bool mirror = controller.mirrorPose;
  for (const auto& [bone, target] : targets) {
    if (!target) continue;
    const Joint* joint = skeleton.TryGetJoint(mirror ? HumanBodyBonesExtension::Mirrored(bone) : bone);
    if (!joint) continue;
    const Quaternion local = joint->Rotation();
    target->SetLocalRotation(mirror ? Quaternion{local.x, -local.y, -local.z, local.w} : local);
  }
}

}  // namespace orvessa::avatar
