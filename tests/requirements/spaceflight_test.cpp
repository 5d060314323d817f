/*
 * Checks the parts of a space level: lanes of blockers and minerals, asteroid fields, scattered
 * scenery, item growth, an oxygen tank dropped from orbit, and the states of the ship. The lane
 * and spawner tests fill in a requirement's fields and call OnStart or OnUpdate themselves, so
 * they decide when it runs. The drop and ship tests play a real mission script and advance it by
 * frames or seconds, often stopping just before and just after a time limit. Level tags and
 * setting overrides are reached through static calls, so they are shared state and not part of a
 * fixture.
 */
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/session/level_tags.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/physics/colliders.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "requirements/player/player_control.h"
#include "requirements/spaceflight/asteroid_lanes.h"
#include "requirements/spaceflight/asteroid_spawners.h"
#include "requirements/spaceflight/drop_from_orbit.h"
#include "requirements/spaceflight/ship_states.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"
#include "support/mission_test.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/scene/can_increase_on_requirement.h"
#include "world/scene/object_id.h"

namespace orvessa::requirements {
namespace {

using input::CollectableType;
using level::LevelTags;
using test::Near;
using testing::ElementsAre;
using ElementType = world::LaneBaseConfiguration::ElementType;

/// A mineral that can be made good or bad, and of any of three kinds.
struct Gem : world::CollectableItem, world::BadItemConvertable, world::CollectableTypeChangeable {
  bool bad = false;
  void ConvertToBadItem() override { bad = true; }
  void ConvertToGoodItem() override { bad = false; }
  CollectableType GetCollectableType() const override { return type; }
  bool IsMarkedBad() const override { return bad; }
  void ConvertType(CollectableType newType) override { type = newType; }
  // Gives a predictable answer in place of a random one: Mineral1 turns into Mineral2, and any
  // other kind into Mineral1.
  void ConvertToAnyOtherType(CollectableType other) override {
    type = other == CollectableType::Mineral1 ? CollectableType::Mineral2 : CollectableType::Mineral1;
  }
  // The random kind is fixed at Mineral3, so the tests can name the kind they expect.
  void ConvertToRandomType() override { type = CollectableType::Mineral3; }
};

void BuildRock(SceneObject& root) { root.Add<BoxCollider>(); }
// The score of 10 is what the maximum score adds up: two good gems make 20.
void BuildGem(SceneObject& root) { root.Add<Gem>().score = 10; }

// Builds one row whose elements stand side by side in the given order and share one name.
world::Row RowOf(std::vector<ElementType> types, std::string name = {}) {
  world::Row row;
  for (ElementType type : types) row.elementsInfo.push_back({.name = name, .type = type});
  return row;
}

// A level with one lane requirement whose blockers and gems are built by the functions above. The
// level is created switched off and switched on only after the fields are filled, so the
// requirement does not become active half configured.
struct LaneTest : test::SceneTest {
  LaneTest() {
    // The tag container outlives a single test, so it is emptied here; otherwise the checks for
    // absent tags could see those of an earlier lane.
    LevelTags::ResetContainer();
    SceneObject& level = Scene::Create("Level", false);
    lane = level.Add<GenerateAsteroidLanesRequirement>();
    lane->startPoint = level.AddChild("Start", {0, 10, 0});
    lane->endPoint = level.AddChild("End", {0, 10, 5});
    lane->container = level.AddChild("Lane");
    // The distance decides the length of the lane, not the end point's own position: generating
    // moves the end from z = 5 to z = 1000.
    lane->distance = 1000;
    world::LaneBaseConfiguration configuration;
    configuration.availableElements = {{ElementType::BlockerSmall, BuildRock},
                                       {ElementType::CollectableSmall, BuildGem},
                                       {ElementType::ConvertableCollectableGood, BuildGem},
                                       {ElementType::ConvertableCollectableBad, BuildGem}};
    lane->configurations = {configuration};
    level.SetActive(true);
  }
  // Replaces the segments and generates at once. It does not clear spawnedObjects, so a test that
  // generates twice has to do that itself.
  void Generate(std::vector<world::Row> rows) {
    lane->segments = {{.rows = std::move(rows)}};
    lane->OnStart();
    Step();
  }
  std::vector<Vector3> Positions() const {
    std::vector<Vector3> positions;
    for (const auto& object : lane->spawnedObjects) positions.push_back(object->Position());
    return positions;
  }
  Ref<GenerateAsteroidLanesRequirement> lane;
};

TEST_F(LaneTest, RowsRunFromTheStartToTheBufferBeforeTheEndAndSpreadSideways) {
  Generate({RowOf({ElementType::BlockerSmall}), RowOf({ElementType::BlockerSmall}),
            RowOf({ElementType::BlockerSmall, ElementType::None, ElementType::BlockerSmall})});
  // The last row stands 100 before the end, at 900, and the others divide that stretch evenly: 900
  // / 2 = 450 apart. In the third row the empty element spawns nothing but keeps its slot, so the
  // blockers stand at -50 and +50 and not next to each other. The side vector is computed as a
  // cross product, so the check does not hard-code which way is sideways.
  const Vector3 side = Cross(Vector3::Forward(), Vector3::Up());
  EXPECT_THAT(Positions(), ElementsAre(Near(Vector3{0, 10, 0}), Near(Vector3{0, 10, 450}),
                                       Near(Vector3{0, 10, 900} - side * 50), Near(Vector3{0, 10, 900} + side * 50)));
  EXPECT_THAT(lane->endPoint->Position(), Near(Vector3{0, 10, 1000}));
  EXPECT_EQ(lane->spawnedObjects[0]->name, "BlockerSmall");
  EXPECT_EQ(lane->container->Get<world::LaneBasedElementsMovementController>().elements.size(), 4u);
  EXPECT_FALSE(LevelTags::Container().HasTag<level::LevelCollectablesAmount>()) << "a lane of blockers offers nothing";
  EXPECT_FALSE(LevelTags::Container().HasTag<level::LevelMaxScoreTag>());
}

TEST_F(LaneTest, ALaneOfOneRowStandsAtItsStart) {
  // A single row has no gap to divide the lane by, so spacing worked out from rows - 1 would
  // divide by zero. It has to land on the start point.
  Generate({RowOf({ElementType::BlockerSmall})});
  EXPECT_THAT(Positions(), ElementsAre(Near(Vector3{0, 10, 0})));
}

TEST_F(LaneTest, RandomRowsAreTrimmedOrRepeatedToTheirNumber) {
  // The order of the rows is random, so names are compared as a multiset, which ignores order but
  // keeps count of duplicates.
  const auto names = [&] {
    std::multiset<std::string> rows;
    for (const auto& object : lane->spawnedObjects) rows.insert(object->name);
    return rows;
  };
  lane->randomizeRows = true;
  // Seven rows from three means two full rounds and then the first row again: three blockers, two
  // collectables and two empty rows. The empty ones count towards the seven but spawn nothing,
  // which leaves five objects.
  lane->randomizeRowsAmount = 7;
  Generate({RowOf({ElementType::BlockerSmall}), RowOf({ElementType::CollectableSmall}), RowOf({ElementType::None})});
  EXPECT_EQ(names(), (std::multiset<std::string>{"BlockerSmall", "BlockerSmall", "BlockerSmall", "CollectableSmall",
                                                 "CollectableSmall"}));
  lane->spawnedObjects.clear();
  // Trimming to two keeps the first two rows, so the empty third row is gone for certain. Only the
  // order is left to chance.
  lane->randomizeRowsAmount = 2;
  Generate({RowOf({ElementType::BlockerSmall}), RowOf({ElementType::CollectableSmall}), RowOf({ElementType::None})});
  EXPECT_EQ(names(), (std::multiset<std::string>{"BlockerSmall", "CollectableSmall"}));
}

TEST_F(LaneTest, GoodAndBadLookAlikesAreOfTwoKindsAndArePublishedApart) {
  // Objects are spawned row by row: 0 is bad, 1 good, 2 a plain collectable and 3 bad. The bad
  // kind is drawn first as Mineral3, and the good kind is then any other than that, which Gem
  // answers with Mineral1. The plain gem keeps its Shape kind and counts as good, so two good gems
  // of 10 points give the maximum of 20.
  Generate({RowOf({ElementType::ConvertableCollectableBad, ElementType::ConvertableCollectableGood}),
            RowOf({ElementType::CollectableSmall, ElementType::ConvertableCollectableBad})});
  ASSERT_EQ(lane->spawnedObjects.size(), 4u);
  const auto* data = LevelTags::Container().GetTag<level::LevelDiscriminationData>();
  ASSERT_TRUE(data);
  EXPECT_THAT(data->badItems, ElementsAre(CollectableType::Mineral3)) << "the first made takes a random kind";
  EXPECT_THAT(data->goodItems, ElementsAre(CollectableType::Mineral1)) << "the good one another";
  const auto& bad = LevelTags::Container().GetTag<level::LevelBadCollectables>()->items;
  EXPECT_THAT(bad, ElementsAre(lane->spawnedObjects[0], lane->spawnedObjects[3]));
  auto good = *LevelTags::Container().GetTag<level::LevelCollectablesAmount>();
  EXPECT_THAT(good.items, ElementsAre(lane->spawnedObjects[1], lane->spawnedObjects[2]));
  EXPECT_EQ(good.map[CollectableType::Mineral1], 1);
  EXPECT_EQ(good.map[CollectableType::Shape], 1);
  EXPECT_EQ(LevelTags::Container().GetTag<level::LevelMaxScoreTag>()->MaxScore(), 20);
  EXPECT_EQ(lane->container->ChildCount(), 4) << "the two models are gone";
}

TEST_F(LaneTest, GoodItemsWithoutBadOnesAreNoDiscrimination) {
  Generate({RowOf({ElementType::ConvertableCollectableGood, ElementType::ConvertableCollectableGood})});
  EXPECT_FALSE(LevelTags::Container().HasTag<level::LevelDiscriminationData>());
  EXPECT_FALSE(LevelTags::Container().HasTag<level::LevelBadCollectables>());
  EXPECT_EQ(LevelTags::Container().GetTag<level::LevelCollectablesAmount>()->items.size(), 2u);
}

struct SpawnersTest : test::SceneTest {};

TEST_F(SpawnersTest, AsteroidsLineThePathWithTheirMineralsScaledToTheirSide) {
  SceneObject& level = Scene::Create("Level");
  SpawnConstantAsteroidsRequirement& spawner = level.Add<SpawnConstantAsteroidsRequirement>();
  spawner.startPosition = level.AddChild("From");
  spawner.destination = level.AddChild("To", {0, 0, 1000});
  spawner.container = level.AddChild("Field");
  spawner.asteroidPrefab = [](SceneObject& root) { root.name = "Asteroid"; };
  spawner.collectablePrefab = [](SceneObject& root) { root.name = "Mineral"; };
  // Equal limits take the chance out of the scale, so the sizes and offsets below can be checked
  // exactly.
  spawner.minScale = spawner.maxScale = 2;
  spawner.OnStart();
  SceneObject& field = *spawner.container;
  // Children alternate between asteroid and mineral, so 60 of them are 30 pairs. Pairs stand 20
  // apart from z = 200 to 780: child 58 is the asteroid of pair 29, at 200 + 29 * 20 = 780.
  ASSERT_EQ(field.ChildCount(), 60);
  EXPECT_NEAR(field.Child(0).Position().z, 200, 1e-3);
  EXPECT_NEAR(field.Child(2).Position().z, 220, 1e-3);
  EXPECT_NEAR(field.Child(58).Position().z, 780, 1e-3);
  EXPECT_EQ(field.Child(0).LocalScale(), (Vector3{2, 2, 2}));
  // The mineral may lie on either side of its asteroid, so only the size of the offset is checked.
  EXPECT_NEAR(std::abs(field.Child(1).Position().x - field.Child(0).Position().x), 40, 1e-3);
  EXPECT_LE(std::abs(field.Child(0).Position().x), 20);
}

TEST_F(SpawnersTest, AsteroidsAheadOfTheShipComeAtOnceThenEveryIntervalAndGrowFromNothing) {
  SceneObject& level = Scene::Create("Level");
  SpawnRandomAsteroidsRequirement& spawner = level.Add<SpawnRandomAsteroidsRequirement>();
  spawner.target = level.AddChild("Ship", {0, 0, 50});
  spawner.container = level.AddChild("Field");
  spawner.asteroidPrefab = [](SceneObject& root) { root.name = "Asteroid"; };
  spawner.collectablePrefab = [](SceneObject& root) { root.name = "Mineral"; };
  spawner.minScale = spawner.maxScale = 2;
  spawner.spawnInterval = 1;
  // Sets the frame time to a quarter of a second, which the hand-made updates below then use. Four
  // of them add up to one spawn interval.
  Step(1, 0.25);
  spawner.OnUpdate();
  SceneObject& field = *spawner.container;
  ASSERT_EQ(field.ChildCount(), 2) << "the first update spawns";
  const SceneObject& asteroid = field.Child(0);
  const SceneObject& mineral = field.Child(1);
  // The ship is at z = 50, so the asteroid appears 100 ahead of it.
  EXPECT_NEAR(asteroid.Position().z, 150, 1e-3);
  EXPECT_LE(std::abs(asteroid.Position().x), 20);
  EXPECT_NEAR(std::abs(mineral.Position().x - asteroid.Position().x), 40, 1e-3);
  EXPECT_THAT(asteroid.LocalScale(), Near(Vector3{0.5f, 0.5f, 0.5f})) << "a quarter of the way from nothing to 2";
  EXPECT_THAT(mineral.LocalScale(), Near(Vector3{0.25f, 0.25f, 0.25f}));

  // Each update closes a quarter of the remaining gap, so after four updates 0.75^4 of it is left
  // and the asteroid has reached about 1.37 of 2. The fifth update completes the interval and
  // spawns the next pair.
  for (int i = 0; i < 3; ++i) spawner.OnUpdate();
  EXPECT_EQ(field.ChildCount(), 2);
  EXPECT_THAT(asteroid.LocalScale(), Near(Vector3{2, 2, 2} * (1 - 0.75f * 0.75f * 0.75f * 0.75f)));
  spawner.OnUpdate();
  EXPECT_EQ(field.ChildCount(), 4) << "one interval later";
}

TEST_F(SpawnersTest, SceneryFollowsTheStrongestProfileThatTheDeviceReachesAndKeepsOutOfExcludedVolumes) {
  using app::PerformanceProfile;
  SceneObject& level = Scene::Create("Level");
  GenerateRandomElementsInRange& scatter = level.Add<GenerateRandomElementsInRange>();
  // The entries are not in order of strength, so the choice cannot depend on their position in the
  // list.
  scatter.amount = {{PerformanceProfile::Turbo, 200}, {PerformanceProfile::Low, 50}};
  EXPECT_EQ(scatter.AmountFor(PerformanceProfile::VeryLow), 50) << "none fits: the weakest";
  EXPECT_EQ(scatter.AmountFor(PerformanceProfile::Low), 50);
  EXPECT_EQ(scatter.AmountFor(PerformanceProfile::Turbo), 200);

  scatter.originContainer = level.AddChild("Sky");
  scatter.radius = 10;
  scatter.prefabs = {{.prefab = [](SceneObject&) {}, .scaleRange = {1, 3}}};
  // With a single entry the amount is 40 on whatever profile the test runs: the entry either fits
  // or is the weakest one to fall back on.
  scatter.amount = {{PerformanceProfile::Snail, 40}};
  scatter.OnStart();
  ASSERT_EQ(scatter.originContainer->ChildCount(), 40);
  for (int i = 0; i < 40; ++i) {
    const SceneObject& rock = scatter.originContainer->Child(i);
    EXPECT_LE(rock.Position().Length(), 10.001f);
    EXPECT_EQ(rock.LocalScale().x, rock.LocalScale().z);
  }

  // The block is 30 wide and the sphere only 20, so no free spot is left. The second run must give
  // up without adding anything, and the 40 elements of the first run stay.
  scatter.exclude = {test::AddBlock({}, {30, 30, 30})};
  Step();
  scatter.OnStart();
  EXPECT_EQ(scatter.originContainer->ChildCount(), 40) << "all of the sphere is taken";
}

TEST_F(SpawnersTest, ItemsGrowByTheMineralSizeAndAStoredSizeOutsideTheSettingsFallsBackToTheDefault) {
  EXPECT_EQ(IncreaseItemsSizeRequirement::GetScale(IncreaseItemsSizeRequirement::MineralSizeType::Medium), 2.5f);
  SceneObject& item = Scene::Create("Item");
  item.Add<world::CanIncreaseOnRequirement>();
  IncreaseItemsSizeRequirement& grow = Scene::Create("Rule").Add<IncreaseItemsSizeRequirement>();
  // The stored text 2 selects the medium size, a factor of 2.5, and the item is also raised by
  // 0.5.
  catalog::ExperienceConfigurationController::CurrentOverrides()["key-mgsetting-mineral-size"] = "2";
  grow.OnStart();
  EXPECT_THAT(item.LocalScale(), Near(Vector3{2.5f, 2.5f, 2.5f}));
  EXPECT_NEAR(item.Position().y, 0.5f, 1e-5);

  // The capture has to exist before OnStart runs, or the warning would not be counted.
  test::LogCapture log;
  catalog::ExperienceConfigurationController::CurrentOverrides()["key-mgsetting-mineral-size"] = "7";
  grow.OnStart();
  // Each run multiplies the scale the item already has: the default factor 2 turns 2.5 into 5, and
  // the fixed factor 1.3 used further down turns 5 into 6.5. The fallback also lifts the item by
  // 0.4, and the fixed factor leaves that height alone.
  EXPECT_THAT(item.LocalScale(), Near(Vector3{5, 5, 5}));
  EXPECT_EQ(log.Count("Mineral size 7"), 1);

  grow.useUserPrefConfiguration = false;
  grow.OnStart();
  EXPECT_THAT(item.LocalScale(), Near(Vector3{6.5f, 6.5f, 6.5f}));
  EXPECT_NEAR(item.Position().y, 0.5f + 0.4f, 1e-5) << "a fixed factor does not lift";
}

/// An orbit drop as a level would have it: a tank that burns on its way down and marks the ground where it lands.
void BuildDrop(SceneObject& root) {
  root.Add<world::ObjectId>();
  auto& drop = root.Add<DropFromOrbitItem>();
  drop.item = root.AddChild("Tank");
  drop.item->Add<world::CollectableItem>();
  drop.groundHitVisuals = root.AddChild("Impact");
  drop.toggleOffOnHit = {root.AddChild("Flames")};
  // The tank itself is switched off on collection, which is how the test sees that it has been
  // picked up.
  drop.toggleOffOnCollection = {drop.item};
}

struct DropTest : test::MissionTest {
  void Drop(float delay) {
    Play([this, delay](missions::MissionBuilder& script) {
      SceneObject& level = *script.Object().Parent();
      request = script.Then<DropObjectFromOrbit>();
      request->prefab = BuildDrop;
      request->spawnContainer = level.AddChild("Sky", {0, 100, 0});
      request->landTarget = level.AddChild("Pad", {0, 0, 10});
      request->objectId = "oxygen";
      request->delay = delay;
      // The gate gives the mission a next objective, so the test can see that oxygen drains again
      // once the request is done.
      script.Then<test::Gate>();
    });
  }
  /// Runs so long, counting the frames in which each event was raised.
  void RunCounting(double seconds) {
    // The quotient is rounded because a division by the frame length can come out just under a
    // whole number. Each frame with an event adds one, so an event raised in two frames counts as
    // two.
    for (int i = 0; i < RoundToInt(seconds / kFrame); ++i) {
      Step();
      drops += player::PlayerEventsTrackingSystem::HasEvent<player::OxygenTankDropEvent>();
      collections += player::PlayerEventsTrackingSystem::HasEvent<player::CollectedOxygenDropEvent>();
    }
  }
  Ref<DropObjectFromOrbit> request;
  int drops = 0, collections = 0;
};

TEST_F(DropTest, ATankFallsFromOrbitWhileOxygenWaitsAndIsCollectedOnce) {
  Drop(3);
  EXPECT_TRUE(hero->oxygenController->pauseDrain);
  // 2.99 s stops just before the delay of 3 s, and the next 0.05 s pass it.
  RunCounting(2.99);
  EXPECT_FALSE(request->didDrop);
  RunCounting(0.05);
  ASSERT_TRUE(request->didDrop);
  EXPECT_GT(request->elapsedTime, 3);
  RunCounting(2 * kFrame);
  const Ref<SceneObject> tank = world::ObjectId::FindWithId("oxygen");
  ASSERT_TRUE(tank);
  const auto& drop = tank->Get<DropFromOrbitItem>();
  // The tank is already falling when it is found, hence the wide tolerance of 1.
  EXPECT_THAT(tank->Position(), Near(Vector3{0, 100, 0}, 1));
  EXPECT_FALSE(drop.groundHitVisuals->IsActiveSelf());
  EXPECT_FALSE(hero->oxygenController->pauseDrain) << "the next objective has begun";

  RunCounting(9.5);
  EXPECT_FALSE(drop.hasReachedPosition) << "about ten seconds for 100 m";
  RunCounting(0.6);
  EXPECT_TRUE(drop.hasReachedPosition);
  // The comparison is exact: on landing the tank stands precisely on the target, not merely close
  // to it.
  EXPECT_EQ(tank->Position(), (Vector3{0, 0, 10}));
  EXPECT_TRUE(drop.groundHitVisuals->IsActiveSelf());
  EXPECT_FALSE(drop.toggleOffOnHit[0]->IsActiveSelf());
  EXPECT_THAT(tank->Up(), Near(Vector3::Up(), 1e-3f)) << "upright once down";

  // The flag is set by hand and stays set for the whole second, so an event raised from the flag
  // alone would be counted in every frame.
  drop.collectableItem->collected = true;
  RunCounting(1);
  EXPECT_FALSE(drop.item->IsActiveSelf());
  EXPECT_EQ(collections, 1) << "once, though the tank stays collected";
  EXPECT_EQ(drops, 1);
}

TEST_F(DropTest, KeyNLandsTheTankAtOnce) {
  Drop(0);
  Step(3);
  const auto& drop = world::ObjectId::FindWithId("oxygen")->Get<DropFromOrbitItem>();
  Input::Push(KeyEvent{Key::N, true});
  Step(2);
  // Input is static, so the release is pushed too and the key is not left held down.
  Input::Push(KeyEvent{Key::N, false});
  EXPECT_TRUE(drop.hasReachedPosition);
}

}  // namespace
}  // namespace orvessa::requirements

