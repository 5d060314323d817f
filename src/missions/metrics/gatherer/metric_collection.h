#pragma once

#include "missions/metrics/base/metric.h"

namespace orvessa::missions {

/// A game's metrics. A subclass has each as a member, and lists them all in `metrics_` in the order of their updates.
class MetricCollection : public SerializableData {
 public:
  MetricCollection() = default;
  MetricCollection(const MetricCollection&) = delete;
  MetricCollection& operator=(const MetricCollection&) = delete;
  virtual ~MetricCollection() = default;

  const std::vector<IMetric*>& GetMetrics() const { return metrics_; }

  void EnableDataGathering(bool enable) {
    for (IMetric* metric : metrics_) metric->EnableDataGathering(enable);
  }
  void SetMode(MetricMode mode) {
    for (IMetric* metric : metrics_) metric->SetMode(mode);
  }
  void DiscardWindows() {
    for (IMetric* metric : metrics_) {
      if (auto* windowed = dynamic_cast<IMetricHasWindows*>(metric)) windowed->DiscardWindow();
    }
  }

 protected:
  std::vector<IMetric*> metrics_;
};

}  // namespace orvessa::missions
