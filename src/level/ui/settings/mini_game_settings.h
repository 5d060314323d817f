#pragma once

#include "platform/animation/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::input {
class ExperienceGuidelinesController;
enum class GuidelineAppearanceMode;
}  // namespace orvessa::input

namespace orvessa::level {

/// The in-level settings: pauses the level while it is open, and keeps the camera picture out of the cards' way.
/// Create it after the instruction cards, which own that picture.
class MiniGameSettings : public Component {
 public:
  static constexpr float AnimationDuration = 0.4f;  ///< Real seconds.

  Ref<SceneObject> TopLevelCanvas, SettingsPanel;
  Ref<Button> QuitGameButton, QuitGameButtonTop, PresentButton, CloseButton, CloseCameraButton;
  Ref<Toggle> BackgroundMusic, SFX, VoiceOvers, OpenCamera;
  Ref<Image> bgImage, openBtnImage, closeBtnImage;

  /// Open, or still fading out.
  bool SettingsActive() const { return group_ && group_->alpha > 0; }

  void ShowPresentation();
  void CloseSettings();
  /// Leaves the level as cancelled.
  void QuitGame();
  /// Both close the panel first.
  void HideSettingsCanvas();
  void ShowConfigButton();
  void ShowExitButton() { QuitGameButtonTop->Object().SetActive(true); }

  /// Stops game time and all sound.
  void PauseLevel();
  /// In a finished level, only game time runs again.
  void ResumeLevel(bool fadeInAudio);

  /// Fades the camera picture in or out, and may store the choice. While an instruction card shows the camera picture
  /// itself, the preview stays out until the card has gone.
  void ToggleCamera(bool isOn, bool updatePreferences, bool animate);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  void AnimatePanel(bool open);
  void OnMusicChanged(bool on);
  void OnSFXChanged(bool on);
  void OnVoiceOverChanged(bool on);
  void OnCardOpened(bool showingCameraFeed, input::GuidelineAppearanceMode mode);
  void OnCardClosed(bool showingCameraFeed, input::GuidelineAppearanceMode mode);
  /// Does nothing when it is in that state already.
  void ShowCameraPreview(input::ExperienceGuidelinesController& cards, bool isOn, bool animate);

  Ref<CanvasGroup> group_;
  Tween sequenceSettingsOpenClose_, rawImageCameraSeq_;
  bool cameraIsFadingOut_ = false;
  bool cardHasCamera_ = false;  ///< An instruction card shows the camera picture.
};

}  // namespace orvessa::level
