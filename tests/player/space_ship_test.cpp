/*
 * Builds a ship from separate parts above a floor and checks how it takes damage, turns, meets
 * obstacles, launches, cruises and lands. Some cases push the ship directly, frame by frame.
 * Others board a player through the dashboard, after which the driving behaviour's state decides
 * which controller moves the ship. Speed and health are kept on the ship itself, so both ways act
 * on the same values. Several expected numbers follow from the fixture, such as 90 degrees a
 * second of steering and 3 units of health.
 */
#include "engine/messages/key_point_pose3d_result.h"
#include "input/motion/motion_input.h"
#include "platform/animation/animator/animator.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/effects/particle_system.h"
#include "player/vehicles/space_ship_controller.h"
#include "support/math_matchers.h"
#include "support/mission_test.h"
#include "support/player_test.h"

namespace orvessa::player {
namespace {

using State = PlayerSpaceShipDrivingBehaviour::State;
using test::Near;

// Power and blocking are plain fields, so a test can change the same rock between hits.
struct Rock : Component, Blocker {
  float power = 1;
  bool blocks = true;
  float GetBlockPower() const override { return power; }
  bool CanBlock() const override { return blocks; }
  SceneObject& GetTransform() const override { return Object(); }
};

/// A ship hanging 20 m above a floor, with a seat, a centre, a dashboard and a wing that answers for it.
struct SpaceShipTest : test::PlayerTest<> {
  SpaceShipTest() {
    test::AddFloor();
    Spawn({0, 0, -10});
    // Stays inactive until its parts are attached and linked, and is switched on at the end of the
    // set-up.
    SceneObject& root = Scene::Create("Ship", false);
    root.SetPosition({0, 20, 0});
    ship = root.Add<SpaceShipController>();
    ship->steerParameters = {.horizontalSteerPower = 90, .verticalSteerPower = 45};
    ship->thrustParameters = {.horizontalPower = 10, .verticalPower = 10};
    ship->sphereCastRadius = 1;
    ship->drivableHealth = {.maxValue = 3, .currentValue = 3};
    ship->playerSeat = root.AddChild("Seat", {0, 0.5f, 0});
    ship->centerPoint = root.AddChild("Centre");
    ship->dashboard = root.AddChild("Dashboard").Add<SpaceshipDashboard>();
    // The link runs both ways: the ship knows its dashboard, and the dashboard knows the ship it
    // boards.
    ship->dashboard->ship = ship;
    ship->playerBehaviour.spaceshipAnimator = root.Add<Animator>();
    wing = root.AddChild("Wing", {3, 0, 0}).Add<SpaceshipDelegate>();
    root.SetActive(true);
    ship->damageHandler.blockAll = false;  // the therapist's setting spares the ship by default
  }
  SceneObject& Ship() const { return ship->Object(); }
  // Calls the interaction directly, so the player need not walk to the dashboard, and picks the
  // state that the boarding leads to.
  void Board(State state = State::Launch) {
    ship->dashboard->onInteractionState = state;
    ship->dashboard->OnInteraction(hero->playerGroundBehaviour);
  }
  /// Calls `push` in each of so many frames.
  template <class Push>
  void Repeat(int frames, Push push) {
    // The push comes before the step, so values read after the loop include the frame of the last
    // push.
    for (int i = 0; i < frames; ++i) {
      push();
      Step();
    }
  }

