/*
 * Carries an animation frame from one skeleton to another with different bone axes. A bind pose is
 * built for each side, from engine metadata or from a humanoid in the scene, and holds parallel
 * lists that share one index per joint. RetargetAnimationFrame combines both bind poses with a
 * target-to-source index list to convert each rotation. UntwistSpine works in place on a frame
 * whose order matches the bind pose it is given, and spreads the twist over the three spine bones.
 */
#include "avatar/skeleton/retargeting.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/messages/skeleton_model_metadata.h"
#include "platform/core/log.h"
#include "util/geometry/quaternion_extensions.h"

namespace orvessa::avatar {

using enum HumanoidBone;

namespace {

Quaternion NormalisedOrIdentity(Quaternion q) {
  const float length = std::sqrt(Dot(q, q));
  if (!(length >= std::numeric_limits<float>::min()) || !std::isfinite(length)) return {};
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace

// The position in the table is the engine's joint index, so the order must not change. `LastBone`
// fills the places of joints without a humanoid bone and therefore occurs several times.
const std::array<HumanoidBone, 34>& EngineJointTable() {
  static constexpr std::array<HumanoidBone, 34> table{Hips,
                                                      LeftUpperLeg,
                                                      LeftLowerLeg,
                                                      LeftFoot,
                                                      LeftToes,
                                                      LastBone,
                                                      RightUpperLeg,
                                                      RightLowerLeg,
                                                      RightFoot,
                                                      RightToes,
                                                      LastBone,
                                                      Spine,
                                                      Chest,
                                                      UpperChest,
                                                      LeftShoulder,
                                                      LeftUpperArm,
                                                      LeftLowerArm,
                                                      LeftHand,
                                                      LeftIndexProximal,
                                                      LeftLittleProximal,
                                                      Neck,
                                                      Head,
                                                      LastBone,
                                                      RightShoulder,
                                                      RightUpperArm,
                                                      RightLowerArm,
                                                      RightHand,
                                                      RightIndexProximal,
                                                      RightLittleProximal,
                                                      LastBone,
                                                      LeftEye,
                                                      RightEye,
                                                      LastBone,
                                                      LastBone};
  return table;
}

SkeletonBindPose::SkeletonBindPose(std::vector<Quaternion> globalRotations, std::vector<Quaternion> preRotations,
                                   std::vector<HumanoidBone> bones)
    : globalRotations(std::move(globalRotations)), preRotations(std::move(preRotations)), bones(std::move(bones)) {
  // `this->` matters: the parameter of the same name has been moved from and is empty, so looping
  // over it would leave no inverses.
  for (const Quaternion& q : this->globalRotations) globalRotationsInv.push_back(q.Inverse());
}

std::optional<SkeletonBindPose> SkeletonBindPose::CreateFrom(const engine::SkeletonModelMetadata& metadata) {
  const auto& parents = metadata.Parents();
  const auto& raw = metadata.PreRotations();
  const std::size_t n = parents.size();
  // Four numbers per joint are needed; surplus ones are ignored.
  if (raw.size() < 4 * n) {
    Log::Error("Skeleton metadata has {} pre-rotations for {} joints", raw.size() / 4, n);
    return std::nullopt;
  }
  std::vector<Quaternion> global(n), pre(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int p = parents[i];
    // A parent must come before its child because `global[p]` is read below and has to be final by
    // then. A negative parent marks a root.
    if (p >= static_cast<int>(i)) {
      Log::Error("Skeleton metadata names joint {} as the parent of joint {}, which comes first", p, i);
      return std::nullopt;
    }
    // Negating y and z expresses the rotation in axes with x mirrored, which changes the
    // handedness: 30 degrees about y become -30, while a turn about x stays as it is.
    pre[i] = {raw[4 * i], -raw[4 * i + 1], -raw[4 * i + 2], raw[4 * i + 3]};
    // Normalising at each joint keeps length errors from multiplying down the chain.
    global[i] = NormalisedOrIdentity(p < 0 ? pre[i] : global[p] * pre[i]);
  }
  // The bone list has 34 entries whatever the number of joints, so an index found in it still
  // needs a check against the frame's size.
  return SkeletonBindPose(std::move(global), std::move(pre),
                          std::vector<HumanoidBone>(EngineJointTable().begin(), EngineJointTable().end()));
}

// Reads the rotations as they stand in the scene, so the figure must be in its rest pose at the
// time of the call. Throws std::invalid_argument for a rig that is not human.
SkeletonBindPose SkeletonBindPose::CreateFrom(const Humanoid& animator) {
  if (!animator.IsHuman()) throw std::invalid_argument("Animator passed must be configured with a humanoid avatar.");
  const Quaternion hipsInverse = animator.BoneTransform(Hips)->Rotation().Inverse();
  std::vector<Quaternion> global, pre;
  std::vector<HumanoidBone> bones;
  for (int index = 0; index < kHumanoidBoneCount; ++index) {
    const auto bone = static_cast<HumanoidBone>(index);
    const Ref<SceneObject> transform = animator.BoneTransform(bone);
    // Skipped bones close the gap, so an index here is not the enum value; `bones` tells which
    // bone it belongs to.
    if (!transform) continue;
    bones.push_back(bone);
    pre.push_back(transform->LocalRotation());
    // Measured from the hips, so the way the figure faces in the scene has no effect.
    global.push_back(hipsInverse * transform->Rotation());
  }
  return SkeletonBindPose(std::move(global), std::move(pre), std::move(bones));
}

namespace Retargeting {

bool IsFinite(const std::vector<Quaternion>& frame, std::size_t index) {
  const Quaternion& q = frame.at(index);
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::vector<Quaternion> RetargetAnimationFrame(const SkeletonBindPose& sourceBindPose,
                                               const std::vector<Quaternion>& sourceAnimation,
                                               const std::vector<int>& targetToSourceBoneIndex,
                                               const SkeletonBindPose& targetBindPose) {
  // Target bones without a usable source, whether unmapped, out of range or not finite, keep the
  // default quaternion, and the result has one entry per target bone.
  std::vector<Quaternion> result(targetBindPose.globalRotations.size());
  for (std::size_t i = 0; i < result.size(); ++i) {
    const int s = i < targetToSourceBoneIndex.size() ? targetToSourceBoneIndex[i] : -1;
    if (s < 0 || s >= static_cast<int>(sourceAnimation.size()) ||
        s >= static_cast<int>(sourceBindPose.globalRotationsInv.size())) {
      continue;
    }
    if (!IsFinite(sourceAnimation, s)) {
      Log::Error("Source animation contains NaN for source_bone_idx={}", s);
      continue;
    }
    // `m` leads from the source bone's bind axes to the target's. Wrapping the rotation in it
    // keeps the angle and re-expresses the axis: if `m` is a quarter turn about y, 30 degrees
    // about x become 30 about z. With equal bind rotations it changes nothing.
    const Quaternion m = sourceBindPose.globalRotationsInv[s] * targetBindPose.globalRotations[i];
    result[i] = m.Inverse() * sourceAnimation[s] * m;
  }
  return result;
}

}  // namespace Retargeting

namespace SkeletonSpineUntwister {

void UntwistSpine(const SkeletonBindPose& bindPose, std::vector<Quaternion>& frame, Vector3 twistAxis) {
  auto indexOf = [&](HumanoidBone bone) {
    for (std::size_t i = 0; i < bindPose.bones.size(); ++i) {
      if (bindPose.bones[i] == bone) return static_cast<int>(i);
    }
    return -1;
  };
  const int spine[] = {indexOf(Spine), indexOf(Chest), indexOf(UpperChest)};
  for (int index : spine) {
    // All three spine bones must be present, or the frame stays untouched.
    if (index < 0 || index >= static_cast<int>(frame.size())) return;
  }
  auto twist = [&](int index) { return util::QuaternionExtensions::GetAngleIn(frame[index], twistAxis); };
  float total = 0;
  // Angles are brought into one turn before adding, and the sum ends between -180 and 180: twists
  // of 30, -10 and 10 add up as 30 + 350 + 10 = 390, which becomes 30, a share of 10.
  for (int index : spine) total += std::fmod(twist(index) + 360, 360.0f);
  total = std::fmod(total + 360, 360.0f);
  if (total > 180) total -= 360;
  const float share = total / 3;
  for (int k = 0; k < 2; ++k) {
    const int self = spine[k], next = spine[k + 1];
    // What one bone gives up the next takes on, so the product of the two stays the same. Pure
    // twists of 60, 0 and 0 become 20, 40 and 0, then 20, 20 and 20. The twist must be read anew
    // here because the previous round changed this bone.
    const Quaternion correction = Quaternion::AngleAxis(share - twist(self), twistAxis);
    frame[self] = frame[self] * correction;
    frame[next] = correction.Inverse() * frame[next];
  }
}

}  // namespace SkeletonSpineUntwister

}  // namespace orvessa::avatar
