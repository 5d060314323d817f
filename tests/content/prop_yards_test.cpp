/*
 * Plays the real player character through yards built from props and checks what they do to
 * health, points, position and recorded events. A test typically enters a yard, starts watching
 * some event types, then walks, holds keys or sets the player down at a chosen spot. Watched
 * events gather by name in one list, so a later check in the same test sees the earlier events
 * too. The walks run along z.
 */
#include "content/labs/props/yards.h"
#include "content/props/mechanisms/hazards.h"
#include "content/props/mechanisms/lifts.h"
#include "content/props/scenery.h"
#include "platform/render/effects/particle_system.h"
#include "support/math_matchers.h"
#include "support/player_test.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"
#include "world/scene/blend_shape_value_updater.h"
#include "world/scene/cut_scenes.h"
#include "world/scene/landing_effects.h"

namespace orvessa::content {

namespace {

using namespace player;
using test::Near;
using testing::ElementsAre;

/// The gallery's yards, played by the real player.
class PropYardsTest : public test::PlayerTest<> {
 protected:
  // The player has to exist before the yard, because the yard's builder is handed a reference to
  // it. The closing 1.2 seconds let both settle before a test starts to measure.
  void Enter(void (*yard)(SceneObject&, yards::Hero&), Vector3 start = {}) {
    hero = Instantiate(BuildPlayer, start, {}).Get<PlayerCharacterController>();
    root = Instantiate([&](SceneObject& object) { yard(object, *hero); });
    RunFor(1.2);
  }

  // Holds W until the player has passed z or the wait gives up. The key is released either way, so
  // a failed walk leaves no input behind.
  [[nodiscard]] bool WalkTo(float z) {
    Press(Key::W);
    const bool arrived = RunUntil([&] { return Position().z > z; });
    Release(Key::W);
    return arrived;
  }

