/*
 * Hands level settings to the player as each requirement starts; the two that switch the mode
 * store their tuning first, so that it is in place when the behaviour becomes current.
 */
#include "requirements/modes/finger_games.h"

#include "player/core/player_character_controller.h"
#include "player/modes/side_scroll_states.h"

namespace orvessa::requirements {

void SetSideScrollModifier::OnStart() {
  const PlayerRef target = LevelPlayer(controller);
  target->sideScrollBehaviour.sideScrollController = sideScrollController;
  target->SetPlayerBehaviour(&target->sideScrollBehaviour);
}

void SetGridMovementModifier::OnStart() {
  const PlayerRef target = LevelPlayer(controller);
  target->gridMovementBehaviour.movementController = movementController;
  target->SetPlayerBehaviour(&target->gridMovementBehaviour);
}

// Written whether or not the grid behaviour is the current one, and not taken back here.
void SetGridAllowedDirections::OnStart() {
  LevelPlayer(player)->gridMovementBehaviour.input.allowedDirections = allowedDirections;
}

void SetSideScrollerTutorialState::OnStart() {
  auto* side = LevelPlayer(controller)->GetCurrentBehaviour<player::SideScrollBehaviour>();
  // Empty unless the side-scroll behaviour is current, so that mode has to be set before this
  // starts.
  if (!side) return;
  auto tutorial = std::make_shared<player::PlayerSideScrollerTutorialState>();
  tutorial->canMove = allowMovement;
  tutorial->canJump = allowJump;
  tutorial->canDive = allowDive;
  tutorial->numberOfJumpsOnStart = maxJumpsOnStart;
  tutorial->numberOfJumpsOnEnd = maxJumpsOnEnd;
  side->ChangeState(tutorial, true);
}

}  // namespace orvessa::requirements
