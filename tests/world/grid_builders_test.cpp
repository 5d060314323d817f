/*
 * Checks the two builders that turn columns of cells into platforms and decorations, a grid on the
 * ground and a side-scrolling course. Both read a shared configuration, and cells name their
 * platform and decoration by index into its lists. The tests fill in configuration and columns
 * first, then generate or preview, and compare positions, scores and list sizes. Clear undoes a
 * generation, while a preview reports shapes and leaves the scene as it was.
 */
#include "world/builders/grid/grid_level_creator.h"
#include "world/builders/grid/grid_platform.h"
#include "world/builders/side_scroller/side_scroller_course_creator.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"
#include "world/objects/switches/activation_switches.h"
#include "world/world_test.h"

namespace orvessa::world {
namespace {

using GridBuildersTest = WorldTest;

/// A kit of a plain platform, a gem worth 5 a metre up, and a switch with a switched target beside it.
std::shared_ptr<SideScrollerConfiguration> Kit() {
  auto kit = std::make_shared<SideScrollerConfiguration>();
  kit->platforms = {{.name = "Pad", .prefab = [](SceneObject& root) { root.Add<GridPlatform>(); }}};
  const Template gem = [](SceneObject& root) { root.Add<CollectableItem>().score = 5; };
  const Template button = [](SceneObject& root) { root.Add<ActivationSwitch>(); };
  // Order matters, as cells refer to these by index: 0 is the gem and 1 the pair of switches.
  kit->configurations = {
      {.name = "Gem", .entries = {{.prefab = gem, .position = {0, 1, 0}}}},
      {.name = "Switch", .entries = {{.prefab = button}, {.prefab = button, .position = {1, 0, 0}}}}};
  kit->backgroundComponents = {{.name = "Hill", .prefab = [](SceneObject&) {}}};
  return kit;
}

TEST_F(GridBuildersTest, AGridLaysItsCellsOutAsColumnsAlongXAndRowsAlongZ) {
  auto& grid = Scene::Create("Grid").SetPosition({100, 0, 0}).Add<GridLevelCreator>();
  grid.configuration = Kit();
  grid.cellSize = {7, 7};
  // Four cells, of which one has an unknown platform, so three platforms result. Column 1, floor 1
  // lands at 100 + 7 along x and 7 along z.
  grid.columns = {{.floors = {{.platform = 0, .configuration = 0}, {.platform = 0}}, .background = 0},
                  {.floors = {{.platform = 5, .configuration = 0}, {.platform = 0}}}};
  grid.GenerateCourse();
  ASSERT_EQ(grid.platforms.size(), 3u);
  EXPECT_THAT(grid.platforms[1]->Position(), Near(Vector3{100, 0, 7}));
  EXPECT_THAT(grid.platforms[2]->Position(), Near(Vector3{107, 0, 7}));
  // A kind out of range still gets its decoration, where the platform would be.
  ASSERT_EQ(grid.decorations.size(), 2u);
  EXPECT_THAT(grid.decorations[1]->Position(), Near(Vector3{107, 1, 0}));
  // Two gems worth 5 each, including the one in the cell that has no platform.
  EXPECT_EQ(grid.totalScore, 10);
  EXPECT_EQ(grid.backgroundObjects.size(), 1u);

  grid.Clear();
  EXPECT_TRUE(grid.platforms.empty() && grid.decorations.empty() && grid.backgroundObjects.empty());
  EXPECT_EQ(grid.totalScore, 0);
  // No frame runs after Clear, so the objects have to be gone from the scene at once and not just
  // from the lists.
  EXPECT_TRUE(Scene::FindAll<GridPlatform>().empty());

  // One column is left, and generating from it throws instead of building.
  grid.columns.pop_back();
  EXPECT_THROW(grid.GenerateCourse(), std::invalid_argument);
}

TEST_F(GridBuildersTest, ThePreviewShowsWhatEachCellWouldMakeAndMakesNothing) {
  using Kind = LayoutPreviewShape::Kind;
  auto kit = Kit();
  kit->platforms[0].size = {4, 1, 4};
  const Template spikes = [](SceneObject& root) { root.Add<BlockerAsteroidComponent>(); };
  // This becomes index 2. Its second entry adds no component, so the preview has nothing to class
  // it by and gives it the colour for other things.
  kit->configurations.push_back(
      {.name = "Mixed", .entries = {{.prefab = spikes, .scale = 2}, {.prefab = [](SceneObject&) {}}}});

  auto& grid = Scene::Create("Grid").Add<GridLevelCreator>();
  grid.configuration = kit;
  grid.cellSize = {7, 6};
  // A kind out of range draws no box, but its cell keeps its place and its decoration.
  grid.columns = {{.floors = {{.platform = 0, .configuration = 0}, {.platform = 9, .configuration = 2}}}, {}};
  const auto shapes = grid.LayoutPreview();
  // One box, one gem and the two entries of the mixed decoration; the empty second column adds
  // nothing.
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[0].kind, Kind::Box);
  // The pad is 1 high, so its centre lies half of that below the cell.
  EXPECT_THAT(shapes[0].centre, Near(Vector3{0, -0.5f, 0})) << "its top at the cell's point";
  EXPECT_EQ(shapes[0].color, LayoutPreviewShape::kPlatform);
  EXPECT_EQ(shapes[1].kind, Kind::Sphere);
  EXPECT_THAT(shapes[1].centre, Near(Vector3{0, 1, 0}));
  EXPECT_EQ(shapes[1].color, LayoutPreviewShape::kCollectable);
  EXPECT_THAT(shapes[2].centre, Near(Vector3{0, 0, 6}));
  // The entry's scale of 2 shows in the size of the shape.
  EXPECT_THAT(shapes[2].size, Near(Vector3{2, 2, 2}));
  EXPECT_EQ(shapes[2].color, LayoutPreviewShape::kHazard);
  EXPECT_EQ(shapes[3].color, LayoutPreviewShape::kOther);
  EXPECT_TRUE(grid.platforms.empty());
  EXPECT_TRUE(Scene::FindAll<CollectableItem>().empty() && Scene::FindAll<BlockerAsteroidComponent>().empty());

