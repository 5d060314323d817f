/*
 * Drives music and voice for an objective: one requirement switches the music at its start, and
 * two watch an object or the player on each update, with a flag that remembers what came before.
 */
#include "requirements/staging/sounds.h"

#include "missions/core/voice_over.h"
#include "player/core/player_character_controller.h"
#include "world/scene/background_music_player.h"

namespace orvessa::requirements {

void BackgroundMusicPlayerInvoker::OnStart() {
  if (volume > 0) player->volume = volume;
  playEnd ? player->PlayEnd() : player->PlayLoop(playIndex);
}

void ChangeBackgroundTrackOnPlayerHeight::OnUpdate() {
  if (didPlay_ || pawn->Position().y <= targetHeight->Position().y) return;
  didPlay_ = true;
  musicPlayer->PlayLoop(playIndex);
}

void PlaySoundWhenGrounded::OnUpdate() {
  const bool isFalling = LevelPlayer(player)->playerGroundBehaviour.glideController.isFalling;
  // The flag still holds the previous update's isFalling, so this speaks only on the update where
  // a fall ends.
  if (shouldPlay_ && !isFalling) missions::VoiceOver::Instruct(*this, audioPath);
  shouldPlay_ = isFalling;
}

}  // namespace orvessa::requirements
