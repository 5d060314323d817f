#pragma once

#include <string_view>

#include "platform/scene/scene_object.h"

namespace orvessa::input {

/// Walks a character along the ground: eases its speed, follows slopes, pushes loose bodies, slides along walls and
/// gets out of geometry. Its owner calls `MoveTarget` once a frame, and keeps the character at the right height.
class SimpleMovementController {
 public:
  enum class State { None, Forward, Backward };

  float movementSpeed = 3;      ///< Metres a second at full speed.
  float accelerationSpeed = 1;  ///< The share of the gap to a wanted speed that is closed in a second.
  float decelerationSpeed = 2;  ///< The same toward a stop.
  float minStrafeAngle = 0.8f;  ///< A cosine: facing an obstacle more squarely than this, the character stops.
  float speedMultiplierOnTurn = 0.8f;
  float decelarationOnTurn = 0.5f;  ///< Factor on both rates while turning.

  // Tuning of the input, which the owners read.
  float minMovement = 0.05f;
  float maxMovement = 0.2f;
  float turnSpeed = 3;
  float minTurn = 0.25f;
  float maxTurn = 0.5f;
  float turnCompensation = 0.1f;
  bool normalizeTurn = true;

  State state = State::None;
  float currentSpeed = 0;  ///< 0..1 of `movementSpeed`.
  Vector3 currentDirection = Vector3::Forward();
  float speedMultiplier = 1;
  float currentTurn = 0;
  Vector3 actualDirection;           ///< Laid onto the floor and smoothed.
  float lastDistanceFromGround = 0;  ///< Along the floor probe, which slants ahead; 2 when it found nothing.

  /// One step at `amount` (0..1) of the speed. At an obstacle the character only stops, unless `updateOnSweep`.
  void MoveTarget(State newState, Vector3 direction, float amount, SceneObject& transform, bool updateOnSweep,
                  bool immediate, float deltaTime);
  float UpdateCurrentSpeed(float newSpeed, Vector3 direction, bool immediate, float deltaTime);

  /// Eases toward `multiplier` by one frame's worth of `updateSpeed`; at once if that is 0.
  void SetSpeedMultiplier(float multiplier, float updateSpeed = 0);
  void ResetSpeedMultiplier() { speedMultiplier = 1; }
  void UpdateCurrentTurn(float value) { currentTurn = value; }

  float GetCurrentTurn() const { return currentTurn; }
  float GetCurrentSpeed() const { return currentSpeed; }
  Vector3 GetCurrentDirection() const { return currentDirection; }
  float GetMaxSpeed() const { return movementSpeed * speedMultiplier; }
  float GetNormalizedSpeed() const { return movementSpeed == 0 ? 0 : currentSpeed / movementSpeed; }
  bool IsJumping() const { return lastDistanceFromGround >= 1.5f && actualDirection.y > 0.15f; }

  /// For tuning panels; null for an unknown name.
  float* FloatField(std::string_view name);

 private:
  Vector3 GetFloorNormal(const SceneObject& transform);
  float StepLength(float speed) const;
  void SlideAlong(Vector3 normal, SceneObject& transform) const;
};

}  // namespace orvessa::input
