/*
 * Declares the plain structs that travel over the player's event bus. A publisher passes one to
 * PlayerEventsTrackingSystem::AddEvent, which keeps it in a std::any until readers poll for it in
 * the next frame's hooks. The type itself is the message and the members are just its payload.
 * Lookup matches the exact type, so an event derived from another one here would not be found by
 * asking for its base. Some of these types can also be polled through an AvailableEvent value, by
 * way of the switch in PlayerEventsTrackingSystem::HasEvent.
 */
#pragma once

#include <string>

#include "input/character/collectable_type.h"
#include "platform/physics/collider.h"
#include "player/core/player_events_tracking_system.h"
#include "world/builders/grid/grid_platform.h"
#include "world/objects/marked_collider.h"
#include "world/scene/damage_dealer_type.h"

namespace orvessa::world {
// A declaration is enough here because the events hold the item through Ref; code that reads into
// a target needs the full type.
class CollectableItem;
}

/// Everything that is published on the player's event bus.
namespace orvessa::player {

// Climbing.

struct StartClimbingEvent : BasePlayerEvent {};
struct EndClimbingEvent : BasePlayerEvent {};
struct ClimbingDropStaminaEndedEvent : BasePlayerEvent {};
struct ClimbingDropPlayerInputEvent : BasePlayerEvent {};
struct ClimbingReachTopEvent : BasePlayerEvent {};
/// The climber stopped moving, and holds on because falling off is switched off.
struct ClimbingFallOffDisabled : BasePlayerEvent {};

// Gliding.

struct StartGlidingEvent : BasePlayerEvent {
  // Stays false when the event is added without arguments, as in AddEvent<StartGlidingEvent>().
  bool midAir = false;
};
struct WingsFlapEvent : BasePlayerEvent {
  bool fromGround = false;
};
struct StartedFallingDownEvent : BasePlayerEvent {};
struct EndedFallingDownEvent : BasePlayerEvent {};
struct LandedOnGroundEvent : BasePlayerEvent {};
struct WrongLandingSpotEvent : BasePlayerEvent {
  // The value carries its own sign: PlayerScore::AddPoints(-5) lowers the score by 5, while
  // ReducePoints(-5) would raise it by 5.
  int scoreReduction = 0;  ///< Negative.
  Vector3 position;        ///< Where to show it.
};
struct CorrectLandingSpotEvent : BasePlayerEvent {};
struct AutoLandingStart : BasePlayerEvent {};
struct PlayerStartShakingEvent : BasePlayerEvent {};

// Oxygen.

struct PlayerLowOxygenEvent : BasePlayerEvent {};
struct PlayerIgnoreLowOxygenEvent : BasePlayerEvent {};
struct OxygenTankDropEvent : BasePlayerEvent {};
struct IgnoreOxygenTankDropEvent : BasePlayerEvent {};
struct CollectedOxygenDropEvent : BasePlayerEvent {};

// Collecting.

struct PlayerCollectedItemEvent : BasePlayerEvent {
  // Defaults to a real kind, so an event published without setting it reads as a Shape and not as
  // unknown.
  input::CollectableType collectableType = input::CollectableType::Shape;
  int score = 0;
  Vector3 position;
};
struct PlayerCollectedStarEvent : BasePlayerEvent {};
struct CollectedMineral1Event : BasePlayerEvent {};
struct CollectedMineral2Event : BasePlayerEvent {};
struct CollectedMineral3Event : BasePlayerEvent {};
struct CollectedBadItemEvent : BasePlayerEvent {};
struct PlayerCollectedShapeEvent : BasePlayerEvent {};
struct NextTargetForPlayerAvailableEvent : BasePlayerEvent {
  // NextTargetTag::SetNextTargetForPlayer fills this with the same target that it stores in the
  // player's tag. The event can be polled for one frame; the tag is the place to look the target
  // up afterwards.
  Ref<world::CollectableItem> target;
};
struct PlayerCollectedCurrentTargetEvent : BasePlayerEvent {
  Ref<world::CollectableItem> target;
};
struct PlayerNearCollectibleEvent : BasePlayerEvent {
  input::CollectableType type = input::CollectableType::Shape;
};

// Delivering.

struct PlayerPickedUpFlower : BasePlayerEvent {};
struct PlayerHasMoreFlowersToCollect : BasePlayerEvent {};
struct PlayerCorrectPositionUnpack : BasePlayerEvent {};
struct PlayerWrongPositionUnpackAttempt : BasePlayerEvent {};
// Has the same members as WrongLandingSpotEvent but is unrelated to it, so a reader that wants
// both must poll for both.
struct ReducePointsEvent : BasePlayerEvent {
  int scoreReduction = 0;  ///< Negative.
  Vector3 position;        ///< Where to show it.
};

// Hazards.

/// Damage was dealt while all of it is blocked.
struct ShieldMode : BasePlayerEvent {};
struct PlayerHitAsteroidEvent : BasePlayerEvent {};
struct PlayerHitByClimbBombEvent : BasePlayerEvent {};
struct PlayerHitByLavaEvent : BasePlayerEvent {};
struct PlayerFellIntoWaterEvent : BasePlayerEvent {};
struct PlayerDestroyedEnemyEvent : BasePlayerEvent {};
// Polling for PlayerHitByClimbBombEvent does not find one of these, even when type is ClimbBomb.
struct PlayerHitByObstacleEvent : BasePlayerEvent {
  world::DamageDealerType type = world::DamageDealerType::ClimbBomb;
  int scoreToReduce = 0;
  Vector3 position;  ///< The obstacle's.
};

enum class CollisionStatus { Enter, Ongoing, Exit };

// One type covers all three phases of a contact, and several may be on the bus in one frame.
// HasEvent cannot tell the phases apart, and a plain GetEvent returns the earliest whatever its
// status; pass GetEvent a predicate that calls IsEnter, for example, to skip the others.
struct PlayerHitMarkedCollider : BasePlayerEvent {
  CollisionStatus status = CollisionStatus::Enter;
  // The member has the same name as its type, so the type is spelled out in full here.
  world::MarkedCollider::ColliderTypes ColliderTypes = world::MarkedCollider::ColliderTypes::None;
  Collision collision;

