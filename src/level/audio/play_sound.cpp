#include "level/audio/play_sound.h"

#include "level/audio/game_audio_manager.h"

namespace orvessa::level {

void PlaySound(const AudioClipPtr& clip, float volume) {
  if (const auto audio = GameAudioManager::Instance()) audio->PlayOneShot(clip, volume);
}

}  // namespace orvessa::level
