/*
 * Turns the values of engine metrics into counts, averages and maxima. `EngineFed` hands over one
 * value for each result that has one; the list metrics keep them as data points, and the getters
 * work from those points on each call, so a scorer follows later data.
 */
#include "missions/metrics/measures/engine_metrics.h"

#include "util/math_utils.h"

namespace orvessa::missions {

using util::MathUtils::GetSafeAverage;

void CountEngineMetric::OnValue(float value) {
  lastValue_ = value;
  // An unset predicate is never called; it makes each value a match.
  OnNewVerdict(!predicate_ || predicate_(value));
}

float ListEngineMetric::GetNormalizedAvg(float normalizationValue, MetricBucket bucket) const {
  // A copy, so that the division leaves the stored points alone.
  std::vector<float> values = GetData(bucket).dataPoints;
  for (float& value : values) value /= normalizationValue;
  return GetSafeAverage(values);
}

float ListEngineMetric::GetNormalizedMax(float normalizationValue, MetricBucket bucket) const {
  return Aggregate(AggregationFunction::Max, GetData(bucket).dataPoints) / normalizationValue;
}

SimpleMetricsScorer ListEngineMetric::GetNormalizedAverageScorer(std::string id, float normalizationValue) const {
  return {std::move(id), [=, this](MetricBucket bucket) { return GetNormalizedAvg(normalizationValue, bucket); }};
}

SimpleMetricsScorer ListEngineMetric::GetNormalizedMaxScorer(std::string id, float normalizationValue) const {
  return {std::move(id), [=, this](MetricBucket bucket) { return GetNormalizedMax(normalizationValue, bucket); }};
}

float RollingListEngineMetric::Average() const {
  std::vector<float> values;
  for (const auto& point : global().dataPoints) values.push_back(point.value);
  return GetSafeAverage(values);
}

float RollingListEngineMetric::GetAverageIn(double offset, double length) const {
  std::vector<float> values;
  for (const auto& point : global().dataPoints) {
    // With offset 2 and length 3, an age of 4 counts, but 2 and 5 do not.
    if (point.Age() > offset && point.Age() < offset + length) values.push_back(point.value);
  }
  return GetSafeAverage(values);
}

void RollingListEngineMetric::OnUpdate() {
  EngineFed::OnUpdate();
  // Points expire on update, not on arrival, so old ones go even when no new value comes.
  WithData([this](Data& data) {
    std::erase_if(data.dataPoints, [this](const auto& point) { return point.Age() > windowSize_; });
  });
}

}  // namespace orvessa::missions
