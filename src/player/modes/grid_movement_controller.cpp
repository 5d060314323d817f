/*
 * Moves the character in two ways that share one result: raw steps apply gravity and look for
 * ground, grid steps place it on the hop's curve. Both refresh the collision capsule first, as the
 * casts after it rely on that. A grid step renews only `didMoveForward`, so the ground flags and
 * the platform stay as the last raw step left them.
 */
#include "player/modes/grid_movement_controller.h"

#include <cmath>

#include "platform/core/time.h"
#include "world/builders/grid/grid_platform.h"

namespace orvessa::player {

// A cubic Bézier curve. From (0, 0, 0) to (0, 0, 2) with a power of 1, the inner points are (0, 1,
// 1) and (0, 1, 2), and t = 0.5 gives (0, 0.75, 1.375): between level cells the peak is three
// quarters of `verticalPower`.
Vector3 GridHopPoint(Vector3 origin, Vector3 target, float verticalPower, float t) {
  const Vector3 lift{0, verticalPower, 0};
  const Vector3 first = origin + (target - origin).Normalized() + lift, second = target + lift;
  const float u = 1 - t;
  return origin * (u * u * u) + first * (3 * u * u * t) + second * (3 * u * t * t) + target * (t * t * t);
}

GridMovementController::MovementResult GridMovementController::UpdateRawMovement(SceneObject& transform,
                                                                                 bool updateGravity, float deltaTime) {
  BeginStep(transform);
  movementResult_.didMoveForward = false;
  // `velocity.y` is left alone, so a fall goes on from the hop's vertical speed.
  velocity.x = velocity.z = 0;
  UpdateGravity(transform, updateGravity, deltaTime);
  return movementResult_;
}

GridMovementController::MovementResult GridMovementController::UpdateGridStep(SceneObject& transform,
                                                                              float verticalPower, Vector3 origin,
                                                                              Vector3 target, float progress) {
  BeginStep(transform);
  movementResult_.didMoveForward = false;
  const Vector3 point = GridHopPoint(origin, target, verticalPower, progress);
  const Vector3 oldPosition = transform.Position();
  const Vector3 step = point - oldPosition;
  // At progress 0 the point is the origin itself; a zero step has no direction to cast along and
  // counts as moved, so the hop can get under way.
  if (step == Vector3{} || !StepWillHit(step)) {
    transform.SetPosition(point);
    movementResult_.didMoveForward = true;
    FixOverlapping(transform, oldPosition, false, Time::Delta());
  }
  return movementResult_;
}

void GridMovementController::UpdateGravity(SceneObject& transform, bool updateGravity, float deltaTime) {
  MovementResult& result = movementResult_;
  result.platform = nullptr;
  if (!updateGravity) {
    velocity.y = -0.2f;
    return;
  }
  const float step = ApplyGravity(deltaTime);
  const Vector3 direction = step > 0 ? Vector3::Up() : Vector3::Down();

  const auto ground = ProbeGround(transform, direction);
  if (!ground || IsWalkable(transform.Forward(), transform.Right(), ground->normal)) {
    TurnToward(transform, Vector3::Forward(), deltaTime);
  }

  const auto contact = CastCapsule(direction, std::abs(step) + minDistanceFromGround);
  const Vector3 position = transform.Position();
  if (!contact) {
    transform.SetPosition(position + Vector3{0, step, 0});
    result.isFalling = step < 0;
    result.isJumping = step > 0;
    result.isGrounded = false;
    return;
  }
  // On contact the speed goes back to a slight fall, so it does not build up while the character
  // stands.
  velocity.y = -0.2f;
  result.isFalling = step > 0;
  result.isGrounded = step < 0;
  currentJump = 0;
  // Too steep to stand on: slides off along the slope's horizontal direction at one unit a second,
  // and `platform` stays empty.
  if (Angle(contact->normal, Vector3::Up()) > maxWalkAngle) {
    transform.SetPosition(position + Vector3{contact->normal.x, 0, contact->normal.z}.Normalized() * deltaTime);
    return;
  }
  transform.SetPosition(position.WithY(contact->point.y + minDistanceFromGround));
  result.platform = contact->collider->Object().FindInParents<world::GridPlatform>();
}

}  // namespace orvessa::player
