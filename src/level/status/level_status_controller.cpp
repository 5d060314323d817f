#include "level/status/level_status_controller.h"

#include "app/navigation/navigation_manager.h"
#include "app/performance/performance_manager.h"
#include "catalog/data/game_experience_level.h"
#include "level/audio/game_audio_manager.h"
#include "level/events/level_event_gatherer.h"
#include "level/focus/focus_level_controller.h"
#include "level/results/level_result_log_manager.h"
#include "level/results/player_documents.h"
#include "level/results/score_panel/game_score_container.h"
#include "level/results/screen/result_screen_controller.h"
#include "level/session/level_tags.h"
#include "level/status/level_frame.h"
#include "level/ui/hud/hud_controller.h"
#include "level/ui/hud/level_exit_prompt.h"
#include "level/ui/settings/mini_game_settings.h"
#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "people/patients/patient_data_manager.h"
#include "platform/core/enum_names.h"
#include "player/core/player_character_controller.h"

namespace orvessa::level {
namespace {

constexpr float kStartupDelay = 0.25f;

Ref<LevelStatusController>& Running() { return ProcessState<Ref<LevelStatusController>>(); }

template <class T>
void FindIfEmpty(Ref<T>& reference) {
  if (!reference) reference = Scene::Find<T>();
}

/// The pause button, the score panel, the detailed results or the prompt to leave.
bool ShowsAWayOut(const MiniGameSettings& settings) {
  if (settings.TopLevelCanvas->IsActive() || Scene::Find<GameScoreContainer>() || ResultScreenController::IsShowing()) {
    return true;
  }
  const auto prompt = Scene::Find<LevelExitPrompt>(Inactive::Include);
  return prompt && prompt->prompt->IsActive();
}

}  // namespace

Ref<LevelStatusController> LevelStatusController::Instance() { return Running(); }

void LevelStatusController::Setup(app::NavigationManager& navigationManager, catalog::GameExperienceLevel& level,
                                  const app::LevelRuntimeConfiguration& runtimeConfiguration) {
  navigationManager_ = navigationManager;
  level_ = &level;
  runtimeConfiguration_ = runtimeConfiguration;
  // The play is theirs, also if the session ends before it does, as when the patient is deleted on another device.
  player_ = people::PlayedPatient();
}

void LevelStatusController::OnCreate() {
  Running() = this;
  FindIfEmpty(metricsGatherer);
  FindIfEmpty(levelEventGatherer);
  FindIfEmpty(playerCharacterController);
  if (const auto audio = GameAudioManager::Instance()) audio->FadeMasterVolumeIn();
}

void LevelStatusController::OnFirstFrame() {
  if (level_ && level_->config) app::PerformanceManager::SetupMission(level_->config->minViewingDistanceInMeters);
  hasNextLevel_ = navigationManager_ && navigationManager_->HasNextExperience();
  settings_ = Scene::Find<MiniGameSettings>();
  StartRoutine(StartUp());
}

Routine LevelStatusController::StartUp() {
  co_await Seconds(kStartupDelay);
  if (const auto hud = HUDController::Instance()) hud->TriggerLevelLoadedTransition();
  SetStatus(LevelStatus::Startup);
}

void LevelStatusController::OnFrame() { KeepAWayOut(); }

// Whatever state the script and the panels leave the level in, the player must be able to leave it.
void LevelStatusController::KeepAWayOut() {
  if (!settings_ || !HasStarted() || isLeaving_ || ShowsAWayOut(*settings_)) {
    secondsWithoutAWayOut_ = 0;
    return;
  }
  secondsWithoutAWayOut_ += Time::UnscaledDelta();
  if (secondsWithoutAWayOut_ < kMostSecondsWithoutAWayOut) return;
  secondsWithoutAWayOut_ = 0;
  Log::Error("LevelStatusController: level {} showed no way out for {} s while {}; its pause button is back",
             level_ ? level_->id : "", kMostSecondsWithoutAWayOut, EnumName(status_));
  settings_->TopLevelCanvas->SetActive(true);
}

void LevelStatusController::OnDestroy() {
  // The level may be left through the open settings panel, which has stopped the game's clock.
  Time::SetScale(1);
  if (Running() == Ref(this)) Running() = nullptr;
}

void LevelStatusController::SetStatus(LevelStatus status) {
  if (status == LevelStatus::None || status == status_) return;
  status_ = status;
  if (LevelHasFinished() && !levelFinishedAt_) {
    levelFinishedAt_ = Time::UtcNow();
    // A level that ends before it has started lasted no time at all.
    if (!std::exchange(levelStartedSet_, true)) LevelStartedAt = *levelFinishedAt_;
    FinishMeasuring();
  } else if (!std::exchange(levelStartedSet_, true)) {
    LevelStartedAt = Time::UtcNow();
  }
  onStatusChanged_.Notify(status);
}

void LevelStatusController::FinishMeasuring() {
  if (metricsGatherer) metricsGatherer->Finish();
  if (FocusLevelController::IsRunningFocusLevel()) FocusLevelController::Instance()->Finish();
}

Subscription LevelStatusController::OnStatusChanged(std::function<void(LevelStatus)> callback) {
  Subscription subscription = onStatusChanged_.Add(callback);
  if (LevelHasLoaded()) callback(status_);
  return subscription;
}

void LevelStatusController::PauseLevel() {
  if (LevelTags::Container().HasTag<LevelStatusControllerPaused>()) return;
  prePauseStatus_ = status_;
  SetStatus(LevelStatus::Paused);
  LevelTags::Container().AddTag<LevelStatusControllerPaused>();
}

void LevelStatusController::ResumeLevel() {
  if (!LevelTags::Container().HasTag<LevelStatusControllerPaused>()) return;
  SetStatus(prePauseStatus_);
  LevelTags::Container().RemoveTag<LevelStatusControllerPaused>();
}

void LevelStatusController::ExitLevel(LevelFinishStatus status, int userFeelingFeedbackSelection,
                                      NextLevelAction nextLevelAction) {
  if (!recordedStatus_) {
    RecordResults(status, userFeelingFeedbackSelection);
  } else if (userFeelingFeedbackSelection != kNoFeeling && exportedLevelResultLogId_) {
    ReportOnFailure(LevelResultLogManager::UpdateUserFeelingFeedbackSelection(*exportedLevelResultLogId_,
                                                                              userFeelingFeedbackSelection, player_),
                    "Could not store the player's feeling");
  }

  if (!Object().IsActive()) return;
  if (!navigationManager_) {
    // A level of a frame of its own goes back to that frame's choice, or starts there again.
    const auto frame = Scene::Find<LevelFrame>();
    if (!frame || std::exchange(isLeaving_, true)) return;
    nextLevelAction == NextLevelAction::Replay ? frame->ReloadLevel() : frame->EndCurrentLevel();
    return;
  }
  // A level that was left already is no longer the navigation manager's to close or to restart.
  isLeaving_ = true;
  if (nextLevelAction == NextLevelAction::Next) {
    navigationManager_->NextExperience();
  } else if (nextLevelAction == NextLevelAction::Replay) {
    navigationManager_->RestartCurrentLevel(true, hasNextLevel_, LevelStartOrigin::Replay);
  } else {
    navigationManager_->ExitExperience(true);
  }
}

void LevelStatusController::RestartLevelOnFailure() {
  RecordResults(LevelFinishStatus::Failed, kNoFeeling);
  if (!navigationManager_) {
    if (const auto frame = Scene::Find<LevelFrame>(); frame && !std::exchange(isLeaving_, true)) frame->ReloadLevel();
    return;
  }
  // A mission's level is not restarted, and stays to be left.
  isLeaving_ = !runtimeConfiguration_.IsForMissionLevel();
  navigationManager_->RestartCurrentLevel(false, false, LevelStartOrigin::RestartOnFailure);
}

}  // namespace orvessa::level
