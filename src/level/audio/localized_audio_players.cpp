#include "level/audio/localized_audio_players.h"

#include "catalog/audio/audio_localization_manager.h"
#include "level/audio/sound_chance.h"
#include "platform/core/strings.h"

namespace orvessa::level {
namespace {

using catalog::AudioLocalizationManager;

void Speak(const std::string& key, float volume, AudioLocalizationManager::OnLoad onLoad = nullptr) {
  if (const auto voice = AudioLocalizationManager::Instance()) {
    voice->PlayVoiceOver(key, true, AudioLocalizationManager::WaitForFinishDefault, volume, std::move(onLoad));
  }
}

}  // namespace

void PlayLocalizedAudioClipComponent::OnEnable() { Speak(path, volume); }

void PlayRandomLocalizedAudioClipComponent::OnEnable() {
  if (paths.empty()) return;
  Speak(SoundChance().Pick(paths), volume, [fallback = fallbackPath, volume = volume](AudioClipPtr clip) {
    if (!clip && !IsBlank(fallback)) Speak(fallback, volume);
  });
}

}  // namespace orvessa::level