  Ref<SpaceShipController> ship;
  Ref<SpaceshipDelegate> wing;
};

TEST_F(SpaceShipTest, ABlockerThrowsTheShipBackAndHurtsItUnlessDamageIsBlocked) {
  Rock& rock = Scene::Create("Rock").Add<Rock>();
  ship->currentSpeed = 50;
  // Hits the wing and not the ship, which shows that the part passes the blow on. The speed of 50
  // turns into half of it backwards, and a rock of power 1 costs a third of a unit of health.
  wing->OnBlockerHit(rock);
  EXPECT_EQ(ship->currentSpeed, -25);
  EXPECT_NEAR(ship->drivableHealth.currentValue, 3 - 1.0f / 3, 1e-5);

  // Blocking damage spares the health, which stays at the value left by the first hit, but the
  // ship is still thrown back.
  ship->damageHandler.blockAll = true;
  ship->currentSpeed = 50;
  ship->OnBlockerHit(rock);
  EXPECT_EQ(ship->currentSpeed, -25);
  EXPECT_NEAR(ship->drivableHealth.currentValue, 3 - 1.0f / 3, 1e-5);

  // A rock that does not block leaves the speed alone.
  rock.blocks = false;
  ship->currentSpeed = 50;
  ship->OnBlockerHit(rock);
  EXPECT_EQ(ship->currentSpeed, 50);
}

TEST_F(SpaceShipTest, TurningCostsUpToAFifthOfTheSpeedAndStopsShortOfTheLimit) {
  Repeat(60, [&] { ship->AddHorizontalRotationForce(1); });
  EXPECT_NEAR(ship->turnForce, 0.87, 0.01);
  // 90 degrees a second would have reached x = 1; the limit of 80 degrees holds it below 0.889.
  const float x = Ship().Forward().x;
  EXPECT_GT(x, 0.85f);
  EXPECT_LE(x, 80.0f / 90);
  // Another half second of the same push must not change the heading at all, hence the exact
  // comparison.
  Repeat(30, [&] { ship->AddHorizontalRotationForce(1); });
  EXPECT_EQ(Ship().Forward().x, x) << "refused from then on";
  Repeat(1, [&] { ship->AddHorizontalRotationForce(-1); });
  EXPECT_LT(Ship().Forward().x, x) << "turning back is accepted";
  EXPECT_THAT(Ship().Up(), Near(Vector3::Up(), 1e-3f)) << "no roll";

  // The two opposite pushes cancel out, while turnForce is put back to 1 in each frame to charge
  // the highest price for turning. Full thrust then settles at 50 less a fifth, which is 40.
  Repeat(360, [&] {
    ship->AddHorizontalRotationForce(0.2f);
    ship->AddHorizontalRotationForce(-0.2f);
    ship->turnForce = 1;
    ship->AddThrustForce(1);
  });
  EXPECT_NEAR(ship->currentSpeed, 40, 0.1);
}

TEST_F(SpaceShipTest, SpaceSpeedsTheShipUpFivefold) {
  Press(Key::Space);
  // Ten seconds let the speed come close to its limit of 5 * 50 = 250, which the tolerance allows
  // for.
  Repeat(600, [&] { ship->AddThrustForce(1); });
  EXPECT_NEAR(ship->currentSpeed, 250, 0.5);
}

TEST_F(SpaceShipTest, WhatLiesAheadStopsTheShipAndWhatItTouchesHoldsIt) {
  // Forward and sideways casts see the first seven layers, the vertical one all but the layer that casts leave out.
  struct Case {
    const char* what;
    int layer;
    Vector3 blockAt;
    // A pointer to the push method lets one loop cover all three directions.
    void (SpaceShipController::*push)(float);
    bool moves;
  };
  const Case cases[] = {
      {"wall ahead", 0, {0, 20, 3}, &SpaceShipController::AddThrustForce, false},
      {"wall ahead on layer 8", 8, {0, 20, 3}, &SpaceShipController::AddThrustForce, true},
      {"wall to the right", 6, {1.5f, 20, 0}, &SpaceShipController::AddHorizontalForce, false},
      {"roof on layer 8", 8, {0, 21.5f, 0}, &SpaceShipController::AddVerticalForce, false},
      {"roof on the cast-free layer", kIgnoreCastsLayer, {0, 21.5f, 0}, &SpaceShipController::AddVerticalForce, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider& block = test::AddBlock(c.blockAt, {20, 0.5f, 20}, "Block");
    // The block is a flat slab, which suits the roofs as it is. It is rolled on its side to stand
    // as a wall to the right, and pitched up to stand as a wall ahead.
    if (c.blockAt.x != 0) block.Object().SetEulerAngles({0, 0, 90});
    if (c.blockAt.z != 0) block.Object().SetEulerAngles({90, 0, 0});
    block.Object().SetLayer(c.layer);
    // An earlier case may have moved the ship, so its place and speed are set anew. The speed must
    // not start at zero, or a stop could not be told from no change.
    Ship().SetPosition({0, 20, 0});
    ship->currentSpeed = 60;
    Step();
    (*ship.Get().*c.push)(1);
    EXPECT_EQ(Ship().Position() != Vector3(0, 20, 0), c.moves);
    if (!c.moves) EXPECT_EQ(ship->currentSpeed, 0);
    // Removed before the next case, which would otherwise meet two blocks.
    block.Object().Destroy();
    Step();
  }

  // Already touching something: it stays put, and keeps its speed.
  test::AddBlock({0, 20.5f, 0}, {0.2f, 0.2f, 0.2f}, "Pebble");
  // The pebble is 0.5 from the ship's centre, inside the cast radius of 1, so they overlap before
  // any push. Unlike a wall ahead, which sets the speed to 0, this contact lets thrust go on
  // building it up.
  Ship().SetPosition({0, 20, 0});
  ship->currentSpeed = 30;
  Step();
  ship->AddThrustForce(1);
  EXPECT_EQ(Ship().Position(), Vector3(0, 20, 0));
  EXPECT_GT(ship->currentSpeed, 30);
}

TEST_F(SpaceShipTest, BoardingAtTheDashboardSeatsThePlayerAndALaunchGestureLiftsTheShip) {
  Board();
  EXPECT_EQ(hero->GetCurrentBehaviour<PlayerSpaceShipDrivingBehaviour>(), &ship->playerBehaviour);
  EXPECT_EQ(hero->Object().Parent(), ship->playerSeat.Get());
  EXPECT_EQ(hero->Object().LocalPosition(), Vector3{});
  EXPECT_EQ(ship->playerBehaviour.CurrentState(), State::Launch);
  // The cast turns the hero into the interface type, so that both sides of the comparison are the
  // same kind of pointer.
  EXPECT_EQ(ship->GetPlayerController().Get(), static_cast<IPlayerController*>(hero.Get()));
  EXPECT_TRUE(ship->playerBehaviour.spaceshipAnimator->GetBool("GoUp"));

  // The points, collections and damage of the world reach the driver through the ship and its parts.
  wing->AddPoints(7);
  EXPECT_EQ(hero->GetPoints(), 7);
  EXPECT_EQ(wing->GetPoints(), 7);

  // Boarding alone selects the launch state, but the ship must not rise before Space is pressed.
  Step();
  EXPECT_EQ(Ship().Position().y, 20) << "no gesture yet";
  Press(Key::Space);
  Step();
  Release(Key::Space);
  RunFor(2);
  auto& launch = ship->playerBehaviour.stateControllers.launchController;
  EXPECT_EQ(launch.state, SpaceShipLaunchController::State::Slowdown);
  const float top = Ship().Position().y;
  // At a vertical power of 10, this asks for at least the climb of half a second at full power.
  EXPECT_GT(top, 20 + 10 * 0.5f);
  // The launch is slowing down by now, yet the ship keeps gaining height until the controller
  // reaches None.
  RunFor(10);
  EXPECT_GT(Ship().Position().y, top) << "drifts on up while the thrust decays";
  RunFor(10);
  EXPECT_EQ(launch.state, SpaceShipLaunchController::State::None);
}

TEST_F(SpaceShipTest, ABoardingByWhatCannotDriveStillChangesTheState) {
  // It can interact and has a place in the scene, but it is no player, so the ship gets no driver
  // while the state still changes.
  struct Stranger : input::CanInteract {
    SceneObject& object = Scene::Create("Stranger");
    SceneObject& GetTransform() const override { return object; }
  } stranger;
  ship->dashboard->OnInteraction(stranger);
  EXPECT_EQ(ship->playerBehaviour.CurrentState(), State::Launch);
  EXPECT_FALSE(ship->driver);
}

TEST_F(SpaceShipTest, TheFlightHangsAtFirstThenCruisesAndSteersByKeys) {
  Board(State::Flight);
  // The checks at 3.4 s and 4.4 s lie on either side of the 3.5 s wait.
  RunFor(3.4);
  EXPECT_EQ(Ship().Position(), Vector3(0, 20, 0)) << "the first flight waits 3.5 s";
  RunFor(1);
  EXPECT_GT(Ship().Position().z, 0) << "cruises at a fifth of full thrust";
  // A fifth of the full speed of 50 is 10, and the ship is still below it after less than a second
  // of cruising.
  EXPECT_LT(ship->currentSpeed, 0.2f * 50);
  Press(Key::W);
  Press(Key::D);
  RunFor(1);
  EXPECT_GT(Ship().Forward().x, 0.5f);
  Release(Key::D);
  Release(Key::W);

  // A second flight starts steering at once.
  ship->playerBehaviour.ChangeState(State::Aim);
  ship->playerBehaviour.ChangeState(State::Flight);
  const Vector3 before = Ship().Position();
  Step();
  EXPECT_NE(Ship().Position(), before);
}

TEST_F(SpaceShipTest, LandingBrakesSinksAndSetsDownInItsDust) {
  auto& landing = ship->playerBehaviour.stateControllers.landingController;
  ParticleSystem& left = Ship().AddChild("Left burner").Add<ParticleSystem>();
  ParticleSystem& right = Ship().AddChild("Right burner").Add<ParticleSystem>();
  landing.thrustEffects = {left, right};
  // Starts inactive, so that finding it active later shows that the landing switched it on.
  landing.dustEffects = Scene::Create("Dust", false);
  ship->thrustParameters.verticalPower = 1;
  Board(State::Flight);
  // Gets past the 3.5 s wait, so the landing begins from a ship that is really flying.
  RunFor(4);
  ship->currentSpeed = 50;
  ship->playerBehaviour.ChangeState(State::Landing);
  // Read before any step: the burners are set on entering the state, not in its first frame.
  EXPECT_EQ(left.rateOverTime.max, 10);
  EXPECT_EQ(right.startLifetime.max, 2.2f);
  Step(3);
  EXPECT_EQ(landing.state, SpaceShipLandingController::State::Landing) << "stopped within a frame or two";
  EXPECT_EQ(ship->decelerationSpeed, 50);
  // The landing remembers the height at which the ship came to a stop. The next phase begins below
  // nine tenths of it, so below 18 for a stop at 20.
  const float stop = landing.flightHeight;
  EXPECT_NEAR(stop, 20, 0.01);
  ASSERT_TRUE(RunUntil([&] { return landing.state == SpaceShipLandingController::State::LandingInside; }, 5));
  EXPECT_LT(Ship().Position().y, 0.9f * stop);
  EXPECT_TRUE(landing.dustEffects->IsActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return landing.state == SpaceShipLandingController::State::None; }, 5));
  EXPECT_NEAR(Ship().Position().y, 1.5f, 0.5f) << "on the floor";
}

// What the arm reports, the horizontal input expected from it, and the expected share of the full
// steering rate.
struct Steering {
  float value, input, power;
};

struct SpaceShipSteeringTest : SpaceShipTest, testing::WithParamInterface<Steering> {};

TEST_P(SpaceShipSteeringTest, TheArmSteersPastADeadZoneUpToTheModesBound) {
  const auto steer = std::make_shared<test::HandSetInput>();
  // Inactive while its inputs are assigned, and switched on afterwards.
  SceneObject& inputs = Scene::Create("Input", false);
  input::MotionInput& registry = inputs.Add<input::MotionInput>();
  registry.assignedInputs = {{.key = "SteerSpaceShip", .inputs = {steer}}};
  inputs.SetActive(true);
  Board(State::Flight);
  auto& flight = ship->playerBehaviour.stateControllers.flightController;
  // Marks the opening wait as already over, so steering counts from the first frame.
  flight.elapsedTime = flight.moveAfterSec;
  flight.steerLengthMode = SpaceshipSteerLengthMode::Medium;
  registry.OnPublicEvent(engine::KeyPointPose3dResult{});
  steer->value = GetParam().value;
  Step();
  EXPECT_NEAR(flight.GetHorizontalInput(), GetParam().input, 1e-5);
  EXPECT_EQ(flight.GetForwardThrustValue(), 1) << "full thrust while the hand is up";
  // Measures the turn of a single frame. The remainder folds the difference into -180 to 180
  // degrees, so a left turn from 0 to 359.25 reads as -0.75, which is half power: -0.5 * 90 / 60.
  const float yaw = Ship().EulerAngles().y;
  Step();
  EXPECT_NEAR(std::remainder(Ship().EulerAngles().y - yaw, 360.0f), GetParam().power * 90 * kFrame, 1e-3);
}

// Covers a reading inside the dead zone, one halfway, one just at the bound, one far past it that
// still gives full power, and a mirrored one for the left. The input is four times the reading, so
// 0.025 becomes 0.1.
INSTANTIATE_TEST_SUITE_P(Medium, SpaceShipSteeringTest,
                         testing::Values(Steering{0.01f, 0.04f, 0}, Steering{0.025f, 0.1f, 0.5f},
                                         Steering{0.0375f, 0.15f, 1}, Steering{0.2f, 0.8f, 1},
                                         Steering{-0.025f, -0.1f, -0.5f}));

}  // namespace
}  // namespace orvessa::player
