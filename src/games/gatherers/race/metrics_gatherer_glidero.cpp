#include "games/gatherers/race/metrics_gatherer_glidero.h"

#include "missions/metrics/scorers/cutoffs.h"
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

std::unique_ptr<RaceMetrics> Gatherer::InstantiateMetrics() { return std::make_unique<RaceMetrics>(Player(), *this); }

player::HoverbikeController* Gatherer::Bike() {
  if (!hoverBikeController) hoverBikeController = Player().Object().FindInParents<player::HoverbikeController>();
  return hoverBikeController.Get();
}

void Gatherer::OnUpdateAlways() {
  RaceMetrics& metrics = CurrentMetrics();
  const auto* bike = Bike();
  IsRacing = bike && bike->GetCurrentSpeed() > 0.0001f;
  metrics.Turning.EnableDataGathering();
  metrics.Driving.EnableDataGathering();
  IsTurning = metrics.Turning.IsMatched();
  for (IMetric* metric : std::initializer_list<IMetric*>{
           &metrics.GlideroDistanceTravelledMetric, &metrics.BodyBasedAttentionMetric, &metrics.CollisionCountMetric,
           &metrics.WristsAboveShoulderMetric, &metrics.WristsOutsideShoulderMetric}) {
    metric->EnableDataGathering();
  }
  // Trunk bending counts only while turning.
  metrics.TorsoBendingMetric.EnableDataGathering(IsTurning);
}

Gatherer::RawScorer Gatherer::GetEnduranceScorer() {
  return GetEnduranceScorer(endurance_lowcutoff, endurance_highCutoff);
}

Gatherer::RawScorer Gatherer::GetEnduranceScorer(float lowCutoff, float highCutoff) {
  const Cutoffs cutoffs{lowCutoff, highCutoff};
  const auto share = [&driving = CurrentMetrics().Driving](MetricBucket bucket) {
    const float active = driving.GetTimeActive(bucket);
    return active <= 0 ? 0 : driving.GetTimeMatching(bucket) / active;
  };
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
        return metrics.WristsAboveShoulderMetric.HasDataIn(bucket) &&
               metrics.WristsOutsideShoulderMetric.HasDataIn(bucket);
      });
}

WeightedTimeScorer Gatherer::GetMotionDissociationScorer() {
  const RaceMetrics& metrics = CurrentMetrics();
  return {MG_GLIDERO_MOTION_DISSOCIATION, metrics.Turning, metrics.TorsoBendingMetric.ExcessiveTorsoBentTimeProvider(),
          WeightedTimeScorer::Mode::NegativeTime};
}

Gatherer::RawScorer Gatherer::GetMotorControlScorer() {
  return GetMotorControlScorer(motorControl_lowCutoff, motorControl_highCutoff, motorControl_distance_weight);
}

Gatherer::RawScorer Gatherer::GetMotorControlScorer(float lowCutoff, float highCutoff, float distanceWeight) {
  const Cutoffs cutoffs{lowCutoff, highCutoff};
  const RaceMetrics& metrics = CurrentMetrics();
  const auto perDistance = [&metrics, distanceWeight](MetricBucket bucket) {
    const float collisions = static_cast<float>(metrics.CollisionCountMetric.GetCount(bucket));
    const float distance = metrics.GlideroDistanceTravelledMetric.GetData(bucket).distanceTravelled * distanceWeight;
    // No way gone: a hit scores nothing, and no hit is no fault.
    if (distance <= 0) return collisions > 0 ? kInfinity : 0.0f;
    return collisions / distance;
  };
  return RawScorer(MG_GLIDERO_MOTOR_CONTROL, perDistance,
                   [=](MetricBucket bucket) {
                     const float x = cutoffs.Position(perDistance(bucket));
                     return x < 0 ? 1 : 1 - std::min(x, 1.0f);
                   })
      .WithRaw([=](MetricBucket) { return cutoffs.ToRawData({{"distanceWeight", distanceWeight}}); });
}

Gatherer::RawScorer Gatherer::GetFluencyScorer() {
  return CurrentMetrics().GlideroDistanceTravelledMetric.GetFluencyScorer(
      MG_GLIDERO_METRIC_FLUENCY, fluencyScore_lowCutoff, fluencyScore_highCutoff, 0);
}

ScorerList Gatherer::GetScorersWithLayout() {
  const RaceMetrics& metrics = CurrentMetrics();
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
