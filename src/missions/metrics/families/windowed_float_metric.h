/*
 * Judges a window of floats by its mean, minimum or maximum, and keeps the three lists in step as
 * the base class records and undoes windows.
 */
#pragma once

#include "missions/metrics/families/window_aggregates.h"
#include "missions/metrics/families/windowed_metric.h"

namespace orvessa::missions {

/// Windows of plain values. Its record's `addData` holds their minimums, means and maximums.
class WindowedFloatMetric : public WindowedMetric<float, float, WindowedFloatMetric, WindowAggregates> {
 public:
  // This option and the two below set the same predicate, so the last one called decides.
  WindowedFloatMetric& WithAverageThresholdPredicate(ValuePredicate matches) {
    return WithThresholdPredicate(AggregateMatches(AggregationFunction::Average, std::move(matches)));
  }
  WindowedFloatMetric& WithMinThresholdPredicate(ValuePredicate matches) {
    return WithThresholdPredicate(AggregateMatches(AggregationFunction::Min, std::move(matches)));
  }
  WindowedFloatMetric& WithMaxThresholdPredicate(ValuePredicate matches) {
    return WithThresholdPredicate(AggregateMatches(AggregationFunction::Max, std::move(matches)));
  }

 private:
  void ComputeDefaultWindowAggregates(Data& data) override {
    // The base class has already counted this window, so the first one gets position 0.
    data.addData.Add(data.windowCount - 1, data.currentWindow);
  }
  // The count was lowered before this call: with three windows recorded it is now 2, the position
  // of the undone one.
  void RollbackLastWindowAggregates(Data& data) override { data.addData.Remove(data.windowCount); }
};

}  // namespace orvessa::missions
