#pragma once

#include "missions/metrics/families/timing_metric.h"

namespace orvessa::missions {

template <class A>
struct CountMetricData : MatchingData<CountMetricData<A>, A> {
  int count = 0;

  void DoFoldIn(const CountMetricData& other) {
    count += other.count;
    MatchingData<CountMetricData, A>::DoFoldIn(other);
  }
};

/// Counts while it gathers: increments, positive verdicts, and also each frame during which the verdict stays positive.
template <class A = EmptyAdditionalMetricData>
class CountMetric : public MatchingMetric<CountMetricData<A>>, public IMetricHasCount {
 public:
  int GetCount(MetricBucket bucket = MetricBucket::Global) const final { return this->GetData(bucket).count; }
  int Count() const { return GetCount(); }

  void Increment(int increment = 1) {
    this->UpdateData([=](auto& data) { data.count += increment; });
  }
  /// In every record that receives data now.
  void SetCount(int count) {
    this->UpdateData([=](auto& data) { data.count = count; });
  }
  void OnNewVerdict(bool isMatching) {
    this->IsMatching = isMatching;
    if (isMatching) Increment();
  }

 protected:
  void OnUpdate() override {
    MatchingMetric<CountMetricData<A>>::OnUpdate();
    if (this->IsMatching) Increment();
  }
};

/// A counter that its owner drives.
class SimpleCountMetric : public CountMetric<> {
 public:
  void Inc(int increment = 1) { Increment(increment); }
  void SetIsMatching(bool isMatching) { OnNewVerdict(isMatching); }
};

}  // namespace orvessa::missions
