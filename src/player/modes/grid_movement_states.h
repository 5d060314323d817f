#pragma once

#include "player/modes/grid_movement_behaviour.h"

/// The states of the grid: idle → step (a press) → fall (the hop is over or blocked) → idle (on the ground).
namespace orvessa::player {

/// Stands over a platform and centres on it, rests as long as the platform asks, then takes a press.
class GridMovementIdleState : public GridMovementState {
 public:
  float snapTime = 1;  ///< Seconds to come to the platform's centre.
  float minIdleTime = 0;
  float elapsedTime = 0;

  void Update(float deltaTime) override;

 protected:
  /// Each entry over a platform counts as a landing on it.
  void OnStart() override;
};

/// Drops until it stands on something.
class GridMovementFallState : public GridMovementState {
 public:
  void Update(float deltaTime) override;
  std::optional<StateTypes> DisallowedStates() const override;
};

/// A hop along the curve from `origin` to `target`, which takes `time`.
class GridMovementMoveState : public GridMovementState {
 public:
  Vector3 direction;
  float time = 2;
  float verticalPower = 1;  ///< The height of the curve.
  Vector3 origin, target;
  float progress = 0;
  float elapsedTime = 0;

  void Update(float deltaTime) override;
};

/// One cell along `direction`.
class GridMovementStepState : public GridMovementMoveState {
 public:
  std::optional<StateTypes> DisallowedStates() const override;

 protected:
  void OnStart() override;
};

/// Thrown back to the return point.
class GridMovementHitState : public GridMovementMoveState {
 public:
  std::optional<StateTypes> DisallowedStates() const override;

 protected:
  void OnStart() override;
};

/// Sinks, and after `time` is put back 0.3 m above the return point.
class GridMovementFellInWaterState : public GridMovementMoveState {
 public:
  GridMovementFellInWaterState() { time = 2; }

  void Update(float deltaTime) override;
  std::optional<StateTypes> AllowedStates() const override;
  std::optional<StateTypes> DisallowedStates() const override;

 protected:
  void OnStart() override;
};

}  // namespace orvessa::player
