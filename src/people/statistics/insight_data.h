#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/statistics/linear_regression_calculator.h"
#include "platform/cloud/record.h"

/// The insights document that the backend works out from a person's recent level results.
namespace orvessa::people {

struct TrainingPlan;

/// One dated score.
struct ScoreDataInsight {
  DateTime d;
  double v = 0;

  DateTime Date() const { return d; }
  double Value() const { return v; }
  static constexpr double Weight() { return 1; }
  /// Days from `dateTime` to the point, with their fraction.
  double NormalizeDateByTotalSeconds(DateTime dateTime) const { return d.SecondsSince(dateTime) / 86400; }
};
BOOST_DESCRIBE_STRUCT(ScoreDataInsight, (), (d, v))

struct InsightDataLevelToImproveMetric {
  int belowThresh = 0;
  float belowThreshRatio = 0;
  std::vector<double> scores;
};
BOOST_DESCRIBE_STRUCT(InsightDataLevelToImproveMetric, (), (belowThresh, belowThreshRatio, scores))

struct InsightDataLevelTopImprovementMetric {
  float intercept = 0, r2 = 0, slope = 0;
  std::vector<double> scores;
};
BOOST_DESCRIBE_STRUCT(InsightDataLevelTopImprovementMetric, (), (intercept, r2, slope, scores))

template <class Metric>
struct InsightDataLevel {
  int count = 0;
  DateTime played;
  std::string handedness;
  std::map<std::string, Metric> metrics;
};
using InsightDataLevelToImprove = InsightDataLevel<InsightDataLevelToImproveMetric>;
using InsightDataLevelTopImprovement = InsightDataLevel<InsightDataLevelTopImprovementMetric>;
BOOST_DESCRIBE_STRUCT(InsightDataLevelToImprove, (), (count, played, handedness, metrics))
BOOST_DESCRIBE_STRUCT(InsightDataLevelTopImprovement, (), (count, played, handedness, metrics))

using ScoreSeries = std::map<std::string, std::vector<ScoreDataInsight>>;

struct MetricViewModel {
  std::string levelId, metricId;
  int count = 0;
  std::string handedness;
  DateTime played;
  std::vector<double> scores;
};
struct TopImprovementMetricViewModel : MetricViewModel {
  float intercept = 0, r2 = 0, slope = 0;
};
struct ToImproveMetricViewModel : MetricViewModel {
  float toImproveCriticalThreshold = 0;
  int belowThresh = 0;
  float belowThreshRatio = 0;
};

/// One metric's focus series. It points into the insights record it came from, which must outlive it.
struct ProgressionMetricViewModel {
  std::string metricId;
  std::vector<ScoreDataInsight>* scores = nullptr;

  bool IsTrainingPlanMetric(const TrainingPlan* plan) const;
  /// Every point for `days` < 1, else those later than today's midnight less `days` days, in stored order.
  std::vector<ScoreDataInsight> GetScoresByDate(int days) const;
  /// Over the points of the last `numOfDays` days, oldest first; none with two points or fewer.
  std::optional<LinearFit> TryCalculateLinearRegression(int numOfDays) const;
};

struct InsightData {
  std::vector<DateTime> lastActiveDays, inSessionDays;
  int streak = 0;
  float toImproveCriticalThreshold = 0;
  std::map<std::string, std::vector<InsightDataLevelToImprove>> toImprove;
  std::map<std::string, std::vector<InsightDataLevelTopImprovement>> topImprovement;
  ScoreSeries skills, skillsFocus, metrics, metricsFocus;

  std::vector<TopImprovementMetricViewModel> ToTopImprovementMetricViewModel() const;
  std::vector<ToImproveMetricViewModel> ToImproveMetricViewModel() const;
  /// One for each metric of the focus series; they point into this record.
  std::vector<ProgressionMetricViewModel> ToProgressionMetricViewModels();

  /// Ten weekly means, newest first, -1 where a window has too few points.
  std::array<double, 10> GetSkillProgression(const std::string& skill) { return ComputeProgression(skills, skill); }
  std::array<double, 10> GetFocusSkillProgression(const std::string& skill) {
    return ComputeProgression(skillsFocus, skill);
  }
  std::array<double, 10> GetMetricsProgression(const std::string& metric) {
    return ComputeProgression(metrics, metric);
  }
  std::array<double, 10> GetFocusMetricsProgression(const std::string& metric) {
    return ComputeProgression(metricsFocus, metric);
  }
  /// Over the skill's points of the last 14 days; none unless more than two points span more than six days.
  std::optional<LinearFit> CalculateSkillProgressionLinearRegression(const std::string& skill) const;

  /// Sorts the series newest first, as it is kept afterwards. A window that closes needs three points; the window open
  /// at the end takes one. A point that closes a window opens the next whatever its date, so gaps shift older points.
  static std::array<double, 10> ComputeProgression(ScoreSeries& data, const std::string& key, int windowSize = 7);
  static std::optional<LinearFit> CalcProgressionRegression(const ScoreSeries& data, const std::string& key,
                                                            int numOfDays, DateTime now);
};
BOOST_DESCRIBE_STRUCT(InsightData, (),
                      (lastActiveDays, inSessionDays, streak, toImproveCriticalThreshold, toImprove, topImprovement,
                       skills, skillsFocus, metrics, metricsFocus))

}  // namespace orvessa::people
