#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "missions/metrics/families/window_aggregates.h"
#include "missions/metrics/measures/engine_metrics.h"

namespace orvessa::missions {

/// Combines a left and a right engine metric of each result into one value, and keeps that value mapped onto 0..1
/// between two cut-offs. A result that lacks either side adds nothing.
class HandedAggCutoffMetric : public ListEngineMetric {
 public:
  /// `Min` or `Max`; any other function is refused.
  using AggregationFunction = missions::AggregationFunction;

  struct Config {
    float minCutoff = std::numeric_limits<float>::lowest();  ///< The combined value that scores 0.
    float maxCutoff = std::numeric_limits<float>::max();     ///< The combined value that scores 1.
    bool defaultMatch = true;                                ///< Carried for the caller; the metric ignores it.
    AggregationFunction AggFunction = AggregationFunction::Max;
  };

  /// Throws `std::invalid_argument` for an aggregation other than `Min` or `Max`.
  HandedAggCutoffMetric(Config config, std::string leftMetric, std::string rightMetric);

  void OnMetricResult(const engine::MotionMetricResult& result) override;

  bool HasDataIn(MetricBucket bucket) const { return !GetData(bucket).dataPoints.empty(); }
  bool HasData() const { return HasDataIn(MetricBucket::Global); }
  /// The mean score of the run; 0 without any.
  float Average() const;

  const Config& GetConfig() const { return config_; }

 private:
  std::string leftMetric_, rightMetric_;
  Config config_;
  std::function<float(float, float)> agg_;
};

/// How far the wrists reach out past their shoulders, in metres, positive outward.
class WristsOutsideShoulderMetric : public HandedAggCutoffMetric {
 public:
  static constexpr std::string_view METRIC_LEFT_WRIST_OUTSIDE_SHOULDER = "LeftWristOutsideShoulder";
  static constexpr std::string_view METRIC_RIGHT_WRIST_OUTSIDE_SHOULDER = "RightWristOutsideShoulder";

  explicit WristsOutsideShoulderMetric(Config config)
      : HandedAggCutoffMetric(config, std::string(METRIC_LEFT_WRIST_OUTSIDE_SHOULDER),
                              std::string(METRIC_RIGHT_WRIST_OUTSIDE_SHOULDER)) {}
};

/// How high the wrists rise above their shoulders, in metres.
class WristsAboveShoulderMetric : public HandedAggCutoffMetric {
 public:
  static constexpr std::string_view METRIC_LEFT_WRIST_ABOVE_SHOULDER = "LeftWristAboveShoulder";
  static constexpr std::string_view METRIC_RIGHT_WRIST_ABOVE_SHOULDER = "RightWristAboveShoulder";

  explicit WristsAboveShoulderMetric(Config config)
      : HandedAggCutoffMetric(config, std::string(METRIC_LEFT_WRIST_ABOVE_SHOULDER),
                              std::string(METRIC_RIGHT_WRIST_ABOVE_SHOULDER)) {}
};

}  // namespace orvessa::missions
