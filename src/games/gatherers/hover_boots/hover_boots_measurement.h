#pragma once

#include "games/gatherers/hover_boots/hover_boots_metrics.h"
#include "missions/metrics/gatherer/metrics_gatherer.h"
#include "missions/metrics/measures/body_based_attention_metric.h"
#include "missions/metrics/measures/condition_metrics.h"
#include "missions/metrics/measures/count_collisions_metric.h"
#include "missions/metrics/measures/distance_travelled_metric.h"
#include "missions/metrics/measures/reach_target_metric.h"

namespace orvessa::games {

/// The hover boots' thresholds and cutoffs. Those of the metrics take effect at the next reset or stash.
struct BootsHoverTuning {
  float fluencyScore_lowCutoff = 0, fluencyScore_highCutoff = 0.04f;
  missions::DistanceTravelledConfig distanceTravelledConfig, distanceTravelledOnPlatformConfig;

  /// Passed to the scorer, which weighs all three alike.
  float balanceMetric_sideStepWeight = 1, balanceMetric_wristMoveWeight = 0.5f, balanceMetric_fallWeight = 1;
  float balanceScoreFactor = 1;
  AnkleSpeedTooHighMetric::Config ankleSpeedTooHighConfig;
  WristMoveCountMetric::Config wristMoveCountConfig;
  FallCountMetric::Config fallMetricConfig;

  missions::CountCollisionsConfig collisionCountConfig{.minTimeBetweenCollisions = 1};
  float platformMotorControl_lowCutoff = 0.03f, platformMotorControl_highCutoff = 0.5f;  ///< Collisions a platform.

  HoverHipLineRotationMetric::Config hipLineRotationConfig{30, 12, 20};
  HoverHipLineRotationMetric::Config hipLineRotationConfigForFeedback{30, 17, 30};

  missions::ReachTargetMetricConfig reachTargetConfig{.targetMode = missions::ReachTargetMetric::TargetMode::Manual,
                                                      .defaultTargetConfig = {0.5f, 50}};
  float motorControl_steeringLowCutoff = 15, motorControl_steeringHighCutoff = 55;
  float planning_local_pathLengthCutoff = 2;
  float spatialOrientation_lowCutoff = 0.5f, spatialOrientation_highCutoff = 1;

  float attention_lowCutoff = 0.01f, attention_highCutoff = 0.25f;
  float stress_maxOxygen = 20;  ///< With fewer seconds of oxygen left, the player is stressed.
};

struct BootsHoverData : missions::MetricsGathererData {
  int wrongFlowerPositionAttempts = 0, correctFlowerPositionAttempts = 0;
};

struct BootsHoverConfig : missions::MetricsGathererConfig {
  std::string targetId;  ///< The `ObjectId` of the next target; its object or a child has the `CollectableItem`.
};

struct BootsHoverMetrics : missions::MetricCollection {
  /// From this value on, a motion input counts as moving or turning.
  static constexpr float kMinInput = 0.1f;

  BootsHoverMetrics(player::IPlayerController& player, const BootsHoverTuning& tuning);

  missions::MotionInputMetric Turning, Moving;
  missions::SimpleTimingMetric TimeMetric, TimeRightLegMetric, TimeLeftLegMetric;
  HoverHipLineRotationMetric HipLineRotationMetricForFeedback, HipLineRotationWhileTurningMetric;
  WristMoveCountMetric WristMoveCount;
  AnkleSpeedTooHighMetric AnkleSpeedTooHighCount;
  FallCountMetric FallCount;
  missions::DistanceTravelledMetric DistanceTravelledMetric;
  missions::ReachTargetMetric ReachTargetMetric;
  missions::DistanceTravelledMetric DistanceTravelledOnPlatformMetric;
  missions::CountCollisionsMetric CollisionCountMetric;
  PlayerAbovePlatformMetric AbovePlatformTimerMetric;
  missions::BodyBasedAttentionMetric BodyBasedAttentionMetric;

  /// Lets each metric gather while what it judges is going on. `forward` is positive with the right leg in front.
  void ChooseWhatGathers(float forward);
};

}  // namespace orvessa::games
