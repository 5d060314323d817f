#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/pager.h"

namespace orvessa::screens {

/// One full-screen panel of the story, with the music and the narration that go with it.
class GamifiedPanelController final : public Component {
 public:
  static constexpr float kMusicVolume = 0.8f;

  std::string bgMusicFileName, voiceOverFileName;  ///< Audio keys.

  /// The app's voice-over and music players, or empty ones before they exist.
  static Ref<AudioSource> VoiceOverAudioSource();
  static Ref<AudioSource> MusicAudioSource();

  /// Interrupts what is being said.
  static void PlayVoiceOver(const std::string& audioFileName);
  /// Looping.
  static void PlayMusic(const std::string& audioFileName);
  void OnPanelShowed() const;
};

/// A story told in full-screen panels over the whole app. Each panel's bar fills as its narration plays, and the
/// next panel follows when it has ended; a finger held on the screen pauses the narration and the music, and short
/// taps step forward and back. The screens return as they were once it is done.
class GamifiedAppIntroScreenController final : public Component {
 public:
  /// A press held longer than this pauses and does not turn the panel.
  static constexpr float TapTimeThreshold = 0.3f;
  static constexpr float kFirstPanelDelay = 0.5f;  ///< Real seconds before the first panel speaks.

  Ref<Button> doneBtn, nextPanelBtn, prevPanelBtn;
  Ref<Pager> pager;
  /// One story indicator per panel, in order; the first is copied for panels that lack one.
  Ref<SceneObject> storiesProgressContainer;
  bool swipeEnabled = false;

  void OnNextPanelClicked();
  void OnPrevPanelClicked();
  void OnDoneClicked();
  void OnPanelCentered(int current, int previous);
  void ShowNextPanel() { pager->GoToNextPanel(); }
  void ShowPrevPanel() { pager->GoToPreviousPanel(); }

  bool IsPaused() const { return paused_; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  void FollowNarration();
  void FollowTouch();
  void PauseAudio();
  void ResumeAudio();
  void PlayPanel(int index);
  void SetFill(int panel, float fill);
  /// The press that is going on began recently enough to count as a tap.
  bool IsShortTap() const;

  float tapTime_ = -1;  ///< App seconds at which the current touch began.
  bool paused_ = false;
  bool narrating_ = false;  ///< A panel's narration has been started, so the player's clip is the story's.
  /// The narration of the centred panel was heard playing since it was started.
  bool narrationHeard_ = false;
  Ref<SceneObject> hiddenScreens_;
};

}  // namespace orvessa::screens
