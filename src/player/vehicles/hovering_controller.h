#pragma once

#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace orvessa::player {

/// A capsule given by its end points in a vehicle's own space, and how far it is swept.
struct CapsuleInfo {
  Vector3 startPos{0, 1, -1};
  Vector3 endPos{0, 1, 1};
  float radius = 0.4f;
  float distance = 20;

  Vector3 GetStartFor(const SceneObject& transform) const { return transform.TransformPoint(startPos); }
  Vector3 GetEndFor(const SceneObject& transform) const { return transform.TransformPoint(endPos); }
  Capsule For(const SceneObject& transform) const { return {GetStartFor(transform), GetEndFor(transform), radius}; }
};

struct MoveForwardResult {
  bool didHit = false;
  RaycastHit objectHit;  ///< The first wall of the move.
};

/// Moves a hovering vehicle by hand rather than by forces: it keeps it a fixed height over whatever lies below, lets it
/// fall under a gravity of its own over nothing, moves it forward by capsule sweeps so that it climbs slopes and slides
/// along walls, turns it in steps that never end inside an obstacle, and tilts it with the ground. Steepness limits are
/// ratios against `maxAngle` / 90, not true angles. Distances in metres, times in seconds.
struct HoveringController {
  float minDistanceFromGround = 0.5f;
  float gravity = 3;  ///< Growth of the fall speed per second.
  float maxFallSpeed = 20;
  float groundAlignmentSpeed = 3;  ///< Slerp factor per second.
  float maxAngle = 60;
  CapsuleInfo traceDownInfo, traceForwardInfo, overlapInfo;
  float currentForce = 0;  ///< Fall speed.
  float currentSpeed = 0;  ///< Forward speed.

  void Update(SceneObject& transform, float deltaTime) {
    UpdateGravity(deltaTime);
    ApplyGravityForce(transform, deltaTime);
  }
  void UpdateGravity(float deltaTime);
  void ApplyGravityForce(SceneObject& transform, float deltaTime);
  /// At most `iteration` sweeps and overlap tests.
  MoveForwardResult UpdateForwardForce(SceneObject& transform, float speed, float acceleration, float deltaTime,
                                       int iteration);
  /// Degrees a second about the vehicle's own up.
  void Turn(SceneObject& transform, float speed, float deltaTime, int iteration);
  void AlignToNormal(SceneObject& transform, Vector3 normal, float deltaTime);
  /// The first collider that the overlap capsule touches and that is not the vehicle's own; empty for none.
  Ref<Collider> TestOverlap(const SceneObject& transform) const;
  void PushFromOverlap(SceneObject& transform, Collider& collider, float deltaTime);
};

}  // namespace orvessa::player