  bool IsEnter() const { return status == CollisionStatus::Enter; }
  bool IsOngoing() const { return status == CollisionStatus::Ongoing; }
  bool IsExit() const { return status == CollisionStatus::Exit; }
};

// The level as a whole.

struct PlayerFailedLevelEvent : BasePlayerEvent {};
struct PlayerReachedFinishLineEvent : BasePlayerEvent {};
struct FinishLineCrossedEvent : BasePlayerEvent {};
struct PlayerFinishedTracing : BasePlayerEvent {};
struct SignificantMetricChangeEvent : BasePlayerEvent {
  // The default is Positive, so a publisher of a change for the worse has to set Negative itself.
  enum class Type { Positive, Negative };
  std::string metricId;
  Type type = Type::Positive;
};

// Side-scrolling.

struct PlayerSideJumpEvent : BasePlayerEvent {
  int jumpValue = 0;
};
struct PlayerSideDiveEvent : BasePlayerEvent {};
struct PlayerSideLandedEvent : BasePlayerEvent {};
struct PlayerSideThrustEvent : BasePlayerEvent {};

// Hopping over a grid.

/// Each time the player comes to rest over a platform.
struct PlayerLandedOnGridPlatform : BasePlayerEvent {
  // Defaults to Normal, so leaving it unset looks the same as landing on a normal platform.
  world::GridPlatform::GridPlatformType type = world::GridPlatform::GridPlatformType::Normal;
  Ref<world::GridPlatform> platform;
};
struct PlayerInMovingPlatformArea : BasePlayerEvent {};
struct PlayerOutOfMovingPlatformArea : BasePlayerEvent {};
struct PlayerInMovingObstacleArea : BasePlayerEvent {};
struct PlayerOutOfMovingObstacleArea : BasePlayerEvent {};
struct PlayerJumpedBetweenMovingPlatforms : BasePlayerEvent {};
struct PlayerGotOutOfDangerArea : BasePlayerEvent {};
struct PlayerManagedSuccessiveGridMoves : BasePlayerEvent {};
struct PlayerMissedMovingPlatform : BasePlayerEvent {};
struct PlayerTriggeredInvisibleIslandsPresentation : BasePlayerEvent {
  int amount = 0;  ///< Of objects bound to the switch.
};

/// A description for debugging.
template <std::derived_from<BasePlayerEvent> T>
std::string GetInfo(const T&) {
  // Names the static type T, not the object behind the reference: the base has no virtual
  // functions, so an event passed as BasePlayerEvent is reported as BasePlayerEvent.
  return TypeName(typeid(T));
}
// Being no template, this overload wins over the generic one for its exact type and adds the
// payload. With midAir set, the text is the event's name, a line break and "midAir: True".
inline std::string GetInfo(const StartGlidingEvent& event) {
  return std::string("StartGlidingEvent\nmidAir: ") + (event.midAir ? "True" : "False");
}
inline std::string GetInfo(const WingsFlapEvent& event) {
  return std::string("WingsFlapEvent\nfromGround: ") + (event.fromGround ? "True" : "False");
}

}  // namespace orvessa::player
