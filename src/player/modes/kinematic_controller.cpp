/*
 * Holds the tools for moving a character by hand: a world-space capsule and casts with it, a
 * ground ray, turning, gravity and a push out of overlaps. `BeginStep` has to run before the casts
 * and the overlap check, since they use the capsule it stored. Without a collider the casts find
 * nothing and the overlap check does nothing.
 */
#include "player/modes/kinematic_controller.h"

#include <cmath>

#include "level/physics/layer_mask_util.h"

namespace orvessa::player {

Capsule ToWorldSpaceCapsule(const CapsuleCollider& collider) {
  const SceneObject& object = collider.Object();
  const Vector3 scale = object.LossyScale();
  Vector3 axis;
  float across = 0, along = 0;
  switch (collider.Direction()) {
    case CapsuleCollider::Axis::X:
      axis = Vector3::Right(), along = std::abs(scale.x), across = std::max(std::abs(scale.y), std::abs(scale.z));
      break;
    case CapsuleCollider::Axis::Y:
      axis = Vector3::Up(), along = std::abs(scale.y), across = std::max(std::abs(scale.x), std::abs(scale.z));
      break;
    case CapsuleCollider::Axis::Z:
      axis = Vector3::Forward(), along = std::abs(scale.z), across = std::max(std::abs(scale.x), std::abs(scale.y));
      break;
  }
  const float radius = collider.Radius() * across;
  // The segment is what the height leaves beyond the two round ends, in the object's own units along the axis.
  const float half = along > 0 ? std::max(collider.Height() * along / 2 - radius, 0.0f) / along : 0;
  return {object.TransformPoint(collider.Center() - axis * half),
          object.TransformPoint(collider.Center() + axis * half), radius};
}

void KinematicController::BeginStep(const SceneObject& transform) {
  // The collider is looked up until one is found and then kept, but its capsule is worked out anew
  // at each step because the character moves.
  if (!collider_) collider_ = transform.Find<CapsuleCollider>();
  if (collider_) colliderParameters_ = ToWorldSpaceCapsule(*collider_);
}

Physics::Hit KinematicController::StepWillHit(Vector3 step) const {
  return CastCapsule(step.Normalized(), step.Length() + 0.1f);
}

Physics::Hit KinematicController::CastCapsule(Vector3 direction, float distance) const {
  if (!collider_) return std::nullopt;
  return Physics::CapsuleCast(colliderParameters_, direction, distance);
}

Physics::Hit KinematicController::ProbeGround(const SceneObject& transform, Vector3 direction) {
  return Physics::Raycast(transform.Position(), direction, 1, level::LayerMaskUtil::LayerMaskExcludingPlayer());
}

void KinematicController::TurnToward(SceneObject& transform, Vector3 lookDirection, float deltaTime) {
  if (lookDirection == Vector3{}) return;
  // Turns by a share of what is left: 6% in a frame of 0.02 s.
  transform.SetRotation(Slerp(transform.Rotation(), Quaternion::LookRotation(lookDirection), 3 * deltaTime));
}

// The cross product is the facing direction laid along the slope, so the angle is 0 on flat
// ground, and a tilt purely to the side does not count.
bool KinematicController::IsWalkable(Vector3 forward, Vector3 right, Vector3 normal) const {
  return Angle(forward, Cross(right, normal)) < maxWalkAngle;
}

void KinematicController::FixOverlapping(SceneObject& transform, Vector3 oldPosition, bool fallback,
                                         float deltaTime) const {
  if (!collider_) return;
  Physics::Colliders overlaps = Physics::OverlapCapsule(
      colliderParameters_, {level::LayerMaskUtil::LayerMaskExcludingPlayer(), Triggers::Ignore});
  std::erase_if(overlaps, [&](const Ref<Collider>& other) { return other->Object().IsDescendantOf(transform); });
  if (overlaps.empty()) return;

  // The move is undone first, and the push then starts from the old position, level and away from
  // the nearest point of the first overlap only.
  transform.SetPosition(oldPosition);
  Collider& first = *overlaps.front();
  const Vector3 nearest = first.ClosestPoint(oldPosition);
  Vector3 push{oldPosition.x - nearest.x, 0, oldPosition.z - nearest.z};
  // With no sideways way out, the character stays at the old position unless `fallback` is set;
  // then an obstacle 4 wide and 1 high pushes it up, and one 1 wide and 1 high pushes it left.
  if (push == Vector3{}) {
    if (!fallback) return;
    const Vector3 size = first.WorldBounds().Size();
    push = size.x > 1.5f * size.y ? Vector3::Up() : Vector3::Left();
  }
  transform.SetPosition(oldPosition + push.Normalized() * 3 * deltaTime);
}

// The speed changes before the distance is taken: from rest, a `gravityPower` of 10 over 0.1 s
// gives a speed of -1 and a step of -0.1, if the terminal speed allows it.
float KinematicController::ApplyGravity(float deltaTime) {
  velocity.y = Clamp(velocity.y - gravityPower * deltaTime, -terminalFallVelocity, terminalFallVelocity);
  return velocity.y * deltaTime;
}

}  // namespace orvessa::player
