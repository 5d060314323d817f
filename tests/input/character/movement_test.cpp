/*
 * Walks and climbs a character through small scenes and compares where it ends with sums worked
 * out from the geometry. The fixtures put a closure in puppet.act that makes one controller call
 * per frame from the fixture's fields, and some tests swap that closure halfway to change the kind
 * of move. The hero's capsule has a radius of 0.28, so resting against a face shows as about that
 * distance between the face and the hero's position.
 */
#include "character_test.h"
#include "input/character/climbable_wall.h"
#include "input/character/simple_climb_controller.h"
#include "input/character/simple_movement_controller.h"

namespace orvessa::input {
namespace {

using test::AddBlock;
using test::Near;

class Walking : public CharacterTest {
 protected:
  Walking() {
    puppet.act = [this] {
      walker.MoveTarget(SimpleMovementController::State::Forward, hero.Forward(), amount, hero, updateOnSweep, false,
                        Time::Delta());
    };
  }

  SimpleMovementController walker;
  float amount = 1;
  bool updateOnSweep = true;
};

TEST_F(Walking, SpeedEasesInAndOutAndDropsInTurns) {
  Step(1, 0.1);
  EXPECT_FLOAT_EQ(walker.currentSpeed, 0.1f);
  EXPECT_NEAR(hero.Position().z, 0.1f * 3 * 0.1f / 1.001f, 1e-6);
  EXPECT_FALSE(walker.IsJumping());

  walker.UpdateCurrentTurn(0.3f);
  Step(1, 0.1);
  // With a turn of 0.3 the speed covers 5% of the way from 0.1 to 0.8, which gives 0.135. With no
  // amount it then keeps 80% of that, 0.108.
  EXPECT_FLOAT_EQ(walker.currentSpeed, 0.1f + 0.05f * (0.8f - 0.1f));
  walker.UpdateCurrentTurn(0);
  amount = 0;
  Step(1, 0.1);
  EXPECT_FLOAT_EQ(walker.currentSpeed, 0.135f * 0.8f);
}

TEST_F(Walking, AWallStopsOrDeflectsByTheAngle) {
  AddBlock({0, 2, 3}, {100, 4, 2});
  // A heading of 0 points straight at the wall: at 20 degrees the walker stops, at 60 it slides to
  // the side it leans to, and without updateOnSweep it stops at 60 as well. The wall's near face
  // is at z = 2, so the hero rests near 2 - 0.28 = 1.72.
  const struct {
    float heading;
    bool updateOnSweep;
    float slides;
  } cases[] = {{20, true, 0}, {60, true, 1}, {-60, true, -1}, {60, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    hero.SetPosition({0, 0.1f, 1}).SetEulerAngles({0, c.heading, 0});
    updateOnSweep = c.updateOnSweep;
    RunFor(3);
    const float x = hero.Position().x;
    RunFor(1);
    EXPECT_NEAR(hero.Position().z, 1.7f, 0.04);
    EXPECT_NEAR(Clamp(hero.Position().x - x, -1, 1), c.slides, 0.02);
  }
}

TEST_F(Walking, PushesLooseBodiesAndLeavesWhatItIsStuckIn) {
  SceneObject& crate = AddBlock({0, 0.5f, 2}, Vector3::One()).Object();
  crate.Add<Rigidbody>({.mass = 3});
  RunFor(3);
  EXPECT_GT(crate.Position().z, 3);

  amount = walker.currentSpeed = 0;
  hero.SetPosition({20, 0.1f, 0});
  // The near face at x = 20.1 cuts 0.18 into a capsule that reaches 20.28. Even with no speed, the
  // walker is moved out to about 20.1 - 0.28.
  AddBlock({21.1f, 1, 0}, {2, 2, 2});
  RunFor(1);
  EXPECT_THAT(hero.Position(), Near(Vector3{19.825f, 0.1f, 0}, 0.03f));

  // Its feet inside a box, where no surface is nearest: it backs out until it is clear of it.
  hero.SetPosition({40, 0.1f, 0}).SetEulerAngles({0, 0, 0});
  AddBlock({40, 1, 0.2f}, {2, 2, 2});
  RunFor(2);
  EXPECT_LT(hero.Position().z, -1.0f);
}

TEST_F(Walking, ASlopeAheadTiltsTheDirectionAndAWallDoesNot) {
  SceneObject& ramp = AddBlock({0, 0, 0}, {10, 0, 10}).Object().SetEulerAngles({-30, 0, 0});
  amount = 0;
  RunFor(4);
  // The vector is +z projected onto a 30 degree slope, with y = sin 30 * cos 30 = 0.433 and z =
  // cos 30 squared = 0.75, before it is scaled.
  EXPECT_THAT(walker.actualDirection, Near(Vector3{0, 0.433f, 0.75f} * 1.1732f, 0.01f));

  const float distance = walker.lastDistanceFromGround;
  ramp.SetPosition({0, 0, 0.05f}).SetEulerAngles({-90, 0, 0});
  puppet.act();
  EXPECT_EQ(walker.lastDistanceFromGround, distance);
}

TEST_F(Walking, StandingStillAgainstAWallUphillStaysPut) {
  AddBlock({0, 0, 0}, {10, 0, 10}).Object().SetEulerAngles({-10, 0, 0});
  AddBlock({0, 2, 1.5f}, {10, 4, 1});
  RunFor(2);
  // Standing still keeps the last direction, as the player's idle step does.
  puppet.act = [this] {
    // The walker's own direction is fed back to it each frame, so even a slight stretch per frame
    // would compound over 3 s. The length check below catches that, and so does the short walk at
    // the end.
    walker.MoveTarget(SimpleMovementController::State::None, walker.currentDirection, 0, hero, true, false,
                      Time::Delta());
  };
  const Vector3 place = hero.Position();
  RunFor(3);
  EXPECT_NEAR(walker.currentDirection.Length(), 1, 0.25f);
  EXPECT_LT(Distance(hero.Position(), place), 0.1f);

  // Turned along the wall, the next step is an ordinary one.
  hero.SetEulerAngles({0, 90, 0});
  puppet.act = [this] {
    walker.MoveTarget(SimpleMovementController::State::Forward, hero.Forward(), 1, hero, true, false, Time::Delta());
  };
  RunFor(0.5);
  EXPECT_LT(Distance(hero.Position(), place), 1);
}

/// A thin fence of triangles round the origin, as a walkway's rail is: a mesh used triangle by triangle.
void AddRoundFence(float radius) {
  constexpr int kSides = 96;
  std::vector<Vector3> corners;
  std::vector<uint32_t> triangles;
  for (int i = 0; i < kSides; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / kSides;
    const Vector3 foot{radius * std::sin(angle), 0, radius * std::cos(angle)};
    corners.insert(corners.end(), {foot, foot + Vector3{0, 2, 0}});
    // Corners come in pairs, foot then top, and the modulo joins the last side to the first: at i
    // = 95 these are 190, 191, 0 and 1. Each side is listed in both windings, so that it has a
    // face inwards and a face outwards.
    const uint32_t a = 2 * i, b = a + 1, c = 2 * ((i + 1) % kSides), d = c + 1;
    triangles.insert(triangles.end(), {a, b, c, b, d, c, a, c, b, b, c, d});
  }
  Scene::Create("Fence").Add<MeshCollider>({.mesh = CollisionMesh(corners, triangles)});
}

TEST_F(Walking, ARoundFenceKeepsTheWalkerInsideAndLetsItSlideRound) {
  constexpr float kRadius = 8;
  AddRoundFence(kRadius);
  const auto fromMiddle = [&] { return hero.Position().WithY(0).Length(); };

  // Along the outside of the bend, a little into it: it slides round until the fence comes to face it.
  hero.SetPosition({0, 0.1f, kRadius - 0.6f}).SetEulerAngles({0, 73, 0});
  RunFor(4);
  EXPECT_GT(hero.Position().x, 3);
  EXPECT_LT(fromMiddle(), kRadius - 0.2f);

  // Steered round it, it never stops.
  hero.SetPosition({0, 0.1f, kRadius - 0.6f}).SetEulerAngles({0, 73, 0});
  puppet.act = [this] {
    hero.Rotate(Quaternion::Euler(0, 30 * Time::Delta(), 0));
    walker.MoveTarget(SimpleMovementController::State::Forward, hero.Forward(), 1, hero, true, false, Time::Delta());
  };
  // Keeps the slowest of the eight seconds, so that a stall in a single one is enough to fail.
  float least = kInfinity;
  for (int second = 0; second < 8; ++second) {
    const Vector3 from = hero.Position();
    RunFor(1);
    least = std::min(least, Distance(hero.Position(), from));
    ASSERT_LT(fromMiddle(), kRadius - 0.2f) << "after " << second + 1 << " s";
  }
  EXPECT_GT(least, 1);

  // Pressed into the fence with its back to it: edged back inside, not out through it.
  walker.currentSpeed = 0;
  // At 7.8 from the middle, a capsule of radius 0.28 reaches 8.08 and so pokes through the fence
  // at 8. The speed is cleared first, so that no leftover walk mixes with the push back.
  hero.SetPosition({0, 0.1f, kRadius - 0.2f}).SetEulerAngles({0, 180, 0});
  puppet.act = [this] {
    walker.MoveTarget(SimpleMovementController::State::None, hero.Forward(), 0, hero, true, false, Time::Delta());
  };
  RunFor(1);
  EXPECT_LT(fromMiddle(), kRadius - 0.2f);
  hero.SetEulerAngles({0, 0, 0});
  RunFor(1);
  EXPECT_LT(fromMiddle(), kRadius - 0.2f);
}

class Climbing : public CharacterTest {
 protected:
  Climbing() {
    puppet.act = [this] {
      answer = climber.ClimbIfPossible(
          [this] { return ClimbInputResult{.hasInput = held, .inputValue = Time::Delta()}; }, puppet, hero);
    };
  }
  // The near face lies at z = 0.8 whatever the height. Freezing the body holds the wall in place
  // even while it is not kinematic, which is the flag the tests watch.
  ClimbableWall& AddWall(float height) {
    SceneObject& wall = AddBlock({0, height / 2, 2.8f}, {4, height, 4}).Object();
    body = wall.Add<Rigidbody>({.freezePosition = true, .freezeRotation = true});
    return wall.Add<ClimbableWall>();
  }

  SimpleClimbController climber;
  bool held = true;
  Ref<Climbable> answer;
  Ref<Rigidbody> body;
};

TEST_F(Climbing, GoesUpAndOverTheTop) {
  const Ref<Climbable> wall = AddWall(3);
  RunFor(1);
  EXPECT_EQ(answer, wall);
  EXPECT_THAT(hero.Position(), Near(Vector3{0, 1.1f, 0.26f}, 0.02f));
  ASSERT_TRUE(RunUntil([&] { return !answer; }, 2));
  // Topping out carries the hero one unit forward, from z = 0.26 to 1.26, and so past the wall's
  // edge at 0.8.
  EXPECT_THAT(hero.Position(), Near(Vector3{0, 3.2f, 1.26f}, 0.03f));
}

TEST_F(Climbing, LettingGoReleasesTheWallAndRecharges) {
  ClimbableWall& wall = AddWall(20);
  RunFor(3);
  EXPECT_TRUE(body->IsKinematic());
  Puppet& other = Scene::Create("Other").Add<Puppet>();
  // A second climber keeps the wall kinematic after the hero lets go; the body is freed only once
  // that climber has ended too.
  wall.OnClimbing(other);

  held = false;
  const Vector3 position = hero.Position();
  RunFor(1);
  EXPECT_FALSE(answer);
  EXPECT_EQ(hero.Position(), position);
  EXPECT_NEAR(climber.elapsedTime, 1, 1e-3);
  EXPECT_TRUE(body->IsKinematic());
  wall.OnEndClimbing(other);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_THAT(wall.GetClosestPoint({0, 1, 0}), Near(Vector3{0, 1, 0.8f}));
}

TEST_F(Climbing, TheCooldownDropsTheWallSoThatNoTopOutFollowsElsewhere) {
  AddWall(20);
  RunFor(6.1);
  EXPECT_TRUE(climber.isCoolingDown);
  EXPECT_FALSE(answer || climber.climbable || body->IsKinematic());
  hero.SetPosition({30, 0.1f, 0});
  RunFor(2.1);
  EXPECT_FALSE(climber.isCoolingDown);
  // The hold is still on here, so a wall remembered past the cooldown could move the hero on from
  // this spot. The comparison is exact because no movement at all is allowed.
  EXPECT_EQ(hero.Position(), (Vector3{30, 0.1f, 0}));
}

}  // namespace
}  // namespace orvessa::input
