/*
 * Puts shared props into an otherwise bare level and lets the real player walk, fall, climb or be
 * set down on them. The tests then read points, health, parents and positions, and look for
 * objects that should be gone. Most build the ground or course first and spawn the player
 * afterwards. The last two look at cameras: how an island's sign sits in the view, and how a
 * scripted scene changes its shots.
 */
#include "content/props/climbing_kit.h"
#include "content/props/delivery.h"
#include "content/props/hover_course_kit.h"
#include "content/props/landmarks.h"
#include "content/props/pickups.h"
#include "content/props/scenery.h"
#include "level/physics/layer_mask_util.h"
#include "platform/device/device.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "support/math_matchers.h"
#include "support/player_test.h"
#include "world/objects/collectables/carriables_unpack_pad.h"
#include "world/objects/collectables/collectable_battery.h"
#include "world/objects/landing/gliding_game_collectable_target.h"
#include "world/scene/cut_scenes.h"

namespace orvessa::content {

namespace {

using namespace player;
using enum input::CollectableType;
using test::Near;

/// The shared props, met by the real player.
class PropsTest : public test::PlayerTest<> {
 protected:
  // Moves the player without walking, then gives triggers, pick-ups and deliveries 2 seconds to
  // run their course.
  void GoTo(Vector3 position) {
    hero->Object().SetPosition(position);
    RunFor(2);
  }

