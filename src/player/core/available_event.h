/*
 * Names the events and settings for feedback in one enum whose values run on from 0 without gaps.
 */
#pragma once

namespace orvessa::player {

/// What feedback can be configured for: events on the bus, and from `UseLeftHand` on, the therapist's settings.
enum class AvailableEvent {
  None,
  WrongLandingSpotEvent,
  CorrectLandingSpotEvent,
  PlayerStartShakingEvent,
  LowOxygenEvent,
  IgnoreLowOxygen,
  OxygenTankDropEvent,
  IgnoreOxygenTankDropEvent,
  CollectedOxygenDropEvent,
  PlayerCollectedStarEvent,
  PlayerHitAsteroidEvent,
  CollectedMineral1Event,
  CollectedMineral2Event,
  CollectedMineral3Event,
  PlayerHitClimbBombEvent,
  PlayerFailedLevelEvent,
  PlayerCorrectPositionUnpack,
  PlayerWrongPositionUnpackAttempt,
  PlayerPickedUpFlower,
  PlayerHasMoreFlowersToCollect,
  PlayerHitByLavaEvent,
  CollectedShape,
  PlayerDestroyedEnemyEvent,
  PlayerFellIntoWaterEvent,
  ShieldModeActivated,
  ClimbingRestHit,
  AutoLanding,
  // The settings start here, so a new bus event belongs above this line, though that shifts the
  // number of each entry after it.
  UseLeftHand,
  UseRightHand,
  ShieldMode,
  AutoLandingMode,
  ShowSequences,
  SpeedLow,
  SpeedMid,
  SpeedFast,
  ClimbingRestMode,
  TouchMode,
};

// Counts `None` as well, and holds only while `TouchMode` comes last: its value is 36, so the
// count is 37.
inline constexpr int kAvailableEventCount = static_cast<int>(AvailableEvent::TouchMode) + 1;

}  // namespace orvessa::player
