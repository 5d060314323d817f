/*
 * Checks that world objects are switched on and off by their distance to an invoker, and that
 * effect settings are looked up by name and mode. The manager works in passes about half a second
 * apart, which the waits follow.
 */
#include "level/performance/graphic_settings_manager.h"
#include "level/performance/world_object_activation.h"
#include "support/scene_test.h"

namespace orvessa::level {
namespace {

using WorldActivationTest = test::SceneTest;

TEST_F(WorldActivationTest, ObjectsFollowTheInvokersThatAreLeft) {
  SceneObject& world = Scene::Create("World");
  const auto addRock = [&](float x) -> SceneObject& {
    return world.AddChild("Rock", {x, 0, 0}).Add<WorldObjectActivationComponent>().Object();
  };
  // The reach is 100 inclusive: 100 is on and 101 is off, until the walker moves to 1.
  SceneObject &edge = addRock(100), &far = addRock(101), &exempt = addRock(500);
  exempt.Get<WorldObjectActivationComponent>().allowControl = false;
  SceneObject& walker = world.AddChild("Walker").Add<WorldObjectActivationInvoker>().Object();
  const Ref older = world.Add<WorldObjectActivationManager>();
  // A second manager takes over, and the older one is gone.
  world.Add<WorldObjectActivationManager>();

  RunFor(0.55);
  EXPECT_FALSE(older);
  EXPECT_TRUE(edge.IsActive());
  EXPECT_FALSE(far.IsActive());
  walker.SetPosition({1, 0, 0});
  RunFor(0.5);
  EXPECT_TRUE(far.IsActive());

  walker.DestroyNow();
  // Objects outlast their invoker by one pass and go off at the next.
  RunFor(0.5);
  EXPECT_TRUE(edge.IsActive());
  RunFor(0.5);
  EXPECT_FALSE(edge.IsActive() || far.IsActive());
  EXPECT_TRUE(exempt.IsActive());
}

TEST(GraphicSettings, OnlyTheFirstEffectOfANameIsAsked) {
  using enum GraphicSettingsManager::Mode;
  // The lookup stops at the first "dust", so the second one's Fidelity rate of 9 is not found.
  const GraphicSettingsManager table{.particleEffects = {{"dust", {{Balanced, 5}}}, {"dust", {{Fidelity, 9}}}}};
  EXPECT_EQ(table.GetEffectInfoForMode("dust", Balanced)->rateOverTime, 5);
  EXPECT_FALSE(table.GetEffectInfoForMode("dust", Fidelity));
  EXPECT_FALSE(table.GetEffectInfoForMode("snow", Balanced));
}

}  // namespace
}  // namespace orvessa::level