namespace orvessa::requirements {
namespace {

/// A level with a ship on its pad, the player beside it, and a clip player.
struct ShipStatesTest : test::MissionTest {
  // Builds the ship while it is switched off and switches it on once its parts are linked. The
  // writer runs last, so a script can already refer to ship and director. The hatch has to stay
  // the first child, because the launch test finds it as Child(0).
  void Fly(std::function<void(missions::MissionBuilder&)> write) {
    Play([this, write](missions::MissionBuilder& script) {
      SceneObject& level = *script.Object().Parent();
      SceneObject& root = level.AddChild("Ship", {0, 1, 5});
      root.SetActive(false);
      ship = root.Add<player::SpaceShipController>();
      ship->sphereCastRadius = 1;
      ship->thrustParameters.verticalPower = 10;
      ship->drivableHealth = {.maxValue = 3, .currentValue = 3};
      // The hatch starts open so that closing it is a visible change.
      root.AddChild("Hatch").Add<Animator>().SetBool("IsOpen", true);
      ship->playerSeat = root.AddChild("Seat");
      ship->centerPoint = root.AddChild("Centre");
      ship->dashboard = root.AddChild("Dashboard").Add<player::SpaceshipDashboard>();
      ship->dashboard->ship = ship;
      root.SetActive(true);
      director = level.AddChild("Director").Add<TimelineDirector>();
      write(script);
    });
  }
  ShipState State() const { return ship->playerBehaviour.CurrentState(); }

