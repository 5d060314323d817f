#pragma once

#include <map>
#include <memory>
#include <set>

#include "backend/jobs/played_results.h"
#include "backend/registry.h"

namespace orvessa::backend {

/// How far back the insights look: ten weeks, the windows of the progression charts.
inline constexpr int kInsightDays = 70;
/// A metric score below this counts as one that needs work.
inline constexpr double kToImproveThreshold = 0.5;

/// The statistics of one day, week or month, as "Statistics/AggregatedResultLevelLogs/<Period>/<key>" holds them.
cloud::Map AggregatePeriod(const std::vector<PlayedResult>& results, const SkillIndex& skills);

/// The days with a play before the insights' window (UTC midnights), and of those with a play in a session the last
/// such play of the day.
struct EarlierDays {
  std::set<DateTime> active;
  std::map<DateTime, DateTime> inSession;  ///< By UTC midnight.
};

/// "Statistics/Insights" of the results of the last `kInsightDays` days before `now`, oldest first, with the days of
/// the earlier plays.
cloud::Map ComputeInsights(const std::vector<PlayedResult>& results, const SkillIndex& skills, DateTime now,
                           const EarlierDays& earlier = {});

/// Recomputes, from the stored results, the day, week and month of the written result and the player's insights and
/// alerts. Running it again changes nothing. Periods and days are those of UTC, as the app reads them.
Registry::Job UpdateStatisticsJob(std::shared_ptr<const SkillIndex> skills);

}  // namespace orvessa::backend
