#pragma once

#include "games/gatherers/gliding/gliding_body_metrics.h"
#include "missions/metrics/gatherer/metrics_gatherer.h"
#include "missions/metrics/measures/body_based_attention_metric.h"
#include "missions/metrics/measures/condition_metrics.h"
#include "missions/metrics/measures/count_collisions_metric.h"
#include "missions/metrics/measures/distance_travelled_metric.h"
#include "missions/metrics/measures/wrist_metrics.h"
#include "player/core/player_controller.h"

namespace orvessa::games {

/// The race's thresholds and cutoffs. Those of the metrics take effect at the next reset or stash.
struct RaceTuning {
  missions::DistanceTravelledConfig distanceTravelledConfig{.minTimeToStop = 0.5f, .maxDistanceBetweenFrames = 0.05f};
  TorsoBendingMetric::Config torsoBendingConfig{10};
  missions::HandedAggCutoffMetric::Config wristsAboveShoulderMetric{
      .minCutoff = 0.05f, .maxCutoff = 0.25f, .defaultMatch = true, .AggFunction = missions::AggregationFunction::Min};
  missions::HandedAggCutoffMetric::Config wristsOutsideShoulderMetric{
      .minCutoff = 0.2f, .maxCutoff = 0.5f, .defaultMatch = true, .AggFunction = missions::AggregationFunction::Max};
  float fluencyScore_lowCutoff = 0, fluencyScore_highCutoff = 0.005f;
  missions::CountCollisionsConfig collisionCountConfig{.minTimeBetweenCollisions = 1};
  /// Collisions per weighted metre that still score 1, and that score 0.
  float motorControl_lowCutoff = 0.03f, motorControl_highCutoff = 0.5f;
  float motorControl_distance_weight = 1.0f / 30;
  float attention_lowCutoff = 0.01f, attention_highCutoff = 0.25f;
  /// The share of the time spent driving that scores 0, and 1.
  float endurance_lowcutoff = 0.5f, endurance_highCutoff = 0.99f;
};

/// Updated, and handed the engine's events, in this order.
struct RaceMetrics : missions::MetricCollection {
  RaceMetrics(player::IPlayerController& player, const RaceTuning& tuning);

  missions::MotionInputMetric Turning;  ///< The turn is at least 0.3 either way.
  missions::MotionInputMetric Driving;  ///< The drive forward is held.
  missions::DistanceTravelledMetric GlideroDistanceTravelledMetric;
  missions::BodyBasedAttentionMetric BodyBasedAttentionMetric;
  missions::CountCollisionsMetric CollisionCountMetric;
  games::TorsoBendingMetric TorsoBendingMetric;
  missions::WristsOutsideShoulderMetric WristsOutsideShoulderMetric;
  missions::WristsAboveShoulderMetric WristsAboveShoulderMetric;
};

}  // namespace orvessa::games
