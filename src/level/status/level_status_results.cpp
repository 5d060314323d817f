// How the status controller turns a play into its stored result.

#include <algorithm>
#include <cmath>

#include "app/analytics/analytics_manager.h"
#include "app/cloud/firestore_utils.h"
#include "app/dialogs/predefined_dialogs.h"
#include "catalog/data/game_experience_level.h"
#include "level/events/level_event_gatherer.h"
#include "level/focus/focus_level_controller.h"
#include "level/results/level_result_log_manager.h"
#include "level/results/player_documents.h"
#include "level/status/level_status_controller.h"
#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "missions/metrics/gatherer/data_recorder_manager.h"
#include "people/progress/basic_progress_manager.h"
#include "util/debug_utils.h"

namespace orvessa::level {
namespace {

using missions::BaseMetricsGatherer;
using MetricLog = level::MetricLog;

bool HoldsOnlyFiniteNumbers(const cloud::Value& value) {
  if (const auto* number = value.TryGet<double>()) return std::isfinite(*number);
  if (const auto* fields = value.TryGet<cloud::Map>()) {
    return std::ranges::all_of(*fields, [](const auto& field) { return HoldsOnlyFiniteNumbers(field.second); });
  }
  if (const auto* items = value.TryGet<cloud::Array>()) return std::ranges::all_of(*items, HoldsOnlyFiniteNumbers);
  return true;
}

bool IsFinite(const MetricLog& metric) {
  return std::isfinite(metric.rawScore) && std::isfinite(metric.score) &&
         (!metric.rawData || HoldsOnlyFiniteNumbers(*metric.rawData));
}

/// A number that is not finite measures nothing that a therapist could compare: such a metric is left out, as one
/// without data is, and the fault is reported.
std::vector<MetricLog> FiniteOnly(std::vector<MetricLog> metrics, const std::string& levelId) {
  // remove_if keeps the order of the finite metrics and returns the range left over at the end,
  // which the erase below cuts off.
  const auto broken = std::ranges::remove_if(metrics, [&](const MetricLog& metric) {
    if (IsFinite(metric)) return false;
    Log::Error("Level {}: metric {} is not finite (raw {}, score {}) and is not stored", levelId, metric.metricId,
               metric.rawScore, metric.score);
    return true;
  });
  metrics.erase(broken.begin(), broken.end());
  return metrics;
}

// Handed to DoUnstashed as a callback, so that all of these values are read from the same data
// set. It fills in only what the gatherer knows; StoreLevelResult adds the status, times, stars
// and focus.
LevelResultLog Measurements(BaseMetricsGatherer& gatherer) {
  LevelResultLog play;
  play.resultScreenConfiguration = ResultScreenConfigurationLog::From(gatherer.ConfigureResultScreen());
  play.playtime = gatherer.GetClock();
  play.interference = {gatherer.GetTimeActive(), gatherer.GetTimeInterferenceYellow(),
                       gatherer.GetTimeInterferenceRed()};
  play.score = gatherer.GetPlayerScore();
  play.scoreRatio = gatherer.GetPlayerScoreRatio();
  play.level.maxScore = gatherer.GetMaxPossibleScore();
  play.level.handedness = gatherer.ConfiguredHandedness();
  play.gameStats = ToDocumentFields(gatherer.GetGameStatsForLevelLog());
  play.gameSettings = ToDocumentFields(gatherer.GetGameSettingsForLevelLog());
  play.metrics = gatherer.GetScorersForLevelLog();
  return play;
}

}  // namespace

void LevelStatusController::RecordResults(LevelFinishStatus status, int userFeelingFeedbackSelection) {
  // Early export, exit, restart on failure and quitting all come through here, and the first one
  // decides the status. A level whose status is still None records nothing and leaves
  // recordedStatus_ empty.
  if (recordedStatus_ || IsLoading()) return;
  // Set before SetStatus, which notifies listeners: one that calls ExitLevel in response finds the
  // result already recorded and does not start a second one.
  recordedStatus_ = status;
  // Has to precede the reads below, since it stamps the finish time and finishes the gatherer,
  // unless ResultScreen did so earlier. In that case the earlier finish time stays.
  SetStatus(LevelStatus::Finished);

  // A score of -1 stands for a level without a metrics gatherer.
  app::AnalyticsManager::TrackFinishExperience(level_, status, metricsGatherer ? metricsGatherer->GetPlayerScore() : -1,
                                               LevelFinishedAt().SecondsSince(LevelStartedAt), &runtimeConfiguration_);
  // A level of a development scene is in no catalog, and leaves no documents.
  if (!level_) return;

  const std::string resultId = app::FirestoreUtils::GenerateFirestoreDocId();
  levelResultId_ = resultId;
  if (missions::DataRecorderManager::IsEnabled()) missions::DataRecorderManager::RecordDataWith(resultId);
  // Taken outside the try block, so that the stream is still at hand when building the result
  // throws.
  std::optional<LevelEventStream> events = levelEventGatherer ? levelEventGatherer->TakeForStorage() : std::nullopt;
  try {
    if (metricsGatherer) {
      StoreLevelResult(resultId, status, userFeelingFeedbackSelection, events);
      // The stream went out with the result, and clearing it keeps the last line from storing it
      // twice. After a throw, or without a gatherer, this is not reached, and the stream is stored
      // on its own under the same id.
      events.reset();
    }
  } catch (...) {
    // The player must still be able to leave, and hears that the play was not kept.
    util::DebugUtils::ReportCaught("Could not build the level result");
    app::PredefinedDialogs::ShowInfoDialog("hud_result_not_saved_title", "hud_result_not_saved_text");
  }
  if (events) LevelResultLogManager::StoreEventStream(resultId, *events, player_.get());
}

void LevelStatusController::StoreLevelResult(const std::string& resultId, LevelFinishStatus status,
                                             int userFeelingFeedbackSelection,
                                             const std::optional<LevelEventStream>& events) {
  // The level may end under a card, which measures into a data set of its own.
  LevelResultLog play = metricsGatherer->DoUnstashed(Measurements);
  play.metrics = FiniteOnly(std::move(play.metrics), level_->id);
  play.status = status;
  play.startedAt = LevelStartedAt;
  play.finishedAt = LevelFinishedAt();
  play.userFeelingFeedbackSelection = userFeelingFeedbackSelection;
  play.performance = performanceStats_;

  // Stars are worked out for a success only. After any other status they keep their default, which
  // the progress manager below is still given.
  if (status == LevelFinishStatus::Success) {
    play.stars = level_->LevelScoreToStars(play.scoreRatio);
    play.effortStars = EffortStars(play.stars, level_->maxStarCount);
  }
  if (const auto progress = people::BasicProgressManager::Instance()) {
    progress->UpdateLevelStarsLocally(level_->id, play.stars);
    progress->UpdateStarCountLocally(play.stars);
  }

  // Ties the result to the metric and configuration that the focus level ran with; in other levels
  // both fields keep their defaults.
  if (FocusLevelController::IsRunningFocusLevel()) {
    const FocusLevelConfig& focus = *FocusLevelController::Instance()->Config();
    play.level.focusMetric = focus.metricId;
    play.level.focusConfigId = focus.ConfigID();
  }

  // ExitLevel uses this id to add a feeling chosen after the result was recorded, as happens after
  // ExportResultsEarly.
  exportedLevelResultLogId_ = resultId;
  LevelResultLogManager::StoreResult(resultId, *level_, runtimeConfiguration_, std::move(play), events, player_.get());
}

}  // namespace orvessa::level
