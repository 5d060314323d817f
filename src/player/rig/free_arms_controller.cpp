/*
 * Blends arm bones from their animated rotation toward a goal, by a weight. Arm goals come from
 * tracked directions measured against the shoulders, palm goals from the line between a bone and
 * its target object. Both reach Aim as directions in the space of `topParent`, and Aim turns the
 * result back into the world. Bones are set in list order, parents first, because turning a parent
 * afterwards would carry its children off their goals.
 */
#include "player/rig/free_arms_controller.h"

#include "input/motion/motion_input.h"

namespace orvessa::player {
namespace {

using input::MotionInput;
namespace Keys = input::MotionInputDeclaration;

/// `direction` is in the figure's space.
void Aim(SceneObject& bone, LookAxis axis, Vector3 direction, const SceneObject& figure, float weight) {
  const Quaternion goal = figure.Rotation() * BoneRotation(direction, axis, Vector3::Forward());
  bone.SetRotation(Slerp(bone.Rotation(), goal, weight));
}

Vector3 RealDirection(FreeArmsController::TargetType type) {
  using enum FreeArmsController::TargetType;
  switch (type) {
    case RightArm:
      return MotionInput::GetVectorValue(Keys::RightArmDirection);
    case RightForeArm:
      return MotionInput::GetVectorValue(Keys::RightForeArmDirection);
    case LeftArm:
      return MotionInput::GetVectorValue(Keys::LeftArmDirection);
    case LeftForeArm:
      return MotionInput::GetVectorValue(Keys::LeftForeArmDirection);
  }
  return {};
}

}  // namespace

// The right-hand factor acts first and brings the chosen axis onto local forward, which the look
// rotation then lays along `direction`. For Up, 90 degrees about x takes (0, 1, 0) to (0, 0, 1).
Quaternion BoneRotation(Vector3 direction, LookAxis axis, Vector3 figureForward) {
  const Quaternion look = Quaternion::LookRotation(direction);
  switch (axis) {
    case LookAxis::Forward:
      break;
    case LookAxis::Up:
      return look * Quaternion::Euler(90, 0, 0);
    case LookAxis::Right:
      return look * Quaternion::Euler(0, -90, 0);
    case LookAxis::Back:
      return look * Quaternion::Euler(0, 180, 0);
    case LookAxis::Down:
      // A direction straight down is parallel to the usual up hint and would leave the roll
      // undefined, so the figure's front serves as the hint.
      return Quaternion::LookRotation(direction, figureForward) * Quaternion::Euler(-90, 0, 0);
    case LookAxis::Left:
      return look * Quaternion::Euler(0, 90, 0);
  }
  return look;
}

void LateUpdateRotator::LateUpdate() const {
  if (!rig || rig->weight == 0 || !isEnabled) return;
  for (const Target& target : targets) {
    const Vector3 way = target.lookAt->Position() - target.transform->Position();
    Aim(*target.transform, target.lookAxis, topParent->InverseTransformDirection(way), *topParent, rig->weight);
  }
}

void FreeArmsController::LateUpdate() const {
  if (weight <= 0) return;
  // Makes a frame whose right axis lies along the shoulder line: for (1, 0, 0) the look rotation's
  // 90 degrees and the -90 cancel out to identity.
  const Quaternion shoulders =
      Quaternion::LookRotation(MotionInput::GetVectorValue(Keys::ShouldersDirection)) * Quaternion::Euler(0, -90, 0);
  for (const Target& target : targets) {
    // An arm that is not seen keeps its animation.
    const Vector3 direction = RealDirection(target.type);
    if (direction == Vector3::Zero()) continue;
    Aim(*target.transform, target.lookAxis, shoulders.Inverse() * direction, *topParent, weight);
  }
  // Palms come last because they hang from the arms just turned; a `weight` of 0 skips them too.
  for (const LateUpdateRotator& palm : palms) palm.LateUpdate();
}

}  // namespace orvessa::player
