/*
 * Plays a randomly picked clip on creation, after a delay, on destruction or on request, as the
 * flags say.
 */
#include "level/audio/audio_manager_effect_invoker.h"

#include "level/audio/game_audio_manager.h"
#include "level/audio/sound_chance.h"
#include "platform/animation/tween/tweens.h"

namespace orvessa::level {

void AudioManagerEffectInvoker::PlayManual() {
  const auto audio = GameAudioManager::Instance();
  // The empty test must precede Pick.
  if (!audio || clips.empty() || SoundChance().Value() > chance) return;
  audio->PlayOneShot(SoundChance().Pick(clips), volume);
}

void AudioManagerEffectInvoker::OnCreate() {
  if (HasFlag(ActivationFlag::Awake)) PlayManual();
  // Flags combine: Awake with Delay tries twice, each with its own roll and pick.
  if (HasFlag(ActivationFlag::Delay)) DelayedCall(*this, delay, [this] { PlayManual(); });
}

void AudioManagerEffectInvoker::OnDestroy() {
  if (HasFlag(ActivationFlag::Destroy)) PlayManual();
}

}  // namespace orvessa::level
