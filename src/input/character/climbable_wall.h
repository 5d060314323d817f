#pragma once

#include <unordered_set>
#include <vector>

#include "input/character/climbable.h"
#include "platform/physics/rigidbody.h"

namespace orvessa::input {

/// Makes its object climbable.
class ClimbableWall : public Component, public Climbable {
 public:
  bool kinematicOnClimb = true;  ///< Holds the wall's own body still while anyone climbs.

  bool CanClimb(input::CanClimb&) const override { return true; }
  Vector3 GetClosestPoint(Vector3 point) const override;
  void OnClimbing(input::CanClimb& climber) override;
  void OnEndClimbing(input::CanClimb& climber) override;

 private:
  void OnCreate() override;

  std::vector<Ref<Collider>> climbColliders_;
  RuntimeOnly<std::unordered_set<const void*>> climbers_;  ///< Only told apart, never followed.
  Ref<Rigidbody> body_;
  bool originalKinematicState_ = false;
};

}  // namespace orvessa::input
