#pragma once

#include <span>
#include <vector>

#include "missions/metrics/scorers/cutoffs.h"
#include "platform/math/vector.h"

namespace orvessa::missions {

enum class MotorControlType { SteeringAngle, AxisRestrictedDistance };

/// How the player went for one target.
struct TargetApproach {
  Vector3 position;  ///< The target's, as last seen.
  bool collected = false;
  Vector3 originalPosition, originalPlayerPosition;  ///< When the target was set.
  Vector3 lastPlayerPosition;                        ///< At the last update with this target.
  float timeAwayFromTarget = 0, timeTowardsTarget = 0;
  float distanceTravelled = 0;
  std::vector<float> steeringOffsets;  ///< Signed degrees between the way to the target and the heading.
  std::vector<float> axisRestrictedDistances;

  float IdealDistanceToTarget() const { return Distance(originalPlayerPosition, position); }
  float RemainingDistanceToTarget() const { return collected ? 0 : Distance(lastPlayerPosition, position); }
};

/// The mean of the targets' own values.
struct TargetScores {
  float score = 0;
  std::vector<float> values;
  std::vector<bool> hasData;  ///< For motor control only.
};

/// The share of time spent nearing each target. One without any measured time is left out; 1 when none remains.
TargetScores ScoreSpatialOrientation(std::span<const TargetApproach> targets, Cutoffs cutoffs);
/// How little each target's samples spread. One without samples counts as steady; 1 without targets.
TargetScores ScoreMotorControl(std::span<const TargetApproach> targets, Cutoffs cutoffs, MotorControlType type);
/// The cutoff less the path's length over the straight one. A target that was set where the player stood is left out;
/// 0 when none remains.
TargetScores ScorePlanning(std::span<const TargetApproach> targets, float pathLengthCutoff);

}  // namespace orvessa::missions
