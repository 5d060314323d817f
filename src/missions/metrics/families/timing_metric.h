#pragma once

#include "missions/metrics/base/base_metric.h"

namespace orvessa::missions {

/// The record of a metric that times a condition. `D` is the record itself, `A` holds a concrete metric's extra fields.
template <class D, AdditionalMetricData A>
struct MatchingData : MetricData<D> {
  float timeMatching = 0;
  A addData;

  float timeNotMatching() const { return this->timeActive - timeMatching; }
  void DoFoldIn(const D& other) {
    timeMatching += other.timeMatching;
    addData.DoFoldIn(other.addData);
  }
};

/// Adds up the time during which it gathers and `IsMatching` holds.
template <class T>
class MatchingMetric : public BaseMetric<T>, public IMetricHasTime {
 public:
  bool IsMatching = false;

  float GetTime(MetricBucket bucket) const final { return GetTimeMatching(bucket); }
  float GetTimeMatching(MetricBucket bucket) const { return this->GetData(bucket).timeMatching; }
  float GetTimeNotMatching(MetricBucket bucket) const { return this->GetData(bucket).timeNotMatching(); }
  float TimeMatching() const { return GetTimeMatching(MetricBucket::Global); }
  float TimeNotMatching() const { return GetTimeNotMatching(MetricBucket::Global); }
  SimpleMetricHasTime TimeMatchingProvider() const { return this->TimeProvider(&T::timeMatching); }
  SimpleMetricHasTime TimeNotMatchingProvider() const { return this->TimeProvider(&T::timeNotMatching); }

 protected:
  void OnUpdate() override {
    if (IsMatching) this->UpdateData([](T& data) { data.timeMatching += Time::Delta(); });
  }
};

template <class A>
struct TimingMetricData : MatchingData<TimingMetricData<A>, A> {};

/// Times a condition that holds until it is cleared.
template <class A>
class TimingMetric : public MatchingMetric<TimingMetricData<A>> {
 public:
  TimingMetric() { this->IsMatching = true; }
};

class SimpleTimingMetric : public TimingMetric<EmptyAdditionalMetricData> {};

}  // namespace orvessa::missions
