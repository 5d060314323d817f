#pragma once

#include "pose/behaviours/world_pose_behaviour.h"
#include "pose/rig/rig_math.h"

/// Each of these keeps the direction from its second joint to its first between poses, and applies it every late frame.
namespace orvessa::pose {

/// Turns a joint by the angles that the direction makes in the coordinate planes.
class SingleAxisLocalJointRotation : public WorldPoseBehaviour {
 public:
  Ref<SceneObject> Target;  ///< This object by default.
  LandmarkDefinition RefJoint1 = LandmarkDefinition::None;
  LandmarkDefinition RefJoint2 = LandmarkDefinition::None;
  AxisFlags Axis;  ///< The axes about which angles are measured.
  /// The Euler angles that one measured degree gives, so that any plane can drive any axis.
  Vector3 XRotVector = Vector3::Right(), YRotVector = Vector3::Up(), ZRotVector = Vector3::Forward();
  bool FlipAngle = true;
  bool FlipForward = false;
  bool UseHolisticPose = false;
  float UpdateSpeed = 0;   ///< Per second; 0 or less means no smoothing.
  Vector3 OffsetRotation;  ///< Euler degrees.
  Vector3 TargetDirection;

 private:
  bool RequestsHolisticPose() const override { return UseHolisticPose; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;
  void OnLateFrame() override { Rotate(); }
  void Rotate();
};

/// Points one axis of an object along the direction.
class RotateToDirection : public WorldPoseBehaviour {
 public:
  enum class LookAxis { Forward, Up, Right, Back, Down, Left };

  Ref<SceneObject> topParent;  ///< When set, the direction is local to it. `Down` needs one.
  Ref<SceneObject> target;     ///< This object by default.
  LandmarkPair joints;
  LookAxis lookAxis = LookAxis::Forward;
  bool flipForward = false;
  bool mirror = false;
  bool local = false;     ///< Works in the space of the target's parent.
  float updateSpeed = 0;  ///< Per second; 0 or less means no smoothing.
  Vector3 offset;         ///< Euler degrees.
  bool useHolistic = false;
  Vector3 targetDirection = Vector3::Forward();

 private:
  bool RequestsHolisticPose() const override { return useHolistic; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;
  void OnLateFrame() override { Rotate(); }
  void Rotate();
  Quaternion PointingAlong(Vector3 direction) const;
};

/// Tilts an object, which must have a parent, so that its up axis follows the direction. Reads holistic poses.
class SetXRotation : public WorldPoseBehaviour {
 public:
  Ref<SceneObject> topParent;  ///< When set, the direction is local to it.
  Ref<SceneObject> target;
  LandmarkPair joints;
  bool flipAngle = false;
  bool flipZ = false;
  bool flipX = false;
  Vector3 targetDirection;

 private:
  bool RequestsHolisticPose() const override { return true; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;
  void OnLateFrame() override;
};

}  // namespace orvessa::pose
