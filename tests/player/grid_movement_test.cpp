/*
 * Hops a player from platform to platform over nothing, and tests separately the monitor that
 * turns the bus's events into feats such as a quick run of landings. The first fixture feeds
 * presses through hand-made providers or keys, and steps the scene so that the behaviour moves
 * between its idle, step, hit, water and fall states. The monitor's fixture needs no platforms: it
 * adds events to the bus itself and watches for those raised in answer. An event is readable one
 * frame after it is added, so tests step more than once before they look for a reaction.
 */
#include "input/motion/motion_input.h"
#include "level/session/level_tags.h"
#include "platform/animation/animator/animator.h"
#include "player/modes/grid_movement_events_monitor.h"
#include "player/modes/grid_movement_states.h"
#include "support/math_matchers.h"
#include "support/player_test.h"

namespace orvessa::player {
namespace {

using Bus = PlayerEventsTrackingSystem;
using PlatformType = world::GridPlatform::GridPlatformType;

/// A press that the test makes by hand.
struct HandPress : input::MotionInputProvider {
  bool start = false;
  void Update() override {}
  bool GetStart() const override { return start; }
};

/// A row of 7 m platforms along z, and one to the right of the first, over nothing.
struct GridMovementTest : test::PlayerTest<> {
  GridMovementTest() {
    SceneObject& registry = Scene::Create("Input");
    // Kept inactive until its list is filled, so the input starts with all three presses in place.
    registry.SetActive(false);
    auto& inputs = registry.Add<input::MotionInput>().assignedInputs;
    namespace Keys = input::MotionInputDeclaration;
    for (const char* key : {Keys::PressRightRing, Keys::PressLeftRing, Keys::PressRightMiddle}) {
      presses[key] = std::make_shared<HandPress>();
      inputs.push_back({.key = key, .inputs = {presses[key]}});
    }
    registry.SetActive(true);
    for (int i = 0; i < 4; ++i) AddPlatform({0, 0, 7.0f * i});
    AddPlatform({7, 0, 0});
    platforms[0]->canSpawnOn = true;
    Spawn({0, 0.5f, 0});
    hero->SetPlayerBehaviour(&Grid());
    RunFor(1.5);
  }
  GridMovementBehaviour& Grid() const { return hero->gridMovementBehaviour; }
  template <class T>
  bool In() const {
    const auto state = Grid().State();
    const auto* current = state.get();
    return current && typeid(*current) == typeid(T);
  }
  world::GridPlatform& AddPlatform(Vector3 top) {
    auto& platform = Scene::Create("Platform").SetPosition(top).Add<world::GridPlatform>();
    platform.centerPosition = {};
    // The box is 1 m high and hangs 0.5 m down, so its top lies at the given point. At 4 m wide it
    // leaves gaps of 3 m in the row.
    platform.Object().AddChild("Box", {0, -0.5f, 0}).Add<BoxCollider>({.size = {4, 1, 4}});
    platforms.push_back(platform);
    return platform;
  }
  void Tap(Key key) {
    Press(key);
    // One frame with the key down; the release is noticed in the next, so two taps need a step
    // between them.
    Step();
    Release(key);
  }
  void Pinch(const char* key) {
    presses[key]->start = true;
    Step();
    presses[key]->start = false;
  }
  /// Runs until the player rests again.
  void Settle() {
    // The move must first be seen to begin, or the wait below would end at once in the rest before
    // it.
    ASSERT_TRUE(RunUntil([&] { return !In<GridMovementIdleState>(); }, 1));
    ASSERT_TRUE(RunUntil([&] { return In<GridMovementIdleState>(); }, 5));
    RunFor(1.1);
  }

