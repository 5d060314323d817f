/*
 * Turns a bone so that it follows directions taken from landmarks. Poses update the effectors'
 * TargetDirection, and each late frame applies the stored directions to the bone in list order,
 * every effector building on the rotation the one before it left. UpdateInFrameCycle moves the
 * conversion to the parent's space from the first stage to the second; the two conditions must
 * stay opposite, or it would happen twice or not at all.
 */
#include "pose/rig/set_single_axis_bone_rotation.h"

#include "pose/rig/rig_math.h"
#include "util/geometry/vector_extensions.h"

namespace orvessa::pose {
namespace {

using Direction = SetSingleAxisBoneRotation::Direction;

/// `current` and `direction` are in the same space. Empty for an unlisted axis.
std::optional<Quaternion> Aim(Direction axis, Quaternion current, Vector3 direction) {
  // Each case keeps one axis of the current rotation and rolls the bone about it. `Right` keeps up
  // and turns right onto the part of the direction that lies across up; `Up` does the same for up
  // while keeping right. `Forward` keeps forward and points up away from the direction, so (0, -1,
  // 0) leaves an upright bone upright.
  switch (axis) {
    case Direction::Forward: {
      const Vector3 forward = current * Vector3::Forward();
      return Quaternion::LookRotation(forward, Cross(Cross(direction, forward), forward));
    }
    case Direction::Right: {
      const Vector3 up = current * Vector3::Up();
      return Quaternion::LookRotation(Cross(direction, up), up);
    }
    case Direction::Up: {
      const Vector3 right = current * Vector3::Right(), forward = Cross(right, direction);
      return Quaternion::LookRotation(forward, Cross(forward, right));
    }
  }
  return std::nullopt;
}

// With useAsParentLocal, the direction is taken as local to the parent already and is not
// converted.
bool NeedsParentSpace(const SetSingleAxisBoneRotation::Effector& effector) {
  return effector.LocalSpace.active && !effector.LocalSpace.useAsParentLocal;
}

}  // namespace

void SetSingleAxisBoneRotation::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  for (Effector& effector : TheEffectors) {
    const RelativeLocalDirectionInfo& relative = effector.RelativeDirection;
    if (!relative.active) {
      if (const auto offset = pose->TryGetOffset({effector.RefJoint1, effector.RefJoint2})) Measure(effector, *offset);
      continue;
    }
    const auto from = pose->TryGetOffset(relative.From), to = pose->TryGetOffset(relative.Target);
    if (from && to) {
      // The turn from one offset to the other, applied to forward, so parallel offsets give (0, 0,
      // 1).
      effector.TargetDirection = Quaternion::FromToRotation(-*from, -*to) * Vector3::Forward();
      return;
    }
    if (UseDefaultForMissingDetections) MoveToDefault(effector);
  }
}

void SetSingleAxisBoneRotation::Measure(Effector& effector, Vector3 firstToSecond) const {
  Vector3 direction =
      Flipped(effector.FlipAngle ? firstToSecond : -firstToSecond, effector.Mirrored, effector.FlipForward);
  direction = FromTopParent(TopParent, direction);
  if (!UpdateInFrameCycle && NeedsParentSpace(effector))
    direction = ParentOf(Bone()).InverseTransformDirection(direction);
  if (const auto& local = effector.LocalSpace; local.active && local.absoluteX) {
    // Sets the sign and keeps the size: -0.3 becomes 0.3, or stays -0.3 with flipX.
    direction.x = std::copysign(direction.x, local.flipX ? -1.0f : 1.0f);
  }
  direction = direction.Normalized();

  if (UpdateSpeed > 0) {
    // Large turns are followed more slowly, down to a fifth of the speed.
    const float damping = 1 - std::min(Angle(effector.TargetDirection, direction) / 180, 0.8f);
    // A turn of 90 degrees is followed at half the speed, and one of 144 or more at a fifth.
    direction = Slerp(effector.TargetDirection, direction, UpdateSpeed * damping * Time::Delta()).Normalized();
  }
  effector.TargetDirection = direction;
}

void SetSingleAxisBoneRotation::MoveToDefault(Effector& effector) const {
  // In the parent's space the parent's up is simply (0, 1, 0); in the world it has to be asked
  // for.
  const Vector3 up = effector.LocalSpace.active ? Vector3::Up() : ParentOf(Bone()).Up();
  const Vector3 rest = effector.FlipAngle ? -up : up;
  effector.TargetDirection =
      UpdateSpeed > 0 ? Slerp(effector.TargetDirection, rest, UpdateSpeed * 0.5f * Time::Delta()) : rest;
}

void SetSingleAxisBoneRotation::OnLateFrame() {
  // Aim starts from the rotation the bone has, so this reset must come before the effectors.
  // OriginRotation is in radians.
  if (UseOriginRotation) Bone().SetLocalEulerAngles(OriginRotation * kRadToDeg);
  for (const Effector& effector : TheEffectors) Apply(effector);
}

void SetSingleAxisBoneRotation::Apply(const Effector& effector) const {
  SceneObject& bone = Bone();
  Vector3 direction = effector.TargetDirection;
  if (UpdateInFrameCycle && NeedsParentSpace(effector)) {
    direction = ParentOf(bone).InverseTransformDirection(direction).Normalized();
  }
  direction = Scale(direction, DirectionEffectors);
  const Quaternion offset = Quaternion::Euler(effector.Offset);

  const ClampLocalDirectionInfo& local = effector.LocalSpace;
  // A relative direction is a turn applied to forward, not a direction in the world, so it takes
  // the local path even when LocalSpace is inactive.
  if (local.active || effector.RelativeDirection.active) {
    if (local.clamp) direction = util::VectorExtensions::Clamp(direction, local.min, local.max);
    if (const auto aim = Aim(effector.Direction, bone.LocalRotation(), direction.Normalized())) {
      // Multiplied on the right, the offset turns the aimed bone about its own axes.
      bone.SetLocalRotation(*aim * offset);
    }
  } else if (const auto aim = Aim(effector.Direction, bone.Rotation(), direction)) {
    bone.SetRotation(*aim * offset);
  }
}

}  // namespace orvessa::pose
