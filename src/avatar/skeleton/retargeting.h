#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/messages/fwd.h"
#include "platform/animation/humanoid.h"
#include "platform/math/quaternion.h"

/// Moving the engine's skeleton rotations from the frame of its bind pose into that of the avatar's T-pose.
namespace orvessa::avatar {

/// A skeleton at rest: each joint's rotation relative to the root frame, its local rest rotation, and the human bone
/// it stands for (`LastBone` for none).
struct SkeletonBindPose {
  SkeletonBindPose(std::vector<Quaternion> globalRotations, std::vector<Quaternion> preRotations,
                   std::vector<HumanoidBone> bones);

  /// The engine's model, from its metadata: parents must come first. Empty when the lists do not fit together (a
  /// parent that is no earlier joint, fewer pre-rotations than joints), which is logged.
  static std::optional<SkeletonBindPose> CreateFrom(const engine::SkeletonModelMetadata& metadata);
  /// The avatar, standing in its T-pose. Throws std::invalid_argument for a figure that is not human.
  static SkeletonBindPose CreateFrom(const Humanoid& animator);

  std::vector<Quaternion> globalRotations, preRotations, globalRotationsInv;
  std::vector<HumanoidBone> bones;
};

/// The bone of each joint of the engine's skeleton model.
const std::array<HumanoidBone, 34>& EngineJointTable();

namespace Retargeting {

/// From the engine's right-handed rotations to the app's left-handed ones.
constexpr Quaternion ConvertAnimationQuaternionSDKToEngrove(Quaternion q) { return {q.x, -q.y, -q.z, q.w}; }
bool IsFinite(const std::vector<Quaternion>& frame, std::size_t index);
/// One local rotation for each target joint; the identity for a bone that the source lacks or whose rotation is not
/// finite (which is logged).
std::vector<Quaternion> RetargetAnimationFrame(const SkeletonBindPose& sourceBindPose,
                                               const std::vector<Quaternion>& sourceAnimation,
                                               const std::vector<int>& targetToSourceBoneIndex,
                                               const SkeletonBindPose& targetBindPose);

}  // namespace Retargeting

namespace SkeletonSpineUntwister {

/// Spreads the twist of the spine, chest and upper chest about the axis evenly over the three, keeping the upper
/// chest where it was in the world.
void UntwistSpine(const SkeletonBindPose& bindPose, std::vector<Quaternion>& animationFrame, Vector3 twistAxis);

}  // namespace SkeletonSpineUntwister

}  // namespace orvessa::avatar
