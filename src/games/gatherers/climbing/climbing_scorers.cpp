/*
 * Turns the measurements of a climbing run into scorers for movement quality, fluency, speed,
 * inhibition, reach, endurance and coordination. Some values are computed when the scorer is built
 * and then returned for every bucket, so later play does not change them. Others read the metrics
 * when asked, which means that the metrics must outlive those scorers.
 */
#include "games/gatherers/climbing/climbing_scorers.h"

#include "catalog/localization/localization_manager.h"
#include "missions/metrics/scorers/cutoffs.h"
#include "people/statistics/linear_regression_calculator.h"
#include "platform/core/text_template.h"

namespace orvessa::games {
namespace {

using namespace missions;
using namespace missions::MetricId;

// Serves as the unit for reach, turning metres into shares of an arm.
constexpr float USER_ARM_LENGTH_IN_M = 0.45f;
/// The share of an arm's length by which the reach may fall off for free.
constexpr float FATIGUE_SLACK = 0.15f;
constexpr float kInhibitionPenaltyPerHit = 0.2f;

// Ignores the bucket, so a timed bucket gets the whole run's value too.
ScoreFunction Always(float value) {
  return [=](MetricBucket) { return value; };
}

// Eight moves with two failed give 0.75. An arm without moves gets 0, which also avoids dividing
// by zero. The metrics are held by reference and read at each call.
ScoreFunction SoundMoveShare(const ClimbingMetrics& metrics, Handedness side) {
  return [&metrics, side](MetricBucket bucket) {
    const int total = metrics.TotalMoveCounter.GetData(bucket).GetHanded(side).count;
    const int failed = metrics.FailedMoveCounter.GetData(bucket).GetHanded(side).count;
    return total <= 0 ? 0 : Clamp01(static_cast<float>(total - failed) / total);
  };
}

/// Metres by which the reach changed from the first pull to the last.
float ReachTrend(const std::vector<float>& reaches) {
  // A single pull shows no trend and counts as unchanged.
  if (reaches.size() < 2) return 0;
  const std::vector<double> values(reaches.begin(), reaches.end());
  return static_cast<float>(
      people::LinearRegressionCalculator::CalculateLinearRegressionYValuesOnly(values, true)->slope);
}

}  // namespace

WeightedAverageScorer ClimbingScorers::Quality() const {
  return WeightedAverageScorer(
      MG_CLIMBING_METRIC_MOVEMENT_QUALITY,
      SimpleMetricsScorer(METRIC_PART_LEFT, SoundMoveShare(metrics, Handedness::Left)).WithShortLabel("generic_left"),
      SimpleMetricsScorer(METRIC_PART_RIGHT, SoundMoveShare(metrics, Handedness::Right))
          .WithShortLabel("generic_right"));
}

SimpleMetricsScorer ClimbingScorers::Fluency() const {
  const float distance = metrics.DistanceTravelledMetric.DistanceTravelled();
  // Five stops with two bombs over 20 metres give 3 / 20 = 0.15. Fewer stops than bombs count as
  // 0, not as a bonus. Without any distance the raw value is 1, well beyond the tuned high cutoff
  // of 0.2.
  const float raw = distance <= 0 ? 1 : std::max(0, data.stopCount - bombs) / distance;
  const Cutoffs cutoffs{tuning.fluency_scorer_low_cutoff, tuning.fluency_scorer_high_cutoff};
  return {MG_CLIMBING_METRIC_FLUENCY, Always(raw), Always(cutoffs.LowerIsBetter(raw))};
}

SimpleMetricsScorer ClimbingScorers::Speed() const {
  const int moves = data.arms.left.TotalMoves() + data.arms.right.TotalMoves();
  const bool hasTime = data.TimeActive > 0;
  // Thirty moves in 45 active seconds give 40. Without active time the 0 is only a filler, and the
  // scorer reports no data.
  const float perMinute = hasTime ? static_cast<float>(moves * 60 / data.TimeActive) : 0;
  return SimpleMetricsScorer(MG_CLIMBING_METRIC_SPEED, Always(perMinute))
      .WithHasData([=](MetricBucket) { return hasTime; })
      .WithResultScreenConfiguration([=](const auto& scorer, auto& config, auto) {
        config.AddStringResult(
            scorer.GetMetricTitleKey(), scorer.GetMetricSubtitleKey(), scorer.GetMetricInfoKey(),
            FillTemplate(catalog::LocalizationManager::GetLocalizedStringForKey("metric_moves_per_minute"),
                         {FixedText(perMinute, 1)}));
      });
}

SimpleMetricsScorerWithDictionaryRaw ClimbingScorers::Inhibition(std::function<bool()> hadChance) const {
  // Hits are read live for each bucket, whereas the bombs, excused hits and stops below are fixed
  // when the scorer is built.
  const IMetricHasCount* hits = &metrics.ObstaclesHitCounter;
  const int total = bombs, excused = data.obstaclesHitAfterStop, stops = data.stopCount;
  return SimpleMetricsScorerWithDictionaryRaw(
             MG_CLIMBING_METRIC_INHIBITION,
             [=](MetricBucket bucket) {
               // Two hits give 0.6, and five or more give 0. A run without bombs gets the full
               // score.
               return total < 1 ? 1 : Clamp01(1 - kInhibitionPenaltyPerHit * hits->GetCount(bucket));
             })
      .WithHasData(
          [=](MetricBucket bucket) { return hadChance() || stops > 0 || excused + hits->GetCount(bucket) > 0; })
      .WithRaw([=](MetricBucket bucket) {
        return RawDataMap{{"totalObstacleCnt", total},
                          {"hitObstacleCnt", hits->GetCount(bucket)},
                          {"obstaclesHitAfterStop", excused},
                          {"stopCount", stops}};
      });
}

SimpleMetricsScorerWithDictionaryRaw ClimbingScorers::ReachSymmetry() const {
  return metrics.HandReachMetric.GetNormalizedSymmetryScorer(MG_CLIMBING_METRIC_REACH_HEIGHT, AggregationFunction::Max,
                                                             USER_ARM_LENGTH_IN_M);
}

SimpleMetricsScorer ClimbingScorers::Endurance() const {
  // Adds the time with either wrist below the hip to the time with both hands between hip and
  // shoulder. With 15 such seconds in 60, `handsUp` is 0.75; the clamp keeps it from going below
  // 0.
  const float handsDown =
      metrics.WristBelowHipMetric.WristBelowHipTimeProvider().GetTime(MetricBucket::Global) +
      metrics.WristsBelowShoulderAboveHipMetric.WristAboveHipBelowShoulderTime().GetTime(MetricBucket::Global);
  const bool hasTime = clock > 0;
  const float handsUp = hasTime ? Clamp01(1 - handsDown / static_cast<float>(clock)) : 0;
  const auto& reach = metrics.HandReachMetric.global();
  // The arm whose reach fell off more decides.
  const float trend = std::min(ReachTrend(reach.left.maxAggregate), ReachTrend(reach.right.maxAggregate));
  // A drop of 0.09 metres is a fifth of an arm, so freshness is 1 + 0.15 - 0.2 = 0.95. Drops up to
  // 0.0675 metres are free, and a growing reach earns nothing above 1.
  const float freshness = Clamp01(1 + FATIGUE_SLACK + trend / USER_ARM_LENGTH_IN_M);
  return {MG_CLIMBING_METRIC_ENDURANCE, Always(handsUp), Always(handsUp * freshness),
          [=](MetricBucket) { return hasTime; }};
}

// With the tuned size of 10 and step of 8, neighbouring stretches share two values.
SimpleMetricsScorerWithDictionaryRaw ClimbingScorers::BilateralCoordination() const {
  return metrics.SymmetricBilateralCoordinationMetric.GetSymmetricsBilateralCoordinationScorer(
      tuning.bilateralLowerCutoff, tuning.bilateralHigherCutoff, tuning.bilateralWindowSize, tuning.bilateralStepSize);
}

SimpleMetricsScorer ClimbingScorers::DissociatedMovement() const {
  return metrics.SteadyWristAnchorMetric.GetDissociatedMovementScorer(tuning.dissociatedMovementLowerCutoff,
                                                                      tuning.dissociatedMovementHigherCutoff);
}

}  // namespace orvessa::games
