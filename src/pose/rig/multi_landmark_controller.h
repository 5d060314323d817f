#pragma once

#include <map>

#include "pose/behaviours/world_pose_behaviour.h"
#include "pose/rig/rig_math.h"

namespace orvessa::pose {

/// Places objects, such as the goals of a rig's limbs, where the player's landmarks are relative to the body's origin.
class MultiLandmarkController : public WorldPoseBehaviour {
 public:
  struct MotionClampInfo {
    AxisFlags ActiveAxis;
    Vector3 Min, Max;
  };

  struct JointTarget {
    LandmarkDefinition JointType = LandmarkDefinition::None;
    Ref<SceneObject> Target;  ///< Its local position is set.
    MotionClampInfo Clamp;
    LandmarkDefinition AnchorJoint = LandmarkDefinition::None;  ///< Ignored unless it has a target of its own.
    float Distance = 0;                                         ///< From the anchor, in the pose's metres.
  };

  LandmarkPair OriginJoints{LandmarkDefinition::LeftHip, LandmarkDefinition::RightHip};  ///< The origin lies between.
  bool UseHolisticPose = false;
  std::vector<JointTarget> Targets;
  float Scale = 1;
  float UpdateSpeed = 0;          ///< Per second; 0 or less places directly.
  float SmoothThreshold = 0.03f;  ///< Nearer than this, the smoothing slows in proportion.
  bool FlipZAxis = true;
  bool LockJointsDistances = false;  ///< Keeps each target at its `Distance` from its anchor.
  bool Mirror = false;
  float MinPoseScore = 0.32f;  ///< Body poses below it are ignored.

  /// Takes a prediction, in world coordinates, as if it had been delivered.
  void OnHolistic3dResultUpdate(PosePtr<engine::HolisticPosePrediction> prediction);

 private:
  void DoOnAwake() override;
  bool RequestsHolisticPose() const override { return UseHolisticPose; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;
  void OnFrame() override;

  /// The local position of a joint that the pose has at `position`.
  Vector3 PlaceOf(const JointTarget& joint, Vector3 position, Vector3 origin, const LandmarksContainer& pose) const;

  std::map<LandmarkDefinition, Ref<SceneObject>> anchors_;
  LandmarksContainer::Ptr bodyPose_, holisticPose_;
};

}  // namespace orvessa::pose
