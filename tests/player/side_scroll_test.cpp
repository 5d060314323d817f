/*
 * Tests the side-on running mode at two levels. The first group drives the hero's state machine
 * with keys, events and tags, and checks which state is current along with the controller's
 * velocity and jump count. The second calls the movement controller directly on a bare capsule,
 * with no hero or states involved, to check gravity, ground, ceilings and slopes. Many checks sit
 * just before and just after a time limit, so the number of frames stepped matters.
 */
#include "player/modes/side_scroll_states.h"
#include "support/math_matchers.h"
#include "support/player_test.h"
#include "world/builders/side_scroller/side_scroller_platform.h"

namespace orvessa::player {
namespace {

using Bus = PlayerEventsTrackingSystem;

/// The player seen from the side, on a long floor, facing +x.
struct SideScrollTest : test::PlayerTest<> {
  // Permission to move is not given here, so each test starts from a standing player and has to
  // call SetCanMove itself if it wants a run.
  SideScrollTest() {
    test::AddFloor().Object().Add<world::SideScrollerPlatform>().type = world::GroundTypeOption::Ground;
    Spawn();
    hero->Object().SetEulerAngles({0, 90, 0});
    hero->SetPlayerBehaviour(&Side());
    Step(5);
  }
  SideScrollBehaviour& Side() const { return hero->sideScrollBehaviour; }
  PlayerSideScrollController& Controller() const { return Side().sideScrollController; }
  template <class T>
  bool In() const {
    // Holds the state in a local while its type is compared. The match is exact: a type derived
    // from T does not count, and neither does having no state.
    const auto state = Side().State();
    const auto* current = state.get();
    return current && typeid(*current) == typeid(T);
  }
  // Takes two frames, one with the key down and one with it up, so that the next tap counts as a
  // new press.
  void Tap(Key key) {
    Press(key);
    Step();
    Release(key);
    Step();
  }
  /// Runs until the player next stands on the floor.
  void Land() {
    // Waits for take-off first; otherwise a call right after a jump key could find the player
    // still grounded and return at once. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    ASSERT_TRUE(RunUntil([&] { return !Controller().IsGrounded(); }, 1));
    ASSERT_TRUE(RunUntil([&] { return Controller().IsGrounded(); }, 5));
  }
};

TEST_F(SideScrollTest, StandsUntilItMayMoveThenRunsAlongX) {
  RunFor(1);
  EXPECT_TRUE(In<PlayerSideScrollerIdleState>());
  EXPECT_NEAR(Position().x, 0, 1e-3);
  Side().SetCanMove(true);
  RunFor(1);
  EXPECT_TRUE(In<PlayerSideScrollerMovementState>());
  EXPECT_GT(Position().x, 3);
  EXPECT_NEAR(Position().z, 0, 1e-4);
  EXPECT_NEAR(Position().y, 0.1f, 0.02f);
  // Setting it again while running changes nothing; taking it away stands still.
  const auto running = Side().State();
  Side().SetCanMove(true);
  // Compares the state object and not just its type, so a fresh movement state would fail too.
  EXPECT_EQ(Side().State(), running);
  Side().SetCanMove(false);
  EXPECT_TRUE(In<PlayerSideScrollerIdleState>());
}

TEST_F(SideScrollTest, JumpsTwiceBeforeLandingAndNoMore) {
  Side().SetCanMove(true);
  RunFor(0.5);
  std::vector<int> jumps;
  const Subscription watch = FrameLoop::AddSystem(FramePhase::AfterFrameHooks, [&] {
    if (const auto* jump = Bus::GetEvent<PlayerSideJumpEvent>()) jumps.push_back(jump->jumpValue);
  });
  Press(Key::Space);
  Step();
  EXPECT_TRUE(In<PlayerSideScrollerJumpState>());
  // One frame of gravity has already been taken off the take-off speed of 5.
  EXPECT_NEAR(Controller().velocity.y, 5 - 7 * kFrame, 0.01f);
  EXPECT_NEAR(Controller().forwardPower, 1.3f, 1e-6);
  Release(Key::Space);
  Step(10);
  Tap(Key::Space);
  // The third press before landing; the recorded jumps below show that it adds none.
  Tap(Key::Space);
  Land();
  Step(3);
  EXPECT_EQ(jumps, (std::vector<int>{1, 2}));
  EXPECT_EQ(Controller().currentJump, 0);
  EXPECT_TRUE(In<PlayerSideScrollerMovementState>());
}

TEST_F(SideScrollTest, DivesOnlyInTheAirAndRestsASecondAfterLanding) {
  Side().SetCanMove(true);
  RunFor(0.5);
  // On the ground the dive key changes nothing.
  Tap(Key::S);
  EXPECT_TRUE(In<PlayerSideScrollerMovementState>());

  Tap(Key::Space);
  Step(10);
  Press(Key::S);
  Step();
  Release(Key::S);
  EXPECT_TRUE(In<PlayerSideScrollerThrustDownState>());
  EXPECT_FLOAT_EQ(hero->GetJumpPower(), 2);
  EXPECT_LT(Controller().velocity.y, -20);
  // The z component is the forward speed, so the dive goes straight down.
  EXPECT_EQ(Controller().velocity.z, 0);
  ASSERT_TRUE(RunUntil([&] { return Controller().IsGrounded(); }, 2));
  const float x = Position().x;
  // 0.9 s and then 1.1 s after touching down lie on either side of the one-second rest.
  RunFor(0.9);
  EXPECT_TRUE(In<PlayerSideScrollerThrustDownState>());
  EXPECT_NEAR(Position().x, x, 1e-3);
  RunFor(0.2);
  EXPECT_TRUE(In<PlayerSideScrollerMovementState>());
}

TEST_F(SideScrollTest, AHitKnocksBackAndTheRunWaitsTwoSeconds) {
  Side().SetCanMove(true);
  RunFor(0.5);
  Tap(Key::Space);
  Bus::AddEvent<PlayerHitByObstacleEvent>();
  Step(2);
  ASSERT_TRUE(In<PlayerSideScrollerHitState>());
  // This is far above the two jumps that a run allows, and the tap of Space below indeed leaves
  // the state unchanged.
  EXPECT_EQ(Controller().currentJump, 1000);
  const float x = Position().x;
  RunFor(0.5);
  EXPECT_LT(Position().x, x);  // thrown back, against the facing
  Tap(Key::Space);
  EXPECT_TRUE(In<PlayerSideScrollerHitState>());  // no jump until it lands
  // Together with the steps above, this comes to slightly more than two seconds since the hit.
  RunFor(1.5);
  EXPECT_TRUE(In<PlayerSideScrollerMovementState>());
}

TEST_F(SideScrollTest, WaterWinsOverAHitInTheSameFrameAndHoldsUntilLeft) {
  Side().SetCanMove(true);
  RunFor(0.5);
  Bus::AddEvent<PlayerHitByObstacleEvent>();
  Bus::AddEvent<PlayerFellIntoWaterEvent>();
  hero->AddTag<FellIntoTheWater>();
  Step(2);
  ASSERT_TRUE(In<PlayerSideScrollerFellInWaterState>());
  // Three seconds is well past the one-second recovery, so it is the tag that holds the state. The
  // recovery is counted from the tag's removal, which 0.9 s and 1.1 s bracket.
  RunFor(3);
  EXPECT_TRUE(In<PlayerSideScrollerFellInWaterState>());
  hero->RemoveTag<FellIntoTheWater>();
  RunFor(0.9);
  EXPECT_TRUE(In<PlayerSideScrollerFellInWaterState>());
  RunFor(0.2);
  EXPECT_TRUE(In<PlayerSideScrollerMovementState>());
}

TEST_F(SideScrollTest, TheTutorialLetsOnlyItsOwnMoveOut) {
  auto tutorial = std::make_shared<PlayerSideScrollerTutorialState>();
  tutorial->canMove = true;
  tutorial->canDive = true;
  tutorial->numberOfJumpsOnStart = 2;
  tutorial->numberOfJumpsOnEnd = 2;
  Side().ChangeState(tutorial, true);
  EXPECT_EQ(Controller().currentJump, 1);
  // A jump, a hit and the loss of permission to move are tried in turn, and none of them may end
  // the tutorial.
  Tap(Key::Space);
  Bus::AddEvent<PlayerHitByObstacleEvent>();
  Step(2);
  Side().SetCanMove(false);
  EXPECT_TRUE(In<PlayerSideScrollerTutorialState>());

  // In the air, thanks to a bump from outside, a dive leaves it.
  Controller().velocity.y = 5;
  // At a gravity of 7, ten frames take about 1.2 off the upward speed of 5, so the player is still
  // rising when the dive comes.
  Step(10);
  Tap(Key::S);
  EXPECT_TRUE(In<PlayerSideScrollerThrustDownState>());
  EXPECT_EQ(Controller().maxJumps, 2);
}

TEST_F(SideScrollTest, BriefAirtimeOnARunIsNoLanding) {
  Side().SetCanMove(true);
  RunFor(0.5);
  int landings = 0;
  const Subscription watch =
      FrameLoop::AddSystem(FramePhase::AfterFrameHooks, [&] { landings += Bus::HasEvent<PlayerSideLandedEvent>(); });
  // The airtime is 2 * 0.6 / 7. A full jump, at 2 * 5 / 7 or about 1.4 s, does count as a landing.
  Controller().velocity.y = 0.6f;  // about 0.17 s off the ground
  RunFor(0.5);
  EXPECT_EQ(landings, 0);
  Tap(Key::Space);
  Land();
  Step(2);
  EXPECT_EQ(landings, 1);
}

struct SideScrollControllerTest : test::SceneTest {
  SideScrollControllerTest() {
    // The centre is at half the height, which puts the bottom of the capsule at the body's origin.
    body.Add<CapsuleCollider>({.radius = 0.3f, .height = 1.6f, .center = {0, 0.8f, 0}});
    body.SetEulerAngles({0, 90, 0});
  }
  // Gives back the result of the last frame only; with no frames it is a default one.
  PlayerSideScrollController::MovementResult Run(int frames, bool forward = true, bool gravity = true) {
    PlayerSideScrollController::MovementResult result;
    for (int i = 0; i < frames; ++i) {
      result = controller.Update(body, forward, gravity, kFrame);
      Step();
    }
    return result;
  }

