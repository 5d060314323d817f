/*
 * Appends the values of a side to that side's list and builds averages, maxima and scorers from
 * the lists. OnValue also stores a verdict, which the frame update turns into matching time. The
 * scorers capture the metric itself and read its data only when called, so it must outlive them.
 */
#include "missions/metrics/families/handed_list_metric.h"

#include "level/results/result_screen_configuration.h"

namespace orvessa::missions {

using enum Handedness;

// The other record's points go behind the ones already here: {1, 2} folded with {3} becomes {1, 2,
// 3}.
void HandedListMetricData::DoFoldIn(const HandedListMetricData& other) {
  timeAnyMatching += other.timeAnyMatching;
  timeAllMatching += other.timeAllMatching;
  timeNotMatching += other.timeNotMatching;
  for (const Handedness side : kBothSides) {
    std::ranges::copy(other.GetHanded(side).dataPoints, std::back_inserter(GetHanded(side).dataPoints));
    GetHanded(side).timeMatching += other.GetHanded(side).timeMatching;
  }
}

HandedListMetric& HandedListMetric::WithThresholdPredicate(ValuePredicate matches) {
  thresholdPredicate_ = std::move(matches);
  return *this;
}

void HandedListMetric::OnValue(Handedness side, float value) {
  UpdateData([=](Data& data) { data.GetHanded(side).dataPoints.push_back(value); });
  // Set outside UpdateData, so the verdict follows the latest value even when no record takes it.
  isMatching_.GetHanded(side) = !thresholdPredicate_ || thresholdPredicate_(value);
}

int HandedListMetric::DataPointCount() const {
  return static_cast<int>(std::min(global().left.dataPoints.size(), global().right.dataPoints.size()));
}

float HandedListMetric::GetAvg(Handedness side, MetricBucket bucket) const {
  return Aggregate(AggregationFunction::Average, GetData(bucket).GetHanded(side).dataPoints);
}

float HandedListMetric::GetMax(Handedness side, MetricBucket bucket) const {
  return Aggregate(AggregationFunction::Max, GetData(bucket).GetHanded(side).dataPoints);
}

SimpleMetricsScorer HandedListMetric::SymmetryScorer(std::string id, float normalizationValue, float shownUnit,
                                                     WidgetMode mode) const {
  // Means of 30 and 50 with a normalization value of 100 score (0.3 + 0.5) * 0.5 = 0.4. A side
  // without values adds 0, which halves the other's share.
  const auto score = [=, this](MetricBucket bucket) {
    return (GetNormalizedAvg(Left, normalizationValue, bucket) + GetNormalizedAvg(Right, normalizationValue, bucket)) *
           0.5f;
  };
  const auto shown = [=, this](Handedness side) -> level::ResultScreenConfiguration::SymmetrySide {
    // The first number is the normalized mean in either case; shownUnit scales only the mean and
    // maximum after it.
    return {GetNormalizedAvg(side, normalizationValue), GetAvg(side) / shownUnit, GetMax(side) / shownUnit};
  };
  return SimpleMetricsScorer(std::move(id), score)
      .WithResultScreenConfiguration([=](const auto& scorer, auto& config, auto) {
        config.AddSymmetryResult(scorer.GetMetricTitleKey(), scorer.GetMetricSubtitleKey(), scorer.GetMetricInfoKey(),
                                 shown(Left), shown(Right), mode);
      });
}

SimpleMetricsScorer HandedListMetric::GetNormalizedSymmetryScorer(std::string id, float normalizationValue) const {
  // Using the normalization value as the unit turns the shown numbers into shares: a mean of 30
  // against 60 shows as 0.5.
  return SymmetryScorer(std::move(id), normalizationValue, normalizationValue, WidgetMode::Percentage);
}

SimpleMetricsScorer HandedListMetric::GetRawSymmetryScorer(std::string id, float normalizationValue,
                                                           WidgetMode mode) const {
  // With a unit of 1 the same mean shows as 30.
  return SymmetryScorer(std::move(id), normalizationValue, 1, mode);
}

SimpleMetricsScorer HandedListMetric::GetNormalizedAverageScorer(std::string id, Handedness side,
                                                                 float normalizationValue) const {
  return {std::move(id), [=, this](MetricBucket bucket) { return GetNormalizedAvg(side, normalizationValue, bucket); }};
}

SimpleMetricsScorer HandedListMetric::GetNormalizedMaxScorer(std::string id, Handedness side,
                                                             float normalizationValue) const {
  // A maximum of 150 against 100 hands the scorer 1.5.
  return {std::move(id), [=, this](MetricBucket bucket) { return GetNormalizedMax(side, normalizationValue, bucket); }};
}

}  // namespace orvessa::missions
