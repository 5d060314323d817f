/*
 * Switches abilities of the players' ground behaviour by writing its fields, for one player or for
 * all those found in the scene at that moment.
 */
#include "requirements/modifiers/abilities.h"

#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"

namespace orvessa::requirements {

namespace {

std::vector<PlayerRef> AllPlayers() { return Scene::FindAll<player::PlayerCharacterController>(); }

}  // namespace

// Listed once, so players who appear later are not held.
void AllowMovementOnlyOnGlide::OnStart() { players_ = AllPlayers(); }

void AllowMovementOnlyOnGlide::OnUpdate() {
  for (const PlayerRef& each : players_) {
    auto& ground = each->playerGroundBehaviour;
    const bool grounded = !ground.glideController.IsWingsOpenAndFlying();
    // Stops the player only on the change from free to disabled, so the old flag must be read
    // before it is overwritten.
    if (grounded && !ground.disableMovement) ground.StopMovingOverride(true);
    ground.disableMovement = grounded;
  }
}

// The mission's end sets both flags to false, whatever they were before its start.
void CanTakeOffFromGround::Allow(bool allowed) {
  for (const PlayerRef& each : AllPlayers()) {
    auto& glide = each->playerGroundBehaviour.glideController;
    glide.canTakeOffFromGround = glide.wingsAlwaysOn = allowed;
  }
}

void DisableClimb::OnStart() { LevelPlayer(player)->playerGroundBehaviour.disableClimb = true; }

void DisableClimb::OnEnd() { LevelPlayer(player)->playerGroundBehaviour.disableClimb = false; }

void SetAutoLandWhenPossible::OnStart() {
  for (const PlayerRef& each : AllPlayers()) each->playerGroundBehaviour.glideController.canAutoLand = allowAutoLand;
}

void SetClimbingModeModifier::OnStart() {
  for (const PlayerRef& each : AllPlayers()) each->playerGroundBehaviour.climbController.climbMode = mode;
}

}  // namespace orvessa::requirements
