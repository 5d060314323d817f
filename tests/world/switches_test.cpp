/*
 * Checks switches by moving a visitor between trigger volumes at the origin and a trap at x = 50,
 * then reading its points or the state of the trap. The trap belongs to the fixture, so each test
 * adds its own switch or relay and binds it to that trap. The island test needs neither and reads
 * the alpha of a material instead.
 */
#include "platform/render/mesh_renderer.h"
#include "world/objects/switches/activation_switches.h"
#include "world/objects/switches/switch_targets.h"
#include "world/objects/switches/switchable_blinking_island.h"
#include "world/world_test.h"

namespace orvessa::world {

namespace {

class SwitchesTest : public WorldTest {
 protected:
  static constexpr Vector3 kTrap{50, 0, 0};

  // Volume builds at the origin, so the trap has to move before a touch there can mean the switch
  // alone.
  SwitchesTest() { trap.Object().SetPosition(kTrap); }

  SwitchBindableTrap& trap = Volume<SwitchBindableTrap>([](auto& made) { made.scoreReduction = 1; });
};

TEST_F(SwitchesTest, APlainSwitchArmsATrapAndDisarmsItOnce) {
  Volume<ActivationSwitch>([&](auto& made) { made.AddBinding(trap.Object()); });
  Touch(kTrap);
  EXPECT_EQ(visitor->points, -1);
  // The second round shows that touching the switch again does not toggle the trap back on, which
  // would bring the points to -2.
  for (int i = 0; i < 2; ++i) {
    Touch();
    Touch(kTrap);
  }
  EXPECT_EQ(visitor->points, -1);
}

TEST_F(SwitchesTest, ATrapHurtsThroughARelay) {
  trap.SwitchOn();
  Volume<TriggerHandler>([&](auto& relay) { relay.delegates = {trap.Object()}; });
  Touch();
  EXPECT_EQ(visitor->points, -1);
}

TEST_F(SwitchesTest, ACollectorTakesNoMoreThanItNeeds) {
  Volume<CollectorActivationSwitch>([&](auto& made) {
    made.amountNeeded = 3;
    made.shouldSwitchOn = false;
    made.AddBinding(trap.Object());
  });
  int& held = visitor->AddTag<CollectablesContainer>().map[CollectableType::ActivationSwitchItem1];
  held = 2;
  // Both held items are taken towards the three needed, so one is still owed and the next touch
  // takes 5 to 4.
  Touch();
  EXPECT_EQ(held, 0);
  EXPECT_TRUE(trap.canDealDamage);
  held = 5;
  Touch();
  EXPECT_EQ(held, 4);
  EXPECT_FALSE(trap.canDealDamage);
}

TEST_F(SwitchesTest, APressurePlateExpiresUntilItIsSteppedOnAgain) {
  const auto& presses = Record<PlayerTriggeredInvisibleIslandsPresentation>();
  Volume<PressureActivationSwitch>([&](auto& made) {
    made.onExpiration = 2;
    made.AddBinding(trap.Object());
  });
  GoTo({});
  RunFor(1.8);
  EXPECT_TRUE(trap.canDealDamage);
  RunFor(0.4);
  EXPECT_FALSE(trap.canDealDamage);
  // The visitor must leave before it can enter the plate again and start a new press.
  GoTo(kAway);
  GoTo({});
  EXPECT_TRUE(trap.canDealDamage);
  GoTo(kAway);
  EXPECT_FALSE(trap.canDealDamage);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].amount, 1);
}

TEST_F(SwitchesTest, ABlinkingIslandFadesItsOwnMaterialInFastAndOutSlowly) {
  auto& island = Volume<SwitchableBlinkingIsland>();
  island.surfaceRenderer = island.Object().Add<MeshRenderer>();
  GoTo({});
  RunFor(0.5);
  EXPECT_EQ(island.surfaceRenderer->SharedMaterial()->color.a, 1);
  GoTo(kAway);
  RunFor(0.45);
  EXPECT_NEAR(island.surfaceRenderer->SharedMaterial()->color.a, 0.5f, 0.05f);
  // The shared material keeps its alpha, so the fade touched only the island's own.
  EXPECT_EQ(materials::Matte()->color.a, 1);
}

}  // namespace

}  // namespace orvessa::world
