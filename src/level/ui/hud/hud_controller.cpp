/*
 * Drives the level's overlay. On waking it hands the warning and blink watchers functions that
 * look up their meter on demand, covers the level with an opaque screen and hides the debug lines.
 * Each frame it then copies health, stamina, oxygen and shake into their bars, chooses between two
 * focus bars and counts down to the top strip's return. Other calls change labels and panels or
 * start a fade, and a new fade on a group replaces the old one.
 */
#include "level/ui/hud/hud_controller.h"

#include "catalog/localization/localized_tmp_extension.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/audio/game_audio_manager.h"
#include "level/session/level_tags.h"
#include "level/ui/hud/fps_label.h"
#include "level/ui/settings/mini_game_settings.h"
#include "platform/ui/ui_tweens.h"
#include "player/core/collectables_controller.h"
#include "player/core/player_character_controller.h"

namespace orvessa::level {
namespace {

using player::GenericMeterController;
using Player = player::PlayerCharacterController;

constexpr float kFadeSeconds = 1;
constexpr float kGameOverFadeSeconds = 2;
constexpr float kLowHealth = 0.4f;
constexpr float kKilometresPerHour = 3.6f;  ///< Of a metre per second.

// The returned function reads the player's optional meter anew on each call, so it can be bound
// before the meter exists. It gives null while the player or the meter is absent, and callers must
// check for that.
MeterSource MeterOf(Ref<Player> player, std::optional<GenericMeterController> Player::* meter) {
  return [player, meter]() -> const GenericMeterController* {
    return player && (*player).*meter ? &*((*player).*meter) : nullptr;
  };
}

/// Takes over from a fade that is still running.
Tween Fade(CanvasGroup& group, float alpha, float seconds) {
  KillTweens(group);
  return TweenAlpha(group, alpha, seconds);
}

void ShowDebugLine(Text& line, std::string_view text) {
  line.SetText(text);
  line.Object().SetActive(true);
}

}  // namespace

void HUDController::DoOnAwake() {
  canvasGroup_ = Object().GetOrAdd<CanvasGroup>();
  if (mineralCounter) mineralCounter->controller = characterController->Object().Find<player::CollectablesController>();
  interactionLabel->Object().SetActive(false);
  BindWatchers();
  if (catalog::ExperienceConfigurationController::ShouldNoDamage()) {
    healthBar->DisableBar();
  }
  levelTransitionScreen->Object().SetActive(true);
  levelTransitionScreen->alpha = 1;
  debugContainer->SetActive(false);
}

MeterSource HUDController::HealthMeter() const {
  if (healthBarType == HealthBarType::Player) return MeterOf(characterController, &Player::healthController);
  // Null without a ship, in which case UpdateMeters leaves the bar as it is.
  return [ship = spaceship] { return ship ? &ship->HullMeter() : nullptr; };
}

void HUDController::BindWatchers() {
  if (const auto warning = oxygenBar->Object().Find<ActivateOnFillAmount>()) {
    warning->SetBar(MeterOf(characterController, &Player::oxygenController));
    warning->activationValue = characterController->criticalOxygenSeconds;
  }
  healthMeter_ = HealthMeter();
  if (const auto blink = healthBar->Object().Find<BlinkOnFillAmount>()) blink->SetBar(healthMeter_);
  if (const auto warning = healthBar->Object().Find<ActivateOnFillAmount>()) {
    warning->SetBar(healthMeter_);
    warning->activationValue = kLowHealth;
  }
}

void HUDController::OnFrame() {
  if (topHudHideController_) {
    topHudHideController_->TickTime(Time::Delta());
    if (topHudHideController_->IsFinished()) {
      ShowTopHud();
      topHudHideController_.reset();
    }
  }
  UpdateFocusBars();
  UpdateMeters();
  UpdateShake();
}

void HUDController::UpdateMeters() {
  if (const GenericMeterController* health = healthMeter_()) healthBar->UpdateFill(health->GetFill());
  const Player& player = *characterController;
  if (player.staminaController) staminaBar->UpdateFill(player.staminaController->GetFill());
  if (player.oxygenController) {
    // Judged by the seconds left, not by the fill, so the threshold doesn't depend on the meter's
    // capacity.
    const bool isCritical = player.oxygenController->GetSecondsLeft() <= player.criticalOxygenSeconds;
    oxygenBar->UpdateFill(player.oxygenController->GetFill(), isCritical ? 1 : 0);
  }
}

void HUDController::UpdateFocusBars() {
  // The small bar stands beside the camera picture in the lower corner, which a level may have moved elsewhere.
  const bool besidePicture = settings->OpenCamera->IsOn() && !CameraPreviewRequest::Instance();
  // At most one of the two shows. ShowFocusBar only sets the flag and takes effect on the next
  // frame, while HideFocusBar calls this method itself to act at once.
  FocusBarLarge->Object().SetActive(focusBarVisible_ && !besidePicture);
  FocusBarSmall->Object().SetActive(focusBarVisible_ && besidePicture);
}

void HUDController::UpdateShake() {
  const player::PlayerShakeController& shake = characterController->playerGroundBehaviour.ShakeController();
  shakeIndicator->Show(shake.IsShaking());
  if (shake.IsShaking()) shakeIndicator->UpdateBar(std::max(shake.GetShakeFillValue(), 0.0f));
}

void HUDController::TriggerLevelLoadedTransition() {
  // The level is clear two seconds after the call: one of delay, one of fade. The callback holds
  // its own reference to the screen, so it doesn't touch this controller.
  Fade(*levelTransitionScreen, 0, kFadeSeconds).WithDelay(kFadeSeconds).OnComplete([screen = levelTransitionScreen] {
    screen->Object().SetActive(false);
  });
}

void HUDController::HideTopHud() { Fade(*topHudCanvasGroup, 0, kFadeSeconds); }
void HUDController::ShowTopHud() { Fade(*topHudCanvasGroup, 1, kFadeSeconds); }

void HUDController::HideTopHudForTime(float time) {
  // Restarts a wait that is still running. The fade-out is part of the time: with 4, the strip is
  // gone after 1 second and starts to return after 4.
  topHudHideController_.emplace(time);
  HideTopHud();
}

void HUDController::ShowGameOverScreenWithReason(std::string_view reason) {
  catalog::LocalizedTMPExtension::LocalizeTMP(gameOverReasonLabel, reason);
  // Only alpha changes, so the panel's object must already be active. HideGameOverScreenWithReason
  // fades the panel alone and leaves the volume as it is.
  Fade(*gameOverPanelGroup, 1, kGameOverFadeSeconds);
  if (const auto audio = GameAudioManager::Instance()) audio->FadeMasterVolumeOut(kGameOverFadeSeconds);
}

void HUDController::HideGameOverScreenWithReason() { Fade(*gameOverPanelGroup, 0, kGameOverFadeSeconds); }

void HUDController::HideFocusBar() {
  focusBarVisible_ = false;
  UpdateFocusBars();
}

void HUDController::UpdateFocusBarFill(float value) {
  // Both bars are kept current, so a switch between them shows the right fill straight away.
  for (const auto& bar : {FocusBarLarge, FocusBarSmall}) bar->UpdateFill(value);
}

void HUDController::SetFocusBarReferenceValue(float value) {
  for (const auto& bar : {FocusBarLarge, FocusBarSmall}) At(bar->levels, 0).percent = value;
}

void HUDController::ShowFocusTaskUI(Sprite sprite) {
  focusTaskUIController->Setup(std::move(sprite));
  // Activated directly instead of through Show, so no countdown starts here and the picture waits
  // for HideFocusTaskUI.
  focusTaskUIController->Object().SetActive(true);
}

void HUDController::ShowMaxScoreIfNeeded(int maxScore) {
  if (maxScore <= 0) return;
  // Set first, as ShowScore reads it to decide on the container.
  maxScoreLabel->SetScore(maxScore);
  ShowScore();
}

void HUDController::ShowScore() {
  scoreLabel->SetActive(true);
  if (maxScoreLabel->Score() > 0) maxScoreContainer->SetActive(true);
}

void HUDController::HideScore() {
  scoreLabel->SetActive(false);
  maxScoreContainer->SetActive(false);
}

void HUDController::ShowCollectablesTarget(const OrderedMap<input::CollectableType, int>& map) {
  collectablesUIController->Clear();
  collectablesUIController->AddItems(map);
  if (!map.empty()) collectablesUIController->Object().SetActive(true);
}

void HUDController::ShowDiscriminationCard() {
  const auto* items = LevelTags::Container().GetTag<LevelDiscriminationData>();
  // Setup throws on an empty list, so a level without both kinds gets no card.
  if (!items || items->goodItems.empty() || items->badItems.empty()) return;
  itemDiscriminationUICard->Setup(items->goodItems, items->badItems);
  itemDiscriminationUICard->Show();
  // With a card of 5 seconds the strip starts to return at 4, so it is fully visible as the card
  // goes.
  HideTopHudForTime(itemDiscriminationUICard->maxTimeOn - kFadeSeconds);
}

void HUDController::UpdatePlayerSpeed(float speed) {
  // Rounded up: 2 m/s is 7.2 km/h and reads 8.
  speedLabel->SetText(std::to_string(CeilToInt(speed * kKilometresPerHour)));
}

void HUDController::AddRacerToTrackProgress(player::IPlayerController& racer) {
  if (raceTrackProgressUIController) raceTrackProgressUIController->RegisterPlayer(racer);
}

void HUDController::UpdateDebugScore(std::string_view text) { ShowDebugLine(*debugScore, text); }
void HUDController::UpdateDebugInfo(std::string_view text) { ShowDebugLine(*debugInfo, text); }
void HUDController::AddFPSLabel() {
  auto& fps = Object().GetOrAdd<FPSLabel>();
  // A line from an earlier call is kept, so repeated calls add no second one.
  if (fps.label) return;
  // Below the others in the column of debug lines, out of the way of the score, the meters and the pause button.
  SceneObject& line = debugScore->Object().Clone(&*debugContainer);
  line.name = "FPS";
  fps.label = line.Get<Text>();
  // The clone carries the debug score's text, and the first rate comes only after the label's
  // two-second wait.
  fps.label->SetText("");
  line.SetActive(true);
  ShowDebugContainer();
}

}  // namespace orvessa::level
