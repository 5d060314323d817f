/*
 * Turns each engine result that carries both a left and a right metric into one score between 0
 * and 1. The constructor fixes how the two hands are joined; a result then passes through that
 * function, the cut-offs and a clamp, and the collected scores feed the mean.
 */
#include "missions/metrics/measures/wrist_metrics.h"

#include <algorithm>
#include <stdexcept>

#include "missions/metrics/base/metric_value.h"
#include "util/math_utils.h"

namespace orvessa::missions {

// The base class is built first, so it must get leftMetric before the member takes the text by
// move.
HandedAggCutoffMetric::HandedAggCutoffMetric(Config config, std::string leftMetric, std::string rightMetric)
    : ListEngineMetric(leftMetric, MetricValueMode::RawNumber),
      leftMetric_(std::move(leftMetric)),
      rightMetric_(std::move(rightMetric)),
      config_(config) {
  switch (config.AggFunction) {
    case AggregationFunction::Min:
      agg_ = [](float a, float b) { return std::min(a, b); };
      break;
    case AggregationFunction::Max:
      agg_ = [](float a, float b) { return std::max(a, b); };
      break;
    default:
      throw std::invalid_argument("HandedAggCutoffMetric combines two hands by Min or Max only");
  }
}

void HandedAggCutoffMetric::OnMetricResult(const engine::MotionMetricResult& result) {
  const auto left = FirstValueOf(result, leftMetric_, MetricValueMode::RawNumber);
  const auto right = FirstValueOf(result, rightMetric_, MetricValueMode::RawNumber);
  if (!left || !right) return;
  const float value = agg_(*left, *right);
  // A minimum above the maximum reverses the scale: with 0.5 and 0.1 the span is -0.4, and a value
  // of 0.2 scores 0.75.
  const float span = config_.maxCutoff - config_.minCutoff;
  // With the default cut-offs the span overflows to infinity, and every score is 0. Equal cut-offs make a step.
  const float score = span == 0 ? (value >= config_.minCutoff ? 1.0f : 0.0f) : (value - config_.minCutoff) / span;
  AddDataPoint(std::clamp(score, 0.0f, 1.0f));
}

float HandedAggCutoffMetric::Average() const {
  return util::MathUtils::GetSafeAverage(GetData(MetricBucket::Global).dataPoints);
}

}  // namespace orvessa::missions