  SceneObject& root = Scene::Create("Level");
};

TEST_F(PropsTest, WalkingThroughPickUpsScoresHurtsRefillsAndLeavesNothingBehind) {
  AddGround(root, Palette::Meadow(), {200, 200});
  float z = 0;
  // The items land at z 3, 6, 9 and 12, so one straight walk past 14 goes through them all.
  for (const Template& item : {Mineral(Mineral1, 30), Bomb(0.25f, 5), OxygenTank(), Star(7)})
    Instantiate(item, {0, 1, z += 3}, {}, &root);
  Spawn();
  // Nearly empty oxygen makes the refill visible; a full tank would pass the check without any
  // pick-up.
  hero->oxygenController = {.maxValue = 1, .currentValue = 0.1f};
  // Counted after the spawn and before the first pick-up, so that anything an effect leaves in the
  // scene or on the player shows up as a difference at the end.
  const size_t roots = Scene::Roots().size();
  const int children = hero->Object().ChildCount();
  Press(Key::W);
  ASSERT_TRUE(RunUntil([&] { return Position().z > 14; }));
  Release(Key::W);
  // The mineral gives 30, the bomb takes 5 and the star gives 7, which makes 32.
  EXPECT_EQ(hero->GetPoints(), 32);
  EXPECT_LT(hero->healthController->GetFill(), 1);
  EXPECT_EQ(hero->oxygenController->GetFill(), 1);
  // Gives the pick-up effects time to end before the objects are counted again.
  RunFor(10);
  EXPECT_EQ(Scene::Roots().size(), roots);
  EXPECT_EQ(hero->Object().ChildCount(), children);
}

TEST_F(PropsTest, FlowersCountOnlyOnTheirOwnPadAndFillItsNearestSlots) {
  AddGround(root, Palette::Meadow(), {200, 200});
  auto& course = AddHoverCourse(root, {}, {CoursePiece::Straight, CoursePiece::Straight});
  // Places on a course are measured in pieces, so 0.5 and 1.5 are the middles of the first and the
  // second piece.
  const Ref first = PlaceOnCourse(course, Flower(), 0.5f), second = PlaceOnCourse(course, Flower(), 1.5f);
  // The type is set after the flowers were placed and has to reach them, since the checks below
  // expect them to count on the Flower3 pad.
  course.SetType(Flower3);
  Instantiate(DeliveryPad(Flower1), {20, 0, 0}, {});
  auto& pad = Instantiate(DeliveryPad(Flower3), {-20, 0, 0}, {}).Get<world::CarriablesUnpackPad>();
  Spawn();
  GoTo(first->Position());
  // The player already carries the first flower, so the second has to stay on the course.
  GoTo(second->Position());
  EXPECT_EQ(first->Parent(), &hero->Object());
  EXPECT_TRUE(course.HasMoreItemsToCarry());
  // One unit off the pad's centre, so that the slots are not equally far away. The nearest is slot
  // 1, and the second flower, brought to the same spot later, has to take slot 0.
  GoTo({-19, 0, 0.1f});
  EXPECT_EQ(hero->GetPoints(), 50);
  EXPECT_THAT(first->LocalPosition(), Near(pad.unpackPositions[1]));

  GoTo(second->Position());
  EXPECT_FALSE(course.HasMoreItemsToCarry());
  GoTo({20, 0, 0});
  // The wrong pad costs 5 of the 50 points, and the flower stays with the player, who can still
  // deliver it to the right one.
  EXPECT_EQ(hero->GetPoints(), 45);
  GoTo({-19, 0, 0.1f});
  EXPECT_EQ(pad.unpackedItems, 2);
  EXPECT_THAT(second->LocalPosition(), Near(pad.unpackPositions[0]));
}

TEST_F(PropsTest, ABatteryIsAnnouncedWhenPickedUpAndVanishesOnThePad) {
  AddGround(root, Palette::Meadow(), {200, 200});
  // The reference turns false once the object is destroyed, which is what the last check relies
  // on.
  const Ref battery = root.AddChild("Battery", {0, 1, 9});
  battery->Add<SphereCollider>({.isTrigger = true});
  battery->Add<world::CollectableBattery>().type = Flower1;
  Instantiate(DeliveryPad(), {20, 0, 0}, {});
  Spawn();
  Watch<PlayerCollectedItemEvent, PlayerCorrectPositionUnpack>();
  GoTo({0, 0, 9});
  GoTo({20, 0, 0});
  EXPECT_THAT(events, testing::ElementsAre("PlayerCollectedItemEvent", "PlayerCorrectPositionUnpack"));
  EXPECT_FALSE(battery);
}

TEST_F(PropsTest, ACourseOfEveryPieceHasNoGapAndItsDoorStopsThePlayer) {
  std::vector<CoursePiece> pieces;
  // The loop's own variable keeps the kit alive while its items are read.
  for (const auto kit = HoverCourseKit({}); const auto& item : kit->items) pieces.push_back(item.type);
  auto& course = AddHoverCourse(root, {.rails = true}, pieces);
  // Samples the course 20 times per piece. Each ray starts 1 above the surface and 1.5 to the
  // side, so a gap gives no hit, and a step between pieces gives a distance other than 1.
  for (float along = 0.05f; along < pieces.size(); along += 0.05f) {
    const auto hit = Physics::Raycast(PointOnCourse(course, along, {1.5f, 1, 0}), Vector3::Down(), 2);
    ASSERT_TRUE(hit) << along;
    EXPECT_NEAR(hit->distance, 1, 0.05f) << along;
    EXPECT_EQ(hit->collider->Object().Layer(), level::LayerMaskUtil::PlatformLayer());
    EXPECT_TRUE(hit->collider->Object().Find<world::HoveringPlatformComponent>());
  }
  course.LockCourse();
  EXPECT_TRUE(course.IsCourseLocked());
  Spawn({0, 0, 0.5f});
  // Three seconds of walking would lead well past z 2 if the locked door let the player through.
  Hold(Key::W, 3);
  EXPECT_LT(Position().z, 2);
}

TEST_F(PropsTest, ThePlayerRidesACourseUpItsRamp) {
  using enum CoursePiece;
  AddHoverCourse(root, {}, {Start, Ramp, Down, End});
  Spawn({0, 0, 0.5f});
  Press(Key::W);
  ASSERT_TRUE(RunUntil([&] { return Position().z > 54; }));
  EXPECT_NEAR(Position().y, 2, 0.5f);
}

TEST_F(PropsTest, ThePlayerClimbsTheWallAndStandsOnTop) {
  AddGround(root, Palette::Meadow(), {200, 200});
  AddClimbingWall(root, Palette::Meadow(), 2);
  Spawn({0, 0, -0.8f});
  Watch<ClimbingReachTopEvent>();
  // A short press of F takes hold of the wall; from then on W climbs.
  Hold(Key::F, 0.2);
  Press(Key::W);
  ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
  Release(Key::W);
  // The event comes at the edge, so the player needs some more time to get onto the top before the
  // height is measured.
  RunFor(3);
  EXPECT_NEAR(Position().y, 2 * kWallSectionHeight, 0.3f);
}

TEST_F(PropsTest, ThePlayerFallsOntoAnIslandAndCollectsIt) {
  auto& island = Instantiate(LandingIsland(Palette::Meadow())).Get<world::GlidingGameCollectableTarget>();
  island.isLocked = false;
  // Without shaking, the lid's final rotation can be compared with the identity.
  island.forceNoShake = true;
  Spawn({3, 12, -3});
  RunFor(8);
  EXPECT_EQ(hero->GetPoints(), 100);
  EXPECT_NEAR(Position().y, 0, 0.3f);
  EXPECT_THAT(island.Object().FindChild("Lid")->LocalRotation(), Near(Quaternion::Identity()));
}

TEST_F(PropsTest, AnIslandsSignStaysWholeInViewOfAHeroWhoStandsOnItAndKeepsItsHeightFromAfar) {
  Device::SetOrientation(Orientation::LandscapeLeft);
  SceneObject& island = Instantiate(LandingIsland(Palette::Meadow()), &root);
  SceneObject& face = *island.FindDescendant("Face");
  auto& camera = root.AddChild("Camera").Add<Camera>();
  camera.lens.fieldOfView = 60;
  // As the level's chase camera sees a hero at the landing point, and then from across the lava.
  for (const auto [eye, target] :
       {std::pair{Vector3{0, 2.5f, -7.8f}, Vector3{0, 0.8f, 4.2f}}, std::pair{Vector3{0, 6, -60}, Vector3{0, 3, 0}}}) {
    camera.Object().SetPosition(eye).LookAt(target);
    RunFor(0.2);
    const float size = face.LocalScale().y;
    // The sign's upper edge as the camera sees it: half its size from the centre along the
    // camera's up direction. Viewport heights run from 0 to 1, so a value below 0.98 keeps the
    // edge just inside the picture.
    const Vector3 top = camera.WorldToViewportPoint(face.Position() + camera.Object().Up() * (size / 2));
    EXPECT_LT(top.y, 0.98f) << "from " << eye.z;
    EXPECT_GT(face.Position().y - size / 2, 1) << "the sign must stay above the chest";
    // Only the far view demands the full height. From close by the sign may sink to stay in the
    // picture.
    if (eye.z < -30) EXPECT_GE(face.LocalPosition().y, 0);
  }
}

TEST_F(PropsTest, TheOpeningSceneStartsWhenThePlayerArrivesAndEndsOnItsSecondShot) {
  AddGround(root, Palette::Meadow(), {200, 200});
  auto& scene = root.Add<world::CutSceneZeroController>();
  scene.playerCharacterController = Spawn();
  scene.cam1 = root.AddChild("One").Add<VirtualCamera>();
  scene.cam2 = root.AddChild("Two").Add<VirtualCamera>();
  scene.tavrinController = root.AddChild("Guide");
  // The mark lies 9 ahead of the player. No key is pressed in this test, so the walk there is the
  // scene's own doing.
  scene.triggerObject = root.AddChild("Mark", {0, 0, 9}).Add<SphereCollider>({.isTrigger = true}).Object();
  Timeline timeline;
  // Both times count from the start of the timeline, not from Init.
  for (const float time : {1.0f, 3.0f}) timeline.AddSignal(time, [&] { scene.OnTimelineSignal(); });
  scene.playableDirector = root.AddChild("Director").Add<TimelineDirector>().SetTimeline(std::move(timeline));
  scene.Init();
  // Had the timeline started at once, its signal at 3 seconds would have come by now. The first
  // camera still leading shows that it waited for the player to arrive.
  RunFor(3.5);
  EXPECT_GT(scene.cam1->priority, scene.cam2->priority);
  EXPECT_FALSE(scene.IsStopped());
  RunFor(2);
  EXPECT_LT(scene.cam1->priority, scene.cam2->priority);
  EXPECT_TRUE(scene.IsStopped());
}

}  // namespace

}  // namespace orvessa::content
