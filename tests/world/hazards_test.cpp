/*
 * Checks what happens to a visitor inside hazards and steering volumes: damage, lost points, tags,
 * and being pushed, pulled or lifted. The tests place a volume, send the visitor in with Touch or
 * GoTo, let game time run, and read back position, health, stamina and tags. Leaving matters as
 * much as entering, so many of them finish by moving to kAway and checking what is lifted and what
 * stays. Timed effects are compared within a tolerance.
 */
#include "support/physics_fixtures.h"
#include "world/objects/hazards/block_forward_trap.h"
#include "world/objects/hazards/negative_effect_volumes.h"
#include "world/objects/hazards/stamina_drain.h"
#include "world/objects/landing/automatic_landing_target.h"
#include "world/objects/landing/grabbable_target.h"
#include "world/objects/landing/upwards_airflow_object.h"
#include "world/objects/obstacles/jumpable.h"
#include "world/objects/placement/random_setters.h"
#include "world/objects/triggers/player_triggers.h"
#include "world/objects/triggers/steering_volumes.h"
#include "world/objects/triggers/volume_overlap_monitor.h"
#include "world/world_test.h"

namespace orvessa::world {

namespace {

using HazardsTest = WorldTest;
using VolumesTest = WorldTest;

TEST_F(HazardsTest, ABombHurtsAndCostsPointsUntilItIsWornOut) {
  const auto& hits = Record<PlayerHitByObstacleEvent>();
  const auto& bangs = Record<PlayerHitByClimbBombEvent>();
  const Ref bomb = Volume<DamageDealingObstacle>([](auto& obstacle) {
    obstacle.damage = 0.25f;
    obstacle.scoreReduction = 5;
    // Each touch wears off 1 of 2, so the second destroys the bomb. Health falls by 0.25 twice, to
    // 0.5.
    obstacle.health = {.maxValue = 2, .currentValue = 2};
  });
  Touch();
  EXPECT_TRUE(bomb);
  Touch();
  EXPECT_FALSE(bomb);
  EXPECT_EQ(visitor->health, 0.5f);
  EXPECT_EQ(visitor->points, -10);
  // The event carries the loss as a positive 5, while the visitor's points go down by it.
  EXPECT_EQ(hits.at(1).scoreToReduce, 5);
  EXPECT_EQ(bangs.size(), 2u);
}

TEST_F(HazardsTest, AnEnemyHurtsFromTheSideAndIsBeatenFromAbove) {
  const Ref enemy = Volume<JumpableDamageDealingObstacle>([](auto& obstacle) {
    obstacle.damage = 0.25f;
    // Hurting the visitor must not wear the enemy down here, so its 2 points of health count the
    // jumps alone.
    obstacle.onHitSelfDamage = 0;
    obstacle.health = {.maxValue = 2, .currentValue = 2};
    // The top has its own trigger above the body, which lets the enemy tell a jump from a
    // collision at the side.
    SceneObject& top = obstacle.Object().AddChild("Top", {0, 0.6f, 0});
    top.Add<SphereCollider>({.isTrigger = true});
    obstacle.jumpTarget = top.Add<JumpableObject>();
  });
  Touch({0.3f, 0.3f, 0});
  EXPECT_EQ(visitor->health, 0.75f);
  EXPECT_EQ(visitor->bounces, 0);
  Touch({0, 1, 0});
  EXPECT_TRUE(enemy);
  Touch({0, 1, 0});
  EXPECT_FALSE(enemy);
  // Two jumps on the top cost no health; the 0.75 still dates from the touch at the side.
  EXPECT_EQ(visitor->health, 0.75f);
  EXPECT_EQ(visitor->points, 10);
}

TEST_F(HazardsTest, LavaThrowsTheVisitorUpUnlessItIsUnderARoofOrOutOfHealth) {
  // Each visit costs 0.4, so full health of 1 lasts for two throws and the third visit finds too
  // little left.
  Volume<LavaVolumeEffect>().hitDamage = 0.4f;
  GoTo({});
  RunFor(3.2);
  EXPECT_NEAR(Position().y, 12, 0.2f);
  EXPECT_FALSE(visitor->HasTag<HitByLavePlayerTag>());

  // The block is 1 thick around 5.5, so its underside is at 5 and the throw has to stop below
  // that.
  test::AddBlock({0, 5.5f, 0}, {9, 1, 9});
  GoTo({});
  RunFor(3.2);
  EXPECT_NEAR(Position().y, 3.5f, 0.05f);

  GoTo({});
  RunFor(1);
  EXPECT_TRUE(visitor->HasTag<FellIntoTheLava>());
  // Out of health, the visitor is not thrown at all and stays where it entered.
  EXPECT_EQ(Position().y, 0);
}

TEST_F(HazardsTest, WaterSinksAndThenHoldsBackOnlyWhenItIsEnabled) {
  auto& water = Volume<WaterVolumeEffect>([](auto&) {}, 5);
  Touch();
  EXPECT_FALSE(visitor->HasTag<StopForwardMovementForTime>());
  water.isEnabled = true;
  GoTo({1, 0, 2});
  RunFor(2);
  // The visitor sinks by 3 straight down, keeping its place along x and z.
  EXPECT_THAT(Position(), Near(Vector3{1, -3, 2}));
  GoTo(kAway);
  EXPECT_FALSE(visitor->HasTag<FellIntoTheWater>());
  // Leaving lifts the tag for having fallen in, but the hold on forward movement outlasts the
  // water.
  EXPECT_TRUE(visitor->HasTag<StopForwardMovementForTime>());
}

TEST_F(HazardsTest, AStaminaTrapDrainsAtOneRateWhileOnAndForgetsWhoLeftWhileOff) {
  auto& drain = Volume<StaminaDrainObject>([](auto& volume) { volume.drainPerSecond = 10; });
  const auto& trap = Make<StaminaDrainTrap>([&](auto& made) {
    made.drainObject = drain;
    made.offTime = 1;
  });
  GoTo({});
  RunFor(3.5);
  EXPECT_NEAR(visitor->stamina, 80, 1);
  // The visitor has to leave during the off phase, or the next check would prove nothing about
  // being forgotten.
  ASSERT_FALSE(trap.IsOn());
  GoTo(kAway);
  // Two seconds outlast the off time of 1, so the trap comes on again with nobody left to drain.
  RunFor(2);
  EXPECT_NEAR(visitor->stamina, 80, 1);
}

TEST_F(HazardsTest, AGeyserDrawsInAndLetsGo) {
  Volume<BlockForwardTrap>([](auto& trap) { trap.shouldBlock = true; }, 5);
  GoTo({4, 0, 0});
  RunFor(1);
  // The distance to the middle shrinks exponentially at 0.2 a second, from 4 to about 3.27 after
  // one second.
  EXPECT_NEAR(Position().x, 4 * std::exp(-0.2f), 0.05f);
  EXPECT_TRUE(visitor->isTrapped && visitor->HasTag<InGeyserTag>());
  GoTo(kAway);
  EXPECT_FALSE(visitor->isTrapped || visitor->HasTag<InGeyserTag>());
}

TEST_F(VolumesTest, AnUpdraftReachesFullLiftAndKeepsItsTagThroughAReturn) {
  Volume<UpwardsAirflowObject>([](auto&) {}, 100);
  GoTo({2, 0, 0});
  // The lift needs about a second to build up. From then on the visitor rises by 10 a second,
  // centred on the middle.
  RunFor(1.1);
  const float height = Position().y;
  RunFor(1);
  EXPECT_THAT(Position(), Near(Vector3{0, height + 10, 0}, 0.01f));
  GoTo(kAway);
  GoTo({});
  // The tag lingers for a while after leaving. Waiting 1.5 seconds shows that the return cancelled
  // that removal, as the old one would be due by now.
  RunFor(1.5);
  EXPECT_TRUE(visitor->HasTag<InAirFlowTag>());
  GoTo(kAway);
  RunFor(1.1);
  EXPECT_FALSE(visitor->HasTag<InAirFlowTag>());
}

TEST_F(VolumesTest, ALandingTargetPullsFromBelowOverAnArc) {
  Volume<AutomaticLandingTarget>([](auto&) {}, 20);
  GoTo({8, -2, 0});
  RunFor(2);
  // Halfway along, x has gone from 8 to 4. A straight line would be at -1 in height, so the arc
  // adds 4.5 here.
  EXPECT_THAT(Position(), Near(Vector3{4, 3.5f, 0}, 0.3f));
  RunFor(2);
  EXPECT_THAT(Position(), Near(Vector3{}));
}

TEST_F(VolumesTest, ABalloonLiftsItsHolderAsFarAsTheCeilingAndSinksWhenReleased) {
  auto& handle = Volume<GrabbableTarget>();
  auto& balloon = handle.Object().Add<FloatingWhenGrabbed>();
  balloon.grabbableTarget = handle;
  balloon.traceHandler = {{0, 1, 0}, {0, 1.5f, 0}, 0.5f};
  test::AddBlock({0, 5.5f, 0}, {9, 1, 9});
  GoTo({0.5f, 0, 0});
  RunFor(8);
  EXPECT_THAT(Position(), Near(Vector3{0, 2.9f, 0}, 0.05f));
  // The release is reported to the handle directly, after which the balloon has to sink back to
  // its starting height.
  handle.DidStopGrabbing(*visitor);
  GoTo(kAway);
  RunFor(5);
  EXPECT_THAT(handle.Object().Position(), Near(Vector3{}));
}

TEST_F(VolumesTest, APlatformSinksUnderAPlayerAndAStrayIsWalkedBack) {
  const SceneObject& platform = Volume<FloatingPlatform>([](auto&) {}, 3).Object();
  Volume<DrawPlayerInVolume>([](auto&) {}, 10);
  GoTo({});
  RunFor(3);
  EXPECT_EQ(platform.Position().y, -1);
  GoTo({15, 0, 0});
  RunFor(3);
  EXPECT_EQ(platform.Position().y, 0);
  // The volume reaches 10 from its middle, and the stray is brought back to that edge and no
  // further.
  EXPECT_NEAR(Position().x, 10, 0.2f);
}

TEST_F(HazardsTest, ABlockerAsteroidHurtsOnce) {
  const auto& hits = Record<PlayerHitAsteroidEvent>();
  Volume<BlockerAsteroidComponent>([](auto& asteroid) {
    asteroid.damage = 0.25f;
    asteroid.visuals = asteroid.Object().AddChild("Visuals");
  });
  Touch();
  Touch();
  EXPECT_EQ(visitor->health, 0.75f);
  // The second touch adds neither damage nor another event.
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(VolumesTest, AnAreaReportsOnlyTheLocalPlayer) {
  const auto& entries = Record<PlayerInMovingPlatformArea>();
  const auto& exits = Record<PlayerOutOfMovingPlatformArea>();
  Volume<MovingPlatformAreaTrigger>();
  // Without the local player's tag, this whole visit leaves both lists empty.
  Touch();
  visitor->AddTag<IsLocalPlayerTag>();
  GoTo({});
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_TRUE(exits.empty());
  GoTo(kAway);
  EXPECT_EQ(exits.size(), 1u);
}

TEST_F(VolumesTest, AWandererKeepsMovingWithinItsBox) {
  auto& wanderer = Make<RandomPositionSetter>();
  wanderer.maxPosition = {4, 0, 2};
  for (int second = 0; second < 10; ++second) {
    // A new place after every second shows that the wanderer does not stop for long at any point
    // it reaches.
    const Vector3 before = wanderer.Object().Position();
    RunFor(1);
    EXPECT_NE(wanderer.Object().Position(), before);
    EXPECT_TRUE(Bounds::FromMinMax({}, wanderer.maxPosition).Contains(wanderer.Object().Position()));
  }
}

}  // namespace

}  // namespace orvessa::world
