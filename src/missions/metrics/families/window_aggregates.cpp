/*
 * Reduces a window's values to a minimum, mean or maximum, and keeps those three in parallel lists
 * beside the position of their window. The stored positions let an undo tell whether the window it
 * takes back has any entries here.
 */
#include "missions/metrics/families/window_aggregates.h"

#include "util/math_utils.h"

namespace orvessa::missions {

float Aggregate(AggregationFunction function, const std::vector<float>& values) {
  if (function == AggregationFunction::Average) return util::MathUtils::GetSafeAverage(values);
  const auto [min, max] = util::MathUtils::MinMax(values);
  return function == AggregationFunction::Min ? min : max;
}

WindowPredicate AggregateMatches(AggregationFunction function, ValuePredicate matches) {
  return [=](const std::vector<float>& window) { return !window.empty() && matches(Aggregate(function, window)); };
}

void WindowAggregates::Add(int window, const std::vector<float>& values) {
  windows_.push_back(window);
  minAggregate.push_back(Aggregate(AggregationFunction::Min, values));
  avgAggregate.push_back(Aggregate(AggregationFunction::Average, values));
  maxAggregate.push_back(Aggregate(AggregationFunction::Max, values));
}

void WindowAggregates::Remove(int window) {
  // Empty windows leave no entries. If windows 0 and 2 had values and 3 was empty, undoing 3 finds
  // 2 at the back and removes nothing.
  if (windows_.empty() || windows_.back() != window) return;
  windows_.pop_back();
  minAggregate.pop_back();
  avgAggregate.pop_back();
  maxAggregate.pop_back();
}

const std::vector<float>& WindowAggregates::GetAggregated(AggregationFunction function) const {
  if (function == AggregationFunction::Average) return avgAggregate;
  return function == AggregationFunction::Min ? minAggregate : maxAggregate;
}

}  // namespace orvessa::missions
