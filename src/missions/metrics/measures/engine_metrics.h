#pragma once

#include "missions/metrics/base/metric_value.h"
#include "missions/metrics/families/count_metric.h"
#include "missions/metrics/families/list_metric.h"
#include "missions/metrics/families/windowed_float_metric.h"
#include "missions/metrics/scorers/simple_scorers.h"

/// Metrics that follow one of the engine's named motion metrics. Of each result they read the first entry of that name.
namespace orvessa::missions {

/// Feeds the metric family `Base` with the values of one engine metric.
template <class Base>
class EngineFed : public Base {
 public:
  explicit EngineFed(std::string metricName, MetricValueMode mode = MetricValueMode::RawNumber)
      : metricName_(std::move(metricName)), valueMode_(mode) {}

  void OnMetricResult(const engine::MotionMetricResult& metricResult) override {
    if (const auto value = FirstValueOf(metricResult, metricName_, valueMode_)) OnValue(*value);
  }

 private:
  virtual void OnValue(float value) = 0;

  std::string metricName_;
  MetricValueMode valueMode_;
};

/// Counts the values that match; without a predicate, all of them.
class CountEngineMetric : public EngineFed<CountMetric<>> {
 public:
  struct Config {
    std::string MetricName;
    MetricValueMode MetricMode = MetricValueMode::RawNumber;
    ValuePredicate Predicate;
  };

  explicit CountEngineMetric(std::string metricName, MetricValueMode mode = MetricValueMode::RawNumber,
                             ValuePredicate predicate = {})
      : EngineFed(std::move(metricName), mode), predicate_(std::move(predicate)) {}
  explicit CountEngineMetric(const Config& config)
      : CountEngineMetric(config.MetricName, config.MetricMode, config.Predicate) {}

  float LastValue() const { return lastValue_; }

 private:
  void OnValue(float value) override;

  ValuePredicate predicate_;
  float lastValue_ = 0;
};

/// Keeps every value.
class ListEngineMetric : public EngineFed<ListMetric<float, ListEngineMetric>> {
 public:
  using EngineFed::EngineFed;

  /// Of the values divided by `normalizationValue`; 0 without any. Not clamped.
  float GetNormalizedAvg(float normalizationValue, MetricBucket bucket = MetricBucket::Global) const;
  float GetNormalizedMax(float normalizationValue, MetricBucket bucket = MetricBucket::Global) const;
  SimpleMetricsScorer GetNormalizedAverageScorer(std::string id, float normalizationValue) const;
  SimpleMetricsScorer GetNormalizedMaxScorer(std::string id, float normalizationValue) const;

 private:
  void OnValue(float value) override { AddDataPoint(value); }
};

/// Keeps the values of the last `windowSize` seconds of real time.
class RollingListEngineMetric : public EngineFed<ListMetric<Timed<float>, RollingListEngineMetric>> {
 public:
  RollingListEngineMetric(std::string metricName, float windowSize, MetricValueMode mode = MetricValueMode::RawNumber)
      : EngineFed(std::move(metricName), mode), windowSize_(windowSize) {}

  /// These three give 0 without values.
  float Average() const;
  float LastMetricValue() const { return HasValues() ? LastValue().value : 0; }
  /// Of the values whose age lies strictly between `offset` and `offset + length` seconds.
  float GetAverageIn(double offset, double length) const;

 private:
  void OnValue(float value) override { AddDataPoint(Timed<float>::Now(value)); }
  void OnUpdate() override;

  float windowSize_;
};

/// Adds the values to the open window.
class WindowedEngineMetric : public EngineFed<WindowedFloatMetric> {
 public:
  using EngineFed::EngineFed;

 private:
  void OnValue(float value) override { AddDataPointToCurrentWindow(value); }
};

}  // namespace orvessa::missions
