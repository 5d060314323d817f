#pragma once

#include "missions/metrics/base/metric.h"
#include "missions/metrics/scorers/base_metrics_scorer.h"
#include "missions/metrics/scorers/raw_data.h"
#include "platform/math/scalar.h"

/// Scorers that set metrics' times and counts against each other.
namespace orvessa::missions {

/// The share of a total time that was spent (positive) or not spent (negative) in a measured one; 1 without a total.
class WeightedTimeScorer final : public BaseMetricsScorer<WeightedTimeScorer> {
 public:
  enum class Mode { PositiveTime, NegativeTime };

  WeightedTimeScorer(std::string id, SimpleMetricHasTime totalTimeMetric, SimpleMetricHasTime measuredTimeMetric,
                     Mode mode)
      : BaseMetricsScorer(std::move(id)),
        total_(std::move(totalTimeMetric)),
        measured_(std::move(measuredTimeMetric)),
        mode_(mode) {}

  float GetRawScore(MetricBucket bucket = MetricBucket::Global) const override;
  float GetScore(MetricBucket bucket = MetricBucket::Global) const override { return Clamp01(GetRawScore(bucket)); }
  bool HasData(MetricBucket bucket = MetricBucket::Global) const override { return total_.GetTime(bucket) > 0; }

 private:
  SimpleMetricHasTime total_, measured_;
  Mode mode_;
};

/// The same for counts.
class CountRelationScorer final : public BaseMetricsScorer<CountRelationScorer> {
 public:
  enum class Mode { PositiveCount, NegativeCount };

  CountRelationScorer(std::string id, const IMetricHasCount& totalCountMetric,
                      const IMetricHasCount& measuredCountMetric, Mode mode)
      : BaseMetricsScorer(std::move(id)), total_(&totalCountMetric), measured_(&measuredCountMetric), mode_(mode) {}

  float GetRawScore(MetricBucket bucket = MetricBucket::Global) const override;
  float GetScore(MetricBucket bucket = MetricBucket::Global) const override { return Clamp01(GetRawScore(bucket)); }
  bool HasData(MetricBucket bucket = MetricBucket::Global) const override { return total_->GetCount(bucket) > 0; }

 private:
  const IMetricHasCount *total_, *measured_;
  Mode mode_;
};

struct CountsInTime {
  struct Part {
    int count = 0;
    float weight = 1;
  };

  std::vector<Part> parts;
  float time = 0;
};

/// Faults in a second as the raw score, 0 without time; the score is 1 less that.
class TimeWeightedCountScorer final : public BaseMetricsScorer<TimeWeightedCountScorer>,
                                      public HasRawData<CountsInTime>,
                                      public HasSerializableRawData {
 public:
  explicit TimeWeightedCountScorer(std::string id) : BaseMetricsScorer(std::move(id)) {}

  /// Every part weighs 1, whatever is passed: stored scores were made that way, and must stay comparable.
  TimeWeightedCountScorer& Add(const IMetricHasCount& count, float weight = 1);
  /// Without one, the time is that during which the first part gathered.
  TimeWeightedCountScorer& WithTime(SimpleMetricHasTime time) { return Set(timingMetric_, std::move(time)); }
  TimeWeightedCountScorer& WithBalancingFactor(float factor) { return Set(balancingFactor_, factor); }

  float GetRawScore(MetricBucket bucket = MetricBucket::Global) const override;
  float GetScore(MetricBucket bucket = MetricBucket::Global) const override { return Clamp01(1 - GetRawScore(bucket)); }
  bool HasData(MetricBucket bucket = MetricBucket::Global) const override { return GetTime(bucket) > 0; }
  CountsInTime GetRawData(MetricBucket bucket = MetricBucket::Global) const override;
  std::optional<RawDataMap> GetSerializedRawData() const override;

 private:
  float GetTime(MetricBucket bucket) const;

  float balancingFactor_ = 1;
  std::vector<const IMetricHasCount*> counts_;
  std::optional<SimpleMetricHasTime> timingMetric_;
};

}  // namespace orvessa::missions
