/*
 * Scores recorded approaches in three ways: time spent nearing, steadiness and path length. Each
 * function rates the targets one by one and averages the ratings, so a long approach weighs no
 * more than a short one.
 */
#include "missions/metrics/measures/target_approach.h"

#include "util/math_utils.h"

namespace orvessa::missions {

namespace MathUtils = util::MathUtils;

TargetScores ScoreSpatialOrientation(std::span<const TargetApproach> targets, Cutoffs cutoffs) {
  TargetScores scores;
  for (const TargetApproach& target : targets) {
    const float time = target.timeTowardsTarget + target.timeAwayFromTarget;
    // Six seconds towards and two away give a share of 0.75, which the cutoffs then rate.
    if (time > 0) scores.values.push_back(cutoffs.HigherIsBetter(target.timeTowardsTarget / time));
  }
  scores.score = scores.values.empty() ? 1 : MathUtils::Mean(scores.values);
  return scores;
}

TargetScores ScoreMotorControl(std::span<const TargetApproach> targets, Cutoffs cutoffs, MotorControlType type) {
  TargetScores scores;
  for (const TargetApproach& target : targets) {
    const auto& samples =
        type == MotorControlType::SteeringAngle ? target.steeringOffsets : target.axisRestrictedDistances;
    scores.hasData.push_back(!samples.empty());
    // Only the spread matters: a constant offset of 20 degrees rates like one of 0. Each target
    // adds a flag and a value, so both lists stay parallel.
    scores.values.push_back(samples.empty() ? 1 : cutoffs.LowerIsBetter(MathUtils::StandardDeviation(samples)));
  }
  scores.score = scores.values.empty() ? 1 : MathUtils::Mean(scores.values);
  return scores;
}

TargetScores ScorePlanning(std::span<const TargetApproach> targets, float pathLengthCutoff) {
  TargetScores scores;
  for (const TargetApproach& target : targets) {
    const float ideal = target.IdealDistanceToTarget();
    // Also keeps the division below from a zero divisor.
    if (ideal <= 0) continue;
    // With a cutoff of 2, a straight way of 10 and a path of 12 to a collected target, this gives
    // 2 - 1.2 = 0.8.
    scores.values.push_back(
        Clamp01(pathLengthCutoff - (target.distanceTravelled + target.RemainingDistanceToTarget()) / ideal));
  }
  scores.score = MathUtils::Mean(scores.values);
  return scores;
}

}  // namespace orvessa::missions
