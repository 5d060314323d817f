#include "platform/audio/audio_source.h"
#include "player/vehicles/hoverbike_controller.h"
#include "support/math_matchers.h"
#include "support/player_test.h"

namespace orvessa::player {
namespace {

using test::Near;

/// A bike on a wide floor whose top is at 0, and a rider who can be seated on it.
struct HoverbikeTest : test::PlayerTest<> {
  HoverbikeTest() {
    test::AddFloor();
    SceneObject& object = Scene::Create("Bike");
    object.SetPosition({0, 0.5f, 0});
    bike = object.Add<HoverbikeController>();
  }
  HoveringController& Hover() const { return bike->hoveringController; }
  SceneObject& Body() const { return bike->Object(); }

  Ref<HoverbikeController> bike;
};

TEST_F(HoverbikeTest, KeepsItsHeightFallsToItAndRisesSlowlyToIt) {
  // At its height it stays, with no fall speed.
  Step(10);
  EXPECT_NEAR(Body().Position().y, 0.5f, 1e-4f);
  EXPECT_EQ(Hover().currentForce, 0);

  // Dropped from 2 above, it falls ever faster and stops exactly at its height.
  Body().SetPosition({0, 2.5f, 0});
  float lastDrop = 0, y = 2.5f;
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    const float drop = y - Body().Position().y;
    EXPECT_GE(drop, lastDrop - 1e-5f) << frame;
    lastDrop = drop;
    y = Body().Position().y;
  }
  EXPECT_TRUE(RunUntil([&] { return Body().Position().y <= 0.5f + 1e-5f; }, 5));
  EXPECT_FLOAT_EQ(Body().Position().y, 0.5f);
  Step(5);
  EXPECT_FLOAT_EQ(Body().Position().y, 0.5f);

