#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "avatar/holistic/avatar_config.h"
#include "avatar/holistic/processors.h"
#include "avatar/holistic/smoothing.h"
#include "avatar/kinematics/body_kinematics.h"
#include "avatar/kinematics/finger_kinematics.h"
#include "avatar/kinematics/head_kinematics.h"
#include "engine/consumers/tavrin_base_pose_behaviour.h"
#include "platform/math/color.h"

namespace orvessa::avatar {

/// How a joint of a rig shows where a `DebugLinesView` draws: a sphere at the joint and lines along its axes.
struct JointDebugView {
  bool disableDebugView = false;
  float jointRadius = 0.03f;  ///< Metres; 0 draws no sphere.
  Color jointColor{0, 1, 0, 1};
  float orientationVizLength = 0.2f;  ///< Metres of the forward (blue), up (green) and right (red) lines; 0 draws none.

  void Draw(const SceneObject& joint) const;
};

/// Marks a bone of the reference rig with the human bone it stands for.
class TavrinAvatarReferenceJoint : public Component, public JointDebugView {
 public:
  HumanoidBone bone = HumanoidBone::Hips;
  Matrix4x4 restingTRS;  ///< Its local transform at creation.
  /// The reference joints among its children whose bones follow its own.
  std::vector<Ref<TavrinAvatarReferenceJoint>> next;

 private:
  void OnCreate() override;
  void OnLateFrame() override { Draw(Object()); }
};

/// Only shows a joint of a rig, larger and without its axes unless set otherwise.
class TavrinAvatarDebugJoint : public Component, public JointDebugView {
 public:
  TavrinAvatarDebugJoint() {
    jointRadius = 0.06f;
    orientationVizLength = 0;
  }

 private:
  void OnLateFrame() override { Draw(Object()); }
};

/// Mirrors the player on a humanoid avatar from the engine's holistic poses: each accepted pose is filtered,
/// converted to world coordinates, pre-processed, optionally smoothed, rebuilt into a fresh rig by the body, finger
/// and head kinematics, written onto the avatar's bones and post-processed. The avatar must stand in its rest pose
/// when the controller is created.
class TavrinAvatarController : public engine::TavrinHolisticPoseBehaviour {
 public:
  Ref<Humanoid> animator;
  struct Rigs {
    Ref<SceneObject> referenceRig;
  } rigs;
  BoneStructure boneStructure;
  bool mirrorPose = false;
  TrackingConfig trackingConfig;
  SmoothingConfig smoothingConfig;
  FilterConfig filterConfig;
  OffsetConfig offset;
  BodyKinematicsMapper bodyMapping;
  FingerKinematicsMapper fingerMapping;
  /// Empty: the processors on the controller's own object, in component order.
  std::vector<Ref<TavrinAvatarPreProcessor>> preProcessors;
  std::vector<Ref<TavrinAvatarPostProcessor>> avatarPostProcessors;
  DebugSettings debugSettings;

  bool FilterViaPosePresence() const override { return filterConfig.filterViaPosePresence; }

  bool HasAnimator() const { return static_cast<bool>(animator); }
  Ref<SceneObject> AnimatorGameObject() const;
  /// The skeleton of the last pose processed completely.
  const std::optional<Skeleton>& Latest() const { return latest_; }
  void SetLatest(std::optional<Skeleton> skeleton) { latest_ = std::move(skeleton); }
  const std::map<LandmarkDefinition, BoneInfo>& JointInfos() const { return jointInfos_; }
  float RootYOffset() const { return rootYOffset_; }

  /// A value above `UpperChest` has none; a missing upper chest falls back to the chest, then the spine.
  Ref<SceneObject> GetBoneTransform(HumanoidBone bone) const;
  bool TryGetBoneTransform(HumanoidBone bone, Ref<SceneObject>& transform) const;
  /// The first reference joint, parents before children, that stands for the bone.
  Ref<SceneObject> TryGetReferenceJoint(HumanoidBone bone) const;
  const BoneInfo* TryGetJointInfo(LandmarkDefinition landmark) const;

  /// Throw std::out_of_range, naming "limb", for a value outside the enumeration.
  Axis GetNextBoneAxis(BoneStructure::Limb limb) const;
  Axis GetForwardAxis(BoneStructure::Limb limb) const;
  Axis GetNextBoneAxis(HumanoidBone bone) const;

 protected:
  void DoOnAwake() override;
  void OnFirstFrame() override;
  void OnHolisticPoseUpdate(const engine::HolisticPose3DResult& result) override;

 private:
  void MeasureRestPose();
  bool EstimateRoot(const pose::LandmarksContainer& source, Skeleton& skeleton) const;

  std::optional<Skeleton> latest_;
  std::map<LandmarkDefinition, BoneInfo> jointInfos_;
  float rootYOffset_ = 0, neckYOffset_ = 0;
  std::shared_ptr<ScoreBasedSmoothedLandmarksContainer> smoothedPose_;
  BodyKinematics bodyKinematics_;
  HeadKinematics headKinematics_;
  FingerKinematics fingerKinematics_;
  bool started_ = false;
};

}  // namespace orvessa::avatar
