/*
 * Publishes a player's next target and computes progress in a race.
 */
#include "player/core/player_tags.h"

#include "player/core/player_controller.h"
#include "player/core/player_events.h"

namespace orvessa::player {

void NextTargetTag::SetNextTargetForPlayer(IPlayerController& player, Ref<world::CollectableItem> target) {
  PlayerEventsTrackingSystem::AddEvent(NextTargetForPlayerAvailableEvent{.target = target});
  player.AddTag(NextTargetTag{.target = target});
}

float RaceLapsData::GetRaceProgress() const {
  const int total = requiredLaps * trackCheckpointCount;
  if (total < 1) return 1;
  // With 3 laps of 4 checkpoints, one lap and 2 checkpoints done give 6 / 12 = 0.5. The clamp
  // holds 1 when more is counted than required.
  return Clamp01(static_cast<float>(checkpoint + trackCheckpointCount * laps) / static_cast<float>(total));
}

}  // namespace orvessa::player