  // A course stacks its floors up and runs along its own z, each cell moved by its offset.
  auto& course = Scene::Create("Course").Add<SideScrollerCourseCreator>();
  course.configuration = kit;
  course.columns = {{.floors = {{.platform = 0}, {.platform = 0, .xOffset = 1}}}, {.floors = {{.platform = 0}}}};
  const auto boxes = course.LayoutPreview();
  ASSERT_EQ(boxes.size(), 3u);
  // Floor 1 is 5 up, less the half height of the pad, which gives 4.5. The offset of 1 goes along
  // z, the direction the course runs in.
  EXPECT_THAT(boxes[1].centre, Near(Vector3{0, 4.5f, 1}));
  EXPECT_THAT(boxes[2].centre, Near(Vector3{0, -0.5f, 5}));
  EXPECT_EQ(course.gridSize, (Vector2Int{5, 5}));
}

TEST_F(GridBuildersTest, TheAreaLeavesTheLastPlatformOutAndIsEmptyWithFewerThanTwo) {
  auto& grid = Scene::Create("Grid").Add<GridLevelCreator>();
  for (const float x : {0.0f, 5.0f, 10.0f}) grid.platforms.emplace_back(Scene::Create("Pad").SetPosition({x, 0, 0}));
  const level::AreaData area = grid.GetAreaData();
  EXPECT_THAT(area.minPos, Near(Vector3{-2.5f, 0, -2.5f}));
  // The platforms at 0 and 5 count and the one at 10 does not. A margin of 2.5 on each side then
  // gives -2.5 to 7.5 along x.
  EXPECT_THAT(area.maxPos, Near(Vector3{7.5f, 0, 2.5f}));

  grid.platforms.resize(1);
  // With one platform nothing is left to measure, so the bounds are not finite and a caller has to
  // test for that before using them.
  EXPECT_FALSE(IsFinite(grid.GetAreaData().maxPos));
}

TEST_F(GridBuildersTest, SwitchesBindTargetsOfTheirChannelOnOtherObjectsOnly) {
  auto& grid = Scene::Create("Grid").Add<GridLevelCreator>();
  grid.configuration = Kit();
  // Two cells with the same pair of switches but different channels, so a binding across cells
  // would show up as a second entry.
  grid.columns = {{.floors = {{.configuration = 1, .channel = 3}}}, {.floors = {{.configuration = 1, .channel = 4}}}};
  grid.GenerateCourse();
  const auto switches = Scene::FindAll<ActivationSwitch>();
  ASSERT_EQ(switches.size(), 4u);
  // Each switch drives the other of its cell, and not itself nor those of the other channel.
  for (const auto& each : switches) {
    ASSERT_EQ(each->bindings.size(), 1u);
    // Being on the same channel is not enough to bind, or a switch would also drive its own
    // object.
    EXPECT_NE(each->bindings[0].Get(), &each->Object());
    EXPECT_EQ(each->bindings[0]->Get<ActivationSwitch>().GetChannel(), each->GetChannel());
  }
}

TEST_F(GridBuildersTest, ACourseStacksFloorsUpAndRunsAlongItsOwnZ) {
  auto& course = Scene::Create("Course").SetEulerAngles({0, 90, 0}).Add<SideScrollerCourseCreator>();
  course.configuration = Kit();
  course.columns = {{.floors = {{.platform = 0}, {.platform = 7, .configuration = 0}}},
                    {.floors = {{.platform = 0, .xOffset = 1}}}};
  course.GenerateCourse();
  ASSERT_EQ(course.platforms.size(), 2u);
  // Column 1 is 5 along the course and the offset adds 1. The quarter turn makes the course's z
  // the world's x, hence 6 there.
  EXPECT_THAT(course.platforms[1]->Position(), Near(Vector3{6, 0, 0}));
  ASSERT_EQ(course.decorations.size(), 1u);
  // Floor 1 is 5 up and the gem sits 1 above its cell, though platform 7 does not exist.
  EXPECT_THAT(course.decorations[0]->Position(), Near(Vector3{0, 6, 0}));
  EXPECT_EQ(course.totalScore, 5);
  course.Clear();
  // Clearing an already empty course must change nothing.
  course.Clear();
  EXPECT_EQ(course.totalScore, 0);
}

}  // namespace
}  // namespace orvessa::world
