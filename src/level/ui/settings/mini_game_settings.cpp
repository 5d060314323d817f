/*
 * Runs the settings panel of a level and the small camera preview. Opening the panel stops the
 * level, its sound and game time, and closing it undoes this, so the fades here run on unscaled
 * time. The sound switches write straight to the preferences. The preview follows three things:
 * the stored choice, the toggle that mirrors it, and whether an instruction card is using the
 * camera picture at the moment. ToggleCamera brings these together, and ShowCameraPreview does the
 * fading.
 */
#include "level/ui/settings/mini_game_settings.h"

#include "app/analytics/analytics_manager.h"
#include "app/preferences/app_preferences.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "level/audio/game_audio_manager.h"
#include "level/results/screen/result_screen_controller.h"
#include "level/status/level_status_controller.h"
#include "platform/animation/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::level {
namespace {

using Analytics = app::AnalyticsManager;
using Preferences = app::AppPreferences;
using InstructionCards = input::ExperienceGuidelinesController;

constexpr float kCameraAlpha = 0.7f;

// Null when there are no cards; callers then skip whatever concerns them.
Ref<InstructionCards> FindCards() {
  return InstructionCards::HasInstance() ? InstructionCards::GetInstance() : nullptr;
}

}  // namespace

void MiniGameSettings::OnCreate() {
  Keep(QuitGameButton->onClick.Add([this] { QuitGame(); }));
  Keep(QuitGameButtonTop->onClick.Add([this] { QuitGame(); }));
  Keep(CloseCameraButton->onClick.Add([this] {
    CloseSettings();
    ToggleCamera(false, true, true);
  }));
  Keep(PresentButton->onClick.Add([this] { ShowPresentation(); }));
  Keep(CloseButton->onClick.Add([this] { CloseSettings(); }));
  // Sets by hand the state in which a closing animation ends: scale 0, alpha 0 and no clicks
  // caught.
  SettingsPanel->SetLocalScale(0);
  PresentButton->Object().SetLocalScale(1);
  group_ = bgImage->Object().GetOrAdd<CanvasGroup>();
  group_->alpha = 0;
  group_->blocksRaycasts = false;

  // Set before the listener is added, so restoring the stored choice does not run ToggleCamera.
  OpenCamera->SetOn(Preferences::GetBool(Preferences::KeyMiniGameCameraActive, false));
  Keep(OpenCamera->onValueChanged.Add([this](bool on) { ToggleCamera(on, true, true); }));

  const auto cards = FindCards();
  if (!cards) return;
  cards->KeepClearOf(RectOf(*PresentButton));
  if (const auto provider = Scene::Find<engine::TavrinCameraFrameProvider>()) provider->SetImage(cards->rawImageCamera);
  // Applies the restored choice without storing it again. A card that is already open keeps the
  // preview out.
  ToggleCamera(OpenCamera->IsOn() && !cards->IsShowing(), false, true);
  Keep(cards->onInstructionShowed.Add([this](bool camera, auto mode) { OnCardOpened(camera, mode); }));
  Keep(cards->onInstructionHidden.Add([this](bool camera, auto mode) { OnCardClosed(camera, mode); }));
}

void MiniGameSettings::OnFirstFrame() {
  Keep(BackgroundMusic->onValueChanged.Add([this](bool on) { OnMusicChanged(on); }));
  Keep(SFX->onValueChanged.Add([this](bool on) { OnSFXChanged(on); }));
  Keep(VoiceOvers->onValueChanged.Add([this](bool on) { OnVoiceOverChanged(on); }));
  BackgroundMusic->SetOn(Preferences::IsAppSoundEnabled());
  SFX->SetOn(Preferences::IsAppSFXEnabled());
  VoiceOvers->SetOn(Preferences::IsAppVoiceOverEnabled());
}

// The time scale is global and would stay at 0 if the level were left while paused. The preview is
// removed without a fade, and the stored choice is left alone for the next level.
void MiniGameSettings::OnDestroy() {
  Time::SetScale(1);
  ToggleCamera(false, false, false);
}

