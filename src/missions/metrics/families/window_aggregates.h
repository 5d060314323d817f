#pragma once

#include <functional>
#include <vector>

namespace orvessa::missions {

enum class AggregationFunction { Min = 0, Max = 1, Average = 2 };

/// Judges one value.
using ValuePredicate = std::function<bool(float)>;
/// Judges the values of a window.
using WindowPredicate = std::function<bool(const std::vector<float>&)>;

/// 0 for no values.
float Aggregate(AggregationFunction function, const std::vector<float>& values);
/// Holds for a window that has values, and whose aggregate matches.
WindowPredicate AggregateMatches(AggregationFunction function, ValuePredicate matches);

/// The smallest, mean and largest value of each recorded window that held any.
class WindowAggregates {
 public:
  std::vector<float> minAggregate, avgAggregate, maxAggregate;

  /// `window` is its position among all recorded windows, the empty ones too.
  void Add(int window, const std::vector<float>& values);
  /// Removes the entries of the last recorded window, if it has any.
  void Remove(int window);

  const std::vector<float>& GetAggregated(AggregationFunction function) const;
  /// 0 while there is none.
  float LastMin() const { return minAggregate.empty() ? 0 : minAggregate.back(); }
  float LastAvg() const { return avgAggregate.empty() ? 0 : avgAggregate.back(); }
  float LastMax() const { return maxAggregate.empty() ? 0 : maxAggregate.back(); }

 private:
  std::vector<int> windows_;
};

}  // namespace orvessa::missions
