/*
 * Opens and closes the race's metrics in each frame and turns what they gathered into scores.
 * OnUpdateAlways sets the gates: measuring waits for the start line, and trunk bending is gathered
 * only in turns. The scorer getters read the same metrics through lambdas that compute on demand
 * for the bucket they are asked about. These lambdas hold references into the current metrics, so
 * a scorer must not be used once that metrics object is gone. Endurance and motor control copy
 * their cutoffs when the scorer is built, so a later change of cutoffs shows only in the next
 * scorer.
 */
#include "games/gatherers/race/metrics_gatherer_glidero.h"

#include "missions/metrics/scorers/cutoffs.h"
#include "player/core/player_tags.h"
#include "player/vehicles/hoverbike_controller.h"

namespace orvessa::games {
namespace {

using namespace missions;
using namespace missions::MetricId;
using Gatherer = MetricsGathererGlidero;

/// The mean of a wrist metric's values in the bucket; 0 without any.
float MeanIn(const HandedAggCutoffMetric& metric, MetricBucket bucket) {
  const auto& points = metric.GetData(bucket).dataPoints;
  if (points.empty()) return 0;
  float sum = 0;
  for (const float point : points) sum += point;
  return sum / static_cast<float>(points.size());
}

}  // namespace

// The gatherer is its own RaceTuning by inheritance, so the metrics are built from the thresholds
// it holds at this moment.
std::unique_ptr<RaceMetrics> Gatherer::InstantiateMetrics() { return std::make_unique<RaceMetrics>(Player(), *this); }

// A bike that was set beforehand is used as it is. Otherwise the search through the player's
// parents is repeated on each call until it finds one, and the result is kept, so callers have to
// expect null until the player rides.
player::HoverbikeController* Gatherer::Bike() {
  if (!hoverBikeController) hoverBikeController = Player().Object().FindInParents<player::HoverbikeController>();
  return hoverBikeController.Get();
}

void Gatherer::OnUpdateAlways() {
  RaceMetrics& metrics = CurrentMetrics();
  const auto* bike = Bike();
  // The small threshold keeps a bike that is all but still from counting as racing. The gates
  // below depend on atStart and not on this flag, so a stop in mid-race still counts as time in
  // which the player could have driven.
  IsRacing = bike && bike->GetCurrentSpeed() > 0.0001f;
  // The race is measured from the start line on: until the set-up has placed the racers there (and given the player
  // the race's laps), the rider's way to it, and to the bike, is no driving.
  const bool atStart = Player().GetTag<player::RaceLapsData>() != nullptr;
  metrics.Turning.EnableDataGathering(atStart);
  metrics.Driving.EnableDataGathering(atStart);
  // Without the atStart test, steering on the way to the line could count as a turn and open the
  // trunk metric below.
  IsTurning = atStart && metrics.Turning.IsMatched();
  for (IMetric* metric : std::initializer_list<IMetric*>{
           &metrics.GlideroDistanceTravelledMetric, &metrics.BodyBasedAttentionMetric, &metrics.CollisionCountMetric,
           &metrics.WristsAboveShoulderMetric, &metrics.WristsOutsideShoulderMetric}) {
    metric->EnableDataGathering(atStart);
  }
  // Trunk bending counts only while turning.
  metrics.TorsoBendingMetric.EnableDataGathering(IsTurning);
}

Gatherer::RawScorer Gatherer::GetEnduranceScorer() {
  return GetEnduranceScorer(endurance_lowcutoff, endurance_highCutoff);
}

// The share is the time driven over the time measured. With 60 s measured and 45 s driven it is
// 0.75, which lies between the default cutoffs of 0.5 and 0.99 and so earns part of the score.
Gatherer::RawScorer Gatherer::GetEnduranceScorer(float lowCutoff, float highCutoff) {
  const Cutoffs cutoffs{lowCutoff, highCutoff};
  const auto share = [&driving = CurrentMetrics().Driving](MetricBucket bucket) {
    const float active = driving.GetTimeActive(bucket);
    // A bucket in which nothing was measured yet has no active time; it gives 0 here instead of a
    // division by zero.
    return active <= 0 ? 0 : driving.GetTimeMatching(bucket) / active;
  };
  // At least one second of measured time is asked for before the bucket counts as having data,
  // since a share of a few frames says little.
  return RawScorer(
             MG_GLIDERO_ENDURANCE, share, [=](MetricBucket bucket) { return cutoffs.HigherIsBetter(share(bucket)); },
             [&driving = CurrentMetrics().Driving](MetricBucket bucket) { return driving.GetTimeActive(bucket) >= 1; })
      .WithRaw([=](MetricBucket) { return cutoffs.ToRawData(); });
}

SimpleMetricsScorer Gatherer::GetBilateralScorer() {
  const RaceMetrics& metrics = CurrentMetrics();
  const auto raw = [&metrics](MetricBucket bucket) {
    return MeanIn(metrics.WristsAboveShoulderMetric, bucket) + MeanIn(metrics.WristsOutsideShoulderMetric, bucket);
  };
  return SimpleMetricsScorer(
      MG_GLIDERO_BILATERAL_COORDINATION, raw, [=](MetricBucket bucket) { return Clamp01(1 - raw(bucket)); },
      [&metrics](MetricBucket bucket) {
        // Both metrics must have values in the bucket: MeanIn returns 0 for an empty one, which
        // would otherwise pass for a faultless wrist.
        return metrics.WristsAboveShoulderMetric.HasDataIn(bucket) &&
               metrics.WristsOutsideShoulderMetric.HasDataIn(bucket);
      });
}

// Sets the time with the trunk bent too far against the time spent turning. The two fit together
// because OnUpdateAlways lets the trunk metric gather only while IsTurning holds.
WeightedTimeScorer Gatherer::GetMotionDissociationScorer() {
  const RaceMetrics& metrics = CurrentMetrics();
  return {MG_GLIDERO_MOTION_DISSOCIATION, metrics.Turning, metrics.TorsoBendingMetric.ExcessiveTorsoBentTimeProvider(),
          WeightedTimeScorer::Mode::NegativeTime};
}

Gatherer::RawScorer Gatherer::GetMotorControlScorer() {
  return GetMotorControlScorer(motorControl_lowCutoff, motorControl_highCutoff, motorControl_distance_weight);
}

// Scores hits for the weighted way gone. With the default weight of 1/30, 300 metres weigh 10, so
// 3 hits give 0.3, between the cutoffs 0.03 and 0.5, while 6 hits give 0.6 and score 0. A hit
// without any distance takes the high cutoff and scores 0 as well.
Gatherer::RawScorer Gatherer::GetMotorControlScorer(float lowCutoff, float highCutoff, float distanceWeight) {
  const Cutoffs cutoffs{lowCutoff, highCutoff};
  const RaceMetrics& metrics = CurrentMetrics();
  const auto collisionsIn = [&metrics](MetricBucket bucket) {
    return static_cast<float>(metrics.CollisionCountMetric.GetCount(bucket));
  };
  const auto distanceIn = [&metrics, distanceWeight](MetricBucket bucket) {
    return metrics.GlideroDistanceTravelledMetric.GetData(bucket).distanceTravelled * distanceWeight;
  };
  const auto perDistance = [=](MetricBucket bucket) {
    const float distance = distanceIn(bucket);
    // A hit before any way gone is as bad as the scale counts; the ratio itself has no value there.
    if (distance <= 0) return collisionsIn(bucket) > 0 ? cutoffs.high : 0.0f;
    return collisionsIn(bucket) / distance;
  };
  return RawScorer(MG_GLIDERO_MOTOR_CONTROL, perDistance,
                   [=](MetricBucket bucket) {
                     // Fewer hits are better, so the position between the cutoffs is turned round:
                     // below the low cutoff it is negative and scores 1, and the min keeps values
                     // past the high cutoff from scoring less than 0.
                     const float x = cutoffs.Position(perDistance(bucket));
                     return x < 0 ? 1 : 1 - std::min(x, 1.0f);
                   })
      .WithRaw([=](MetricBucket) { return cutoffs.ToRawData({{"distanceWeight", distanceWeight}}); })
      // Neither a hit nor a way gone measures nothing.
      .WithHasData([=](MetricBucket bucket) { return distanceIn(bucket) > 0 || collisionsIn(bucket) > 0; });
}

// The last argument is the stop offset; the race grants none.
Gatherer::RawScorer Gatherer::GetFluencyScorer() {
  return CurrentMetrics().GlideroDistanceTravelledMetric.GetFluencyScorer(
      MG_GLIDERO_METRIC_FLUENCY, fluencyScore_lowCutoff, fluencyScore_highCutoff, 0);
}

ScorerList Gatherer::GetScorersWithLayout() {
  const RaceMetrics& metrics = CurrentMetrics();
  // Values from either wrist metric are enough here, over the whole measurement, whereas the
  // scorer's own data check looks at both within one bucket.
  const bool wrists = metrics.WristsAboveShoulderMetric.HasData() || metrics.WristsOutsideShoulderMetric.HasData();
  return {
      GetEnduranceScorer().WithLayout(),
      GetBilateralScorer().WithSufficientData(wrists),
      GetMotionDissociationScorer().WithLayout(),
      GetMotorControlScorer().WithLayout(),
      GetFluencyScorer().WithLayout(),
      metrics.BodyBasedAttentionMetric
          .GetAttentionScorer(MG_HOVERBIKE_METRIC_BODY_ATTENTION, attention_lowCutoff, attention_highCutoff)
          .WithLayout(),
  };
}

// Builds a new scorer for each request, so cutoffs changed in the meantime are taken up. An id
// without a case here, such as that of body attention, goes to the base class.
ScorerPtr Gatherer::GetLiveMetricScorer(const std::string& metricId) {
  if (metricId == MG_GLIDERO_ENDURANCE) return Retained(GetEnduranceScorer());
  if (metricId == MG_GLIDERO_BILATERAL_COORDINATION) return Retained(GetBilateralScorer());
  if (metricId == MG_GLIDERO_MOTOR_CONTROL) return Retained(GetMotorControlScorer());
  if (metricId == MG_GLIDERO_METRIC_FLUENCY) return Retained(GetFluencyScorer());
  if (metricId == MG_GLIDERO_MOTION_DISSOCIATION) return Retained(GetMotionDissociationScorer());
  return GameGatherer::GetLiveMetricScorer(metricId);
}

level::GameValues Gatherer::GetGameSettings() {
  return {{"game_setting_label_no_damage", Player().damageHandler.blockAll}};
}

// Shows the inputs of the scores rather than the scores. The last row pairs the turning time with
// the bent time, the two sides that GetMotionDissociationScorer compares.
std::vector<input::DebugMetric> Gatherer::GetDebugMetrics() {
  const RaceMetrics& metrics = CurrentMetrics();
  const auto& torso = metrics.TorsoBendingMetric;
  return {
      TimesRow(),
      {"race / turn", fmt::format("{} ({})", IsRacing, IsTurning)},
      {"endurance driving / active",
       fmt::format("{} / {} )", metrics.Driving.TimeMatching(), metrics.Driving.GetTimeActive(MetricBucket::Global))},
      {"# Collisions / # distance", fmt::format("{} / {}", metrics.CollisionCountMetric.Count(),
                                                metrics.GlideroDistanceTravelledMetric.DistanceTravelled())},
      {"fluency stop", metrics.GlideroDistanceTravelledMetric.global().stopCount},
      {"attention matching /total", metrics.BodyBasedAttentionMetric.GetDebugInfo()},
      {"torso bent", fmt::format("{} ({})", torso.IsExcessiveBent(), torso.LastValue())},
      {"bilateral mistake upwards / outside", fmt::format("{} ({})", metrics.WristsAboveShoulderMetric.Average(),
                                                          metrics.WristsOutsideShoulderMetric.Average())},
      {"torso bent times", fmt::format("{} / {}", metrics.Turning.TimeMatching(), torso.ExcessiveTorsoBentTime())},
  };
}

}  // namespace orvessa::games
