/*
 * Holds the frame-by-frame logic of three steps: filling the cliff with its rows, resting on a
 * ledge, and keeping an exhausted player off the wall.
 */
#include "content/games/climbing/climbing_steps.h"

#include "missions/core/voice_over.h"
#include "platform/core/time.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "world/builders/spawner/moving_elements_spawner.h"

namespace orvessa::content {

void SpawnAllRows::OnStart() {
  for (const auto& spawner : spawners) {
    spawner->spawnInterval = 0;
    spawner->shouldSpawn = true;
  }
}

bool SpawnAllRows::IsMet() {
  // Waits for the slowest spawner. Without any spawners it is met at once.
  return std::ranges::all_of(
      spawners, [](const auto& spawner) { return spawner->currentIndex >= std::ssize(spawner->itemBatches); });
}

void SpawnAllRows::OnEnd() {
  for (const auto& spawner : spawners) spawner->shouldSpawn = false;
}

bool CatchBreath::IsMet() {
  return !player->playerGroundBehaviour.climbController.IsClimbing() && player->staminaController->GetFill() >= 1;
}

void RestWhenExhausted::OnUpdate() {
  // The hands need a moment to come off the wall, and stay as they are while climbing is disabled.
  constexpr float kLettingGo = 1;
  if (player::PlayerEventsTrackingSystem::HasEvent<player::ClimbingDropStaminaEndedEvent>()) {
    // A new drop during a rest restarts the clock.
    timeResting_ = 0;
    missions::VoiceOver::Instruct(*this, "events/rest");
  }
  // An empty value means no rest is under way, and disableClimb is then left alone.
  if (!timeResting_) return;
  *timeResting_ += Time::Delta();
  // Must come before the next line: an empty optional compares as less than any number, so
  // clearing it also allows climbing again in the same frame.
  if (player->staminaController->GetFill() >= 1) timeResting_.reset();
  player->playerGroundBehaviour.disableClimb = timeResting_ > kLettingGo;
}

}  // namespace orvessa::content
