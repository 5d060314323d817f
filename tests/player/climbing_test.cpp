/*
 * Sends a player up a low wall and checks how the climb can end, by the exact list of events
 * raised: over the top, by letting go, by spent stamina, on a surface that cannot be climbed or
 * with the loss of the wall. Most tests begin with the same short climb, which leaves W held, so a
 * test that wants the player to let go releases it itself. The last two call the climb controller
 * directly.
 */
#include "input/character/climbable_wall.h"
#include "support/player_test.h"

namespace orvessa::player {
namespace {

using testing::ElementsAre;

/// A wall 4 m high, right in front of the player.
struct ClimbingTest : test::PlayerTest<> {
  ClimbingTest() {
    test::AddFloor();
    // The front face is at z = 3.5 - 3 = 0.5, half a metre from the origin.
    wall = test::AddBlock({0, 2, 3.5f}, {20, 4, 6}).Object();
    wall->Add<input::ClimbableWall>();
    Spawn();
    Watch<StartClimbingEvent, EndClimbingEvent, ClimbingReachTopEvent, ClimbingDropPlayerInputEvent,
          ClimbingDropStaminaEndedEvent, ClimbingFallOffDisabled>();
  }
  PlayerClimbController& Climb() const { return Ground().climbController; }
  void ClimbAWhile() {
    Hold(Key::F, 0.1);
    Press(Key::W);
    RunFor(0.5);
  }

  Ref<SceneObject> wall;
};

TEST_F(ClimbingTest, GetsOverTheTopInASecondOneUpAndOneForward) {
  ClimbAWhile();
  ASSERT_TRUE(RunUntil([&] { return Climb().state == PlayerClimbController::State::MovingToPeak; }));
  Release(Key::W);
  const Vector3 edge = Position();
  const double start = Time::Game();
  ASSERT_TRUE(RunUntil([&] { return !Climb().IsClimbing(); }));
  EXPECT_NEAR(Time::Game() - start, 1, 0.02);
  EXPECT_LT(Distance(Position(), edge + Vector3{0, 1, 1}), 0.01f);
  RunFor(2);
  EXPECT_NEAR(Position().y, 4.15f, 0.02);
  EXPECT_THAT(events, ElementsAre("StartClimbingEvent", "EndClimbingEvent", "ClimbingReachTopEvent"));
}

TEST_F(ClimbingTest, LettingGoDropsThePlayer) {
  ClimbAWhile();
  Release(Key::W);
  RunFor(3);
  EXPECT_LT(Position().y, 0.35f);
  EXPECT_THAT(events, ElementsAre("StartClimbingEvent", "EndClimbingEvent", "ClimbingDropPlayerInputEvent"));
}

TEST_F(ClimbingTest, InRestModeThePlayerHoldsOnUntilTheStaminaIsGone) {
  Climb().canFallOff = false;
  Climb().staminaConsumption = 25;
  ClimbAWhile();
  Release(Key::W);
  RunFor(3);
  EXPECT_GT(Position().y, 1.5f);
  RunFor(1);
  EXPECT_THAT(events, ElementsAre("StartClimbingEvent", "ClimbingFallOffDisabled", "EndClimbingEvent",
                                  "ClimbingDropStaminaEndedEvent"));
}

TEST_F(ClimbingTest, AClimbEndsOnSmoothRockAndWithItsWall) {
  // Covers the wall from y = 3 to 4 and stands 1 cm before it, at z = 0.49, with no ClimbableWall
  // of its own.
  test::AddBlock({0, 3.5f, 3.49f}, {20, 1, 6});
  ClimbAWhile();
  RunFor(3);
  EXPECT_THAT(events, ElementsAre("StartClimbingEvent", "EndClimbingEvent"));
  events.clear();
  Hold(Key::F, 0.2);
  // W is still held from the first climb, so it is the loss of the wall that ends this one.
  wall->DestroyNow();
  RunFor(0.2);
  EXPECT_THAT(events, ElementsAre("StartClimbingEvent", "EndClimbingEvent"));
}

TEST_F(ClimbingTest, PullingHandsDropGritFromTheWall) {
  RunFor(1);
  EXPECT_FALSE(Scene::FindObject("Effect"));
  ClimbAWhile();
  EXPECT_TRUE(Scene::FindObject("Effect"));
}

TEST_F(ClimbingTest, TheStartGestureCountsOnlyAtAWall) {
  // The player's own updates could call the controller too; with them off, the gesture below is
  // the one input it gets.
  hero->SetEnabled(false);
  const auto gesture = [&] {
    for (int i = 0; i < 5; ++i, Step()) {
      Climb().ClimbIfPossible(nullptr, {.isStartClimbing = true}, Ground(), hero->Object(), Time::Delta());
    }
  };
  hero->Object().SetPosition({0, 0, -5});
  gesture();
  EXPECT_TRUE(events.empty());
  hero->Object().SetPosition({});
  gesture();
  EXPECT_THAT(events, ElementsAre("StartClimbingEvent"));
}

TEST_F(ClimbingTest, TheModeShapesTheStep) {
  using enum PlayerClimbController::ClimbMode;
  // Free climbing scales the sideways part by 1.5, from 0.5 to 0.75. A single direction keeps the
  // larger axis, and 0.5 against 0.45 is too close to call, so nothing moves.
  const struct {
    PlayerClimbController::ClimbMode mode;
    Vector3 input, step;
  } cases[] = {{UpOnly, {0.5f, 0.2f, 0}, {0, 0.2f, 0}},
               {FreeClimb, {0.5f, 0.2f, 0}, {0.75f, 0.2f, 0}},
               {SingleDirection, {-0.5f, 0.2f, 0}, {-0.75f, 0, 0}},
               {SingleDirection, {0.1f, -0.4f, 0}, {0, -0.4f, 0}},
               {SingleDirection, {0.5f, 0.45f, 0}, {}}};
  for (const auto& [mode, input, step] : cases) {
    Climb().climbMode = mode;
    EXPECT_TRUE(Approximately(Climb().GetStep(input, hero->Object()), step)) << input.x << ", " << input.y;
  }
}

}  // namespace
}  // namespace orvessa::player
