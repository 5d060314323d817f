/*
 * Checks that modifiers in a level script pass their tuning to the hero's side-scroll and grid
 * behaviours, and that script steps can hold the hero still. Each test builds its script in Play
 * and then reads the behaviour back from the hero. A closing test::Gate keeps the mission from
 * ending while that happens.
 */
#include "requirements/modes/finger_games.h"
#include "player/modes/side_scroll_states.h"
#include "requirements/player/player_control.h"
#include "support/mission_test.h"

namespace orvessa::requirements {
namespace {

using missions::MissionBuilder;
using FingerGamesTest = test::MissionTest;

TEST_F(FingerGamesTest, TheSideScrollerTakesTheLevelsTuningAndRunsOnlyOnceReleased) {
  test::Gate* gate = nullptr;
  Play([&](MissionBuilder& script) {
    // Set on the modifier in the script. The check further down reads it from the hero's own
    // behaviour, so the value has to be carried over.
    script.Throughout<SetSideScrollModifier>().sideScrollController.movementPower = 4;
    auto& hold = script.Then<DisablePlayerMovement>();
    hold.disableTurn = hold.disableWings = false;
    // Runs alongside the hold and keeps that step going until the test opens it.
    gate = &script.With<test::Gate>();
    script.Then<test::Gate>();
  });
  auto* side = hero->GetCurrentBehaviour<player::SideScrollBehaviour>();
  ASSERT_TRUE(side);
  EXPECT_EQ(side->sideScrollController.movementPower, 4);
  // Facing 90 degrees about y turns the hero towards +x, so progress can be read from x alone.
  hero->Object().SetEulerAngles({0, 90, 0});
  const float start = hero->Object().Position().x;
  RunFor(1);
  EXPECT_NEAR(hero->Object().Position().x, start, 1e-3);
  // Ends the held step, and with it the block on movement. The hero must then cover more than 3
  // units in 1.5 seconds.
  gate->isOpen = true;
  RunFor(1.5);
  EXPECT_GT(hero->Object().Position().x, start + 3);
}

TEST_F(FingerGamesTest, TheTutorialHoldsTheSideScroller) {
  Play([&](MissionBuilder& script) {
    script.Throughout<SetSideScrollModifier>();
    script.Then<SetSideScrollerTutorialState>().allowJump = true;
    script.Then<test::Gate>();
  });
  const auto state = hero->sideScrollBehaviour.State();
  // The cast yields null for any other state, so this checks which state is active.
  EXPECT_TRUE(dynamic_cast<player::PlayerSideScrollerTutorialState*>(state.get()));
  // allowJump in the tutorial leaves two jumps available, even though walking is held.
  EXPECT_EQ(hero->sideScrollBehaviour.sideScrollController.maxJumps, 2);
  hero->Object().SetEulerAngles({0, 90, 0});
  const Vector3 start = hero->Object().Position();
  RunFor(1);
  EXPECT_NEAR(hero->Object().Position().x, start.x, 1e-3);  // no movement allowed
}

TEST_F(FingerGamesTest, TheGridTakesTheLevelsTuningAndDirections) {
  Play([&](MissionBuilder& script) {
    auto& grid = script.Throughout<SetGridMovementModifier>();
    grid.movementController.stepTime = 0.6f;
    // Switches off one direction. The others must keep their values, which the check of forward
    // confirms.
    script.Then<SetGridAllowedDirections>().allowedDirections.backwards = false;
    // Not side-scrolling: nothing to teach.
    script.Then<SetSideScrollerTutorialState>();
    script.Then<test::Gate>();
  });
  auto* grid = hero->GetCurrentBehaviour<player::GridMovementBehaviour>();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->movementController.stepTime, 0.6f);
  EXPECT_FALSE(grid->input.allowedDirections.backwards);
  EXPECT_TRUE(grid->input.allowedDirections.forward);
}

}  // namespace
}  // namespace orvessa::requirements
