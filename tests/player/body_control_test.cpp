/*
 * Plays named motions of a simulated patient and checks what the player's body does in answer:
 * walking, turning, climbing, gliding and the pose of the free arms. Each fixture lays a floor,
 * adds the motion input, starts the engine with the body controller and then spawns the player.
 * The second fixture adds a development link as well, whose connection decides, with the editor
 * flag, whether the arms are posed here at all.
 */
#include "app/ports.h"
#include "content/input/engine_controllers.h"
#include "content/input/motion_inputs.h"
#include "input/character/climbable_wall.h"
#include "platform/device/device.h"
#include "player/vehicles/space_ship_controller.h"
#include "support/player_test.h"
#include "support/simulator_test.h"

namespace orvessa::player {
namespace {

/// The tuned player, moved by the simulated patient's body alone.
struct BodyControlTest : test::PlayerTest<test::SimulatorTest> {
  BodyControlTest() {
    test::AddFloor();
    Instantiate([](SceneObject& root) { content::AddMotionInput(root); });
    StartEngine(content::BuildBodyController);
    Spawn();
  }
  // Signed, so a turn to the left reads below zero: 330 degrees gives -30.
  float Heading() const { return DeltaAngle(0, hero->Object().EulerAngles().y); }
};

TEST_F(BodyControlTest, StandingIsStillAStepWalksAndALeanTurns) {
  RunFor(5);
  EXPECT_EQ(Position().z, 0);
  EXPECT_EQ(Heading(), 0);
  Move("step-forward", 3);
  EXPECT_GT(Position().z, 6);
  EXPECT_NEAR(Heading(), 0, 2);
  Move("lean-right", 1.5);
  EXPECT_GT(Heading(), 45);
}

TEST_F(BodyControlTest, AlternatePullsClimbAWallWithoutSlipping) {
  test::AddBlock({0, 5, 3.5f}, {20, 10, 6}).Object().Add<input::ClimbableWall>();
  Watch<EndClimbingEvent, ClimbingReachTopEvent>();
  Move("climb", 20);
  // A slip on the way up would add an EndClimbingEvent of its own, so the exact list also proves
  // an unbroken climb.
  EXPECT_THAT(events, testing::ElementsAre("EndClimbingEvent", "ClimbingReachTopEvent"));
}

TEST_F(BodyControlTest, SpreadArmsGlideAndATiltSteers) {
  hero->Object().SetPosition({0, 100, 0});
  Move("spread-arms", 8);
  // More than 2 m forward for each metre of height lost: from 100 down to 90, z must pass 20.
  EXPECT_GT(Position().z, 2 * (100 - Position().y));
  Move("spread-arms+bank-left", 1.5);
  EXPECT_LT(Heading(), -30);
}

TEST_F(BodyControlTest, FreeArmsFollowThePatientsWhicheverWayThePlayerFaces) {
  Ground().forceFreeHands = true;
  // Measured in the player's own space, so the same limits hold at a heading of 0 and of 120.
  const auto hand = [&](const char* name) {
    return hero->Object().InverseTransformPoint(hero->visuals->FindDescendant(name)->Position());
  };
  for (const float heading : {0.0f, 120.0f}) {
    hero->Object().SetEulerAngles({0, heading, 0});
    Move("spread-arms", 2);
    EXPECT_GT(hand("RightHand").x, 0.6f);
    EXPECT_LT(hand("LeftHand").x, -0.6f);
    Move("hands-forward", 2);
    EXPECT_GT(hand("RightHand").z, 0.35f);
  }
}

/// A development link whose companion poses the avatar from the device it films with.
struct FakeDevelopmentLink : Component, app::DevelopmentLinkStatus {
  bool connected = true;
  bool HasConnectedClient() const override { return connected; }
};

struct LinkedBodyTest : test::PlayerTest<test::SimulatorTest> {
  LinkedBodyTest() {
    test::AddFloor();
    Instantiate([this](SceneObject& root) {
      content::AddMotionInput(root);
      link = root.Add<FakeDevelopmentLink>();
    });
    StartEngine(content::BuildBodyController);
    Spawn();
  }
  Ref<FakeDevelopmentLink> link;
};

TEST_F(LinkedBodyTest, OnFootAndAboardTheArmsArePosedHereOnlyOutsideAnEditorAndWithoutACompanion) {
  const auto rightHandX = [&] {
    return hero->Object().InverseTransformPoint(hero->visuals->FindDescendant("RightHand")->Position()).x;
  };
  struct Case {
    bool connected, editor, posed;
  };
  const auto check = [&](const char* where) {
    // Either a companion or an editor is enough to leave the arms alone; only with neither do they
    // follow the patient.
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
      link->connected = c.connected;
      Device::SetEditor(c.editor);
      Move("spread-arms", 2);
      EXPECT_EQ(rightHandX() > 0.6f, c.posed) << where << ", connected " << c.connected << ", editor " << c.editor;
    }
  };
  Ground().forceFreeHands = true;
  check("on foot");

  // Created inactive, so that the seat, the centre and the dashboard are in place before the ship
  // starts.
  SceneObject& root = Scene::Create("Ship", false);
  root.SetPosition({0, 20, 0});
  auto& ship = root.Add<SpaceShipController>();
  ship.sphereCastRadius = 1;
  ship.playerSeat = root.AddChild("Seat");
  ship.centerPoint = root.AddChild("Centre");
  ship.dashboard = root.AddChild("Dashboard").Add<SpaceshipDashboard>();
  ship.dashboard->ship = ship;
  root.SetActive(true);
  ship.dashboard->OnInteraction(Ground());
  // Without this the second check could pass on foot and say nothing about the ship.
  ASSERT_EQ(ship.playerBehaviour.CurrentState(), PlayerSpaceShipDrivingBehaviour::State::Launch);
  check("aboard");
}

}  // namespace
}  // namespace orvessa::player