  std::vector<Ref<world::GridPlatform>> platforms;
  std::map<std::string, std::shared_ptr<HandPress>> presses;
};

TEST(GridHop, FollowsItsCurve) {
  // Halfway in time the hop is 3.875 m along, past the middle at 3.5, and 3.75 m up; the 5 given
  // is not itself reached there.
  EXPECT_THAT(GridHopPoint({}, {0, 0, 7}, 5, 0.5f), test::Near(Vector3{0, 3.75f, 3.875f}));
  EXPECT_THAT(GridHopPoint({}, {0, 0, 7}, 5, 1), test::Near(Vector3{0, 0, 7}));
}

TEST_F(GridMovementTest, AMiddleFingerHopsOneCellForwardInASecond) {
  std::vector<PlatformType> landings;
  // Looks at the bus in each frame, so a landing published in two frames would count twice.
  const Subscription watch = FrameLoop::AddSystem(FramePhase::AfterFrameHooks, [&] {
    if (const auto* landing = Bus::GetEvent<PlayerLandedOnGridPlatform>()) landings.push_back(landing->type);
  });
  Pinch(input::MotionInputDeclaration::PressRightMiddle);
  EXPECT_TRUE(In<GridMovementStepState>());
  RunFor(0.5);
  EXPECT_GT(Position().y, 3);
  RunFor(0.6);
  EXPECT_FALSE(In<GridMovementStepState>());
  ASSERT_TRUE(RunUntil([&] { return In<GridMovementIdleState>(); }, 1));
  RunFor(1.1);
  EXPECT_THAT(Position(), test::Near(Vector3{0, 0.1f, 7}, 0.02f));
  EXPECT_EQ(landings.size(), 1u);
}

TEST_F(GridMovementTest, TheRingFingerHopsRightWithTheRightHandAndLeftWithTheLeft) {
  Pinch(input::MotionInputDeclaration::PressRightRing);
  Settle();
  EXPECT_NEAR(Position().x, 7, 0.02f);
  Grid().input.isUsingRightHand = false;
  Pinch(input::MotionInputDeclaration::PressLeftRing);
  Settle();
  EXPECT_NEAR(Position().x, 0, 0.02f);
}

TEST_F(GridMovementTest, TwoFingersAtOnceOrAForbiddenWayDoNothing) {
  Press(Key::W);
  Press(Key::D);
  Step();
  Release(Key::W);
  Release(Key::D);
  RunFor(0.5);
  EXPECT_TRUE(In<GridMovementIdleState>());
  Grid().input.allowedDirections.forward = false;
  Tap(Key::W);
  RunFor(0.5);
  EXPECT_TRUE(In<GridMovementIdleState>());
  EXPECT_THAT(Position(), test::Near(Vector3{0, 0.1f, 0}, 0.02f));
}

TEST_F(GridMovementTest, APlatformThatAsksForRestHoldsTheFirstLandingsOnly) {
  platforms[1]->minIdleTime = 3;
  platforms[1]->idleTimesNeeded = 1;
  Tap(Key::W);
  Settle();
  Tap(Key::W);
  // 1.1 s of settling and this second are short of the 3 asked for; 1.2 s more go past it.
  RunFor(1);
  EXPECT_TRUE(In<GridMovementIdleState>());
  RunFor(1.2);
  Tap(Key::W);
  Step();
  EXPECT_TRUE(In<GridMovementStepState>());
  Settle();
  // Back on the same platform for the second time: its one rest is used up, and the next hop need
  // not wait 3 s.
  Tap(Key::S);
  Settle();
  EXPECT_NEAR(Position().z, 7, 0.02f);
  Tap(Key::W);
  Step();
  EXPECT_TRUE(In<GridMovementStepState>());
}

TEST_F(GridMovementTest, AFallIntoTheWaterReturnsAboveTheLastSafePlatform) {
  Tap(Key::W);
  Settle();
  // The player stands on platform 1, but the fixture marked only platform 0, so that is still the
  // one to return to.
  EXPECT_EQ(Grid().lastGoodPlatform, platforms[0]);
  Bus::AddEvent<PlayerFellIntoWaterEvent>();
  Step(2);
  ASSERT_TRUE(In<GridMovementFellInWaterState>());
  EXPECT_TRUE(hero->GetAnimator()->GetBool(GridMovementBehaviour::IsSinking));
  const double fell = Time::Game();
  Bus::AddEvent<PlayerHitByObstacleEvent>();
  Step(2);
  EXPECT_TRUE(In<GridMovementFellInWaterState>());  // nothing interrupts the return
  ASSERT_TRUE(RunUntil([&] { return In<GridMovementFallState>(); }, 3));
  EXPECT_NEAR(Time::Game() - fell, 2, 2.5 * kFrame);
  EXPECT_THAT(Position(), test::Near(Vector3{0, 0.3f, 0}, 1e-3f));
  ASSERT_TRUE(RunUntil([&] { return In<GridMovementIdleState>(); }, 2));
}

TEST_F(GridMovementTest, AHitArcsBackToTheReturnPointEvenBeforeAnySafePlatform) {
  platforms[0]->canSpawnOn = false;
  // With no platform on record the way back ends where the player first stood.
  Grid().lastGoodPlatform = nullptr;
  Tap(Key::W);
  RunFor(0.5);
  Bus::AddEvent<PlayerHitByObstacleEvent>();
  Step(2);
  ASSERT_TRUE(In<GridMovementHitState>());
  Tap(Key::W);
  EXPECT_TRUE(In<GridMovementHitState>());
  ASSERT_TRUE(RunUntil([&] { return In<GridMovementIdleState>(); }, 2));
  RunFor(1.1);
  EXPECT_THAT(Position(), test::Near(Vector3{0, 0.1f, 0}, 0.05f));
}

TEST_F(GridMovementTest, NoHopWhileTheLevelIsPaused) {
  level::LevelTags::Container().AddTag<level::LevelIsPausedTag>();
  // The tap is dropped and not saved up: lifting the pause afterwards starts no hop.
  Tap(Key::W);
  level::LevelTags::Container().RemoveTag<level::LevelIsPausedTag>();
  RunFor(0.5);
  EXPECT_TRUE(In<GridMovementIdleState>());
}

/// The monitor over a bus that the test fills.
struct GridMonitorTest : test::PlayerTest<> {
  GridMonitorTest() {
    monitor = Scene::Create("Monitor").Add<GridMovementEventsMonitor>();
    monitor->successiveJumpsEvent.requiredJumps = 5;
    monitor->successiveJumpsEvent.maxDuration = 4;
    Watch<PlayerManagedSuccessiveGridMoves, PlayerJumpedBetweenMovingPlatforms, PlayerGotOutOfDangerArea,
          PlayerMissedMovingPlatform>();
  }
  /// Publishes the events in one frame, and lets the monitor see them in the next.
  template <class... Events>
  void Publish(Events... published) {
    (Bus::AddEvent(published), ...);
    // One frame makes the events readable; the others leave time for the monitor's answer, which
    // goes over the same bus.
    Step(3);
  }
  static PlayerLandedOnGridPlatform Landing(PlatformType type = PlatformType::Normal) { return {.type = type}; }

