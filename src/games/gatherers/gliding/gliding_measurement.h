#pragma once

#include "games/gatherers/gliding/gliding_body_metrics.h"
#include "missions/metrics/gatherer/metrics_gatherer.h"
#include "missions/metrics/measures/condition_metrics.h"
#include "missions/metrics/measures/distance_travelled_metric.h"
#include "missions/metrics/measures/reach_target_metric.h"
#include "missions/metrics/measures/success_count_metric.h"

namespace orvessa::games {

/// The gliding game's thresholds and cutoffs. Those of the metrics take effect at the next reset or stash.
struct GlidingTuning {
  WristDistanceMetric::Config wristDistanceConfig{0.9f};
  GlidingElbowFlexionMetric::Config elbowFlexionConfig{45, true};
  TorsoBendingMetric::Config torsoBendingConfig{10};
  float shoulderAbduction_normalizationAngle = 90;
  ShoulderAbductionMetric::Config shoulderAbductionConfig{45};
  missions::ReachTargetMetricConfig reachTargetConfig{.defaultTargetConfig = {5, 55},
                                                      .restrictDistanceToTargetToXz = true};
  float motorControl_steeringLowCutoff = 8, motorControl_steeringHighCutoff = 55;
  float planning_local_pathLengthCutoff = 2;
  float sequencing_lowCutoff = 0;
  float inhibition_planning_local_pathLengthCutoff = 2;
  float inhibition_min_thinking_time = 4;  ///< An earlier take-off is a hasty one.
  float inhibition_min_planning_score = 0.5f;
};

struct GlidingData : missions::MetricsGathererData {
  int targetIndex = -1;
  std::vector<float> thinkingTimesPerTarget;  ///< Seconds from its announcement to the take-off.
  std::vector<bool> targetsSuccess;           ///< For each right landing: whether no wrong one went before it.
  bool targetPublishedAndNotYetStarted = false;
  bool currentTargetStillSuccessful = true;
};

/// The share of targets that were not spoilt by haste: an early take-off, and then a detour or a wrong landing.
/// 0 without targets, and when the records do not cover them all.
float ScoreGlidingInhibition(const GlidingData& data, std::span<const missions::TargetApproach> targets,
                             const GlidingTuning& tuning);

struct GlidingMetrics : missions::MetricCollection {
  GlidingMetrics(player::IPlayerController& player, const GlidingTuning& tuning);

  missions::SuccessCountMetric SequencingCounter;
  missions::MotionInputMetric GlidingByMotion;
  missions::SimpleTimingMetric GlidingByGame;
  missions::MotionInputMetric Turning;
  games::ShoulderAbductionMetric ShoulderAbductionMetric;
  games::TorsoBendingMetric TorsoBendingMetric;
  games::WristDistanceMetric WristDistanceMetric;
  missions::DistanceTravelledMetric DistanceTravelledMetric;
  games::GlidingElbowFlexionMetric GlidingElbowFlexionMetric;
  missions::ReachTargetMetric ReachTargetMetric;
  missions::CombinationMetric EnduranceMetric;  ///< An arm is raised, and an elbow straight.
};

}  // namespace orvessa::games
