#pragma once

#include "missions/metrics/scorers/simple_scorers.h"

/// Scorers made of other scorers. They have data when any part has, and store their parts' records ahead of their own.
namespace orvessa::missions {

/// The weighted mean of its parts, with or without data; 0 without weight. Only the score is clamped.
/// Unless its layout is sparse, its card lists the parts.
class WeightedAverageScorer final : public BaseMetricsScorer<WeightedAverageScorer> {
 public:
  /// Each of these weighs 1.
  explicit WeightedAverageScorer(std::string id, const std::derived_from<IMetricsScorer> auto&... scorers)
      : BaseMetricsScorer(std::move(id)) {
    (Add(scorers), ...);
  }

  WeightedAverageScorer& Add(const IMetricsScorer& scorer, float weight = 1);
  WeightedAverageScorer& Add(const IMetricsScorer& scorer, ScoreFunction weight);
  const std::vector<ScorerPtr>& GetSubScorers() const { return scorers_; }

  float GetRawScore(MetricBucket bucket = MetricBucket::Global) const override;
  float GetScore(MetricBucket bucket = MetricBucket::Global) const override;
  bool HasData(MetricBucket bucket = MetricBucket::Global) const override;
  void ConfigureResultScreen(level::ResultScreenConfiguration& config, Layout layoutConfig = {}) const override;
  std::vector<level::MetricLog> ToMetricLogs() const override;

 private:
  std::vector<ScorerPtr> scorers_;
  std::vector<ScoreFunction> weights_;
};

/// The weighted mean of each part's stressed score over its relaxed one, whatever the bucket; not clamped.
/// A part without a relaxed score counts as 0.
class StressScorer final : public BaseMetricsScorer<StressScorer> {
 public:
  explicit StressScorer(std::string id) : BaseMetricsScorer(std::move(id)) {}

  StressScorer& Add(const IMetricsScorer& scorer, float weight = 1);

  float GetRawScore(MetricBucket bucket = MetricBucket::Global) const override;
  float GetScore(MetricBucket bucket = MetricBucket::Global) const override;
  bool HasData(MetricBucket bucket = MetricBucket::Global) const override;
  std::vector<level::MetricLog> ToMetricLogs() const override;

 private:
  std::vector<ScorerPtr> scorers_;
  std::vector<float> weights_;
};

}  // namespace orvessa::missions
