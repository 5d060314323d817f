#pragma once

#include "pose/behaviours/world_pose_behaviour.h"

namespace orvessa::pose {

/// Turns a bone about one of its axes, so that another follows a direction measured on the player's body.
class SetSingleAxisBoneRotation : public WorldPoseBehaviour {
 public:
  enum class Direction {
    Forward,  ///< Keeps the forward axis and aims the down axis.
    Right,    ///< Keeps the up axis and aims the right axis.
    Up,       ///< Keeps the right axis and aims the up axis.
  };

  /// Takes the direction from the rotation that leads from one landmark pair to another.
  struct RelativeLocalDirectionInfo {
    bool active = false;
    LandmarkPair Target;
    LandmarkPair From;
  };

  /// Works in the space of the bone's parent.
  struct ClampLocalDirectionInfo {
    bool active = false;
    bool useAsParentLocal = false;  ///< The measured direction is in that space already.
    bool clamp = false;
    bool absoluteX = false;
    bool flipX = false;  ///< With `absoluteX`: x is never positive.
    Vector3 min, max;
  };

  struct Effector {
    SetSingleAxisBoneRotation::Direction Direction = Direction::Forward;
    LandmarkDefinition RefJoint1 = LandmarkDefinition::None;
    LandmarkDefinition RefJoint2 = LandmarkDefinition::None;
    bool FlipAngle = true;  ///< Measures from the first joint to the second, and negates the default direction.
    bool FlipForward = false;
    bool Mirrored = false;
    /// When active and measured, the effectors after this one are not updated from that pose.
    RelativeLocalDirectionInfo RelativeDirection;
    ClampLocalDirectionInfo LocalSpace;
    Vector3 TargetDirection;  ///< The smoothed direction that is applied.
    Vector3 Offset;           ///< Euler degrees, applied ahead of the aim.
  };

  Ref<SceneObject> TopParent;                   ///< When set, measured directions are local to it.
  Ref<SceneObject> Target;                      ///< The bone; this object by default.
  std::vector<Effector> TheEffectors;           ///< Applied in order.
  float UpdateSpeed = 0;                        ///< Per second; 0 or less means no smoothing.
  Vector3 DirectionEffectors = Vector3::One();  ///< Weights each direction, axis by axis.
  bool UseOriginRotation = false;               ///< Resets the bone to `OriginRotation` each frame, before aiming.
  Vector3 OriginRotation;                       ///< Euler radians.
  bool UseDefaultForMissingDetections = true;   ///< For relative effectors only.
  bool UseHolisticPose = true;
  bool UpdateInFrameCycle = false;  ///< Converts into the parent's space each frame rather than at each pose.

 private:
  bool RequestsHolisticPose() const override { return UseHolisticPose; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;
  void OnLateFrame() override;

  SceneObject& Bone() const { return Target ? *Target : Object(); }
  void Measure(Effector& effector, Vector3 firstToSecond) const;
  void MoveToDefault(Effector& effector) const;
  void Apply(const Effector& effector) const;
};

}  // namespace orvessa::pose
