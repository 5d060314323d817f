#pragma once

#include "player/modes/kinematic_controller.h"

namespace orvessa::world {
class GridPlatform;
}

namespace orvessa::player {

/// Moves a grid character by itself: gravity and landing like the side-scroller's, but always turning back to face
/// +z, and a hop from cell to cell along a curve. Here `movementPower` is the grid's pitch and `jumpPower` the
/// height of a hop's curve.
class GridMovementController : public KinematicController {
 public:
  struct MovementResult {
    bool didMoveForward = false, isJumping = false, isFalling = false, isGrounded = false;
    Ref<world::GridPlatform> platform;  ///< Stood on; empty off a platform.
  };

  float stepTime = 1;  ///< Seconds of one hop.

  GridMovementController() { maxJumps = 1; }

  /// Gravity and ground contact, with every horizontal motion stopped: between hops the character only falls.
  MovementResult UpdateRawMovement(SceneObject& transform, bool updateGravity, float deltaTime);
  /// Puts the character at `progress` (0..1) along the hop from `origin` to `target`, unless something is in the way.
  MovementResult UpdateGridStep(SceneObject& transform, float verticalPower, Vector3 origin, Vector3 target,
                                float progress);

  bool IsFalling() const { return movementResult_.isFalling; }
  bool IsJumping() const { return movementResult_.isJumping; }
  bool IsGrounded() const { return movementResult_.isGrounded; }
  const MovementResult& GetLastResult() const { return movementResult_; }

 private:
  void UpdateGravity(SceneObject& transform, bool updateGravity, float deltaTime);

  MovementResult movementResult_;
};

/// The point at `t` of the hop's cubic curve: its inner control points lie `verticalPower` above the line, the first
/// one a metre along it.
Vector3 GridHopPoint(Vector3 origin, Vector3 target, float verticalPower, float t);

}  // namespace orvessa::player
