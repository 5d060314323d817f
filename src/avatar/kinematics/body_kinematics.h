#pragma once

#include <array>
#include <vector>

#include "avatar/rig/skeleton.h"
#include "pose/containers/landmarks_container.h"
#include "util/geometry/axis.h"

namespace orvessa::avatar {

class TavrinAvatarController;

/// Fills the arm and leg joints of each new skeleton, and decides the hands' rotations: with a short inertia when a
/// hand reappears, and easing toward one that continues the forearm while the hand is unseen.
class BodyKinematics {
 public:
  static constexpr std::array RightLegPlusFoot{LandmarkDefinition::RightHip, LandmarkDefinition::RightKnee,
                                               LandmarkDefinition::RightAnkle, LandmarkDefinition::RightBigToe};
  static constexpr std::array LeftLegPlusFoot{LandmarkDefinition::LeftHip, LandmarkDefinition::LeftKnee,
                                              LandmarkDefinition::LeftAnkle, LandmarkDefinition::LeftBigToe};
  static constexpr std::array RightArm{LandmarkDefinition::RightShoulder, LandmarkDefinition::RightElbow,
                                       LandmarkDefinition::RightWrist};
  static constexpr std::array LeftArm{LandmarkDefinition::LeftShoulder, LandmarkDefinition::LeftElbow,
                                      LandmarkDefinition::LeftWrist};

  void Initialize(const TavrinAvatarController& controller);
  void UpdateBody(const pose::LandmarksContainer& pose, Skeleton& skeleton, const TavrinAvatarController& controller);

  /// Recent poses without the hand's index finger tip: 0 the left hand, 1 the right.
  const std::array<int, 2>& HandDetectionQuality() const { return handDetectionQuality_; }

 private:
  void UpdateLeg(Handedness side, const pose::LandmarksContainer& pose, Skeleton& skeleton,
                 const TavrinAvatarController& controller);
  void PostProcessFoot(Handedness side, util::Axis nextBoneAxis, Skeleton& skeleton,
                       const pose::LandmarksContainer& pose, const TavrinAvatarController& controller);
  void UpdateArm(Handedness side, const pose::LandmarksContainer& pose, Skeleton& skeleton,
                 const TavrinAvatarController& controller);

  std::vector<BoneInfo> rightLegJointInfos_, leftLegJointInfos_, rightArmJointInfos_, leftArmJointInfos_;
  std::array<int, 2> handDetectionQuality_{};
};

/// Writes the root, neck, head, arm and leg joints onto fifteen transforms of the avatar, mirrored if asked.
struct BodyKinematicsMapper {
  Ref<SceneObject> root, neck, head, leftShoulder, leftElbow, leftHand, rightShoulder, rightElbow, rightHand, leftHip,
      leftKnee, leftFoot, rightHip, rightKnee, rightFoot;

  void UpdateMapping(const TavrinAvatarController& controller, const Skeleton& skeleton);

 private:
  struct TargetRuntimeData {
    Ref<SceneObject> target;
    HumanoidBone bone = HumanoidBone::Hips;
    bool root = false, neck = false;
  };
  std::vector<TargetRuntimeData> runtimeData_;
  bool initialized_ = false;
};

/// Turns `from` toward `to` by at most `step` degrees.
Quaternion StepToward(Quaternion from, Quaternion to, float step);

}  // namespace orvessa::avatar
