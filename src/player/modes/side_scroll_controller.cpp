/*
 * Moves the character in two passes that share velocity, forwardPower and movementResult_: first
 * vertically, against ground and ceiling, then along its facing. The capsule is taken once, before
 * both. The vertical pass comes first because a landing puts forwardPower back to 1, and the run
 * then aims for its normal speed in the same step.
 */
#include "player/modes/side_scroll_controller.h"

#include <cmath>

namespace orvessa::player {

PlayerSideScrollController::MovementResult PlayerSideScrollController::Update(SceneObject& transform, bool moveForward,
                                                                              bool updateGravity, float deltaTime) {
  return UpdateOverrideSpeed(transform, moveForward ? movementPower : 0, updateGravity, deltaTime);
}

PlayerSideScrollController::MovementResult PlayerSideScrollController::UpdateOverrideSpeed(SceneObject& transform,
                                                                                           float moveForwardSpeed,
                                                                                           bool updateGravity,
                                                                                           float deltaTime) {
  BeginStep(transform);
  // Cleared here because UpdateMovement leaves early when the character stands or is blocked.
  movementResult_.didMoveForward = false;
  UpdateGravity(transform, updateGravity, deltaTime);
  UpdateMovement(transform, moveForwardSpeed, deltaTime);
  return movementResult_;
}

bool PlayerSideScrollController::Jump(float upPower, float newForwardPower) {
  if (!CanJump()) return false;
  forwardPower = newForwardPower;
  currentJump += 1;
  velocity.y = jumpPower * upPower;
  velocity.z = movementPower * newForwardPower;
  return true;
}

void PlayerSideScrollController::OnHit(Vector3 hitPower) {
  velocity = hitPower;
  // Far above the default maxJumps, so CanJump refuses until a contact or ResetJump clears the
  // count.
  currentJump = 1000;
}

void PlayerSideScrollController::OnThrust(Vector3 newVelocity) {
  velocity = newVelocity;
  if (newVelocity.y > 0) currentJump += 1;
}

void PlayerSideScrollController::UpdateGravity(SceneObject& transform, bool updateGravity, float deltaTime) {
  MovementResult& result = movementResult_;
  result.groundType = world::GroundTypeOption::None;
  if (!updateGravity) {
    // The height is left alone and the old vertical speed dropped, so a later fall starts gently.
    velocity.y = -0.2f;
    return;
  }
  const float step = ApplyGravity(deltaTime);
  const Vector3 direction = step > 0 ? Vector3::Up() : Vector3::Down();
  const Vector3 forward = transform.Forward();
  const float facing = forward.x > 0 ? 1.0f : forward.x < 0 ? -1.0f : 0.0f;

  if (const auto ground = ProbeGround(transform, direction)) {
    const Vector3 along = Vector3{ground->normal.x, ground->normal.y, 0}.Normalized();
    if (IsWalkable(forward, transform.Right(), ground->normal)) {
      // The ground normal turned by a quarter gives the slope's direction: facing right on a
      // normal of (-0.6, 0.8), the look is (0.8, 0.6), uphill.
      TurnToward(transform, {facing * along.y, -facing * along.x, 0}, deltaTime);
    }
  } else {
    TurnToward(transform, {facing, 0, 0}, deltaTime);
  }

  // The run's distance counts too, so ground that drops away downhill is still reached: at 7 m/s
  // and 0.02 s the cast is about 0.24 m, while the step down from standing is under 0.01.
  const float reach =
      std::sqrt(step * step + std::pow(velocity.x * deltaTime, 2.0f) + std::pow(velocity.z * deltaTime, 2.0f)) +
      minDistanceFromGround;
  const auto contact = CastCapsule(direction, reach);
  const Vector3 position = transform.Position();
  if (contact && std::abs(contact->normal.y) > 0.1f) {
    velocity.y = -0.2f;
    result.isFalling = step > 0;  // a ceiling while rising
    result.isGrounded = step < 0;
    if (step < 0) forwardPower = 1;
    currentJump = 0;
    // A ceiling's normal points down, so a bumped head ends here without being snapped to the
    // contact.
    if (Angle(contact->normal, Vector3::Up()) > maxWalkAngle) return;
    transform.SetPosition({position.x, contact->point.y + minDistanceFromGround, 0});
    if (const auto platform = contact->collider->Object().Find<world::SideScrollerPlatform>()) {
      result.groundType = platform->type;
    }
    return;
  }
  transform.SetPosition({position.x, position.y + step, 0});
  result.isFalling = step < 0;
  result.isJumping = step > 0;
  result.isGrounded = false;
  FixOverlapping(transform, position, true, deltaTime);
}

void PlayerSideScrollController::UpdateMovement(SceneObject& transform, float speed, float deltaTime) {
  if (speed == 0) {
    // Speed along the facing ends at once, even when a hit or a thrust gave it.
    velocity.z = 0;
    return;
  }
  const Vector3 oldPosition = transform.Position();
  const float speedBefore = velocity.z;
  const float target = forwardPower * speed;
  // Changes by twice the target in a second, so 0 to 7 m/s takes half a second. While forwardPower
  // is 0, its first value, nothing is gained until a landing or a jump sets it.
  velocity.z = MoveTowards(velocity.z, target, std::abs(target) * 2 * deltaTime);

  const Vector3 forward = transform.Forward();
  const Vector3 step = forward * velocity.z * deltaTime;
  if (const auto hit = StepWillHit(step)) {
    const Vector3 flat = forward.WithY(0).Normalized();
    const Vector3 slope = Cross(transform.Right(), hit->normal);
    const Vector3 climb = slope * velocity.z * deltaTime;
    // At a wall the slope points straight up, 90 degrees from the facing, which stops the run; a
    // 30 degree ramp is climbed if the capsule fits along it.
    if (Angle(flat, slope) >= maxWalkAngle || StepWillHit(climb)) {
      velocity.z = 0;
      forwardPower = 1;
      return;
    }
    transform.SetPosition(transform.Position() + climb);
  } else {
    transform.SetPosition(transform.Position() + step);
  }
  movementResult_.didMoveForward = speedBefore > 0.1f;
  FixOverlapping(transform, oldPosition, true, deltaTime);
}

}  // namespace orvessa::player
