#include "backend/jobs/result_statistics.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "backend/jobs/alerts.h"
#include "backend/workspace.h"
#include "platform/cloud/model/path.h"
#include "platform/core/calendar_period.h"
#include "platform/core/log.h"

namespace orvessa::backend {
namespace {

using Outcome = PlayedResult::Outcome;

/// Results that finish later than this many days after the present come from a clock that is far ahead.
constexpr int kInsightsAheadDays = 1;
/// No result of this app finished before this.
const DateTime kEarliestPlausible = DateTime::FromUtc({2020, 1, 1});

std::size_t IndexOf(Outcome outcome) { return static_cast<std::size_t>(outcome); }

cloud::Array Triple(const std::array<double, 3>& values) { return {values[0], values[1], values[2]}; }
cloud::Array Triple(const std::array<std::int64_t, 3>& values) { return {values[0], values[1], values[2]}; }

cloud::Map PlayTimes(const std::map<std::string, std::array<double, 3>>& times) {
  cloud::Map fields;
  for (const auto& [id, seconds] : times) fields.emplace(id, cloud::Map{{"pt", Triple(seconds)}});
  return fields;
}

/// The skills that a result trains: those whose game modes hold its mode.
template <class Visit>
void ForEachSkill(const SkillIndex& skills, const PlayedResult& result, Visit visit) {
  if (result.modeId.empty()) return;
  for (const SkillIndex::Skill& skill : skills.skills) {
    if (std::ranges::find(skill.gameModes, result.modeId) != skill.gameModes.end()) visit(skill);
  }
}

struct LevelAggregate {
  std::array<std::int64_t, 3> count{};
  std::array<double, 3> time{};
  std::map<std::string, std::array<cloud::Array, 3>> metricScores;
  std::array<cloud::Array, 3> scores;
  std::set<std::string> metricIds;
};

cloud::Map ToFields(const std::string& handedness, const LevelAggregate& level) {
  cloud::Map metrics;
  for (const auto& [metricId, byOutcome] : level.metricScores) {
    std::vector<double> succeeded;
    for (const cloud::Value& score : byOutcome[0]) {
      if (!score.IsNull()) succeeded.push_back(score.AsDouble());
    }
    const Trend trend = FitOverUnitInterval(succeeded);
    metrics.emplace(metricId,
                    cloud::Map{{"scores", cloud::Map{{"0", byOutcome[0]}, {"1", byOutcome[1]}, {"2", byOutcome[2]}}},
                               {"trend", cloud::Array{trend.slope, trend.intercept}}});
  }
  return {{"count", Triple(level.count)},
          {"time", Triple(level.time)},
          {"handedness", handedness},
          {"metrics", std::move(metrics)},
          {"scores", cloud::Map{{"0", level.scores[0]}, {"1", level.scores[1]}, {"2", level.scores[2]}}}};
}

/// From `start` up to, and without, `end`.
struct Span {
  DateTime start, end;
};

/// A period's document, and the stretches of time whose plays it counts.
struct PeriodDocument {
  std::string path;
  std::vector<Span> spans;
};

/// The stretches of time that the key of `day` files. A day's and a month's key name one period. A week's key is made
/// of the day's calendar year and week number, so the days of a week that holds a new year carry two keys, and in some
/// years the days of January before week 1 share theirs with the last days of December. Each such key counts the whole
/// Monday-to-Sunday weeks of all the days that carry it, so that what a document holds depends only on the stored
/// results, whichever of them came last.
std::vector<Span> SpansFiledUnder(DateTime day, CalendarPeriod period) {
  if (period != CalendarPeriod::Weekly) return {{StartOfPeriod(day, period), EndOfPeriod(day, period)}};
  const std::string key = PeriodKey(day, period);
  const int year = day.Calendar().year;
  std::vector<Span> weeks;
  for (const DateTime candidate : {DateTime::FromUtc({year, 1, 1}), day, DateTime::FromUtc({year, 12, 31})}) {
    const DateTime monday = StartOfPeriod(candidate, period);
    if (std::ranges::find(weeks, monday, &Span::start) != weeks.end()) continue;
    for (int i = 0; i < 7; ++i) {
      const DateTime each = monday.AddDays(i);
      if (each.Calendar().year == year && PeriodKey(each, period) == key) {
        weeks.push_back({monday, monday.AddDays(7)});
        break;
      }
    }
  }
  std::ranges::sort(weeks, {}, &Span::start);
  return weeks;
}

/// The same time in fewer, disjoint stretches, earliest first.
std::vector<Span> Merged(std::vector<Span> spans) {
  std::ranges::sort(spans, {}, &Span::start);
  std::vector<Span> merged;
  for (const Span& span : spans) {
    if (!merged.empty() && span.start <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, span.end);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

std::vector<PlayedResult> Within(const std::vector<PlayedResult>& results, const std::vector<Span>& spans) {
  std::vector<PlayedResult> within;
  std::ranges::copy_if(results, std::back_inserter(within), [&](const PlayedResult& result) {
    return std::ranges::any_of(
        spans, [&](const Span& span) { return result.finishedAt >= span.start && result.finishedAt < span.end; });
  });
  return within;
}

/// A result of a device whose clock was far off still counts in its own day, week and month, but says so.
void ReportOutlier(std::string_view path, const PlayedResult& result, const Span& insights) {
  if (result.finishedAt >= insights.end) {
    Log::Warn(
        "Backend: {} finished at {}, after the present; it counts in its day, week and month, not in the insights",
        path, result.finishedAt.ToIso8601());
  } else if (result.finishedAt < kEarliestPlausible) {
    Log::Warn("Backend: {} finished at {}, long before this app existed; it counts in its day, week and month only",
              path, result.finishedAt.ToIso8601());
  }
}

/// The calendar and the time since the last session reach back further than the insights' window. The daily
/// documents tell the days with a counted play, and the results that say so the sessions, both through little reading.
EarlierDays FindEarlierDays(const Workspace& workspace, std::string_view player, DateTime before) {
  EarlierDays earlier;
  const std::string daily = cloud::JoinPath(player, "Statistics/AggregatedResultLevelLogs/Daily");
  for (const cloud::EncodedDocument& document : workspace.FindEncoded({.collection = daily})) {
    const auto day = DateTime::ParseIso8601(cloud::LastName(document.path));
    if (day && *day < before && *day >= kEarliestPlausible) earlier.active.insert(*day);
  }
  const cloud::Selection sessions{
      .collection = cloud::JoinPath(player, "LevelResultLogs"),
      .filters = {{"inSession", cloud::Comparison::Equal, true}, {"finishedAt", cloud::Comparison::Less, before}}};
  for (const cloud::EncodedDocument& document : workspace.FindEncoded(sessions)) {
    const cloud::Value* finished = cloud::FindField(document.keys, "finishedAt");
    const DateTime* time = finished ? finished->TryGet<DateTime>() : nullptr;
    if (time && earlier.active.contains(time->ToUtc().StartOfDay())) {
      const auto [day, added] = earlier.inSession.try_emplace(time->ToUtc().StartOfDay(), time->ToUtc());
      if (!added) day->second = std::max(day->second, time->ToUtc());
    }
  }
  return earlier;
}

}  // namespace

cloud::Map AggregatePeriod(const std::vector<PlayedResult>& results, const SkillIndex& skills) {
  std::map<std::string, std::array<double, 3>> games, skillTimes, difficulty;
  std::map<std::string, std::map<std::string, LevelAggregate>> levels;  // level, handedness
  for (const PlayedResult& result : results) {
    const std::size_t outcome = IndexOf(result.outcome);
    if (!result.gameId.empty()) games[result.gameId][outcome] += result.seconds;
    if (!result.modeId.empty()) games[result.modeId][outcome] += result.seconds;
    ForEachSkill(skills, result,
                 [&](const SkillIndex::Skill& skill) { skillTimes[skill.id][outcome] += result.seconds; });
    difficulty[std::to_string(result.difficulty)][outcome] += result.seconds;

    LevelAggregate& level = levels[result.levelId][result.handedness];
    level.count[outcome] += 1;
    level.time[outcome] += result.seconds;
    level.scores[outcome].push_back(result.score);
    for (const auto& [metricId, score] : result.metricScores) level.metricIds.insert(metricId);
  }
  // Every play of a level gets an entry in each of its metrics' lists, null where it measured none, so that the
  // lists of one level line up play by play.
  for (const PlayedResult& result : results) {
    LevelAggregate& level = levels[result.levelId][result.handedness];
    for (const std::string& metricId : level.metricIds) {
      const auto score = result.metricScores.find(metricId);
      level.metricScores[metricId][IndexOf(result.outcome)].push_back(
          score == result.metricScores.end() ? cloud::Value() : cloud::Value(score->second));
    }
  }

  cloud::Map levelData;
  for (const auto& [levelId, byHand] : levels) {
    cloud::Array entries;
    for (const auto& [handedness, level] : byHand) entries.push_back(ToFields(handedness, level));
    levelData.emplace(levelId, std::move(entries));
  }
  cloud::Map difficultyPlaytime;
  for (const auto& [key, seconds] : difficulty) difficultyPlaytime.emplace(key, Triple(seconds));
  return {{"games", PlayTimes(games)},
          {"skills", PlayTimes(skillTimes)},
          {"difficultyPlaytime", std::move(difficultyPlaytime)},
          {"levelData", std::move(levelData)}};
}

/// Names, once, each metric of a result that the skills database does not describe, such as a game's sub-scores.
class UndescribedMetrics {
 public:
  void Report(const PlayedResult& result, const SkillIndex& skills) {
    for (const auto& [metricId, score] : result.metricScores) {
      if (skills.Describes(metricId)) continue;
      const std::scoped_lock lock(mutex_);
      if (reported_.insert(metricId).second) {
        Log::Info(
            "Backend: the skills database does not describe the metric {}, so it counts in the statistics of "
            "periods but not in the insights",
            metricId);
      }
    }
  }

 private:
  std::mutex mutex_;
  std::set<std::string, std::less<>> reported_;
};

Registry::Job UpdateStatisticsJob(std::shared_ptr<const SkillIndex> skills) {
  return [skills, undescribed = std::make_shared<UndescribedMetrics>()](Workspace& workspace,
                                                                        const DocumentChange& change) {
    const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
    if (player.empty()) return;
    const auto written = ReadPlayedResult(change.after ? *change.after : change.before.value_or(cloud::Map()));
    const auto previous = change.before ? ReadPlayedResult(*change.before) : std::nullopt;
    if (change.after && !written && !PlayedAsGuest(*change.after)) {
      Log::Warn("Backend: {} has no level or finishing time that can be read, so it counts in no statistics",
                change.path);
    }
    if (!written && !previous) return;

    const DateTime now = workspace.Now().ToUtc();
    const Span insights{now.StartOfDay().AddDays(1 - kInsightDays), now.AddDays(kInsightsAheadDays)};
    if (written && change.after) {
      ReportOutlier(change.path, *written, insights);
      undescribed->Report(*written, *skills);
    }

    // The periods of the result as it is now and as it was, should its time have changed.
    std::vector<DateTime> days;
    if (written) days.push_back(written->finishedAt);
    if (previous && (!written || previous->finishedAt != written->finishedAt)) days.push_back(previous->finishedAt);
    const std::string root = cloud::JoinPath(player, "Statistics/AggregatedResultLevelLogs");
    std::vector<PeriodDocument> documents;
    const auto add = [&](CalendarPeriod period, DateTime day) {
      std::string path = cloud::JoinPath(cloud::JoinPath(root, PeriodName(period)), PeriodKey(day, period));
      if (std::ranges::find(documents, path, &PeriodDocument::path) != documents.end()) return;
      documents.push_back({std::move(path), SpansFiledUnder(day, period)});
    };
    for (const DateTime day : days) {
      add(CalendarPeriod::Daily, day);
      add(CalendarPeriod::Monthly, day);
      // The play's week is filed under the keys of all its days, which differ in a week that holds a new year.
      const DateTime monday = StartOfPeriod(day, CalendarPeriod::Weekly);
      for (int i = 0; i < 7; ++i) add(CalendarPeriod::Weekly, monday.AddDays(i));
    }

    std::vector<Span> needed{insights};
    for (const PeriodDocument& document : documents)
      needed.insert(needed.end(), document.spans.begin(), document.spans.end());
    std::vector<PlayedResult> results;
    for (const Span& span : Merged(std::move(needed))) {
      std::ranges::move(FindPlayedResults(workspace, player, span.start, span.end), std::back_inserter(results));
    }

    for (const PeriodDocument& document : documents) {
      const std::vector<PlayedResult> within = Within(results, document.spans);
      if (within.empty()) {
        if (workspace.Get(document.path)) workspace.DeleteTree(document.path);
      } else {
        workspace.Set(document.path, AggregatePeriod(within, *skills));
      }
    }
    const cloud::Map computed =
        ComputeInsights(Within(results, {insights}), *skills, now, FindEarlierDays(workspace, player, insights.start));
    workspace.Set(cloud::JoinPath(player, "Statistics/Insights"), computed);
    UpdateAlerts(workspace, player, computed);
  };
}

}  // namespace orvessa::backend