  Ref<SceneObject> root;
};

TEST_F(PropYardsTest, TheButtonDisarmsItsSpikesTheBatteryOpensTheFieldAndThePlateArmsItsOwn) {
  Enter(yards::Switches);
  Watch<PlayerHitByObstacleEvent>();
  // A player who misses the switches is stopped near z 20.5, as the next test shows, so reaching
  // 23 proves that the field is open.
  ASSERT_TRUE(WalkTo(23));
  EXPECT_THAT(events, testing::IsEmpty());
  EXPECT_FALSE(hero->IsCarryingItem());
  // The list was still empty at 23, so the one hit must come from this last stretch.
  ASSERT_TRUE(WalkTo(28));
  EXPECT_THAT(events, ElementsAre("PlayerHitByObstacleEvent"));
}

TEST_F(PropYardsTest, WhoPassesTheSwitchesByIsHurtAndThenStopped) {
  // Starting 2.2 to the side makes the same straight walk miss the switches.
  Enter(yards::Switches, {2.2f, 0, 0});
  Hold(Key::W, 10);
  EXPECT_NEAR(hero->healthController->GetFill(), 2.0f / 3, 0.01f);
  EXPECT_NEAR(Position().z, 20.5f, 0.5f);
}

TEST_F(PropYardsTest, TheVentTiresTheRobotHurtsAndTheBlackHoleFailsTheLevel) {
  Enter(yards::Hazards);
  Watch<PlayerInMovingObstacleArea, PlayerOutOfMovingObstacleArea>();
  // Sets the player down at z 4 and presses no key for a second, so the missing stamina was not
  // spent on walking.
  hero->Object().SetPosition({0, 0, 4});
  RunFor(1);
  EXPECT_NEAR(hero->staminaController->currentValue, 40, 5);
  ASSERT_TRUE(WalkTo(11));
  EXPECT_NEAR(hero->healthController->GetFill(), 2.0f / 3, 0.01f);
  ASSERT_TRUE(WalkTo(27));
  EXPECT_THAT(events, ElementsAre("PlayerInMovingObstacleArea", "PlayerOutOfMovingObstacleArea"));
  EXPECT_TRUE(hero->HasTag<RestartLevelTag>());
}

TEST_F(PropYardsTest, ALandingBeatsTheRobotUnhurtAndDentsTheTrampoline) {
  AddGround(Scene::Create("Level"), Palette::Meadow(), {100, 100});
  const Ref robot = Instantiate(Robot());
  const SceneObject& bed = *Instantiate(Trampoline(), {10, 0, 0}, {}).FindChild("Bed");
  // The robot stands at the origin, so a spawn 4 above it brings the player down on top of it.
  Spawn({0, 4, 0});
  RunFor(2);
  EXPECT_FALSE(robot);
  EXPECT_EQ(hero->GetPoints(), 10);
  EXPECT_EQ(hero->healthController->GetFill(), 1);

  hero->Object().SetPosition({10, 3, 0});
  // Checked while time runs, so a dent that soon springs back still counts.
  EXPECT_TRUE(RunUntil([&] { return bed.LocalScale().y < 0.6f; }));
}

TEST_F(PropYardsTest, TheLiftsLeadDryFromTheShoreToTheFlyingPad) {
  Enter(yards::Lifts);
  Watch<PlayerFellIntoWaterEvent>();
  // Read before the ride, because the boosted speed is compared with it further down.
  const float speed = Ground().movementController.movementSpeed;
  ASSERT_TRUE(WalkTo(6));
  RunFor(1);
  EXPECT_NEAR(root->FindChild("Raft")->Position().y, -0.25f, 0.01f);
  ASSERT_TRUE(WalkTo(20.5f));
  EXPECT_FLOAT_EQ(Ground().movementController.movementSpeed, 1.8f * speed);
  ASSERT_TRUE(WalkTo(24));
  // W is released by now, so the climb above 4 is not the player's own walking.
  ASSERT_TRUE(RunUntil([&] { return Position().y > 4; }));
  EXPECT_NEAR(Position().z, 25, 0.3f);
  ASSERT_TRUE(WalkTo(36));
  // No key is held during these 4 seconds, yet the player must get from just past z 36 to z 40.
  RunFor(4);
  EXPECT_THAT(Position(), Near(Vector3{0, 5.15f, 40}, 0.4f));
  EXPECT_THAT(events, testing::IsEmpty());

  // Away from the route the water does report a fall, which proves that the empty list above was
  // not due to a watch that hears nothing.
  hero->Object().SetPosition({30, 0, 0});
  RunFor(3);
  EXPECT_THAT(events, ElementsAre("PlayerFellIntoWaterEvent"));
}

TEST_F(PropYardsTest, AnAsteroidInTheLaneBurstsAndFarOnesAreSmall) {
  Enter(yards::Lanes);
  Watch<PlayerHitAsteroidEvent>();
  const auto lane = root->FindAllInChildren<world::BlockerAsteroidComponent>();
  EXPECT_EQ(lane.front()->Object().LocalScale(), Vector3::One());
  EXPECT_LT(lane.back()->Object().LocalScale().x, 0.2f);
  ASSERT_TRUE(WalkTo(8));
  EXPECT_THAT(events, ElementsAre("PlayerHitAsteroidEvent"));
  EXPECT_EQ(hero->GetPoints(), 30 - 5 - 10);  // A good mineral, a bad one, and the hit.
  EXPECT_FALSE(lane.front()->visuals->IsActive());
}

TEST_F(PropYardsTest, ASidewaysClimbFollowsTheTowerRound) {
  Enter(yards::Climbing, {0, 0, 7.3f});
  Watch<EndClimbingEvent>();
  Press(Key::F);
  Hold(Key::W, 0.6);
  Hold(Key::D, 1.5);
  // The tower's axis stands at z 13, so this is the level vector from the axis to the player. It
  // starts as (0, 0, -5.7). An x above 4 at a radius of 5.5 means a turn of about 47 degrees or
  // more.
  const Vector3 outward = (Position() - Vector3{0, 0, 13}).WithY(0);
  EXPECT_THAT(events, testing::IsEmpty());
  EXPECT_GT(outward.x, 4);
  EXPECT_NEAR(outward.Length(), 5.5f, 0.5f);
  EXPECT_LT(Angle(hero->Object().Forward(), -outward), 25);
}

TEST_F(PropYardsTest, TheCutScenesLandTheRocketAndLineEverybodyUp) {
  Enter(yards::CutScenes);
  const auto& opening = root->Get<world::CutSceneZeroController>();
  const auto& selfie = root->Get<world::CutSceneSelfieHelper>();
  RunFor(8);
  ASSERT_TRUE(opening.IsStopped());
  const SceneObject& rocket = *root->FindChild("Rocket");
  const SceneObject& guide = *opening.tavrinController;
  const auto& effects = rocket.Get<world::LandingEffects>();
  EXPECT_THAT(rocket.Position(), Near(root->FindChild("LandingSite")->Position()));
  EXPECT_TRUE(effects.dust1->IsAlive());
  EXPECT_GT(selfie.cam2->priority, selfie.cam1->priority);

  ASSERT_TRUE(RunUntil([&] { return selfie.IsStopped(); }));
  EXPECT_THAT(guide.Position(), Near(Vector3{1.3f, 0, 5.2f}));
  EXPECT_THAT(guide.Forward(), Near(-Vector3::Forward()));
  // With the highest rate at zero no new dust is emitted, though the effect was alive at the
  // landing.
  EXPECT_EQ(effects.dust1->rateOverTime.max, 0);
  EXPECT_EQ(effects.dust2->rateOverTime.max, 0);
  const SceneObject& jelly = root->FindInChildren<world::BlendShapeValueUpdater>()->Object();
  EXPECT_NEAR(Distance(jelly.Position(), Position() + Vector3{-1.2f, 1.1f, 0}), 0, 0.05f);
  EXPECT_FLOAT_EQ(jelly.Parent()->LocalScale().x, 1.4f);
}

}  // namespace

}  // namespace orvessa::content
