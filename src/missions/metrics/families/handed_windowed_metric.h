#pragma once

#include "missions/metrics/families/handed_metric.h"
#include "missions/metrics/families/window_aggregates.h"
#include "missions/metrics/scorers/simple_scorers.h"

namespace orvessa::missions {

struct HandedWindows : WindowAggregates {
  std::vector<float> currentWindow;
  int windowCount = 0;  ///< With the empty ones, which have no aggregates.
};

struct HandedWindowedMetricData : HandedMetricData<HandedWindows, HandedWindowedMetricData> {};

/// Cuts each side's engine values into windows of its own. A side's verdict is that of its last recorded window.
/// The operations without a side act on the left, then on the right.
class HandedWindowedMetric : public HandedMetric<HandedWindowedMetricData>,
                             public IMetricHasWindows,
                             public IMetricHasRollbackWindows,
                             public IMetricHasHandedRollbackWindows {
 public:
  enum class EmptyWindowMode { Match, NoMatch, Ignore };

  HandedWindowedMetric(std::string leftMetric, std::string rightMetric,
                       MetricValueMode mode = MetricValueMode::RawNumber)
      : HandedMetric({{std::move(leftMetric), std::move(rightMetric)}, mode}) {}

  HandedWindowedMetric& WithEmptyWindowMode(EmptyWindowMode mode);
  HandedWindowedMetric& WithThresholdPredicate(WindowPredicate matches);
  HandedWindowedMetric& WithAverageThresholdPredicate(ValuePredicate matches);
  HandedWindowedMetric& WithMinThresholdPredicate(ValuePredicate matches);
  HandedWindowedMetric& WithMaxThresholdPredicate(ValuePredicate matches);

  bool SupportsCustomBuckets() const final { return false; }

  /// Closes that side's open window first.
  void OpenWindow(Handedness side);
  /// Records a window even when none was open.
  void CloseWindow(Handedness side);
  void DiscardWindow(Handedness side);
  void RollbackLastWindow(Handedness side) override;
  void OpenWindow() override;
  void CloseWindow() override;
  void DiscardWindow() override;
  void RollbackLastWindow() override;

  bool IsWindowOpen(Handedness side) const { return isOpen_.GetHanded(side); }
  void SetWindowOpen(Handedness side, bool open) { isOpen_.GetHanded(side) = open; }
  bool IsLeftOpen() const { return isOpen_.left; }
  bool IsRightOpen() const { return isOpen_.right; }
  bool IsLastWindowMatching(Handedness side) const { return isMatching_.GetHanded(side); }
  bool IsLeftWindowMatching() const { return isMatching_.left; }
  bool IsRightWindowMatching() const { return isMatching_.right; }
  int LeftWindowCount() const { return global().left.windowCount; }
  int RightWindowCount() const { return global().right.windowCount; }

  /// The side's aggregates, divided and clamped to 0..1. Here a timed bucket counts windows, not seconds.
  std::vector<float> GetNormalizedValues(Handedness side, AggregationFunction agg, float normalizationValue,
                                         MetricBucket bucket = MetricBucket::Global) const;
  /// Of those values; 0 without any.
  float GetNormalizedMin(Handedness side, AggregationFunction agg, float normalizationValue,
                         MetricBucket bucket = MetricBucket::Global) const;
  float GetNormalizedAvg(Handedness side, AggregationFunction agg, float normalizationValue,
                         MetricBucket bucket = MetricBucket::Global) const;
  float GetNormalizedMax(Handedness side, AggregationFunction agg, float normalizationValue,
                         MetricBucket bucket = MetricBucket::Global) const;
  /// 1 less the normalized gap between the sides' means; 1 without windows, and 0 when only one side has any.
  double GetSymmetryScore(MetricBucket bucket, float normalizationValue) const;

  /// Scores the mean of the two sides' normalized means, and stores each side's normalized mean and maximum. The
  /// card shows them as measured, the values taken to be metres and shown in centimetres.
  SimpleMetricsScorerWithDictionaryRaw GetNormalizedSymmetryScorer(std::string id, AggregationFunction agg,
                                                                   float normalizationValue) const;
  /// The same score, shown with a chart of all windows. It stores no raw data.
  SimpleMetricsScorer GetNormalizedSymmetryScorerWithRaw(std::string id, AggregationFunction agg,
                                                         float normalizationValue, std::string xAxisLabel,
                                                         std::string yAxisLabel) const;

 private:
  void OnValue(Handedness side, float value) override;
  void OnStateChange() override;

  EmptyWindowMode emptyWindowMode_ = EmptyWindowMode::Match;
  WindowPredicate thresholdPredicate_ = [](const std::vector<float>&) { return true; };
  Handed<bool> isOpen_;
};

}  // namespace orvessa::missions
