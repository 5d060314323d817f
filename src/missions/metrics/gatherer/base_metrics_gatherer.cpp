/*
 * Runs the gathering of metrics through a level's life. The first frame starts the data recorder
 * and resets the gatherer; state changes go to the metrics and then to a hook, and public events
 * pass only while processing. On request the scorers are turned into log entries or one average
 * score. Teardown stops the recorder and hands its file over for upload.
 */
#include "missions/metrics/gatherer/base_metrics_gatherer.h"

#include "app/uploads/file_upload_manager.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/runtime/tavrin_component_runtime.h"
#include "level/focus/focus_level_controller.h"
#include "level/status/level_status_controller.h"
#include "missions/metrics/gatherer/data_recorder_manager.h"
#include "missions/metrics/scorers/simple_scorers.h"
#include "util/math_utils.h"

namespace orvessa::missions {

void BaseMetricsGatherer::OnFirstFrame() {
  DataRecorderManager::Start();
  Pause();
  Reset();
  OnStart();
}

void BaseMetricsGatherer::OnInitialized() {
  const auto controller = TavrinController();
  if (!DataRecorderManager::IsEnabled() || !controller || !controller->Runtime()) return;
  *rawEvents_ = controller->Runtime()->OnRawEvent.Add(DataRecorderManager::RawEventRecorder());
}

void BaseMetricsGatherer::DoOnDestroy() {
  *rawEvents_ = {};
  // Stopped in any case, so that the records are let go even when recording was switched off during the level.
  if (!DataRecorderManager::IsEnabled()) DataRecorderManager::RecordDataWith("");
  DataRecorderManager::Stop([](const std::filesystem::path& path) {
    app::FileUploadManager::AddForUpload(app::UploadLocation::DataRecord, path);
  });
}

bool BaseMetricsGatherer::IsProcessing() const {
  const auto level = level::LevelStatusController::Instance();
  // Without a level controller the gatherer's own state decides alone.
  return state_ == State::Processing && (!level || level->IsGameplayOrIntro());
}

void BaseMetricsGatherer::SetState(State state) {
  // Finished is final: no later call leaves that state. Setting the current state again does not
  // run the transition steps twice.
  if (state == state_ || IsFinished()) return;
  state_ = state;
  UpdateMetricsOnStateTransition(state);
  OnStateTransition(state);
}

void BaseMetricsGatherer::OnPublicEvent(const engine::PublicEvent& event) {
  if (state_ == State::Processing) DoOnPublicEvent(event);
}

std::vector<level::MetricLog> BaseMetricsGatherer::GetScorersForLevelLog() {
  std::vector<level::MetricLog> logs;
  WithMainData([&] {
    for (const auto& [scorer, layout] : GetScorersWithLayout()) {
      // A scorer without a layout is still logged; only a layout marked as lacking data leaves it
      // out.
      if (layout && layout->levelOfDetail == LevelOfDetail::NotEnoughData) continue;
      std::ranges::move(scorer->ToMetricLogs(), std::back_inserter(logs));
    }
  });
  return logs;
}

ScorerPtr BaseMetricsGatherer::GetLiveMetricScorer(const std::string& metricId) {
  // Carries the requested id and yields 0 for every bucket.
  return SimpleMetricsScorer(metricId, [](MetricBucket) { return 0.0f; }).Share();
}

float BaseMetricsGatherer::GetAveragePlayerAnalyticsPerformance() {
  // In a focus level its own score is the result, and the scorers are not consulted.
  if (level::FocusLevelController::IsRunningFocusLevel()) return level::FocusLevelController::Instance()->FocusScore();
  std::vector<float> scores;
  WithMainData([&] {
    for (const auto& entry : GetScorersWithLayout()) {
      if (MetricsHelper::IsMeasurable(entry.Scorer->Id())) scores.push_back(entry.Scorer->GetScore());
    }
  });
  return CalculateAverage(scores);
}

float BaseMetricsGatherer::CalculateAverage(std::span<const float> values) {
  std::vector<float> positive;
  // Zero and negative scores do not pull the mean down: 0, 0.5 and 1 give 0.75, not 0.5. With no
  // positive score the result is 0.
  std::ranges::copy_if(values, std::back_inserter(positive), [](float value) { return value > 0; });
  return util::MathUtils::GetSafeAverage(positive);
}

}  // namespace orvessa::missions
