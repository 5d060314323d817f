#pragma once

#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace orvessa::player {

/// What the side-scroll and grid controllers share: their tuning, their speed, and the player's capsule, which each
/// step takes as it stands at the step's start. Distances are metres, speeds metres a second, angles degrees.
class KinematicController {
 public:
  float movementPower = 7;          ///< Run speed at forward power 1; in the grid, the length of one hop.
  float gravityPower = 7;           ///< Downward acceleration.
  float jumpPower = 5;              ///< Upward speed of a jump at up factor 1; in the grid, the height of a hop.
  int maxJumps = 2;                 ///< Before the ground is touched again.
  float terminalFallVelocity = 25;  ///< Bounds the vertical speed both ways.
  float minDistanceFromGround = 0.1f;
  float maxWalkAngle = 60;  ///< The steepest walkable slope.
  /// y is the vertical speed, z the speed along the character's facing; x only lengthens the ground cast.
  Vector3 velocity;
  int currentJump = 0;  ///< Jumps used since the ground was last touched.

 protected:
  /// Takes the capsule of the transform's object as it stands now; the player's own collider is found once.
  void BeginStep(const SceneObject& transform);
  /// The capsule cast along `step`, 0.1 further than it.
  Physics::Hit StepWillHit(Vector3 step) const;
  Physics::Hit CastCapsule(Vector3 direction, float distance) const;
  /// The 1 m ray from the character's feet, which decides where it turns.
  static Physics::Hit ProbeGround(const SceneObject& transform, Vector3 direction);
  static void TurnToward(SceneObject& transform, Vector3 lookDirection, float deltaTime);
  /// Whether the surface with this normal is walkable for a character facing `forward` with this `right`.
  bool IsWalkable(Vector3 forward, Vector3 right, Vector3 normal) const;
  /// With the capsule in solid geometry, goes back to `oldPosition` and pushes out at 3 m/s, sideways away from the
  /// nearest point. From inside, where no side is nearer, `fallback` picks up or left, if it is set.
  void FixOverlapping(SceneObject& transform, Vector3 oldPosition, bool fallback, float deltaTime) const;
  /// Adds gravity, within the terminal speed, and answers this frame's vertical step.
  float ApplyGravity(float deltaTime);

  Ref<CapsuleCollider> collider_;
  Capsule colliderParameters_;
};

/// The capsule of a collider in world space: its segment's end points and its radius.
Capsule ToWorldSpaceCapsule(const CapsuleCollider& collider);

}  // namespace orvessa::player
