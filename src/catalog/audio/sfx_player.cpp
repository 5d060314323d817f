/*
 * Plays the tap or rattle clip through AudioLocalizationManager; other effect values, or a missing
 * manager, give no sound, and a volume of 0 counts as given.
 */
#include "catalog/audio/sfx_player.h"

#include "catalog/audio/audio_localization_manager.h"

namespace orvessa::catalog {

void SfxPlayer::Play(SfxEffect effect, float volume) const {
  if (effect != SfxEffect::UI_BUTTON_TAP && effect != SfxEffect::UI_BUTTON_RATTLE) return;
  const EffectDefinition& definition = effect == SfxEffect::UI_BUTTON_TAP ? buttonTap : buttonRattle;
  if (const auto audio = AudioLocalizationManager::Instance()) {
    audio->PlaySFX(definition.clip, volume < 0 ? definition.volume : volume);
  }
}

}  // namespace orvessa::catalog
