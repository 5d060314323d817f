#pragma once

#include <functional>
#include <string_view>

#include "input/character/climbable.h"
#include "platform/scene/scene_object.h"

namespace orvessa::input {

/// Climbs a wall while an input is held, for a limited time that recharges on the ground.
class SimpleClimbController {
 public:
  float maxClimbTime = 6;  ///< Seconds of climbing before the cooldown.
  float climbSpeed = 1;
  float cooldownTime = 2;
  float rechargeSpeed = 2;  ///< Seconds of climbing time regained in a second.
  float climbYBuffer = 1;   ///< The height of the wall probe, and the lift over the top.

  Ref<Climbable> climbable;
  float elapsedTime = 0;  ///< Climbing time used, or cooldown time passed.
  bool isCoolingDown = false;

  /// One frame; gives the wall being climbed, if any.
  Ref<Climbable> ClimbIfPossible(const std::function<ClimbInputResult()>& input, CanClimb& climber,
                                 SceneObject& transform);
  bool IsClimbing() const { return climbable && !isCoolingDown; }
  void SetCooldownOn();
  void SetCooldownOff();

  /// For tuning panels; null for an unknown name.
  float* FloatField(std::string_view name);

 private:
  void Climb(float amount, CanClimb& climber, SceneObject& transform);
  void LetGo(CanClimb& climber, SceneObject& transform);
  void SetClimbable(Ref<Climbable> wall, CanClimb& climber);
};

}  // namespace orvessa::input
