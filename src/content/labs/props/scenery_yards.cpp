/*
 * Builds the yards that are mostly scenery: rows of pick-ups, hover courses, islands to glide to,
 * and a wall and tower to climb. The functions share no state; each fills the given root, places
 * its props by simple arithmetic on an index or a running offset, and then adjusts the components
 * that came with them. Climbing also changes a setting on the hero, which the other yards leave
 * alone.
 */
#include "content/labs/props/landscape.h"
#include "content/labs/props/yards.h"
#include "content/props/climbing_kit.h"
#include "content/props/climbing_tower.h"
#include "content/props/delivery.h"
#include "content/props/hover_course_kit.h"
#include "content/props/landmarks.h"
#include "content/props/pickups.h"
#include "world/builders/authored_objects.h"
#include "world/builders/climbing/circular_climb_configuration_distributor.h"
#include "world/objects/landing/gliding_game_collectable_target.h"

namespace orvessa::content::yards {

using input::CollectableType;
using world::PlaceUnder;

void PickUps(SceneObject& root, Hero&) {
  AddLandscape(root, Palette::Meadow(), 7);
  // Six items in steps of 1.5 run from -3.75 to 3.75, so the row is centred. One more item would
  // need a new start.
  float x = -3.75f;
  for (const Template& item : {Mineral(), Mineral(CollectableType::Mineral2), Mineral(CollectableType::Mineral3),
                               Star(), OxygenTank(), Bomb()}) {
    PlaceUnder(root, item, {std::exchange(x, x + 1.5f), 0.9f, 3});
  }
  // The same variable is set back for the flowers, which stand 3 apart.
  x = -4.5f;
  for (const CollectableType kind : kFlowerKinds) PlaceUnder(root, Flower(kind), {std::exchange(x, x + 3), 0, 8});
  PlaceUnder(root, DeliveryPad(CollectableType::Flower1), {-4, 0, 16});
  PlaceUnder(root, DeliveryPad(CollectableType::Flower4), {4, 0, 16});
}

void Course(SceneObject& root, Hero&) {
  using enum CoursePiece;
  // The clearing is far wider than in the other yards, as the courses turn away from the z axis.
  AddLandscape(root, Palette::Canyon(), 30);
  const auto& course =
      AddHoverCourse(root, {.palette = Palette::Canyon()}, {Start, Up, Left2, Right, SmallStraight, End});
  course.Object().SetLocalPosition({0, 0.1f, 4}).Get<world::HoveringCourseCreator>().SetType(CollectableType::Flower3);
  // The step of a quarter is exact in floating point, so no error builds up: the stars run from 1
  // to 4.75, sixteen in all.
  for (float along = 1; along < 5; along += 0.25f) PlaceOnCourse(course, Star(), along, Vector3::Up());
  PlaceOnCourse(course, FinishGate(7), 2.5f);
  AddHoverCourse(root, {.palette = Palette::Candy(), .rails = true}, {Straight, Right})
      .Object()
      .SetLocalPosition({14, 1, 14});
}

void Islands(SceneObject& root, Hero&) {
  using Target = world::GlidingGameCollectableTarget;
  const Palette palette = Palette::Volcano();
  AddSolidIsland(root, palette, {}, 4);
  // The lava lies 10 below the landing islands, which themselves lie 8 below the start.
  PlaceUnder(root, Lava({320, 320}), {0, -18, 0});
  AddMountainRing(root, palette, {0, -18, 0}, 140);
  PlaceUnder(root, Updraft(), {0, -14, 40});
  int i = 0;
  for (const auto shape : {Target::Shape::Plahpon, Target::Shape::Three, Target::Shape::Cross, Target::Shape::Ten,
                           Target::Shape::Triangle}) {
    // The islands swing from side to side, ever wider and farther: x is 0, 9, -18, 27 and -36,
    // while z goes from 24 to 64 in tens.
    auto& island =
        PlaceUnder(root, LandingIsland(palette), {(i % 2 ? 9.0f : -9.0f) * i, -8, 24 + 10.0f * i}).Get<Target>();
    island.shape = shape;
    // The first island alone starts unlocked.
    island.isLocked = i > 0;
    // The index also picks the colour, from 0 to 4. It is stepped here, in the last statement,
    // because the place and the lock above still need the old value.
    island.color = static_cast<Target::Color>(i++);
  }
}

void Climbing(SceneObject& root, Hero& hero) {
  // The mode is set on the hero, not on the wall. The gallery makes a new hero for each yard, so
  // it does not leak into the next.
  hero.playerGroundBehaviour.climbController.climbMode = player::PlayerClimbController::ClimbMode::FreeClimb;
  AddLandscape(root, Palette::Frost(), 20);
  AddClimbingWall(root, Palette::Canyon(), 2).Object().SetLocalPosition({13, 0, 12});
  SceneObject& tower = AddClimbingTower(root, Palette::Candy(), 9).SetLocalPosition({0, 0, 13});

  auto stars = std::make_shared<world::CircularClimbingConfiguration>();
  auto& spiral = stars->configurations.emplace_back();
  // Each star is 0.8 higher and 14 degrees farther round than the one before, from height 2.5 at
  // 180 degrees to 8.1 at 82.
  for (int i = 0; i < 8; ++i)
    spiral.entries.push_back({.prefab = Star(), .verticalOffset = 2.5f + 0.8f * i, .angle = 180 - 14.0f * i});
  auto& distributor = tower.AddChild("Stars").Add<world::CircularClimbConfigurationDistributor>();
  distributor.climbingAsset = std::move(stars);
  // One group with one default entry is enough to lay out the single spiral.
  distributor.groups.emplace_back().entries.emplace_back();
  // Called last, when both the asset and the groups are in place.
  distributor.UpdateConfiguration();
}

}  // namespace orvessa::content::yards
