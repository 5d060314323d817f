/*
 * Computes raw scores as quotients: a measured time or count over its total, or a sum of weighted
 * counts over a time. The two share scorers differ only in the metrics they read and both end in
 * one helper. The time-weighted scorer first gathers its counts and time into one struct, from
 * which both the raw score and the stored map are made, so the two rest on the same figures.
 */
#include "missions/metrics/scorers/ratio_scorers.h"

namespace orvessa::missions {
namespace {

// With a total of 30 and 12 measured, the result is 0.4 when positive and 0.6 when negative. The
// early return also keeps the division away from zero.
float ShareOf(float measured, float total, bool positive) {
  if (total <= 0) return 1;
  return (positive ? measured : total - measured) / total;
}

}  // namespace

float WeightedTimeScorer::GetRawScore(MetricBucket bucket) const {
  return ShareOf(measured_.GetTime(bucket), total_.GetTime(bucket), mode_ == Mode::PositiveTime);
}

float CountRelationScorer::GetRawScore(MetricBucket bucket) const {
  return ShareOf(measured_->GetCount(bucket), total_->GetCount(bucket), mode_ == Mode::PositiveCount);
}

TimeWeightedCountScorer& TimeWeightedCountScorer::Add(const IMetricHasCount& count, float) {
  counts_.push_back(&count);
  return *this;
}

// The cast goes sideways from the count interface to the metric that implements it, and gives null
// for a count that is no IMetric. The time is then 0, and HasData is false.
float TimeWeightedCountScorer::GetTime(MetricBucket bucket) const {
  if (timingMetric_) return timingMetric_->GetTime(bucket);
  const auto* first = counts_.empty() ? nullptr : dynamic_cast<const IMetric*>(counts_.front());
  return first ? first->GetTimeActive(bucket) : 0;
}

// Counts of 2 and 3 in 10 seconds with a balancing factor of 2 give 5 * 2 / 10 = 1, which GetScore
// turns into 0.
float TimeWeightedCountScorer::GetRawScore(MetricBucket bucket) const {
  const CountsInTime raw = GetRawData(bucket);
  if (raw.time <= 0) return 0;
  float sum = 0;
  for (const auto& part : raw.parts) sum += part.weight * part.count;
  return sum * balancingFactor_ / raw.time;
}

CountsInTime TimeWeightedCountScorer::GetRawData(MetricBucket bucket) const {
  CountsInTime raw{.time = GetTime(bucket)};
  for (const IMetricHasCount* count : counts_) raw.parts.push_back({.count = count->GetCount(bucket)});
  return raw;
}

std::optional<RawDataMap> TimeWeightedCountScorer::GetSerializedRawData() const {
  const CountsInTime raw = GetRawData();
  cloud::Array parts;
  for (const auto& part : raw.parts) {
    parts.push_back(RawDataMap{{IdKey, nullptr}, {CountKey, part.count}, {WeightKey, part.weight}});
  }
  RawDataMap serialized{{TimeKey, raw.time}};
  // Without parts the record holds the time alone, with no empty list.
  if (!parts.empty()) serialized.emplace(DataKey, std::move(parts));
  return serialized;
}

}  // namespace orvessa::missions
