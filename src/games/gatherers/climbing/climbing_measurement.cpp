/*
 * Builds the climbing game's metrics from the tuning and registers them in one list for the base
 * collection. Upward and sideways pulls have separate stretch and bend metrics with the same
 * limits, so the windows of one direction can be discarded without touching the other's.
 */
#include "games/gatherers/climbing/climbing_measurement.h"

namespace orvessa::games {

ClimbingMetrics::ClimbingMetrics(Ref<SceneObject> climber, const ClimbingTuning& tuning)
    : DistanceTravelledMetric(climber, tuning.distanceTravelledConfig),
      ArmsUpProperlyStretchedMetric(tuning.armsProperlyStretchedConfig),
      ArmsHorizontalProperlyStretchedMetric(tuning.armsProperlyStretchedConfig),
      ArmsUpProperlyBentMetric(tuning.armsProperlyBentConfig),
      ArmsHorizontalProperlyBentMetric(tuning.armsProperlyBentConfig),
      ArmsProperLateralMovementMetric(tuning.armsProperLateralMovementConfig),
      SteadyWristAnchorMetric(tuning.steadyWristAnchorConfig),
      WristBelowHipMetric(tuning.wristBelowHipConfig),
      WristsBelowShoulderAboveHipMetric(tuning.wristsBelowShoulderAboveHipConfig),
      WristSpeedMetric(tuning.wristSpeedConfig) {
  // These point to the object's own members, so a copied or moved object would still list the
  // metrics of the old one. A new metric has to be added here as well as declared.
  metrics_ = {&DistanceTravelledMetric,
              &HandReachMetric,
              &ArmsUpProperlyStretchedMetric,
              &ArmsHorizontalProperlyStretchedMetric,
              &ArmsUpProperlyBentMetric,
              &ArmsHorizontalProperlyBentMetric,
              &ArmsProperLateralMovementMetric,
              &SteadyWristAnchorMetric,
              &SymmetricBilateralCoordinationMetric,
              &WristBelowHipMetric,
              &WristsBelowShoulderAboveHipMetric,
              &WristSpeedMetric,
              &ObstaclesHitCounter,
              &TotalMoveCounter,
              &FailedMoveCounter};
}

// Lateral movement and hand reach belong to this group alone.
void ClimbingMetrics::DiscardUpwardWindows() {
  ArmsUpProperlyStretchedMetric.DiscardWindow();
  ArmsUpProperlyBentMetric.DiscardWindow();
  ArmsProperLateralMovementMetric.DiscardWindow();
  HandReachMetric.DiscardWindow();
}

// The wrist anchor stands here in place of lateral movement and reach, as it concerns the hand
// that holds during a sideways pull.
void ClimbingMetrics::DiscardSidewaysWindows() {
  ArmsHorizontalProperlyStretchedMetric.DiscardWindow();
  ArmsHorizontalProperlyBentMetric.DiscardWindow();
  SteadyWristAnchorMetric.DiscardWindow();
}

}  // namespace orvessa::games
