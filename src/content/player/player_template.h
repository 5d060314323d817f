#pragma once

#include "player/core/player_character_controller.h"

namespace orvessa::content {

/// Makes `root` the player: the astronaut with body, meters and movement tuned for play. Its origin is at the soles.
/// Games adjust the controller afterwards; oxygen, for one, is off until `oxygenController->SetActive(true)`.
void BuildPlayer(SceneObject& root);

/// Adds the player to a level that is still being built, as the child "Player". Cameras follow
/// `playerGroundBehaviour.followTarget`.
player::PlayerCharacterController& AddPlayer(SceneObject& levelRoot);

/// The flight that the template is tuned for, as a base for a level's own preset.
player::GlideParameters DefaultGlideParameters();

}  // namespace orvessa::content
