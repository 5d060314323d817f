/*
 * Builds the hover boots' metrics from the tuning and decides which of them may gather at a given
 * moment. The constructor hands the thresholds on and lists the metrics in `metrics_`;
 * ChooseWhatGathers then reads what Moving, Turning and the platform timer have matched and
 * switches the dependent metrics on or off. Those three gather at all times, since the choice for
 * the others rests on them.
 */
#include "games/gatherers/hover_boots/hover_boots_measurement.h"

#include "input/motion/motion_input_declaration.h"
#include "player/core/player_controller.h"

namespace orvessa::games {

using InputMode = missions::MotionInputMetric::Mode;

BootsHoverMetrics::BootsHoverMetrics(player::IPlayerController& player, const BootsHoverTuning& tuning)
    : Turning({input::MotionInputDeclaration::Turn, InputMode::AbsValue, kMinInput}),
      Moving({input::MotionInputDeclaration::MoveForward, InputMode::AbsValue, kMinInput}),
      HipLineRotationMetricForFeedback(tuning.hipLineRotationConfigForFeedback),
      HipLineRotationWhileTurningMetric(tuning.hipLineRotationConfig),
      WristMoveCount(tuning.wristMoveCountConfig),
      AnkleSpeedTooHighCount(tuning.ankleSpeedTooHighConfig),
      FallCount(tuning.fallMetricConfig),
      DistanceTravelledMetric(player.GetTransform(), tuning.distanceTravelledConfig),
      ReachTargetMetric(player, tuning.reachTargetConfig),
      DistanceTravelledOnPlatformMetric(player.GetTransform(), tuning.distanceTravelledOnPlatformConfig),
      CollisionCountMetric(tuning.collisionCountConfig),
      AbovePlatformTimerMetric(player.GetTransform()) {
  Turning.SetName("turning");
  Moving.SetName("moving");
  // The list holds addresses of this object's own members, so the object has to stay where it was
  // built; the pointers in a copy would still lead to the first one.
  metrics_ = {&Turning,
              &Moving,
              &TimeMetric,
              &TimeRightLegMetric,
              &TimeLeftLegMetric,
              &HipLineRotationMetricForFeedback,
              &HipLineRotationWhileTurningMetric,
              &WristMoveCount,
              &AnkleSpeedTooHighCount,
              &FallCount,
              &DistanceTravelledMetric,
              &ReachTargetMetric,
              &DistanceTravelledOnPlatformMetric,
              &CollisionCountMetric,
              &AbovePlatformTimerMetric,
              &BodyBasedAttentionMetric};
}

void BootsHoverMetrics::ChooseWhatGathers(float forward) {
  const auto gather = [](bool enable, auto&... metrics) { (metrics.EnableDataGathering(enable), ...); };
  using enum missions::OptionalHandedness;
  // Both bounds belong to a leg: 0.1 gives Right and -0.1 gives Left, while 0.05 gives None, which
  // stops both leg timers.
  const auto leg = forward >= kMinInput ? Right : forward <= -kMinInput ? Left : None;

  gather(true, Moving, Turning, DistanceTravelledMetric, TimeMetric, FallCount, HipLineRotationMetricForFeedback,
         AbovePlatformTimerMetric, BodyBasedAttentionMetric);
  gather(Moving.IsMatched(), ReachTargetMetric, AnkleSpeedTooHighCount, WristMoveCount, CollisionCountMetric);
  gather(Turning.IsMatched(), HipLineRotationWhileTurningMetric);
  gather(leg == Right, TimeRightLegMetric);
  gather(leg == Left, TimeLeftLegMetric);
  // `IsMatching` is the outcome of the timer's latest raycast, which is renewed only while that
  // timer gathers.
  gather(AbovePlatformTimerMetric.IsMatching, DistanceTravelledOnPlatformMetric);
  HipLineRotationMetricForFeedback.SetActiveLeg(leg);
  HipLineRotationWhileTurningMetric.SetActiveLeg(leg);
}

}  // namespace orvessa::games
