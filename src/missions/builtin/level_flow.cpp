/*
 * Implements the objectives' parts that end or alter a level: a delayed exit, the detailed result
 * screen, the unloading of the pose components and the frame rate. The result screen takes three
 * steps: OnStart ends play, OnShowAnalyticsScore opens the screen, and OnScreenClosed sets the
 * flag that IsMet returns.
 */
#include "missions/builtin/level_flow.h"

#include "app/analytics/analytics_manager.h"
#include "level/engine/tavrin_components_manager.h"
#include "level/results/screen/result_screen_controller.h"
#include "level/ui/hud/hud_controller.h"
#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "util/performance_utils.h"

namespace orvessa::missions {

using app::AnalyticsManager;
using level::LevelFinishStatus;
using level::LevelStatusController;
using level::ResultScreenController;

void ExitLevelRequirement::OnStart() {
  constexpr float kEndScreenTime = 3;
  if (!showLevelEndScreen) return;
  // Raises the field itself: a delay of 1 becomes 3, one of 5 stays.
  delay = std::max(delay, kEndScreenTime);
  if (const auto hud = level::HUDController::Instance()) hud->ShowGameOverScreenWithReason(levelEndMessageKey);
}

void ExitLevelRequirement::OnUpdate() {
  elapsedTime_ += Time::Delta();
  // The exchange runs only once the delay has passed. It marks the exit as done, so later updates
  // do not call ExitLevel again.
  if (elapsedTime_ > delay && !std::exchange(exited_, true)) LevelStatusController::Instance()->ExitLevel(finishStatus);
}

void ShowAnalyticsResultScreen::OnStart() {
  const auto status = LevelStatusController::Instance();
  status->SetStatus(level::LevelStatus::ResultScreen);
  status->ExportResultsEarly(LevelFinishStatus::Success);
}

void ShowAnalyticsResultScreen::OnEnd() {
  // The rest is for an objective that ends before the player has closed the screen.
  if (screenClosed_) return;
  ResultScreenController::Exit();
  if (exitGameOnClose) LevelStatusController::Instance()->ExitLevel(LevelFinishStatus::Success);
}

void ShowAnalyticsResultScreen::OnShowAnalyticsScore() {
  AnalyticsManager::TrackScreenOpenEvent(AnalyticsManager::LevelResultScreen);
  ResultScreenController::ShowResults(Gatherer()->DoUnstashed(&BaseMetricsGatherer::ConfigureResultScreen),
                                      [self = Ref(this)] {
                                        // The screen may close after this object is gone, so the
                                        // reference is tested first.
                                        if (self) self->OnScreenClosed();
                                      });
}

std::optional<float> ShowAnalyticsResultScreen::AveragePerformance() const {
  const auto gatherer = Gatherer();
  // Without a gatherer the result is empty rather than a score of 0.
  return gatherer ? std::optional(gatherer->GetAveragePlayerAnalyticsPerformance()) : std::nullopt;
}

Ref<BaseMetricsGatherer> ShowAnalyticsResultScreen::Gatherer() const {
  return metricsGatherer ? metricsGatherer : LevelStatusController::Instance()->MetricsGatherer();
}

void ShowAnalyticsResultScreen::OnScreenClosed() {
  screenClosed_ = true;
  if (exitGameOnClose) ResultScreenController::Exit();
  AnalyticsManager::TrackScreenCloseEvent(AnalyticsManager::LevelResultScreen);
}

void UnloadTavrinController::OnStart() { level::TavrinComponentsManager::UnloadComponentController(); }

void SetFramesPerSecondModifier::OnStart() { util::PerformanceUtils::SetTargetFPS(targetFPS); }

}  // namespace orvessa::missions
