/*
 * Tests that AppInterface swaps the simulator's canvas for a running level and back again.
 */
#include "app/navigation/app_interface.h"

#include "support/scene_test.h"

namespace orvessa::app {
namespace {

using AppInterfaceTest = test::SceneTest;

TEST_F(AppInterfaceTest, RunsOneLevelAtATimeInPlaceOfTheCanvas) {
  Templates::Register("Levels/Empty", [](SceneObject&) {});
  SceneObject &canvas = Scene::Create("Canvas"), &container = Scene::Create("Levels");
  auto& host = Scene::Create("Host").Add<AppInterface>();
  host.simulatorCanvas = canvas;
  host.gameLevelContainer = container;
  // No level is named yet, so starting must leave the canvas showing.
  host.StartExperience();
  EXPECT_TRUE(canvas.IsActive());

  host.levelPrefab = "Levels/Empty";
  host.StartExperience();
  // The second start must not add another level beside the running one.
  host.StartExperience();
  EXPECT_EQ(container.ChildList().size(), 1u);
  EXPECT_FALSE(canvas.IsActive());

  host.ExitExperience();
  // The level need only be gone once a frame has passed.
  Step();
  EXPECT_TRUE(container.ChildList().empty());
  EXPECT_TRUE(canvas.IsActive());
}

}  // namespace
}  // namespace orvessa::app
