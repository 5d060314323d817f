/*
 * Links body landmarks to the bones of a humanoid skeleton and answers questions about the
 * skeleton's tree. One table, built on first use, serves the lookups in both directions and tells
 * BoneEdge which bones a landmark drives. The tree is written down once, as the children of each
 * bone, and parents are found by searching those lists. Much of the code computes with enum
 * values, so the order of the landmark and bone enums must not change without it.
 */
#include "avatar/rig/bone_mapping.h"

#include <stdexcept>

namespace orvessa::avatar {

using enum HumanoidBone;
using L = LandmarkDefinition;

namespace {

// Also the distance between a left finger bone and its right twin, 39 - 24, which Mirrored relies
// on.
constexpr int kFingerBones = 15;  ///< Of one hand.

HumanoidBone Bone(int index) { return static_cast<HumanoidBone>(index); }
L Landmark(int index) { return static_cast<L>(index); }

/// The first finger bone of a side, 24 or 39.
int FirstFingerBone(bool left) { return left ? int(LeftThumbProximal) : int(RightThumbProximal); }

// Adds three arm rows or four leg rows for one side. Unqualified names are bones and names with
// L:: are landmarks, and the two differ by a joint: the landmark L::LeftShoulder drives the bone
// LeftUpperArm, not the bone LeftShoulder.
void AddSide(std::vector<std::pair<L, HumanoidBone>>& table, bool left, bool arm) {
  const int side = left ? 0 : 1;  // Right landmarks are the left ones + 1.
  auto add = [&](L landmark, HumanoidBone leftBone, HumanoidBone rightBone) {
    table.emplace_back(Landmark(int(landmark) + side), left ? leftBone : rightBone);
  };
  if (arm) {
    add(L::LeftShoulder, LeftUpperArm, RightUpperArm);
    add(L::LeftElbow, LeftLowerArm, RightLowerArm);
    add(L::LeftWrist, LeftHand, RightHand);
  } else {
    add(L::LeftHip, LeftUpperLeg, RightUpperLeg);
    add(L::LeftKnee, LeftLowerLeg, RightLowerLeg);
    add(L::LeftAnkle, LeftFoot, RightFoot);
    add(L::LeftBigToe, LeftToes, RightToes);
  }
}

void AddFingers(std::vector<std::pair<L, HumanoidBone>>& table, bool left) {
  const int side = left ? 0 : 1;
  const int first = FirstFingerBone(left);
  // The thumb starts at its wrist joint; a finger at its base knuckle. Landmarks step by 2 toward the tip.
  const L starts[] = {L::LeftWristThumbJoint, L::LeftIndexFingerBaseKnuckle, L::LeftMiddleFingerBaseKnuckle,
                      L::LeftRingFingerBaseKnuckle, L::LeftLittleFingerBaseKnuckle};
  for (int digit = 0; digit < 5; ++digit) {
    for (int k = 0; k < 3; ++k) {
      // For the right index finger, digit 1, with k = 1, the bone is 39 + 3 + 1 = 43 and the
      // landmark is the left base knuckle's value - 2 + 1. Three landmarks per digit get a bone;
      // the tip, one step further, gets none.
      table.emplace_back(Landmark(int(starts[digit]) - 2 * k + side), Bone(first + 3 * digit + k));
    }
  }
}

}  // namespace

namespace TavrinEngroveBoneMapping {

// Holds 44 rows: 6 for the arms, 8 for the legs and 30 for the fingers. The functions below scan
// it from the front and take the first match.
const std::vector<std::pair<L, HumanoidBone>>& SDKToEngroveBone() {
  static const auto table = [] {
    std::vector<std::pair<L, HumanoidBone>> rows;
    AddSide(rows, true, true);
    AddSide(rows, false, true);
    AddSide(rows, true, false);
    AddSide(rows, false, false);
    AddFingers(rows, false);
    AddFingers(rows, true);
    return rows;
  }();
  return table;
}

// Gives the bone at the other end of a mapped bone's edge, normally its parent. The upper arms
// skip the shoulder bones, which no landmark drives, and go to UpperChest. Bones outside the
// table, such as Hips or Spine, give nullopt.
std::optional<HumanoidBone> BoneEdge(HumanoidBone bone) {
  for (const auto& [landmark, mapped] : SDKToEngroveBone()) {
    if (mapped != bone) continue;
    if (bone == LeftUpperArm || bone == RightUpperArm) return UpperChest;
    return GetPrevBoneInBody(bone);
  }
  return std::nullopt;
}

std::vector<HumanoidBone> GetNextBoneInBody(HumanoidBone bone) {
  switch (bone) {
    case Hips:
      return {LeftUpperLeg, RightUpperLeg, Spine};
    case Spine:
      return {Chest};
    case Chest:
      return {UpperChest};
    case UpperChest:
      return {Neck, LeftShoulder, RightShoulder};
    case Neck:
      return {Head};
    case Head:
      return {LeftEye, RightEye, Jaw};
    case LeftShoulder:
      return {LeftUpperArm};
    case RightShoulder:
      return {RightUpperArm};
    case LeftUpperArm:
      return {LeftLowerArm};
    case RightUpperArm:
      return {RightLowerArm};
    case LeftLowerArm:
      return {LeftHand};
    case RightLowerArm:
      return {RightHand};
    case LeftUpperLeg:
      return {LeftLowerLeg};
    case RightUpperLeg:
      return {RightLowerLeg};
    case LeftLowerLeg:
      return {LeftFoot};
    case RightLowerLeg:
      return {RightFoot};
    case LeftFoot:
      return {LeftToes};
    case RightFoot:
      return {RightToes};
    case LeftHand:
    case RightHand: {
      const int first = FirstFingerBone(bone == LeftHand);
      return {Bone(first), Bone(first + 3), Bone(first + 6), Bone(first + 9), Bone(first + 12)};
    }
    default:
      break;
  }
  const int index = int(bone);
  const bool finger = index >= int(LeftThumbProximal) && index <= int(RightLittleDistal);
  // Each finger is a run of three bones counted from 24, and the last of a run has no child: 24
  // leads to 25 and 25 to 26, but (26 - 24) % 3 is 2, so 26 ends there. The right hand fits the
  // same formula because its offset of 15 is a multiple of 3.
  if (finger && (index - int(LeftThumbProximal)) % 3 != 2) return {Bone(index + 1)};
  return {};
}

// Inverts GetNextBoneInBody by trying each bone as the parent. No bone stands in two child lists,
// so the first hit is the only one. LastBone means "no parent" and is the answer for Hips and for
// LastBone itself.
HumanoidBone GetPrevBoneInBody(HumanoidBone bone) {
  const int index = int(bone);
  if (index < 0 || index > int(LastBone)) throw std::out_of_range("bone");
  if (bone == Hips || bone == LastBone) return LastBone;
  for (int parent = 0; parent < int(LastBone); ++parent) {
    for (HumanoidBone child : GetNextBoneInBody(Bone(parent))) {
      if (child == bone) return Bone(parent);
    }
  }
  return LastBone;
}

std::optional<HumanoidBone> TryGetBone(L landmark) {
  for (const auto& [key, bone] : SDKToEngroveBone()) {
    if (key == landmark) return bone;
  }
  return std::nullopt;
}

// For callers that expect a mapping: a landmark without a bone throws here, where TryGetBone
// returns nullopt.
HumanoidBone GetBone(L landmark) {
  if (auto bone = TryGetBone(landmark)) return *bone;
  throw std::out_of_range("The landmark has no bone");
}

std::optional<L> TryGetLandmarkFor(HumanoidBone bone) {
  for (const auto& [landmark, mapped] : SDKToEngroveBone()) {
    if (mapped == bone) return landmark;
  }
  return std::nullopt;
}

}  // namespace TavrinEngroveBoneMapping

namespace HumanBodyBonesExtension {

// Applying it twice gives the bone back: 24 becomes 39 and 39 becomes 24, 11 becomes 12 and 12
// becomes 11. Bones on the centre line, and values above the finger range such as LastBone, come
// back unchanged.
HumanoidBone Mirrored(HumanoidBone bone) {
  const int index = int(bone);
  if (index >= int(LeftThumbProximal) && index <= int(RightLittleDistal)) {
    return Bone(index < int(RightThumbProximal) ? index + kFingerBones : index - kFingerBones);
  }
  // Below the fingers, left and right alternate from 1 to 22, except the centre line from 7 to 10 and the jaw.
  if ((index >= 1 && index <= 6) || (index >= 11 && index <= 22)) return Bone(index % 2 == 1 ? index + 1 : index - 1);
  return bone;
}

}  // namespace HumanBodyBonesExtension

}  // namespace orvessa::avatar
