#pragma once

#include <memory>

#include "backend/jobs/insights.h"
#include "backend/registry.h"

namespace orvessa::backend {

/// How far back the insights look: ten weeks, the windows of the progression charts.
inline constexpr int kInsightDays = 70;
/// A metric score below this counts as one that needs work.
inline constexpr double kToImproveThreshold = 0.5;

/// Counts a new level result into the day, week and month in which it finished and into the player's insights and
/// alerts, by its own share: what it adds does not depend on how many results came before. A result that was changed
/// or deleted, and a player whose statistics come from before the backend kept its ledger, have their periods and
/// insights recounted from the stored results instead. Periods and days are those of UTC, as the app reads them.
Registry::Job UpdateStatisticsJob(std::shared_ptr<const SkillIndex> skills);
/// What that reads of a new result: the insights, their ledger and the result's periods.
void StatisticsReads(const DocumentChange& change, std::vector<std::string>& paths);

/// Forgets what the jobs keep in memory of the players' insights between their results, as a restart does. That is
/// only ever taken where the stored text is still what it was made from, so this changes no outcome.
void ForgetRecentStatistics();

/// The operator's repair: all of a player's periods, insights and alerts, recounted from the stored results. The same
/// as what counting them in one by one gave.
void RecountStatistics(Workspace& workspace, std::string_view player, const SkillIndex& skills);

}  // namespace orvessa::backend
