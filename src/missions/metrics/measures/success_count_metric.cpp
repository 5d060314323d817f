/*
 * Adds up reported successes and failures and derives a ratio, a score and a debug text from the
 * two counts.
 */
#include "missions/metrics/measures/success_count_metric.h"

#include "missions/metrics/scorers/cutoffs.h"

namespace orvessa::missions {

void SuccessCountMetric::IncSuccess(int count) {
  WithData([=](Data& data) { data.successCount += count; });
}

void SuccessCountMetric::IncFailure(int count) {
  WithData([=](Data& data) { data.failureCount += count; });
}

float SuccessCountMetric::GetSuccessRatio(MetricBucket bucket) const {
  const Data& data = GetData(bucket);
  // The check avoids a division by zero, and the cast an integer division: 3 successes in 4
  // attempts give 0.75, not 0.
  return data.totalCount() < 1 ? 0 : static_cast<float>(data.successCount) / data.totalCount();
}

float SuccessCountMetric::GetScore(float lowCutoff, MetricBucket bucket) const {
  return Cutoffs{lowCutoff, 1}.HigherIsBetter(GetSuccessRatio(bucket));
}

SimpleMetricsScorer SuccessCountMetric::GetScorer(std::string id, float lowCutoff) const {
  // The scorer takes the plain ratio and the score as two separate functions.
  return {std::move(id), [this](MetricBucket bucket) { return GetSuccessRatio(bucket); },
          [=, this](MetricBucket bucket) { return GetScore(lowCutoff, bucket); }};
}

std::string SuccessCountMetric::GetDebugInfo() const {
  return fmt::format("{}/{} (suc/fail)", global().successCount, global().failureCount);
}

}  // namespace orvessa::missions
