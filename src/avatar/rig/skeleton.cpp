/*
 * Makes altered copies of joints and looks joints up by bone or landmark. A copy leaves the
 * skeleton's map alone, and the child joints keep the inverse parent rotation they were made with.
 */
#include "avatar/rig/skeleton.h"

#include "platform/render/effects/debug_lines.h"

namespace orvessa::avatar {

void Joint::DebugVisualize(float duration) const {
  DebugLines::Ray(observedWorldPosition, Right(), {1, 0, 0, 1}, duration);
  DebugLines::Ray(observedWorldPosition, Forward(), {0, 0, 1, 1}, duration);
  DebugLines::Ray(observedWorldPosition, Up(), {0, 1, 0, 1}, duration);
}

Joint::Joint(Vector3 newPosition, const Joint& joint)
    : Joint(Matrix4x4::TRS(newPosition, joint.Rotation(), Skeleton::DefaultScale), joint.observedWorldPosition,
            joint.worldRotation, joint.inverseParentRotation) {}

namespace JointExtension {

Joint WithUpdatedPosition(const Joint& joint, Vector3 position) { return Joint(position, joint); }

// Keeps the local position. Under a parent turned 90 degrees about y, a world turn of 120 about y
// is stored as a local 30.
Joint WithUpdatedRotation(const Joint& joint, Quaternion worldRotation) {
  return WithUpdatedRotation(joint, joint.inverseParentRotation * worldRotation, worldRotation);
}

// Stores both rotations as given, so the caller must make them agree.
Joint WithUpdatedRotation(const Joint& joint, Quaternion localRotation, Quaternion worldRotation) {
  return Joint(Matrix4x4::TRS(joint.Position(), localRotation, Skeleton::DefaultScale), worldRotation, joint);
}

Joint WithUpdatedRotationFrom(const Joint& joint, const Joint& from) {
  return WithUpdatedRotation(joint, from.worldRotation);
}

}  // namespace JointExtension

// The pointer leads into the map, so it lasts only while that entry does.
const Joint* Skeleton::TryGetJoint(HumanoidBone bone) const {
  const auto found = Joints.find(bone);
  return found == Joints.end() ? nullptr : &found->second;
}

const Joint* Skeleton::TryGetJoint(LandmarkDefinition landmark) const {
  const auto bone = TavrinEngroveBoneMapping::TryGetBone(landmark);
  return bone ? TryGetJoint(*bone) : nullptr;
}

}  // namespace orvessa::avatar
