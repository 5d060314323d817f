/*
 * Bends a limb of two bones so that its tip reaches for a target. `SolveMiddleJoint` finds where
 * the middle joint belongs, `Aim` turns the joints there, and the result is blended with the pose
 * from before by weight.
 */
#include "platform/animation/rig.h"

namespace orvessa {
namespace {

/// Turns `joint` so that `child` comes to lie in the direction of `point`.
void Aim(SceneObject& joint, const SceneObject& child, Vector3 point) {
  const Vector3 pivot = joint.Position();
  joint.Rotate(Quaternion::FromToRotation(child.Position() - pivot, point - pivot), Space::World);
}

}  // namespace

Vector3 SolveMiddleJoint(Vector3 root, float upperLength, float lowerLength, Vector3 target, Vector3 hint) {
  const Vector3 axis = (target - root).Normalized();
  // A target out of range counts as the nearest distance that the bones can span, so the limb
  // stretches out straight instead of failing.
  const float reach = Clamp(Distance(root, target), std::abs(upperLength - lowerLength), upperLength + lowerLength);
  if (axis == Vector3::Zero() || reach <= 0) return root + (hint - root).Normalized() * upperLength;
  // The law of cosines gives the middle joint's distance along the axis. Bones of 5 and 5 with a
  // reach of 6 give 3 along and 4 to the side.
  const float along = (reach * reach + upperLength * upperLength - lowerLength * lowerLength) / (2 * reach);
  Vector3 side = ProjectOnPlane(hint - root, axis).Normalized();
  if (side == Vector3::Zero()) side = Perpendicular(axis);
  // At full stretch, rounding can push the difference just below 0, where the root would not be a
  // number.
  return root + axis * along + side * std::sqrt(std::max(0.0f, upperLength * upperLength - along * along));
}

void TwoBoneReach::Animate() {
  if (!root || !middle || !tip) return;
  const std::array<SceneObject*, 2> joints{root.Get(), middle.Get()};
  // Where nothing else has posed the limb since, start from the unbent pose: a part weight must not add up.
  for (size_t i = 0; i < joints.size(); ++i) {
    // Without this, a weight of 0.5 toward a bend of 90 degrees would give 45, then 67.5, and
    // creep on.
    if (joints[i]->LocalRotation() == lastBends_[i].after) joints[i]->SetLocalRotation(lastBends_[i].before);
    lastBends_[i].before = lastBends_[i].after = joints[i]->LocalRotation();
  }
  const Ref<Rig> rig = Object().FindInParents<Rig>();
  const float share = Clamp01(weight) * (rig ? Clamp01(rig->weight) : 1);
  // Leaving only now means that a limb without a target has already lost its last bend.
  if (!target || share <= 0) return;

  const Vector3 start = root->Position(), bend = middle->Position(), goal = target->Position();
  Aim(*root, *middle,
      SolveMiddleJoint(start, Distance(start, bend), Distance(bend, tip->Position()), goal,
                       hint ? hint->Position() : bend));
  // The root has to turn first, since that carries the middle and the tip along, and this aim
  // reads their new positions.
  Aim(*middle, *tip, goal);
  for (size_t i = 0; i < joints.size(); ++i) {
    joints[i]->SetLocalRotation(Slerp(lastBends_[i].before, joints[i]->LocalRotation(), share));
    lastBends_[i].after = joints[i]->LocalRotation();
  }
}

}  // namespace orvessa
