/*
 * Asks the monitored patterns in a fixed order each frame; they read the player's event bus and
 * keep their own counts or flags between frames. The first one that is ready fires, then all are
 * reset and the pass ends, so those behind it are not updated in that frame.
 */
#include "player/modes/grid_movement_events_monitor.h"

#include "player/core/player_events.h"

namespace orvessa::player {
namespace {

using Bus = PlayerEventsTrackingSystem;

}  // namespace

// The order matters: a fall into the water can make both the missed platform and the hit ready,
// and the hit's reset would wipe out the missed platform if it came first.
std::vector<GridMovementEventsMonitor::MonitoredEvent*> GridMovementEventsMonitor::Events() {
  return {&missedMovingPlatformEvent, &successiveJumpsEvent, &wasHitEvent, &inOutDangerAreaEvent,
          &movingPlatformToMovingPlatformEvent};
}

void GridMovementEventsMonitor::OnFrame() {
  const std::vector<MonitoredEvent*> events = Events();
  for (MonitoredEvent* event : events) {
    event->Update(Time::Delta());
    if (!event->ShouldFire()) continue;
    event->Fire();
    for (MonitoredEvent* other : events) other->Reset();
    return;
  }
}

// The time limit is checked before the landing: with `maxDuration` at 4, a landing 4.1 seconds
// after the last one clears the count and is not counted itself.
void GridMovementEventsMonitor::SuccessiveJumpsEvent::Update(float deltaTime) {
  elapsedTime += deltaTime;
  if (elapsedTime > maxDuration) {
    successiveJumps = 0;
    elapsedTime = 0;
  } else if (Bus::HasEvent<PlayerLandedOnGridPlatform>()) {
    successiveJumps += 1;
    elapsedTime = 0;
  }
}

void GridMovementEventsMonitor::SuccessiveJumpsEvent::Fire() { Bus::AddEvent<PlayerManagedSuccessiveGridMoves>(); }

void GridMovementEventsMonitor::WasHitEvent::Update(float) {
  if (Bus::HasEvent<PlayerHitByObstacleEvent>() || Bus::HasEvent<PlayerFellIntoWaterEvent>()) wasHit = true;
}

void GridMovementEventsMonitor::InOutDangerAreaEvent::Update(float) {
  if (Bus::HasEvent<PlayerInMovingObstacleArea>()) inAreas += 1;
  if (Bus::HasEvent<PlayerOutOfMovingObstacleArea>()) outAreas += 1;
}

void GridMovementEventsMonitor::InOutDangerAreaEvent::Fire() { Bus::AddEvent<PlayerGotOutOfDangerArea>(); }

// `Reset` leaves `addCount` alone, so the landing that fired outlives it: two moving platforms
// bring `count` to 2, firing sets `addCount` to 1, the reset clears `count`, and the next update
// starts from 1. One more moving platform then makes a new pair.
void GridMovementEventsMonitor::MovingPlatformToMovingPlatformEvent::Update(float) {
  count += addCount;
  addCount = 0;
  if (const auto* landing = Bus::GetEvent<PlayerLandedOnGridPlatform>()) {
    count = landing->type == world::GridPlatform::GridPlatformType::Moving ? count + 1 : 0;
  }
}

void GridMovementEventsMonitor::MovingPlatformToMovingPlatformEvent::Fire() {
  Bus::AddEvent<PlayerJumpedBetweenMovingPlatforms>();
  addCount += 1;
}

void GridMovementEventsMonitor::MissedMovingPlatformEvent::Update(float) {
  if (Bus::HasEvent<PlayerInMovingPlatformArea>()) midAirInMovingPlatformArea = true;
  if (Bus::HasEvent<PlayerOutOfMovingPlatformArea>()) midAirOutOfMovingPlatformArea = true;
  const bool landed = Bus::HasEvent<PlayerLandedOnGridPlatform>();
  // A landing wins over a fall seen in the same frame.
  if (landed) {
    midAirInMovingPlatformArea = midAirOutOfMovingPlatformArea = shouldFire = false;
  } else if ((midAirInMovingPlatformArea || midAirOutOfMovingPlatformArea) &&
             Bus::HasEvent<PlayerFellIntoWaterEvent>()) {
    shouldFire = true;
  }
}

void GridMovementEventsMonitor::MissedMovingPlatformEvent::Fire() { Bus::AddEvent<PlayerMissedMovingPlatform>(); }

}  // namespace orvessa::player
