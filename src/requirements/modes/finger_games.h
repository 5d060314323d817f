#pragma once

#include "player/modes/grid_movement_behaviour.h"
#include "player/modes/side_scroll_controller.h"
#include "requirements/requirement.h"

/// What level scripts set on the side-scroll and grid behaviours.
namespace orvessa::requirements {

/// For its mission, the player runs and jumps along a course seen from the side, with this controller's tuning.
class SetSideScrollModifier : public ObjectiveRequirement, public RequirementBasedModifier {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef controller;
  player::PlayerSideScrollController sideScrollController;

  void OnStart() override;
};

/// For its mission, the player hops over a grid, with this controller's tuning.
class SetGridMovementModifier : public ObjectiveRequirement, public RequirementBasedModifier {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef controller;
  player::GridMovementController movementController;

  void OnStart() override;
};

/// The ways in which the grid player may hop from now on.
class SetGridAllowedDirections : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::GridPuzzle;

  PlayerRef player;
  player::GridMovementInput::AllowedDirections allowedDirections;

  void OnStart() override;
};

/// Holds the side-scroller in a lesson of one move: it leaves only by the allowed jump or dive. Does nothing while
/// the player is not side-scrolling.
class SetSideScrollerTutorialState : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::SideJump;

  PlayerRef controller;
  bool allowMovement = false, allowJump = false, allowDive = false;
  int maxJumpsOnStart = 2, maxJumpsOnEnd = 2;

  void OnStart() override;
};

}  // namespace orvessa::requirements
