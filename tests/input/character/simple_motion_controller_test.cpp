/*
 * Runs the whole character component on key events instead of calling one controller by hand. A
 * pressed key counts as held until its release is pushed, so a test presses, lets time run and
 * then reads the position or the action state. Several keys may be down at once, which is how the
 * tests set one action against another.
 */
#include "input/character/simple_motion_controller.h"

#include "character_test.h"
#include "input/character/climbable_wall.h"
#include "input/character/interactables.h"
#include "input/character/physics_pickable_object.h"
#include "platform/device/input.h"

namespace orvessa::input {
namespace {

using test::AddBlock;
using Action = SimpleMotionController::ActionState;

class SimpleCharacter : public CharacterTest {
 protected:
  static void Press(Key key, bool down = true) { Input::Push(KeyEvent{key, down}); }

  SimpleMotionController& character = hero.Add<SimpleMotionController>();
};

TEST_F(SimpleCharacter, SettlesOntoTheGroundTurnsAndWalks) {
  hero.SetPosition({0, 0.6f, 0});
  Step(1, 0.04);
  EXPECT_NEAR(hero.Position().y, 0.4f, 1e-4);
  EXPECT_TRUE(character.IsFalling());

  Press(Key::D);
  RunFor(0.4);
  Press(Key::D, false);
  // The turn is 0.75 * 300 * 0.4 = 90 degrees, so the walk that follows runs along +x. D is
  // released first, or the hero would go on turning while it walks.
  EXPECT_NEAR(hero.EulerAngles().y, 0.75f * 300 * 0.4f, 0.01);
  Press(Key::W);
  RunFor(2);
  EXPECT_THAT(hero.Position(), test::Near(Vector3{3.43f, 0.1f, 0}, 0.03f));
}

TEST_F(SimpleCharacter, WalksUpAndDownAHillOfTriangles) {
  const CollisionMesh hill({{-5, 0, 2}, {5, 0, 2}, {-5, 3, 8}, {5, 3, 8}, {-5, 0, 14}, {5, 0, 14}},
                           {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
  Scene::Create("Hill").Add<MeshCollider>({.mesh = hill, .isTerrain = true});
  Press(Key::W);
  ASSERT_TRUE(RunUntil([&] { return hero.Position().z > 8; }, 6));
  EXPECT_NEAR(hero.Position().y, 3.1f, 0.1);
  ASSERT_TRUE(RunUntil([&] { return hero.Position().z > 16; }, 5));
  EXPECT_NEAR(hero.Position().y, 0.1f, 1e-3);
}

TEST_F(SimpleCharacter, AClimbAbortsAPickUpUnderWay) {
  SceneObject& crate = AddBlock({0, 0.5f, 1.5f}, Vector3::One()).Object();
  crate.Add<Rigidbody>();
  crate.Add<PhysicsPickableObject>();
  Press(Key::LeftShift);
  RunFor(0.3);
  ASSERT_TRUE(character.pickupController.currentPickupable);

  // The wall's face at z = 0.7 stands between the hero and the crate, whose near side is at z = 1.
  // Half a second of climbing then adds 0.5 to the starting height of 0.1.
  AddBlock({0, 10, 0.8f}, {4, 20, 0.2f}).Object().Add<ClimbableWall>();
  Press(Key::F);
  RunFor(0.5);
  EXPECT_EQ(character.GetActionState(), Action::Climbing);
  EXPECT_NEAR(hero.Position().y, 0.6f, 1e-3);
  EXPECT_EQ(crate.Parent(), nullptr);
}

TEST_F(SimpleCharacter, AnInteractionHoldsItInPlaceUntilItIsDone) {
  InteractableObject& lever = AddBlock({0, 1, 2}, Vector3::One()).Object().Add<InteractableObject>();
  Press(Key::F);
  Press(Key::W);
  // W is down all along: at 0.9 s the interaction still holds the hero back, and within the next
  // second it ends and the walk begins.
  RunFor(0.9);
  EXPECT_EQ(character.GetActionState(), Action::Interacting);
  EXPECT_LT(hero.Position().z, 0.01f);
  RunFor(1);
  EXPECT_TRUE(lever.didInteract);
  EXPECT_GT(hero.Position().z, 0.5f);
}

}  // namespace
}  // namespace orvessa::input
