/*
 * Walks or lifts a player off a high cliff and follows the fall and the glide: events, cameras,
 * power, stamina, wings and dust. Space opens the wings, and W, which walks on the ground, flaps
 * them in the air, so the helper that leaves the cliff lets W go as soon as the fall begins. Tests
 * that need a long flight put the player at 200 m instead. Several times are set just short of a
 * limit and then just past it, to pin the limit down.
 */
#include "content/level/level_cameras.h"
#include "platform/animation/animator/animator.h"
#include "platform/device/device.h"
#include "platform/render/effects/particle_system.h"
#include "player/ground/ground_animations.h"
#include "player/ground/ground_behaviour_components_holder.h"
#include "support/player_test.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::player {
namespace {

using testing::ElementsAre;

/// The player stands near the edge of a cliff 15 m high.
struct GlidingTest : test::PlayerTest<> {
  GlidingTest() {
    test::AddFloor();
    // The top is at 7.5 + 7.5 = 15 and the edge at z = -3 + 5 = 2, two metres ahead of the spawn
    // point.
    test::AddBlock({0, 7.5f, -3}, {10, 15, 10});
    Spawn({0, 15, 0});
    Watch<StartedFallingDownEvent, StartGlidingEvent, WingsFlapEvent, EndedFallingDownEvent, LandedOnGroundEvent>();
  }
  PlayerGlideController& Glide() const { return Ground().glideController; }
  void WalkOff() {
    Press(Key::W);
    ASSERT_TRUE(RunUntil([&] { return Glide().isFalling; }));
    Release(Key::W);
    Step();
  }
  /// Gives the pose in which the player meets the ground.
  std::string Land() {
    EXPECT_TRUE(RunUntil([&] { return !Glide().isFalling; }));
    // Gives the animator a few frames to enter the pose.
    Step(3);
    return hero->GetAnimator()->CurrentState();
  }
};

TEST_F(GlidingTest, GlidesFarOffACliffAndLands) {
  Press(Key::Space);
  WalkOff();
  EXPECT_EQ(Land(), "Landing");
  EXPECT_GT(Position().z, 45);
  EXPECT_THAT(events, ElementsAre("StartedFallingDownEvent", "StartGlidingEvent\nmidAir: True", "EndedFallingDownEvent",
                                  "LandedOnGroundEvent"));
}

TEST_F(GlidingTest, TheViewFollowsTheFlightUnlessAScriptHoldsIt) {
  const SceneObject& rig = Instantiate(
      [&](SceneObject& root) { content::AddPlayerViews(content::AddCameraController(root), *Ground().followTarget); });
  const auto cameras = rig.FindInChildren<world::VirtualCamerasController>();
  WalkOff();
  EXPECT_EQ(cameras->CurrentCameraName(), Cameras::PlayCamera);
  Hold(Key::Space, 0.2);
  EXPECT_EQ(cameras->CurrentCameraName(), Cameras::GlideCamera);
  // From here the controller must leave the camera alone, even on landing; once given back, it
  // catches up within one step.
  Ground().canUpdateCamera = false;
  ASSERT_TRUE(RunUntil([&] { return !Glide().isFalling; }));
  EXPECT_EQ(cameras->CurrentCameraName(), Cameras::GlideCamera);
  Ground().canUpdateCamera = true;
  Step();
  EXPECT_EQ(cameras->CurrentCameraName(), Cameras::PlayCamera);
}

TEST_F(GlidingTest, SpaceBuildsUpTheGlidePowerWhichInAnEditorEbbsThroughTheFall) {
  WalkOff();
  Hold(Key::Space, 0.5);
  const float built = Ground().inEditorFlightPower;
  EXPECT_NEAR(built, 0.5f, 0.05f);
  // With the key up, the power built stays as it was, and outside an editor it is not used for the
  // glide.
  Step(6);
  EXPECT_EQ(Ground().GetInputGlidingPower(), 0) << "the body's glide, of no body here";
  EXPECT_EQ(Ground().inEditorFlightPower, built);

  Device::SetEditor(true);
  Step(6);
  // Landing sets the power to 0, so the measure below counts only in the air.
  ASSERT_TRUE(Glide().isFalling);
  EXPECT_NEAR(Ground().GetInputGlidingPower(), built - 0.1f, 0.02f);
  ASSERT_TRUE(RunUntil([&] { return !Glide().isFalling; }));
  Step();
  EXPECT_EQ(Ground().GetInputGlidingPower(), 0);
}

TEST_F(GlidingTest, WithoutWingsItIsAPlainFall) {
  WalkOff();
  EXPECT_NE(Land(), "Landing");
  EXPECT_LT(Position().z, 5);
  EXPECT_THAT(events, ElementsAre("StartedFallingDownEvent", "EndedFallingDownEvent", "LandedOnGroundEvent"));
}

TEST_F(GlidingTest, AFlapLiftsOnlyWithMoreStaminaThanItCosts) {
  Press(Key::Space);
  WalkOff();
  RunFor(2);
  const auto flap = [&](float stamina) {
    // Drains only the surplus: 30 of 80 for a flap at 50.
    hero->staminaController->DrainAmount(hero->staminaController->currentValue - stamina, true);
    const float before = Position().y;
    Hold(Key::W, 0.1);
    RunFor(1.1);
    return Position().y - before;
  };
  EXPECT_GT(flap(50), 2);
  EXPECT_EQ(hero->staminaController->currentValue, 50 - Glide().flapCost);
  RunFor(1);
  // Stamina equal to the cost is not enough: there is no lift and the player sinks.
  EXPECT_LT(flap(Glide().flapCost), 0);
}

TEST_F(GlidingTest, AGlideOutlastsItsInputByTheGraceTime) {
  hero->Object().SetPosition({0, 200, 0});
  // The second round shows that new input starts the grace time afresh.
  for (int i = 0; i < 2; ++i) {
    Hold(Key::Space, 0.5);
    RunFor(Glide().timeForGlidingStop - 0.1);
    EXPECT_TRUE(Glide().isGliding);
  }
  RunFor(0.2);
  EXPECT_FALSE(Glide().isGliding);
}

TEST_F(GlidingTest, AWallAheadEndsTheGlideAfterTheGraceTimeAndRaisesDust) {
  hero->Object().SetPosition({0, 200, 0});
  Ground().disableMovement = true;
  Press(Key::Space);
  RunFor(1);
  // The near face is 2.5 - 0.5 = 2 m ahead of the player.
  test::AddBlock(Position() + Vector3{0, 0, 2.5f}, {10, 400, 1});
  const ParticleSystem& dust = *Ground().Parts().effectsManager.climbEffects.slideEffect.front();
  RunFor(Glide().timeForGlidingStop - 0.1);
  EXPECT_TRUE(Glide().isGliding);
  EXPECT_EQ(dust.rateOverTime.max, 0);
  RunFor(0.2);
  EXPECT_FALSE(Glide().isGliding);
  EXPECT_TRUE(Glide().isFalling);
  EXPECT_GT(dust.rateOverTime.max, 0) << "sliding down next to the wall";
}

TEST_F(GlidingTest, AFlapCooldownFoldsTheWingsUntilItRunsOut) {
  hero->Object().SetPosition({0, 200, 0});
  Press(Key::Space);
  RunFor(1);
  const Animator& wings = *Ground().Parts().wingsAnimator;
  hero->AddTag(WingsFlapCooldown{.time = 2});
  Step();
  EXPECT_FALSE(wings.GetBool(Animations::IsWingsOpen));
  // 1.9 s of the 2 leaves the tag on; the further 0.2 takes it past.
  RunFor(1.9);
  EXPECT_TRUE(hero->HasTag<WingsFlapCooldown>());
  EXPECT_FALSE(wings.GetBool(Animations::IsWingsOpen));
  RunFor(0.2);
  EXPECT_FALSE(hero->HasTag<WingsFlapCooldown>());
  EXPECT_TRUE(wings.GetBool(Animations::IsWingsOpen));
}

TEST_F(GlidingTest, TakesOffFromTheGroundOnlyWhereAllowed) {
  Ground().disableMovement = true;
  Press(Key::Space);
  RunFor(1);
  // W does nothing here until take-off is allowed; the later press then lifts the player over 3 m
  // above the cliff top.
  Hold(Key::W, 0.5);
  EXPECT_TRUE(events.empty());
  Step();
  Glide().canTakeOffFromGround = true;
  Hold(Key::W, 1.2);
  EXPECT_GT(Position().y, 18);
  EXPECT_THAT(events, ElementsAre("StartGlidingEvent\nmidAir: False", "WingsFlapEvent\nfromGround: True"));
}

}  // namespace
}  // namespace orvessa::player
