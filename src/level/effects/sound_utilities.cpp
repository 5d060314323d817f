#include "level/effects/sound_utilities.h"

#include "level/audio/sound_chance.h"

namespace orvessa::level {

void AudioListenerDistanceAdjuster::OnFrame() {
  const auto source = Object().Find<AudioSource>();
  const auto listener = AudioListener::Current();
  if (!source || !listener) return;

  const float distance = Distance(listener->Object().TransformPoint(offset), Object().Position());
  const float nearness =
      minDistance == maxDistance ? distance <= maxDistance : 1 - InverseLerp(minDistance, maxDistance, distance);
  source->volume = nearness * nearness * maxVolume;
  PlayWhileAudible(*source);
}

void AnimateAudioSourceVolume::Restart() {
  SetEnabled(true);
  Object().Get<AudioSource>().volume = startVolume;
  elapsedTime_ = 0;
}

void AnimateAudioSourceVolume::OnFrame() {
  float& volume = Object().Get<AudioSource>().volume;
  if ((elapsedTime_ += Time::Delta()) > time) {
    volume = targetVolume;
    SetEnabled(false);
  } else if (time > 0) {
    volume += (targetVolume - startVolume) * Time::Delta() / time;
  }
}

void PlayAudioSourceOnEnable::OnEnable() {
  elapsedTime_ = 0;
  source_ = Object().Find<AudioSource>();
  if (source_) source_->Play();
}

void PlayAudioSourceOnEnable::OnFrame() {
  elapsedTime_ += Time::Delta();
  if (source_ && pauseAfterTime > 0 && elapsedTime_ > pauseAfterTime) source_->Stop();
}

void RandomAudioPicker::OnEnable() {
  if (playOnAwake) PlayRandomSound();
}

void RandomAudioPicker::PlayRandomSound() {
  auto& source = Object().Get<AudioSource>();
  source.clip = clips.empty() ? nullptr : SoundChance().Pick(clips);
  source.Play();
}

}  // namespace orvessa::level
