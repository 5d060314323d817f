/*
 * Turns the hit events of a frame into an increment, then ignores further hits until the minimum
 * time has passed.
 */
#include "missions/metrics/measures/count_collisions_metric.h"

#include "player/core/player_events.h"

namespace orvessa::missions {

void CountCollisionsMetric::OnUpdate() {
  timeToNextCollision_ -= Time::Delta();
  if (timeToNextCollision_ > 0) return;
  if (const auto value = ValueOfThisFramesHit()) {
    Increment(*value);
    timeToNextCollision_ = config_.minTimeBetweenCollisions;
  }
}

std::optional<int> CountCollisionsMetric::ValueOfThisFramesHit() const {
  using Bus = player::PlayerEventsTrackingSystem;
  // Tested first, so a frame with both kinds of hit counts `obstacleValue` alone.
  if (Bus::HasEvent<player::PlayerHitByObstacleEvent>()) return config_.obstacleValue;
  const auto* hit = Bus::GetEvent<player::PlayerHitMarkedCollider>();
  // Types A and B against a configured A leave only A, which differs from the hit's own types, so
  // it does not count.
  if (hit && !hit->IsExit() && (hit->ColliderTypes & config_.colliderTypes) == hit->ColliderTypes) {
    return config_.colliderValue;
  }
  return std::nullopt;
}

}  // namespace orvessa::missions
