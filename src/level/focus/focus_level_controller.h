#pragma once

#include <functional>
#include <optional>

#include "app/navigation/level_runtime_configuration.h"
#include "app/singleton.h"
#include "catalog/ports.h"
#include "level/focus/focus_level_config.h"

namespace orvessa::missions {
class BaseMetricsGatherer;
}
namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::level {

/// Scores a focus level on its movement metric and feeds the HUD's focus bar. Every level has one; it is idle unless
/// the level's parameters name a focus configuration. Create it after the tags, the status controller and the player.
class FocusLevelController : public app::TemporarySingleton<FocusLevelController>, public catalog::FocusLevelState {
 public:
  using ScoreHandler = std::function<void(float windowedScore, float totalScore, bool hasSeenData, bool hasData)>;

  /// The random voice-over set that opens play; the content registers its lines under this name.
  static constexpr char kOpenLevelVoiceOverSet[] = "focus_level_lets_go";

  /// Taken from the status controller when empty.
  Ref<missions::BaseMetricsGatherer> metricsGatherer;
  Ref<player::PlayerCharacterController> playerCharacterController;
  /// Set by the opening sequence: scoring waits until it is complete.
  bool HasTutorial = false, TutorialComplete = false;

  /// From a configuration's id or its JSON; none for anything else.
  static std::optional<FocusLevelConfig> LoadConfigFromString(std::string_view strConfig);
  /// A focus level is played without damage and without feedback cards.
  static void MaybeAdaptLevelPreferences(app::LevelParameters& levelPreferences);
  /// False also where there is no controller.
  static bool IsRunningFocusLevel() { return Instance() && Instance()->IsFocusLevel(); }

  /// Null on an ordinary level.
  const FocusLevelConfig* Config() const { return config_ ? &*config_ : nullptr; }
  bool IsFocusLevel() const override { return config_.has_value(); }
  /// Over the whole level so far, 0..1.
  float FocusScore() const { return currentTotalScore_; }

  /// Called every score interval of play once the grace period is over.
  Subscription OnScoreChanged(ScoreHandler handler) { return onScoreChanged_.Add(std::move(handler)); }
  /// Gives the player the final focus score.
  void Finish();

 private:
  void DoOnAwake() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void UpdateScores();
  void SetTotalScore(float score);

  Notification<float, float, bool, bool> onScoreChanged_;
  std::optional<FocusLevelConfig> config_;
  float timeToUpdate_ = 0, gracePeriod_ = 0;
  float lastWindowedScore_ = 0, currentTotalScore_ = 0;
  bool levelStarted_ = false, openLevelAudioPlayed_ = false, debugShowScore_ = false, scorerHadData_ = false;
};

/// Keeps its object inactive on a focus level.
class HideInFocusLevel : public Component {
 private:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace orvessa::level
