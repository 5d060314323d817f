#pragma once

#include <map>
#include <memory>
#include <optional>

#include "avatar/skeleton/one_euro_filter.h"
#include "avatar/skeleton/retargeting.h"
#include "engine/consumers/tavrin_base_pose_behaviour.h"
#include "engine/messages/skeleton.h"
#include "engine/messages/skeleton_model_metadata.h"
#include "platform/scene/templates.h"
#include "util/geometry/coordinate_system.h"

namespace orvessa::avatar {

enum class RootPositionRetargetingMode { ManualScaleFactor, AutoScale };

/// Mirrors the player on a humanoid avatar from the engine's skeleton poses: it retargets their joint rotations onto
/// the avatar's bones, smooths them, eases toward each result until the next, places the hips, and shows an indicator
/// at each joint in contact. The avatar must stand in its T-pose when the first result arrives.
class TavrinSkeletonAvatarController : public engine::TavrinBasePoseBehaviour {
 public:
  int skeletonLabel = -1;  ///< Negative: the first skeleton of each result.
  RootPositionRetargetingMode rootPositionRetargetingMode = RootPositionRetargetingMode::AutoScale;
  float rootPositionManualScaleFactor = 1;
  util::CoordinateSystem coordinateSystem = util::CoordinateSystem::World;  ///< World or Camera.
  Template contactIndicatorPrefab;                                          ///< Empty: no indicators.
  bool enableFrameInterpolation = true;
  bool enableUntwistSpineFilter = true;
  bool enableOneEuroFilter = true;
  float rotationMinCutoff = 2, rotationBeta = 0.01f, rotationDeltaCutoff = 2;
  float positionMinCutoff = 0.5f, positionBeta = 2, positionDeltaCutoff = 0.5f;

  std::vector<engine::MessageType> RequestedEvents() override;
  /// Settings changed: the source bind pose and the filter are rebuilt, and the current result handled again.
  void OnValidate();

  /// The local rotation of every bone the figure has.
  static void ExtractPrerotations(const Humanoid& animator, std::map<HumanoidBone, Quaternion>& map);

  /// The indicators shown now, by bone.
  const std::map<HumanoidBone, Ref<SceneObject>>& ContactIndicators() const { return contactIndicators_; }

 protected:
  void OnSkeletonPoseUpdate(const engine::SkeletonPose3dResult& result) override;

 private:
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void Handle(const engine::SkeletonPose3dResult& result);
  /// False when the result must be abandoned.
  bool EnsureBindPoses(const engine::SkeletonModelMetadata& metadata);
  void UpdateContactIndicators(const engine::Skeleton& skeleton);
  void ComputeState(const engine::DeviceCamera& camera, const engine::Skeleton& skeleton, double timestamp);
  void Apply(double previousTime, double currentTime);
  void ClearIndicators();

  Ref<Humanoid> animator_;
  std::map<HumanoidBone, Quaternion> targetPrerotations_;
  std::optional<engine::SkeletonModelMetadata> sourceSkeletonMetadata_;
  std::optional<SkeletonBindPose> sourceBindPose_, targetBindPose_;
  std::unique_ptr<SkeletonOneEuroFilter> skeletonOneEuroFilter_;
  std::map<HumanoidBone, Ref<SceneObject>> contactIndicators_;
  std::shared_ptr<const engine::SkeletonPose3dResult> currentSkeletonPoseResult_;
  std::optional<engine::Skeleton> currentSkeleton_;
  double previousTimestamp_ = 0, currentTimestamp_ = 0;
  Vector3 currentRootPosition_;
  std::vector<Quaternion> currentAnimationFrame_;
  bool hasState_ = false;
};

/// Shows one of several objects at a time, the next every `duration` seconds.
class ObjectCycler : public Component {
 public:
  std::vector<Ref<SceneObject>> objects;  ///< Empty: those of the scene's skeleton avatars.
  float duration = 0;
  int idx = 0;
  double lastSwitch = 0;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace orvessa::avatar