  Ref<GridMovementEventsMonitor> monitor;
};

TEST_F(GridMonitorTest, FiveQuickLandingsInARowAreOneRun) {
  for (int i = 0; i < 4; ++i) Publish(Landing());
  RunFor(4.1);  // too long a pause: the count starts again
  // The first four no longer count: this row of five makes the one run by itself.
  for (int i = 0; i < 5; ++i) Publish(Landing());
  EXPECT_THAT(events, testing::ElementsAre("PlayerManagedSuccessiveGridMoves"));
}

TEST_F(GridMonitorTest, AHitRestartsTheRunWithoutRaisingAnything) {
  for (int i = 0; i < 3; ++i) Publish(Landing());
  Publish(PlayerHitByObstacleEvent{});
  for (int i = 0; i < 4; ++i) Publish(Landing());
  EXPECT_TRUE(events.empty());
}

TEST_F(GridMonitorTest, MovingPlatformsInARowChainAndANormalOneBreaksIt) {
  // Set out of reach, so the run event cannot mix with the chain's.
  monitor->successiveJumpsEvent.requiredJumps = 100;
  Publish(Landing(PlatformType::Moving));
  Publish(Landing(PlatformType::Normal));
  Publish(Landing(PlatformType::Moving));
  EXPECT_TRUE(events.empty());
  Publish(Landing(PlatformType::Moving));
  // Each landing on a moving platform straight after another raises one event: three in a row give
  // two.
  Publish(Landing(PlatformType::Moving));
  EXPECT_THAT(events, testing::ElementsAre("PlayerJumpedBetweenMovingPlatforms", "PlayerJumpedBetweenMovingPlatforms"));
}

TEST_F(GridMonitorTest, DangerAreasCountInAndOut) {
  Publish(PlayerInMovingObstacleArea{});
  Publish(PlayerInMovingObstacleArea{});
  Publish(PlayerOutOfMovingObstacleArea{});
  EXPECT_TRUE(events.empty());
  // Two areas entered and one left still leaves the player in danger; the event waits for the
  // count to reach 0.
  Publish(PlayerOutOfMovingObstacleArea{});
  EXPECT_THAT(events, testing::ElementsAre("PlayerGotOutOfDangerArea"));
}

TEST_F(GridMonitorTest, WaterAfterAMovingPlatformAreaIsAMissUnlessALandingCameFirst) {
  Publish(PlayerInMovingPlatformArea{});
  Publish(Landing());
  Publish(PlayerFellIntoWaterEvent{});
  EXPECT_TRUE(events.empty());
  Publish(PlayerInMovingPlatformArea{});
  Publish(PlayerFellIntoWaterEvent{});
  EXPECT_THAT(events, testing::ElementsAre("PlayerMissedMovingPlatform"));
}

}  // namespace
}  // namespace orvessa::player
