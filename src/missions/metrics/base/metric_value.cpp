/*
 * Reads an engine score's aggregated features as one float, in degrees if asked, and finds such a
 * value by metric name within a result.
 */
#include "missions/metrics/base/metric_value.h"

#include "engine/messages/motion_metric_result.h"
#include "platform/math/scalar.h"

namespace orvessa::missions {

float GetValueFor(MetricValueMode mode, const engine::MotionMetricScore& metricScore) {
  const float value = metricScore.AggregatedFeatures();
  return mode == MetricValueMode::Angle ? value * kRadToDeg : value;
}

std::optional<float> FirstValueOf(const engine::MotionMetricResult& result, std::string_view metricName,
                                  MetricValueMode mode) {
  for (const auto& score : result) {
    if (score.MetricType() == metricName) return GetValueFor(mode, score);
  }
  // An empty optional keeps a missing metric apart from a measured 0.
  return std::nullopt;
}

}  // namespace orvessa::missions
