#pragma once

#include "platform/math/vector.h"

namespace orvessa::input {

/// A character that climbs. It need not be a component.
class CanClimb {
 public:
  virtual ~CanClimb() = default;
  /// The height at which it holds on.
  virtual float GetClimberYTarget() const = 0;
};

/// Something to climb; a component on the object of the collider that the climber finds.
class Climbable {
 public:
  virtual ~Climbable() = default;
  virtual bool CanClimb(input::CanClimb& climber) const = 0;
  virtual Vector3 GetClosestPoint(Vector3 point) const = 0;
  /// Called on every frame of a climb.
  virtual void OnClimbing(input::CanClimb& climber) = 0;
  virtual void OnEndClimbing(input::CanClimb& climber) = 0;
};

/// One frame of climbing input.
struct ClimbInputResult {
  bool isStartClimbing = false;
  bool hasInput = false;
  float inputValue = 0;  ///< This frame's way up, before the climbing speed.
  Vector3 inputVector;
};

}  // namespace orvessa::input
