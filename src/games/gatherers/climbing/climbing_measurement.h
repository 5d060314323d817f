#pragma once

#include "games/gatherers/climbing/climb_move_detection.h"
#include "games/gatherers/climbing/climbing_arm_metrics.h"
#include "missions/metrics/gatherer/metrics_gatherer.h"
#include "missions/metrics/measures/distance_travelled_metric.h"

namespace orvessa::games {

/// The climbing game's thresholds and cutoffs. Those of the metrics take effect at the next reset or stash.
struct ClimbingTuning {
  ClimbingArmsProperlyStretchedMetric::Config armsProperlyStretchedConfig{70};
  ClimbingArmsProperlyBentMetric::Config armsProperlyBentConfig{105};
  ClimbingArmsLateralMovementMetric::Config armsProperLateralMovementConfig{0.3f};
  SteadyWristAnchorMetric::Config steadyWristAnchorConfig{0.3f};
  WristBelowHipMetric::Config wristBelowHipConfig{0};
  WristsBelowShoulderAboveHipMetric::Config wristsBelowShoulderAboveHipConfig{-1, 0};
  ClimbingWristSpeedMetric::Config wristSpeedConfig{.minSpeed = 1.5f};
  missions::DistanceTravelledConfig distanceTravelledConfig{.positionMask = {1, 1, 0}};

  float inhibition_timeout = 5;  ///< A hit within so many seconds of a stop is excused.
  float fluency_scorer_low_cutoff = 0, fluency_scorer_high_cutoff = 0.2f;  ///< Needless stops for each metre.
  int minNumberOfHandReachWindowsForShowingMetric = 1;
  int minNumberOfBillateralDatapointsForShowingMetric = 10;  ///< There must be more.
  float bilateralLowerCutoff = 0.05f, bilateralHigherCutoff = 0.15f;
  int bilateralWindowSize = 10, bilateralStepSize = 8;
  int minNumberOfDissociatedWindowsForShowingMetric = 2;
  float dissociatedMovementLowerCutoff = 0.15f, dissociatedMovementHigherCutoff = 0.4f;
};

/// A window that the latest move closed. It is undone if the next move goes another way.
struct PreliminaryWindow {
  missions::Handedness handedness;
  missions::IMetricHasHandedRollbackWindows* metric;  ///< Of the same measurement.
};

struct ClimbingData : missions::MetricsGathererData {
  ClimbingArms arms;
  int stopCount = 0;
  float timeSinceLastStop = FLT_MAX;
  ClimbState lastSeenState = ClimbState::ClimbUp;
  missions::Handedness lastSeenStateHand = missions::Handedness::Left;
  int directionSwitchCount = 0;
  int obstaclesHitAfterStop = 0;
  std::vector<PreliminaryWindow> preliminaryWindows;
};

struct ClimbingMetrics : missions::MetricCollection {
  ClimbingMetrics(Ref<SceneObject> climber, const ClimbingTuning& tuning);

  missions::DistanceTravelledMetric DistanceTravelledMetric;
  ClimbingHandReachMetric HandReachMetric;
  ClimbingArmsProperlyStretchedMetric ArmsUpProperlyStretchedMetric, ArmsHorizontalProperlyStretchedMetric;
  ClimbingArmsProperlyBentMetric ArmsUpProperlyBentMetric, ArmsHorizontalProperlyBentMetric;
  ClimbingArmsLateralMovementMetric ArmsProperLateralMovementMetric;
  games::SteadyWristAnchorMetric SteadyWristAnchorMetric;
  ClimbingSymmetricBilateralCoordinationMetric SymmetricBilateralCoordinationMetric;
  games::WristBelowHipMetric WristBelowHipMetric;
  games::WristsBelowShoulderAboveHipMetric WristsBelowShoulderAboveHipMetric;
  ClimbingWristSpeedMetric WristSpeedMetric;
  missions::SimpleCountMetric ObstaclesHitCounter;
  missions::HandedCountMetric TotalMoveCounter, FailedMoveCounter;

  void DiscardUpwardWindows();
  void DiscardSidewaysWindows();
};

}  // namespace orvessa::games
