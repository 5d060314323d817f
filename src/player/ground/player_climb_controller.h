#pragma once

#include "input/character/climbable.h"
#include "platform/scene/scene_object.h"
#include "player/core/generic_meter_controller.h"
#include "world/scene/bezier_curve.h"

namespace orvessa::player {

/// Climbs the wall ahead by the steps that the arms make: grips it, follows it, and lets go or gets over its top.
/// Every `StartClimbingEvent` is followed by one `EndClimbingEvent`.
class PlayerClimbController {
 public:
  enum class ClimbMode { UpOnly, SingleDirection, FreeClimb };
  enum class State { None, Climb, MovingToPeak };

  ClimbMode climbMode = ClimbMode::UpOnly;
  float staminaConsumption = 1;  ///< A second, before the multiplier.
  float consumptionMultiplier = 0;
  float climbSpeed = 1;            ///< Metres climbed for each metre of input.
  float climbYBuffer = 1;          ///< The height of the probe for the top, and the lift over it.
  float reachAnimationTime = 1;    ///< Seconds to get over the top.
  float reachAnimationHeight = 1;  ///< Of that arc.
  /// How much one direction must outweigh the other to count, in `SingleDirection`.
  float singleDirectionMinDelta = 0.2f;
  bool canFallOff = true;           ///< When the input stops.
  float minStepLength = 1.0f / 30;  ///< Smaller input steps are scaled down.

  Ref<input::Climbable> climbable;  ///< Being climbed, until the top is behind.
  State state = State::None;

  bool CanTraceClimbable(const SceneObject& transform) const;
  /// One frame; gives the wall being climbed, if any. Without a meter, climbing costs nothing.
  Ref<input::Climbable> ClimbIfPossible(GenericMeterController* stamina, const input::ClimbInputResult& inputData,
                                        input::CanClimb& climber, SceneObject& transform, float deltaTime);
  bool IsClimbing() const { return static_cast<bool>(climbable); }
  /// The input as a way in the world, by the mode and before the speed.
  Vector3 GetStep(Vector3 inputVector, const SceneObject& transform) const;

 private:
  /// Takes hold of `wall`, or lets go for none, and announces the change.
  void UpdateClimbable(input::CanClimb& climber, Ref<input::Climbable> wall);
  void SetMeasuredClimb(bool on);
  void HandleReachingTop(const SceneObject& transform);
  void MoveToPeak(input::CanClimb& climber, SceneObject& transform, float deltaTime);

  world::BezierCurve::Segment peakPath_;
  float elapsedTime_ = 0;
  bool fallDisabled_ = false;  ///< This rest has been announced.
  bool started_ = false;       ///< Between the start event and the end event.
};

}  // namespace orvessa::player
