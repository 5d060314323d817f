#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <span>

#include "backend/jobs/result_statistics.h"

namespace orvessa::backend {
namespace {

/// A level needs work on a metric when at least half of its last plays scored below the threshold; it improved when
/// the fitted line over those plays rose by a tenth of the scale or more and follows them closely enough to trust.
/// Only the last plays count, so that a patient who got better sheds a warning of long ago.
constexpr std::size_t kMinimumPlays = 3, kRecentPlays = 10;
constexpr double kBelowRatioToImprove = 0.5;
constexpr double kImprovingSlope = 0.1, kTrustedR2 = 0.3;

struct Point {
  DateTime day;
  double value;
};

cloud::Array Points(const std::vector<Point>& points) {
  cloud::Array items;
  for (const Point& point : points) items.push_back(cloud::Map{{"d", point.day}, {"v", point.value}});
  return items;
}

/// One point a day, the day's mean.
std::vector<Point> DailyMeans(const std::vector<Point>& points) {
  std::map<DateTime, std::pair<double, int>> days;
  for (const Point& point : points) {
    auto& [sum, n] = days[point.day.StartOfDay()];
    sum += point.value, n += 1;
  }
  std::vector<Point> means;
  for (const auto& [day, sum] : days) means.push_back({day, sum.first / sum.second});
  return means;
}

cloud::Map Series(const std::map<std::string, std::vector<Point>>& series, bool dailyMeans) {
  cloud::Map fields;
  for (const auto& [id, points] : series) fields.emplace(id, Points(dailyMeans ? DailyMeans(points) : points));
  return fields;
}

struct LevelPlays {
  DateTime played;                         ///< The last play, cancelled or not.
  std::vector<const PlayedResult*> plays;  ///< Those that were not cancelled, oldest first.
};

int Streak(const std::set<DateTime>& days, DateTime now) {
  DateTime day = now.ToUtc().StartOfDay();
  if (!days.contains(day)) day = day.AddDays(-1);
  int streak = 0;
  for (; days.contains(day); day = day.AddDays(-1)) ++streak;
  return streak;
}

cloud::Array Days(const std::set<DateTime>& days) { return cloud::Array(days.begin(), days.end()); }

cloud::Array LastTimes(const std::map<DateTime, DateTime>& days) {
  cloud::Array times;
  for (const auto& [day, last] : days) times.emplace_back(last);
  return times;
}

}  // namespace

cloud::Map ComputeInsights(const std::vector<PlayedResult>& results, const SkillIndex& skills, DateTime now,
                           const EarlierDays& earlier) {
  std::set<DateTime> activeDays = earlier.active;
  // A session's day holds the time of its last play in a session, from which the app counts the time since the last
  // session: at noon after a morning's session that is a few hours, not the hours since midnight.
  std::map<DateTime, DateTime> sessionDays = earlier.inSession;
  std::map<std::string, std::vector<Point>> metricPoints, skillPoints;
  std::map<std::string, std::map<std::string, LevelPlays>> levels;  // level, handedness

  for (const PlayedResult& result : results) {
    const DateTime day = result.finishedAt.StartOfDay();
    activeDays.insert(day);
    if (result.inSession) {
      const auto [session, added] = sessionDays.try_emplace(day, result.finishedAt);
      if (!added) session->second = std::max(session->second, result.finishedAt);
    }
    LevelPlays& level = levels[result.levelId][result.handedness];
    level.played = std::max(level.played, result.finishedAt);
    if (result.outcome == PlayedResult::Outcome::Cancelled) continue;
    level.plays.push_back(&result);

    for (const auto& [metricId, score] : result.metricScores) {
      if (!skills.Describes(metricId)) continue;  // The app could not name it.
      metricPoints[metricId].push_back({result.finishedAt, score});
    }
    for (const SkillIndex::Skill& skill : skills.skills) {
      if (std::ranges::find(skill.gameModes, result.modeId) == skill.gameModes.end()) continue;
      double sum = 0;
      int n = 0;
      for (const std::string& metricId : skill.metrics) {
        if (const auto score = result.metricScores.find(metricId); score != result.metricScores.end()) {
          sum += score->second, n += 1;
        }
      }
      if (n > 0) skillPoints[skill.id].push_back({result.finishedAt, sum / n});
    }
  }

  cloud::Map toImprove, topImprovement;
  for (const auto& [levelId, byHand] : levels) {
    cloud::Array weak, improved;
    for (const auto& [handedness, level] : byHand) {
      // The rules and the count that the app shows beside them ("3 of 10 plays") are of the same plays.
      const std::span recent = std::span(level.plays).last(std::min(level.plays.size(), kRecentPlays));
      std::map<std::string, std::vector<double>> byMetric;
      for (const PlayedResult* play : recent) {
        for (const auto& [metricId, score] : play->metricScores) {
          if (skills.Describes(metricId)) byMetric[metricId].push_back(score);
        }
      }
      cloud::Map weakMetrics, improvedMetrics;
      for (const auto& [metricId, scores] : byMetric) {
        if (scores.size() < kMinimumPlays) continue;
        const auto below = std::ranges::count_if(scores, [](double score) { return score < kToImproveThreshold; });
        const double ratio = static_cast<double>(below) / static_cast<double>(scores.size());
        const cloud::Array values(scores.begin(), scores.end());
        if (ratio >= kBelowRatioToImprove) {
          weakMetrics.emplace(metricId,
                              cloud::Map{{"belowThresh", below}, {"belowThreshRatio", ratio}, {"scores", values}});
        }
        if (const Trend trend = FitOverUnitInterval(scores); trend.slope >= kImprovingSlope && trend.r2 >= kTrustedR2) {
          improvedMetrics.emplace(
              metricId,
              cloud::Map{{"intercept", trend.intercept}, {"r2", trend.r2}, {"slope", trend.slope}, {"scores", values}});
        }
      }
      const cloud::Map entry{
          {"count", static_cast<std::int64_t>(recent.size())}, {"played", level.played}, {"handedness", handedness}};
      if (!weakMetrics.empty()) {
        cloud::Map fields = entry;
        fields.emplace("metrics", std::move(weakMetrics));
        weak.push_back(std::move(fields));
      }
      if (!improvedMetrics.empty()) {
        cloud::Map fields = entry;
        fields.emplace("metrics", std::move(improvedMetrics));
        improved.push_back(std::move(fields));
      }
    }
    if (!weak.empty()) toImprove.emplace(levelId, std::move(weak));
    if (!improved.empty()) topImprovement.emplace(levelId, std::move(improved));
  }

  return {{"lastActiveDays", Days(activeDays)},     {"inSessionDays", LastTimes(sessionDays)},
          {"streak", Streak(activeDays, now)},      {"toImproveCriticalThreshold", kToImproveThreshold},
          {"toImprove", std::move(toImprove)},      {"topImprovement", std::move(topImprovement)},
          {"skills", Series(skillPoints, false)},   {"skillsFocus", Series(skillPoints, true)},
          {"metrics", Series(metricPoints, false)}, {"metricsFocus", Series(metricPoints, true)}};
}

}  // namespace orvessa::backend
