/*
 * Flattens the insights record into rows for display and computes progress means and regressions
 * from its dated scores. Both kinds of level metric go through Walk, while focus metrics are
 * handed out as pointers into the record. Regressions work on filtered copies sorted oldest first.
 * ComputeProgression instead sorts the stored series itself, so the order seen through those
 * pointers can change.
 */
#include "people/statistics/insight_data.h"

#include <algorithm>

#include "people/plans/training_plan.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace orvessa::people {
namespace {

// Must equal the array size that ComputeProgression declares in the header.
constexpr int kWindowCount = 10;

std::vector<double> Values(const std::vector<ScoreDataInsight>& points) {
  std::vector<double> values;
  for (const ScoreDataInsight& point : points) values.push_back(point.v);
  return values;
}

void OldestFirst(std::vector<ScoreDataInsight>& points) { std::ranges::stable_sort(points, {}, &ScoreDataInsight::d); }

// Makes one row per metric of each entry, so a level with two entries of three metrics gives six
// rows. The shared fields are set here, and `fill` adds those that only one kind of metric has.
template <class ViewModel, class Level, class Fill>
std::vector<ViewModel> Walk(const std::map<std::string, std::vector<Level>>& levels, Fill fill) {
  std::vector<ViewModel> rows;
  for (const auto& [levelId, entries] : levels) {
    for (const Level& entry : entries) {
      for (const auto& [metricId, metric] : entry.metrics) {
        ViewModel row;
        row.levelId = levelId;
        row.metricId = metricId;
        row.count = entry.count;
        row.handedness = entry.handedness;
        row.played = entry.played;
        row.scores = metric.scores;
        fill(row, metric);
        rows.push_back(std::move(row));
      }
    }
  }
  return rows;
}

}  // namespace

bool ProgressionMetricViewModel::IsTrainingPlanMetric(const TrainingPlan* plan) const {
  if (!plan) return false;
  const std::vector<std::string> metrics = plan->GetMetrics();
  return std::ranges::find(metrics, metricId) != metrics.end();
}

std::vector<ScoreDataInsight> ProgressionMetricViewModel::GetScoresByDate(int days) const {
  if (!scores) return {};
  if (days < 1) return *scores;
  // The cut is at midnight and excludes that instant. With 7 days on the 20th, points after 00:00
  // on the 13th are kept, whatever the time is now.
  const DateTime since = Time::UtcNow().StartOfDay().AddDays(-days);
  std::vector<ScoreDataInsight> kept;
  std::ranges::copy_if(*scores, std::back_inserter(kept),
                       [&](const ScoreDataInsight& point) { return point.d > since; });
  return kept;
}

std::optional<LinearFit> ProgressionMetricViewModel::TryCalculateLinearRegression(int numOfDays) const {
  if (!scores || scores->empty()) return std::nullopt;
  std::vector<ScoreDataInsight> points = GetScoresByDate(numOfDays);
  // The regression receives values without dates, so their order is all it knows of time; the
  // stored series may be in any order.
  OldestFirst(points);
  if (points.size() <= 2) {
    Log::Warn("Cannot calculate regression");
    return std::nullopt;
  }
  return LinearRegressionCalculator::CalculateLinearRegressionYValuesOnly(Values(points), true);
}

std::vector<TopImprovementMetricViewModel> InsightData::ToTopImprovementMetricViewModel() const {
  return Walk<TopImprovementMetricViewModel>(topImprovement, [](auto& row, const auto& metric) {
    row.intercept = metric.intercept;
    row.r2 = metric.r2;
    row.slope = metric.slope;
  });
}

std::vector<ToImproveMetricViewModel> InsightData::ToImproveMetricViewModel() const {
  // The method hides the type of the same name, hence the namespace before it.
  return Walk<people::ToImproveMetricViewModel>(toImprove, [&](auto& row, const auto& metric) {
    row.toImproveCriticalThreshold = toImproveCriticalThreshold;
    row.belowThresh = metric.belowThresh;
    row.belowThreshRatio = metric.belowThreshRatio;
  });
}

std::vector<ProgressionMetricViewModel> InsightData::ToProgressionMetricViewModels() {
  std::vector<ProgressionMetricViewModel> rows;
  // The address stays valid when other metrics are added to the map, but not once this entry is
  // erased or the record is destroyed.
  for (auto& [metricId, points] : metricsFocus) rows.push_back({metricId, &points});
  return rows;
}

std::optional<LinearFit> InsightData::CalculateSkillProgressionLinearRegression(const std::string& skill) const {
  return CalcProgressionRegression(skills, skill, 14, Time::UtcNow());
}

// Walks from the newest point back and closes a window at the first point on or before its
// boundary. With 7 days and the newest point on the 30th, the first window takes the 24th to the
// 30th; a point on the 23rd closes it, and the next boundary is the 16th.
std::array<double, 10> InsightData::ComputeProgression(ScoreSeries& data, const std::string& key, int windowSize) {
  std::array<double, kWindowCount> windows;
  windows.fill(-1);
  const auto series = data.find(key);
  if (series == data.end() || series->second.empty()) return windows;
  std::vector<ScoreDataInsight>& points = series->second;
  std::ranges::stable_sort(points, std::greater<>(), &ScoreDataInsight::d);

  // Windows count back from the day of the newest point, not from today.
  const DateTime reference = points.front().d.StartOfDay();
  DateTime boundary = reference.AddDays(-windowSize);
  int window = 0, n = 0;
  double sum = 0;
  for (const ScoreDataInsight& point : points) {
    if (point.d.StartOfDay() > boundary) {
      sum += point.v, n += 1;
      continue;
    }
    // Too few points leave the -1: scores 4 and 5 give no mean here, while 4, 5 and 6 give 5.
    if (n >= 3) windows[window] = sum / n;
    ++window;
    boundary = reference.AddDays(-(window + 1) * windowSize);
    // Points older than the tenth window are ignored.
    if (window >= kWindowCount) return windows;
    sum = point.v, n = 1;
  }
  if (n >= 1 && window < kWindowCount) windows[window] = sum / n;
  return windows;
}

std::optional<LinearFit> InsightData::CalcProgressionRegression(const ScoreSeries& data, const std::string& key,
                                                                int numOfDays, DateTime now) {
  const auto series = data.find(key);
  if (series == data.end() || series->second.empty()) return std::nullopt;
  // Counts back from the exact time `now` and includes that instant, unlike GetScoresByDate, which
  // cuts at midnight.
  const DateTime since = now.AddDays(-numOfDays);
  std::vector<ScoreDataInsight> points;
  std::ranges::copy_if(series->second, std::back_inserter(points),
                       [&](const ScoreDataInsight& point) { return point.d >= since; });
  OldestFirst(points);
  // The size test comes first, so front() and back() never meet an empty list. The span is
  // measured in full days of 86400 seconds: from the 1st at 12:00 to the 8th at 11:00 is about
  // 6.96 and gives no fit.
  if (points.size() > 2 && points.back().d.SecondsSince(points.front().d) / 86400 >= 7) {
    return LinearRegressionCalculator::CalculateLinearRegressionYValuesOnly(Values(points), true);
  }
  Log::Warn("Cannot calculate regression");
  return std::nullopt;
}

}  // namespace orvessa::people