void MiniGameSettings::ShowPresentation() {
  Analytics::TrackEvent(Analytics::GameSettingsShow);
  CloseButton->Object().SetActive(true);
  AnimatePanel(true);
  PauseLevel();
}

void MiniGameSettings::CloseSettings() {
  Analytics::TrackEvent(Analytics::GameSettingsHide);
  // Resumes at once, while the panel is still fading out.
  ResumeLevel(true);
  AnimatePanel(false);
  // Attached to the sequence that AnimatePanel has just made, so it must come after that call. The
  // button stays active until then to let its picture fade.
  sequenceSettingsOpenClose_.OnComplete([this] { CloseButton->Object().SetActive(false); });
}

void MiniGameSettings::AnimatePanel(bool open) {
  const float shown = open ? 1 : 0;
  // Changes at once rather than with the fade, so a panel that is closing no longer catches
  // clicks.
  group_->blocksRaycasts = open;
  // The new tweens drive the same alphas and scale, so an unfinished run has to stop first. A
  // panel closed halfway through opening shrinks from where it stands.
  sequenceSettingsOpenClose_.Kill();
  sequenceSettingsOpenClose_ = Sequence(*this)
                                   .Append(TweenAlpha(*openBtnImage, 1 - shown, AnimationDuration))
                                   .Join(TweenAlpha(*closeBtnImage, shown, AnimationDuration))
                                   .Join(TweenScale(*SettingsPanel, shown, AnimationDuration))
                                   .Join(TweenAlpha(*group_, shown, AnimationDuration))
                                   .WithUnscaledTime();
}

void MiniGameSettings::QuitGame() {
  Analytics::TrackEvent(Analytics::GameSettingsCloseLevel);
  if (const auto cards = FindCards()) cards->HideInstructions(false);
  // The level is ended before the panel closes, because CloseSettings calls ResumeLevel, which
  // leaves the status and sound of a finished level alone.
  LevelStatusController::Instance()->ExitLevel(LevelFinishStatus::Cancelled);
  CloseSettings();
  ResultScreenController::Exit();
}

void MiniGameSettings::HideSettingsCanvas() {
  CloseSettings();
  TopLevelCanvas->SetActive(false);
}

void MiniGameSettings::ShowConfigButton() {
  CloseSettings();
  TopLevelCanvas->SetActive(true);
}

// Either manager may be absent; game time stops regardless.
void MiniGameSettings::PauseLevel() {
  if (const auto status = LevelStatusController::Instance()) status->PauseLevel();
  if (const auto audio = GameAudioManager::Instance()) audio->FadeMasterVolumeOut(0);
  Time::SetScale(0);
}

void MiniGameSettings::ResumeLevel(bool fadeInAudio) {
  // Even in a finished level: its closing panels, and the screens after it, run on game time.
  Time::SetScale(1);
  const auto status = LevelStatusController::Instance();
  if (status && status->LevelHasFinished()) return;
  if (status) status->ResumeLevel();
  // Without fadeInAudio the master volume stays faded out, and raising it is left to the caller.
  if (const auto audio = GameAudioManager::Instance(); audio && fadeInAudio) audio->FadeMasterVolumeIn();
}

// Like the two handlers after it, only reports and stores the switch; it touches no audio itself.
void MiniGameSettings::OnMusicChanged(bool on) {
  Analytics::TrackEventWithValue(Analytics::SettingsAudioMusic, on);
  Preferences::SetAppSoundEnabled(on);
}

void MiniGameSettings::OnSFXChanged(bool on) {
  Analytics::TrackEventWithValue(Analytics::SettingsAudioSfx, on);
  Preferences::SetAppSFXEnabled(on);
}

void MiniGameSettings::OnVoiceOverChanged(bool on) {
  Analytics::TrackEventWithValue(Analytics::SettingsAudioVoiceover, on);
  Preferences::SetAppVoiceOverEnabled(on);
}

