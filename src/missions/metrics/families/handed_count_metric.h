#pragma once

#include "missions/metrics/families/handed_metric.h"
#include "missions/metrics/families/window_aggregates.h"

namespace orvessa::missions {

struct HandedCount {
  int count = 0;
  float timeMatching = 0;
};

struct HandedCountMetricData : HandedMetricData<HandedCount, HandedCountMetricData> {
  float timeAll = 0, timeAny = 0, timeNone = 0;

  void DoFoldIn(const HandedCountMetricData& other);
};

/// Counts, for each side, the engine values that match. They are read as they come, never as angles.
class HandedCountMetric : public HandedMetric<HandedCountMetricData>, public IMetricHasCount, public IMetricHasTime {
 public:
  struct MetricDefinition {
    std::string MetricName;
    ValuePredicate Predicate;
  };
  /// A side without a definition reads nothing.
  struct MetricConfig {
    std::optional<MetricDefinition> LeftMetric, RightMetric;
  };

  /// A pair of counters that its owner drives.
  HandedCountMetric() : HandedCountMetric(MetricConfig()) {}
  explicit HandedCountMetric(MetricConfig config);
  HandedCountMetric(MetricDefinition left, MetricDefinition right)
      : HandedCountMetric(MetricConfig{std::move(left), std::move(right)}) {}
  HandedCountMetric(std::string leftMetric, std::string rightMetric, const ValuePredicate& predicate)
      : HandedCountMetric({std::move(leftMetric), predicate}, {std::move(rightMetric), predicate}) {}

  void Inc(Handedness side, int increment = 1);
  void LeftInc(int increment = 1) { Inc(Handedness::Left, increment); }
  void RightInc(int increment = 1) { Inc(Handedness::Right, increment); }

  int GetLeftCount(MetricBucket bucket) const { return GetData(bucket).left.count; }
  int GetRightCount(MetricBucket bucket) const { return GetData(bucket).right.count; }
  /// Both sides together.
  int GetCount(MetricBucket bucket = MetricBucket::Global) const final;
  int LeftCount() const { return global().left.count; }
  int RightCount() const { return global().right.count; }
  int Count() const { return GetCount(); }
  /// While either side matched.
  float GetTime(MetricBucket bucket) const final { return GetData(bucket).timeAny; }

 private:
  void OnValue(Handedness side, float value) override;
  void OnUpdate() override { AddFrameTime(&Data::timeAny, &Data::timeAll, &Data::timeNone); }

  MetricConfig config_;
};

}  // namespace orvessa::missions