  // Sunk below it, it rises at 0.2 a second at most, then takes the rest at once.
  Body().SetPosition({0, 0.2f, 0});
  Step(30);
  EXPECT_GT(Body().Position().y, 0.2f);
  EXPECT_LE(Body().Position().y, 0.2f + 0.2f * 0.5f + 1e-4f);
  EXPECT_TRUE(RunUntil([&] { return Body().Position().y >= 0.5f - 1e-5f; }, 5));
  EXPECT_NEAR(Body().Position().y, 0.5f, 1e-5f);
}

TEST_F(HoverbikeTest, AWallSlowsItTurnsItAwayAndIsReportedOnce) {
  test::AddBlock({0, 2, 6}, {20, 4, 1}, "Wall");
  Body().SetPosition({0, 0.5f, 3.9f});
  Step();
  Hover().currentSpeed = 60;
  const auto result = Hover().UpdateForwardForce(Body(), 60, 0, kFrame, 3);
  EXPECT_TRUE(result.didHit);
  EXPECT_THAT(result.objectHit.normal, Near(Vector3{0, 0, -1}, 1e-3f));
  EXPECT_NEAR(Hover().currentSpeed, 60 / 1.15f / 1.15f / 1.15f, 1e-3f);
  EXPECT_LT(Body().Forward().z, 0.999f) << "turning away";
  for (int frame = 0; frame < 120; ++frame) {
    bike->AddThrustForce(1);
    Step();
  }
  EXPECT_LT(Body().Position().z, 5.5f) << "never through it";

  // A turn that would end inside a post in every pass leaves the bike as it was.
  SceneObject& boxed = Scene::Create("Boxed");
  boxed.SetPosition({50, 0.5f, 0});
  test::AddBlock({50.9f, 1.5f, 0.9f}, {0.2f, 0.2f, 0.2f}, "Post");
  HoveringController turning;
  const Quaternion start = boxed.Rotation();
  turning.Turn(boxed, 45 / kFrame, kFrame, 5);
  EXPECT_THAT(boxed.Rotation(), Near(start, 1e-4f));
}

TEST_F(HoverbikeTest, BoostsMultiplyAndEndInTurnAndTheRaceSpeedStays) {
  bike->AddModifier(std::make_shared<HoverbikeSpeedOverAllSpeedModifier>(0.75f));
  bike->AddModifier(std::make_shared<HoverbikeSpeedModifier>(1, 1.5f));
  bike->AddModifier(std::make_shared<HoverbikeSpeedModifier>(2, 2));
  EXPECT_FLOAT_EQ(bike->speedMultiplier, 0.75f * 3);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(bike->speedMultiplier, 0.75f * 2);
  RunFor(1);
  EXPECT_FLOAT_EQ(bike->speedMultiplier, 0.75f);
  EXPECT_EQ(bike->ModiferManager().modifiers.size(), 1u) << "the race speed never ends";
}

TEST_F(HoverbikeTest, BurnersAndSoundFollowTheSpeedAndASourcelessPartSilencesTheRest) {
  SceneObject& burner = Body().AddChild("Burner");
  bike->burners.root = burner;
  auto& first = Body().AddChild("Engine").Add<AudioSource>();
  auto& third = Body().AddChild("Whine").Add<AudioSource>();
  bike->audioController.components = {{.source = first}, {}, {.source = third}};
  first.volume = third.volume = 0.05f;
  Step();
  EXPECT_NEAR(burner.LocalScale().z, 2 * 2.0f / 17, 1e-5f);
  EXPECT_NEAR(first.volume, 0.2f, 1e-3f) << "the least volume at a standstill";
  EXPECT_FLOAT_EQ(third.volume, 0.05f);
}

TEST_F(HoverbikeTest, TheRiderDrivesTurnsBackFromTheWrongWayAndGetsOffOnlyAtAStandstill) {
  Spawn({0, 0, -5});
  hero->AddTag<IsLocalPlayerTag>();
  bike->MountPlayer(*hero, true, true);
  ASSERT_EQ(hero->GetCurrentBehaviour<PlayerHoverbikeBehaviour>(), &bike->playerBehaviour);
  EXPECT_EQ(bike->GetPlayer().Get(), hero.Get());
  bike->playerBehaviour.allowDismount = true;

  // Facing more than 90 degrees away from the course, the bike snaps to it in one frame.
  hero->AddTag(CourseForwardIndication{.forward = {0, 0, 1}});
  Body().SetEulerAngles({0, 120, 0});
  Step(2);
  EXPECT_THAT(Body().Forward(), Near(Vector3{0, 0, 1}, 1e-3f));

  Press(Key::W);
  RunFor(1);
  EXPECT_GT(bike->GetCurrentSpeed(), 1);
  EXPECT_GT(Body().Position().z, 0.5f);
  Release(Key::W);
  Step();
  // The gesture brakes for that frame; off only once the bike stands.
  Press(Key::F);
  Step();
  Release(Key::F);
  Step();
  EXPECT_EQ(hero->GetCurrentBehaviour<PlayerHoverbikeBehaviour>(), &bike->playerBehaviour);
  RunFor(4);
  Press(Key::F);
  Step();
  EXPECT_EQ(hero->GetCurrentBehaviour<PlayerGroundBehaviour>(), &hero->playerGroundBehaviour);
  EXPECT_FALSE(bike->GetPlayer());
}

TEST_F(HoverbikeTest, TheAutoPilotSteersAwayFromWallsTowardTheFirstFreeWay) {
  // A wall ahead that ends a little to the right, and one to the left: the way out is ahead and to the right.
  test::AddBlock({-14, 5, 20}, {32, 12, 1}, "Ahead");
  test::AddBlock({-8, 1, 0}, {1, 4, 60}, "Left");
  Step();
  const auto options = DefaultRaycastOptions();
  ASSERT_EQ(options.size(), 9u);
  EXPECT_EQ(FindBestDirection(Body(), options, 35), 0.5f) << "the first free option is the fifth";
  EXPECT_EQ(FindBestDirection(Body(), options, 5), -1) << "looking less far, the first is free";
  // Every way blocked: the one that reaches farthest.
  SceneObject& boxed = Scene::Create("Boxed");
  boxed.SetPosition({100, 0.5f, 0});
  test::AddBlock({103, 1, 0}, {1, 4, 4}, "Near");
  test::AddBlock({94, 1, 0}, {1, 4, 4}, "Far");
  Step();
  EXPECT_EQ(FindBestDirection(boxed, {{1, 0, 0}, {-1, 0, 0}}, 35), -1);

  // Steering: a floor-like slope ahead keeps full thrust; a wall turns the bike.
  HoverAutoPilot pilot{.parameters = {.maxSpeed = 1, .turnSpeed = 0.5f, .maxTurn = 1}, .racer = bike};
  const float heading = Body().EulerAngles().y;
  for (int frame = 0; frame < 30; ++frame) {
    pilot.UpdateAutoPilot(Body());
    Step();
  }
  EXPECT_GT(Body().EulerAngles().y, heading + 1) << "turned right";
}

}  // namespace
}  // namespace orvessa::player