  SceneObject& body = Scene::Create("Body");
  PlayerSideScrollController controller;
};

TEST_F(SideScrollControllerTest, FallsAtGravityWithinTheTerminalSpeed) {
  body.SetPosition({0, 100, 0});
  Run(60, false);
  EXPECT_NEAR(controller.velocity.y, -7, 0.01f);
  // 300 frames of gravity would add up to -35, so the fall has been capped at 25. The upward speed
  // of 80 set next is cut to the same bound.
  Run(240, false);
  EXPECT_FLOAT_EQ(controller.velocity.y, -25);
  controller.velocity.y = 80;
  Run(1, false);
  EXPECT_LE(controller.velocity.y, 25);
}

TEST_F(SideScrollControllerTest, ReportsItsGroundOnlyWithGravity) {
  test::AddFloor().Object().Add<world::SideScrollerPlatform>().type = world::GroundTypeOption::Platform;
  body.SetPosition({0, 0.5f, 0});
  EXPECT_EQ(Run(30, false).groundType, world::GroundTypeOption::Platform);
  EXPECT_NEAR(body.Position().y, 0.1f, 1e-3);
  // The body has not left the platform; without gravity the ground is simply not reported.
  EXPECT_EQ(Run(1, false, false).groundType, world::GroundTypeOption::None);
}

TEST_F(SideScrollControllerTest, AJumpResetsOnLandingAndOnACeiling) {
  test::AddFloor();
  body.SetPosition({0, 0.1f, 0});
  Run(5, false);
  ASSERT_TRUE(controller.Jump(1, 1));
  EXPECT_FLOAT_EQ(controller.velocity.y, 5);
  EXPECT_EQ(controller.currentJump, 1);
  Run(5, false);
  EXPECT_FALSE(controller.IsGrounded());
  Run(120, false);
  EXPECT_TRUE(controller.IsGrounded());
  EXPECT_EQ(controller.currentJump, 0);

  // The underside is at 2.5 and the capsule's top at 1.7. A free jump rises 25 / 14, about 1.8, so
  // it is sure to meet the ceiling.
  test::AddBlock({0, 2.6f, 0}, {4, 0.2f, 4}, "Ceiling");
  ASSERT_TRUE(controller.Jump(1, 1));
  bool hitCeiling = false;
  for (int i = 0; i < 30 && !hitCeiling; ++i) {
    // Looks at every frame, because gravity changes the speed of -0.2 again in the next one.
    hitCeiling = Run(1, false).isFalling && controller.velocity.y == -0.2f;
  }
  EXPECT_TRUE(hitCeiling);
  EXPECT_EQ(controller.currentJump, 0);
}

TEST_F(SideScrollControllerTest, ClimbsAGentleSlopeAndStopsAtAWall) {
  test::AddFloor();
  // A 45° ramp starting at x = 3, and a 70° wall beyond it.
  Scene::Create("Ramp").SetPosition({6, 0, 0}).SetEulerAngles({0, 0, 45}).Add<BoxCollider>({.size = {4, 4, 4}});
  body.SetPosition({0, 0.1f, 0});
  controller.forwardPower = 1;
  float highest = 0;
  // The comma runs one frame before the height is read. The maximum is kept because the body may
  // pass the top and come down again within the 120 frames.
  for (int i = 0; i < 120; ++i) highest = std::max(highest, (Run(1), body.Position().y));
  EXPECT_GT(highest, 2);

  body.SetPosition({-20, 0.1f, 0});
  Scene::Create("Wall").SetPosition({-16, 0, 0}).SetEulerAngles({0, 0, 20}).Add<BoxCollider>({.size = {1, 10, 4}});
  // Drops the speed left over from the ramp, so the second run starts from rest.
  controller.velocity = {};
  Run(120);
  EXPECT_LT(body.Position().x, -16);
  EXPECT_GT(body.Position().x, -18);
  EXPECT_EQ(controller.velocity.z, 0);
  // The wall takes the speed but leaves the forward power as it was set.
  EXPECT_EQ(controller.forwardPower, 1);
}

}  // namespace
}  // namespace orvessa::player
