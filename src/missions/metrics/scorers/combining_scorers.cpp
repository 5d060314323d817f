/*
 * Builds one score out of several scorers, either as their weighted mean or as the weighted mean
 * of their stressed-to-relaxed ratios. Add stores a shared scorer and its weight at the same
 * index, and the queries walk both lists together. The raw score and the score take the same path
 * and differ in the member function passed as the query. Cards and records build on those of
 * DescribedScorer.
 */
#include "missions/metrics/scorers/combining_scorers.h"

#include "level/results/result_screen_configuration.h"
#include "platform/math/scalar.h"

namespace orvessa::missions {
namespace {

using Scorers = std::vector<ScorerPtr>;
/// The raw score or the score.
using Query = float (IMetricsScorer::*)(MetricBucket) const;

// Dividing by the total means that weights need not add up to 1: values 0.4 and 0.8 with weights 1
// and 3 give 2.8 / 4 = 0.7. An empty list, or a total of 0 or less, gives 0 and avoids the
// division.
float WeightedMean(size_t count, auto weightAt, auto valueAt) {
  float sum = 0, totalWeight = 0;
  for (size_t i = 0; i < count; ++i) {
    const float weight = weightAt(i);
    totalWeight += weight;
    sum += weight * valueAt(i);
  }
  return totalWeight <= 0 ? 0 : sum / totalWeight;
}

float MeanOf(const Scorers& scorers, const std::vector<ScoreFunction>& weights, Query query, MetricBucket bucket) {
  return WeightedMean(
      scorers.size(), [&](size_t i) { return weights[i](bucket); },
      [&](size_t i) { return std::invoke(query, scorers[i], bucket); });
}

float MeanStressRatio(const Scorers& scorers, const std::vector<float>& weights, Query query) {
  return WeightedMean(
      scorers.size(), [&](size_t i) { return weights[i]; },
      [&](size_t i) {
        const float relaxed = std::invoke(query, scorers[i], MetricBucket::Relaxed);
        // Relaxed 0.8 and stressed 0.6 give 0.75. A relaxed value of 0 or less counts as ratio 0,
        // and its weight still enters the total.
        return relaxed > 0 ? std::invoke(query, scorers[i], MetricBucket::Stressed) / relaxed : 0;
      });
}

bool AnyHasData(const Scorers& scorers, MetricBucket bucket) {
  return std::ranges::any_of(scorers, [=](const ScorerPtr& scorer) { return scorer->HasData(bucket); });
}

// Parts come before the measure they belong to. A part that is itself a combination brings its own
// parts first, so the list is flat.
std::vector<level::MetricLog> PartsThen(const Scorers& scorers, std::vector<level::MetricLog> own) {
  std::vector<level::MetricLog> logs;
  for (const auto& scorer : scorers) std::ranges::move(scorer->ToMetricLogs(), std::back_inserter(logs));
  std::ranges::move(own, std::back_inserter(logs));
  return logs;
}

}  // namespace

WeightedAverageScorer& WeightedAverageScorer::Add(const IMetricsScorer& scorer, float weight) {
  // A fixed weight becomes a function that ignores the bucket, so both overloads fill one list.
  return Add(scorer, [weight](MetricBucket) { return weight; });
}

WeightedAverageScorer& WeightedAverageScorer::Add(const IMetricsScorer& scorer, ScoreFunction weight) {
  // For a scorer built on BaseMetricsScorer, Share makes a copy, so options set on the argument
  // afterwards do not reach the stored part.
  scorers_.push_back(scorer.Share());
  weights_.push_back(std::move(weight));
  return *this;
}

float WeightedAverageScorer::GetRawScore(MetricBucket bucket) const {
  return MeanOf(scorers_, weights_, &IMetricsScorer::GetRawScore, bucket);
}

float WeightedAverageScorer::GetScore(MetricBucket bucket) const {
  return Clamp01(MeanOf(scorers_, weights_, &IMetricsScorer::GetScore, bucket));
}

bool WeightedAverageScorer::HasData(MetricBucket bucket) const { return AnyHasData(scorers_, bucket); }

void WeightedAverageScorer::ConfigureResultScreen(level::ResultScreenConfiguration& config, Layout layoutConfig) const {
  const LevelOfDetail detail = layoutConfig.value_or(defaultLayoutConfig_).levelOfDetail;
  // Both cases need a single card, which the base class chooses again from the same layout.
  if (detail == LevelOfDetail::Sparse || ShowsNotEnoughData(layoutConfig)) {
    return DescribedScorer::ConfigureResultScreen(config, layoutConfig);
  }
  std::vector<std::pair<std::string, float>> parts;
  for (const auto& scorer : scorers_) parts.emplace_back(scorer->GetMetricShortLabelKey(), scorer->GetScore());
  config.AddMultiPercentageResult(titleKey_, subtitleKey_, infoKey_, GetScore(), parts, false, std::nullopt, false);
}

std::vector<level::MetricLog> WeightedAverageScorer::ToMetricLogs() const {
  return PartsThen(scorers_, DescribedScorer::ToMetricLogs());
}

StressScorer& StressScorer::Add(const IMetricsScorer& scorer, float weight) {
  scorers_.push_back(scorer.Share());
  weights_.push_back(weight);
  return *this;
}

// The bucket is ignored, because the ratio needs the relaxed and the stressed one together.
float StressScorer::GetRawScore(MetricBucket) const {
  return MeanStressRatio(scorers_, weights_, &IMetricsScorer::GetRawScore);
}

float StressScorer::GetScore(MetricBucket) const {
  return MeanStressRatio(scorers_, weights_, &IMetricsScorer::GetScore);
}

bool StressScorer::HasData(MetricBucket bucket) const { return AnyHasData(scorers_, bucket); }

std::vector<level::MetricLog> StressScorer::ToMetricLogs() const {
  return PartsThen(scorers_, DescribedScorer::ToMetricLogs());
}

}  // namespace orvessa::missions
