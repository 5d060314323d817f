#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/navigation/level_ports.h"
#include "level/events/level_event_stream.h"
#include "level/results/level_performance_statistics.h"
#include "people/patients/patient_view_model.h"
#include "platform/scene/component.h"

namespace orvessa::missions {
class BaseMetricsGatherer;
}
namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::level {

class LevelEventGatherer;
class MiniGameSettings;
using app::LevelFinishStatus;
using app::LevelStartOrigin;

/// Frames one play of a level: holds its status, records its result exactly once, and leaves it.
class LevelStatusController : public Component, public app::LevelSession {
 public:
  /// The order matters: the queries below compare by it.
  enum class LevelStatus {
    None,
    Loaded,
    Startup,
    Focus,
    LevelIntro,
    Gameplay,
    Paused,
    Cutscene,
    ResultScreen,
    Finished
  };
  enum class NextLevelAction { Close, Next, Replay };

  static constexpr bool kCloneable = false;
  /// The feeling of a player who chose none.
  static constexpr int kNoFeeling = -1;
  /// Real seconds for which a started level may show neither its pause button nor a result, before it brings the
  /// pause button back.
  static constexpr float kMostSecondsWithoutAWayOut = 3;

  /// Each one left empty is looked up in the scene on creation, and may stay empty.
  Ref<LevelEventGatherer> levelEventGatherer;
  Ref<player::PlayerCharacterController> playerCharacterController;
  Ref<missions::BaseMetricsGatherer> metricsGatherer;
  DateTime LevelStartedAt;  ///< Stamped by the first status.

  /// Of the running level; empty between levels.
  static Ref<LevelStatusController> Instance();

  void Setup(app::NavigationManager& navigationManager, catalog::GameExperienceLevel& level,
             const app::LevelRuntimeConfiguration& runtimeConfiguration) override;

  LevelStatus Status() const { return status_; }
  /// Ignores None and the current status. The first ResultScreen or Finished ends the measuring.
  void SetStatus(LevelStatus status);
  /// Also calls the listener at once, unless the status is still None.
  Subscription OnStatusChanged(std::function<void(LevelStatus)> callback);

  bool LevelHasLoaded() const { return status_ != LevelStatus::None; }
  bool IsLoading() const { return status_ == LevelStatus::None; }
  bool HasStarted() const { return status_ > LevelStatus::Loaded; }
  bool GameplayStarted() const { return status_ > LevelStatus::LevelIntro; }
  bool IsGameplayOrIntro() const { return status_ >= LevelStatus::Startup && status_ <= LevelStatus::Gameplay; }
  bool IsInGameplay() const { return status_ == LevelStatus::Gameplay; }
  bool IsPaused() const { return status_ == LevelStatus::Paused; }
  bool LevelHasFinished() const { return status_ >= LevelStatus::ResultScreen; }
  /// Now, while the level has not finished.
  DateTime LevelFinishedAt() const { return levelFinishedAt_.value_or(Time::UtcNow()); }

  Ref<player::PlayerCharacterController> PlayerCharacterController() const { return playerCharacterController; }
  Ref<missions::BaseMetricsGatherer> MetricsGatherer() const { return metricsGatherer; }
  /// Null in a level that the navigation manager did not start.
  catalog::GameExperienceLevel* Level() const { return level_; }
  /// Known from the first frame on.
  bool HasNextLevel() const { return hasNextLevel_; }
  std::optional<std::string> LevelResultId() const override { return levelResultId_; }
  /// None until the result is recorded.
  std::optional<LevelFinishStatus> RecordedStatus() const { return recordedStatus_; }
  void SetLevelResultId(std::optional<std::string> id) { levelResultId_ = std::move(id); }
  void SetFpsOnStartup(float fpsOnStartup) { performanceStats_.fpsOnStartup = fpsOnStartup; }

  /// For the in-game settings. Neither touches the time scale; a second pause does nothing.
  void PauseLevel();
  void ResumeLevel();

  /// Records the result now; a later ExitLevel only adds the player's feeling to it.
  void ExportResultsEarly(LevelFinishStatus status) { RecordResults(status, kNoFeeling); }
  void ExitLevel(LevelFinishStatus status, int userFeelingFeedbackSelection = kNoFeeling,
                 NextLevelAction nextLevelAction = NextLevelAction::Close);
  /// Records a failure and starts over. A mission's level stays where it is, finished: the caller must offer a way out.
  void RestartLevelOnFailure();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  /// A window closed in the middle of a play ends it as a stop does, so that the play is counted.
  void OnApplicationQuit() override { RecordResults(LevelFinishStatus::Cancelled, kNoFeeling); }
  void OnDestroy() override;

  Routine StartUp();
  void KeepAWayOut();
  void FinishMeasuring();
  void RecordResults(LevelFinishStatus status, int userFeelingFeedbackSelection);
  /// With the play's event stream, in one write. A throw stores neither, and leaves the stream to the caller.
  void StoreLevelResult(const std::string& resultId, LevelFinishStatus status, int userFeelingFeedbackSelection,
                        const std::optional<LevelEventStream>& events);

  Notification<LevelStatus> onStatusChanged_;
  LevelStatus status_ = LevelStatus::None, prePauseStatus_ = LevelStatus::None;
  bool levelStartedSet_ = false;
  bool isLeaving_ = false;  ///< The navigation manager has been asked to close or restart the level.
  float secondsWithoutAWayOut_ = 0;
  std::optional<DateTime> levelFinishedAt_;
  LevelPerformanceStatistics performanceStats_;

  Ref<MiniGameSettings> settings_;  ///< Whose pause button is the way out; none in a level without a HUD.
  Ref<app::NavigationManager> navigationManager_;
  catalog::GameExperienceLevel* level_ = nullptr;
  app::LevelRuntimeConfiguration runtimeConfiguration_;
  /// Who plays: the patient played as when the level started, else none for the user.
  people::PatientPtr player_;
  bool hasNextLevel_ = false;

  std::optional<LevelFinishStatus> recordedStatus_;
  std::optional<std::string> levelResultId_;
  std::optional<std::string> exportedLevelResultLogId_;  ///< Set only when a result document was written.
};

using LevelStatus = LevelStatusController::LevelStatus;
using NextLevelAction = LevelStatusController::NextLevelAction;

}  // namespace orvessa::level
