#pragma once

#include "missions/metrics/families/timing_metric.h"

namespace orvessa::missions {

/// A data point with the time of its arrival: real seconds since the app started.
template <class V>
struct Timed {
  float time = 0;
  V value{};

  static Timed Now(V value) { return {static_cast<float>(Time::Real()), value}; }
  float Age() const { return static_cast<float>(Time::Real()) - time; }
};

template <class D, class A>
struct ListMetricData : MatchingData<ListMetricData<D, A>, A> {
  std::vector<D> dataPoints;

  void DoFoldIn(const ListMetricData& other) {
    dataPoints.insert(dataPoints.end(), other.dataPoints.begin(), other.dataPoints.end());
    MatchingData<ListMetricData, A>::DoFoldIn(other);
  }
};

/// Keeps every data point `D`, and times how long the latest one matched. `B` is the class that the option returns.
template <class D, class B, class A = EmptyAdditionalMetricData>
class ListMetric : public MatchingMetric<ListMetricData<D, A>> {
 public:
  /// Without one, every point matches.
  B& WithThresholdPredicate(std::function<bool(const D&)> matches) {
    thresholdPredicate_ = std::move(matches);
    return static_cast<B&>(*this);
  }

  /// Judged in any case; kept only while gathering.
  virtual void AddDataPoint(const D& dataPoint) {
    lastValue_ = dataPoint;
    this->UpdateData([&](auto& data) { data.dataPoints.push_back(dataPoint); });
    this->IsMatching = !thresholdPredicate_ || thresholdPredicate_(dataPoint);
  }

  const D& LastValue() const { return lastValue_; }
  bool HasValues() const { return !this->global().dataPoints.empty(); }

 private:
  D lastValue_{};
  std::function<bool(const D&)> thresholdPredicate_;
};

template <class D>
class SimpleListMetric : public ListMetric<D, SimpleListMetric<D>> {};

}  // namespace orvessa::missions
