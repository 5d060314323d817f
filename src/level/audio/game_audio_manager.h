#pragma once

#include <optional>

#include "app/ports.h"
#include "app/singleton.h"
#include "catalog/ports.h"
#include "platform/animation/tween/tween.h"
#include "platform/audio/audio_source.h"
#include "util/countdown_controller.h"

namespace orvessa::level {

/// Owns the mixer's four volumes: fades the mix in and out, ducks it under a voice-over and applies the user's sound
/// preferences. Volumes are 0..1, spread evenly over -80..0 dB. Fades run on real time.
class GameAudioManager : public app::SingletonAppManager<GameAudioManager>,
                         public app::GameAudioControl,
                         public catalog::VoiceOverDucking {
 public:
  Ref<AudioSource> effectSource, musicSource;
  float masterMixerFadeTime = 2;           ///< Seconds.
  float musicVoiceOverFadeDefault = 0.8f;  ///< What music and effects are ducked to.

  MixerGroup SfxMixerGroup() const { return MixerGroup::SFX; }
  MixerGroup VoiceOverMixerGroup() const { return MixerGroup::VoiceOver; }

  /// A null clip plays nothing.
  void PlayOneShot(AudioClipPtr clip, float volume = 1);
  /// Plays nothing until the length of the last clip played this way has passed.
  void PlayOneShotSingleTrack(AudioClipPtr clip, float volume = 1);
  /// Fades the present music out and this one in, over `transition` seconds in all.
  void PlayMusic(AudioClipPtr clip, float transition, bool loop, float volume);

  void SetOverallVolume(float volume);
  /// A channel whose preference is off is silenced. With `keepAtLevelIfEnabled`, one that is audible stays as it is
  /// unless the volume is 0.
  void SetMusicVolume(float volume, bool keepAtLevelIfEnabled = false) override;
  void SetSFXVolume(float volume, bool keepAtLevelIfEnabled = false) override;
  void SetVoiceOverVolume(float volume, bool keepAtLevelIfEnabled = false) override;
  void ResetMixerVolumes() override;

  /// Both do nothing while their preference is off. With a positive `fadeTime`, music and effects return to full after
  /// so much game time.
  void FadeMusicVolume(float volume, float fadeDuration, float fadeTime = 0);
  void FadeSFXVolume(float volume, float fadeDuration);
  void FadeOutMusicVolume(float fadeOutTime) override;
  void FadeInMusicAndSfxVolume();
  void KillMusicChange() { musicTween_.Kill(); }
  void KillSFXChange() { sfxTween_.Kill(); }

  /// From the next frame, music and effects rise from silence.
  void FadeMasterVolumeIn() { masterVolumeState_ = MasterVolumeState::In; }
  /// Everything falls silent, starting after so many real seconds.
  void FadeMasterVolumeOut(float delay = 0);
  /// This frame's share of a master fade.
  float GetMixerFadeStep() const;

 private:
  enum class MusicState { None, Play, SwitchOut, SwitchIn };
  enum class MasterVolumeState { None, In, Out, DelayForOut };
  struct MusicClipInfo {
    AudioClipPtr clip;
    float volume;
    bool loop;
    float fadeTime;
  };

  void DoOnAwake() override;
  void OnFrame() override;

  void AdvanceMusicSwitch();
  void AdvanceMasterVolume();
  void AdvanceRestoreCountdown();
  Tween Fade(MixerGroup group, float volume, float seconds);

  std::optional<MusicClipInfo> nextMusicClipInfo_;
  MusicState state_ = MusicState::None;
  MasterVolumeState masterVolumeState_ = MasterVolumeState::None;
  float masterVolume_ = 1;
  float delayForOut_ = 0;
  float currentSingleTrackTimeLeft_ = 0;
  Tween musicTween_, sfxTween_;
  std::optional<util::CountdownController> musicFadeTimer_;
};

}  // namespace orvessa::level