  Ref<player::SpaceShipController> ship;
  Ref<TimelineDirector> director;
};

TEST_F(ShipStatesTest, AStateChangesAtOnceOrAfterItsDelay) {
  Fly([this](missions::MissionBuilder& script) {
    auto& board = script.Then<MountPlayerOnDrivable>();
    board.drivable = ship;
    auto& now = script.Then<SetSpaceShipState>();
    now.spaceship = ship;
    now.state = ShipState::Aim;
    auto& later = script.Then<SetSpaceShipState>();
    later.spaceship = ship;
    later.state = ShipState::Landing;
    later.delay = 2;
    script.Then<test::Gate>();
  });
  Step(2);
  EXPECT_EQ(State(), ShipState::Aim);
  // Landing is due 2 s after its step begins. Stopping at 1.95 s shows that Aim is held until
  // then, and another 0.1 s goes past the limit.
  RunFor(1.95);
  EXPECT_EQ(State(), ShipState::Aim);
  RunFor(0.1);
  EXPECT_EQ(State(), ShipState::Landing);
}

TEST_F(ShipStatesTest, ASpentHullRestartsTheLevelOnce) {
  Fly([this](missions::MissionBuilder& script) {
    // The health check runs alongside the whole mission, while the two steps below follow one
    // another.
    script.Throughout<FailOnSpaceshipHealth>().controller = ship;
    script.Then<MountPlayerOnDrivable>().drivable = ship;
    script.Then<test::Gate>();
  });
  Step(2);
  ship->drivableHealth.currentValue = 0;
  Step();
  EXPECT_TRUE(hero->HasTag<player::RestartLevelTag>());
  EXPECT_EQ(hero->GetTag<player::RestartLevelTag>()->reason, player::RestartLevelTag::Reason::NoMoreHealth);
  // Taking the tag away makes a second restart request visible. The hull stays at 0 for five more
  // steps, and the tag must not come back.
  hero->RemoveTag<player::RestartLevelTag>();
  Step(5);
  EXPECT_FALSE(hero->HasTag<player::RestartLevelTag>());
}

TEST_F(ShipStatesTest, TheLaunchSceneBoardsLiftsOffFliesAndLandsAndIsMetWhenItsClipStops) {
  Ref<LaunchCutSceneReq> launch;
  Fly([&](missions::MissionBuilder& script) {
    // The script has no mounting step: the launch scene itself puts the hero in the pilot's seat
    // and blocks walking.
    launch = script.Then<LaunchCutSceneReq>();
    launch->playableDirector = director;
    launch->timeline.minDuration = 3;
    launch->spaceShip = ship;
    launch->capsule = ship->playerSeat;
    launch->minFlightHeight = 5;
    launch->startBreakAfterSec = 4;
    script.Then<test::Gate>();
  });
  EXPECT_EQ(hero->GetCurrentBehaviour<player::PlayerSpaceShipDrivingBehaviour>(), &ship->playerBehaviour);
  EXPECT_TRUE(hero->playerGroundBehaviour.disableMovement);
  RunFor(2.1);
  EXPECT_FALSE(ship->Object().Child(0).Get<Animator>().GetBool("IsOpen")) << "the hatch closes at 2 s";
  EXPECT_FALSE(launch->isMet);
  RunFor(1);
  // The clip lasts 3 s, so the scene is unmet at 2.1 s and met at 3.1 s. Being met does not end
  // the flight: the ship goes on through its states while the gate holds the mission.
  EXPECT_TRUE(launch->isMet) << "the clip has stopped";
  RunFor(3);
  EXPECT_EQ(State(), ShipState::Launch);
  // After some six seconds the ship is still in Launch, so the test starts the thrust itself.
  // Flight begins once the ship, which started at y = 1, has climbed to the minimum height of 5.
  ship->playerBehaviour.stateControllers.launchController.state = player::SpaceShipLaunchController::State::Thrust;
  ASSERT_TRUE(RunUntil([&] { return State() == ShipState::Flight; }, 5));
  EXPECT_GE(ship->Object().Position().y, 5);
  // Braking starts 4 s into the flight, so 4.1 s is just enough to find the ship landing.
  RunFor(4.1);
  EXPECT_EQ(State(), ShipState::Landing);
}

}  // namespace
}  // namespace orvessa::requirements
