/*
 * Turns bones after the directions between pairs of landmarks. Each behaviour stores its direction
 * when a pose arrives and turns its bone from the stored value in the late frame, so a pose
 * without those landmarks leaves the last direction in force.
 */
#include "pose/rig/joint_rotations.h"

namespace orvessa::pose {
namespace {

using LookAxis = RotateToDirection::LookAxis;

Vector3 UnitVector(LookAxis axis) {
  switch (axis) {
    case LookAxis::Up:
      return Vector3::Up();
    case LookAxis::Right:
      return Vector3::Right();
    case LookAxis::Back:
      return Vector3::Back();
    case LookAxis::Down:
      return Vector3::Down();
    case LookAxis::Left:
      return Vector3::Left();
    default:
      return Vector3::Forward();
  }
}

}  // namespace

void SingleAxisLocalJointRotation::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  if (const auto measured = pose->TryGetOffset({RefJoint2, RefJoint1})) {
    TargetDirection = Flipped(*measured, false, FlipForward).Normalized();
  }
  Rotate();
}

void SingleAxisLocalJointRotation::Rotate() {
  Quaternion rotation = Quaternion::Euler(OffsetRotation);
  // Each turn is multiplied on the left, so it acts after the offset and the earlier axes, about
  // the parent's axes.
  const auto turn = [&](Vector3 eulerPerDegree, Vector3 from, Vector3 to, Vector3 axis) {
    rotation = Quaternion::Euler(eulerPerDegree * SignedAngle(from, to.Normalized(), axis)) * rotation;
  };
  const Vector3 d = FlipAngle ? TargetDirection : -TargetDirection;
  // The measured vector is the direction projected onto the plane across the axis and turned by a
  // quarter, which sets where the angle is zero. For x, a `d` straight down gives (0, 0, 1), the
  // same as forward, so 0 degrees.
  if (Axis.x) turn(XRotVector, Vector3::Forward(), {0, d.z, -d.y}, Vector3::Right());
  if (Axis.y) turn(YRotVector, Vector3::Forward(), {d.z, 0, -d.x}, Vector3::Up());
  if (Axis.z) turn(ZRotVector, Vector3::Up(), {d.y, -d.x, 0}, Vector3::Forward());

  SceneObject& joint = Target ? *Target : Object();
  joint.SetLocalRotation(UpdateSpeed > 0 ? Slerp(joint.LocalRotation(), rotation, Time::Delta() * UpdateSpeed)
                                         : rotation);
}

void RotateToDirection::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  if (const auto measured = pose->TryGetOffset({joints.joint2, joints.joint1})) {
    targetDirection = FromTopParent(topParent, Flipped(*measured, mirror, flipForward)).Normalized();
  }
  Rotate();
}

void RotateToDirection::Rotate() {
  SceneObject& bone = target ? *target : Object();
  Vector3 direction = targetDirection;
  // Smoothing starts from where the axis points now in the world, so it has to come before the
  // conversion to the parent's space.
  if (updateSpeed > 0)
    direction = Slerp(bone.TransformDirection(UnitVector(lookAxis)), direction, Time::Delta() * updateSpeed);
  if (local) {
    bone.SetLocalRotation(PointingAlong(ParentOf(bone).InverseTransformDirection(direction)));
  } else {
    bone.SetRotation(PointingAlong(direction));
  }
}

// LookRotation takes forward to the direction, and the fixed turn on its right first brings the
// chosen axis onto forward. For `Right`, -90 degrees about y takes right to forward, and the look
// then takes it to the direction.
Quaternion RotateToDirection::PointingAlong(Vector3 direction) const {
  const Quaternion extra = Quaternion::Euler(offset), look = Quaternion::LookRotation(direction);
  switch (lookAxis) {
    case LookAxis::Up:
      return look * Quaternion::Euler(90, 0, 0) * extra;
    case LookAxis::Right:
      return extra * look * Quaternion::Euler(0, -90, 0);
    case LookAxis::Back:
      return extra * look * Quaternion::Euler(0, 180, 0);
    case LookAxis::Down:
      // A direction straight down is parallel to the default up, which would leave the roll
      // undefined; topParent's forward settles it.
      return extra * Quaternion::LookRotation(direction, topParent->Forward()) * Quaternion::Euler(-90, 0, 0);
    case LookAxis::Left:
      return extra * look * Quaternion::Euler(0, 90, 0);
    default:
      return extra * look;
  }
}

void SetXRotation::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  if (const auto measured = pose->TryGetOffset(joints)) {
    targetDirection =
        FromTopParent(topParent, Flipped((flipAngle ? *measured : -*measured).Normalized(), flipX, flipZ));
  }
}

void SetXRotation::OnLateFrame() {
  // Converted here rather than when the pose arrives, because the parent may turn between poses.
  const Vector3 wanted = ParentOf(*target).InverseTransformDirection(targetDirection);
  target->SetLocalRotation(target->LocalRotation() * Quaternion::FromToRotation(target->Up(), wanted));
}

}  // namespace orvessa::pose
