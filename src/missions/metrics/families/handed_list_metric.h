#pragma once

#include "level/results/widget_configurations.h"
#include "missions/metrics/families/handed_metric.h"
#include "missions/metrics/families/window_aggregates.h"
#include "missions/metrics/scorers/simple_scorers.h"

namespace orvessa::missions {

struct HandedList {
  std::vector<float> dataPoints;
  float timeMatching = 0;
};

struct HandedListMetricData : HandedMetricData<HandedList, HandedListMetricData> {
  float timeAnyMatching = 0, timeAllMatching = 0, timeNotMatching = 0;

  void DoFoldIn(const HandedListMetricData& other);
};

/// Keeps every engine value of each side, and times how long the latest ones matched.
class HandedListMetric : public HandedMetric<HandedListMetricData> {
 public:
  using WidgetMode = level::SymmetryWidgetConfiguration::Mode;

  HandedListMetric(std::string leftMetric, std::string rightMetric, MetricValueMode mode = MetricValueMode::RawNumber)
      : HandedMetric({{std::move(leftMetric), std::move(rightMetric)}, mode}) {}
  /// Without one, every value matches.
  HandedListMetric& WithThresholdPredicate(ValuePredicate matches);

  /// Of the side that has fewer.
  int DataPointCount() const;
  SimpleMetricHasTime TimeAnyMatchingProvider() const { return TimeProvider(&Data::timeAnyMatching); }
  SimpleMetricHasTime TimeAllMatchingProvider() const { return TimeProvider(&Data::timeAllMatching); }
  SimpleMetricHasTime TimeNotMatchingProvider() const { return TimeProvider(&Data::timeNotMatching); }

  /// 0 without values. Normalizing divides, and does not clamp.
  float GetAvg(Handedness side, MetricBucket bucket = MetricBucket::Global) const;
  float GetMax(Handedness side, MetricBucket bucket = MetricBucket::Global) const;
  float GetNormalizedAvg(Handedness side, float normalizationValue, MetricBucket bucket = MetricBucket::Global) const {
    return GetAvg(side, bucket) / normalizationValue;
  }
  float GetNormalizedMax(Handedness side, float normalizationValue, MetricBucket bucket = MetricBucket::Global) const {
    return GetMax(side, bucket) / normalizationValue;
  }

  /// Scores the mean of the two sides' normalized means, and shows the sides next to each other as percentages.
  SimpleMetricsScorer GetNormalizedSymmetryScorer(std::string id, float normalizationValue) const;
  /// The same score; the card's numbers stay in the metric's own unit.
  SimpleMetricsScorer GetRawSymmetryScorer(std::string id, float normalizationValue,
                                           WidgetMode mode = WidgetMode::Absolute) const;
  SimpleMetricsScorer GetNormalizedAverageScorer(std::string id, Handedness side, float normalizationValue) const;
  SimpleMetricsScorer GetNormalizedMaxScorer(std::string id, Handedness side, float normalizationValue) const;

  std::string GetDebugInfo() const override { return fmt::format("{} / {} (l/r)", LastLeftValue(), LastRightValue()); }

 private:
  void OnValue(Handedness side, float value) override;
  void OnUpdate() override { AddFrameTime(&Data::timeAnyMatching, &Data::timeAllMatching, &Data::timeNotMatching); }
  SimpleMetricsScorer SymmetryScorer(std::string id, float normalizationValue, float shownUnit, WidgetMode mode) const;

  ValuePredicate thresholdPredicate_;
};

}  // namespace orvessa::missions
