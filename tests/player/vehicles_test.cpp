/*
 * Drives a test cart through its update order, hull damage, mounting and turning. The fixture
 * spawns a hero on a floor and a cart with a hull of 3 some way off. Mounting hands the hero over
 * to the cart's ride behaviour and parents the hero to the cart; dismounting has to undo both.
 */
#include "support/math_matchers.h"
#include "support/player_test.h"
#include "support/test_vehicle.h"

namespace orvessa::player {
namespace {

using test::Near;
using testing::ElementsAre;

struct VehicleTest : test::PlayerTest<> {
  VehicleTest() {
    test::AddFloor();
    Spawn({2, 0, 3});
    SceneObject& object = Scene::Create("Cart");
    object.SetPosition({10, 0, 0});
    cart = object.Add<test::Cart>();
    cart->drivableHealth = {.maxValue = 3, .currentValue = 3};
  }
  Ref<test::Cart> cart;
};

TEST_F(VehicleTest, UpdatesItsHullBeforeItselfInEveryFrameRiddenOrNot) {
  // This rate empties the hull of 3 within one frame, so "update drained" shows that the hull was
  // updated before the cart's own update ran.
  cart->drivableHealth.autoDrainRate = 3 / kFrame;
  Step();
  EXPECT_THAT(cart->calls, ElementsAre("update drained", "late"));
}

TEST_F(VehicleTest, DamageGoesThroughTheHandlerIntoTheHull) {
  EXPECT_EQ(cart->ApplyDamage(1, DamageType::Normal), 1);
  EXPECT_EQ(cart->drivableHealth.currentValue, 2);
  EXPECT_TRUE(cart->drivableHealth.isInCooldown);
  cart->BlockAllDamage(true);
  EXPECT_FALSE(cart->CanApplyDamage(DamageType::Normal));
  EXPECT_EQ(cart->ApplyDamage(5, DamageType::Normal), 0);
  EXPECT_TRUE(cart->HasMoreHealth());
  cart->BlockAllDamage(false);
  // The blocked hit of 5 took nothing, so 2 points are left and this hit uses them up. No time has
  // passed since the first hit, so the cooldown does not hold back later damage.
  cart->ApplyDamage(2, DamageType::Normal);
  EXPECT_FALSE(cart->HasMoreHealth());
}

TEST_F(VehicleTest, TheRiderSitsWhereTheVehicleSaysAndMovesByItsBehaviour) {
  // Remembered before mounting, because the hero must return to this same parent afterwards.
  const SceneObject* home = hero->Object().Parent();
  cart->Object().SetEulerAngles({0, 90, 0});
  ASSERT_TRUE(hero->MountDrivable(*cart));
  EXPECT_EQ(hero->GetCurrentBehaviour<test::Cart::Ride>(), &cart->ride);
  EXPECT_EQ(hero->Object().Parent(), &cart->Object());
  EXPECT_THAT(hero->Object().LocalPosition(), Near(Vector3{0, 1, -0.5f}));
  // The cart is turned by 90 degrees and the rider sits turned by another 180, which gives 270.
  EXPECT_THAT(hero->Object().Rotation(), Near(Quaternion::Euler({0, 270, 0})));
  EXPECT_TRUE(hero->Object().Get<Rigidbody>().IsKinematic());
  Step(3);
  EXPECT_EQ(cart->ride.updates, 3);

  // Carried along, and off again where the vehicle stands, upright, facing as it faced aboard.
  cart->Object().SetPosition({20, 5, 0}).SetEulerAngles({30, 90, 0});
  // The driver position is local to the cart, so it is rotated and shifted into the world. The
  // cart is tilted by now, which moves the seat sideways as well as down.
  const Vector3 seat = cart->Object().Position() + cart->Object().Rotation() * cart->GetDriverPosition();
  ASSERT_TRUE(hero->DismountDrivable(*cart));
  EXPECT_EQ(hero->Object().Parent(), home);
  EXPECT_THAT(hero->Object().Position(), Near(seat, 1e-3f));
  EXPECT_EQ(hero->GetCurrentBehaviour<PlayerGroundBehaviour>(), &hero->playerGroundBehaviour);
  EXPECT_THAT(hero->Object().Up(), Near(Vector3::Up()));
  EXPECT_LT(hero->Object().Forward().x, -0.99f);
  EXPECT_FALSE(hero->Object().Get<Rigidbody>().IsKinematic());
  Step(3);
  // Still 3 after three more steps: the ride behaviour gets no updates once the hero is off.
  EXPECT_EQ(cart->ride.updates, 3);
}

TEST_F(VehicleTest, RotatesTowardsADirectionAtOnce) {
  cart->RotateTowards({-1, 0, 0});
  EXPECT_THAT(cart->Object().Forward(), Near(Vector3{-1, 0, 0}));
}

}  // namespace
}  // namespace orvessa::player
