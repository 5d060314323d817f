#pragma once

#include <optional>
#include <string_view>

#include "app/ports.h"
#include "app/singleton.h"
#include "level/ui/bars/generic_bar.h"
#include "level/ui/bars/meter_watchers.h"
#include "level/ui/collectables/collectables_ui_controller.h"
#include "level/ui/hud/hud_cards.h"
#include "level/ui/hud/hud_labels.h"
#include "level/ui/hud/level_start_countdown_controller.h"
#include "level/ui/hud/shake_indicator.h"
#include "level/ui/race/race_labels.h"
#include "level/ui/race/race_track_progress_ui_controller.h"
#include "platform/ui/alignment.h"

namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::level {

class MiniGameSettings;

/// A ship whose hull the health bar can show.
class HasHullMeter {
 public:
  virtual ~HasHullMeter() = default;
  virtual const player::GenericMeterController& HullMeter() const = 0;
};

/// Where the camera picture stands during a level's play, so that it hides nothing that the level needs.
struct CameraPreviewPlace {
  Alignment corner = Alignment::BottomRight;
  Vector2 offset;         ///< From that point of the screen, in canvas units.
  bool mirrored = false;  ///< Takes the mirrored place while the UI reads right to left.
  float scale = 1;        ///< Of its usual size.

  bool operator==(const CameraPreviewPlace&) const = default;
};

/// Asks, while its level lasts, for the camera picture to stand elsewhere than in the lower corner, where a level
/// whose play is in the middle of the screen misses it least.
class CameraPreviewRequest final : public app::TemporarySingleton<CameraPreviewRequest> {
 public:
  CameraPreviewPlace place;
};

/// The overlay of a level. It mirrors the player's meters; all else is shown and hidden on request, on game time.
class HUDController : public app::TemporarySingleton<HUDController>, public app::FpsLabelHost {
 public:
  enum class HealthBarType { Player, Spaceship };

  Ref<player::PlayerCharacterController> characterController;
  Ref<MiniGameSettings> settings;
  Ref<HasHullMeter> spaceship;  ///< Optional.
  HealthBarType healthBarType = HealthBarType::Player;

  Ref<CanvasGroup> topHudCanvasGroup;
  Ref<GenericBar> staminaBar, oxygenBar, healthBar;
  Ref<GenericBar> FocusBarLarge, FocusBarSmall;  ///< The small one sits beside the camera picture in the lower corner.
  Ref<InteractionLabel> interactionLabel;
  Ref<ItemCounterUIController> mineralCounter;  ///< Optional.
  Ref<CanvasGroup> gameOverPanelGroup;
  Ref<Text> gameOverReasonLabel;
  Ref<TimerComponent> timer;
  Ref<ShakeIndicator> shakeIndicator;
  Ref<CanvasGroup> levelTransitionScreen;  ///< Covers the level while it loads.
  Ref<SceneObject> scoreLabel, maxScoreContainer;
  Ref<ScoreLabel> maxScoreLabel;
  Ref<CollectablesUIController> collectablesUIController;
  Ref<ItemDiscriminationUICard> itemDiscriminationUICard;
  Ref<LevelStartCountdownController> CountdownController;
  Ref<FocusTaskUIController> focusTaskUIController;

  Ref<RaceLapsLabel> lapsContainerLabel;
  Ref<ScoreLabel> timeLabel, speedLabel;
  Ref<RacePositionController> racePositionController;
  Ref<RaceTrackProgressUIController> raceTrackProgressUIController;  ///< Optional.

  Ref<SceneObject> debugContainer;
  Ref<Text> debugScore, debugInfo;

  /// Uncovers the level, starting a second from now.
  void TriggerLevelLoadedTransition();
  /// The whole HUD, at once.
  void Hide() { canvasGroup_->alpha = 0; }
  void Show() { canvasGroup_->alpha = 1; }
  void HideTopHud();
  void ShowTopHud();
  /// The strip comes back by itself after so many seconds.
  void HideTopHudForTime(float time);

  /// `reason` is a localization key. Also fades all sound out.
  void ShowGameOverScreenWithReason(std::string_view reason);
  void HideGameOverScreenWithReason();

  void ShowOxygenBar() { oxygenBar->Object().SetActive(true); }
  void HideOxygenBar() { oxygenBar->Object().SetActive(false); }
  void ShowHealthBar() { healthBar->Object().SetActive(true); }
  /// Freezes the bar; one that was never updated stays invisible.
  void HideHealthBar() { healthBar->DisableBar(); }

  void ShowTimer() { timer->Object().SetActive(true); }
  void HideTimer() { timer->Object().SetActive(false); }
  void SetTimer(float timeLeft) { timer->SetTimer(timeLeft); }
  void SetTimer(double timeLeft) { SetTimer(static_cast<float>(timeLeft)); }

  void ShowFocusBar() { focusBarVisible_ = true; }
  void HideFocusBar();
  void UpdateFocusBarFill(float value);
  /// The fill above which the bars take their first colour.
  void SetFocusBarReferenceValue(float value);
  void ShowFocusTaskUI(Sprite sprite);
  void HideFocusTaskUI() { focusTaskUIController->Object().SetActive(false); }

  /// Does nothing unless `maxScore` is positive.
  void ShowMaxScoreIfNeeded(int maxScore);
  void ShowScore();
  void HideScore();

  /// Kinds and their targets.
  void ShowCollectablesTarget(const OrderedMap<input::CollectableType, int>& map);
  void ShowCollectablesTargetAmount(bool show) { collectablesUIController->showTargetAmount = show; }
  /// Needs a good and a bad kind in the level's discrimination tag.
  void ShowDiscriminationCard();

  void UpdateLevelTime(float time) { timeLabel->SetText(ClockText(time)); }
  void UpdatePlayerLaps(int lap, int laps) { lapsContainerLabel->SetLaps(lap, laps); }
  /// Takes metres per second and shows kilometres per hour.
  void UpdatePlayerSpeed(float speed);
  void UpdateRacePosition(int position) { racePositionController->UpdatePosition(position); }
  void AddRacerToTrackProgress(player::IPlayerController& racer);

  void ShowDebugContainer() { debugContainer->SetActive(true); }
  void UpdateDebugScore(std::string_view text);
  void UpdateDebugInfo(std::string_view text);
  void AddFPSLabel() override;

 private:
  void DoOnAwake() override;
  void OnFrame() override;

  MeterSource HealthMeter() const;
  void BindWatchers();
  void UpdateMeters();
  void UpdateFocusBars();
  void UpdateShake();

  Ref<CanvasGroup> canvasGroup_;
  MeterSource healthMeter_;
  std::optional<util::CountdownController> topHudHideController_;
  bool focusBarVisible_ = false;
};

}  // namespace orvessa::level
