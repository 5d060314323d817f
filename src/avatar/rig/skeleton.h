#pragma once

#include <map>
#include <optional>

#include "avatar/rig/bone_mapping.h"
#include "platform/math/matrix.h"
#include "platform/scene/scene_object.h"

namespace orvessa::avatar {

/// One estimated bone of one pose. Never changed once made.
struct Joint {
  Matrix4x4 trs;                     ///< Relative to the parent joint; scale 1.
  Vector3 observedWorldPosition;     ///< Of the landmark at which the bone starts.
  Quaternion worldRotation;          ///< In the pose's world.
  Quaternion inverseParentRotation;  ///< Of the parent's world rotation.

  Joint() = default;
  Joint(const Matrix4x4& trs, Vector3 observedPosition, Quaternion worldRotation, Quaternion inverseParentRotation)
      : trs(trs),
        observedWorldPosition(observedPosition),
        worldRotation(worldRotation),
        inverseParentRotation(inverseParentRotation) {}
  /// The other joint's observed position and inverse parent rotation.
  Joint(const Matrix4x4& trs, Quaternion worldRotation, const Joint& joint)
      : Joint(trs, joint.observedWorldPosition, worldRotation, joint.inverseParentRotation) {}
  /// The other joint moved to a new local position, with scale 1.
  Joint(Vector3 newPosition, const Joint& joint);

  Quaternion Rotation() const { return trs.Rotation(); }
  Vector3 Position() const { return trs.Position(); }
  Vector3 Right() const { return worldRotation * Vector3::Right(); }
  Vector3 Forward() const { return worldRotation * Vector3::Forward(); }
  Vector3 Up() const { return worldRotation * Vector3::Up(); }

  /// Lines of 1 m from the observed position along `Right` in red, `Forward` in blue and `Up` in green, kept for
  /// `duration` seconds where a `DebugLinesView` draws.
  void DebugVisualize(float duration) const;
};

namespace JointExtension {

Joint WithUpdatedPosition(const Joint& joint, Vector3 position);
/// Local rotation = the joint's inverse parent rotation × `worldRotation`.
Joint WithUpdatedRotation(const Joint& joint, Quaternion worldRotation);
Joint WithUpdatedRotation(const Joint& joint, Quaternion localRotation, Quaternion worldRotation);
Joint WithUpdatedRotationFrom(const Joint& joint, const Joint& from);

}  // namespace JointExtension

/// The rig of one pose: the root (pelvis) and neck frames, and the joints that the kinematics could estimate.
class Skeleton {
 public:
  static constexpr Vector3 DefaultScale{1, 1, 1};

  Vector3 RootWorldPosition;
  Quaternion RootWorldRotation;
  Quaternion NeckWorldRotation;

  Matrix4x4 RootTRS;
  Vector3 RootObservedPosition;
  Matrix4x4 NeckTRS;             ///< Relative to the root.
  Vector3 NeckObservedPosition;  ///< The shoulders' midpoint.
  Vector3 RootForward, RootUp, RootRight;
  Vector3 NeckForward, NeckUp, NeckRight;
  std::map<HumanoidBone, Joint> Joints;

  Quaternion RootRotation() const { return RootTRS.Rotation(); }
  Vector3 RootPosition() const { return RootTRS.Position(); }
  Quaternion NeckRotation() const { return NeckTRS.Rotation(); }
  Vector3 NeckPosition() const { return NeckTRS.Position(); }
  Vector3 NeckWorldPosition() const { return RootWorldPosition + NeckPosition(); }

  bool HasJoint(HumanoidBone bone) const { return Joints.contains(bone); }
  const Joint* TryGetJoint(HumanoidBone bone) const;
  /// The joint of the landmark's bone; null for a landmark without one.
  const Joint* TryGetJoint(LandmarkDefinition landmark) const;
};

/// The rest pose of one avatar bone. The default stands for a landmark without a bone.
struct BoneInfo {
  float boneLength = 0;  ///< What a unit direction is scaled by: 0 for the upper legs, -1 without a parent entry.
  Vector3 offset;        ///< Added to the scaled direction.
  Matrix4x4 initialTRS;  ///< The rest local position and rotation.
  Ref<SceneObject> transform;

  bool IsNull() const { return !transform; }
};

}  // namespace orvessa::avatar
