#include "backend/jobs/result_statistics.h"

#include <algorithm>
#include <set>

#include "backend/jobs/alerts.h"
#include "backend/workspace.h"
#include "platform/cloud/model/path.h"
#include "platform/core/calendar_period.h"

namespace orvessa::backend {
namespace {

using Outcome = PlayedResult::Outcome;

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

Registry::Job UpdateStatisticsJob(std::shared_ptr<const SkillIndex> skills) {
  return [skills](Workspace& workspace, const DocumentChange& change) {
    const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
    if (player.empty()) return;
    const auto written = ReadPlayedResult(change.after ? *change.after : change.before.value_or(cloud::Map()));
    const auto previous = change.before ? ReadPlayedResult(*change.before) : std::nullopt;
    if (!written && !previous) return;

    // The periods of the result as it is now and as it was, should its time have changed.
    std::vector<DateTime> days;
    if (written) days.push_back(written->finishedAt);
    if (previous && (!written || previous->finishedAt != written->finishedAt)) days.push_back(previous->finishedAt);
    const DateTime insightsSince = workspace.Now().ToUtc().StartOfDay().AddDays(1 - kInsightDays);
    DateTime since = insightsSince;
    for (DateTime day : days) {
      since =
          std::min({since, StartOfPeriod(day, CalendarPeriod::Monthly), StartOfPeriod(day, CalendarPeriod::Weekly)});
    }
    const std::vector<PlayedResult> results = FindPlayedResults(workspace, player, since);

    const std::string root = cloud::JoinPath(player, "Statistics/AggregatedResultLevelLogs");
    for (DateTime day : days) {
      for (CalendarPeriod period : {CalendarPeriod::Daily, CalendarPeriod::Weekly, CalendarPeriod::Monthly}) {
        const DateTime start = StartOfPeriod(day, period), end = EndOfPeriod(day, period);
        std::vector<PlayedResult> within;
        std::ranges::copy_if(results, std::back_inserter(within), [&](const PlayedResult& result) {
          return result.finishedAt >= start && result.finishedAt < end;
        });
        const std::string path = cloud::JoinPath(cloud::JoinPath(root, PeriodName(period)), PeriodKey(day, period));
        if (within.empty()) {
          if (workspace.Get(path)) workspace.DeleteTree(path);
        } else {
          workspace.Set(path, AggregatePeriod(within, *skills));
        }
      }
    }

    std::vector<PlayedResult> recent;
    std::ranges::copy_if(results, std::back_inserter(recent),
                         [&](const PlayedResult& result) { return result.finishedAt >= insightsSince; });
    const cloud::Map insights = ComputeInsights(recent, *skills, workspace.Now());
    workspace.Set(cloud::JoinPath(player, "Statistics/Insights"), insights);
    UpdateAlerts(workspace, player, insights);
  };
}

}  // namespace orvessa::backend
