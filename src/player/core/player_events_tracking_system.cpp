/*
 * Implements the double buffer behind the event bus and the lookup by AvailableEvent. AddEvent
 * appends to queuedEvents, and once a frame OnLateFrame turns that queue into events, the list
 * that polling reads. An event can therefore be read any number of times during one frame and is
 * then gone.
 */
#include "player/core/player_events_tracking_system.h"

#include "platform/core/process_state.h"
#include "player/core/player_events.h"

namespace orvessa::player {

// The one meeting point of publishers, readers and the component: the static functions work only
// because each call reaches the same buffers.
PlayerEventsTrackingSystem::EventBuffers& PlayerEventsTrackingSystem::Buffers() { return ProcessState<EventBuffers>(); }

// Events added by later late hooks land in the emptied queue and wait for the next swap. A second
// run in the same frame would lose events, as it would swap the empty queue in and clear the fresh
// ones.
void PlayerEventsTrackingSystem::OnLateFrame() {
  EventBuffers& buffers = Buffers();
  buffers.events.swap(buffers.queuedEvents);
  // Has to follow the swap, when the queue holds the events already polled; clearing first would
  // discard the new ones. Pointers obtained from GetEvent before this dangle afterwards.
  buffers.queuedEvents.clear();
}

bool PlayerEventsTrackingSystem::HasEvent(AvailableEvent event) {
  // A value without a case ends in the default, so PlayerMessageSystem can track it but will not
  // hear it from the bus.
  switch (event) {
    case AvailableEvent::WrongLandingSpotEvent:
      return HasEvent<WrongLandingSpotEvent>();
    case AvailableEvent::CorrectLandingSpotEvent:
      return HasEvent<CorrectLandingSpotEvent>();
    case AvailableEvent::PlayerStartShakingEvent:
      return HasEvent<PlayerStartShakingEvent>();
    case AvailableEvent::LowOxygenEvent:
      return HasEvent<PlayerLowOxygenEvent>();
    case AvailableEvent::IgnoreLowOxygen:
      return HasEvent<PlayerIgnoreLowOxygenEvent>();
    case AvailableEvent::OxygenTankDropEvent:
      return HasEvent<OxygenTankDropEvent>();
    case AvailableEvent::IgnoreOxygenTankDropEvent:
      return HasEvent<IgnoreOxygenTankDropEvent>();
    case AvailableEvent::CollectedOxygenDropEvent:
      return HasEvent<CollectedOxygenDropEvent>();
    case AvailableEvent::PlayerCollectedStarEvent:
      return HasEvent<PlayerCollectedStarEvent>();
    case AvailableEvent::PlayerHitAsteroidEvent:
      return HasEvent<PlayerHitAsteroidEvent>();
    case AvailableEvent::CollectedMineral1Event:
      return HasEvent<CollectedMineral1Event>();
    case AvailableEvent::CollectedMineral2Event:
      return HasEvent<CollectedMineral2Event>();
    case AvailableEvent::CollectedMineral3Event:
      return HasEvent<CollectedMineral3Event>();
    case AvailableEvent::PlayerHitClimbBombEvent:
      return HasEvent<PlayerHitByClimbBombEvent>();
    case AvailableEvent::PlayerFailedLevelEvent:
      return HasEvent<PlayerFailedLevelEvent>();
    case AvailableEvent::PlayerCorrectPositionUnpack:
      return HasEvent<PlayerCorrectPositionUnpack>();
    case AvailableEvent::PlayerWrongPositionUnpackAttempt:
      return HasEvent<PlayerWrongPositionUnpackAttempt>();
    case AvailableEvent::PlayerPickedUpFlower:
      return HasEvent<PlayerPickedUpFlower>();
    case AvailableEvent::PlayerHasMoreFlowersToCollect:
      return HasEvent<PlayerHasMoreFlowersToCollect>();
    case AvailableEvent::PlayerHitByLavaEvent:
      return HasEvent<PlayerHitByLavaEvent>();
    case AvailableEvent::CollectedShape:
      return HasEvent<PlayerCollectedShapeEvent>();
    case AvailableEvent::PlayerDestroyedEnemyEvent:
      return HasEvent<PlayerDestroyedEnemyEvent>();
    case AvailableEvent::PlayerFellIntoWaterEvent:
      return HasEvent<PlayerFellIntoWaterEvent>();
    // This value is the event of blocked damage. AvailableEvent::ShieldMode is the setting; it
    // yields false here and is answered by PlayerMessageSystem::ConfigureExperience.
    case AvailableEvent::ShieldModeActivated:
      return HasEvent<ShieldMode>();
    case AvailableEvent::ClimbingRestHit:
      return HasEvent<ClimbingFallOffDisabled>();
    case AvailableEvent::AutoLanding:
      return HasEvent<AutoLandingStart>();
    default:
      return false;
  }
}

}  // namespace orvessa::player
