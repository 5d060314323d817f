/*
 * Builds parts of a level in a test scene and checks where their pieces land, what they score and
 * how they react to the player. Templates such as Gem and BuildBomb stand in for the real
 * contents. A test sets up a builder, then lets time pass, calls its generating method or has the
 * visitor touch it, and reads the resulting children, points or tags. Two of the builders are
 * generated twice in a row to show that a second run replaces the first.
 */
#include "level/session/level_tags.h"
#include "world/builders/climbing/circular_climb_configuration_distributor.h"
#include "world/builders/climbing/climbing_wall_constructor.h"
#include "world/builders/hover_course/finish_line.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/builders/hover_course/race.h"
#include "world/builders/spawner/lanes.h"
#include "world/builders/spawner/moving_elements_spawner.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"
#include "world/world_test.h"

namespace orvessa::world {

namespace {

using BuildersTest = WorldTest;
using Spawner = MovingElementsSpawner;
using Piece = HoveringCourseConfiguration::CourseElementType;

// The score is copied into the template, so the template can be used long after this call has
// returned.
Template Gem(int score) {
  return [score](SceneObject& root) { root.Add<CollectableItem>().score = score; };
}

// A plain function serves as a template just as the lambda from Gem does.
void BuildBomb(SceneObject& root) { root.Add<DamageDealingObstacle>(); }

TEST_F(BuildersTest, ASpawnerSendsOneRowAnIntervalWhileTheLevelRunsAndStopsWhenUsedUp) {
  auto& tag = level::LevelTags::Container().AddTag<level::LevelCollectablesAmount>();
  auto& spawner = Make<Spawner>([](Spawner& made) {
    made.width = 10;
    made.isActive = true;
    // The second, empty entry of this row adds nothing to the counts below, nor does the empty
    // batch at the end: 10 + 25 gives the score of 35.
    const Spawner::ItemRow fast{{{.item = Gem(10), .speed = 8, .minDistance = 2}, {}}};
    const Spawner::ItemRow back{{{.item = Gem(25), .speed = 1, .startAtEnd = true}}};
    made.itemBatches = {{{fast, {{{.item = BuildBomb}}}, back}}, {}};
  });
  EXPECT_EQ(spawner.GetTotalScore(), 35);
  EXPECT_EQ(spawner.GetObstaclesAmount(), 1);
  EXPECT_EQ(spawner.GetCollectablesAmount()[CollectableType::Shape], 2);

  // The countdown holds the spawner back. If those 5 seconds counted, a row would already be out
  // at the check for no children.
  level::LevelTags::Container().AddTag<level::LevelInStartCountDown>();
  RunFor(5);
  level::LevelTags::Container().RemoveTag<level::LevelInStartCountDown>();
  RunFor(1.9);
  EXPECT_EQ(spawner.Object().ChildCount(), 0);
  RunFor(9);
  ASSERT_EQ(spawner.Object().ChildCount(), 3);
  // The fast gem has come to rest at the far edge, x = -10, and the bomb without a speed is still
  // at 0. The third item started at the far edge and has come 2 units back at speed 1, to -8.
  EXPECT_THAT(spawner.Object().Child(0).Position(), Near(Vector3{-10, 0.2f, 0}, 0.011f));
  EXPECT_THAT(spawner.Object().Child(1).Position(), Near(Vector3{0, 0.6f, 0}));
  EXPECT_THAT(spawner.Object().Child(2).Position(), Near(Vector3{-8, 1, 0}, 0.05f));
  EXPECT_FALSE(spawner.GetIsActive());
  EXPECT_EQ(spawner.GetCollectableItems().size(), 1u);
  EXPECT_EQ(tag.items.size(), 2u);
}

TEST_F(BuildersTest, ACyclingSpawnerStartsOverAndACyclingItemTurnsBack) {
  const SceneObject& spawner = Make<Spawner>([](Spawner& made) {
                                 made.cycle = made.isActive = true;
                                 made.width = 4;
                                 made.itemBatches = {{{{{{.item = Gem(1), .speed = 2, .cycle = true}}}}}};
                               }).Object();
  // Has no rows to send, yet it cycles. The test can only end if starting over with nothing does
  // not go on forever.
  Make<Spawner>().cycle = true;
  RunFor(5.5);
  ASSERT_EQ(spawner.ChildCount(), 2);
  // The item reaches the edge at -4 and turns. After 7 units of travel, 4 out and 3 back, it is at
  // -1, where one that stopped at the edge would not be.
  EXPECT_NEAR(spawner.Child(0).Position().x, -1, 0.1f);
}

TEST_F(BuildersTest, RandomFillingCutsTheLastMinimumsAndThenGoesByWeight) {
  const auto total = [](std::vector<Spawner::RandomLevelParameters::Element> elements) {
    auto& spawner = Make<Spawner>([&](Spawner& made) {
      // Six places, each first holding a gem worth 1000, so that any place the random filling left
      // alone would show in the total.
      made.itemBatches = {{std::vector(6, Spawner::ItemRow{{{.item = Gem(1000)}}})}};
      made.randomParameters = {.isRandom = true, .elements = elements};
    });
    Step();
    return spawner.GetTotalScore();
  };
  // The numbers after the gem are its weight and its minimum. The minimums of 4 and 4 exceed the
  // six places, so the last is cut to 2: 4 * 1 + 2 * 10 = 24.
  EXPECT_EQ(total({{Gem(1), 1, 4}, {Gem(10), 3, 4}}), 24);
  // One gem of 1 fills its minimum. Its weight is 0, so the other five places go to the gem of 10:
  // 1 + 50 = 51.
  EXPECT_EQ(total({{Gem(1), 0, 1}, {Gem(10), 3, 0}}), 51);
  // With no weight to choose by, the places beyond the minimum of 2 stay empty.
  EXPECT_EQ(total({{Gem(1), 0, 2}}), 2);
}

TEST_F(BuildersTest, LaneElementsBounceBetweenTheirEdges) {
  SceneObject& rock = Scene::Create("Rock").SetPosition({2, 5, 7});
  // The first element has no item and must be passed over.
  Make<LaneBasedElementsMovementController>().elements = {{.movement = {1, 0, 0}},
                                                          {.movement = {2, 3, -3}, .item = rock}};
  RunFor(4);
  // In 4 seconds at speed 2 the rock covers 8 units: 1 from 2 to the edge at 3, 6 to the edge at
  // -3, and 1 back to -2. Its height and depth stay as they were.
  EXPECT_THAT(rock.Position(), Near(Vector3{-2, 5, 7}, 0.1f));
}

TEST_F(BuildersTest, ATiledCourseTurnsClimbsLeavesGapsAndIsFurnished) {
  const auto contents = std::make_shared<HoveringPlatformConfiguration>();
  contents->configurations = {{}, {.entries = {{Gem(5), {1, 0, 0}}}}};
  contents->globalOffset = {0, 1, 0};
  const auto piece = [&](float rise, bool after) {
    return [=](SceneObject& root) {
      auto& platform = root.Add<HoveringPlatform>();
      platform.heightChange = rise;
      platform.chanceHeightAfterPlacement = after;
      platform.configurationAsset = contents;
    };
  };
  auto& creator = Make<HoveringCourseCreator>();
  creator.configuration = std::make_shared<HoveringCourseConfiguration>(
      HoveringCourseConfiguration{{{Piece::Up, {4, 1, 10}, piece(2, true)},
                                   {Piece::Down, {4, 1, 10}, piece(-5, false)},
                                   {Piece::Right, {4, 1, 9}, piece(0, false)},
                                   {Piece::Empty, {4, 1, 3}}}});
  // No piece is configured for Slide, so it is skipped, and Empty only leaves a gap. That makes
  // three platforms out of five blocks. The 1 picks the second set of contents, the one with the
  // gem.
  creator.blocks = {{Piece::Up}, {Piece::Slide}, {Piece::Right}, {Piece::Empty}, {Piece::Down, 1}};
  creator.Generate();
  creator.Generate();
  ASSERT_EQ(creator.Object().ChildCount(), 3);
  // The first platform's rise of 2 applies after it is placed, so it shows in the height of the
  // next one.
  EXPECT_THAT(creator.course[1]->Position(), Near(Vector3{0, 2, 10}));
  // The last platform is at (7, -3, 10): 4 for the turn plus 3 for the gap, and 2 - 5 because its
  // drop applies before it is placed. It faces right, so the gem's own (1, 1, 0) turns into (0, 1,
  // -1), which gives (7, -2, 9).
  EXPECT_THAT(creator.Object().FindInChildren<CollectableItem>()->Object().Position(), Near(Vector3{7, -2, 9}));
  EXPECT_THAT(creator.GetAreaData().minPos, Near(Vector3{0, -3, 0}));
  EXPECT_THAT(creator.GetAreaData().maxPos, Near(Vector3{7, 2, 10}));
  EXPECT_TRUE(creator.course[2]->Get<HoveringPlatform>().IsValidDirection(Vector3::Right()));
  EXPECT_FALSE(creator.course[2]->Get<HoveringPlatform>().IsValidDirection(Vector3::Left()));
}

TEST_F(BuildersTest, AFinishLineScoresOnceButReportsEveryCrossing) {
  const auto& crossings = Record<FinishLineCrossedEvent>();
  Volume<FinishLineComponent>().Object().Add<FinishLineObject>();
  Touch();
  Touch();
  EXPECT_EQ(visitor->points, 100);
  EXPECT_EQ(crossings.size(), 2u);
  EXPECT_FALSE(level::LevelTags::LevelIsRunning());
}

TEST_F(BuildersTest, ReversingOverTheStartLineGainsNoLap) {
  // The least a racer needs: the player is looked up on the racer's own object.
  struct Racer : Component, IRacer {
    Ref<IPlayerController> GetPlayer() const override { return Object().Find<IPlayerController>(); }
    float GetSpeed() const override { return 0; }
    SceneObject& GetTransform() const override { return Object(); }
  };
  const auto& data = visitor->AddTag(RaceLapsData{.checkpoint = 4});
  Volume<RaceStartLine>().RegisterRacer(visitor->Object().Add<Racer>());
  // Registering a racer leaves the progress they already have.
  EXPECT_EQ(data.checkpoint, 4);
  std::vector<int> laps;
  for (const float heading : {0.0f, 180.0f, 0.0f, 0.0f}) {
    visitor->Object().SetEulerAngles({0, heading, 0});
    Touch();
    laps.push_back(data.laps);
  }
  // The first crossing starts lap 1. Going back over the line at 180 degrees adds nothing, and the
  // next forward crossing only makes up for it, so lap 2 comes with the fourth.
  EXPECT_THAT(laps, testing::ElementsAre(1, 1, 1, 2));
  EXPECT_EQ(data.checkpoint, 0);
}

TEST_F(BuildersTest, WallsStackTheirSectionsAndTowersRingTheirElements) {
  auto& wall = Make<ClimbingWallConstructor>();
  wall.configuration =
      std::make_shared<ClimbWallConfiguration>(ClimbWallConfiguration{{{.prefab = Gem(0)}}, {{.prefab = BuildBomb}}});
  wall.wallEntries = {{.offset = {0, 4, 0}},
                      {.offset = {2, -1, 0}, .blocks = {{.position = {0, 0, -1}}}, .markingEntries = {{}}}};
  wall.Generate();
  wall.Generate();
  ASSERT_EQ(wall.Object().ChildCount(), 2);
  // The one child is the block. The empty marking entry places nothing.
  ASSERT_EQ(wall.wallParts[1]->ChildCount(), 1);
  // Offsets add up from section to section: 4 - 1 = 3 in height and 0 + 2 = 2 across, and the
  // block then moves 1 back.
  EXPECT_THAT(wall.wallParts[1]->Child(0).Position(), Near(Vector3{2, 3, -1}));
  // The height is that of the highest section, 4, and not that of the last, which lies at 3.
  EXPECT_EQ(wall.GetTotalHeight(), 4);

  auto& tower = Make<CircularClimbConfigurationDistributor>();
  tower.climbingAsset = std::make_shared<CircularClimbingConfiguration>(
      CircularClimbingConfiguration{{{.entries = {{Gem(1), 1, 20}}, .angle = 30}}});
  tower.groups = {{.entries = {{0, 40, 2}}}};
  tower.UpdateConfiguration();
  // The angles add up to 30 + 20 + 40 = 90 degrees, a quarter turn, which puts the element on the
  // x axis. The heights add up to 1 + 2 = 3.
  EXPECT_THAT(tower.spawnedObjects.at(0)->Position(), Near(Vector3{5.5f, 3, 0}));
}

}  // namespace

}  // namespace orvessa::world
