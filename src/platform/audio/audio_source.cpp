#include "platform/audio/audio_source.h"

#include <ranges>

#include "platform/audio/voices.h"
#include "platform/scene/enabled_list.h"

namespace orvessa {
namespace {

auto VoicesOf(const AudioSource& source) {
  return Voices::Get().All() |
         std::views::filter([&source](const auto& voice) { return voice->source.Get() == &source && !voice->ended; });
}

}  // namespace

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::Play() {
  if (const auto previous = main_->lock()) previous->ended = true;
  if (clip && IsActiveAndEnabled()) *main_ = Voices::Get().Start({.clip = clip, .source = this});
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled()) return;
  Voices::Get().Start({.clip = std::move(oneShot), .source = this, .isOneShot = true, .volumeScale = volumeScale});
}

void AudioSource::Stop() {
  for (const auto& voice : VoicesOf(*this)) voice->ended = true;
}

void AudioSource::Pause() {
  for (const auto& voice : VoicesOf(*this)) voice->paused = true;
}

void AudioSource::Resume() {
  for (const auto& voice : VoicesOf(*this)) voice->paused = false;
}

bool AudioSource::IsPlaying() const {
  return std::ranges::any_of(VoicesOf(*this), [](const auto& voice) { return !voice->paused; });
}

float AudioSource::Position() const {
  const auto voice = main_->lock();
  return voice && !voice->ended ? static_cast<float>(voice->seconds) : 0;
}

void AudioSource::Seek(float seconds) {
  const auto voice = main_->lock();
  if (!voice) return;
  voice->seconds = Clamp(seconds, 0, voice->clip->Length());
  ++voice->seekCount;
}

void PlayWhileAudible(AudioSource& source) {
  if (source.volume <= 0 && source.IsPlaying()) source.Stop();
  if (source.volume > 0 && !source.IsPlaying()) source.Play();
}

Ref<AudioListener> AudioListener::Current() {
  const auto& listeners = EnabledList<AudioListener>();
  return listeners.empty() ? nullptr : listeners.back();
}

void AudioListener::OnEnable() { EnabledList<AudioListener>().push_back(this); }

void AudioListener::OnDisable() { std::erase(EnabledList<AudioListener>(), this); }

}  // namespace orvessa
