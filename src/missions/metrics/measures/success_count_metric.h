#pragma once

#include "missions/metrics/base/base_metric.h"
#include "missions/metrics/scorers/simple_scorers.h"

namespace orvessa::missions {

struct SuccessCounts : MetricData<SuccessCounts> {
  int successCount = 0, failureCount = 0;

  int totalCount() const { return successCount + failureCount; }
  void DoFoldIn(const SuccessCounts& other) {
    successCount += other.successCount;
    failureCount += other.failureCount;
  }
};

/// Counts successes and failures, even while it does not gather.
class SuccessCountMetric : public BaseMetric<SuccessCounts> {
 public:
  void IncSuccess(int count = 1);
  void IncFailure(int count = 1);

  /// 0 without attempts.
  float GetSuccessRatio(MetricBucket bucket = MetricBucket::Global) const;
  /// 0 at a ratio of `lowCutoff` or less, 1 without a failure.
  float GetScore(float lowCutoff, MetricBucket bucket = MetricBucket::Global) const;
  SimpleMetricsScorer GetScorer(std::string id, float lowCutoff) const;

  std::string GetDebugInfo() const override;
};

}  // namespace orvessa::missions
