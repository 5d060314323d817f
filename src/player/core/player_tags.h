#pragma once

#include "input/character/collectable_type.h"
#include "level/session/tags_container.h"
#include "platform/core/ordered_map.h"
#include "platform/math/vector.h"
#include "platform/scene/ref.h"

namespace orvessa::world {
class CollectableItem;
}

namespace orvessa::player {

class Carriable;
class GridMovementBehaviour;
class IPlayerController;
class SideScrollBehaviour;

/// Base of the facts that hold for one player. A tag's `time` is in seconds left, counted down by its reader.
struct PlayerTag {};
using PlayerTags = level::TagsContainer<PlayerTag>;

/// The device's own player, as against a bot.
struct IsLocalPlayerTag : PlayerTag {};
struct UseLeftHandForSpaceflight : PlayerTag {};
struct UseSurfboardMovements : PlayerTag {};

// Control.

/// The player stands still and its meters rest.
struct DisableForTime : PlayerTag {
  float time = 0;
};
/// Gestures and keys do nothing, but the player still falls.
struct DisableInput : PlayerTag {};
struct StopForwardMovementForTime : PlayerTag {
  float time = 0;
};
/// The wings stay shut.
struct WingsFlapCooldown : PlayerTag {
  float time = 0;
};
struct ShowHandsExpansionTag : PlayerTag {};
struct IsInShakeMode : PlayerTag {};
/// A landing target is moving the player.
struct IsAutoLanding : PlayerTag {};
/// The player runs and jumps along a course seen from the side.
struct PlayerSideScrollerTag : PlayerTag {
  SideScrollBehaviour* behaviour = nullptr;
};
/// The player hops over a grid.
struct PlayerGridMovementTag : PlayerTag {
  GridMovementBehaviour* behaviour = nullptr;
};

// Belongings and goals.

struct CarryPackTag : PlayerTag {
  Ref<Carriable> current;
};

/// How many of each kind the player holds, in the order of first collection.
struct CollectablesContainer : PlayerTag {
  OrderedMap<input::CollectableType, int> map;
};

/// What the player should reach next.
struct NextTargetTag : PlayerTag {
  Ref<world::CollectableItem> target;

  /// Tags the player, and announces the target on the event bus.
  static void SetNextTargetForPlayer(IPlayerController& player, Ref<world::CollectableItem> target);
};

/// The player has failed the level.
struct RestartLevelTag : PlayerTag {
  enum class Reason { FellIntoLava, NoMoreHealth };
  Reason reason = Reason::FellIntoLava;
};
struct ReachedFinishLineTag : PlayerTag {};
struct FinishLineCrossedTag : PlayerTag {};

// Surroundings.

struct InAirFlowTag : PlayerTag {};
struct InGeyserTag : PlayerTag {};
/// Lava is throwing the player up.
struct HitByLavePlayerTag : PlayerTag {
  float effectTime = 0;
};
struct FellIntoTheLava : PlayerTag {};
struct FellIntoTheWater : PlayerTag {};

// Racing.

struct RaceLapsData : PlayerTag {
  int requiredLaps = 0, trackCheckpointCount = 0;
  int laps = 0, checkpoint = 0, position = 0;
  float time = 0;  ///< Raced so far.
  bool isFinsihed = false;

  /// 0..1; 1 for a race without checkpoints.
  float GetRaceProgress() const;
};
struct UseAutoPilotData : PlayerTag {
  float time = 0;
};
/// Which way the course runs where the player is.
struct CourseForwardIndication : PlayerTag {
  Vector3 forward;
};

}  // namespace orvessa::player
