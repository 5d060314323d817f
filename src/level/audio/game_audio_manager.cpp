/*
 * Runs the game's music, one-shot sounds and mixer levels. Requests mostly record a state, and
 * OnFrame then advances the music switch, the master volume and the countdown that ends ducking,
 * while tweens move the music and effects channels on their own. Setters and fades of those two
 * channels first kill the running tween, so that one writer at a time holds a level. The music
 * switch works on the source's own volume and so is independent of the mixer.
 */
#include "level/audio/game_audio_manager.h"

#include <algorithm>
#include <cmath>

#include "app/preferences/app_preferences.h"
#include "catalog/audio/audio_localization_manager.h"
#include "platform/animation/tween/tweens.h"
#include "platform/audio/sound_feedback.h"

namespace orvessa::level {
namespace {

using app::AppPreferences;

constexpr float kDuckSeconds = 0.5f;
constexpr float kRestoreSeconds = 1;

float ToDecibels(float volume) {
  if (std::isnan(volume)) return 0;
  // Linear in decibels: 0.5 gives -40 and 0 gives -80. NaN is handled first because clamp would
  // let it through.
  return std::clamp(volume, 0.0f, 1.0f) * -AudioMixer::kSilence + AudioMixer::kSilence;
}

bool StaysAsItIs(MixerGroup group, float volume, bool keepAtLevelIfEnabled) {
  // A volume of 0 never counts as staying, so muting gets through. When this holds, the setters
  // return before killing a tween, and a running fade carries on.
  return volume > 0 && keepAtLevelIfEnabled && AudioMixer::Decibels(group) > AudioMixer::kSilence;
}

}  // namespace

void GameAudioManager::DoOnAwake() {
  SetOverallVolume(masterVolume_);
  if (const auto voice = catalog::AudioLocalizationManager::Instance()) voice->SetMixerGroup(VoiceOverMixerGroup());
  SoundFeedback::SetDefaultGroup(SfxMixerGroup());
}

void GameAudioManager::PlayOneShot(AudioClipPtr clip, float volume) {
  if (clip) effectSource->PlayOneShot(std::move(clip), volume);
}

void GameAudioManager::PlayOneShotSingleTrack(AudioClipPtr clip, float volume) {
  if (!clip || currentSingleTrackTimeLeft_ > 0) return;
  // The length must be read before the clip is moved away. OnFrame counts it down in game time,
  // and values below 0 simply mean free.
  currentSingleTrackTimeLeft_ = clip->Length();
  PlayOneShot(std::move(clip), volume);
}

void GameAudioManager::PlayMusic(AudioClipPtr clip, float transition, bool loop, float volume) {
  // Replaces a request still in progress; the fade-out then starts from whatever volume the source
  // has at that moment.
  nextMusicClipInfo_ = {std::move(clip), volume, loop, transition};
  state_ = MusicState::SwitchOut;
}

void GameAudioManager::SetOverallVolume(float volume) {
  AudioMixer::SetDecibels(MixerGroup::Master, ToDecibels(volume));
}

void GameAudioManager::SetMusicVolume(float volume, bool keepAtLevelIfEnabled) {
  if (StaysAsItIs(MixerGroup::Music, volume, keepAtLevelIfEnabled)) return;
  // A fade left running would overwrite the new level.
  KillMusicChange();
  AudioMixer::SetDecibels(MixerGroup::Music, ToDecibels(AppPreferences::IsAppSoundEnabled() ? volume : 0));
}

void GameAudioManager::SetSFXVolume(float volume, bool keepAtLevelIfEnabled) {
  if (StaysAsItIs(MixerGroup::SFX, volume, keepAtLevelIfEnabled)) return;
  KillSFXChange();
  AudioMixer::SetDecibels(MixerGroup::SFX, ToDecibels(AppPreferences::IsAppSFXEnabled() ? volume : 0));
}

void GameAudioManager::SetVoiceOverVolume(float volume, bool keepAtLevelIfEnabled) {
  if (StaysAsItIs(MixerGroup::VoiceOver, volume, keepAtLevelIfEnabled)) return;
  AudioMixer::SetDecibels(MixerGroup::VoiceOver, ToDecibels(AppPreferences::IsAppVoiceOverEnabled() ? volume : 0));
}

void GameAudioManager::ResetMixerVolumes() {
  SetSFXVolume(1);
  SetMusicVolume(1);
  SetVoiceOverVolume(1);
  masterVolume_ = 1;
  SetOverallVolume(masterVolume_);
  masterVolumeState_ = MasterVolumeState::None;
}

Tween GameAudioManager::Fade(MixerGroup group, float volume, float seconds) {
  // Lifts middle volumes, leaving 0 and 1 as they are: 0.8 becomes 0.96, or -3.2 dB instead of the
  // -16 dB a setter would give.
  const float eased = 1 - (1 - volume) * (1 - volume);
  return TweenValue(
             *this, [group] { return AudioMixer::Decibels(group); },
             [group](float decibels) { AudioMixer::SetDecibels(group, decibels); }, ToDecibels(eased), seconds)
      .WithUnscaledTime();
}

void GameAudioManager::FadeMusicVolume(float volume, float fadeDuration, float fadeTime) {
  // The countdown also restores the effects, which are ducked whether or not there is music.
  if (fadeTime > 0) musicFadeTimer_.emplace(fadeTime);
  if (!AppPreferences::IsAppSoundEnabled()) return;
  KillMusicChange();
  musicTween_ = Fade(MixerGroup::Music, volume, fadeDuration);
}

void GameAudioManager::FadeSFXVolume(float volume, float fadeDuration) {
  if (!AppPreferences::IsAppSFXEnabled()) return;
  KillSFXChange();
  sfxTween_ = Fade(MixerGroup::SFX, volume, fadeDuration);
}

void GameAudioManager::FadeOutMusicVolume(float fadeOutTime) {
  // The countdown starts together with the duck, so fadeOutTime includes the half second of fading
  // down. With 0 no countdown starts, and the mix stays ducked until something else raises it.
  FadeMusicVolume(musicVoiceOverFadeDefault, kDuckSeconds, fadeOutTime);
  FadeSFXVolume(musicVoiceOverFadeDefault, kDuckSeconds);
}

void GameAudioManager::FadeInMusicAndSfxVolume() {
  FadeMusicVolume(1, masterMixerFadeTime);
  FadeSFXVolume(1, masterMixerFadeTime);
}

void GameAudioManager::FadeMasterVolumeOut(float delay) {
  delayForOut_ = delay;
  masterVolumeState_ = MasterVolumeState::DelayForOut;
}

float GameAudioManager::GetMixerFadeStep() const {
  // A 2 second fade at 0.02 seconds a frame moves 0.01 each time; a time of 0 finishes in one
  // frame.
  return masterMixerFadeTime > 0 ? Time::UnscaledDelta() / masterMixerFadeTime : 1;
}

void GameAudioManager::OnFrame() {
  if (nextMusicClipInfo_) AdvanceMusicSwitch();
  AdvanceMasterVolume();
  currentSingleTrackTimeLeft_ -= Time::Delta();
  if (musicFadeTimer_) AdvanceRestoreCountdown();
}

void GameAudioManager::AdvanceMusicSwitch() {
  const MusicClipInfo& next = *nextMusicClipInfo_;
  const float halfTime = next.fadeTime * 0.5f;
  // The step is sized for a full 0 to 1 sweep, so a quieter track gets there sooner: with a
  // transition of 2, a volume of 0.5 is reached in half a second.
  const float step = Time::UnscaledDelta() / (halfTime > 0 ? halfTime : 1);
  AudioSource& source = *musicSource;

  if (state_ == MusicState::SwitchOut) {
    source.volume = std::max(source.volume - step, 0.0f);
    if (source.volume > 0) return;
    state_ = MusicState::SwitchIn;
    // The clip is swapped once the source is silent, so the cut is not heard. A null clip just
    // leaves the music stopped.
    source.Stop();
    source.clip = next.clip;
    source.loop = next.loop;
    if (source.clip) source.Play();
    return;
  }

  source.volume = std::min(source.volume + step, next.volume);
  if (source.volume < next.volume) return;
  // Comes last because next refers into this optional.
  nextMusicClipInfo_.reset();
  state_ = MusicState::Play;
}

void GameAudioManager::AdvanceMasterVolume() {
  switch (masterVolumeState_) {
    case MasterVolumeState::None:
      break;
    case MasterVolumeState::DelayForOut:
      delayForOut_ -= Time::UnscaledDelta();
      if (delayForOut_ <= 0) masterVolumeState_ = MasterVolumeState::Out;
      break;
    case MasterVolumeState::Out:
      // Clamping to exactly 0 is what lets the equality test below end the fade. The master then
      // stays at 0 until a fade-in or a reset.
      masterVolume_ = std::max(masterVolume_ - GetMixerFadeStep(), 0.0f);
      if (masterVolume_ == 0) masterVolumeState_ = MasterVolumeState::None;
      SetOverallVolume(masterVolume_);
      break;
    case MasterVolumeState::In:
      // Both channels are silenced before the master jumps back to 1; otherwise the old mix would
      // sound at full level for a moment. Voice-over is not silenced and returns with the master
      // at once.
      SetSFXVolume(0);
      SetMusicVolume(0);
      masterVolumeState_ = MasterVolumeState::None;
      masterVolume_ = 1;
      SetOverallVolume(masterVolume_);
      FadeInMusicAndSfxVolume();
      break;
  }
}

void GameAudioManager::AdvanceRestoreCountdown() {
  // Ticks in game time, unlike the fades, so a stopped game clock keeps the mix ducked.
  musicFadeTimer_->TickTime(Time::Delta());
  if (!musicFadeTimer_->IsFinished()) return;
  // The fades below pass no fadeTime, so they do not start the countdown again.
  musicFadeTimer_.reset();
  FadeMusicVolume(1, kRestoreSeconds);
  FadeSFXVolume(1, kRestoreSeconds);
}

}  // namespace orvessa::level
