#pragma once

#include "player/modes/kinematic_controller.h"
#include "world/builders/side_scroller/side_scroller_platform.h"

namespace orvessa::player {

/// Moves a side-scroller character by itself, once a frame: its own gravity, a ground probe that turns it along the
/// slope, snapping onto walkable ground, a run along its facing that climbs gentle slopes, and a push out of
/// whatever it has got into. It keeps the character in the plane z = 0.
class PlayerSideScrollController : public KinematicController {
 public:
  struct MovementResult {
    bool didMoveForward = false, isJumping = false, isFalling = false, isGrounded = false;
    world::GroundTypeOption groundType = world::GroundTypeOption::None;
  };

  float forwardPower = 0;  ///< Multiplies the run speed; 1 on the ground, set by jumps.

  /// One step, running at `movementPower` when `moveForward`.
  MovementResult Update(SceneObject& transform, bool moveForward, bool updateGravity, float deltaTime);
  MovementResult UpdateOverrideSpeed(SceneObject& transform, float moveForwardSpeed, bool updateGravity,
                                     float deltaTime);

  /// False with no jump left.
  bool Jump(float upPower, float newForwardPower);
  bool CanJump() const { return currentJump < maxJumps; }
  /// No jumps until the ground is touched.
  void OnHit(Vector3 hitPower);
  void OnThrust(Vector3 newVelocity);
  void ResetJump() { currentJump = 0; }
  void ReduceCurrentJumps() { currentJump = std::max(0, currentJump - 1); }
  void StopMovement() { velocity.z = 0; }
  float GetCurrentSpeed() const { return velocity.z; }

  bool IsFalling() const { return movementResult_.isFalling; }
  bool IsJumping() const { return movementResult_.isJumping; }
  bool IsGrounded() const { return movementResult_.isGrounded; }
  const MovementResult& GetLastResult() const { return movementResult_; }

 private:
  void UpdateGravity(SceneObject& transform, bool updateGravity, float deltaTime);
  void UpdateMovement(SceneObject& transform, float speed, float deltaTime);

  MovementResult movementResult_;
};

}  // namespace orvessa::player
