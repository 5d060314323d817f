/*
 * Maps the level's events to configured sounds, then plays an event's sound at once or queues it
 * until its delay has run out. Effects and spoken lines share one way out, where a spoken line is
 * skipped while the time of the last one is still running down.
 */
#include "level/ui/feedback/sound_events_feedback.h"

#include "catalog/audio/audio_localization_manager.h"
#include "level/audio/sound_chance.h"
#include "level/focus/focus_level_controller.h"
#include "player/core/player_events_tracking_system.h"

namespace orvessa::level {

void SoundEventsFeedback::SetEventsForLevel(const std::vector<player::AvailableEvent>& events) {
  for (const player::AvailableEvent event : events) {
    eventToSound_[event] = At(configuration.soundQues, static_cast<int>(event));
  }
}

void SoundEventsFeedback::Play(player::AvailableEvent event) {
  const auto entry = eventToSound_.find(event);
  if (entry == eventToSound_.end()) return;
  const SoundQueForEvent& sound = entry->second;
  if (sound.disabledOnFocus && FocusLevelController::IsRunningFocusLevel()) return;
  // Leaving on an empty list also ensures that `PlayNow` has a key to pick, now or after a delay.
  if (sound.clipPaths.empty() || player::PlayerEventsTrackingSystem::HasEvent(sound.disablingEvent)) return;
  if (SoundChance().Value() > sound.chance) return;
  if (sound.delay > 0) {
    // The queue holds a copy, so counting down leaves the mapped delay whole for the next time.
    delayedSoundQues_.push_back(sound);
  } else {
    PlayNow(sound);
  }
}

void SoundEventsFeedback::OnUpdate() {
  for (SoundQueForEvent& sound : delayedSoundQues_) {
    sound.delay -= Time::Delta();
    if (sound.delay <= 0) PlayNow(sound);
  }
  // Uses the same test as the loop above, so what has just played is removed and cannot play
  // twice.
  std::erase_if(delayedSoundQues_, [](const SoundQueForEvent& sound) { return sound.delay <= 0; });
  if (currentClipTimeRemain_ > 0) currentClipTimeRemain_ -= Time::Delta();
}

void SoundEventsFeedback::PlayNow(const SoundQueForEvent& sound) {
  using Audio = catalog::AudioLocalizationManager;
  const auto audio = Audio::Instance();
  if (!audio) return;
  const std::string& key = SoundChance().Pick(sound.clipPaths);
  if (!sound.localize) {
    audio->PlaySFX(key, sound.volume);
  } else if (currentClipTimeRemain_ <= 0) {
    audio->PlayVoiceOver(key, true, Audio::WaitForFinishDefault, sound.volume, [self = Ref(this)](AudioClipPtr clip) {
      // A null clip sets 0, which lets the next line play.
      if (self) self->currentClipTimeRemain_ = clip ? clip->Length() : 0;
    });
  }
}

}  // namespace orvessa::level
