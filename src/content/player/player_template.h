#pragma once

#include "player/core/player_character_controller.h"

namespace orvessa::content {

/// Makes `root` the player: the astronaut with body, meters and movement tuned for play. Its origin is at the soles.
/// Games adjust the controller afterwards; oxygen, for one, starts paused.
void BuildPlayer(SceneObject& root);

/// Adds the player to a level that is still being built, as the child "Player". Cameras follow
/// `playerGroundBehaviour.followTarget`.
player::PlayerCharacterController& AddPlayer(SceneObject& levelRoot);

}  // namespace orvessa::content
