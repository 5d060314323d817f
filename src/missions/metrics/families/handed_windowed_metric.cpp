/*
 * Collects each side's engine values into windows and scores the finished ones. OnValue fills
 * currentWindow while that side is open; CloseWindow judges it, adds it to the side's aggregates
 * under a running number and clears it. The sides can be opened and closed independently.
 * Normalized getters and scorers work on the stored aggregates, so a window does not show in them
 * until it is closed.
 */
#include "missions/metrics/families/handed_windowed_metric.h"

#include "level/results/result_screen_configuration.h"

namespace orvessa::missions {
namespace {

using enum Handedness;
using Side = level::ResultScreenConfiguration::SymmetrySide;
constexpr auto kAsPercentages = level::SymmetryWidgetConfiguration::Mode::Percentage;
constexpr auto kInCentimetres = level::SymmetryWidgetConfiguration::Mode::Centimetres;

/// One kind of aggregate of both sides, normalized.
struct NormalizedSides {
  // Scorers keep copies of this struct in their callbacks, so the metric must outlive them.
  const HandedWindowedMetric* metric;
  AggregationFunction agg;
  float normalizationValue;

  float operator()(MetricBucket bucket) const {
    // Windows are capped at 1 before averaging: 50 and 150 against 100 give 0.5 and 1, a side mean
    // of 0.75. With the other side at 0.25 the score is 0.5.
    return (metric->GetNormalizedAvg(Left, agg, normalizationValue, bucket) +
            metric->GetNormalizedAvg(Right, agg, normalizationValue, bucket)) *
           0.5f;
  }
  Side Shown(Handedness side) const {
    const float mean = metric->GetNormalizedAvg(side, agg, normalizationValue);
    return {mean, mean, metric->GetNormalizedMax(side, agg, normalizationValue),
            metric->GetNormalizedValues(side, agg, normalizationValue)};
  }
  /// The bar as normalized; the numbers as measured, from metres to centimetres.
  Side InCentimetres(Handedness side) const {
    std::vector<float> values;
    for (const float metres : LastEntries(metric->global().GetHanded(side).GetAggregated(agg), MetricBucket::Global))
      values.push_back(metres * 100);
    // Only the first number is capped: with a normalization value of 0.5, one window of 0.75 m
    // fills the bar to 1 but shows 75 cm.
    return {metric->GetNormalizedAvg(side, agg, normalizationValue), Aggregate(AggregationFunction::Average, values),
            Aggregate(AggregationFunction::Max, values), values};
  }
};

}  // namespace

HandedWindowedMetric& HandedWindowedMetric::WithEmptyWindowMode(EmptyWindowMode mode) {
  emptyWindowMode_ = mode;
  return *this;
}

HandedWindowedMetric& HandedWindowedMetric::WithThresholdPredicate(WindowPredicate matches) {
  thresholdPredicate_ = std::move(matches);
  return *this;
}

HandedWindowedMetric& HandedWindowedMetric::WithAverageThresholdPredicate(ValuePredicate matches) {
  return WithThresholdPredicate(AggregateMatches(AggregationFunction::Average, std::move(matches)));
}

HandedWindowedMetric& HandedWindowedMetric::WithMinThresholdPredicate(ValuePredicate matches) {
  return WithThresholdPredicate(AggregateMatches(AggregationFunction::Min, std::move(matches)));
}

HandedWindowedMetric& HandedWindowedMetric::WithMaxThresholdPredicate(ValuePredicate matches) {
  return WithThresholdPredicate(AggregateMatches(AggregationFunction::Max, std::move(matches)));
}

void HandedWindowedMetric::OnValue(Handedness side, float value) {
  // Values that arrive while the side is closed are dropped, though the base still reports them as
  // the last value.
  if (IsWindowOpen(side)) UpdateData([=](Data& data) { data.GetHanded(side).currentWindow.push_back(value); });
}

void HandedWindowedMetric::OnStateChange() {
  // Windows cut off by the end of gathering are thrown away uncounted, so that none joins values
  // from before and after a gap.
  if (!IsGatheringData()) DiscardWindow();
}

void HandedWindowedMetric::OpenWindow(Handedness side) {
  // Reopening ends the running window as CloseWindow would, so its values do not run on into the
  // new one.
  if (IsWindowOpen(side)) CloseWindow(side);
  SetWindowOpen(side, true);
}

void HandedWindowedMetric::CloseWindow(Handedness side) {
  UpdateData([&](Data& data) {
    HandedWindows& windows = data.GetHanded(side);
    if (!windows.currentWindow.empty()) {
      // Without a predicate, a window with values does not match.
      isMatching_.GetHanded(side) = thresholdPredicate_ && thresholdPredicate_(windows.currentWindow);
      // The first window gets number 0 and the count becomes 1. An empty window that is not
      // ignored uses up a number but adds no aggregate: values, empty, values are stored as 0 and
      // 2, with a count of 3.
      windows.Add(windows.windowCount++, windows.currentWindow);
    } else if (emptyWindowMode_ != EmptyWindowMode::Ignore) {
      // Under Ignore, the previous verdict and the count stand.
      isMatching_.GetHanded(side) = emptyWindowMode_ == EmptyWindowMode::Match;
      ++windows.windowCount;
    }
  });
  // Has to come last, as it clears the values that the update above reads.
  DiscardWindow(side);
}

void HandedWindowedMetric::DiscardWindow(Handedness side) {
  // Goes to the global record directly, because OnStateChange calls this when gathering is already
  // off and UpdateData would change nothing.
  MutableGlobal().GetHanded(side).currentWindow.clear();
  SetWindowOpen(side, false);
}

void HandedWindowedMetric::RollbackLastWindow(Handedness side) {
  UpdateData([=](Data& data) {
    HandedWindows& windows = data.GetHanded(side);
    // The count steps back first, which gives the number that the last window took: a count of 3
    // removes window 2.
    if (windows.windowCount > 0) windows.Remove(--windows.windowCount);
  });
}

void HandedWindowedMetric::OpenWindow() {
  for (const Handedness side : kBothSides) OpenWindow(side);
}

void HandedWindowedMetric::CloseWindow() {
  for (const Handedness side : kBothSides) CloseWindow(side);
}

void HandedWindowedMetric::DiscardWindow() {
  for (const Handedness side : kBothSides) DiscardWindow(side);
}

void HandedWindowedMetric::RollbackLastWindow() {
  for (const Handedness side : kBothSides) RollbackLastWindow(side);
}

std::vector<float> HandedWindowedMetric::GetNormalizedValues(Handedness side, AggregationFunction agg,
                                                             float normalizationValue, MetricBucket bucket) const {
  std::vector<float> values;
  for (const float value : LastEntries(global().GetHanded(side).GetAggregated(agg), bucket)) {
    // 150 against 100 becomes 1, and a negative value 0. A timed bucket of 5 seconds covers the
    // last 5 entries.
    values.push_back(Clamp01(value / normalizationValue));
  }
  return values;
}

// `agg` picks the number kept for each window, the method name how the windows are combined.
// GetNormalizedAvg with Max is the mean of the windows' maxima: 40 and 80 against 100 give 0.6.
float HandedWindowedMetric::GetNormalizedMin(Handedness side, AggregationFunction agg, float normalizationValue,
                                             MetricBucket bucket) const {
  return Aggregate(AggregationFunction::Min, GetNormalizedValues(side, agg, normalizationValue, bucket));
}

float HandedWindowedMetric::GetNormalizedAvg(Handedness side, AggregationFunction agg, float normalizationValue,
                                             MetricBucket bucket) const {
  return Aggregate(AggregationFunction::Average, GetNormalizedValues(side, agg, normalizationValue, bucket));
}

float HandedWindowedMetric::GetNormalizedMax(Handedness side, AggregationFunction agg, float normalizationValue,
                                             MetricBucket bucket) const {
  return Aggregate(AggregationFunction::Max, GetNormalizedValues(side, agg, normalizationValue, bucket));
}

double HandedWindowedMetric::GetSymmetryScore(MetricBucket bucket, float normalizationValue) const {
  const auto &left = GetData(bucket).left.avgAggregate, &right = GetData(bucket).right.avgAggregate;
  // Two sides without windows count as symmetric, one against none as fully asymmetric.
  if (left.empty() || right.empty()) return left.empty() && right.empty() ? 1 : 0;
  const float gap = Aggregate(AggregationFunction::Average, left) - Aggregate(AggregationFunction::Average, right);
  // Side means of 0.5 and 0.25 with a normalization value of 0.5 differ by half of it and score
  // 0.5.
  return 1 - Clamp01(std::abs(gap) / normalizationValue);
}

SimpleMetricsScorerWithDictionaryRaw HandedWindowedMetric::GetNormalizedSymmetryScorer(std::string id,
                                                                                       AggregationFunction agg,
                                                                                       float normalizationValue) const {
  const NormalizedSides sides{this, agg, normalizationValue};
  return SimpleMetricsScorerWithDictionaryRaw(std::move(id), sides)
      .WithRaw([=](MetricBucket) {
        // The raw numbers ignore the bucket and cover the whole run, as shares from 0 to 1.
        const Side left = sides.Shown(Left), right = sides.Shown(Right);
        return RawDataMap{
            {"leftAvg", left.avg}, {"rightAvg", right.avg}, {"leftMax", left.max}, {"rightMax", right.max}};
      })
      .WithResultScreenConfiguration([=](const auto& scorer, auto& config, auto) {
        // The normalized share says nothing to a reader; the card shows what was measured.
        config.AddSymmetryResult(scorer.GetMetricTitleKey(), scorer.GetMetricSubtitleKey(), scorer.GetMetricInfoKey(),
                                 sides.InCentimetres(Left), sides.InCentimetres(Right), kInCentimetres);
      });
}

SimpleMetricsScorer HandedWindowedMetric::GetNormalizedSymmetryScorerWithRaw(std::string id, AggregationFunction agg,
                                                                             float normalizationValue,
                                                                             std::string xAxisLabel,
                                                                             std::string yAxisLabel) const {
  const NormalizedSides sides{this, agg, normalizationValue};
  return SimpleMetricsScorer(std::move(id), sides)
      .WithResultScreenConfiguration([=](const auto& scorer, auto& config, auto) {
        // Unlike the scorer above, this card stays in shares and takes its axis labels from the
        // caller.
        config.AddSymmetryResult(scorer.GetMetricTitleKey(), scorer.GetMetricSubtitleKey(), scorer.GetMetricInfoKey(),
                                 xAxisLabel, yAxisLabel, sides.Shown(Left), sides.Shown(Right), kAsPercentages);
      });
}

}  // namespace orvessa::missions
