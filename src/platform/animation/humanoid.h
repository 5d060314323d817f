#pragma once

#include <array>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa {

/// The bones of a human figure. The numbers are fixed: tables elsewhere are indexed by them.
enum class HumanoidBone {
  Hips,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftToes,
  RightToes,
  LeftEye,
  RightEye,
  Jaw,
  LeftThumbProximal,
  LeftThumbIntermediate,
  LeftThumbDistal,
  LeftIndexProximal,
  LeftIndexIntermediate,
  LeftIndexDistal,
  LeftMiddleProximal,
  LeftMiddleIntermediate,
  LeftMiddleDistal,
  LeftRingProximal,
  LeftRingIntermediate,
  LeftRingDistal,
  LeftLittleProximal,
  LeftLittleIntermediate,
  LeftLittleDistal,
  RightThumbProximal,
  RightThumbIntermediate,
  RightThumbDistal,
  RightIndexProximal,
  RightIndexIntermediate,
  RightIndexDistal,
  RightMiddleProximal,
  RightMiddleIntermediate,
  RightMiddleDistal,
  RightRingProximal,
  RightRingIntermediate,
  RightRingDistal,
  RightLittleProximal,
  RightLittleIntermediate,
  RightLittleDistal,
  UpperChest,
  LastBone,  ///< The end marker; no bone.
};

inline constexpr int kHumanoidBoneCount = static_cast<int>(HumanoidBone::LastBone);

/// Names the objects of a figure's skeleton by the human bone that each stands for. A figure is human once it has
/// hips; any other bone may be missing.
class Humanoid : public Component {
 public:
  std::array<Ref<SceneObject>, kHumanoidBoneCount> bones;

  bool IsHuman() const { return static_cast<bool>(bones[0]); }
  /// Empty for a bone that the figure lacks, `LastBone` or any other number.
  Ref<SceneObject> BoneTransform(HumanoidBone bone) const;
  void SetBone(HumanoidBone bone, SceneObject& object);
  /// Names the objects below `root` (itself included) that carry a bone's name, such as "LeftUpperArm".
  void BindByName(SceneObject& root);
};

}  // namespace orvessa