// Closing the preview with its button shows the order at work. The preference becomes false, then
// SetOn(false) runs the listener, which enters here again, finds nothing left to store and starts
// the fade. Back in the outer call, ShowCameraPreview sees a picture that is fading out, counts it
// as off and returns.
void MiniGameSettings::ToggleCamera(bool isOn, bool updatePreferences, bool animate) {
  const auto cards = FindCards();
  // Without the picture and its container nothing is stored either.
  if (!cards || !cards->rawImageCamera || !cards->rawImageCameraContainer) return;
  // The choice is kept even while a card shows the camera picture itself, which the preview then waits for the card
  // to give back: until then it would be an empty frame. Setting the toggle calls this again, which then stores
  // nothing.
  if (updatePreferences &&
      (OpenCamera->IsOn() != isOn || Preferences::GetBool(Preferences::KeyMiniGameCameraActive, false) != isOn)) {
    // Must be written before SetOn, or the nested call would still see a difference and store and
    // report the change a second time.
    Preferences::SetBool(Preferences::KeyMiniGameCameraActive, isOn);
    OpenCamera->SetOn(isOn);
    Analytics::TrackEventWithValue(Analytics::GameSettingsToggleCamera, isOn);
  }
  // The card's claim affects only the preview, never the stored choice or the toggle.
  ShowCameraPreview(*cards, isOn && !cardHasCamera_, animate);
}

// Fades from the current alpha, so reversing halfway causes no jump. The completion handler
// captures the container and not this component, because the fade may end after the component has
// gone.
void MiniGameSettings::ShowCameraPreview(input::ExperienceGuidelinesController& cards, bool isOn, bool animate) {
  SceneObject& container = cards.rawImageCameraContainer->Object();
  // A picture that is fading out counts as off, or asking for it again at once would be lost.
  const bool isFadingOut = cameraIsFadingOut_ && rawImageCameraSeq_.IsActive();
  if (isOn == (container.IsActiveSelf() && !isFadingOut)) return;

  const float seconds = animate ? AnimationDuration : 0;
  const float alpha = isOn ? kCameraAlpha : 0;
  // Updated only past the early return, so it describes the fade that is started below.
  cameraIsFadingOut_ = !isOn;
  rawImageCameraSeq_.Kill();
  // Needed for fading in, where the container is still inactive; when fading out it is active
  // already, and the completion handler turns it off.
  container.SetActive(true);
  // The picture outlives the level, so the fade belongs to it.
  rawImageCameraSeq_ = Sequence(container)
                           .Append(TweenAlpha(*cards.rawImageCamera, alpha, seconds))
                           .Join(TweenAlpha(container.Get<Image>(), alpha, seconds))
                           .WithUnscaledTime()
                           .OnComplete([&container, isOn] { container.SetActive(isOn); });
  // Runs the completion handler before returning, which OnDestroy relies on to leave the container
  // inactive.
  if (!animate) rawImageCameraSeq_.Complete();
}

// The flag is changed before any ToggleCamera call, which reads it. When a text card replaces a
// camera card, the old flag is true and the new one false, so the preview returns if the toggle is
// on.
void MiniGameSettings::OnCardOpened(bool showingCameraFeed, input::GuidelineAppearanceMode mode) {
  const bool animate = mode != input::GuidelineAppearanceMode::NoAnimation;
  // A card that replaces one with the camera picture gives the picture back, with no notice that the other has gone.
  if (std::exchange(cardHasCamera_, showingCameraFeed) && !showingCameraFeed)
    ToggleCamera(OpenCamera->IsOn(), false, animate);
  // Takes the preview out but leaves the toggle as it is, so OnCardClosed can read the user's
  // choice from it.
  if (showingCameraFeed) ToggleCamera(false, false, animate);
}

void MiniGameSettings::OnCardClosed(bool showingCameraFeed, input::GuidelineAppearanceMode mode) {
  // Cleared first, since ToggleCamera holds the preview back while it is set.
  cardHasCamera_ = false;
  if (showingCameraFeed) ToggleCamera(OpenCamera->IsOn(), false, mode != input::GuidelineAppearanceMode::NoAnimation);
}

}  // namespace orvessa::level
